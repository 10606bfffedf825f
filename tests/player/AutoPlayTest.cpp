/*
 * Plays whole runs with the automatic player to check that each pooled chunk can be passed after
 * each chunk allowed before it. The test pairs chunks whose exit and entry match, chainTo finds a
 * route to the first of the pair, and play forces that route on a run and reports whether the
 * runner outlived it. One more run per chunk switches the player off as the last chunk arrives,
 * and more than half of those runs must end in death.
 */
#include "Harness.hpp"
#include "player/AutoPlayer.hpp"
#include "player/Player.hpp"
#include "run/Chunk.hpp"
#include "run/RoomGame.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace md {
namespace {

using test::Harness;

bool pooled(int n) {
    return kChunkTable[static_cast<size_t>(n)].entry != 0;
}

// Shortest chain of chunks from the start of a run to `target`, following the pools.
std::vector<int> chainTo(int target) {
    // Maps a chunk to the one before it, -1 for those that can follow chunk_0. It also marks what
    // the breadth-first search has already reached.
    std::map<int, int> from;
    std::deque<int> open;
    for (int n = 1; n < kChunkKinds; ++n)
        if (kChunkTable[static_cast<size_t>(n)].entry == kChunkTable[0].exit)
            from[n] = -1, open.push_back(n);
    while (!open.empty()) {
        const int n = open.front();
        open.pop_front();
        if (n == target)
            break;
        for (int m = 1; m < kChunkKinds; ++m)
            if (pooled(m) &&
                kChunkTable[static_cast<size_t>(m)].entry ==
                    kChunkTable[static_cast<size_t>(n)].exit &&
                !from.count(m))
                from[m] = n, open.push_back(m);
    }
    std::vector<int> chain;
    // Walks back from the target. at() throws if the search never reached it.
    for (int n = target; n != -1; n = from.at(n))
        chain.insert(chain.begin(), n);
    return chain;
}

struct Outcome {
    bool alive = false;
    double diedAt = -1; // runner x relative to the chunk's left edge
};

// Runs chunks `chain` (ending ...A, B) then any follower; the automatic player
// drives until B arrives, then plays on (or goes idle), until B has passed.
Outcome play(const std::vector<int>& chain, bool idleInLast) {
    Harness h({.seed = 5, .autoplay = true});
    RoomGame& game = *h.find<RoomGame>();
    game.forcedChunks.assign(chain.begin(), chain.end());
    const int last = chain.back();
    // Adds the first pooled chunk that fits after the last one, so the run has ground to go on to.
    for (int m = 1; m < kChunkKinds; ++m)
        if (pooled(m) && kChunkTable[static_cast<size_t>(m)].entry ==
                             kChunkTable[static_cast<size_t>(last)].exit) {
            game.forcedChunks.push_back(m);
            break;
        }
    EntityId target = 0;
    size_t made = 0;
    std::map<EntityId, bool> seen;
    for (int f = 0; f < 6000; ++f) {
        h.frames(1);
        h.world().each<Chunk>([&](Chunk& c) {
            // Counts each new chunk once, by id, leaving out chunk_0. The one that brings the
            // count to the chain's length is the chunk under test.
            if (c.table().number != 0 && !seen[c.id()]) {
                seen[c.id()] = true;
                if (++made == chain.size())
                    target = c.id();
            }
        });
        // Looked up afresh each frame, because the chunk may have been removed; null then means it
        // has been passed.
        Chunk* b = target ? h.world().get<Chunk>(target) : nullptr;
        Player* p = h.find<Player>();
        if (b && idleInLast && b->x <= p->x + 8)
            h.find<AutoPlayer>()->enabled = 0;
        if (G.death == 1)
            return {false, b ? p->x - b->x : -1};
        if (target && (!b || b->x + b->width() < p->x - 16))
            return {true, -1};
    }
    // Neither death nor passing came within 6000 frames; -2 tells this apart from a death.
    return {false, -2};
}

TEST(AutoPlay, EveryPooledChunkCanBePassedAfterEveryLegalPredecessorAndStandingStillDiesInMost) {
    int idleDeaths = 0, pooledCount = 0;
    std::string idleSurvivors;
    for (int b = 1; b < kChunkKinds; ++b) {
        if (!pooled(b))
            continue;
        ++pooledCount;
        const int entry = kChunkTable[static_cast<size_t>(b)].entry;
        for (int a = 0; a < kChunkKinds; ++a) {
            if ((a != 0 && !pooled(a)) || kChunkTable[static_cast<size_t>(a)].exit != entry)
                continue;
            std::vector<int> chain = a == 0 ? std::vector<int>{} : chainTo(a);
            chain.push_back(b);
            const Outcome o = play(chain, false);
            EXPECT_TRUE(o.alive) << "chunk_" << b << " after chunk_" << a << " killed the runner "
                                 << o.diedAt << " px into it";
        }
        // The last but one in the shortest chain, or chunk_0 if b can open a run.
        const int a = chainTo(b).size() > 1 ? chainTo(b)[chainTo(b).size() - 2] : 0;
        std::vector<int> chain = a == 0 ? std::vector<int>{} : chainTo(a);
        chain.push_back(b);
        if (!play(chain, true).alive)
            ++idleDeaths;
        else
            idleSurvivors += " chunk_" + std::to_string(b);
    }
    // Doubling avoids a rounded half: of 9 chunks, 5 deaths are enough and 4 are not.
    EXPECT_GT(idleDeaths * 2, pooledCount) << "standing still survives:" << idleSurvivors;
    RecordProperty("idleSurvivors", idleSurvivors);
}

} // namespace
} // namespace md
