// Reading and writing the settings file on a POSIX system. The text in it is Settings.cpp's;
// these functions only move it between the disk and memory, and say what went wrong.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/Settings.h"

namespace {

// Far more than any settings file needs; a larger one is not read.
constexpr std::size_t kLargestFile = 64 * 1024;
// How many symbolic links in a row are followed to the file itself, as the kernel allows.
constexpr int kMostLinksFollowed = 40;

std::string SystemError() {
  return std::strerror(errno);
}

// A descriptor closed however the block that opened it is left.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes it now, for the caller to see whether that worked; false with errno set if not.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// Makes `folder` and any of its parents that are missing, as `mkdir -p` does; false, with errno
// set, when one cannot be made or is not a folder.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
      return false;
    if (slash == std::string::npos)
      break;
  }
  struct stat status;
  if (stat(folder.c_str(), &status) != 0)
    return false;
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// What keeps something that is not a plain file from being read as the settings; nothing for a
// plain file. A named pipe or a device is never read: it could keep the game waiting for ever.
std::optional<std::string> NotAPlainFile(const struct stat& status) {
  if (S_ISREG(status.st_mode))
    return std::nullopt;
  if (S_ISDIR(status.st_mode))
    return "is a folder, not a file";
  if (S_ISFIFO(status.st_mode))
    return "is a named pipe, not a file";
  if (S_ISSOCK(status.st_mode))
    return "is a socket, not a file";
  return "is a device, not a file";
}

// Where the settings are written: `file` itself or, when it is a symbolic link (as dotfile
// managers make), the file at the end of the links, so that the links stay. Nothing, with the
// reason in `problem`, when the links cannot be followed.
std::optional<std::filesystem::path> WritePlace(const std::filesystem::path& file,
                                                std::string& problem) {
  std::filesystem::path place = file;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat status;
    if (lstat(place.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return place;  // a plain file, or none yet (made where a dangling link points)
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(place, error);
    if (error) {
      problem = "cannot follow the link " + place.string() + ": " + error.message();
      return std::nullopt;
    }
    place = next.is_absolute() ? next : place.parent_path() / next;
  }
  problem = "cannot follow the link " + file.string() + ": too many links in a row";
  return std::nullopt;
}

// Writes all of `text` to `fd`; false, with errno set, if it could not.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename in `folder` last through a power loss; false, with errno set, if it could not.
bool SyncFolder(const std::filesystem::path& folder) {
  Descriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.Get() < 0)
    return false;
  // Some file systems cannot sync a folder at all; they keep their renames their own way.
  if (fsync(opened.Get()) != 0 && errno != EINVAL)
    return false;
  return opened.Close();
}

// An advisory lock (flock) on the folder the file is written in, held while the old file is read
// and the new one written and renamed into place. Two copies of the game writing at once take
// turns: otherwise one could remove or rename the other's half-written temporary file, or write
// over lines the other had just changed. A folder that cannot be locked (some network file
// systems) is written without the lock, as before.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0)
      return;  // the write itself says what is wrong with the folder
    // Another copy holds it only for one write, a few milliseconds; one that holds it far longer
    // (stopped by a debugger, say) is not waited for: the write fails and says so.
    constexpr auto kLongestWait = std::chrono::seconds(5);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR)
        continue;
      if (errno != EWOULDBLOCK)
        return;  // no locks on this file system
      if (std::chrono::steady_clock::now() >= deadline) {
        busy_ = true;
        return;
      }
      const timespec pause{0, 2'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0)
      close(fd_);  // which lets go of the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // Whether another copy of the game kept the folder locked for longer than any write takes.
  bool Busy() const { return busy_; }

 private:
  int fd_;
  bool busy_ = false;
};

// Removes the temporary files "settings.ini.new-PID" that earlier versions of the game wrote
// beside `file` and left behind when they were stopped mid-write.
void RemoveOldTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".new-";
  DIR* folder = opendir(file.parent_path().c_str());
  if (folder == nullptr)
    return;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.size() > prefix.size() && name.starts_with(prefix) &&
        name.find_first_not_of("0123456789", prefix.size()) == name.npos)
      unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

// The whole text of a small plain file, or what kept it from being read.
struct FileText {
  bool exists = false;
  std::string text;
  std::string problem;  // empty when it was read, or is not there
};

