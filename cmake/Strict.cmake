# The stricter builds CI runs: warnings as errors, and the thread checker.

option(MOONDASH_WERROR "Treat compiler warnings as errors" OFF)
if(MOONDASH_WERROR)
    add_compile_options(-Werror)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer: a build of its own
# (scripts/tsan.sh builds only the tests whose code runs threads).
option(MOONDASH_TSAN "Build with ThreadSanitizer" OFF)
if(MOONDASH_TSAN)
    if(MOONDASH_SANITIZE)
        message(FATAL_ERROR "MOONDASH_TSAN and MOONDASH_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
