// Texts in the report come from files and servers; none of them may stop it.

#include "Harness.hpp"
#include "app/Report.hpp"

#include <gtest/gtest.h>

namespace md::test {
namespace {

TEST(ReportText, BytesThatAreNotUtf8AreReplacedNotThrown) {
    Harness h({.firstRoom = rm_menu});
    h.frames(1);
    G.currentLastVersion = "1.\xff\xfe";
    G.lang = "e\xc3";
    std::string report, trace;
    ASSERT_NO_THROW(report = fullReport(h.world()));
    ASSERT_NO_THROW(trace = traceLine(h.world()));
    for (const std::string* out : {&report, &trace}) {
        EXPECT_NE(out->find("1.\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos) << *out;
        EXPECT_NE(out->find("\"e\xef\xbf\xbd\""), std::string::npos);
    }
}

} // namespace
} // namespace md::test
