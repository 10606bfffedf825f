#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// What an engine was asked of its looping tracks, kept whether or not a device
// plays them, so a device that comes back starts them as they were asked.
class TrackBook {
public:
    // Their gains start at 0.
    void start(const std::vector<std::string>& names, int priority);
    const std::vector<std::string>& names() const { return names_; }
    int priority() const { return priority_; }

    void setGain(std::string_view name, double gain);
    // As asked: 0 for a track never given one, below 0 kept as it is.
    double gain(std::string_view name) const;

    void addStream(const std::string& name, const std::string& path);
    // The file a track streams from, or null when it is loaded instead.
    const std::string* streamPath(std::string_view name) const;

private:
    std::vector<std::string> names_;
    int priority_ = 0;
    std::map<std::string, double, std::less<>> gains_;
    std::map<std::string, std::string, std::less<>> streams_;
};

} // namespace md
