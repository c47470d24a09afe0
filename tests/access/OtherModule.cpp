// A module in the accessibility module's place that is not the game's own (another version of the
// game, with one of its functions only): the game must leave it alone, and play on silently. Were
// the game to start it, the start would say so on standard error and end the program.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void* quilvane_access_start(const char*,
                                                                              const char*,
                                                                              const char*,
                                                                              const char*) {
  std::fputs("a module without the game's other functions was started\n", stderr);
  std::abort();
}
