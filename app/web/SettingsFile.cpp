// The settings file in a web page: there is none. The page lays the frame out at the scale the
// browser window allows, so there is no scale to keep, and a page keeps no files.
#include "app/Settings.h"

std::string SettingsPath(const char*, const char*) {
  return {};
}

SavedSettings ReadSettings(const std::string&) {
  return {};
}

std::string WriteSettings(const std::string&, int) {
  return "a web page keeps no files";
}

std::string ForgetScale(const std::string&) {
  return "a web page keeps no files";
}

// A page is given no command line and the browser keeps its zoom keys, so none of this is shown;
// it would say what holds for a page.
SettingsPlaces PlatformSettingsPlaces() {
  return {.desktopScale = "the room the page has",
          .file = "no file: a web page keeps none",
          .noPlace = "a web page keeps no files"};
}
