/*
 * Map lookups behind the record of requested tracks: a start replaces the list of names and zeroes
 * their gains, while other tracks' gains and the stream paths stay.
 */
#include "platform/audio/TrackBook.hpp"

namespace md {

void TrackBook::start(const std::vector<std::string>& names, int priority) {
    names_ = names;
    priority_ = priority;
    for (const std::string& name : names)
        gains_.insert_or_assign(name, 0.0);
}

void TrackBook::setGain(std::string_view name, double gain) {
    // Set three times a frame: no new string for a track already known.
    if (auto it = gains_.find(name); it != gains_.end())
        it->second = gain;
    else
        gains_.emplace(name, gain);
}

double TrackBook::gain(std::string_view name) const {
    auto it = gains_.find(name);
    return it == gains_.end() ? 0 : it->second;
}

void TrackBook::addStream(const std::string& name, const std::string& path) {
    streams_.insert_or_assign(name, path);
}

// The pointer looks into the map, so a later addStream for the same name changes the string it
// points to.
const std::string* TrackBook::streamPath(std::string_view name) const {
    auto it = streams_.find(name);
    return it == streams_.end() ? nullptr : &it->second;
}

} // namespace md
