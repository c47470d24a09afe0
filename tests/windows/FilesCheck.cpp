// The settings file's Windows code, driven from the command line by tests/windows/wine-test:
//
//   quilvane-files-check write FILE COUNT    writes the scale COUNT times, reading the file back
//                                            after each write: exit 1 at the first read that
//                                            is not one whole "scale=N" line, or the first write
//                                            that fails (its reason on standard error)
//   quilvane-files-check read FILE [locked]  reads FILE (with `locked`, while another handle
//                                            holds it open for writing, with a lock on all of
//                                            it): exit 0 when the read says the file cannot be
//                                            read and gives no text, 1 when it took it as read
//   quilvane-files-check replace FILE BYTES  replaces FILE with BYTES bytes of text: exit 0 when
//                                            written, 1 with the reason on standard error
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Settings.h"
#include "app/SettingsWrite.h"
#include "app/win32/Files.h"
#include "toolkit/win32/Text.h"

#include <windows.h>

namespace {

int Write(const std::string& file, int count) {
  for (int i = 0; i < count; ++i) {
    // Each copy writes scales of its own rhythm, so that the two copies' files differ.
    const int scale = 1 + static_cast<int>((GetCurrentProcessId() + i) % 8);
    if (const std::string problem = WriteSettings(file, scale); !problem.empty()) {
      std::fprintf(stderr, "write %d of %d: %s\n", i + 1, count, problem.c_str());
      return 1;
    }
    // Whichever copy wrote last, the file holds one whole line of one of them.
    const SmallFileRead read = ReadSmallFile(file, 1024);
    const SavedSettings saved = ParseSettings(read.text);
    if (!read.problem.empty() || !saved.scale || read.text != SettingsText(*saved.scale)) {
      std::fprintf(stderr, "after write %d of %d the file holds \"%s\"%s%s\n", i + 1, count,
                   read.text.c_str(), read.problem.empty() ? "" : ": ", read.problem.c_str());
      return 1;
    }
  }
  std::printf("%d writes\n", count);
  return 0;
}

int Read(const std::string& file, bool locked) {
  HANDLE other = INVALID_HANDLE_VALUE;
  if (locked) {
    other = CreateFileW(Wide(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED whole = {};
    if (other == INVALID_HANDLE_VALUE ||
        !LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &whole)) {
      std::fprintf(stderr, "cannot lock %s: %s\n", file.c_str(), LastErrorText().c_str());
      return 2;
    }
  }
  const SmallFileRead read = ReadSmallFile(file, 1024);
  if (locked)
    CloseHandle(other);
  std::printf("exists %d, %zu bytes read, problem \"%s\"\n", read.exists, read.text.size(),
              read.problem.c_str());
  return read.problem.starts_with("cannot be read: ") && read.text.empty() ? 0 : 1;
}

int Replace(const std::string& file, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "scale=1\n";
  text.resize(bytes);
  const std::string problem = ReplaceSettingsFile(*PlatformSettingsDisk(), file, true,
                                                  [&text](std::string_view) { return text; });
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4)
    return Write(argv[2], std::atoi(argv[3]));
  if (command == "read" && (argc == 3 || (argc == 4 && std::string(argv[3]) == "locked")))
    return Read(argv[2], argc == 4);
  if (command == "replace" && argc == 4)
    return Replace(argv[2], std::strtoul(argv[3], nullptr, 10));
  std::fprintf(stderr,
               "usage: quilvane-files-check write FILE COUNT | read FILE [locked] | "
               "replace FILE BYTES\n");
  return 2;
}
