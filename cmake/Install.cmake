# The install tree (GNU layout) and the Debian package.
#   cmake --install build/release --prefix /some/where
#   cd build/release && cpack -G DEB

set(MOONDASH_DATA_DEST ${CMAKE_INSTALL_DATADIR}/moondash)

# Built files the install takes: checked before anything is copied, so a build
# of the game alone stops the install with the command that finishes it rather
# than leave half an install tree behind.
set(MOONDASH_BUILT_FOR_INSTALL "$<TARGET_FILE:moondash>"
    "${CMAKE_BINARY_DIR}/icons/hicolor/512x512/apps/${MOONDASH_APP_ID}.png")
install(CODE "
    foreach(built ${MOONDASH_BUILT_FOR_INSTALL})
        if(NOT EXISTS \"\${built}\")
            message(FATAL_ERROR \"The build is not complete: \${built} is missing. \"
                \"Build everything the install takes first: cmake --build ${CMAKE_BINARY_DIR}\")
        endif()
    endforeach()")

# Debian's policy keeps games in games/, beside bin/; elsewhere bin/ as GNU has it.
if(EXISTS /etc/debian_version)
    set(games_default ON)
else()
    set(games_default OFF)
endif()
option(MOONDASH_INSTALL_GAMES "Install the program in games/ rather than bin/" ${games_default})
if(MOONDASH_INSTALL_GAMES)
    set(MOONDASH_PROGRAM_DEST games)
else()
    set(MOONDASH_PROGRAM_DEST ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS moondash RUNTIME DESTINATION ${MOONDASH_PROGRAM_DEST})

# The package installs under /usr: its data is where the program looks last,
# after the folders beside it (which find any install tree, whatever its prefix).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
target_compile_definitions(moondash_platform
    PRIVATE MOONDASH_PACKAGE_DATA="${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/moondash")

# Release builds are hardened as distributions build them.
if(NOT WIN32 AND NOT APPLE AND NOT EMSCRIPTEN)
    set(release_configs "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    foreach(t moondash_platform moondash_shell moondash_fx moondash_run moondash_menu
              moondash_debug moondash_app moondash)
        target_compile_options(${t} PRIVATE "$<${release_configs}:-D_FORTIFY_SOURCE=2>")
    endforeach()
    target_link_options(moondash PRIVATE "$<${release_configs}:LINKER:-z,relro,-z,now>")
endif()

# What the game reads at run time; the sources the tools paint from (the art,
# the sound sources, the terrain's text and the palette) stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${MOONDASH_DATA_DEST}/assets
    PATTERN "*.md" EXCLUDE
    PATTERN "*.txt" EXCLUDE
    PATTERN "art" EXCLUDE
    PATTERN "sounds/src" EXCLUDE
    PATTERN "fonts" EXCLUDE)
install(FILES ${MOONDASH_FONTS} DESTINATION ${MOONDASH_DATA_DEST}/fonts)

# The project's page; its screens/ holds the pictures of docs/screens.
set(MOONDASH_HOMEPAGE "https://moondash.invalid" CACHE STRING
    "The project's home page, as the metainfo gives it (no / at the end)")
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.desktop.in
    ${PACKAGING_OUT}/${MOONDASH_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.metainfo.xml.in
    ${PACKAGING_OUT}/${MOONDASH_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.6.in ${PACKAGING_OUT}/moondash.6 @ONLY)

set(MOONDASH_MAINTAINER "The Moondash developers <maintainers@moondash.invalid>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
# Man pages and the changelog go compressed, without a time stamp, as Debian
# has them; done while configuring so that any build installs them.
find_program(GZIP_PROGRAM gzip)
set(MOONDASH_MAN_PAGE ${PACKAGING_OUT}/moondash.6)
set(MOONDASH_CHANGELOG ${PACKAGING_OUT}/changelog)
if(GZIP_PROGRAM)
    foreach(f moondash.6 changelog)
        execute_process(COMMAND ${GZIP_PROGRAM} -9nf -k ${PACKAGING_OUT}/${f} RESULT_VARIABLE gz)
        if(NOT gz EQUAL 0)
            message(FATAL_ERROR "gzip could not compress ${PACKAGING_OUT}/${f}")
        endif()
    endforeach()
    set(MOONDASH_MAN_PAGE ${PACKAGING_OUT}/moondash.6.gz)
    set(MOONDASH_CHANGELOG ${PACKAGING_OUT}/changelog.gz)
endif()
install(FILES ${PACKAGING_OUT}/${MOONDASH_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${MOONDASH_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MOONDASH_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSE-ASSETS
    ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright ${MOONDASH_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME moondash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "night-time side-scrolling endless runner")
# The package's long description, in lines a package manager shows as they are.
set(CPACK_PACKAGE_DESCRIPTION "A small runner crosses an endless chain of terrain while the world
scrolls under it. It only moves up and down: jump and glide over gaps and
walls, slide under ceilings and drop onto walking enemies to stomp them.
Pickups taken in quick succession build combos that fill a draining meter;
the fuller it is, the more intense the music and the colours become. Every
run ends on a results screen that keeps the records.")
set(CPACK_PACKAGE_CONTACT "${MOONDASH_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MOONDASH_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when the first network request is made, so the scan of linked
# libraries does not see it. 7.85 brought the protocol lists the requests set.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85)")
set(CPACK_STRIP_FILES ON)
include(CPack)
