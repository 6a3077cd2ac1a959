// The damage region's merge rule: overlapping rectangles join, and so do two whose union wastes
// little; rectangles that merely touch stay apart, until there are more than the region keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DamageRegion.h"

namespace lullen::engine {
namespace {

std::vector<PixelRect> sorted(std::vector<PixelRect> v) {
    std::sort(v.begin(), v.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.y, a.x, a.w, a.h) < std::tie(b.y, b.x, b.w, b.h);
    });
    return v;
}

std::string show(const std::vector<PixelRect>& v) {
    std::string s;
    for (const auto& r : v)
        s += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
             std::to_string(r.h) + "} ";
    return s;
}

struct Case {
    const char* name;
    int maxRects;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected;
};

const Case kCases[] = {
    // A cross: its union is mostly waste, but no pixel may be drawn twice.
    {"overlapping rectangles join", 8, {{0, 45, 100, 10}, {45, 0, 10, 100}}, {{0, 0, 100, 100}}},
    {"rectangles meeting at a corner stay apart",
     8,
     {{0, 0, 10, 10}, {10, 10, 10, 10}},
     {{0, 0, 10, 10}, {10, 10, 10, 10}}},
    {"rectangles sharing part of an edge stay apart",
     8,
     {{0, 0, 10, 100}, {10, 90, 100, 10}},
     {{0, 0, 10, 100}, {10, 90, 100, 10}}},
    {"rectangles side by side join", 8, {{0, 0, 50, 20}, {50, 0, 50, 20}}, {{0, 0, 100, 20}}},
    {"rectangles a pixel apart join when little is wasted",
     8,
     {{0, 0, 100, 100}, {101, 0, 100, 100}},
     {{0, 0, 201, 100}}},
    {"a rectangle inside another adds nothing", 8, {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
    // The third joins both, and their union is one rectangle.
    {"a union that meets a third joins it too", 8, {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 0, 20, 10}}, {{0, 0, 30, 10}}},
    {"past the limit the pair wasting least joins",
     2,
     {{0, 0, 10, 10}, {100, 0, 10, 10}, {1000, 1000, 10, 10}},
     {{0, 0, 110, 10}, {1000, 1000, 10, 10}}},
};

TEST(DamageRegionMerge, FollowsTheRuleForEachCase) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DamageRegion d(c.maxRects);
        for (const auto& r : c.added) d.add(r);
        EXPECT_EQ(show(sorted(d.rects())), show(sorted(c.expected)));
    }
}

// Scattered pieces (confetti) stay one rectangle each up to the limit; one more joins two of them,
// and every piece is still held whole, by rectangles that never overlap.
TEST(DamageRegionMerge, ScatteredPiecesStayApartUpToTheLimit) {
    constexpr int kLimit = 64;
    DamageRegion d(kLimit);
    std::vector<PixelRect> pieces;
    for (int i = 0; i < kLimit; ++i) pieces.push_back({(i % 8) * 40, (i / 8) * 40, 10, 10});
    for (const auto& p : pieces) d.add(p);
    EXPECT_EQ(d.rects().size(), static_cast<std::size_t>(kLimit));
    EXPECT_EQ(d.area(), kLimit * 100);

    pieces.push_back({1000, 1000, 10, 10});
    d.add(pieces.back());
    ASSERT_EQ(d.rects().size(), static_cast<std::size_t>(kLimit));
    for (const auto& p : pieces)
        EXPECT_TRUE(std::any_of(d.rects().begin(), d.rects().end(), [&](const PixelRect& r) { return r.contains(p); }))
            << show({p});
    for (std::size_t i = 0; i < d.rects().size(); ++i)
        for (std::size_t j = i + 1; j < d.rects().size(); ++j) EXPECT_FALSE(d.rects()[i].intersects(d.rects()[j]));
}

}  // namespace
}  // namespace lullen::engine
