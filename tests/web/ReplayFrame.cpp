// quilvane-replay-frame RECORDING OUT: the browser build's game code with no page around it,
// run under node. Plays a recorded game from the title and writes the last frame as raw R, G, B
// bytes, rows top first, for comparing with the desktop frame tool's frame.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Replay.h"
#include "toolkit/draw/Graphics.h"
#include "view/HeadlessGame.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quilvane-replay-frame RECORDING OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto recording = ParseRecording(text.str(), &error);
  if (!in || !recording) {
    std::cerr << "quilvane-replay-frame: cannot read " << argv[1] << " " << error << "\n";
    return 1;
  }
  HeadlessGame game;
  for (const std::uint16_t key : KeysFromTitle(*recording)) game.Press(key);

  const TBitmap& frame = game.Frame();
  std::vector<char> rgb;
  for (const TColor pixel : frame.Pixels())
    rgb.insert(rgb.end(), {static_cast<char>(RedOf(pixel)), static_cast<char>(GreenOf(pixel)),
                           static_cast<char>(BlueOf(pixel))});
  std::ofstream out(argv[2], std::ios::binary);
  out.write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
  if (!out.flush()) {
    std::cerr << "quilvane-replay-frame: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
