/*
 * Runs the page that moves the whole set of settings between controller, program and files. A
 * click checks a push-like box, the handler runs the transfer to its end, writes a result text to
 * the status line, has the host refresh the pages and releases the box. The checked state of the
 * Read, Send and Save boxes doubles as the busy flag that keeps them apart. The group pictures are
 * loaded once into m_Pictures and swapped as mouse messages pass through PreTranslateMessage.
 */
#include "velquin/setup/sync/SyncPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/TextTables.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupFileLoad.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/setup/sync/SyncPageTexts.h"
#include "velquin/settings/VexorSetupFile.h"

#include <filesystem>
#include <span>

namespace {

// Asks the page's own thread for UpdateLanguage(0) when an action ran elsewhere.
constexpr UINT kRefreshPagesMessage = WM_USER + 100;

// The controls that ApplyLanguage labels, with their SyncTexts entry.
constexpr struct {
    int id;
    int entry;
} kLabels[] = {
    {IDC_SYNC_FRAME, 0},      {IDC_SYNC_CONTROLLER_GROUP, 1}, {IDC_SYNC_FILE_GROUP, 3},      {IDC_READ_CONTROLLER, 4},
    {IDC_SEND_CONTROLLER, 5}, {IDC_SAVE_CONTROLLER, 6},       {IDC_SHOW_ERROR_PROTOCOL, 13}, {IDC_LOAD_INI, 9},
    {IDC_SAVE_INI, 10},       {IDC_RESET_DEFAULTS, 7},        {IDC_EXPORT_VX, 12},
};

// Which picture each group shows while the pointer is over one of its buttons.
struct HoverPicture {
    int controlId;
    int bitmapId;
};
constexpr HoverPicture kControllerHover[] = {
    {IDC_READ_CONTROLLER, kReadHoverBitmap},
    {IDC_SEND_CONTROLLER, kSendHoverBitmap},
    {IDC_SAVE_CONTROLLER, kSaveHoverBitmap},
};
constexpr HoverPicture kFileHover[] = {
    {IDC_LOAD_INI, kLoadIniHoverBitmap},
    {IDC_SAVE_INI, kSaveIniHoverBitmap},
    {IDC_EXPORT_VX, kExportHoverBitmap},
    {IDC_RESET_DEFAULTS, kResetHoverBitmap},
};
// OnInitDialog loads just the ids listed here. A hover picture that is added to a table above but
// not to this list is missing from m_Pictures, and ShowPicture then leaves the previous picture in
// place.
constexpr int kPictureIds[] = {kControllerRestBitmap, kReadHoverBitmap,   kSendHoverBitmap,
                               kSaveHoverBitmap,      kFileRestBitmap,    kLoadIniHoverBitmap,
                               kSaveIniHoverBitmap,   kExportHoverBitmap, kResetHoverBitmap};

// An id outside the table gives the rest picture. With the pointer over Load INI, the controller
// table finds nothing and returns its rest bitmap, while the file table returns the Load INI one,
// so at most one group shows a hover picture.
int PictureFor(std::span<const HoverPicture> table, int controlId, int restBitmap) {
    for (const HoverPicture& entry : table)
        if (entry.controlId == controlId) return entry.bitmapId;
    return restBitmap;
}

bool IsChecked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

// Runs a file chooser with the page's texts; the chosen path, with extension
// appended when the name has none, or empty when the user cancelled.
std::string ChooseFile(BOOL open, DWORD flags, const FileChooserTexts& texts, const char* extension, CWnd* owner) {
    CFileDialog dialog(open, nullptr, nullptr, flags, texts.filter, owner);
    dialog.m_ofn.lpstrTitle = texts.title;
    if (dialog.DoModal() != IDOK) return {};
    std::string path = static_cast<const char*>(dialog.GetPathName());
    // The name "setup" becomes "setup.ini", while "setup.txt" stays as typed.
    if (dialog.GetFileExt().IsEmpty()) path += extension;
    return path;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSyncPage, CPage)
ON_BN_CLICKED(IDC_LOAD_INI, &CSyncPage::OnLoadIni)
ON_BN_CLICKED(IDC_SAVE_INI, &CSyncPage::OnSaveIni)
ON_BN_CLICKED(IDC_EXPORT_VX, &CSyncPage::OnExportVxSetup)
ON_BN_CLICKED(IDC_READ_CONTROLLER, &CSyncPage::OnReadController)
ON_BN_CLICKED(IDC_SEND_CONTROLLER, &CSyncPage::OnSendController)
ON_BN_CLICKED(IDC_SAVE_CONTROLLER, &CSyncPage::OnSaveController)
ON_BN_CLICKED(IDC_RESET_DEFAULTS, &CSyncPage::OnResetDefaults)
ON_BN_CLICKED(IDC_SHOW_ERROR_PROTOCOL, &CSyncPage::OnShowErrorProtocol)
ON_MESSAGE(kRefreshPagesMessage, &CSyncPage::OnRefreshPages)
END_MESSAGE_MAP()

CSyncPage::CSyncPage() : CPage(IDD_SYNC_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

// DDX_Control attaches each member to its control during the first exchange, which
// CDialog::OnInitDialog triggers. Until then the members have no window, so code that uses them
// has to run later or test m_hWnd first.
void CSyncPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_READ_CONTROLLER, m_ReadBox);
    DDX_Control(dx, IDC_SEND_CONTROLLER, m_SendBox);
    DDX_Control(dx, IDC_SAVE_CONTROLLER, m_SaveBox);
    DDX_Control(dx, IDC_RESET_DEFAULTS, m_ResetBox);
    DDX_Control(dx, IDC_SHOW_ERROR_PROTOCOL, m_ShowErrorProtocolBox);
    DDX_Control(dx, IDC_LOAD_INI, m_LoadIni);
    DDX_Control(dx, IDC_SAVE_INI, m_SaveIni);
    DDX_Control(dx, IDC_EXPORT_VX, m_ExportVx);
    DDX_Control(dx, IDC_CONTROLLER_PICTURE, m_ControllerPicture);
    DDX_Control(dx, IDC_FILE_PICTURE, m_FilePicture);
    DDX_Control(dx, IDC_SYNC_STATUS, m_Status);
}

