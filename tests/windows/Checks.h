// How the Windows test programs run under Wine report: one line a check, "ok: ..." or
// "FAIL: ...", written at once so that a crash still leaves what was checked before it, and a
// count of failures for the exit code.
#pragma once

#include <cstdio>
#include <string>

inline int failures = 0;

inline void Check(bool holds, const std::string& what) {
  std::printf("%s: %s\n", holds ? "ok" : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!holds)
    ++failures;
}
