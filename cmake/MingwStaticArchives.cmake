# Included after project() by the Windows cross toolchain (MingwW64.cmake).
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
