#pragma once

#include <string>
#include <vector>

namespace md {

// Every sound the game plays, by the stem of its file in the sounds folder.
inline const std::vector<std::string> kGameSounds = {
    "snd_comboEnd",  "snd_continue",    "snd_death",    "snd_fxSample", "snd_jump",
    "snd_menuClose", "snd_menuConfirm", "snd_menuOpen", "snd_music_1",  "snd_music_2",
    "snd_music_3",   "snd_pickup",      "snd_runStart", "snd_slide",    "snd_stomp",
};

} // namespace md
