// Texts in the report come from files and servers; none of them may stop it.

#include "Harness.hpp"
#include "app/Report.hpp"
#include "app/ReportFrame.hpp"

#include <gtest/gtest.h>

namespace md::test {
namespace {

TEST(ReportText, BytesThatAreNotUtf8AreReplacedNotThrown) {
    Harness h({.firstRoom = rm_menu});
    h.frames(1);
    G.currentLastVersion = "1.\xff\xfe";
    G.lang = "e\xc3";
    std::string report, state;
    ASSERT_NO_THROW(report = fullReport(h.world()));
    EXPECT_NE(report.find("1.\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos) << report;
    EXPECT_NE(report.find("\"e\xef\xbf\xbd\""), std::string::npos);
    ASSERT_NO_THROW(state = frameState(h.world()));
    EXPECT_NE(state.find("\"1.\\xff\\xfe\""), std::string::npos) << "escaped, not thrown";
}

} // namespace
} // namespace md::test
