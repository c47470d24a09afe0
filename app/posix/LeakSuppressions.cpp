// Read by LeakSanitizer in the sanitizer build of the game: allocations that live as long as the
// process and are not ours to free.
// - libdbus keeps a one-time allocation, made when SDL's X11 start-up (input method and screen
//   saver) opens the bus.
// - ATK's bridge keeps two strings when it finds no accessibility bus to join (a machine with no
//   session bus: the game then plays silently). GLib is built without frame pointers, so the leak
//   checker's stack ends in g_malloc and only the library can name it; the game's own code never
//   allocates through GLib, only the accessibility module does.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libglib-2.0.so\n";
}

// What was passed over is not news: the game's standard error stays its own.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
