/* Holds a file open without sharing, as an editor or a virus scanner may,
 * until a second file appears: HoldOpen.exe FILE RELEASE. Prints "held" once
 * the file is open. */
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    HANDLE h = CreateFileA(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    printf("held\n");
    fflush(stdout);
    for (int i = 0; i < 6000 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    CloseHandle(h);
    return 0;
}
