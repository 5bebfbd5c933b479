#pragma once
// A form's text box, its list box (VB's ListBox: texts in the order added) and VB's
// file-system lists over the machine's drives:
// DriveListBox (the drives, one chosen), DirListBox (the chosen folder's path from its
// drive down, then its subfolders; a double click opens one). Paths are Windows paths.
// Owned by their form; while the form is not loaded they keep their values.

#include <string>
#include <vector>

#include "forms/Controls.h"

namespace forms {

class TextBox : public Control {
public:
    TextBox(Form& form, int id) : Control(form, id, "") {}
    [[nodiscard]] std::string Text() const;  // the caption, as typed while loaded
    void SetText(const std::string& text) { SetCaption(text); }
    [[nodiscard]] bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    [[nodiscard]] COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF color) { foreColor_ = color; }

private:
    bool locked_ = false;
    COLORREF foreColor_ = 0;
};

class DriveListBox : public Control {
public:
    DriveListBox(Form& form, int id) : Control(form, id, "") {}
    // "c:", lower-case, as VB shows it.
    [[nodiscard]] const std::string& Drive() const { return drive_; }
    // The drive of a path or letter; false (nothing changed) when the machine has no
    // such drive.
    bool SetDrive(const std::string& pathOrLetter);
    void Refresh();  // the list from the machine's drives

private:
    friend class Form;
    std::string drive_ = "c:";
};

class DirListBox : public Control {
public:
    DirListBox(Form& form, int id) : Control(form, id, "") {}
    [[nodiscard]] const std::string& Path() const { return path_; }
    // False (nothing changed) when the folder does not exist.
    bool SetPath(const std::string& path);
    void Refresh();
    // The folder shown at a list row (the path's levels, then its subfolders).
    [[nodiscard]] std::string FolderAt(int row) const;

private:
    friend class Form;
    std::string path_ = "C:\\";
    std::vector<std::string> rows_;
};

class ListBox : public Control {
public:
    ListBox(Form& form, int id) : Control(form, id, "") {}
    [[nodiscard]] const std::vector<std::string>& Items() const { return items_; }
    void AddItem(const std::string& item);
    void AddItems(const std::vector<std::string>& items);  // drawn once, after the last
    void Clear();
    // The width in pixels its items scroll across (LB_SETHORIZONTALEXTENT).
    [[nodiscard]] int HorizontalExtent() const { return horizontalExtent_; }
    void SetHorizontalExtent(int pixels);

private:
    friend class Form;
    void Refill();  // the window from the kept items
    std::vector<std::string> items_;
    int horizontalExtent_ = 0;
};

}  // namespace forms
