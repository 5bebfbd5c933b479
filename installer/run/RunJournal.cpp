// The journal: a header with its version, then blocks of lines, one line per fact,
// "<key> <value>" with the value escaped; each block ends with "end <bytes> <CRC-32>"
// of its lines, so a journal cut, changed or made up is found before it is used. A
// list's entries are added as the run adds them, or before (a list the run shortens
// keeps its journal lines: taking back a change twice does nothing, nor taking back one
// never made), a value is written again when it changes and the last one counts.
#include "installer/run/RunJournal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "installer/common/CreateFolder.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/RunHelperFolder.h"
#include "installer/common/TestStop.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Rollback.h"
#include "installer/run/Upgrade.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/Threads.h"

namespace installer {

namespace {

constexpr const char* kJournalPrefix = "QormRunJournal-";
constexpr const char* kHeader = "QormRunJournal 2\n";
constexpr const char* kBlockEnd = "end ";
constexpr const char* kKeptAside = ".unusable";

// CRC-32 (IEEE), eight bytes a turn.
std::uint32_t Crc32(std::string_view text) {
    using Tables = std::array<std::array<std::uint32_t, 256>, 8>;
    static const Tables tables = [] {
        Tables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::size_t k = 1; k < 8; ++k)
            for (std::size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        return t;
    }();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t left = text.size();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (; left >= 8; left -= 8, bytes += 8) {
        const std::uint32_t low = crc ^ (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][bytes[4]] ^ tables[2][bytes[5]] ^ tables[1][bytes[6]] ^
              tables[0][bytes[7]];
    }
    for (; left > 0; --left, ++bytes) crc = tables[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

// Appends the line that ends a block of lines; lines may lie in out.
void AppendBlockEnd(std::string& out, std::string_view lines) {
    const std::size_t size = lines.size();
    const std::uint32_t crc = Crc32(lines);
    // Made in place: a block is written at every batch of copies.
    char end[64];
    char* at = std::to_chars(end, end + sizeof end, size).ptr;
    *at++ = ' ';
    at = std::to_chars(at, end + sizeof end, crc).ptr;
    *at++ = '\n';
    out.append(kBlockEnd).append(end, at);
}

// An elevated run keeps its journal where only administrators write: a journal in the
// user's temp folder could have been made by any program of the user. Others keep it in
// their temp folder, where only the user's own rights act on it.
std::string JournalFolder() {
    if (!IsUserAnAdmin()) return Folders.TempFolder;
    char common[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common) != S_OK || !*common) return "";
    return std::string(common) + "\\QormRunJournals";
}

// Where the first byte AppendEscaped escapes may lie in text from at on: the start of
// eight bytes that may hold one (a control byte below '\r' may be one), or of the last
// ones; text.size() when there is none. Eight bytes a turn: a path has none.
std::size_t PlainUpTo(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = kOnes * 0x80;
    // Nonzero when a byte of w is below n; zero when none is.
    const auto anyBelow = [](std::uint64_t w, std::uint64_t n) { return (w - kOnes * n) & ~w & kHighs; };
    const auto mayHold = [&](std::size_t from) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + from, sizeof word);
        return (anyBelow(word, '\r' + 1) | anyBelow(word ^ (kOnes * '%'), 1)) != 0;
    };
    const std::size_t size = text.size();
    for (; size - at >= 8; at += 8)
        if (mayHold(at)) return at;
    // The last bytes in the eight that end with them.
    return at < size && size >= 8 && !mayHold(size - 8) ? size : at;
}

// Appends text with '%' and line and field breaks escaped; plain runs go in whole.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    const std::size_t size = text.size();
    std::size_t from = 0;
    for (std::size_t at = PlainUpTo(text, 0); at < size; at = PlainUpTo(text, at)) {
        for (const std::size_t end = std::min(at + 8, size); at < end; ++at) {
            const char c = text[at];
            if (c != '%' && c != '\n' && c != '\r' && c != '\t') continue;
            out.append(text, from, at - from);
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += kHex[static_cast<unsigned char>(c) & 15];
            from = at + 1;
        }
    }
    out.append(text, from);
}

