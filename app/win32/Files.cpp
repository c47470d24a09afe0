#include "app/win32/Files.h"

#include <atomic>
#include <cstdint>
#include <memory>

#include "toolkit/win32/Text.h"

#include <windows.h>

namespace {

// A temporary file older than this is left from a write that never finished (the program was
// ended or the machine stopped in the middle): no write takes anywhere near as long.
constexpr std::uint64_t kStrayAge = 10ull * 60 * 10'000'000;  // 10 minutes, in 100 ns steps
// Tries at replacing the file while another program has it open for a moment (another copy of
// the game reading it, a virus scanner), a few milliseconds apart.
constexpr int kReplaceTries = 20;

// Closes a file handle however the block is left.
struct FileHandle {
  HANDLE handle;
  explicit FileHandle(HANDLE h) : handle(h) {}
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Open() const { return handle != INVALID_HANDLE_VALUE; }
  // Closes it now: Windows deletes or renames no file while a handle without sharing is open.
  void Close() {
    if (handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
};

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// A full path: from a drive ("C:\") or a network share ("\\server\share").
bool IsFullPath(const std::wstring& path) {
  return (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) ||
         (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder a file is in: all before its last separator.
std::wstring FolderOf(const std::wstring& file) {
  std::size_t end = file.size();
  while (end > 0 && !IsSeparator(file[end - 1])) --end;
  while (end > 1 && IsSeparator(file[end - 1])) --end;
  return file.substr(0, end);
}

// Makes `folder` and any folders above it that are missing; on failure the last error says why.
// The steps above it may fail where they name a drive, a share or a folder already there: only
// the last one counts.
bool MakeFolders(const std::wstring& folder) {
  for (std::size_t i = 1; i < folder.size(); ++i)
    if (IsSeparator(folder[i]))
      CreateDirectoryW(folder.substr(0, i).c_str(), nullptr);
  if (CreateDirectoryW(folder.c_str(), nullptr))
    return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS && IsFolder(folder))
    return true;
  SetLastError(error);
  return false;
}

std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Removes the temporary files of writes that were cut short, by any copy of the game, beside
// `path`: "NAME.*.new" (and the one name earlier versions used, "NAME.new"), once they are old
// enough that no writer can still be at work on them. Another copy's file of the moment is left
// alone; one still open cannot be deleted anyway.
void RemoveStrays(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring name = path.substr(folder.size() + (folder.size() < path.size() ? 1 : 0));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  do {
    const std::wstring stray = found.cFileName;
    const bool temporary = stray.size() >= name.size() + 4 &&
                           stray.compare(0, name.size() + 1, name + L".") == 0 &&
                           stray.compare(stray.size() - 4, 4, L".new") == 0;
    if (temporary && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        Ticks(now) > Ticks(found.ftLastWriteTime) + kStrayAge)
      DeleteFileW((folder + L"\\" + stray).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The writer's own temporary name beside `path`, "NAME.PROCESS-COUNT.new", and the file made
// new under it (never one already there): two copies of the game writing at once each write
// and rename a file of their own.
HANDLE MakeTemporary(const std::wstring& path, std::wstring& temporary) {
  static std::atomic<unsigned> count{0};
  for (int tries = 0; tries < 100; ++tries) {
    temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count) + L".new";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
      return file;  // made, or failed for a reason other than a stray of the same name
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::string RoamingAppDataFolder() {
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (length == 0)
    return {};
  std::wstring folder(length, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), length));
  return IsFullPath(folder) ? Narrow(folder) : std::string();
}

SmallFileRead ReadSmallFile(const std::string& name, std::size_t largest) {
  const std::wstring path = Wide(name);
  SmallFileRead read;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      read.problem = "cannot be looked at: " + LastErrorText();
    return read;
  }
  read.exists = true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    read.problem = "is a folder, not a file";
    return read;
  }
  // Shared for deleting too, so that another copy of the game replacing the file at this moment
  // is not turned away.
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) {
    read.problem = "cannot be read: " + LastErrorText();
    return read;
  }
  read.text.resize(largest + 1);
  std::size_t total = 0;
  while (total < read.text.size()) {
    DWORD got = 0;
    if (!ReadFile(file.handle, read.text.data() + total,
                  static_cast<DWORD>(read.text.size() - total), &got, nullptr)) {
      // A failure is not the end of the file: what was read so far is not the settings.
      read.problem = "cannot be read: " + LastErrorText();
      read.text.clear();
      return read;
    }
    if (got == 0)
      break;
    total += got;
  }
  read.text.resize(total);
  if (total > largest)
    read.problem = "is too large to be a settings file";
  return read;
}

namespace {

// One read or write of the settings file on Windows.
class Win32SettingsDisk : public SettingsDisk {
 public:
  bool Exists(const std::string& file) override {
    return GetFileAttributesW(Wide(file).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string MakeFolder(const std::string& file) override {
    const std::wstring folder = FolderOf(Wide(file));
    if (!MakeFolders(folder))
      return "cannot make the folder " + Narrow(folder) + ": " + LastErrorText();
    return {};
  }

  // Links are Windows' own business: the file is written where it is named.
  std::optional<std::string> WritePlace(const std::string& file, std::string&) override {
    return file;
  }

  // Each writer has a temporary file of its own (WriteTemporary): nothing to wait for.
  std::string Begin(const std::string&) override { return {}; }

  SmallFileRead Read(const std::string& file, std::size_t largest) override {
    return ReadSmallFile(file, largest);
  }

  std::string Remove(const std::string& place) override {
    if (DeleteFileW(Wide(place).c_str()))
      return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {};
    SetLastError(error);
    return "cannot remove the file: " + LastErrorText();
  }

  std::string WriteTemporary(const std::string& place, const std::string& text,
                             std::string& temporary) override {
    const std::wstring path = Wide(place);
    // Windows refuses to replace a file marked read-only (Wine does not): the player's mark is
    // kept, and said, before anything is written.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
      return "cannot replace the file: it is marked read-only";
    std::wstring name;
    FileHandle file(MakeTemporary(path, name));
    if (!file.Open())
      return "cannot write " + Narrow(name) + ": " + LastErrorText();
    temporary = Narrow(name);
    DWORD written = 0;
    SetLastError(ERROR_SUCCESS);
    if (!WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size() || !FlushFileBuffers(file.handle)) {
      // A short write sets no error of its own.
      return "cannot write " + Narrow(name) + ": " +
             (GetLastError() == ERROR_SUCCESS ? "only part of it was written" : LastErrorText());
    }
    // Closed here, as on failure: Windows deletes or renames no file while a handle without
    // sharing is open.
    return {};
  }

  // Another program may hold the old file open for a moment without letting it be replaced.
  std::string MoveOver(const std::string& temporary, const std::string& place) override {
    for (int tries = 1;; ++tries) {
      if (MoveFileExW(Wide(temporary).c_str(), Wide(place).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
      const DWORD error = GetLastError();
      if (tries < kReplaceTries &&
          (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)) {
        Sleep(5 * tries);
        continue;
      }
      return "cannot replace the file: " + LastErrorText();
    }
  }

  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
  std::string Settle(const std::string&) override { return {}; }

  void RemoveTemporary(const std::string& temporary) override {
    DeleteFileW(Wide(temporary).c_str());
  }

  void RemoveStrays(const std::string& file) override { ::RemoveStrays(Wide(file)); }
};

}  // namespace

std::unique_ptr<SettingsDisk> PlatformSettingsDisk() {
  return std::make_unique<Win32SettingsDisk>();
}
