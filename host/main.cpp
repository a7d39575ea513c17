// pexin-host plays the project manager and the schematic editor, so that people and CI can run the system. It
// is a thin caller of the exports. Only this file knows the command line.
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

#include "host/commands.h"
#include "platform/export_guard.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::host {
namespace {

using Action = std::function<Outcome()>;

// A path that begins with a drive is a DOS text already; a tab or a line break has no place there either.
char UncarriedCharacter(std::string_view text) {
  // Tells "D:\alu.edf", where backslashes belong, from the host path "a\b", where a backslash is
  // part of a name.
  const bool has_drive = text.size() >= 2 && text[1] == ':' && platform::IsLetter(text[0]);
  if (!has_drive) return platform::UncarriedCharacter(text);
  const size_t found = text.find_first_of("\t\n\r");
  return found == std::string_view::npos ? '\0' : text[found];
}

// With its tabs and line breaks made visible.
std::string Shown(std::string_view path) {
  std::string shown;
  for (const char c : path) {
    if (platform::IsControl(c)) {
      // Adding '@' (64) gives the usual caret form: a tab (9) becomes "^I" and a line break (10)
      // becomes "^J".
      shown.append({'^', static_cast<char>(c + '@')});
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

// People type host paths; everything below takes DOS texts, which cannot carry every name of a host path.
const CLI::Validator kPath(
    [](std::string& text) -> std::string {
      // Only these characters are refused. A result of '\0' matches no entry, so the path goes on
      // to be converted.
      constexpr struct {
        char character;
        const char* name;
      } kNames[] = {
          {'\t', "a tab"}, {'\n', "a line break"}, {'\r', "a carriage return"}, {'\\', "a backslash"}};
      const char uncarried = UncarriedCharacter(text);
      for (const auto& [character, name] : kNames) {
        if (character != uncarried) continue;
        // The character need not be in the text itself: a relative path is completed from the
        // working directory, which may hold it. The message then points there, not at what was
        // typed.
        const bool typed = text.find(character) != std::string::npos;
        return platform::Format("the path %s %s %s, which a path cannot carry here", Shown(text),
                                typed ? "holds" : "starts from a working directory that holds", name);
      }
      // CLI11 passes the text by reference and transform() keeps the change, so the commands
      // receive the DOS text. An empty return value means that the text is valid.
      text = platform::FromUserPath(text);
      return "";
    },
    "");

constexpr char kNetlistHelp[] = "An EDIF (.edf), XNF (.xnf) or binary (.klr) netlist";

// Each of these declares one command and gives what runs it.

Action DeclareInit(CLI::App& /*command*/) { return Init; }

Action DeclareList(CLI::App& command) {
  // The parser writes to this string after the function has returned, and the action reads it
  // later still. The action's copy of the shared pointer keeps it alive for both; a local variable
  // would be gone by then. The other commands with arguments do the same.
  const auto netlist = std::make_shared<std::string>();
  command.add_option("NETLIST", *netlist, kNetlistHelp)->transform(kPath);
  // NETLIST is optional here, and an empty text chooses the project's libraries. The test is made
  // when the action runs, since nothing is parsed yet at this point.
  return [netlist] { return netlist->empty() ? ListObjects() : ListComponents(*netlist); };
}

Action DeclareSymbol(CLI::App& command) {
  const auto files = std::make_shared<std::vector<std::string>>();
  command
      .add_option(
          "FILE", *files,
          "A port file (.asx), a module file (.mod), or an EDIF (.edf), XNF (.xnf) or binary (.klr) netlist")
      ->required()
      ->transform(kPath);
  return [files] { return MakeSymbols(*files); };
}

Action DeclareDraw(CLI::App& command) {
  const auto request = std::make_shared<DrawRequest>();
  command.add_option("NETLIST", request->netlist, kNetlistHelp)->required()->transform(kPath);
  command.add_flag("--wireless", request->wireless, "Connect the pins by labels, not by wires");
  // The transform also turns "b" into "B", which Draw relies on: it counts the size from 'A', so
  // "B" gives 1 where "b" would give 33.
  command.add_option("--sheet", request->sheet, "The sheet size (default: A)")
      ->transform(CLI::IsMember({"A", "B", "C", "D", "E"}, CLI::ignore_case));
  command.add_flag("--landscape", request->landscape, "Lay the sheets on their side");
  command
      .add_option("--out", request->directory,
                  "Where sheets and pictures go (default: the project directory)")
      ->type_name("DIR")
      ->transform(kPath);
  return [request] { return Draw(*request); };
}

// The function to run is a template argument, not a parameter, so that each instance has the plain
// signature that Command::declare needs.
template <Outcome (*kRun)(const std::string&)>
Action DeclareSourceCommand(CLI::App& command) {
  const auto source = std::make_shared<std::string>();
  command
      .add_option("SOURCE", *source,
                  "A VHDL, ABEL or Verilog file; a sheet of the project stands for the project")
      ->required()
      ->transform(kPath);
  return [source] { return kRun(*source); };
}

struct Command {
  const char* name;
  const char* description;
  Action (*declare)(CLI::App&);
};

constexpr Command kCommands[] = {
    {"init", "Lay out the home: settings, a project and its work library. Overwrites nothing", DeclareInit},
    {"list", "List the objects of the project's libraries, or a netlist's components", DeclareList},
    {"symbol", "Make a symbol in the work library from each file", DeclareSymbol},
    {"draw", "Generate a netlist's schematic sheets, each with an SVG picture", DeclareDraw},
    {"synth", "Synthesise a source with the outside tool chosen for it", DeclareSourceCommand<Synthesize>},
    {"options", "Open that tool's option sheet", DeclareSourceCommand<EditToolOptions>},
    {"log", "Open that tool's last log in the report browser", DeclareSourceCommand<ViewToolLog>},
};

// Parsing comes before any work on the home, so a request for help or a wrong command line lays
// out nothing. Only then is the home laid out and the chosen action run.
Outcome Run(int argc, char** argv) {
  CLI::App app("Runs the components of the Pexin design environment.", "pexin-host");
  app.footer(
      "Settings, projects and libraries lie in $PEXIN_HOME (default: ~/.local/share/pexin).\n"
      "It is laid out on first use.\n"
      "A path is the host's, or a DOS text when it begins with a drive such as D:. Inside, every path is a "
      "DOS\n"
      "text, so a path that holds a tab, a line break, a carriage return or, in a host path, a backslash\n"
      "is refused.\n"
      "Exit status: 0 done, 1 failed or completed with errors, 2 wrong usage.");
  // Exactly one command must be given, so `chosen` holds an action once parsing has succeeded.
  app.require_subcommand(1);

  Action chosen;
  for (const Command& command : kCommands) {
    CLI::App& parser = *app.add_subcommand(command.name, command.description);
    // declare() runs right here, as the capture is set up, so the options exist before parse().
    // The callback itself only notes the action: running it there would come before the home is
    // laid out.
    parser.callback([&chosen, action = command.declare(parser)] { chosen = action; });
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help as a ParseError too, with exit code 0, so that counts as
    // done. Its various error codes all become the one for wrong usage.
    return app.exit(error) == 0 ? Outcome::kDone : Outcome::kWrongUsage;
  }

  // Stands before LayOutHome, which calls B_BTRVINIT, so the session is ended after the action and
  // also when the layout fails.
  const platform::ScopeExit end_session([] { B_BTRVSTOP(); });
  const Outcome laid_out = LayOutHome();
  return laid_out == Outcome::kDone ? chosen() : laid_out;
}

}  // namespace
}  // namespace pexin::host

int main(int argc, char** argv) {
  return pexin::platform::Guard<int>(static_cast<int>(pexin::host::Outcome::kFailed),
                                     [&] { return pexin::host::Run(argc, argv); });
}
