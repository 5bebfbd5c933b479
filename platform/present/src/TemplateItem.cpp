/*
 * Fills a dialog control template from plain arguments, adding WS_CHILD and WS_VISIBLE so that
 * callers pass only the control's other style bits.
 */
#include "TemplateItem.h"

#include "win32/Windows.h"

namespace present {

win32::DialogItemTemplate TemplateItem(const std::string& cls, const std::string& text, int id, DWORD style, int x, int y,
                                       int cx, int cy) {
    win32::DialogItemTemplate item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace present
