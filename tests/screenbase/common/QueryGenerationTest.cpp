// Which replies a list screen keeps: replies come in request order and carry no query id.
#include "screenbase/common/QueryGeneration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script of screen actions: 'q' a new query and its request, 'n' a next-page request of the
// current query, 'f' a request that could not be sent, 'r' a reply. The result has one letter
// per reply: 'k' kept, 'd' dropped.
std::string Replay(const std::string& script)
{
    QueryGeneration g;
    std::string out;
    for (char c : script) {
        switch (c) {
        case 'q':
            g.NewQuery();
            g.RequestSent();
            break;
        case 'n':
            g.RequestSent();
            break;
        case 'f':
            g.RequestSent();
            g.RequestFailed();
            break;
        case 'r':
            out += g.AcceptReply() ? 'k' : 'd';
            break;
        }
    }
    return out;
}

} // namespace

TEST(QueryGeneration, KeepsOnlyTheRepliesOfTheCurrentQuery)
{
    const struct {
        const char* script;
        const char* replies;
    } cases[] = {
        {"qr", "k"},       // one query, its reply
        {"qnrr", "kk"},    // a query and its next page
        {"qqrr", "dk"},    // searched again before the first answered
        {"qnqrrr", "ddk"}, // two pages of the old query still due
        {"qrqr", "kk"},    // the first answered in time: nothing stale
        {"qqqrrr", "ddk"}, // three searches in a row
        {"qrrr", "kkk"},   // replies nobody asked for are the current query's
        {"qfqrr", "dk"},   // a failed send is not waited for
        {"qqrnrr", "dkk"}, // a next page after the stale reply came
    };
    for (const auto& c : cases)
        EXPECT_EQ(Replay(c.script), c.replies) << c.script;
}

TEST(QueryGeneration, CountsWhatIsStillDue)
{
    QueryGeneration g;
    g.NewQuery();
    g.RequestSent();
    g.RequestSent();
    g.NewQuery();
    g.RequestSent();
    EXPECT_EQ(g.Due(), 3u);
    EXPECT_EQ(g.Stale(), 2u);
    EXPECT_FALSE(g.AcceptReply());
    EXPECT_FALSE(g.AcceptReply());
    EXPECT_TRUE(g.AcceptReply());
    EXPECT_EQ(g.Due(), 0u);
    EXPECT_EQ(g.Stale(), 0u);
}
