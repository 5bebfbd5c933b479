#pragma once
// The emulated Windows machine for the installer family in one include: files and
// paths, registry, shell, machine facts, processes, tokens, account rights,
// permissions, scheduled tasks, restart and the profile.

#include "win32/FileSystem.h"
#include "win32/Lsa.h"
#include "win32/Permissions.h"
#include "win32/Processes.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/Security.h"
#include "win32/Sids.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"
#include "win32/SystemProfile.h"
#include "win32/TaskScheduler.h"
#include "win32/VersionInfo.h"
#include "win32/WindowsPaths.h"
