/*
 * Measures what making a symbol costs beyond storing it, and how remaking one grows with its pins.
 * The benchmarks share one library that lives for the whole run, so they draw their symbol names
 * from a common counter. Port files and starting symbols are prepared before the timed loops, one
 * for each planned iteration. A call that fails throws, so that a quick failure can't pass for a
 * fast result.
 */
#include <stdexcept>

#include "benchmarks/ratio.h"
#include "library/tests/library_setup.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/symbols.h"
#include "testing/recorded_log.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

// Fixed, because the names and port files are laid out beforehand, one per iteration.
constexpr int kIterations = 40;

void Require(bool condition, const char* what) {
  if (!condition) throw std::runtime_error(what);
}

// One library for the whole run.
int16_t Library() {
  // The home has to exist before the library is set up in it, and statics are destroyed in reverse
  // order.
  static const testing::ScratchHome home;
  static const int16_t library = testing::StartWithWorkLibrary();
  return library;
}

// Inputs and outputs by turns. Half of each have names that begin with `prefix`.
void WritePorts(const std::string& directory, const std::string& name, int pins, char prefix) {
  std::string ports;
  for (int i = 0; i < pins; ++i) {
    // With prefix 'A' the first four are IN A0, OUT A1, IN P2 and OUT P3. The same call with 'B'
    // changes the first two and leaves the P names alone.
    ports += platform::Format("PORT %s %c%d\n", i % 2 == 0 ? "IN" : "OUT", i % 4 < 2 ? prefix : 'P', i);
  }
  testing::WriteFile(directory + "\\" + name + ".ASX", ports);
}

std::string FreshName() {
  // Shared by all the benchmarks here, so no two symbols in the library get the same name by
  // chance.
  static int count = 0;
  return platform::Format("S%d", ++count);
}

void Create(const std::string& directory, const std::string& name) {
  Require(CREATESYMBOL(Library(), name.c_str(), directory.c_str(), "LABEL", 0, 0, nullptr) == 1, "no symbol");
}

void CreateSymbols(benchmark::State& state) {
  Library();
  std::vector<std::string> names;
  for (int i = 0; i < state.max_iterations; ++i)
    WritePorts("D:\\A", names.emplace_back(FreshName()), 40, 'A');
  // Taken after the vector has stopped growing, since growth would make the iterator invalid.
  auto name = names.begin();
  for (auto _ : state) Create("D:\\A", *name++);
}

// The baseline: one symbol of 40 pins is made and read back, and then its data is stored again and
// again under new names.
void PutSymbols(benchmark::State& state) {
  int16_t library = Library();
  std::string first = FreshName();
  WritePorts("D:\\A", first, 40, 'A');
  Create("D:\\A", first);
  char name[kLmNameSize] = {};
  uint16_t size = 0;
  void* data = nullptr;
  int32_t key = 0;
  Require(LM_GET_SYMBOL(&library, first.data(), &size, &data, name, &key) == kLmOk, "cannot read the symbol");
  // Owns the block that the library handed out, and keeps it for all the rounds.
  const memory::UniqueBlock<LM_SYMBOL_DATA> symbol(static_cast<LM_SYMBOL_DATA*>(data));
  for (auto _ : state) {
    platform::CopyCut(FreshName(), name);
    Require(LM_PUT_SYMBOL(nullptr, library, name, kLmNameSize, nullptr, 0, symbol.get()) == kLmOk,
            "cannot put");
  }
}

// Each round starts from a symbol of its own, since remaking one again and again would only make it higher.
void Remake(benchmark::State& state, int pins) {
  testing::RecordedLog reports;
  Library();
  std::vector<std::string> names;
  for (int i = 0; i < state.max_iterations; ++i) {
    WritePorts("D:\\A", names.emplace_back(FreshName()), pins, 'A');
    // Same symbol name and same number of pins in another directory, but with half of the ports
    // named differently.
    WritePorts("D:\\B", names.back(), pins, 'B');
    Create("D:\\A", names.back());
  }
  auto name = names.begin();
  for (auto _ : state) {
    // The name is in the library already, so this remakes the symbol: of 600 pins, 300 get new
    // names.
    Create("D:\\B", *name++);
    // Keeps the recorded messages from piling up over the rounds.
    reports.Clear();
  }
}

const Ratio kCreate("symbols: CREATESYMBOL with 40 pins against its LM_PUT_SYMBOL", AtMost(3), CreateSymbols,
                    PutSymbols, kIterations);

// Ten times the pins may take up to 15 times as long. Even growth would give 10 and quadratic
// growth 100.
const Ratio kRemake(
    "symbols: remaking 600 pins, half renamed, against 60", AtMost(15),
    [](auto& state) { Remake(state, 600); }, [](auto& state) { Remake(state, 60); }, kIterations);

}  // namespace
}  // namespace pexin::benchmarks