std::string Escaped(const std::string& text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fields of a record joined by tabs, each escaped.
std::string Joined(std::initializer_list<std::string> fields) {
    std::string out;
    for (const std::string& field : fields) out += (out.empty() ? "" : "\t") + Escaped(field);
    return out;
}

std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab = value.find('\t'); tab != std::string::npos; tab = value.find('\t', from)) {
        fields.push_back(Unescaped(value.substr(from, tab - from)));
        from = tab + 1;
    }
    fields.push_back(Unescaped(value.substr(from)));
    return fields;
}

// What the rollback reads, each kept under its key: texts and numbers whole (compared
// in place at every step line), lists by entry. The texts and numbers are read together,
// each in its key's place: this runs at every step line, where a call for each cost more.
constexpr const char* kTextKeys[] = {"name",
                                     "version",
                                     "uninstallername",
                                     "programpath",
                                     "uninstallerpath",
                                     "uninstallertempcopy",
                                     "uninstalldatafile",
                                     "regmodbefore",
                                     "patchedfile"};
constexpr const char* kNumberKeys[] = {"as64",
                                       "registry64",
                                       "programpathmade",
                                       "uninstallercopied",
                                       "overwritebackup",
                                       "systembackup",
                                       "systembackupcount",
                                       "restartlist",
                                       "regmod",
                                       "regmodbeforeset",
                                       "extraproc"};
using LiveTexts = std::array<const std::string*, std::size(kTextKeys)>;
using Numbers = std::array<long long, std::size(kNumberKeys)>;

// A list of texts: its entries are compared as they stand (escaping keeps texts apart),
// with no line made for those named ahead. The run's own begin at from, when there is one.
struct KeptTextList {
    const char* key;
    const std::vector<std::string>* live;
    const std::optional<std::size_t>* from;
};
// A list of records: an entry is its fields, escaped, joined by tabs. None is ever one
// named ahead, whose tabs are escaped.
struct KeptRecordList {
    const char* key;
    std::string (*entry)(std::size_t);
};

const std::string& RegModBefore() {
    static const std::string none;
    const auto& before = InstallRecords.Restart.RegModBefore;
    return before ? *before : none;
}

// One for each key, in kTextKeys' order.
LiveTexts Texts() {
    return {&Setup.NAME,
            &Setup.VERSION,
            &Setup.UninstallerFileName,
            &Install.ProgramPath,
            &RunState.UninstallerPath,
            &RunState.UninstallerTempCopy,
            &RunState.UninstallDataFile,
            &RegModBefore(),
            &InstallRecords.PatchedUninstallFile};
}

