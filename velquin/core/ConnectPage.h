#pragma once
// CConnectPage: the Connect page: serial port, baud rate and the connection.
// So far the page's frame only: its template, its place among the pages and the
// page interface; its controls and actions come with its own work.

#include "velquin/core/Page.h"

class CConnectPage : public CPage {
public:
    CConnectPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage();

    // What the main dialog's start-up and shut-down call; empty until the page's
    // connection work is built.
    void ScanComPorts();          // the ports that exist into the port list
    void ConnectAtStart();        // start-up with AutoConnect set
    void DisconnectController();  // shut-down while connected

protected:
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
};

extern CConnectPage ConnectPage;
