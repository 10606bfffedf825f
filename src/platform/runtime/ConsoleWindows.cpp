#include "platform/runtime/Console.hpp"

#include <cstdio>
#include <windows.h>

namespace md {

namespace {

// A stream the parent handed over (a file, a pipe, a console) stays as it is.
bool handedOver(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

void useParentConsole() {
    const bool out = handedOver(STD_OUTPUT_HANDLE), err = handedOver(STD_ERROR_HANDLE);
    if (out && err)
        return;
    // Started from Explorer there is no parent console, and none is made.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    SetConsoleOutputCP(CP_UTF8);
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace md
