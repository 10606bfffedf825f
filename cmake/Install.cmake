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

install(TARGETS moondash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# What the game reads at run time; the sources the tools paint from stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${MOONDASH_DATA_DEST}/assets
    PATTERN "*.md" EXCLUDE
    PATTERN "art" EXCLUDE
    PATTERN "sounds/src" EXCLUDE
    PATTERN "fonts" EXCLUDE)
install(FILES ${MOONDASH_FONTS} DESTINATION ${MOONDASH_DATA_DEST}/fonts)

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.desktop.in
    ${PACKAGING_OUT}/${MOONDASH_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.metainfo.xml.in
    ${PACKAGING_OUT}/${MOONDASH_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/moondash.6.in ${PACKAGING_OUT}/moondash.6 @ONLY)
install(FILES ${PACKAGING_OUT}/${MOONDASH_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_OUT}/${MOONDASH_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/moondash.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSE-ASSETS
    ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME moondash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Moondash developers <moondash@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded when the first network request is made, so the scan of linked
# libraries does not see it. 7.85 brought the protocol lists the requests set.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85)")
set(CPACK_STRIP_FILES ON)
include(CPack)
