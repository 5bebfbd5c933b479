#pragma once
// The task item text: the small "KEY:value" format that describes one scheduled task
// to create, run or delete, and the records it fills. The installer and the
// uninstaller share it; the scheduler calls are ScheduledTasks.h.
//
// Keys match in any case; unknown keys are ignored; a value is trimmed, its double
// quotes removed, and skipped when empty. Before conversion a value (each element of a
// list key) that equals a symbol (TASK_LOGON_PASSWORD, MONDAY, DAY_15, JANUARY ...)
// becomes its number, whatever the key; a list's elements are OR-ed together.

#include <cstdint>
#include <string>
#include <vector>

namespace installer {

// What a CREATE text describes: one field per key, named by its key.
struct TaskDefinitionValues {
    std::string TASKNAME, TASKDESC, TASKFOLDER, TASKAUTHOR;
    std::int16_t ACTIONTYPE = 0;                                      // 0 program, 6 e-mail, 7 message box
    std::string ACTIONEXE, ACTIONEXEARGS, ACTIONEXEWORKINGDIRECTORY;  // "NODEFINE": no working folder
    std::string ACTIONSHOWMSGTEXT, ACTIONSHOWMSGTITLE;
    std::string ACTIONEMAILSERVER, ACTIONEMAILFROM, ACTIONEMAILREPLYTO, ACTIONEMAILTO, ACTIONEMAILSUBJECT,
        ACTIONEMAILBODY, ACTIONEMAILATTACHMENT;
    std::int16_t LOGONTYPE = 0;
    std::string GROUPID, USERID, PW;
    bool HIDDEN = false, RUNELEVATED = false, RUNELEVATEDCREATEANYWAY = false, WAKETORUN = false;
    std::int16_t PRIORITY = 0;  // 0 registers as 7
    std::string EXECUTIONTIMELIMIT;
    bool BLOCKHARDTERMINATE = false, NOBATTERYSTART = false, STOPIFGOINGONBATTERY = false, STARTWHENAVAILABLE = false,
         RUNONLYIFIDLE = false;
    std::string IDLEDURATION, IDLEWAITTIMEOUT;
    bool STOPONIDLEEND = false, RESTARTONIDLE = false;
    std::int16_t MULTIPLEINSTANCES = 2;
    std::int16_t RESTARTCOUNT = 0;
    std::string RESTARTINTERVAL;
    bool RUNONLYIFNETWORKAVAIL = false;
    std::string NETWORKNAME, NETWORKID;
    std::int32_t TRIGGERTYPE = -1;  // -1: no trigger
    std::string TRIGGERSTARTTIME, TRIGGERSTOPTIME, TRIGGERREPEATINTERVAL, TRIGGERREPEATDURATION;
    bool TRIGGERREPEATSTOPATDURATIONEND = false;
    std::int16_t TRIGGERDAYSINTERVAL = 0, TRIGGERWEEKSINTERVAL = 0, TRIGGERDAYSOFWEEK = 0;
    std::int32_t TRIGGERDAYSOFMONTH = 0;
    std::int16_t TRIGGERMONTHSOFYEAR = 0;
    bool TRIGGERRUNONLASTDAYOFMONTH = false;
    std::int16_t TRIGGERWEEKSOFMONTH = 0;
    bool TRIGGERRUNONLASTWEEKOFMONTH = false;
    std::string TRIGGERDELAY, TRIGGERUSERID;
    std::int16_t TRIGGERSTATECHANGE = 0;

    bool operator==(const TaskDefinitionValues&) const = default;
};

// What a RUN or DELETE text describes.
struct TaskRunValues {
    std::string Name;              // TASKNAME
    std::string Folder = "\\";     // TASKFOLDER
    std::string ExeParams;         // EXEPARAMS (RUN)
    std::int16_t SessionId = -99;  // SESSIONID (RUN)
    std::int16_t ExtraFlags = 0;   // EXTRAFLAGS (RUN), a list of TASK_RUN_ symbols
    std::string UserAccount;       // USERACCT (RUN)
    bool NoStop = false;           // NOSTOP (DELETE)

    bool operator==(const TaskRunValues&) const = default;
};

// Filled by each ProcessTaskItemText, used at once by the caller.
extern TaskDefinitionValues TaskDefinition;
extern TaskRunValues TaskRunParameters;

// Resets both records, then handles each "key<separator>value" line for the type:
// "CREATE" or empty fills TaskDefinition, "RUN" and "DELETE" TaskRunParameters. False
// at the first CREATE value that does not convert (the rest unread) and for any other
// type; a RUN or DELETE value that does not convert leaves its field as it was.
bool ProcessTaskItemText(const std::string& text, const std::string& type, const std::string& separator);

// One pair of a CREATE text; false when the value does not convert (nothing stored),
// true for an unknown key.
bool SetTaskDefinitionKey(const std::string& key, const std::string& value);

}  // namespace installer
