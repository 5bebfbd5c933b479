#pragma once
// The limit-switch pictures a page shows beside its switch lists, loaded once per
// page: the picture of a list shows the selected entry (disabled, then the four
// types), nothing when none is selected.

#include "mfc/Afx.h"

class CSwitchPictures {
public:
    static constexpr int kCount = 5;  // by switch list entry

    void Load();
    void Show(CStatic& picture, const CComboBox& list) const;

private:
    CBitmap m_Bitmaps[kCount];
};
