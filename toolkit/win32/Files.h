// Small files on Windows, for the settings: read whole, and replaced whole so that a crash or a
// power cut leaves either the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The user's roaming application-data folder (%APPDATA%); empty when Windows names none.
std::filesystem::path RoamingAppDataFolder();

struct TSmallFileRead {
  bool exists = false;
  std::string text;
  std::string problem;  // why the file could not be read; empty when it was, or is not there
};

// Reads the file at `path` if it is there; a file larger than `largest` bytes is a problem.
TSmallFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t largest);

// Writes `text` to a temporary file beside `path`, flushes it to the disk and moves it over
// `path`, making the folder first when it is missing. Gives what went wrong, or nothing.
std::string ReplaceFileAtomically(const std::filesystem::path& path, const std::string& text);
