#pragma once
// The readers of the definition's sections, called by ReadSetupSettings in its order.
// Each reads Setup.SettingsLines within Setup.SectionBounds into Setup; faults throw
// ParseFault, refusals end the installer with their message box.

namespace installer {

class DefinitionLine;

void ReadProgramInfo();
void ReadPrerequisites();
void ReadGui(bool secondPass);
void ReadMessageBlocks();
void ReadAudioSwitches();
void ReadMiscellaneous();
void CheckAclItemsHaveUninstaller();
void ReadDisclaimer();
void ReadPublisherInfo();

// The custom prerequisite block opened at openLine; returns its closing line.
int ReadCustomPrerequisiteBlock(int openLine);
// The file-type and account-right lines of MISCELLANEOUS.
void ReadFileTypeItem(const DefinitionLine& line);
void ReadAccountRightItem(const DefinitionLine& line);
// The task and permission blocks of MISCELLANEOUS; each returns its closing line.
int ReadTaskBlock(int openLine);
int ReadAclBlock(int openLine);

}  // namespace installer