FileText ReadFileText(const std::string& file) {
  FileText result;
  struct stat status;
  if (stat(file.c_str(), &status) != 0) {
    if (errno != ENOENT && errno != ENOTDIR)  // not there: the first run
      result.problem = "cannot be looked at: " + SystemError();
    return result;
  }
  result.exists = true;
  if (const auto problem = NotAPlainFile(status)) {
    result.problem = *problem;
    return result;
  }
  // Not waiting in open, and looked at again once open, in case it was swapped for a named pipe
  // in between.
  const Descriptor in(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.Get() < 0 || fstat(in.Get(), &status) != 0) {
    result.problem = "cannot be read: " + SystemError();
    return result;
  }
  if (const auto problem = NotAPlainFile(status)) {
    result.problem = *problem;
    return result;
  }
  std::string text(kLargestFile + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t got = read(in.Get(), text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      result.problem = "cannot be read: " + SystemError();
      return result;
    }
    if (got == 0)
      break;
    size += static_cast<std::size_t>(got);
  }
  if (size > kLargestFile) {
    result.problem = "is too large to be a settings file";
    return result;
  }
  text.resize(size);
  result.text = std::move(text);
  return result;
}

}  // namespace

SavedSettings ReadSettings(const std::string& file) {
  const FileText read = ReadFileText(file);
  if (!read.exists || !read.problem.empty())
    return SavedSettings{.scale = std::nullopt, .problem = read.problem};
  return ParseSettings(read.text);
}

namespace {

// Writes the file's text with its scale replaced (or taken out: none), keeping its other lines;
// removes the file when nothing is left in it.
std::string ReplaceScale(const std::string& fileName, std::optional<int> scale) {
  const std::filesystem::path file = fileName;
  const std::string folder = file.parent_path().string();
  std::string problem;
  if (!scale) {
    // Nothing to forget where there is no file.
    struct stat status;
    if (lstat(file.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
      return {};
  } else if (!MakeFolders(folder)) {
    return "cannot make the folder " + folder + ": " + SystemError();
  }
  const std::optional<std::filesystem::path> place = WritePlace(file, problem);
  if (!place)
    return problem;
  const FolderLock lock(place->parent_path());
  if (lock.Busy())
    return "cannot replace the file: another program kept its folder locked for seconds";

  // The new file keeps the old one's permissions; a first file gets the usual ones.
  std::optional<mode_t> oldMode;
  if (struct stat status; stat(place->c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode))
      return "cannot replace the file: " + place->string() + " " + *NotAPlainFile(status);
    oldMode = status.st_mode & 07777;
  }
  // The lines of the old file that are not the scale's stay; a file that cannot be read is
  // replaced whole.
  const FileText old = ReadFileText(place->string());
  const std::string text = SettingsTextWithScale(old.problem.empty() ? old.text : "", scale);
  if (text.empty()) {
    if (unlink(place->c_str()) != 0 && errno != ENOENT)
      return "cannot remove the file: " + SystemError();
    if (!SyncFolder(place->parent_path()))
      return "cannot make sure the file is gone: " + SystemError();
    return {};
  }

  // One temporary name, made anew each time: a write cut short leaves at most this one file,
  // which the next write replaces. The folder's lock keeps another copy of the game from using
  // the name meanwhile.
  const std::string temporary = place->string() + ".new";
  unlink(temporary.c_str());
  {
    Descriptor out(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (out.Get() < 0)
      return "cannot write " + temporary + ": " + SystemError();
    // The text is on the disk before the name points at it, so a power loss leaves the old file
    // or the new one, never an empty one.
    const bool written = (!oldMode || fchmod(out.Get(), *oldMode) == 0) &&
                         WriteAll(out.Get(), text) && fsync(out.Get()) == 0 && out.Close();
    if (!written) {
      problem = "cannot write " + temporary + ": " + SystemError();
      unlink(temporary.c_str());
      return problem;
    }
  }
  if (rename(temporary.c_str(), place->c_str()) != 0) {
    problem = "cannot replace the file: " + SystemError();
    unlink(temporary.c_str());
    return problem;
  }
  if (!SyncFolder(place->parent_path()))
    return "cannot make sure the new file is kept: " + SystemError();
  RemoveOldTemporaries(file);
  return {};
}

}  // namespace

std::string WriteSettings(const std::string& file, int scale) {
  return ReplaceScale(file, scale);
}

std::string ForgetScale(const std::string& file) {
  return ReplaceScale(file, std::nullopt);
}

std::string SettingsPath(const char* xdgConfigHome, const char* home) {
  std::filesystem::path folder;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    folder = xdgConfigHome;
  else if (home != nullptr && home[0] == '/')
    folder = std::filesystem::path(home) / ".config";
  else
    return {};
  return (folder / "quilvane" / "settings.ini").string();
}

SettingsPlaces PlatformSettingsPlaces() {
  return {.desktopScale = "GDK_SCALE, Xft.dpi",
          .file = "$XDG_CONFIG_HOME/quilvane/settings.ini (~/.config/quilvane/settings.ini)",
          .noPlace = "neither XDG_CONFIG_HOME nor HOME names an absolute folder"};
}
