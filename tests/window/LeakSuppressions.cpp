// Read by LeakSanitizer in the sanitizer build. libdbus keeps a one-time allocation for the life
// of the process, made when SDL's X11 start-up (input method and screen saver) opens the bus; it
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
