/*
 * Converts text between UTF-8 and UTF-16 by calling Windows twice, once to measure and once to
 * fill, and words system error codes through the same conversion.
 */
#include "platform/win/WinText.hpp"

#include <windows.h>

namespace md {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return {};
    // Given an explicit length, the call counts no terminating null, so n is exactly the size of
    // the result. A length of 0 is an error to Windows, hence the early return for empty text.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::string systemMessage(unsigned long code) {
    wchar_t* text = nullptr;
    // Windows allocates the buffer and stores its address in text, which LocalFree must release.
    // Inserts such as %1 stay as they are, since no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n && text ? std::wstring(text, n) : L"";
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    // "Access is denied.\r\n" has become "Access is denied" by now; a code with no message reads
    // like "error 99999".
    return words.empty() ? "error " + std::to_string(code) : narrow(words);
}

} // namespace md
