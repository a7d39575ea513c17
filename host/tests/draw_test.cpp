/*
 * Runs the delivered pexin-host as a separate process and judges its draw command by exit status,
 * printed lines and the files it leaves. A run prints the host path of each picture; the helpers
 * decode the .sch file beside it, look for the sheet's names among the picture's texts, and check
 * the sheets against the .klr netlist that the run left in the project directory. Other tests
 * compare bytes, directory listings or messages directly. The tests that stop a run midway do it
 * through environment variables, which the programs started afterwards inherit.
 */
#include <sys/stat.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <set>

#include "host/tests/disk_faults.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "schematic/tests/sheet_checker.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using schematic::Demand;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using Arguments = std::vector<std::string>;

// The texts of a picture, which must be well-formed.
std::set<std::string> TextsOf(const std::string& svg) {
  // A set, because one text may stand on a picture many times and the callers ask only whether it
  // is there.
  std::set<std::string> texts;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
      // Text inside child elements is joined to that of its parent; by default the reader would
      // raise an error at such a child. Latin-1 gives one byte for each character up to U+00FF, so
      // that the result compares with the byte strings of a sheet.
      texts.insert(xml.readElementText(QXmlStreamReader::IncludeChildElements).toLatin1().toStdString());
    }
  }
  // The loop ends at the end of the document and at the first error alike, so a broken picture is
  // told from a finished one only here.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

// Gathers what a reader of the sheet must be able to find: names and types of instances, names of
// pins, of connections and of net labels. Repeated names fall together, so a comparison tells
// whether a name is shown, not how often.
std::set<std::string> NamesOn(const sheet::Sheet& sheet) {
  std::set<std::string> names;
  for (const sheet::Instance& instance : sheet.instances) {
    names.insert({instance.name, instance.type});
    for (const sheet::NamedPoint& pin : instance.pins) names.insert(pin.name);
  }
  for (const sheet::Connection& end : sheet.connections) {
    // An end without a name has no text to look for in the picture.
    if (end.is_named()) names.insert(end.name);
  }
  for (const sheet::Net& net : sheet.nets) {
    for (const sheet::NamedPoint& label : net.labels) names.insert(label.name);
  }
  return names;
}

// Turns a finished process back into the Outcome that CheckSheets takes: OutcomeOf builds it from
// the printed lines and the files they lead to, and Faults adds the netlist and the pin names. The
// helpers keep no state, so both must be called while the files of that run are still on the disk.
class DrawTest : public testing::Fixture {
 protected:
  // Takes the arguments by value, since it puts the command before them: a test that passes
  // odd.xnf, --out, out runs pexin-host draw odd.xnf --out out.
  static testing::ProgramRun Draw(Arguments arguments) {
    arguments.insert(arguments.begin(), "draw");
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), std::move(arguments));
  }

  // Reads the sheet of every picture that the run printed, and sees that the picture shows all its names.
  static schematic::Outcome OutcomeOf(const testing::ProgramRun& run) {
    schematic::Outcome outcome{.succeeded = run.status.code == 0};
    // The message starts after the last ": " that comes before the first quote, so a colon inside
    // a quoted name does not cut it: "a: b: net 'X: Y'" gives "net 'X: Y'". In a line without a
    // quote, find gives npos and the last ": " of the whole line counts.
    for (const std::string_view line : platform::Lines(run.errors)) {
      // Without the sender and the kind of line.
      outcome.log.emplace_back(line.substr(line.rfind(": ", line.find('\'')) + 2));
    }
    for (const std::string_view line : platform::Lines(run.output)) {
      const std::string picture = platform::FromHostPath(line);
      outcome.sheets.push_back(
          sheet::Decode(testing::ReadFile(platform::WithExtension(picture, ".sch"))).value());
      const std::set<std::string> texts = TextsOf(testing::ReadFile(picture));
      // The check goes one way only: a picture also holds texts that are no names of the sheet,
      // such as its caption.
      for (const std::string& name : NamesOn(outcome.sheets.back()))
        EXPECT_TRUE(texts.contains(name)) << name;
    }
    return outcome;
  }

  static std::vector<std::string> Faults(const std::string& stem, const schematic::Outcome& outcome,
                                         Demand demand) {
    schematic::Models models;
    for (const sheet::Sheet& sheet : outcome.sheets) {
      for (const sheet::Instance& instance : sheet.instances) {
        // The first instance with pins speaks for its type; without this skip a type that is used
        // twice would get its pins twice. An instance without pins makes no entry, so a later one
        // of the same type still can.
        if (models.contains(instance.type)) continue;
        for (const sheet::NamedPoint& pin : instance.pins) models[instance.type].push_back({pin.name});
      }
    }
    // The converted netlist keeps the stem of its source, so the cases that draw uart share one
    // uart.klr, and each must be checked before the next run.
    const std::string converted = testing::ReadFile(testing::kProjectDirectory + stem + ".klr");
    return CheckSheets(netlist::Decode(platform::AsBytes(converted)).netlist, models, outcome, demand);
  }
};

