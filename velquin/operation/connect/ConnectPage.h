#pragma once
// CConnectPage: the Connect page (tree slot 60): serial port and baud rate, the
// connection to the controller and the start-up options. It owns the whole
// connection sequence (open, identify, switch a controller from its Orvis command
// set, learn the features, the set-up transfer) and the offline mode.
//
// Contents
//   other parts call     OnConnect, ConnectAtStart, DisconnectController,
//                        ScanComPorts, SelectBaudRate, IdentifyController
//   steps                SetConnectState, OpenControllerPort, CloseLink,
//                        EnterOfflineMode; identification and features in
//                        ConnectionSteps.h
//   controls             ConnectPage.cpp; the sequences in ConnectPageSequence.cpp
//
// Everything runs on the UI thread and blocks it for the exchanges' time-outs;
// Busy keeps the poll timer away meanwhile.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <string>

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT UM_CONNECT = 0x8054;  // Connect page: set-up transfer; boot loader

class CControllerLink;

// Connection states of SetConnectState.
inline constexpr int kStateNotConnected = 0;
inline constexpr int kStateConnecting = 1;
inline constexpr int kStateConnected = 2;
inline constexpr int kStateOffline = 3;
inline constexpr int kStateRateChanged = -1;  // only the main text shows the new rate

class CConnectPage : public CPage {
public:
    CConnectPage();
    // Its timer ends.
    void StopActivity() override;

    // The page's texts in the current language; the port list's text from ComName.
    void ApplyLanguage() override;

    // Handler of UM_CONNECT: the connection sequence. wParam non-zero: the set-up
    // transfer follows; lParam non-zero: connect to the boot loader.
    LRESULT OnConnect(WPARAM wParam, LPARAM lParam);
    // At start-up with AutoConnect set: as a click on Connect, unless connected.
    void ConnectAtStart();
    // Offers the switch back to the Orvis command set, then disconnects.
    void DisconnectController();
    // Fills the port list with the ports COM1..COM16 that exist.
    void ScanComPorts();
    // Selects the rate in the baud list (the first item when absent), stores it in
    // BaudRate and shows it in the main window's state text.
    void SelectBaudRate(long baud);
    // 0 when the controller (or in boot-loader mode its loader) was identified.
    int IdentifyController();

    void SetConnectState(int state);
    // Opens the link on the chosen port; probeOnly closes it again at once. The
    // link's result: 0 open, -1 no library or no port number, -2 library invalid.
    int OpenControllerPort(int probeOnly);
    void CloseLink();
    // A click on the lamp while not connected: a fully equipped controller is
    // assumed, no link is opened.
    void EnterOfflineMode();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPageShown() override;

    void OnConnectBox();
    void OnBaudSearchBox();
    void OnDisconnectBox();
    void OnPortSelected();
    void OnBaudSelected();
    void OnProtocolBox();
    void OnAutoConnectBox();
    void OnScanEtsBox();
    void OnSetupRadio();
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    // The boot loader's type detection; the Firmware Update page then names the model.
    int DetectBootLoader(CControllerLink& link);
    // The connection sequence's steps after the link is open.
    void TransferSetup();
    void PostFirstPolls();
    void ShowPageAfterConnect(bool bootLoader);
    // What follows a failed step of the connection sequence (its result). The
    // Connect page is shown ready to connect again: the attempt may have come from
    // a key on another page, and the greyed tree leads nowhere else.
    void ReportConnectFailure(int result);
    // The boxes as with no controller: Connect and Baud Auto Detect usable, Disconnect not.
    void ShowBoxesDisconnected();
    bool SwitchBackOnDisconnect();
    void ShowLamps(int mainBitmap, CBitmap& pageBitmap);
    void ShowUnknownAxisStates();
    void ShowMainImage(int controlId, int bitmapId);  // a status bitmap in a main window control
    void ShowMainText(const char* text);
    void SetInfoLine(const char* text);
    void EnablePortControls(bool enable);
    static void StoreComName(const std::string& name);  // at most 7 characters
    static std::string SelectedText(const CComboBox& list);
    void ShowConnectedRate();
    int ShowMessage(int entry, const char* caption, UINT type);
    [[nodiscard]] bool Checked(const CButton& box) const { return box.GetCheck() == BST_CHECKED; }
    static void Check(CButton& box, bool checked) { box.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED); }

    CComboBox m_PortList;
    CComboBox m_BaudList;
    CButton m_ConnectBox;
    CButton m_BaudSearchBox;
    CButton m_DisconnectBox;
    CButton m_AutoConnectBox;
    CButton m_ProtocolBox;
    CButton m_ScanEtsBox;
    CButton m_ReadSetupRadio;
    CButton m_SendSetupRadio;
    CStatic m_PortLabel;
    CStatic m_BaudLabel;
    CStatic m_Lamp;

    UINT_PTR m_TimerId = 0;     // the offline blink timer; 0 while it does not run
    bool m_BlinkYellow = true;  // what the next blink tick shows
    CBitmap m_GreyLamp;         // 183
    CBitmap m_YellowLamp;       // 235
    CBitmap m_GreenLamp;        // 184
};

inline constinit PageObject<CConnectPage> ConnectPageObject;
inline constinit CConnectPage& ConnectPage = ConnectPageObject.Get();
