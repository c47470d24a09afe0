// The settings that outlast a run: the window's scale, as the player last set it with
// Ctrl+Plus and Ctrl+Minus. They live in $XDG_CONFIG_HOME/quilvane/settings.ini (~/.config when
// XDG_CONFIG_HOME is unset), one "scale=N" line. A bad file never stops the game: it starts at
// the desktop's scale instead and says once, on standard error, what was wrong.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SavedSettings {
  std::optional<int> scale;  // none when the file gives no usable scale
  std::string problem;       // what was wrong with the file ("is empty"); empty when nothing was
};

// Reads settings text: "name=value" lines, with blank lines and lines starting with # or ;
// allowed. Names other than "scale" are passed over. A scale must be a whole number from 1 to 8.
SavedSettings ParseSettings(std::string_view text);

// The text written for a scale.
std::string SettingsText(int scale);

// The settings file under $XDG_CONFIG_HOME (used when it is an absolute path) or else
// $HOME/.config; empty when neither gives a place.
std::filesystem::path SettingsPath(const char* xdgConfigHome, const char* home);

// Reads the file. A file that does not exist yet (the first run) is no problem and gives no
// scale; anything else that keeps a scale from being read is described in `problem`.
SavedSettings ReadSettings(const std::filesystem::path& file);

// Writes the scale through a temporary file in the same folder renamed over the old one, so a
// crash never leaves half a file; makes the folder when it is missing. Gives what went wrong, or
// an empty text when the file was written.
std::string WriteSettings(const std::filesystem::path& file, int scale);

// The scale a window opens at: the command line's, else the saved one, else the desktop's;
// lowered to the largest that fits the display, and never below 1.
int ChooseScale(std::optional<int> option, std::optional<int> saved, int desktop,
                int largestFitting);
