#include "shared/netview.h"

#include "library/objects/tests/samples.h"
#include "library/tests/library_fixture.h"
#include "platform/format.h"
#include "shared/binary_netlist.h"

namespace pexin::netview {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kFile[] = "D:\\top.klr";
constexpr size_t kHeaderEnd = 39;

std::string Encoded(std::vector<netlist::Type> types, std::vector<netlist::Component> components) {
  return std::string(platform::AsText(*netlist::Encode({std::move(types), std::move(components)})));
}

class Viewer : public testing::LibraryFixture {
 protected:
  Viewer() { lines() = {"stale"}; }

  // Gives the object's key.
  int32_t Store(std::string name, const std::string& netlist) {
    const std::string image = library::samples::Block{.netlist = netlist, .schematic = "sheet"}.Bytes();
    int32_t key = 0;
    EXPECT_EQ(LM_PUT_BLOCK_M(nullptr, work_library_, name.data(), nullptr,
                             reinterpret_cast<const LM_BLOCK_FILE*>(image.data()), &key),
              0);
    return key;
  }

  int ListFile(const std::string& bytes) {
    testing::WriteFile(kFile, bytes);
    return NET_FROM_LIB(list_.handle(), kFile, 0, 0, 1);
  }

  int ListModel(const char* name, int16_t library_id) {
    return NET_FROM_LIB(list_.handle(), name, library_id, 0, 0);
  }

  std::vector<std::string>& lines() { return platform::StateOf(list_.handle())->items; }

  platform::Window list_{{.class_name = std::string(platform::kListBoxClass)}};
};

TEST_F(Viewer, ListsEachComponentWithWhereItsTypeIsFound) {
  const int32_t key = Store("SUB", Encoded({}, {}));
  const int16_t other = testing::CreateLibrary("D:\\LIB\\OTHER");

  EXPECT_EQ(ListFile(Encoded({{"sub", other}, {"no, such", 0}}, {{"U 1", 2}, {"U2", 1}})), 1);
  EXPECT_THAT(lines(), ElementsAre("no, such~$~U 1 0 0 0",
                                   platform::Format("sub~$~U2 %d %d %d", int{kLmTypeNetlistWithBlock},
                                                    work_library_, key)));
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(Viewer, ALongTypeIsFoundUnderItsFirst24Characters) {
  const int32_t key = Store("ABCDEFGHIJKLMNOPQRSTUVWX", Encoded({}, {}));

  EXPECT_EQ(ListFile(Encoded({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"}}, {{"U1", 1}})), 1);
  EXPECT_THAT(lines(), ElementsAre(platform::Format("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234~$~U1 %d %d %d",
                                                    int{kLmTypeNetlistWithBlock}, work_library_, key)));
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(Viewer, ReadsAModelsNetlistFromAnyLibraryOfTheProject) {
  Store("FIRST", Encoded({{"X"}}, {{"WRONG", 1}}));
  Store("TOP", Encoded({{"BUF"}}, {{"U1", 1}}));

  EXPECT_EQ(ListModel("top", testing::CreateLibrary("D:\\LIB\\OTHER")), 1);
  EXPECT_THAT(lines(), ElementsAre("BUF~$~U1 0 0 0"));
}

TEST_F(Viewer, AMissingModelOrNetlistIsNotReadAsGarbage) {
  Store("FIRST", Encoded({{"X"}}, {{"WRONG", 1}}));
  Store("PLAIN", "");

  EXPECT_EQ(ListModel("MISSING", work_library_), 0);
  EXPECT_EQ(ListModel("PLAIN", work_library_), 0);
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_THAT(log_.messages, ElementsAre("Library error: cannot get object MISSING",
                                         "Library error: cannot get netlist PLAIN"));
}

TEST_F(Viewer, ReportsEachFaultOfAFileOnce) {
  const std::string whole = Encoded({{"T"}}, {{"U", 1}});
  const std::pair<std::string, const char*> cases[] = {
      {whole.substr(0, kHeaderEnd - 1), "Library error: netlist header size D:\\top.klr"},
      {whole.substr(0, kHeaderEnd + 1), "Library error: netlist read problem"},
      {whole.substr(0, kHeaderEnd + 3), "Library error: netlist D:\\top.klr id T"},
      {whole.substr(0, kHeaderEnd + 7), "Library net(D:\\top.klr) error: component(U) id = ?"},
      {Encoded({{std::string(128, 'T')}}, {}), "Library error: name too long"},
      {Encoded({{"T"}}, {{"U", 1}, {"V", 2}}), "Type number 2 for component V 2"},
  };
  for (const auto& [bytes, message] : cases) {
    log_.Clear();
    EXPECT_EQ(ListFile(bytes), 0);
    EXPECT_THAT(log_.messages, ElementsAre(message));
  }
  EXPECT_THAT(lines(), ElementsAre("T~$~U 0 0 0")) << "the lines before a fault stay";

  EXPECT_EQ(NET_FROM_LIB(list_.handle(), "D:\\none", 0, 0, 1), 0);
  EXPECT_EQ(log_.messages.back(), "Read file D:\\none problem");
}

TEST_F(Viewer, NothingToListOrNowhereToListItIsSilent) {
  EXPECT_EQ(ListFile(Encoded({{"T"}}, {})), 0);
  EXPECT_EQ(ListFile(Encoded({}, {{"U", 1}})), 0);
  EXPECT_EQ(NET_FROM_LIB(0, "D:\\none", 0, 0, 1), 0);
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_THAT(log_.messages, IsEmpty());
}

}  // namespace
}  // namespace pexin::netview
