# The layers as targets: each sees its own folders and the layers below, and the
# compiler refuses the rest (docs/ARCHITECTURE.md has the picture).
#
# A layer's sources compile from a staging tree in the build folder, where each
# folder of src/ is mirrored file by file as links: layers/<folder>/src/<folder>/
# (the staged paths still read src/<folder>/..., for the tools that go by them).
# Beside a staged source there is only its own folder, so an include that climbs
# ("../run/RoomGame.hpp") finds nothing; the include roots a layer gets are the
# staged roots of its folders and of the layers below, so "run/RoomGame.hpp" and
# <run/RoomGame.hpp> find nothing either. Above the platform a fence folder
# comes first on the include path: it holds, under every name the backends'
# headers go by, a header that stops the build, so <SDL2/SDL.h>, which sits on
# the system's own path, is refused like <SDL.h>. What no compiler can see (a
# path that climbs out of the staging tree, or starts at the root) is left to
# scripts/layers.sh.

set(MOONDASH_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
set(MOONDASH_FENCE_DIR ${MOONDASH_LAYERS_DIR}/fence)

# The include root of FOLDER's staged copy, into OUT.
function(moondash_layer_root folder out)
    set(${out} ${MOONDASH_LAYERS_DIR}/${folder}/src PARENT_SCOPE)
endfunction()

# Writes FILE only when its text changes, so a new configure rebuilds nothing.
function(moondash_write_if_changed file text)
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# Puts a link at STAGED to SOURCE, or a copy where links cannot be made (a copy
# is a configure dependency, so an edit refreshes it).
function(moondash_stage_file source staged)
    if(IS_SYMLINK ${staged})
        file(READ_SYMLINK ${staged} target)
        if(target STREQUAL source)
            return()
        endif()
        file(REMOVE ${staged})
    elseif(EXISTS ${staged})
        configure_file(${source} ${staged} COPYONLY)
        return()
    endif()
    get_filename_component(dir ${staged} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${source} ${staged} RESULT result SYMBOLIC)
    if(NOT result STREQUAL "0")
        configure_file(${source} ${staged} COPYONLY)
    endif()
endfunction()

# Mirrors src/FOLDER into the staging tree, drops what src/ no longer has, and
# sets OUT to the staged sources (.cpp) whose path from src/ matches none of the
# regular expressions in the list EXCLUDE.
function(moondash_stage_folder folder out exclude)
    set(src ${CMAKE_SOURCE_DIR}/src/${folder})
    moondash_layer_root(${folder} root)
    set(dst ${root}/${folder})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.cpp ${src}/*.hpp ${src}/*.h)
    file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${dst} ${dst}/*)
    foreach(f ${staged})
        if(NOT f IN_LIST files AND NOT f MATCHES "^LayerProbe")
            file(REMOVE ${dst}/${f})
        endif()
    endforeach()
    set(sources)
    foreach(f ${files})
        moondash_stage_file(${src}/${f} ${dst}/${f})
        if(f MATCHES "\\.cpp$")
            set(keep TRUE)
            foreach(pattern ${exclude})
                if("${folder}/${f}" MATCHES "${pattern}")
                    set(keep FALSE)
                endif()
            endforeach()
            if(keep)
                list(APPEND sources ${dst}/${f})
            endif()
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The fence: every header name of the backends, each one an error. The names come
# from the headers the build found, and a few are named outright for builds
# whose backends come from elsewhere (a cross toolchain's own SDL).
function(moondash_fence)
    set(names SDL.h SDL_image.h SDL2/SDL.h SDL2/SDL_image.h AL/al.h AL/alc.h AL/alext.h al.h alc.h
        sndfile.h sndfile.hh curl/curl.h SimpleIni.h)
    foreach(dir ${SDL2_INCLUDE_DIRS})
        file(GLOB found RELATIVE ${dir} ${dir}/SDL*.h)
        foreach(h ${found})
            list(APPEND names ${h} SDL2/${h})
        endforeach()
    endforeach()
    foreach(dir ${OPENAL_INCLUDE_DIRS})
        file(GLOB found RELATIVE ${dir} ${dir}/AL/*.h)
        list(APPEND names ${found})
        if(dir MATCHES "/AL$")
            file(GLOB found RELATIVE ${dir} ${dir}/*.h)
            foreach(h ${found})
                list(APPEND names ${h} AL/${h})
            endforeach()
        endif()
    endforeach()
    foreach(dir ${CURL_INCLUDE_DIRS})
        file(GLOB found RELATIVE ${dir} ${dir}/curl/*.h)
        list(APPEND names ${found})
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(name ${names})
        moondash_write_if_changed(${MOONDASH_FENCE_DIR}/${name}
            "#error \"<${name}> is a backend's header: only src/platform includes it\"\n")
    endforeach()
endfunction()
moondash_fence()

# moondash_layer(TARGET FOLDERS folder... [SEES lower-target...] [FENCED]
#                [EXCLUDE regex...])
# A static library of the staged FOLDERS. Its users see its folders; it sees its
# own and those of SEES. FENCED puts the fence first on its include path.
# EXCLUDE leaves out the sources whose path from src/ matches (a backend another
# platform builds instead); their headers stay staged.
function(moondash_layer target)
    cmake_parse_arguments(L "FENCED" "" "FOLDERS;SEES;EXCLUDE" ${ARGN})
    set(sources)
    set(roots)
    foreach(folder ${L_FOLDERS})
        moondash_stage_folder(${folder} staged "${L_EXCLUDE}")
        list(APPEND sources ${staged})
        moondash_layer_root(${folder} root)
        list(APPEND roots ${root})
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${roots})
    if(L_SEES)
        target_link_libraries(${target} PUBLIC ${L_SEES})
    endif()
    if(L_FENCED)
        target_include_directories(${target} BEFORE PRIVATE ${MOONDASH_FENCE_DIR})
    endif()
endfunction()

# moondash_layer_probe(NAME TARGET FOLDER INCLUDE REFUSED|FENCED|ALLOWED)
# The test Layers.NAME compiles a file holding only `#include INCLUDE` as if it
# were a source of FOLDER in the layer TARGET: same folder, include path and
# definitions. It passes when the compiler cannot find the header (REFUSED),
# when the fence stops it (FENCED), or when the file compiles (ALLOWED).
function(moondash_layer_probe name target folder include expect)
    moondash_layer_root(${folder} root)
    set(probe ${root}/${folder}/LayerProbe${name}.cpp)
    moondash_write_if_changed(${probe} "#include ${include}\n")
    add_test(NAME Layers.${name}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
            "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
            "-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,;-D>"
            ${probe}
        COMMAND_EXPAND_LISTS)
    string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header ${include})
    string(REGEX REPLACE "([.+])" "\\\\\\1" header ${header})
    if(expect STREQUAL "REFUSED")
        set_tests_properties(Layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION
            "${header}: No such file|'${header}' file not found")
    elseif(expect STREQUAL "FENCED")
        set_tests_properties(Layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION
            "<${header}> is a backend's header")
    elseif(NOT expect STREQUAL "ALLOWED")
        message(FATAL_ERROR "moondash_layer_probe: ${expect} is not REFUSED, FENCED or ALLOWED")
    endif()
endfunction()