// One for each key, in kNumberKeys' order.
Numbers LiveNumbers() {
    const auto& restart = InstallRecords.Restart;
    return {Setup.INSTALLAS64BIT,           Setup.PROCESSREGISTRYAS64BIT,
            Install.ProgramPathMade,        RunState.UninstallerCopied,
            RunState.OverwriteBackupNumber, RunState.SystemBackupNumber,
            RunState.SystemBackupCount,     restart.ListCreated,
            restart.RegModWritten,          restart.RegModBefore.has_value(),
            restart.ExtraProcWritten};
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The text lists' lines come before the record lists'.
constexpr KeptTextList kTextLists[] = {
    {"installed", &InstallRecords.InstalledFiles, nullptr},
    {"replaced", &InstallRecords.ReplacedFiles, nullptr},
    {"unregistered", &InstallRecords.UnregisteredFiles, nullptr},
    {"extra", &InstallRecords.ExtraUninstallFiles, &RunState.RunExtraFilesFrom},
    {"folder", &InstallRecords.CreatedFolders, nullptr},
    {"programfolder", &InstallRecords.CreatedProgramFolders, nullptr},
    {"undo", &Setup.UninstallRegistryLines, &RunState.RunUndoLinesFrom},
};

constexpr KeptRecordList kRecordLists[] = {
    {"right",
     [](std::size_t i) {
         const RightChange& c = InstallRecords.RightChanges[i];
         return Joined({c.Account, c.Right, Flag(c.Added)});
     }},
    {"task",
     [](std::size_t i) {
         const CreatedTask& t = InstallRecords.CreatedTasks[i];
         return Joined({Flag(t.AsLoggedOnUser), t.Name, t.Folder});
     }},
    {"permission",
     [](std::size_t i) {
         const PermissionRecord& p = InstallRecords.PermissionRecords[i];
         return Joined({Flag(p.Restore), p.Text});
     }},
    {"restartcopy",
     [](std::size_t i) {
         const RestartReplacement& r = InstallRecords.Restart.Replacements[i];
         return Joined({r.Copy, r.ListLine});
     }},
};

// The record lists' sizes, in kRecordLists' order: read together, compared at once.
using RecordSizes = std::array<std::size_t, std::size(kRecordLists)>;
RecordSizes LiveRecordSizes() {
    const InstallRecordLists& records = InstallRecords;
    return {records.RightChanges.size(), records.CreatedTasks.size(), records.PermissionRecords.size(),
            records.Restart.Replacements.size()};
}

// Most entries named ahead a list keeps waiting for the run to record them: past it the
// oldest go, and when recorded after all, such an entry is written twice, which the
// rollback takes as once.
constexpr std::size_t kMostAhead = 1024;

// The entries of a list named ahead (unescaped) that the run has not recorded yet,
// oldest first: the run records them mostly in that order. A ring of kMostAhead strings
// whose room the next ones reuse: one is named ahead for every file copied.
class AheadEntries {
public:
    void Add(const std::string& entry) {
        if (slots_.empty()) slots_.resize(kMostAhead);
        if (count_ == kMostAhead) Drop(1);
        slots_[(first_ + count_) % kMostAhead] = entry;
        ++count_;
    }
    // Whether entry is among them, and then it counts as recorded.
    bool Take(const std::string& entry) {
        for (std::size_t n = 0; n < count_; ++n) {
            if (slots_[(first_ + n) % kMostAhead] != entry) continue;
            // Those named before it the run mostly never records (a copy that failed).
            Drop(n + 1);
            return true;
        }
        return false;
    }

private:
    void Drop(std::size_t oldest) {
        first_ = (first_ + oldest) % kMostAhead;
        count_ -= oldest;
    }

    std::vector<std::string> slots_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

struct Journal {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string path;
    std::string texts[std::size(kTextKeys)];         // as last collected
    Numbers numbers{};                               // as last collected
    std::size_t listed[std::size(kTextLists)] = {};  // entries collected
    RecordSizes recorded{};                          // entries collected
    bool started = false;                            // nothing collected yet
    bool runBegun = false;                           // the run's records are collected
    std::string pending;                             // lines collected, not yet written
    std::string later;                               // lines named ahead with Flush::Later, not yet written
    AheadEntries ahead[std::size(kTextLists)];       // by text list
};
Journal g_journal;

std::optional<std::size_t> ListOf(const std::string& key) {
    for (std::size_t i = 0; i < std::size(kTextLists); ++i)
        if (key == kTextLists[i].key) return i;
    return std::nullopt;
}

// The lines collected so far, with those named ahead for later, as one block; flushed
// to the disk when asked. False when the journal could not take it.
bool WriteBlock(Flush flush) {
    std::string& block = g_journal.later;
    block += g_journal.pending;
    g_journal.pending.clear();
    if (block.empty() && flush == Flush::No) return true;
    AppendBlockEnd(block, block);
    DWORD written = 0;
    const bool whole = WriteFile(g_journal.file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) &&
                       written == block.size();
    block.clear();
    return whole && (flush == Flush::No || FlushFileBuffers(g_journal.file));
}

// The run's records since the last collection, added to the pending lines.
void Collect() {
    // Before the run begins its records are another run's (an upgrade reads the old
    // version's): only what is named ahead counts.
    if (!g_journal.runBegun) return;
    std::string& text = g_journal.pending;
    const LiveTexts texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& value = *texts[i];
        if (g_journal.started && value == g_journal.texts[i]) continue;
        text.append(kTextKeys[i]).append(" ");
        AppendEscaped(text, value);
        text += '\n';
        g_journal.texts[i] = value;
    }
    const Numbers numbers = LiveNumbers();
    if (!g_journal.started || numbers != g_journal.numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (!g_journal.started || numbers[i] != g_journal.numbers[i])
                text.append(kNumberKeys[i]).append(" ").append(std::to_string(numbers[i])).append("\n");
        g_journal.numbers = numbers;
    }
    g_journal.started = true;
    for (std::size_t i = 0; i < std::size(kTextLists); ++i) {
        const KeptTextList& list = kTextLists[i];
        const std::size_t from = list.from ? list.from->value_or(0) : 0;
        const std::size_t size = list.live->size() > from ? list.live->size() - from : 0;
        std::size_t& written = g_journal.listed[i];
        if (size < written) written = size;
        for (; written < size; ++written) {
            const std::string& entry = (*list.live)[from + written];
            if (g_journal.ahead[i].Take(entry)) continue;
            text.append(list.key).append(" ");
            AppendEscaped(text, entry);
            text += '\n';
        }
    }
    const RecordSizes sizes = LiveRecordSizes();
    if (sizes == g_journal.recorded) return;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::size_t& written = g_journal.recorded[i];
        if (sizes[i] < written) written = sizes[i];
        for (; written < sizes[i]; ++written)
            text.append(kRecordLists[i].key).append(" ").append(kRecordLists[i].entry(written)).append("\n");
    }
}

