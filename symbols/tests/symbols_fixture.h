// A work library, and ways to see what the symbol generator left in it.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "library/param_list/param_list.h"
#include "library/tests/library_fixture.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/sklm_bin.h"
#include "shared/symbol_image.h"
#include "shared/symbols.h"

namespace pexin::symbols {

class SymbolsFixture : public testing::LibraryFixture {
 protected:
  using Lines = std::vector<std::string>;

  struct Symbol {
    int32_t key = 0;  // 0: there is none.
    SymbolImage image;

    Lines PinNames() const {
      Lines names;
      for (const SymbolImagePin& pin : image.pins) names.push_back(pin.name);
      return names;
    }
  };

  // Library 0 is the work library.
  Symbol Stored(const char* name, int16_t library = 0) const {
    Symbol symbol;
    if (library == 0) library = work_library_;
    const platform::GlobalBlock block(SKLM_Get_Symbol(name, nullptr, &symbol.key, &library));
    if (block) symbol.image = DecodeSymbolImage(block.bytes(), ImageForm::Read).value();
    return symbol;
  }

  // 0 for an object that is not there; it need not have a symbol.
  int32_t Key(const char* name) const {
    int16_t library = work_library_;
    std::string field(name);
    field.resize(kLmNameSize);
    int32_t key = 0;
    LM_GET_OBJECT_ID(&library, field.data(), &key);
    return key;
  }

  std::string Comment(const char* name) const {
    char comment[kLmCommentSize + 1] = {};
    EXPECT_EQ(LM_GET_OBJ_COMMENT(work_library_, Key(name), comment), kLmOk) << name;
    return comment;
  }

  // The pin numbers in the model's pin order, or "" without a numbering.
  std::string Numbering(const char* name) const {
    void* block = nullptr;
    int16_t has_numbering = 0;
    EXPECT_EQ(LM_GET_PIN(work_library_, Key(name), &block, &has_numbering), kLmOk) << name;
    const memory::UniqueBlock<char> pins(static_cast<char*>(block));
    if (has_numbering != 1) return "";
    const auto& header = *reinterpret_cast<const LM_MODEL_HEADER*>(pins.get());
    const char* names = pins.get() + sizeof header + header.descriptor_count * sizeof(LM_PIN_DESCRIPTOR);
    const char* numbering = names;
    for (int i = 0; i < header.pin_count; ++i) numbering += std::strlen(numbering) + 1;
    return std::string(numbering, sizeof(LM_PIN_NUMBERING) * header.pin_count);
  }

  // Each as "pin.name=value".
  Lines Attributes(const char* name, int16_t library = 0) const {
    const library::Param_List list(library != 0 ? library : work_library_, name);
    Lines lines;
    for (const auto& entry : list.entries())
      lines.push_back(entry.pin + "." + entry.name + "=" + entry.value);
    return lines;
  }

  // What was shown since the last call.
  Lines TakeMessages() { return std::exchange(log_.messages, {}); }

  // CREATESYMBOL with a port file of these contents.
  int16_t CreateFromPorts(const char* name, std::string_view ports, int16_t library = 0) {
    testing::WriteFile(std::string("D:\\PORTS\\") + name + ".ASX", ports);
    changed_ = -1;
    return CREATESYMBOL(library, name, "D:\\PORTS", name, 0, 0, &changed_);
  }

  // A second library, which the project searches before the work library.
  int16_t AddLibraryInFront() {
    const int16_t library = testing::CreateLibrary("D:\\LIBS\\OTHER");
    testing::AddToProject(library);
    platform::WriteIni(testing::kProjectFile, "project", "lib_order",
                       platform::Format("%d %d", library, work_library_));
    return library;
  }

  int16_t changed_ = -1;
};

}  // namespace pexin::symbols
