// Handing entries to a caller as a chain of LM_LIST_BLOCKs.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "library/core/messages.h"
#include "shared/library/object_lists.h"

namespace pexin::library {

enum class LastBlock { kTrimmed, kFullSize };

// Null without entries.
template <typename Entry>
Status MakeChain(const std::vector<Entry>& entries, size_t per_block, LastBlock last, LM_LIST_BLOCK*& list) {
  std::vector<memory::UniqueBlock<LM_LIST_BLOCK>> blocks;
  for (size_t done = 0; done < entries.size(); done += per_block) {
    const size_t count = std::min(per_block, entries.size() - done);
    const size_t room = last == LastBlock::kTrimmed ? count : per_block;
    auto block = AllocateBlock<LM_LIST_BLOCK>(sizeof(LM_LIST_BLOCK) + room * sizeof(Entry));
    if (!block) return Status::NoMemory;
    block->count = static_cast<int32_t>(count);
    std::ranges::copy(std::span(entries).subspan(done, count), LmEntries<Entry>(block.get()).begin());
    if (!blocks.empty()) blocks.back()->next = block.get();
    blocks.push_back(std::move(block));
  }
  list = blocks.empty() ? nullptr : blocks.front().get();
  for (auto& block : blocks) static_cast<void>(block.release());
  return Status::Ok;
}

// For the lists that are never null: one block with room for an entry.
template <typename Entry>
Status MakeEmptyBlock(LM_LIST_BLOCK*& list) {
  list = AllocateBlock<LM_LIST_BLOCK>(sizeof(LM_LIST_BLOCK) + sizeof(Entry)).release();
  return list ? Status::Ok : Status::NoMemory;
}

}  // namespace pexin::library
