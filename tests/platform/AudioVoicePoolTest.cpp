/*
 * Checks which voice a pool hands out, on plain pools with no sound device. Claims are made in a
 * chosen order, because the order sets each voice's age and so decides between equal priorities.
 * Results are read from the returned claim and from the pool's own voices.
 */
#include "platform/audio/VoicePool.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

// A pool of four: music pinned at 100 in voice 0, three effect voices.
struct VoicePoolFull : ::testing::Test {
    VoicePool pool{4};
    void SetUp() override {
        ASSERT_TRUE(pool.pin("snd_music_1", 100));
        pool.claim("snd_jump", 10);  // voice 1
        pool.claim("snd_pickup", 1); // voice 2
        pool.claim("snd_stomp", 10); // voice 3
        ASSERT_EQ(pool.busyCount(), 4u);
    }
};

TEST(VoicePool, FreeVoicesAreUsedBeforeAnyIsStolen) {
    VoicePool pool(3);
    auto a = pool.claim("snd_jump", 10);
    pool.claim("snd_pickup", 10);
    // Voices 0 and 2 are now free. The next claim must get 0 back without stealing, even at
    // priority 1.
    pool.release(a->index);
    auto c = pool.claim("snd_stomp", 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->index, a->index);
    EXPECT_FALSE(c->stolen);
    EXPECT_EQ(pool.busyCount(), 2u);
}

TEST_F(VoicePoolFull, StealsTheLowestPriority) {
    auto c = pool.claim("snd_death", 10);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->index, 2u);
    EXPECT_TRUE(c->stolen);
    EXPECT_EQ(pool[2].sound, "snd_death");
    EXPECT_EQ(pool[2].priority, 10);
}

TEST_F(VoicePoolFull, AmongEqualsStealsTheOldest) {
    pool.claim("snd_death", 10); // takes the priority-1 voice
    auto c = pool.claim("snd_continue", 10);
    ASSERT_TRUE(c);
    // Voices 1, 2 and 3 are all at priority 10 now, but 2 was just retaken and is the youngest, so
    // the order is 1, then 3.
    EXPECT_EQ(c->index, 1u) << "the jump started before the stomp";
    c = pool.claim("snd_slide", 10);
    EXPECT_EQ(c->index, 3u);
}

TEST_F(VoicePoolFull, ALowerPriorityNewcomerIsDropped) {
    // Priority 0 is below even the pickup's 1, so the claim comes back empty and voice 2 keeps its
    // sound.
    EXPECT_FALSE(pool.claim("snd_fxSample", 0));
    EXPECT_EQ(pool[2].sound, "snd_pickup");
}

TEST_F(VoicePoolFull, NeverStealsTheMusic) {
    // Ten claims for three effect voices: from the fourth on, each must replace an earlier jump of
    // equal priority.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(pool.claim("snd_jump", 1000));
    EXPECT_EQ(pool[0].sound, "snd_music_1");
    EXPECT_TRUE(pool[0].pinned);
    EXPECT_EQ(pool.holding("snd_jump").size(), 3u);
}

TEST(VoicePool, OnlyMusicLeftMeansNoVoice) {
    VoicePool pool(2);
    pool.pin("snd_music_1", 100);
    pool.pin("snd_music_2", 100);
    EXPECT_FALSE(pool.claim("snd_jump", 1000));
    EXPECT_FALSE(pool.pin("snd_music_3", 1000));
}

TEST(VoicePool, HoldingFindsEveryInstanceAndReleaseFreesIt) {
    VoicePool pool(4);
    pool.claim("snd_jump", 10);
    pool.claim("snd_pickup", 10);
    pool.claim("snd_jump", 10);
    // A list of its own, so releasing voices does not change what the loop walks over.
    const std::vector<size_t> jumps = pool.holding("snd_jump");
    EXPECT_EQ(jumps, (std::vector<size_t>{0, 2}));
    for (size_t v : jumps)
        pool.release(v);
    EXPECT_TRUE(pool.holding("snd_jump").empty());
    EXPECT_EQ(pool.busyCount(), 1u);
    EXPECT_FALSE(pool[0].busy);
    EXPECT_FALSE(pool[0].pinned);
}

} // namespace
} // namespace md
