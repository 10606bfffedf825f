#pragma once

#include <string>

// The game's strings are UTF-8; Windows' own calls take UTF-16.
namespace md {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
// The system's words for an error code (GetLastError), without the final full stop.
std::string systemMessage(unsigned long code);

} // namespace md
