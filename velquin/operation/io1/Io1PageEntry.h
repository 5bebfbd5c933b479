#pragma once
// What the program's page table needs of the I/O page.

#include "velquin/operation/io1/Io1Page.h"
#include "velquin/operation/io1/Io1PageIds.h"
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry Io1PageEntry{
    &Io1PageObject, Io1PageTemplate, RegisterLabelEditorTemplate, {kIoSlot, kMultiIoSlot}};
