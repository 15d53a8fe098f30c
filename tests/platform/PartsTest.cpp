/*
 * Runs ForEachPart over a table of ranges and checks the parts it hands out. Each call counts its
 * indices in atomics and records its bounds in a set under a mutex; afterwards every count must be
 * 1 and the sorted parts must join end to end.
 */
#include "platform/Parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct PartsCase {
    const char* name;
    int first, last, leastPerPart;
    bool severalParts;
};

// Every index of the range is worked on exactly once, in parts that do not overlap.
TEST(ForEachPart, CoversTheRangeOnce)
{
    const std::vector<PartsCase> cases = {
        {"empty range", 5, 5, 10, false},
        {"reversed range", 9, 3, 1, false},
        {"smaller than two parts", 0, 19, 10, false},
        {"two parts exactly", 1, 21, 10, true},
        {"many parts", 1, 100001, 1000, true},
        {"a part of one", 0, 3, 1, true},
        {"no least size", 0, 50, 0, true},
    };
    for (const PartsCase& c : cases) {
        // The range 9 to 3 would give -6, which as an unsigned size would ask for a huge vector.
        const int count = std::max(c.last - c.first, 0);
        std::vector<std::atomic<int>> touched(static_cast<std::size_t>(count));
        std::mutex mutex;
        std::set<std::pair<int, int>> parts;
        ForEachPart(c.first, c.last, c.leastPerPart, [&](int from, int to) {
            for (int i = from; i < to; ++i)
                ++touched[static_cast<std::size_t>(i - c.first)];
            const std::lock_guard<std::mutex> lock(mutex);
            parts.emplace(from, to);
        });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(touched[static_cast<std::size_t>(i)], 1) << c.name << " index " << i;
        // The set sorts parts by their start, so each must begin where the one before it ended, up
        // to last.
        int next = c.first;
        for (const auto& [from, to] : parts) {
            EXPECT_EQ(from, next) << c.name;
            EXPECT_LT(from, to) << c.name;
            next = to;
        }
        if (count > 0) {
            EXPECT_EQ(next, c.last) << c.name;
        }
        // With one hardware thread, or an unknown number told as 0, the split is not checked.
        if (std::thread::hardware_concurrency() > 1) {
            EXPECT_EQ(parts.size() > 1, c.severalParts) << c.name;
        }
    }
}

} // namespace