BOOL CSyncPage::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int id : kPictureIds) {
        CBitmap& picture = m_Pictures[id];
        // The map outlives the dialog window, so a second creation finds the bitmaps already
        // loaded; loading into a CBitmap that still holds a handle would be an error.
        if (!picture.GetSafeHandle()) picture.LoadBitmap(id);
    }
    // A newly created window shows its template's pictures again, so the remembered handles are
    // cleared; otherwise ShowPicture could take the wanted image for the one already shown and
    // skip it.
    m_ControllerPictureShown = nullptr;
    m_FilePictureShown = nullptr;
    ShowHoverPictures(0);  // the loaded rest pictures, which the hover switch compares with
    ApplyLanguage();
    return TRUE;
}

void CSyncPage::ApplyLanguage() {
    if (!m_hWnd) return;
    const int language = ProgramSettings.Language;
    // SyncTexts is one flat table with kSyncTextsCount entries per language. For language 2 and
    // entry 4 the index is 2 * kSyncTextsCount + 4, so the entry numbers in kLabels must stay
    // below kSyncTextsCount.
    for (const auto& label : kLabels) SetDlgItemText(label.id, SyncTexts[language * kSyncTextsCount + label.entry]);
    m_ExportVx.ShowWindow(ProgramSettings.ServiceMode ? SW_SHOW : SW_HIDE);
    // SetCheck sends no click notification, so this does not run OnShowErrorProtocol and write the
    // setting back.
    m_ShowErrorProtocolBox.SetCheck(ProgramSettings.ShowErrorProtocol ? BST_CHECKED : BST_UNCHECKED);
    const BOOL connected = ControllerState.Connected ? TRUE : FALSE;
    m_ReadBox.EnableWindow(connected);
    m_SendBox.EnableWindow(connected);
    m_SaveBox.EnableWindow(connected);
}

void CSyncPage::OnPageShown() {
    // Connection, service mode and language may have changed while the page was hidden, so the
    // controls are set again, and the result of an earlier action is cleared.
    ApplyLanguage();
    SetStatus("");
}

