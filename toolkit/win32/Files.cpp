#include "toolkit/win32/Files.h"

#include <system_error>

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

}  // namespace

std::filesystem::path RoamingAppDataFolder() {
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (length == 0)
    return {};
  std::wstring folder(length, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), length));
  return folder;
}

TSmallFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t largest) {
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

std::string ReplaceFileAtomically(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error)
    return "cannot make the folder " + path.parent_path().string() + ": " + error.message();
  std::filesystem::path temporary = path;
  temporary += L".new-" + std::to_wstring(GetCurrentProcessId());
  {
    const FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Open())
      return "cannot write " + temporary.string() + ": " + LastErrorText();
    DWORD written = 0;
    if (!WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size() || !FlushFileBuffers(file.handle)) {
      const std::string problem = "cannot write " + temporary.string() + ": " + LastErrorText();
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
