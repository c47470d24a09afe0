// Driving the real program with no display: the main window on SDL's offscreen driver, key-downs
// pushed into SDL's own event queue for the application's event loop to handle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/window/Form.h"

// Names SDL's offscreen driver with the highest priority, so that no SDL_VIDEODRIVER of the
// caller can send the program to a real display.
void UseOffscreenDriver();

// These put events at the end of SDL's queue for the event loop to hand out, and raise Exception
// when SDL refuses one.
// A key-down of one of the game's keys (Enter, the arrows, Z or X) in the form's window, as the
// window system reports it; `repeat` marks the repeats of a held key.
void PushKeyDown(const TForm& form, std::uint16_t virtualKey, bool repeat = false);
void PushKeys(const TForm& form, const std::vector<std::uint16_t>& virtualKeys);
// The request to quit that closing the last window gives.
void PushQuitRequest();

// The whole key sequence of a recording file, from the title screen at stage 1; raises
// Exception when the file cannot be read.
std::vector<std::uint16_t> RecordedKeysFromTitle(const std::string& path);
