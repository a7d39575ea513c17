#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace pexin::schematic {

// A small set of records with distinct keys, visited in the order that all the router's tie-breaks follow:
// by bucket, (key / 16) mod 17, and within a bucket the newest first. Changing it changes the drawings.
// Inserting and erasing move the other records.
template <typename Record, int Record::*kKey>
class WordMap {
 public:
  // The key must not be present yet.
  Record& Insert(Record record) {
    const auto place = std::ranges::lower_bound(records_, Bucket(record), {}, Bucket);
    return *records_.insert(place, std::move(record));
  }

  void Erase(int key) { records_.erase(std::ranges::find(records_, key, kKey)); }

  const Record* Find(int key) const {
    for (const Record& record : records_) {
      if (record.*kKey == key) return &record;
    }
    return nullptr;
  }
  Record* Find(int key) { return const_cast<Record*>(std::as_const(*this).Find(key)); }

  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  int size() const { return static_cast<int>(records_.size()); }

 private:
  static constexpr int kKeysPerRun = 16;
  static constexpr int kBuckets = 17;

  static int Bucket(const Record& record) { return record.*kKey / kKeysPerRun % kBuckets; }

  std::vector<Record> records_;
};

}  // namespace pexin::schematic
