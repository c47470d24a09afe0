// The window's words for screen readers on the Linux desktop: the accessibility module beside the
// game (access/AccessModule.h), loaded with dlopen once the window's first frame is shown, so
// that ATK, its bridge and GLib add nothing to the time the game takes to appear. Where the
// module or the libraries it needs are missing, nothing is loaded and the game plays silently.
#pragma once

#include <memory>
#include <string>

struct QvAccess;

class TAccess {
 public:
  // The module, started with the window's caption and the words so far; null when it is not
  // there, cannot be loaded, or cannot start.
  static std::unique_ptr<TAccess> Start(const std::string& window, const std::string& announcement,
                                        const std::string& summary);
  ~TAccess();
  TAccess(const TAccess&) = delete;
  TAccess& operator=(const TAccess&) = delete;

  void Announce(const std::string& announcement, const std::string& summary);
  void Focus(bool focused);

  // The module's file, where the game looks for it: QV_ACCESS_MODULE_FROM_GAME from the folder of
  // the running program.
  static std::string ModulePath();

 private:
  struct Functions;
  TAccess(std::unique_ptr<Functions> functions, QvAccess* access);

  std::unique_ptr<Functions> functions_;
  QvAccess* access_;
};
