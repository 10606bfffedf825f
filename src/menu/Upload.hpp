#pragma once

#include "platform/runtime/Entity.hpp"

#include <string>

namespace md {

// The update check: asks the update server for its manifest and, when that
// names a version other than ours, offers the download page across the middle
// of the screen. Yes opens the page and ends the game; no, Escape or Backspace
// ends the check until the game is started again.
class Upload : public Entity {
public:
    static constexpr const char* kVersion = "0.01.00";
    // A longer answer is no manifest.
    static constexpr size_t kMaxManifest = 64 * 1024;

    std::string_view kind() const override { return "upload"; }
    void create() override;
    void step() override;
    void drawGui(Canvas& c) override;
    void httpAnswer(const HttpAnswer& a) override;
    void fields(FieldVisitor& v) const override;

    double url = -1;  // the pending request
    double stage = 0; // `step` in the report: 0 waiting, 1 saved, 2 read
    double cancelUpdateProcess = 0;
    double onYes = 0, onNo = 0; // the pointer is over that answer
    double edg = 5, marg = 1.75, alphashadow = 0.4, disShadow = 3;
    std::string server;

private:
    void readManifest();
    void judgeManifest();
    void answerPrompt();
};

} // namespace md
