#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/ModelHeap.h"
#include "runtime/OwnedText.h"
#include "runtime/SharedText.h"

namespace {

// Sizes on both sides of the grain and of the largest pooled block.
const size_t kSizes[] = {1, 8, 15, 16, 17, 48, 100, 1000, 1023, 1024, 1025, 4000};

struct Block {
    unsigned char* at;
    size_t bytes;
    unsigned char mark;
};

void fill(Block& block, unsigned char mark) {
    block.mark = mark;
    std::memset(block.at, mark, block.bytes);
}

// Every block still holds its own mark in every byte: none overlaps another.
void expectIntact(const std::vector<Block>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        for (size_t b = 0; b < block.bytes; ++b)
            if (block.at[b] != block.mark) {
                ADD_FAILURE() << "block " << i << " of " << block.bytes << " bytes changed at byte " << b;
                return;
            }
    }
}

std::vector<Block> allocateMany(size_t count, unsigned char first) {
    std::vector<Block> blocks;
    for (size_t i = 0; i < count; ++i) {
        const size_t bytes = kSizes[i % (sizeof kSizes / sizeof kSizes[0])];
        Block block{static_cast<unsigned char*>(ModelHeap::allocate(bytes)), bytes, 0};
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.at) % 16, 0u) << bytes << " bytes";
        fill(block, static_cast<unsigned char>(first + i));
        blocks.push_back(block);
    }
    return blocks;
}

void releaseAll(std::vector<Block>& blocks) {
    for (const Block& block : blocks) ModelHeap::release(block.at, block.bytes);
    blocks.clear();
}

// Enough blocks of every size to run through several chunks as they grow.
constexpr size_t kMany = 6000;

TEST(ModelHeap, BlocksOfEverySizeStayApartThroughGrowthAndReuse) {
    std::vector<Block> blocks = allocateMany(kMany, 1);
    expectIntact(blocks);
    // Every other block back to the free lists, then as many again: reused blocks and new
    // ones all stay apart from those kept.
    std::vector<Block> kept, freed;
    for (size_t i = 0; i < blocks.size(); ++i) (i % 2 ? freed : kept).push_back(blocks[i]);
    releaseAll(freed);
    std::vector<Block> again = allocateMany(kMany, 101);
    expectIntact(kept);
    expectIntact(again);
    releaseAll(again);
    releaseAll(kept);
}

TEST(ModelHeap, FreedBlocksAreReusedAndTheChunksGoBackWhenAllAreFree) {
    const size_t before = ModelHeap::bytesHeld();
    std::vector<Block> blocks = allocateMany(kMany, 1);
    const size_t grown = ModelHeap::bytesHeld();
    if (grown == before) {
        releaseAll(blocks);
        GTEST_SKIP() << "every block is its own allocation in this build";
    }
    size_t pooled = 0;
    for (const Block& block : blocks) pooled += block.bytes <= 1024 ? block.bytes : 0;
    EXPECT_GE(grown - before, pooled);
    releaseAll(blocks);
    blocks = allocateMany(kMany, 1);
    EXPECT_EQ(ModelHeap::bytesHeld(), grown) << "the same blocks again come from the free lists";
    releaseAll(blocks);
    if (before == 0) {
        EXPECT_EQ(ModelHeap::bytesHeld(), 0u) << "every block freed, the chunks went back";
    }
}

// Texts keep their block's size beside them: texts of every length, shared and set again,
// leave the heap whole (a wrong size would hand one block out twice).
TEST(ModelHeap, TextsOfEveryLengthFreeTheBlocksTheyHad) {
    std::vector<zel::OwnedText> owned;
    std::vector<zel::SharedText> shared, copies;
    for (size_t length : {size_t{0}, size_t{3}, size_t{7}, size_t{11}, size_t{12}, size_t{1011}, size_t{1015},
                          size_t{1016}, size_t{1019}, size_t{1020}, size_t{3000}}) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        owned.emplace_back(text.c_str());
        shared.emplace_back(text.c_str());
        copies.push_back(shared.back());
        zel::OwnedText joined;
        joined.setJoined(text.data(), length / 2, text.data(), length - length / 2);
        EXPECT_EQ(std::string(joined.get()), text);
        joined.set(text.c_str(), length);  // set again: the old block goes
    }
    shared.clear();  // the copies still hold every text
    std::vector<Block> blocks = allocateMany(kMany, 1);
    for (size_t i = 0; i < owned.size(); ++i) {
        EXPECT_STREQ(owned[i].get(), copies[i].get());
        const size_t length = std::strlen(copies[i].get());
        EXPECT_EQ(std::string(copies[i].get()), std::string(length, static_cast<char>('a' + length % 26)));
    }
    expectIntact(blocks);
    releaseAll(blocks);
}

}  // namespace
