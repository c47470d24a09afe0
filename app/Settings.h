// The settings that outlast a run: the window's scale, as the player last set it with
// Ctrl+Plus and Ctrl+Minus, one "scale=N" line in a settings file. Where the file lives depends
// on the platform: on Linux and other POSIX systems in $XDG_CONFIG_HOME/quilvane/settings.ini
// (~/.config when XDG_CONFIG_HOME is unset), on Windows in %APPDATA%\Quilvane\settings.ini; a web
// page keeps no file at all (the page lays the frame out at the scale the browser window allows).
// A bad file never stops the game: it starts at the desktop's scale instead and says once what
// was wrong (on standard error, or in a message box on Windows when there is none).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SavedSettings {
  std::optional<int> scale;  // none when the file gives no usable scale
  std::string problem;       // what was wrong with the file ("is empty"); empty when nothing was
};

// Reads settings text as an .ini file: "name=value" lines, with blank lines, lines starting with
// # or ;, "[section]" lines and a byte-order mark allowed. Text with a UTF-16 byte-order mark
// (either byte order, as Windows editors save it) is read as UTF-16, any other as UTF-8; the last
// line needs no newline. Names are compared without case, and spaces around the name, the = and
// the value do not count ("Scale = 2"). Names other than "scale" are passed over. A scale must be
// a whole number from 1 to 8. A line that is not name=value is named in `problem` (the first one
// only), and a good scale line counts all the same.
SavedSettings ParseSettings(std::string_view text);

// The text written for a scale.
std::string SettingsText(int scale);

// The settings file's text `text` with its scale replaced by `scale`, or taken out with none:
// every scale line goes and, with a scale, one "scale=N" line takes the first one's place (or the
// top, where there was none). Comments, sections and other names stay as they were; lines that
// are not name=value go. The result is UTF-8 without a byte-order mark. Empty when nothing but
// blank lines would be left: the file can go.
std::string SettingsTextWithScale(std::string_view text, std::optional<int> scale);

// The settings file under $XDG_CONFIG_HOME (used when it is an absolute path) or else
// $HOME/.config; empty when neither gives a place. File names here are the platform's own bytes
// on POSIX systems and UTF-8 on Windows, whose file code turns them into the names Windows takes:
// so one text type serves every platform, and the name prints as it is.
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// The settings file itself, on the platform's file system (SettingsWrite.cpp, over the platform's
// file steps; the page has its own, which keep nothing).

// Reads the file. A file that does not exist yet (the first run) is no problem and gives no
// scale; anything else that keeps a scale from being read is described in `problem`. Only a
// plain file is read: a named pipe or a device in its place is named, never waited on.
SavedSettings ReadSettings(const std::string& file);

// Writes the scale into the file (its other lines kept, see SettingsTextWithScale) through a
// temporary file beside it, flushed to the disk and then renamed over the old one, so that
// neither a crash nor a power loss leaves half a file; makes the folder when it is missing. A file
// that is a symbolic link is written where the link points, and the link stays; the old file's
// permissions are kept. Two copies of the game writing at once do not spoil each other's write:
// on POSIX systems they take turns, by an advisory lock on the folder; on Windows each writes a
// temporary file of its own. Gives what went wrong, or an empty text when the file was written.
std::string WriteSettings(const std::string& file, int scale);

// Forgets the kept scale (Ctrl+0: the next run follows the desktop's scale again): the scale line
// is taken out of the file the same way, and the file is removed when nothing else is left in it.
// No file is no problem. Gives what went wrong, or an empty text.
std::string ForgetScale(const std::string& file);

// How the game names, on this platform, what the desktop's scale is read from and where the
// settings file is, for the help and its messages (defined beside the platform's settings file
// code).
struct SettingsPlaces {
  std::string_view desktopScale;  // "GDK_SCALE, Xft.dpi"
  std::string_view file;          // "$XDG_CONFIG_HOME/quilvane/settings.ini (...)"
  std::string_view noPlace;       // why SettingsPath gives none, when it does not
};
SettingsPlaces PlatformSettingsPlaces();

// The scale a window opens at: the command line's, else the saved one, else the desktop's;
// lowered to the largest that fits the display, and never below 1.
int ChooseScale(std::optional<int> option, std::optional<int> saved, int desktop,
                int largestFitting);