TEST_F(DrawTest, TheSheetsOfSynthesisedDesignsAgreeWithTheirNetlists) {
  // The design is both the name of the sample and the stem of its .klr file. The size is that of
  // the first sheet: --landscape swaps 1700 by 2200 into 2200 by 1700, and sheet c doubles both
  // sides to 3400 by 4400. A kHonest case may end with a failure, but its sheets must still pass
  // the check for that demand.
  const struct {
    std::string design;
    Arguments options;
    Demand demand;
    sheet::Point size;
  } kCases[] = {
      {"counter", {"--landscape"}, Demand::kWhole, {2200, 1700}},
      {"uart", {"--landscape", "--wireless"}, Demand::kWhole, {2200, 1700}},
      {"uart", {}, Demand::kHonest, {1700, 2200}},
      {"uart", {"--sheet", "c", "--out", "D:\\new\\place"}, Demand::kHonest, {3400, 4400}},
  };
  // A copy of the case, because the path of the netlist is added to its options.
  for (auto [design, arguments, demand, size] : kCases) {
    arguments.push_back(testing::HostPath(testing::SourceFile("samples/designs/" + design + ".edf")));
    SCOPED_TRACE(platform::Join(arguments, " "));
    const testing::ProgramRun run = Draw(arguments);
    const schematic::Outcome outcome = OutcomeOf(run);
    // Stops the test here, since the next line takes the first sheet.
    ASSERT_FALSE(outcome.sheets.empty()) << run.errors;
    EXPECT_EQ((sheet::Point{outcome.sheets[0].width, outcome.sheets[0].height}), size);
    EXPECT_THAT(Faults(design, outcome, demand), IsEmpty());
    EXPECT_TRUE(outcome.succeeded || demand == Demand::kHonest) << run.errors;
  }
  // Left by the last case, whose --out names a directory that nothing in this test makes
  // beforehand.
  EXPECT_TRUE(platform::FileExists("D:\\new\\place\\_uart001.svg"));
}

TEST_F(DrawTest, AwkwardNamesReachThePictureAndABinaryNetlistGivesTheSameSheet) {
  // The symbol's name and type hold <, > and &, which XML reserves. A picture that wrote them raw
  // would not parse, and TextsOf would report it.
  testing::WriteFile("C:\\odd.xnf", "LCANET, 5\nSYM, A<&>, T&T\nPIN, I, I, D<0>\nEND\nEXT, D<0>, I\nEOF\n");
  // A directory whose name differs only in case must not get the files.
  ASSERT_TRUE(platform::MakeDirectories("C:\\OUT"));
  // Called directly, with a host path, so that a second directory called out stands beside OUT;
  // the host's disk tells the two apart.
  ASSERT_EQ(mkdir((testing::HostPath("C:\\") + "/out").c_str(), 0700), 0);
  const testing::ProgramRun run = Draw({"odd.xnf", "--out", "out"});
  EXPECT_THAT(run.output, HasSubstr("/out/_odd001.svg"));
  EXPECT_THAT(NamesOn(OutcomeOf(run).sheets.at(0)), IsSupersetOf({"A<&>", "T&T"}));

  // The first run left odd.klr in the project directory. Drawn without --out, it puts its sheet
  // there as well, and the bytes must equal those that came from the .xnf file.
  EXPECT_EQ(Draw({std::string(testing::kProjectDirectory) + "odd.klr"}).status.code, 0);
  EXPECT_EQ(testing::ReadFile(std::string(testing::kProjectDirectory) + "_odd001.sch"),
            testing::ReadFile("C:\\out\\_odd001.sch"));
}

