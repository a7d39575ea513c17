/*
 * Tests the plain heap calls and the element pool through their public functions. The pool tests
 * compare the addresses of elements to see how pages are filled, split, joined and searched, so
 * they depend on the two-byte header, the page's capacity and the size at which an element becomes
 * large. A long random run then checks that live elements keep their contents.
 */
#include "shared/memory.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "testing/fixture.h"

namespace pexin::memory {
namespace {

using Blocks = testing::Fixture;

TEST_F(Blocks, EmptyAndOverflowingSizesGiveNull) {
  EXPECT_EQ(ALLOC_MEM(0), nullptr);
  EXPECT_EQ(CALLOC_MEM(0, 8), nullptr);
  EXPECT_EQ(CALLOC_MEM(8, 0), nullptr);
  EXPECT_EQ(CALLOC_MEM(0x10000, 0x10000), nullptr);
  EXPECT_EQ(REALLOC_MEM(nullptr, 0), nullptr);
  EXPECT_EQ(FREE_MEM(nullptr), 0);
}

TEST_F(Blocks, StartZeroedKeepTheirContentsWhenResizedAndGoAtSizeZero) {
  constexpr uint32_t kSize = 70000;
  auto* block = static_cast<char*>(CALLOC_MEM(kSize / 10, 10));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::count(block, block + kSize, 0), kSize);
  block[kSize - 1] = 'x';

  // The last byte of the old size is checked after growing, which shows that the whole block was
  // carried over.
  block = static_cast<char*>(REALLOC_MEM(block, 40 * kSize));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[kSize - 1], 'x');
  EXPECT_EQ(REALLOC_MEM(block, 0), nullptr);
  EXPECT_NE(UniqueBlock<void>(REALLOC_MEM(nullptr, 1)), nullptr);
}

class Pool : public testing::Fixture {
 protected:
  static constexpr int kHeader = 2;

  char* Allocate(uint32_t size) { return static_cast<char*>(ALLOC_ELEM(pool_.get(), size)); }
  void Free(void* element) { FREE_ELEM(pool_.get(), element); }

 private:
  UniquePool pool_{CREATE_MEM_HANDLE(0)};
};

TEST_F(Pool, RefusesNullHandlesAndImpossibleSizes) {
  EXPECT_EQ(ALLOC_ELEM(nullptr, 4), nullptr);
  EXPECT_EQ(Allocate(0), nullptr);
  // Adding the 32-byte header to either size would wrap around 32 bits.
  EXPECT_EQ(Allocate(0xFFFFFFF1), nullptr);
  EXPECT_EQ(Allocate(0xFFFFFFFF), nullptr);
  EXPECT_EQ(FREE_ELEM(nullptr, Allocate(4)), 0);
  Free(nullptr);
  EXPECT_EQ(DESTROY_MEM_HANDLE(nullptr), 0);
}

TEST_F(Pool, PacksSmallElementsInWordsAndKeepsLargeOnesApart) {
  char* first = Allocate(1);
  char* second = Allocate(2047);
  ASSERT_NE(Allocate(2048), nullptr);
  char* third = Allocate(2026);
  EXPECT_EQ(second, first + 2 + kHeader);
  EXPECT_EQ(third, second + 2048 + kHeader);
  // In words with their headers, the three take 2, 1025 and 1014, together the 2041 that lie
  // before the sentinel. The large element between them takes no room in the page.
  EXPECT_NE(Allocate(1), third + 2026 + kHeader) << "these three fill a page exactly";
}

TEST_F(Pool, JoinsAFreedElementWithBothNeighbours) {
  char* left = Allocate(10);
  char* middle = Allocate(10);
  char* right = Allocate(10);
  // Keeps the right element from joining the free rest of the page, so that only the freed three
  // can make up the block.
  Allocate(10);
  Free(left);
  Free(right);
  Free(middle);
  // Three payloads of 10 bytes and the two headers between them give 34 bytes.
  EXPECT_EQ(Allocate(30 + 2 * kHeader), left);
}

TEST_F(Pool, ARemainderOfOneWordIsNotLost) {
  char* element = Allocate(12);
  Allocate(10);
  Free(element);
  // Five words out of six leave a bare header without payload, and freeing must win it back for
  // the 12 bytes that follow.
  EXPECT_EQ(Allocate(10), element);
  Free(element);
  EXPECT_EQ(Allocate(12), element);
}

TEST_F(Pool, SearchesFromThePageThatLastHadAnElementFreed) {
  char* old_first = Allocate(2000);
  char* old_second = Allocate(2000);
  char* new_first = Allocate(2040);
  Allocate(2038);
  // The older page has 39 words left, one of them a header, so 76 bytes are free there.
  EXPECT_EQ(Allocate(20), old_second + 2000 + kHeader) << "the newer page is full";

  Free(new_first);
  Free(old_first);
  // Both pages could take 100 bytes, but the older one had the last element freed and so is
  // searched first.
  EXPECT_EQ(Allocate(100), old_first);
}

TEST_F(Pool, RandomUseNeverDisturbsALiveElement) {
  struct Element {
    char* bytes;
    uint32_t size;
    char fill;
  };
  std::mt19937 random(1);
  std::vector<Element> live;
  for (int step = 0; step < 20000; ++step) {
    // Phases of 2500 steps alternate: about 70 percent allocations while growing, 20 percent while
    // shrinking.
    const bool growing = step / 2500 % 2 == 0;
    if (live.empty() || random() % 10 < (growing ? 7U : 2U)) {
      // One draw in eight goes up to 3000 bytes, which brings in large elements from 2048 on.
      const uint32_t size = 1 + random() % (random() % 8 == 0 ? 3000 : 40);
      // Even steps fill with 0xFF, the same bytes as the marker of a large block, so contents that
      // resemble it are covered too.
      live.push_back({Allocate(size), size, static_cast<char>(step % 2 == 0 ? -1 : step)});
      std::memset(live.back().bytes, live.back().fill, size);
      continue;
    }
    // Moving the chosen element to the end lets it be removed without shifting the others.
    std::swap(live[random() % live.size()], live.back());
    const Element element = live.back();
    live.pop_back();
    ASSERT_EQ(std::count(element.bytes, element.bytes + element.size, element.fill), element.size);
    Free(element.bytes);
  }
}

}  // namespace
}  // namespace pexin::memory
