// quilvane-test-words: what the game says, with no window, for the window tests that listen to
// it through a screen reader: the words come from describe/, as the game's own do, so that a test
// never holds a copy that could drift from them.
//
//   quilvane-test-words [--recording FILE] [KEY ...]
//
// Plays the KEYs (the game's key names, or decimal codes: 32 is Space) after the recording's own
// keys from the title screen. Writes one line before any key, then one per key:
// the announcement, a tab, and the screen's summary. The first line's announcement is the one
// said at start-up.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "describe/Description.h"
#include "flow/HandleKey.h"
#include "flow/Replay.h"
#include "model/PuzzleState.h"

namespace {

void Line(const std::string& announcement) {
  std::cout << announcement << '\t' << ScreenSummary(Puzzle) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint16_t> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--recording" && i + 1 < argc) {
      std::ifstream in(argv[++i]);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      const auto recording = ParseRecording(text.str(), &error);
      if (!in || !recording) {
        std::cerr << "quilvane-test-words: " << argv[i] << ": cannot be read " << error << '\n';
        return 2;
      }
      const auto played = KeysFromTitle(*recording);
      keys.insert(keys.end(), played.begin(), played.end());
    } else if (const auto code = KeyCodeByName(word)) {
      keys.push_back(*code);
    } else {
      std::cerr << "quilvane-test-words: unknown key '" << word << "'\n";
      return 2;
    }
  }
  ResetPuzzleState();
  InitTables();
  Line(StartupAnnouncement(Puzzle));
  for (const std::uint16_t key : keys) {
    const PuzzleState before = Puzzle;
    HandleKey(key);
    Line(KeyAnnouncement(before, Puzzle, key));
  }
  return 0;
}
