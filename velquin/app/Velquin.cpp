// Velquin's program: connects to the display when there is one, then runs the
// application object. Without a display the layer's scripted host runs the main
// dialog: the program starts, prints its window tree and closes as by Esc, so
// that a headless start shows what the user would see.
#include "mfc/Afx.h"
#include "present/Presenter.h"
#include "velquin/app/MainApp.h"
#include "win32/TestDriver.h"

#include <cstdio>

CMainApp theApp;

int main(int argc, char** argv) {
    const std::unique_ptr<present::Presenter> presenter = present::Presenter::Connect();
    if (!presenter) {
        std::fputs(
            "Velquin: no X display (DISPLAY is unset or cannot be opened), so it prints its window tree "
            "and ends; for a window, start it on a desktop or set DISPLAY to an X server (ssh -X, Xvfb).\n",
            stderr);
        win32test::RunDialog([](HWND mainDialog) {
            win32test::DumpTo(stdout, mainDialog);
            std::fflush(stdout);
        });
    }
    return AfxWinMain(argc, argv);
}
