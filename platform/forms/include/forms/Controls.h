#pragma once
// The controls of a form: labels and command buttons. Each keeps its caption while
// the form is not loaded and mirrors it into its window while it is. Owned by their
// form; ids are given by the form (1000 upwards, in order of adding).

#include <string>

#include "forms/Forward.h"
#include "win32/Types.h"

namespace forms {

class Label {
public:
    Label(Form& form, int id, std::string caption) : form_(form), id_(id), caption_(std::move(caption)) {}
    int Id() const { return id_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    HWND hWnd() const;

private:
    Form& form_;
    int id_;
    std::string caption_;
};

class CommandButton {
public:
    CommandButton(Form& form, int id, std::string caption, bool isDefault)
        : form_(form), id_(id), caption_(std::move(caption)), default_(isDefault) {}
    int Id() const { return id_; }
    bool IsDefault() const { return default_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    HWND hWnd() const;
    // Raises the button's Click event as the program's "Value = True" does; nothing
    // when the form is not loaded or the button is disabled.
    void Press();

private:
    Form& form_;
    int id_;
    std::string caption_;
    bool default_;
};

}  // namespace forms
