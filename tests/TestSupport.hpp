#pragma once

// Test support that needs only the platform layer: the platform's tests link
// nothing of the game.

#include "platform/gfx/SpriteBank.hpp"

#include <string>

namespace md::test {

// A fresh save folder under the system's temp dir, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& rel) const { return path_ + "/" + rel; }
    void write(const std::string& rel, const std::string& content) const;
    std::string read(const std::string& rel) const;
    bool exists(const std::string& rel) const;

private:
    std::string path_;
};

// The real sprites, loaded once per process.
SpriteBank& sharedSprites();

} // namespace md::test
