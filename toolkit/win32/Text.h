// Text between the game's UTF-8 and Win32's UTF-16, and Win32's own failure messages.
#pragma once

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// The system's words for the calling thread's last error, without the line end.
std::string LastErrorText();