BOOL CSyncPage::PreTranslateMessage(MSG* msg) {
    // Windows sends a mouse move to the control under the pointer, not to the page, so it is
    // caught here before it is dispatched. The parent test matters because a control id is unique
    // only within its own dialog; a move over anything but a direct child counts as 0 and brings
    // back the rest pictures. The message is still passed on.
    if (msg->message == WM_MOUSEMOVE) {
        const bool ownControl = msg->hwnd && ::GetParent(msg->hwnd) == m_hWnd;
        ShowHoverPictures(ownControl ? ::GetDlgCtrlID(msg->hwnd) : 0);
    }
    return CPage::PreTranslateMessage(msg);
}

// --- The controller actions ----------------------------------------------------------

bool CSyncPage::RefuseWhileOtherRuns(CButton& own) {
    // Windows has already checked the clicked box when the handler runs, so own is left out of the
    // search. If Read is pressed and Send is clicked, the loop finds Read, releases Send and
    // returns true, and nothing is sent.
    for (CButton* box : {&m_ReadBox, &m_SendBox, &m_SaveBox}) {
        if (box == &own || !IsChecked(*box)) continue;
        own.SetCheck(BST_UNCHECKED);
        return true;
    }
    return false;
}

void CSyncPage::OnReadController() {
    // A click on a pressed box unchecks it and arrives here too, so only a box that is now checked
    // starts the transfer. The Send and Save handlers follow the same pattern.
    if (!IsChecked(m_ReadBox) || RefuseWhileOtherRuns(m_ReadBox)) return;
    ReadController();
}

void CSyncPage::OnSendController() {
    if (!IsChecked(m_SendBox) || RefuseWhileOtherRuns(m_SendBox)) return;
    SendController();
}

void CSyncPage::OnSaveController() {
    if (!IsChecked(m_SaveBox) || RefuseWhileOtherRuns(m_SaveBox)) return;
    SaveController(1, 1);
}

void CSyncPage::ReadController() {
    SetStatus("Reading...");
    SetStatus(ReadResultText(ReadFullSetup()));
    RefreshPages();
    // Other parts can call the action without an open page. The transfer then still runs, while
    // SetStatus, RefreshPages and this release each skip their window work. The box is released
    // last, so it counts as busy until the refresh is done.
    if (m_hWnd) m_ReadBox.SetCheck(BST_UNCHECKED);
}

int CSyncPage::SendController() {
    SetStatus("Sending...");
    const int rejected = SendAllSettings(1);
    SetStatus(SendResultText(rejected));
    RefreshPages();
    if (m_hWnd) m_SendBox.SetCheck(BST_UNCHECKED);
    return rejected;
}

int CSyncPage::SaveController(int ask, int stopWorker) {
    SetStatus("Sending and saving...");
    // The result is shown as text and also returned unchanged, so a caller without the page can
    // still tell 0, a negative value and a count of rejected settings apart.
    const int rejected = SendAndSaveSettings(ask, stopWorker);
    SetStatus(SaveResultText(rejected));
    RefreshPages();
    if (m_hWnd) m_SaveBox.SetCheck(BST_UNCHECKED);
    return rejected;
}

void CSyncPage::OnResetDefaults() {
    // The click that releases the box also ends here, without a reset. While a reset runs the box
    // stays pressed, and it is released after the final status text.
    if (!IsChecked(m_ResetBox)) return;
    SetStatus("Resetting parameters...");
    SetAxisDefaults(-1);
    RefreshPages();
    SetStatus("Parameters resetted to defaults.");
    m_ResetBox.SetCheck(BST_UNCHECKED);
}

void CSyncPage::OnShowErrorProtocol() { ProgramSettings.ShowErrorProtocol = IsChecked(m_ShowErrorProtocolBox) ? 1 : 0; }

// --- Files ---------------------------------------------------------------------------

