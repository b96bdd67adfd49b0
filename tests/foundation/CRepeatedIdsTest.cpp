/*
 * Checks a set that records repeated ids, each once, and remembers the first one added.
 * reportRepeatedIds takes an element set and a node set. It writes one warning line giving how
 * many ids of each kind repeat and the first of each, then empties both sets. A report with
 * nothing to say writes nothing.
 */
#include "foundation/CRepeatedIds.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Adds the ids to an element set and a node set, reports twice and returns all the console text.
// The second report must add nothing, because the first one emptied both sets.
std::string reported(const std::vector<unsigned>& elementIds,
                     const std::vector<unsigned>& nodeIds) {
    CRepeatedIds elements;
    CRepeatedIds nodes;
    for (unsigned id : elementIds) {
        elements.add(id);
    }
    for (unsigned id : nodeIds) {
        nodes.add(id);
    }
    ConsoleCapture console;
    reportRepeatedIds(elements, nodes);
    EXPECT_TRUE(elements.empty() && nodes.empty()) << "forgotten for the next file";
    reportRepeatedIds(elements, nodes);
    return console.text();
}

} // namespace

// The line counts only the kinds that repeat; an id given three times counts once.
TEST(CRepeatedIds, OneLineCountsTheKindsThatRepeat) {
    const std::string kept = "); the later record of each is kept.\n";
    const struct {
        std::vector<unsigned> elements;
        std::vector<unsigned> nodes;
        std::string line;
    } cases[] = {
        {{}, {}, ""},
        {{}, {9}, "Warnning : 1 node id was given more than once (the first: node 9" + kept},
        {{7, 7},
         {},
         "Warnning : 1 element id was given more than once (the first: element 7" + kept},
        {{},
         {4, 2, 4},
         "Warnning : 2 node ids were given more than once (the first: node 4" + kept},
        {{2, 5},
         {3},
         "Warnning : 2 element ids and 1 node id were given more than once (the first: element 2, "
         "node 3" +
             kept},
        {{1},
         {1},
         "Warnning : 1 element id and 1 node id were given more than once (the first: "
         "element 1, node 1" +
             kept},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reported(c.elements, c.nodes), c.line);
    }
}

// Ids at the ends of their pages and far apart are told apart, each counted once.
TEST(CRepeatedIds, IdsFarApartAreCountedOnce) {
    // The ids straddle 64 and 65536 and reach the top of the unsigned range. Adding the list twice
    // must still count eight distinct ids.
    const std::vector<unsigned> ids = {65536, 0, 65535, 65537, (1u << 28) - 1, 4294967295u, 63, 64};
    CRepeatedIds repeated;
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned id : ids) {
            repeated.add(id);
        }
    }
    EXPECT_EQ(repeated.count(), ids.size());
    // first() is the first id added, not the smallest. After clear, the next id added becomes the
    // first.
    EXPECT_EQ(repeated.first(), 65536u);
    repeated.clear();
    EXPECT_TRUE(repeated.empty());
    repeated.add(5);
    EXPECT_EQ(repeated.first(), 5u);
}
