// What the Windows test programs that ask the game's accessible object for its answers share.
#pragma once

#include <windows.h>

#include <oleacc.h>

// The import library's IID_IAccessible is a code thunk, not the id.
constexpr GUID kIAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The variant that names the object itself, or one of its children, in IAccessible's calls.
inline VARIANT Self(LONG child = CHILDID_SELF) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = child;
  return v;
}