void CSyncPage::OnLoadIni() {
    const std::string path = ChooseFile(TRUE, OFN_HIDEREADONLY | OFN_ENABLESIZING,
                                        LoadIniChooserTexts(ProgramSettings.Language), ".ini", this);
    if (!path.empty()) {
        SetStatus("Loading INI file...");
        // The program's own format is tried first. A file that is too large ends the attempt at
        // once; after any other failure the same path is read as a Vexor file, and only if that
        // fails too is the error shown.
        const SetupFileRead read = LoadSetupFile(SetupFileFormat::Velquin, path);
        if (read == SetupFileRead::Loaded)
            SetStatus("INI file loaded successfully.");
        else if (read == SetupFileRead::TooLarge)
            SetStatus("Error: file larger than " + SizeText(kMaxSetupFileBytes) + ", too large for an INI file.");
        else if (LoadSetupFile(SetupFileFormat::Vexor, path) == SetupFileRead::Loaded)
            SetStatus("Vexor INI file loaded.");
        else
            SetStatus("Error while loading INI file.");
        // Runs after a failed load as well, so the pages show what the settings hold at that
        // point, whatever the outcome.
        RefreshPages();
    }
    UpdateWindow();
}

void CSyncPage::OnSaveIni() {
    const std::string path =
        ChooseFile(FALSE, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, SaveIniChooserTexts(), ".ini", this);
    if (path.empty()) return;
    // Only a test that the file can be written, which changes nothing: an existing file
    // keeps its content until the writer has the whole new one, and a file the test
    // made goes again, so a failed save leaves no empty file under the chosen name.
    std::error_code ignored;
    // Must be asked before the probe opens the file, because modeCreate makes a missing one and
    // the answer would then be true in both cases.
    const bool existed = std::filesystem::exists(path, ignored);
    CStdioFile probe;
    CFileException error;
    // modeCreate alone would empty an existing file; modeNoTruncate keeps its content.
    if (!probe.Open(
            path.c_str(),
            CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText,
            &error)) {
        MessageBox(SaveOpenErrorText(error.m_lOsError).c_str(), "ERROR", MB_ICONERROR);
        return;
    }
    // Closes the probe before the removal below, since Windows does not delete a file while this
    // handle is open, and the writer needs the path free as well.
    probe.Abort();
    if (!existed) std::filesystem::remove(path, ignored);
    SetStatus("Saving INI file...");
    SetStatus(WriteSetupIni(path) ? "INI file saved successfully." : "Error while saving INI file.");
}

void CSyncPage::OnExportVxSetup() {
    // Clears the previous result first, so a cancelled chooser leaves an empty status line.
    SetStatus("");
    const std::string path = ChooseFile(FALSE, OFN_HIDEREADONLY, ExportVxChooserTexts(), ".vx", this);
    if (path.empty()) return;
    SetStatus("Exporting Setup file...");
    SetStatus(ExportVxSetup(path) ? "Setup file successfully exported." : "Error while writing Setup file.");
}

// --- Helpers -------------------------------------------------------------------------

void CSyncPage::SetStatus(const std::string& text) {
    if (m_hWnd) m_Status.SetWindowText(text.c_str());
}

void CSyncPage::RefreshPages() {
    if (!m_pHost || !m_hWnd) return;
    // UpdateLanguage has to run on the thread that owns the windows. From another thread
    // SendMessage waits until the UI thread has handled the message; OnRefreshPages then calls
    // this method again and takes the first branch. The UI thread must therefore not block waiting
    // for the caller without handling sent messages, or both would hang.
    if (::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
        m_pHost->UpdateLanguage(0);
    else
        SendMessage(kRefreshPagesMessage);  // the pages belong to the UI thread
}

LRESULT CSyncPage::OnRefreshPages(WPARAM, LPARAM) {
    RefreshPages();
    return 0;
}

void CSyncPage::ShowHoverPictures(int controlId) {
    ShowPicture(m_ControllerPicture, m_ControllerPictureShown,
                PictureFor(kControllerHover, controlId, kControllerRestBitmap));
    ShowPicture(m_FilePicture, m_FilePictureShown, PictureFor(kFileHover, controlId, kFileRestBitmap));
}

void CSyncPage::ShowPicture(CStatic& picture, HBITMAP& shown, int bitmapId) {
    const auto found = m_Pictures.find(bitmapId);
    const HBITMAP image = found == m_Pictures.end() ? nullptr : static_cast<HBITMAP>(found->second);
    // A picture that failed to load leaves the old one standing. The comparison with the shown
    // handle avoids a repaint on every mouse move within the same button.
    if (!image || image == shown) return;
    // The control only uses the handle; m_Pictures goes on owning the bitmap, so an entry must not
    // be erased or reloaded while it is shown.
    picture.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    shown = image;
    UpdateWindow();
}
