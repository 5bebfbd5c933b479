/*
 * Loads the bitmaps in the order of the switch lists, so that Show can use a list's selected index
 * directly as the index into m_Bitmaps.
 */
#include "velquin/resources/SwitchPictures.h"

#include "velquin/resources/SwitchBitmaps.h"

void CSwitchPictures::Load() {
    const int ids[kCount] = {kSwitchDisabledBitmap, kSwitchTypeBitmaps[0], kSwitchTypeBitmaps[1], kSwitchTypeBitmaps[2],
                             kSwitchTypeBitmaps[3]};
    for (int entry = 0; entry < kCount; ++entry) {
        // Releases the bitmap of an earlier Load, as a CBitmap holds one handle at a time.
        m_Bitmaps[entry].DeleteObject();
        m_Bitmaps[entry].LoadBitmap(ids[entry]);
    }
}

void CSwitchPictures::Show(CStatic& picture, const CComboBox& list) const {
    const int entry = list.GetCurSel();
    // With no selection GetCurSel returns CB_ERR, -1; the range check turns that into a null
    // bitmap.
    picture.SetBitmap(entry >= 0 && entry < kCount ? static_cast<HBITMAP>(m_Bitmaps[entry].m_hObject) : nullptr);
}
