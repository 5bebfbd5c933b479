#pragma once
// The programs' message loop over their forms: it runs while a form of the thread is
// shown or pending says more is to come. Without a display nobody can answer a form:
// its window tree is printed, standard error says so with the advice (the switch that
// runs the program without forms), and it is closed as by its close box (which may end
// the program through its exit path).

#include <functional>
#include <string>

namespace installer::ui {

void RunShownForms(bool withDisplay, const std::string& advice, const std::function<bool()>& pending = {});

}  // namespace installer::ui
