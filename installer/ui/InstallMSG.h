#pragma once
// The waiting window of the classic and patch forms' install run: "Installing <name>.
// Please wait...", with an hourglass pointer. Shown without waiting and unloaded when
// the run is over. The animated picture of the design needs an outside control that
// this system does not carry; without it the window is the short one without animation.

#include "forms/Form.h"

namespace installer {

class InstallMSGForm : public forms::Form {
public:
    InstallMSGForm();

    forms::Label& lblInstallMsg;

private:
    void Form_Load() override;
};

InstallMSGForm& InstallMSG();

}  // namespace installer
