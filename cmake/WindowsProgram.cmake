# The Windows program: a GUI program (no console window of its own; it writes to
# the console it was started from), with the icon, the version shown in the
# file's properties and a manifest that makes its narrow strings UTF-8.
set_target_properties(moondash PROPERTIES WIN32_EXECUTABLE ON)

# Windows' version numbers are four integers: 0.01.00 is 0,1,0,0.
foreach(part MAJOR MINOR PATCH)
    math(EXPR MOONDASH_RC_${part} "${PROJECT_VERSION_${part}} + 0")
endforeach()
set(MOONDASH_RC_VERSION "${MOONDASH_RC_MAJOR},${MOONDASH_RC_MINOR},${MOONDASH_RC_PATCH},0")

# The icon's pixel art, each pixel a square, at the sizes Explorer asks for.
set(MOONDASH_ICO ${CMAKE_BINARY_DIR}/moondash.ico)
set(MOONDASH_ICON_PICTURE ${CMAKE_SOURCE_DIR}/assets/sprites/spr_icon.png)
find_program(MOONDASH_CONVERT NAMES convert REQUIRED)
add_custom_command(OUTPUT ${MOONDASH_ICO}
    COMMAND ${MOONDASH_CONVERT} ${MOONDASH_ICON_PICTURE} -filter point
        "(" -clone 0 -resize 256x256 ")" "(" -clone 0 -resize 48x48 ")"
        "(" -clone 0 -resize 32x32 ")" "(" -clone 0 -resize 16x16 ")" -delete 0 ${MOONDASH_ICO}
    DEPENDS ${MOONDASH_ICON_PICTURE}
    COMMENT "Scaling the icon for Windows" VERBATIM)

configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/moondash.rc.in
    ${CMAKE_BINARY_DIR}/moondash.rc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/moondash.manifest.in
    ${CMAKE_BINARY_DIR}/moondash.manifest @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/moondash.rc PROPERTIES
    OBJECT_DEPENDS "${MOONDASH_ICO};${CMAKE_BINARY_DIR}/moondash.manifest")
target_sources(moondash PRIVATE ${CMAKE_BINARY_DIR}/moondash.rc)
