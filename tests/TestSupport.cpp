/*
 * Gives tests a temporary folder of their own and a sprite bank shared by the whole process.
 * TempDir creates its folder on construction and resolves relative names inside it.
 */
#include "TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace md::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path p = base / ("moondash-test-" + std::to_string(rd()));
        // Gives false when the folder already exists, so a name in use leads to another try with a
        // new number.
        if (fs::create_directory(p)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& content) const {
    const fs::path p = fs::path(path_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& rel) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(fs::path(path_) / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempDir::exists(const std::string& rel) const {
    return fs::exists(fs::path(path_) / rel);
}

SpriteBank& sharedSprites() {
    static SpriteBank* bank = [] {
        auto* b = new SpriteBank;
        loadAllManifests(*b, assetDir());
        return b;
    }();
    return *bank;
}

} // namespace md::test