TEST_F(DrawTest, EachPictureNamesItsOwnSheetWhenAnotherCouldNotBeSaved) {
  const std::string netlist = testing::HostPath(testing::SourceFile("samples/designs/uart.edf"));
  for (const int blocked : {2, 4}) {
    SCOPED_TRACE(blocked);
    const std::string directory = platform::Format("C:\\out%d\\", blocked);
    // A directory that already has the file name of one sheet keeps just that sheet from being
    // saved.
    ASSERT_TRUE(platform::MakeDirectories(platform::Format("%s_uart%03d.sch", directory, blocked)));
    const testing::ProgramRun run = Draw({netlist, "--out", directory});
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr(platform::Format("_uart%03d.sch", blocked)));
    std::vector<std::string> captions;
    for (const std::string_view line : platform::Lines(run.output)) {
      const std::string picture = platform::FromHostPath(line);
      for (const std::string& text : TextsOf(testing::ReadFile(picture))) {
        // Of all the texts of a picture only the caption starts like this. It is kept with the
        // file name, so that a caption under the wrong picture shows.
        if (text.starts_with("uart.edf, "))
          captions.push_back(std::string(platform::NamePart(picture)) + ": " + text);
      }
    }
    std::vector<std::string> expected;
    // The numbers do not close up around the gap, and the total counts the lost sheet too: with
    // sheet 2 blocked the captions are 1, 3 and 4 of 4.
    for (int number = 1; number <= 4; ++number) {
      if (number != blocked) {
        expected.push_back(platform::Format("_uart%03d.svg: uart.edf, sheet %d of 4", number, number));
      }
    }
    EXPECT_EQ(captions, expected);
  }
}

TEST_F(DrawTest, ARunRemovesTheSheetsOfAnEarlierRunThatItDidNotWrite) {
  const std::string netlist = testing::HostPath(testing::SourceFile("samples/designs/uart.edf"));
  ASSERT_THAT(platform::Lines(Draw({netlist, "--out", "D:\\sheets"}).output), ::testing::SizeIs(4));
  // The second run has to remove this picture and cannot. It must then name it in its errors and
  // still remove the others, among them _uart004.sch.
  ASSERT_TRUE(platform::SetReadOnly("D:\\sheets\\_uart004.svg", true));
  // Only the generator's own names of this netlist's sheets go.
  const std::vector<std::string> others = {"_uart01.sch", "_uart0001.txt", "_uartx001.svg",   "_uart-01.sch",
                                           "_uar001.sch", "uart002.sch",   "_uart002.sch.bak"};
  // Near misses of the pattern: too few or too many digits, another extension, an extra letter, a
  // sign, a shorter stem, no underscore, and something after the extension.
  for (const std::string& name : others) testing::WriteFile("D:\\sheets\\" + name, "mine");

  // On size E the design fits on one sheet, so sheets 002 to 004 of the first run are stale.
  const testing::ProgramRun run = Draw({netlist, "--sheet", "E", "--out", "D:\\sheets"});
  EXPECT_EQ(run.output, testing::HostPath("D:\\sheets\\_uart001.svg") + "\n");
  EXPECT_THAT(run.errors, HasSubstr("_uart004.svg is left from an earlier run"));
  std::vector<std::string> expected = {"_uart001.sch", "_uart001.svg", "_uart004.svg"};
  expected.insert(expected.end(), others.begin(), others.end());
  // The listing is compared element by element, so the expected names must stand in the same
  // order, which ignores case.
  std::sort(expected.begin(), expected.end(), platform::LessNoCase());
  EXPECT_EQ(platform::ListFiles("D:\\sheets"), expected);
}

