// The settings file on Windows: %APPDATA%\Quilvane\settings.ini, in the same format as on Linux
// (Settings.cpp reads and writes the text), replaced whole on every change.
#include "app/Settings.h"

#include "app/win32/Files.h"

namespace {

// Far more than any settings file needs; a larger one is not read.
constexpr std::size_t kLargestFile = 64 * 1024;

}  // namespace

// Windows keeps the settings of each user's programs under %APPDATA%, whatever the XDG
// variables say.
std::string SettingsPath(const char*, const char*) {
  const std::string folder = RoamingAppDataFolder();
  if (folder.empty())
    return {};
  return folder + "\\Quilvane\\settings.ini";
}

SavedSettings ReadSettings(const std::string& file) {
  const TSmallFileRead read = ReadSmallFile(file, kLargestFile);
  if (!read.exists || !read.problem.empty())
    return SavedSettings{.scale = std::nullopt, .problem = read.problem};
  return ParseSettings(read.text);
}

namespace {

// The file's text with its scale replaced (none: taken out), its other lines kept; the file goes
// when nothing is left in it. A file that cannot be read is replaced whole.
std::string ReplaceScale(const std::string& file, std::optional<int> scale) {
  const TSmallFileRead read = ReadSmallFile(file, kLargestFile);
  if (!scale && !read.exists)
    return {};
  const std::string text = SettingsTextWithScale(read.problem.empty() ? read.text : "", scale);
  return text.empty() ? RemoveFile(file) : ReplaceFileAtomically(file, text);
}

}  // namespace

std::string WriteSettings(const std::string& file, int scale) {
  return ReplaceScale(file, scale);
}

std::string ForgetScale(const std::string& file) {
  return ReplaceScale(file, std::nullopt);
}

SettingsPlaces PlatformSettingsPlaces() {
  return {.desktopScale = "the display's DPI",
          .file = "%APPDATA%\\Quilvane\\settings.ini",
          .noPlace = "%APPDATA% names no full path"};
}
