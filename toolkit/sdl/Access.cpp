// Finding, loading and calling the accessibility module. The module stays loaded to the
// program's end: GLib's types cannot be unloaded once registered.
#include "toolkit/sdl/Access.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "toolkit/sdl/access/AccessModule.h"

struct TAccess::Functions {
  QvAccessAnnounce* Announce;
  QvAccessFocus* Focus;
  QvAccessStop* Stop;
};

std::string TAccess::ModulePath() {
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
  if (length <= 0 || length >= ssize_t{sizeof program})
    return {};
  const std::string path(program, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {};
  return path.substr(0, slash + 1) + QV_ACCESS_MODULE_FROM_GAME;
}

std::unique_ptr<TAccess> TAccess::Start(const std::string& window, const std::string& announcement,
                                        const std::string& summary) {
  const std::string path = ModulePath();
  if (path.empty())
    return nullptr;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr)
    return nullptr;  // not installed, or its libraries are not: the game plays silently
  auto* start = reinterpret_cast<QvAccessStart*>(dlsym(module, QV_ACCESS_START));
  auto functions = std::make_unique<Functions>(
      Functions{reinterpret_cast<QvAccessAnnounce*>(dlsym(module, QV_ACCESS_ANNOUNCE)),
                reinterpret_cast<QvAccessFocus*>(dlsym(module, QV_ACCESS_FOCUS)),
                reinterpret_cast<QvAccessStop*>(dlsym(module, QV_ACCESS_STOP))});
  if (!start || !functions->Announce || !functions->Focus || !functions->Stop) {
    dlclose(module);  // not ours, or from another version of the game
    return nullptr;
  }
  QvAccess* access =
      start(QV_ACCESS_APPLICATION_NAME, window.c_str(), announcement.c_str(), summary.c_str());
  if (access == nullptr)
    return nullptr;
  return std::unique_ptr<TAccess>(new TAccess(std::move(functions), access));
}

TAccess::TAccess(std::unique_ptr<Functions> functions, QvAccess* access)
    : functions_(std::move(functions)), access_(access) {}

TAccess::~TAccess() {
  functions_->Stop(access_);
}

void TAccess::Announce(const std::string& announcement, const std::string& summary) {
  functions_->Announce(access_, announcement.c_str(), summary.c_str());
}

void TAccess::Focus(bool focused) {
  functions_->Focus(access_, focused ? 1 : 0);
}