// The records collected, then written when there is something to write; those named
// for later too when withLater.
void Keep(bool withLater) {
    if (g_journal.file == INVALID_HANDLE_VALUE || RollbackUnderWay()) return;
    Collect();
    if (g_journal.pending.empty() && !withLater) return;
    // A failed write loses only new things' lines: ahead of a change to something that
    // existed, JournalAhead finds the failure.
    (void)WriteBlock(Flush::No);
}

}  // namespace

void JournalAtStepLine(const std::string& text) {
    Keep(false);
    StopHereForTests(text);
}

void OpenRunJournal() {
    if (g_journal.file != INVALID_HANDLE_VALUE) return;
    const std::string folder = JournalFolder();
    if (folder.empty()) return;
    CreateDirectory(folder.c_str(), nullptr);
    const std::string base = folder + "\\" + kJournalPrefix + std::to_string(GetCurrentProcessId());
    for (int n = 0; n < 1000 && g_journal.file == INVALID_HANDLE_VALUE; ++n) {
        g_journal.path = base + "-" + std::to_string(n) + ".dat";
        g_journal.file = CreateFile(g_journal.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (g_journal.file == INVALID_HANDLE_VALUE) return;
    // A new key's or folder's line lost costs a stray one after a crash, never the user's.
    SetKeyCreationHook([](const std::string& undoLine) { (void)JournalAhead("undo", undoLine, Flush::No); });
    SetFolderCreationHook([](const std::string& folder) { (void)JournalAhead("folder", folder, Flush::No); });
    const std::string header = kHeader;
    DWORD written = 0;
    // A journal that lost its header is found unusable, never acted on.
    (void)WriteFile(g_journal.file, header.data(), static_cast<DWORD>(header.size()), &written, nullptr);
}

void BeginRunJournal() {
    OpenRunJournal();
    g_journal.runBegun = true;
    KeepRunJournal();
}

void KeepRunJournal() { Keep(true); }

bool JournalAhead(const std::string& key, const std::string& value, Flush flush) {
    if (g_journal.file == INVALID_HANDLE_VALUE || RollbackUnderWay()) return true;
    // Lines for later wait for the next write, which collects the records then.
    if (flush != Flush::Later) Collect();
    std::string& text = flush == Flush::Later ? g_journal.later : g_journal.pending;
    text.append(key) += ' ';
    AppendEscaped(text, value);
    text += '\n';
    if (const auto list = ListOf(key)) g_journal.ahead[*list].Add(value);
    return flush == Flush::Later || WriteBlock(flush);
}

bool JournalNotInstalled(const std::string& file) {
    if (g_journal.file == INVALID_HANDLE_VALUE || RollbackUnderWay()) return true;
    // Recorded after all (another copy to the name), it is written again.
    (void)g_journal.ahead[*ListOf("installed")].Take(file);
    return JournalAhead("notinstalled", file, Flush::Yes);
}

void JournalRollbackStepsDone(std::size_t step) {
    if (g_journal.file == INVALID_HANDLE_VALUE) return;
    g_journal.pending += "rolledback " + std::to_string(step) + "\n";
    // Lost, the steps are done again by the next run: each finds its work done.
    (void)WriteBlock(Flush::No);
}

void EndRunJournal() {
    if (g_journal.file == INVALID_HANDLE_VALUE) return;
    SetKeyCreationHook(nullptr);
    SetFolderCreationHook(nullptr);
    CloseHandle(g_journal.file);
    DeleteFile(g_journal.path.c_str());
    // The machine's journal folder goes with its last journal.
    if (IsUserAnAdmin()) RemoveDirectory(g_journal.path.substr(0, g_journal.path.rfind('\\')).c_str());
    g_journal = {};
}

namespace {

// The run a journal tells of, put into the installer-wide state; the rollback steps
// already done.
std::size_t LoadJournal(const std::string& text) {
    ResetInstallRunState();
    Setup.UninstallRegistryLines.clear();
    RunState.RunUndoLinesFrom = 0;
    RunState.RunExtraFilesFrom = 0;
    std::size_t stepsDone = 0;
    std::string regModBefore;
    bool regModBeforeSet = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::string key = line.substr(0, blank);
        const std::string raw = line.substr(blank + 1);
        const std::string value = Unescaped(raw);
        const std::vector<std::string> fields = Fields(raw);
        const bool on = value == "1";
        const auto number = [&] { return static_cast<std::int16_t>(std::atoi(value.c_str())); };
        auto& records = InstallRecords;
        if (key == "name") Setup.NAME = value;
        if (key == "version") Setup.VERSION = value;
        if (key == "as64") Setup.INSTALLAS64BIT = on;
        if (key == "registry64") Setup.PROCESSREGISTRYAS64BIT = on;
        if (key == "uninstallername") Setup.UninstallerFileName = value;
        if (key == "programpath") Install.ProgramPath = value;
        if (key == "programpathmade") Install.ProgramPathMade = on;
        if (key == "uninstallerpath") RunState.UninstallerPath = value;
        if (key == "uninstallertempcopy") RunState.UninstallerTempCopy = value;
        if (key == "uninstallercopied") RunState.UninstallerCopied = on;
        if (key == "uninstalldatafile") RunState.UninstallDataFile = value;
        if (key == "overwritebackup") RunState.OverwriteBackupNumber = number();
        if (key == "systembackup") RunState.SystemBackupNumber = number();
        if (key == "systembackupcount") RunState.SystemBackupCount = number();
        if (key == "restartlist") records.Restart.ListCreated = on;
        if (key == "regmod") records.Restart.RegModWritten = on;
        if (key == "regmodbefore") regModBefore = value;
        if (key == "regmodbeforeset") regModBeforeSet = on;
        if (key == "extraproc") records.Restart.ExtraProcWritten = on;
        if (key == "patchedfile") records.PatchedUninstallFile = value;
        if (key == "installed") records.InstalledFiles.push_back(value);
        if (key == "notinstalled") {
            std::vector<std::string>& files = records.InstalledFiles;
            if (const auto named = std::find(files.rbegin(), files.rend(), value); named != files.rend())
                files.erase(std::next(named).base());
        }
        if (key == "replaced") records.ReplacedFiles.push_back(value);
        if (key == "unregistered") records.UnregisteredFiles.push_back(value);
        if (key == "extra") records.ExtraUninstallFiles.push_back(value);
        if (key == "folder") records.CreatedFolders.push_back(value);
        if (key == "programfolder") records.CreatedProgramFolders.push_back(value);
        if (key == "undo") Setup.UninstallRegistryLines.push_back(value);
        if (key == "right" && fields.size() == 3)
            records.RightChanges.push_back({fields[0], fields[1], fields[2] == "1"});
        if (key == "task" && fields.size() == 3)
            records.CreatedTasks.push_back({fields[0] == "1", fields[1], fields[2]});
        if (key == "permission" && fields.size() == 2)
            records.PermissionRecords.push_back({fields[0] == "1", fields[1]});
        if (key == "restartcopy" && fields.size() == 2) records.Restart.Replacements.push_back({fields[0], fields[1]});
        if (key == "rolledback") stepsDone = static_cast<std::size_t>(std::atoi(value.c_str()));
    }
    if (regModBeforeSet) InstallRecords.Restart.RegModBefore = regModBefore;
    Setup.UninstallRegistryCount = static_cast<std::int16_t>(Setup.UninstallRegistryLines.size());
    // The definition file is this run's when it is there: its name was free when chosen.
    RunState.UninstallDataWritten = !RunState.UninstallDataFile.empty() && FileExists(RunState.UninstallDataFile);
    RunState.NoRestorePoint = true;  // a restore point ends with the process that began it
    return stepsDone;
}

std::vector<std::string> JournalFiles(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATA data{};
    const HANDLE find = FindFirstFile((folder + "\\" + kJournalPrefix + "*.dat").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + "\\" + data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return files;
}

// The lines of a journal's blocks; none when its header, a block's length or checksum,
// or its end (a block cut short) is wrong. An empty file is a run that changed nothing.
std::optional<std::string> CheckedLines(const std::string& text) {
    if (text.empty()) return std::string();
    const std::string header = kHeader;
    if (text.compare(0, header.size(), header) != 0) return std::nullopt;
    std::string lines;
    std::size_t blockStart = header.size();
    for (std::size_t at = blockStart; at < text.size();) {
        const std::size_t newline = text.find('\n', at);
        if (newline == std::string::npos) return std::nullopt;
        if (text.compare(at, std::string(kBlockEnd).size(), kBlockEnd) == 0) {
            const std::string block = text.substr(blockStart, at - blockStart);
            std::string end;
            AppendBlockEnd(end, block);
            if (text.compare(at, newline + 1 - at, end) != 0) return std::nullopt;
            lines += block;
            blockStart = newline + 1;
        }
        at = newline + 1;
    }
    if (blockStart != text.size()) return std::nullopt;
    return lines;
}

// A journal that cannot be used changes nothing: it is renamed so that no run reads it
// again, and the user is told where it is. What the user was told.
std::string KeepAside(const std::string& file) {
    const std::string aside = file + kKeptAside;
    DeleteFile(aside.c_str());
    const bool moved = MoveFile(file.c_str(), aside.c_str()) != FALSE;
    const std::string text =
        "The record of an installation that was cut short could not be used; nothing was "
        "taken back from it. It was kept as \"" +
        (moved ? aside : file) + "\".";
    ShowNoticeOrSilentError(text, text);
    return text;
}

std::string ProgramPathOf(const std::string& text) {
    std::string path;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("programpath ", 0) == 0) path = Unescaped(line.substr(12));
    return path;
}

}  // namespace

int RollBackUnfinishedRuns(const std::string& programFolder) {
    UnusableRunJournals.clear();
    const std::string folder = JournalFolder();
    if (folder.empty() || g_journal.file != INVALID_HANDLE_VALUE) return 0;
    int rolledBack = 0;
    for (const std::string& file : JournalFiles(folder)) {
        const auto whole = ReadWholeFile(file);
        if (!whole) continue;
        const std::optional<std::string> text = CheckedLines(*whole);
        if (!text) {
            UnusableRunJournals.push_back(KeepAside(file));
            continue;
        }
        if (!programFolder.empty() && UCase(ProgramPathOf(*text)) != UCase(WithoutTrailingBackslash(programFolder)))
            continue;
        const SetupSettings setup = Setup;
        const InstallFormState install = Install;
        const InstallRunValues run = RunState;
        // The rollback goes on in this journal, so that one cut short too is finished later.
        g_journal.file = CreateFile(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        SetFilePointer(g_journal.file, 0, nullptr, FILE_END);
        g_journal.path = file;
        const std::size_t stepsDone = LoadJournal(*text);
        RollbackInstall(stepsDone);
        EndRunJournal();
        ResetInstallRunState();
        Setup = setup;
        Install = install;
        RunState = run;
        ++rolledBack;
    }
    if (IsUserAnAdmin()) RemoveDirectory(folder.c_str());
    // The temporary files of a run whose journal is unusable stay with it.
    if (!UnusableRunJournals.empty()) return rolledBack;
    DeleteLeftRunHelperFolders();
    DeleteOldVersionCopies(true);
    return rolledBack;
}

std::vector<std::string> UnusableRunJournals;

}  // namespace installer