// Sheets take the first four characters of the netlist's name, so that only netlists that share those share
// sheet names.
TEST_F(DrawTest, ARunLeavesTheSheetsOfANetlistOfAnotherName) {
  constexpr char kNetlist[] =
      "LCANET, 5\nSYM, U1, INV\nPIN, I, I, A\nPIN, O, O, Y\nEND\nEXT, A, I\nEXT, Y, O\nEOF\n";
  // In the first two pairs the second name is the start of the first, and the rest is a digit:
  // _alu8001.sch is sheet 1 of alu8, but could be read as sheet 8001 of alu. The names of the last
  // pair differ only in their second character, whose first byte in UTF-8 is the same for both; a
  // cut after four bytes instead of four characters would give them one prefix.
  const struct {
    std::string first;
    std::string second;
    std::string first_prefix;
    std::string second_prefix;
  } kCases[] = {
      {"alu8", "alu", "_alu8", "_alu"},
      {"cpu1", "cpu", "_cpu1", "_cpu"},
      {"数字", "数学", "_数字", "_数学"},
  };
  for (const auto& names : kCases) {
    SCOPED_TRACE(names.second);
    const std::string folder = "D:\\" + names.first;
    for (const std::string& name : {names.first, names.second}) {
      testing::WriteFile("C:\\" + name + ".xnf", kNetlist);
      const testing::ProgramRun run = Draw({name + ".xnf", "--out", folder});
      ASSERT_EQ(run.status.code, 0) << run.errors;
    }
    // What an earlier run of the second netlist with more sheets left, and a name that none of its runs
    // gives.
    testing::WriteFile(folder + "\\" + names.second_prefix + "002.sch", "");
    testing::WriteFile(folder + "\\" + names.second_prefix + "0002.sch", "");
    const testing::ProgramRun run = Draw({names.second + ".xnf", "--out", folder});
    EXPECT_EQ(run.status.code, 0) << run.errors;
    // Of the second netlist's files only 002 goes: one sheet is drawn now, and 0002 has a digit
    // more than the three that such a number gets.
    std::vector<std::string> expected = {names.first_prefix + "001.sch", names.first_prefix + "001.svg",
                                         names.second_prefix + "001.sch", names.second_prefix + "001.svg",
                                         names.second_prefix + "0002.sch"};
    std::sort(expected.begin(), expected.end(), platform::LessNoCase());
    EXPECT_EQ(platform::ListFiles(folder), expected);
  }
}

TEST_F(DrawTest, AStaleSymbolIsNamedWithAFileThatRemakesIt) {
  const auto host = [](const Arguments& arguments) {
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), arguments);
  };
  // The symbol CNT is made from a module with two ports, while top.xnf below connects a third,
  // CARRY. That makes the symbol stale.
  testing::WriteFile("C:\\cnt.xnf", "LCANET, 5\nEXT, CLK, I\nEXT, Q, O\nEOF\n");
  ASSERT_EQ(host({"symbol", "cnt.xnf"}).status.code, 0);
  testing::WriteFile("C:\\top.xnf",
                     "LCANET, 5\nSYM, U_CNT, CNT\nPIN, CLK, I, CLK\nPIN, Q, O, Q\nPIN, CARRY, O, C\nEND\n"
                     "EXT, CLK, I\nEXT, Q, O\nEXT, C, O\nEOF\n");
  const std::string lacks = "pexin-host: no sheet was made: the symbol CNT lacks the pin CARRY of U_CNT; ";
  // The file that is named is one that the command takes.
  const struct {
    std::string beside;
    std::string advice;
  } kCases[] = {
      {"cnt.xnf", "remake it from its port file or netlist, as in: pexin-host symbol cnt.xnf\n"},
      {"CNT.ASX", "remake it from its port file or netlist, as in: pexin-host symbol CNT.ASX\n"},
      {"", "remake it with pexin-host symbol from the port file or netlist of the module, named after it\n"},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.beside);
    // Clears away the file of the round before, which the advice could otherwise name. The stale
    // symbol itself stays in the library, so each round meets the same error.
    for (const std::string& name : platform::ListFiles("C:\\", "cnt.*")) platform::RemoveFile("C:\\" + name);
    // Both files get the text of a port file, even cnt.xnf, so the advice goes by the name of the
    // file and not by what it holds.
    if (!expected.beside.empty()) testing::WriteFile("C:\\" + expected.beside, "PORT IN CLK\nPORT OUT Q\n");
    const testing::ProgramRun stopped = Draw({"top.xnf"});
    EXPECT_EQ(stopped.status.code, 1);
    EXPECT_EQ(stopped.output, "");
    EXPECT_THAT(stopped.errors, HasSubstr("NETDRW: error: Error pin U_CNT.CARRY not found\n"));
    EXPECT_THAT(stopped.errors, EndsWith(lacks + expected.advice));
  }

  // Following the advice works: once the symbol is remade with CARRY, the same drawing succeeds.
  testing::WriteFile("C:\\cnt.asx", "PORT IN CLK\nPORT OUT Q\nPORT OUT CARRY\n");
  ASSERT_EQ(host({"symbol", "cnt.asx"}).status.code, 0);
  EXPECT_EQ(Draw({"top.xnf"}).status.code, 0);
}

