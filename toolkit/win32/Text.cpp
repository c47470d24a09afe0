/*
 * Converts in two passes, one call to measure and one to fill, and words the last error as UTF-8
 * for callers to append to their own messages.
 */
#include "toolkit/win32/Text.h"

#include <windows.h>

std::wstring Wide(const std::string& utf8) {
  // The API rejects a zero length as an error, so empty text returns early.
  if (utf8.empty())
    return {};
  // Given an explicit length, the count includes no terminator: the two bytes of "é" give 1.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  return wide;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty())
    return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(),
                        length, nullptr, nullptr);
  return narrow;
}

std::string LastErrorText() {
  // Read before any other call can overwrite it.
  const DWORD error = GetLastError();
  // Some calls fail without setting an error (Wine's CreateWindowExW with no display, for one),
  // and "Success" would read as nonsense after a failure.
  if (error == ERROR_SUCCESS)
    return "the system gave no reason";
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in `text`, hence the cast; LocalFree
  // must release it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text)
    LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' '))
    message.pop_back();
  // Without a system message, code 5 gives "error 5".
  return message.empty() ? "error " + std::to_string(error) : Narrow(message);
}
