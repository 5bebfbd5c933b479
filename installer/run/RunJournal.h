#pragma once
// The journal of an install run that is under way: what the run has changed so far, as
// the rollback needs it, in a file "QormRunJournal-<id>.dat" (an elevated run's in the
// machine's "QormRunJournals" folder of the common application data, where only
// administrators write; others' in their temp folder). Before anything that existed is
// replaced or removed, the journal names it and is on the disk (JournalAhead); new
// things are named before they get their names; the rest the run adds at its step lines,
// and the rollback what it has taken back, step by step. A run that is killed or loses
// its power leaves the file behind: the next installer, and the uninstaller of that
// program folder, roll the run back from it before they do anything else. The file goes
// when the run is whole (its uninstall definition file written) or rolled back.

#include <cstddef>
#include <string>
#include <vector>

namespace installer {

// Opens the journal before the run begins (the forms make the program folder): until
// then it holds only what is named ahead.
void OpenRunJournal();
// Begins the run's journal (opened first when it is not yet) with the run's records. A
// journal that cannot be made leaves the run without one, as before.
void BeginRunJournal();

// The run's records since the last step line, added to the journal.
void KeepRunJournal();

enum class Flush {
    Later,  // kept, written by the next KeepRunJournal or write (not by a step line alone)
    No,     // written now
    Yes,    // written and on the disk
};
// Before a change: the run's records so far and the list entry key/value (as the run
// records it after the change) to the journal. Flush::Yes guards something that
// existed: false when the journal could not take the line, and then the change must not
// be made. True when the run keeps no journal.
[[nodiscard]] bool JournalAhead(const std::string& key, const std::string& value, Flush flush);
// A file named ahead as installed that the run did not make after all: another program
// made one under its name first. Written and on the disk, so that no rollback takes that
// file for this run's; false when the journal could not take it. True when the run keeps
// no journal.
[[nodiscard]] bool JournalNotInstalled(const std::string& file);
// At every step line of the run: the records kept (written when the run recorded
// something new); then a test may stop the run there (TestStop.h).
void JournalAtStepLine(const std::string& text);

// The rollback's steps before step have all run.
void JournalRollbackStepsDone(std::size_t step);

// The run is whole or rolled back: the journal goes.
void EndRunJournal();

// Rolls back every unfinished run whose journal lies in the temp folder, only those of
// programFolder when it is not empty (compared case-blind), and deletes their journals
// and the temporary files that killed runs left there (their helper folders, their
// copies of an old version's files). The caller makes sure that no
// install runs meanwhile. The installer-wide state is as before. The number of runs
// rolled back. A journal that fails its check is renamed "<name>.unusable" and acts on
// nothing; a notice says where it is, and UnusableRunJournals keeps what it said.
int RollBackUnfinishedRuns(const std::string& programFolder = "");
extern std::vector<std::string> UnusableRunJournals;

}  // namespace installer
