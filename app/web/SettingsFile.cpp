// The settings file in a web page: there is none. The page lays the frame out at the scale the
// browser window allows, so there is no scale to keep, and a page keeps no files.
#include "app/Settings.h"

std::filesystem::path SettingsPath(const char*, const char*) {
  return {};
}

SavedSettings ReadSettings(const std::filesystem::path&) {
  return {};
}

std::string WriteSettings(const std::filesystem::path&, int) {
  return "a web page keeps no files";
}
