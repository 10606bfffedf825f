# The browser build (emcmake; scripts/web.sh drives it). MOONDASH_WEB_TARGET
# picks the output: "page" is build/web's index.html, .js, .wasm and .data;
# "node" is the headless game for node, reading the real file system, which the
# golden replay runs. SDL2 and SDL2_image come from MOONDASH_WEB_LIBS (built by
# scripts/web.sh); no threads, no OpenAL, no libsndfile, no libcurl.
set(MOONDASH_WEB_TARGET page CACHE STRING "page or node")
set(MOONDASH_WEB_LIBS "" CACHE PATH "where scripts/web.sh installed SDL2 and SDL2_image")
if(NOT EXISTS ${MOONDASH_WEB_LIBS}/lib/libSDL2.a)
    message(FATAL_ERROR "no SDL2 in MOONDASH_WEB_LIBS (${MOONDASH_WEB_LIBS}): build with scripts/web.sh")
endif()

# The header-only libraries of the system, and nothing else of its include path.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(h nlohmann CLI stb)
    file(CREATE_LINK /usr/include/${h} ${web_headers}/${h} SYMBOLIC)
endforeach()

add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE ${MOONDASH_WEB_LIBS}/include/SDL2)
target_link_libraries(web_sdl INTERFACE ${MOONDASH_WEB_LIBS}/lib/libSDL2_image.a
    ${MOONDASH_WEB_LIBS}/lib/libSDL2.a)

# The same data layout as the build tree's: data/assets and data/fonts.
set(web_data ${CMAKE_BINARY_DIR}/data)
file(GLOB MOONDASH_FONTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/*.png
    ${CMAKE_SOURCE_DIR}/assets/fonts/*.json)
file(MAKE_DIRECTORY ${web_data}/fonts)
foreach(font ${MOONDASH_FONTS})
    configure_file(${font} ${web_data}/fonts/ COPYONLY)
endforeach()
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${web_data}/assets SYMBOLIC)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# What the browser does not have, replaced by src/platform/web.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX
    "/platform/(audio/(OpenAlAudio|MusicStream|SndfileSound|LoopingFile)|net/(Curl[A-Za-z]*|OpenHttp)|runtime/Workers|files/SaveDir|log/AudioProbing[A-Za-z]*)\\.cpp$")
# The other systems' own backends.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "(Windows\\.cpp|/win/[^/]*)$")
add_library(moondash_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(moondash_platform PUBLIC src)
target_include_directories(moondash_platform SYSTEM PUBLIC ${web_headers})
if(MOONDASH_WEB_TARGET STREQUAL "node")
    set(web_data_dir ${web_data})
else()
    set(web_data_dir /data)
endif()
target_compile_definitions(moondash_platform
    PRIVATE MOONDASH_PACKAGE_DATA="${web_data_dir}"
    PUBLIC MOONDASH_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets" MOONDASH_VERSION="${PROJECT_VERSION}")
# Our own mixer on SDL's audio device: no OpenAL in the browser.
target_compile_definitions(moondash_platform PRIVATE MOONDASH_NO_OPENAL)
target_link_libraries(moondash_platform PRIVATE web_sdl)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
    src/shell/*.cpp src/run/*.cpp src/player/*.cpp src/fx/*.cpp
    src/results/*.cpp src/menu/*.cpp src/debug/*.cpp)
add_library(moondash_game STATIC ${GAME_SOURCES})
target_link_libraries(moondash_game PUBLIC moondash_platform)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_library(moondash_app STATIC ${APP_SOURCES})
target_link_libraries(moondash_app PUBLIC moondash_game)

# No threads anywhere (a page without cross-origin isolation has none); the
# memory grows as the desktop game's would.
set(web_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sUSE_SDL=0)
if(MOONDASH_WEB_TARGET STREQUAL "node")
    # The headless game on node's own files: the golden replay's scripts and reports.
    add_executable(moondash src/main.cpp)
    # Compiled at once: node's fetch cannot read a file path.
    target_link_options(moondash PRIVATE ${web_link} -sENVIRONMENT=node -sNODERAWFS=1
        -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/node-pre.js")
    set_property(TARGET moondash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/node-pre.js)
else()
    add_executable(moondash src/web/WebMain.cpp)
    # Link options are deduplicated: a repeated flag goes in whole with SHELL:.
    set(web_packed "SHELL:--preload-file ${web_data}/fonts@/data/fonts"
        "SHELL:--preload-file ${web_data}/assets@/data/assets"
        "SHELL:--exclude-file */art/*" "SHELL:--exclude-file */src/*"
        "SHELL:--exclude-file *.md" "SHELL:--exclude-file */terrain/*.txt"
        "SHELL:--exclude-file */sounds/*")
    # The sounds are a package of their own, fetched after the first frame: the
    # browser plays nothing before the first input anyway.
    file(GLOB web_sounds CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.ogg)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sounds.data ${CMAKE_BINARY_DIR}/sounds.js
        COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py sounds.data
            --preload ${web_data}/assets/sounds@/data/assets/sounds --exclude "*/src/*" "*.md"
            --js-output=sounds.js
        DEPENDS ${web_sounds} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
    add_custom_target(web_sounds ALL DEPENDS ${CMAKE_BINARY_DIR}/sounds.data)
    # The page keeps running after main returns: the browser drives its frames.
    target_link_options(moondash PRIVATE ${web_link} -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
        "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/web/library_moondash.js"
        -sEXPORTED_RUNTIME_METHODS=[ccall] -sMINIFY_HTML=0
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/src/web/shell.html" ${web_packed})
    set_target_properties(moondash PROPERTIES SUFFIX ".html")
    add_dependencies(moondash web_sounds)
    set_property(TARGET moondash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/shell.html
        ${CMAKE_SOURCE_DIR}/src/web/library_moondash.js)
endif()
target_link_libraries(moondash PRIVATE moondash_app web_sdl)
