// The game binary run headless, as CI and the soak script run it.

#include "TestSupport.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace md {
namespace {

TEST(HeadlessScript, AHeadlessRunWithAMalformedScriptDoesNotStart) {
    test::TempDir dir;
    dir.write("bad.script", "10 press Up\n20 press Upp\n30 plug pad\n");
    const std::string command = std::string(MOONDASH_BINARY) + " --headless --frames 60 --script " +
                                dir.file("bad.script") + " --report " + dir.file("report.json") +
                                " --data-dir " + dir.file("save") + " 2>" + dir.file("err.txt");
    // The value is a wait status, not a plain exit code, so it is compared with zero alone.
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    // With neither a report nor a save, the script was refused before play began.
    EXPECT_FALSE(dir.exists("report.json"));
    EXPECT_FALSE(dir.exists("save/stats.ini"));
    const std::string said = dir.read("err.txt");
    EXPECT_NE(said.find("line 2:"), std::string::npos) << said;
    EXPECT_NE(said.find("line 3:"), std::string::npos) << said;
}

} // namespace
} // namespace md
