// Small files on Windows, for the settings: read whole, and replaced whole so that a crash or a
// power cut leaves either the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <string>

// File names here are UTF-8, turned into Windows' UTF-16 names only at the system calls.

// The user's roaming application-data folder (%APPDATA%); empty when Windows names none, or
// names one that is not a full path from a drive or a network share.
std::string RoamingAppDataFolder();

struct TSmallFileRead {
  bool exists = false;
  std::string text;
  std::string problem;  // why the file could not be read; empty when it was, or is not there
};

// Reads the file at `path` if it is there; a file larger than `largest` bytes, or one Windows
// fails to read to its end, is a problem.
TSmallFileRead ReadSmallFile(const std::string& path, std::size_t largest);

// Writes `text` to a temporary file of this writer's own beside `path` ("NAME.PROCESS-COUNT.new"),
// flushes it to the disk and moves it over `path`, making the folder first when it is missing;
// removes the temporary files that writes cut short left long enough ago. A `path` marked
// read-only is not replaced. Gives what went wrong, or nothing (and then no temporary file is
// left).
std::string ReplaceFileAtomically(const std::string& path, const std::string& text);

// Removes the file at `path`; no file there is no problem. Gives what went wrong, or nothing.
std::string RemoveFile(const std::string& path);
