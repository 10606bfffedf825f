# The layer rules, tried on the compiler: each row compiles one include as a
# source of a layer would (cmake/Layers.cmake, moondash_layer_probe). An upward
# include must not be found in any spelling, a backend's header must hit the
# fence, and what a layer may see must still compile (so a probe that fails for
# a wrong reason shows).
#        name                          layer              folder    include                  expect
set(MOONDASH_LAYER_PROBES
    "PlatformCannotIncludeShell        moondash_platform  platform  \"shell/Globals.hpp\"      REFUSED"
    "PlatformCannotClimbToShell        moondash_platform  platform  \"../shell/Globals.hpp\"   REFUSED"
    "PlatformSeesItself                moondash_platform  platform  \"platform/Compare.hpp\"   ALLOWED"
    "ShellCannotIncludeTheGame         moondash_shell     shell     \"run/RoomGame.hpp\"       REFUSED"
    "ShellCannotIncludeTheGameAngled   moondash_shell     shell     <run/RoomGame.hpp>         REFUSED"
    "ShellCannotClimbToTheGame         moondash_shell     shell     \"../run/RoomGame.hpp\"    REFUSED"
    "ShellCannotClimbToTheGameAngled   moondash_shell     shell     <../run/RoomGame.hpp>      REFUSED"
    "ShellCannotIncludeTheApp          moondash_shell     shell     \"app/Game.hpp\"           REFUSED"
    "ShellCannotClimbToTheApp          moondash_shell     shell     \"../app/Game.hpp\"        REFUSED"
    "ShellSeesThePlatform              moondash_shell     shell     \"platform/Compare.hpp\"   ALLOWED"
    "FxCannotIncludeTheRunner          moondash_fx        fx        \"player/Player.hpp\"      REFUSED"
    "FxCannotClimbToTheRunner          moondash_fx        fx        \"../player/Player.hpp\"   REFUSED"
    "RunCannotIncludeTheMenu           moondash_run       run       <menu/RoomMenu.hpp>        REFUSED"
    "ResultsCannotClimbToTheMenu       moondash_run       results   \"../menu/RoomMenu.hpp\"   REFUSED"
    "RunSeesTheRunnerAndTheEffects     moondash_run       run       \"player/Player.hpp\"      ALLOWED"
    "MenuCannotIncludeTheOverlay       moondash_menu      menu      \"debug/Debug.hpp\"        REFUSED"
    "GameCannotIncludeTheApp           moondash_debug     debug     \"app/Game.hpp\"           REFUSED"
    "GameCannotClimbToTheApp           moondash_debug     debug     \"../app/Game.hpp\"        REFUSED"
    "GameCannotIncludeSdl              moondash_run       run       <SDL.h>                    FENCED"
    "GameCannotIncludeSdl2Sdl          moondash_run       run       <SDL2/SDL.h>               FENCED"
    "GameCannotIncludeSdl2SdlQuoted    moondash_run       run       \"SDL2/SDL.h\"             FENCED"
    "GameCannotIncludeSdlImage         moondash_menu      menu      <SDL2/SDL_image.h>         FENCED"
    "GameCannotIncludeOpenAl           moondash_fx        fx        <AL/al.h>                  FENCED"
    "GameCannotIncludeSndfile          moondash_fx        fx        <sndfile.h>                FENCED"
    "GameCannotIncludeCurl             moondash_menu      menu      <curl/curl.h>              FENCED"
    "ShellCannotIncludeSdl2Sdl         moondash_shell     shell     <SDL2/SDL.h>               FENCED"
    "AppCannotIncludeSdl2Sdl           moondash_app       app       <SDL2/SDL.h>               FENCED"
    "AppSeesTheGame                    moondash_app       app       \"debug/Debug.hpp\"        ALLOWED")
foreach(row ${MOONDASH_LAYER_PROBES})
    string(REGEX REPLACE " +" ";" row "${row}")
    moondash_layer_probe(${row})
endforeach()

# What the compiler cannot see: an include that climbs out of the staging tree
# or names a path from the root. The script's own test plants such includes.
add_test(NAME Layers.IncludesAreSpelledFromTheSourceRoot
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/layers.sh)
add_test(NAME Layers.ScriptRefusesEachClimbingSpelling
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layers/layers-script-test.sh)
