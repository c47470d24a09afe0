#include "toolkit/win32/Files.h"

#include "toolkit/win32/Text.h"

#include <windows.h>

namespace {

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

}  // namespace

std::string RoamingAppDataFolder() {
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (length == 0)
    return {};
  std::wstring folder(length, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), length));
  return IsFullPath(folder) ? Narrow(folder) : std::string();
}

TSmallFileRead ReadSmallFile(const std::string& name, std::size_t largest) {
  const std::wstring path = Wide(name);
  TSmallFileRead read;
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
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) {
    read.problem = "cannot be read: " + LastErrorText();
    return read;
  }
  read.text.resize(largest + 1);
  DWORD got = 0;
  std::size_t total = 0;
  while (total < read.text.size() &&
         ReadFile(file.handle, read.text.data() + total,
                  static_cast<DWORD>(read.text.size() - total), &got, nullptr) &&
         got > 0)
    total += got;
  read.text.resize(total);
  if (total > largest)
    read.problem = "is too large to be a settings file";
  return read;
}

std::string ReplaceFileAtomically(const std::string& name, const std::string& text) {
  const std::wstring path = Wide(name);
  const std::wstring folder = FolderOf(path);
  if (!MakeFolders(folder))
    return "cannot make the folder " + Narrow(folder) + ": " + LastErrorText();
  // One temporary name, as on Linux: a write cut short leaves at most this one file, which the
  // next write replaces. Opened unshared, so a second copy of the game writing at the same
  // moment fails and says so instead of mixing the two.
  const std::wstring temporary = path + L".new";
  {
    const FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Open())
      return "cannot write " + Narrow(temporary) + ": " + LastErrorText();
    DWORD written = 0;
    if (!WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size() || !FlushFileBuffers(file.handle)) {
      const std::string problem = "cannot write " + Narrow(temporary) + ": " + LastErrorText();
      DeleteFileW(temporary.c_str());
      return problem;
    }
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const std::string problem = "cannot replace the file: " + LastErrorText();
    DeleteFileW(temporary.c_str());
    return problem;
  }
  return {};
}

std::string RemoveFile(const std::string& name) {
  if (DeleteFileW(Wide(name).c_str()))
    return {};
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    return {};
  SetLastError(error);
  return "cannot remove the file: " + LastErrorText();
}
