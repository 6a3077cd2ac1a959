// The shuffle: every number once, the placeholder rule, and the uneven pick probabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "game/Lullen/RandomNumber.h"

using lullen::game::randomNumber;
using lullen::game::ShuffleItem;

TEST(Shuffle, EveryNumberExactlyOnce) {
    randomNumber r;
    // The order is random, so the result is sorted and only its contents are compared, over many
    // runs.
    for (int run = 0; run < 200; ++run) {
        auto v = r.generateRandom(1, 4);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4}));
    }
    // Both ends belong to the range, so equal ends give one number; a first number above the last
    // gives an empty list.
    EXPECT_EQ(r.generateRandom(7, 7), std::vector<int>{7});
    EXPECT_TRUE(r.generateRandom(3, 2).empty());
}

TEST(Shuffle, PicksTheNearestPositionHalvesUpward) {
    // u × (remaining − 1) rounded: 0.5 × 3 = 1.5 → 2, 0.2 × 2 = 0.4 → 0, 0.75 × 1 → 1, then the last.
    std::deque<double> us{0.5, 0.2, 0.75, 0.0};
    // Picks come out of the numbers still left: position 2 of 1 2 3 4 is 3, position 0 of 1 2 4 is
    // 1, position 1 of 2 4 is 4, and 2 remains. The deque holds four values, so the shuffle may
    // draw at most four times.
    randomNumber r([&] {
        double u = us.front();
        us.pop_front();
        return u;
    });
    EXPECT_EQ(r.generateRandom(1, 4), (std::vector<int>{3, 1, 4, 2}));
}

TEST(Shuffle, PlaceholderIsLeftOut) {
    randomNumber r;
    for (int run = 0; run < 50; ++run) {
        auto v = r.randomize({ShuffleItem{std::string()}, ShuffleItem{3}, ShuffleItem{1}});
        ASSERT_EQ(v.size(), 2u);
        // std::get throws if a string stayed in the result.
        std::vector<int> nums{std::get<int>(v[0]), std::get<int>(v[1])};
        std::sort(nums.begin(), nums.end());
        EXPECT_EQ(nums, (std::vector<int>{1, 3}));
    }
    // Without a placeholder every element stays.
    auto all = r.randomize({ShuffleItem{std::string("a")}, ShuffleItem{2}});
    EXPECT_EQ(all.size(), 2u);
}

TEST(Shuffle, FirstAndLastPositionsAreHalfAsLikely) {
    std::mt19937 gen(12345);
    randomNumber r([&] { return std::uniform_real_distribution<double>(0, 1)(gen); });
    std::map<int, int> firstPick;
    const int draws = 60000;
    // With the numbers 1 to 4 in order, the first number n was picked from position n − 1.
    for (int i = 0; i < draws; ++i) ++firstPick[r.generateRandom(1, 4).front()];
    // Positions 0..3 of four: 1/6, 1/3, 1/3, 1/6.
    const double expected[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(double(firstPick[n]) / draws, expected[n - 1], 0.01) << "number " << n;
}
