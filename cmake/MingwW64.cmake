# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers. The posix
# flavour: the win32 thread model of GCC 12 has no std::thread.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MingwW64.cmake -DMOONDASH_WINDOWS_PREFIX=/libs ...
# MOONDASH_WINDOWS_PREFIX holds the static libraries scripts/windows.sh builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MOONDASH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MOONDASH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MOONDASH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MOONDASH_MINGW}-windres)
set(CMAKE_AR ${MOONDASH_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${MOONDASH_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile runs in its own project: the prefix must reach it too.
if(NOT MOONDASH_WINDOWS_PREFIX AND DEFINED ENV{MOONDASH_WINDOWS_PREFIX})
    set(MOONDASH_WINDOWS_PREFIX $ENV{MOONDASH_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOONDASH_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${MOONDASH_MINGW} ${MOONDASH_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${MOONDASH_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's files, and the libraries are static: their
# own dependencies are linked too.
set(ENV{PKG_CONFIG_LIBDIR} ${MOONDASH_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# One program that needs no DLL of the compiler's: the C++ runtime, libgcc and
# winpthread go inside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Libraries pkg-config names by -l resolve to the static archive, never a DLL's
# import library (libpthread.dll.a would bring libwinpthread-1.dll back). The
# platform files set the suffixes after this file: project() applies it later.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/MingwStaticArchives.cmake)
