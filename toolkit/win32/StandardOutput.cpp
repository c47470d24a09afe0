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

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Points the standard stream on descriptor `target` (1 or 2) at the descriptor `opened`, which
// it takes. freopen cannot be relied on for this: the C library may mark a standard stream that
// had no handle at start as having no descriptor at all, and Wine's will not reopen such a
// stream, so the stream is given its descriptor directly.
bool Redirect(std::FILE* stream, int target, int opened) {
  if (opened < 0)
    return false;
  const bool redirected = _dup2(opened, target) == 0;
  _close(opened);
  if (redirected)
    stream->_file = target;
  return redirected;
}

// A temporary file that takes a standard stream's output, read back when the program ends.
struct KeptStream {
  std::wstring path;

  bool Take(std::FILE* stream, int target) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"qv", 0, file))
      return false;
    path = file;
    return Redirect(stream, target, _wopen(file, _O_WRONLY | _O_TRUNC | _O_BINARY));
  }

  // The text written, and the file gone.
  std::string TakeText() {
    std::string text;
    if (path.empty())
      return text;
    if (std::FILE* in = _wfopen(path.c_str(), L"rb")) {
      char buffer[4096];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        text.append(buffer, got);
      std::fclose(in);
    }
    DeleteFileW(path.c_str());
    path.clear();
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
  // Closed first: the files are read and deleted by name.
  _close(1);
  _close(2);
  const std::string errors = keptErrors.TakeText();
  const std::string output = keptOutput.TakeText();
  const std::string& text = errors.empty() ? output : errors;
  if (!text.empty())
    MessageBoxW(nullptr, Wide(text).c_str(), ProgramName().c_str(),
                MB_OK | (errors.empty() ? MB_ICONINFORMATION : MB_ICONSTOP));
}

const bool settled = [] {
  if (Usable(GetStdHandle(STD_OUTPUT_HANDLE)) || Usable(GetStdHandle(STD_ERROR_HANDLE)))
    return true;
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    Redirect(stdout, 1, _wopen(L"CONOUT$", _O_WRONLY));
    Redirect(stderr, 2, _wopen(L"CONOUT$", _O_WRONLY));
    return true;
  }
  if (keptOutput.Take(stdout, 1) && keptErrors.Take(stderr, 2)) {
    std::atexit(ShowKeptText);
    return true;
  }
  // Nowhere to keep the text after all: it goes nowhere, and no temporary file is left behind.
  _close(1);
  _close(2);
  keptOutput.TakeText();
  keptErrors.TakeText();
  return true;
}();

}  // namespace

bool StandardOutputSettled() {
  return settled;
}
