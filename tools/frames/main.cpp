// quilvane-frames: plays keys from the start of the game with no window and writes what the
// window would show as PNG files.
//
//   quilvane-frames [--out FILE] [--every DIR] [--scale N] [--recording FILE] [KEY ...]
//
// KEYs are pressed from the title screen: Enter Left Up Right Down Z X, or any decimal key code.
// --recording plays a recorded game instead (it picks its stage on the title first).
// --out writes the last frame (default frame.png); --every writes every frame, the first one
// (before any key) as frame-0000.png; --scale enlarges each pixel to an N x N square.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Replay.h"
#include "toolkit/draw/Exception.h"
#include "toolkit/draw/Enlarge.h"
#include "toolkit/draw/Png.h"
#include "view/HeadlessGame.h"

namespace {

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "quilvane-frames: " << problem << "\n"
            << "usage: quilvane-frames [--out FILE] [--every DIR] [--scale N] "
               "[--recording FILE] [KEY ...]\n";
  std::exit(2);
}

struct Options {
  std::string out = "frame.png";
  std::string everyDir;
  int scale = 1;
  std::vector<std::uint16_t> keys;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in)
    Usage("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  std::string keyWords;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc)
        Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--out") {
      options.out = value();
    } else if (arg == "--every") {
      options.everyDir = value();
    } else if (arg == "--scale") {
      options.scale = std::atoi(value().c_str());
      if (options.scale < 1 || options.scale > 16)
        Usage("--scale takes 1 to 16");
    } else if (arg == "--recording") {
      std::string error;
      const auto recording = ParseRecording(ReadFile(value()), &error);
      if (!recording)
        Usage(error);
      const auto keys = KeysFromTitle(*recording);
      options.keys.insert(options.keys.end(), keys.begin(), keys.end());
    } else if (arg.starts_with("--")) {
      Usage("unknown option " + arg);
    } else if (const auto code = KeyCodeByName(arg)) {
      options.keys.push_back(*code);
    } else {
      Usage("unknown key " + arg);
    }
  }
  return options;
}

void Write(const TBitmap& frame, int scale, const std::string& path) {
  WritePng(scale == 1 ? frame : Enlarge(frame, scale), path);
}

std::string NumberedFrame(const std::string& dir, std::size_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04zu.png", n);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArguments(argc, argv);
  try {
    if (!options.everyDir.empty())
      std::filesystem::create_directories(options.everyDir);
    HeadlessGame game;
    if (!options.everyDir.empty())
      Write(game.Frame(), options.scale, NumberedFrame(options.everyDir, 0));
    for (std::size_t i = 0; i < options.keys.size(); ++i) {
      game.Press(options.keys[i]);
      if (!options.everyDir.empty())
        Write(game.Frame(), options.scale, NumberedFrame(options.everyDir, i + 1));
    }
    Write(game.Frame(), options.scale, options.out);
  } catch (const std::exception& e) {
    std::cerr << "quilvane-frames: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