// Base classes are constructed before members, so the variables that DiskFaults sets come after
// the set-up of DrawTest. From then on the preload reaches every program that the test starts,
// also through Draw.
class FaultedDrawTest : public DrawTest {
 protected:
  const DiskFaults faults_;
  const std::string netlist_ = testing::HostPath(testing::SourceFile("samples/designs/counter.edf"));
  // Must stay below netlist_, which it copies: members are initialised in the order of their
  // declaration.
  const Arguments draw_ = {"draw", netlist_};
};

// A drawing that finds the disk full, or is killed, at any change of the disk leaves the sheet and the
// picture of an earlier one whole. The run writes all its files aside before it puts any in place.
TEST_F(FaultedDrawTest, AnEarlierSheetAndPictureStayWholeWhereverTheNextDrawingStops) {
  const std::string stem = std::string(testing::kProjectDirectory) + "_coun001";
  const std::vector<std::string> files = {stem + ".sch", stem + ".svg"};
  // The earlier drawing is made with another option, so that its files differ from those of the
  // run under test.
  ASSERT_EQ(Draw({netlist_, "--wireless"}).status.code, 0);
  std::vector<std::string> old_files;
  for (const std::string& file : files) old_files.push_back(testing::ReadFile(file));
  const auto [undisturbed, changes] = DiskFaults::Count(draw_);
  ASSERT_EQ(undisturbed.status.code, 0);
  std::vector<std::string> new_files;
  for (const std::string& file : files) new_files.push_back(testing::ReadFile(file));
  // If old and new files were equal, the comparisons below would hold whatever a stopped run did.
  ASSERT_NE(new_files, old_files);

  for (const char* kind : {"full", "kill"}) {
    for (int change = 1; change <= changes; ++change) {
      // Each round starts from the old files again, since a run that was stopped late may have put
      // new ones in place.
      for (size_t i = 0; i < files.size(); ++i) testing::WriteFile(files[i], old_files[i]);
      const testing::ProgramRun run = DiskFaults::Stop(draw_, change, kind);
      for (size_t i = 0; i < files.size(); ++i) {
        const std::string left = testing::ReadFile(files[i]);
        // Sheet and picture are judged one by one: a stop between the two may leave one new and
        // the other old, but neither cut short.
        EXPECT_TRUE(left == old_files[i] || left == new_files[i])
            << files[i] << ", " << kind << " at " << change << ": " << run.errors;
      }
      // A run that says it is done has put everything in place.
      if (run.status.code == 0 && run.status.signal == 0) {
        EXPECT_TRUE(testing::ReadFile(files[1]) == new_files[1])
            << kind << " at " << change << ": " << run.errors;
      }
    }
  }
}

