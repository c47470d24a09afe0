// A whole session of the program with no display, for valgrind: it starts as the game does
// (application object, main window, title frame), plays a recorded game to the clear screen,
// goes back to the title and quits, all through the real event loop, and ends as the game does
// (the application object takes the window down at exit).
//
//   quilvane-scripted-session RECORDING
//
// Exits 0 when the session went as scripted, 1 otherwise, saying why on standard error.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/VaviRirova.h"
#include "flow/HandleKey.h"
#include "model/PuzzleState.h"
#include "tests/hardening/GameDriving.h"
#include "toolkit/window/Application.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quilvane-scripted-session RECORDING\n";
    return 2;
  }
  try {
    UseOffscreenDriver();
    Application->Initialize();
    Application->Title = "Quilvane for WIN";
    // An error box would wait for a click that never comes: an error ends the session instead.
    bool failed = false;
    Application->ErrorBoxHandler = [&failed](const std::string&, const std::string& text) {
      std::cerr << "Error during the session: " << text << "\n";
      failed = true;
      if (Form1)
        Form1->Close();
    };
    Application->CreateForm(Form1);

    std::vector<std::uint16_t> keys = RecordedKeysFromTitle(argv[1]);
    keys.push_back(KEY_ENTER);  // from the clear screen back to the title
    PushKeys(*Form1, keys);
    PushQuitRequest();

    // Which screens the session went through, noted by a handler around the game's own.
    bool cleared = false;
    const TKeyEvent gameHandler = Form1->OnKeyDown;
    Form1->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState shift) {
      gameHandler(sender, key, shift);
      cleared = cleared || Puzzle.gameState == STATE_CLEARED;
    };

    Application->Run();

    if (failed)
      return 1;
    if (!cleared || Puzzle.gameState != STATE_TITLE) {
      std::cerr << "The session did not clear its stage and return to the title (state "
                << Puzzle.gameState << ")\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "The session failed: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
