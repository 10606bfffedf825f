/*
 * Pins the exact text of log lines, first as built by logLine() and then as the level functions
 * print them to stderr.
 */
#include "platform/log/Log.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(Log, AMessageIsOneLineNamingItsLevelAndCategory) {
    EXPECT_EQ(logLine("audio", "warning", "device lost"),
              "moondash: warning: audio: device lost\n");
    // Inner line breaks become blanks and the final one is not doubled, so one message can't look
    // like several.
    EXPECT_EQ(logLine("files", "error", "cannot write\nstats.ini\n"),
              "moondash: error: files: cannot write stats.ini\n");
}

// Captured stderr sees exactly what a player's terminal would.
std::string printed(bool verbose) {
    setLogVerbose(verbose);
    testing::internal::CaptureStderr();
    logDebug(LogCategory::Game, "d");
    logInfo(LogCategory::Game, "i");
    logWarning(LogCategory::Assets, "w");
    logError(LogCategory::Video, "e");
    const std::string out = testing::internal::GetCapturedStderr();
    // The setting is shared by the whole process, so it is put back for later tests.
    setLogVerbose(false);
    return out;
}

TEST(Log, OnlyWarningsAndErrorsReachStderrUnlessVerbose) {
    EXPECT_EQ(printed(false), "moondash: warning: assets: w\nmoondash: error: video: e\n");
    EXPECT_EQ(printed(true), "moondash: debug: game: d\nmoondash: info: game: i\n"
                             "moondash: warning: assets: w\nmoondash: error: video: e\n");
}

} // namespace
} // namespace md