TEST_F(FaultedDrawTest, AnIoErrorIsNotToldAsARefusedPermission) {
  constexpr std::string_view kConverted = "counter.klr: ";
  std::string told;
  // Counts the changes once, then fails one after another until a message names the converted
  // netlist. The messages of all rounds are kept, so the last check below covers each of them. If
  // none names the file, the loop runs out and the first check fails.
  for (int change = 1, changes = DiskFaults::Count(draw_).second;
       change <= changes && told.find(kConverted) == std::string::npos; ++change) {
    told += DiskFaults::Stop(draw_, change, "io").errors;
  }
  EXPECT_THAT(told, HasSubstr("counter.klr: Input/output error"));
  EXPECT_THAT(told, Not(HasSubstr("Permission denied")));
}

// Inside, every path is a DOS text, which cannot carry these; a backslash there would part the name.
TEST_F(DrawTest, APathThatCannotBeCarriedIsRefusedBeforeAnythingIsMade) {
  const auto host = [](const Arguments& arguments) {
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), arguments);
  };
  const struct {
    std::string folder;
    std::string character;
  } kCases[] = {
      {"tab\tx", "a tab"},
      {"new\nline", "a line break"},
      {"car\rriage", "a carriage return"},
      {"back\\slash", "a backslash"},
  };
  const std::string root = testing::HostPath("C:\\");
  const std::string netlist = testing::ReadFile(testing::SourceFile("samples/designs/counter.edf"));
  for (const auto& [name, character] : kCases) {
    SCOPED_TRACE(character);
    const std::string folder = root + "/" + name;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The netlist is written under a plain path and then moved with rename, because the platform's
    // own paths cannot name the folder.
    ASSERT_TRUE(platform::ReplaceFile(platform::FromHostPath(root) + "seq.edf", netlist));
    ASSERT_EQ(rename((root + "/seq.edf").c_str(), (folder + "/seq.edf").c_str()), 0);
    const std::string inside = folder + "/seq.edf";
    // Covers both the input and the --out directory. No seq.xnf or seq.v exists, so status 2 with
    // this message also shows that the path is refused before the file is looked for.
    for (const Arguments& arguments :
         std::vector<Arguments>{{"list", inside},
                                {"symbol", inside},
                                {"draw", inside},
                                {"draw", root + "/seq.xnf", "--out", folder + "/sheets"},
                                {"synth", folder + "/seq.v"}}) {
      SCOPED_TRACE(arguments.front());
      const testing::ProgramRun run = host(arguments);
      EXPECT_EQ(run.status.code, 2);
      EXPECT_THAT(run.errors, HasSubstr("holds " + character));
      EXPECT_EQ(run.output, "");
    }
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "seq.edf");
    // With the backslash taken as a separator, the last folder would have become a directory back
    // with slash inside it.
    EXPECT_FALSE(std::filesystem::exists(root + "/back"));
  }
}

TEST_F(DrawTest, FailuresAreToldAndLeaveNoPicture) {
  testing::WriteFile("C:\\bad.edf", "(edif x\n(library");
  testing::WriteFile("C:\\bad.klr", "short");
  // Status 1 means that the work failed, 2 that the command line was refused. Since bad.klr is
  // itself unreadable, the two --out cases also show that the directory is dealt with before the
  // netlist: bad.edf is a file, so no directory can take its name, and a name of 130 characters is
  // over the limit.
  const struct {
    Arguments arguments;
    int status;
    std::string message;
  } kCases[] = {
      {{"bad.edf"}, 1, "bad.edf"},
      {{"bad.klr"}, 1, "Wrong netlist header"},
      {{"none.xnf"}, 1, "none.xnf"},
      {{"bad.klr", "--out", "bad.edf"}, 1, "cannot make the directory"},
      {{"bad.klr", "--out", std::string(130, 'x')}, 1, "too long"},
      {{"bad.klr", "--sheet", "F"}, 2, "--sheet"},
  };
  for (const auto& expected : kCases) {
    const testing::ProgramRun run = Draw(expected.arguments);
    EXPECT_EQ(run.status.code, expected.status);
    EXPECT_THAT(run.errors, HasSubstr(expected.message));
    EXPECT_EQ(run.output, "");
  }
}

}  // namespace
}  // namespace pexin::host
