#pragma once
// PictureFixture<Base>: a Velquin fixture (Base derives from VelquinFixture) for tests
// that look at a render of the main window. The real fonts are installed before the
// program starts, as its dialog units come from them, and removed after it has ended.
//
//   class SnapshotPicture : public PictureFixture<SetupPageFixture> {};
//   const win32::Canvas canvas = present::RenderWindow(MainWindow());
//   EXPECT_GT(win32::CountPixels(canvas, InRender(control), ink), 20);

#include "present/Fonts.h"
#include "win32/Canvas.h"
#include "win32/Windows.h"

template <class Base>
class PictureFixture : public Base {
protected:
    void BeforeStart() override {
        m_realFonts = present::InstallRealFonts();
        Base::BeforeStart();
    }
    void TearDown() override {
        Base::TearDown();
        if (m_realFonts) present::UninstallRealFonts();
    }

    // A rectangle of the screen in a render of the main window.
    RECT InRender(RECT onScreen) const {
        RECT window{};
        ::GetWindowRect(this->MainWindow(), &window);
        ::OffsetRect(&onScreen, -window.left, -window.top);
        return onScreen;
    }
    // The window's rectangle in a render of the main window.
    RECT InRender(HWND control) const {
        RECT rect{};
        ::GetWindowRect(control, &rect);
        return InRender(rect);
    }
    // The render's pixel at (x, y) of the control.
    COLORREF PixelIn(const win32::Canvas& canvas, HWND control, int x, int y) const {
        const RECT rect = InRender(control);
        return canvas.Pixel(rect.left + x, rect.top + y);
    }

private:
    bool m_realFonts = false;
};
