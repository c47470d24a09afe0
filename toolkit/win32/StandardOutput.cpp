// Where a Windows program's standard output and error go. The command line's answers (--help,
// --version, a bad option) and the few lines a run writes are printed with the C library:
//   - started with standard handles (from a shell, into a pipe), they are used as they are;
//   - started from a cmd window, which gives a GUI program none, the program writes to that
//     window's console;
//   - started with nowhere to write (from Explorer, a shortcut), the text is kept in temporary
//     files and shown in a message box when the program ends: standard error's with the stop
//     icon, else standard output's.
// This is settled before main runs, so main writes the same way on every platform.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/win32/StandardOutput.h"
#include "toolkit/win32/Text.h"

#include <windows.h>

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A temporary file that takes a C stream's output, named for reading back at the end.
struct KeptStream {
  std::wstring path;

  bool Take(std::FILE* stream) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"qv", 0, file))
      return false;
    path = file;
    return _wfreopen(file, L"w", stream) != nullptr;
  }

  std::string Text() const {
    std::string text;
    if (path.empty())
      return text;
    if (std::FILE* in = _wfopen(path.c_str(), L"rb")) {
      char buffer[4096];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        text.append(buffer, got);
      std::fclose(in);
    }
    return text;
  }
};

KeptStream keptOutput;
KeptStream keptErrors;

std::wstring ProgramName() {
  wchar_t path[MAX_PATH + 1] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
  std::wstring name(path);
  name = name.substr(name.find_last_of(L"\\/") + 1);
  return name.substr(0, name.rfind(L'.'));
}

void ShowKeptText() {
  std::fflush(stdout);
  std::fflush(stderr);
  const std::string errors = keptErrors.Text();
  const std::string output = keptOutput.Text();
  std::fclose(stdout);
  std::fclose(stderr);
  DeleteFileW(keptOutput.path.c_str());
  DeleteFileW(keptErrors.path.c_str());
  const std::string& text = errors.empty() ? output : errors;
  if (!text.empty())
    MessageBoxW(nullptr, Wide(text).c_str(), ProgramName().c_str(),
                MB_OK | (errors.empty() ? MB_ICONINFORMATION : MB_ICONSTOP));
}

const bool settled = [] {
  if (Usable(GetStdHandle(STD_OUTPUT_HANDLE)) || Usable(GetStdHandle(STD_ERROR_HANDLE)))
    return true;
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
  }
  if (keptOutput.Take(stdout) && keptErrors.Take(stderr))
    std::atexit(ShowKeptText);
  return true;
}();

}  // namespace

bool StandardOutputSettled() {
  return settled;
}
