#pragma once
// What a page may ask of the main window. The main dialog implements it; pages
// reach the window only through this, so that no page includes the main dialog.

#include "mfc/Afx.h"

#include <string>

class CPageHost {
public:
    // The main window itself (for its controls' texts and images by id).
    virtual CWnd& MainWindow() = 0;
    virtual void EnableStop(bool enable) = 0;
    // Shows (non-zero) or hides the position panel beside the pages.
    virtual void ShowPositionPanel(int show) = 0;
    // Relabels everything in the current language; non-zero rebuilds the tree first.
    virtual void UpdateLanguage(int rebuildTree) = 0;
    virtual void EnablePageTree(bool enable) = 0;
    // Labels every tree item anew (a function key shown by its own name, say).
    virtual void SetTreeLabels() = 0;
    // The text of the slot's tree item; empty when the slot is not in the tree.
    virtual std::string TreeSlotText(int slot) = 0;
    // Selects the tree slot's item; an absent item or the Connect slot selects
    // Manual Move instead.
    virtual void SelectPageSlot(int slot) = 0;
    // Selects the Connect page's item; the page shown after the next connect stays
    // the one before (start-up, a failed connection).
    virtual void ShowConnectPage() = 0;
    // Expands or collapses the tree slot's item; nothing when the tree lacks it.
    virtual void ExpandPageSlot(int slot, bool expand) = 0;
    // Shows a status bitmap (by resource id) in a control of the main window.
    virtual void ShowStatusBitmap(int controlId, int bitmapId) = 0;
    // Selects the baud rate on the Connect page, for a command that changed the line's rate.
    virtual void SelectBaudRate(long baud) = 0;
    // Stops everything that moves or runs (STOP).
    virtual void StopAll() = 0;
    // Tells every page that a connection is being made or given up.
    virtual void NotifyConnectionChange() = 0;
    // The controller menu's actions. They run on the Load/Save/Transmit page, which
    // shows their result and refreshes every page.
    virtual void ReadController() = 0;
    virtual void SendController() = 0;
    virtual void SaveController() = 0;
    // The ETS option page's share of the ETS page's actions: its controls into the
    // option data, and the selected slot's option data shown anew (title kept).
    virtual void StoreEtsOptions() = 0;
    virtual void ShowEtsOptions() = 0;
    // After an identification: the Firmware Update page names the model line
    // (TypeDetection's modelType).
    virtual void ShowControllerModel(int modelType) = 0;
    // The white page background, or null.
    [[nodiscard]] virtual CBrush* PageBrush() const = 0;

protected:
    ~CPageHost() = default;
};
