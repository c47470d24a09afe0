// The settings file read and replaced the same way on every platform that has files: the steps
// and their order are written here once, over the few things each platform's file system does
// its own way (posix/SettingsFile.cpp, win32/Files.cpp). The page keeps no file (web/).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Far more than any settings file needs; a larger one is not read.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// The whole text of a small file, or what kept it from being read.
struct SmallFileRead {
  bool exists = false;
  std::string text;
  std::string problem;  // why the file could not be read; empty when it was, or is not there
};

// One read or one write of the settings file on the platform's file system; a new one for each.
// File names are the platform's (see SettingsPath). Each step gives what went wrong, in the words
// the player is shown, or an empty text.
class SettingsDisk {
 public:
  virtual ~SettingsDisk() = default;

  // Whether anything is at `file` (on POSIX systems a link that leads nowhere counts).
  virtual bool Exists(const std::string& file) = 0;
  // Makes the folder `file` is in, and the folders above it that are missing.
  virtual std::string MakeFolder(const std::string& file) = 0;
  // Where the text of `file` is written: the file itself or, where it is a symbolic link, the
  // file at the end of the links, so that the links stay. Nothing, with the reason in `problem`.
  virtual std::optional<std::string> WritePlace(const std::string& file, std::string& problem) = 0;
  // Starts the write at `place`, held until this object goes: another copy of the game writing
  // at the same moment cannot spoil it. Says when what is at `place` may not be replaced.
  virtual std::string Begin(const std::string& place) = 0;
  // Reads the file at `file` if it is there; a file larger than `largest` bytes is a problem.
  virtual SmallFileRead Read(const std::string& file, std::size_t largest) = 0;
  // Removes the file at `place` for good; no file there is no problem.
  virtual std::string Remove(const std::string& place) = 0;
  // Makes a temporary file beside `place` that no other writer is using, named in `temporary`
  // once made, writes `text` into it, has it reach the disk and closes it.
  virtual std::string WriteTemporary(const std::string& place, const std::string& text,
                                     std::string& temporary) = 0;
  // Moves the closed temporary file over `place`, as one step.
  virtual std::string MoveOver(const std::string& temporary, const std::string& place) = 0;
  // Makes sure the move over `place` outlasts a power loss.
  virtual std::string Settle(const std::string& place) = 0;
  // Removes a temporary file that is not needed any more (a write that failed).
  virtual void RemoveTemporary(const std::string& temporary) = 0;
  // Removes the temporary files beside `file` that writes cut short (by any copy of the game,
  // or an earlier version) left, once no writer can still be at work on them.
  virtual void RemoveStrays(const std::string& file) = 0;
};

// The platform's file system, for one read or write (defined beside the platform's file code).
std::unique_ptr<SettingsDisk> PlatformSettingsDisk();

// Replaces the settings file at `file` whole: its new text is `newText` of the old one (an empty
// text where the old could not be read or is not there), written through a temporary file
// beside it, on the disk before it is moved over the old one, so that neither a crash nor a
// power loss leaves half a file. An empty new text removes the file. The folder is made when
// `makeFolder` is set; otherwise nothing is done where there is no file. Gives what went wrong,
// or an empty text, and then no temporary file of this write is left.
std::string ReplaceSettingsFile(SettingsDisk& disk, const std::string& file, bool makeFolder,
                                const std::function<std::string(std::string_view old)>& newText);
