// Small files on Windows, for the settings: read whole, and replaced whole so that a crash or a
// power cut leaves either the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <string>

#include "app/SettingsWrite.h"

// File names here are UTF-8, turned into Windows' UTF-16 names only at the system calls.

// The user's roaming application-data folder (%APPDATA%); empty when Windows names none, or
// names one that is not a full path from a drive or a network share.
std::string RoamingAppDataFolder();

// Reads the file at `path` if it is there; a file larger than `largest` bytes, or one Windows
// fails to read to its end, is a problem.
SmallFileRead ReadSmallFile(const std::string& path, std::size_t largest);

// The settings are written through SettingsWrite.h's sequence: Windows' steps
// (PlatformSettingsDisk) write a temporary file of the writer's own beside the file
// ("NAME.PROCESS-COUNT.new"), made new so that two copies of the game writing at once each write
// and move a file of their own, flush it to the disk and move it over the file; a file marked
// read-only is not replaced; temporary files that writes cut short left long enough ago are
// removed.
