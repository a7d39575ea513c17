// The commands of pexin-host. main.cpp parses the command line; paths arrive here as full DOS texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pexin::host {

enum class Outcome {
  kDone = 0,
  kFailed = 1,  // or completed with errors
  kWrongUsage = 2,
};

// Writes the message to standard error.
Outcome Fail(std::string_view message);
// Writes a line of results to standard output.
void PrintResult(std::string_view line);
// Why `path` names no file that can be read: empty when there is simply none (or a directory), else the
// system's reason, such as a name too long or links that lead round in a circle.
std::string WhyNoFile(std::string_view path);

// Lays out what PEXIN_HOME lacks and starts the library session; every command does this first.
Outcome LayOutHome();
// Makes the project's work library unless it has one.
Outcome LayOutWorkLibrary();
// Makes those of the tables of synonyms, technologies and packages that are missing.
Outcome LayOutGlobalTables();

Outcome Init();

struct DrawRequest {
  std::string netlist;  // EDIF (.ed*), XNF (.xnf) or else binary
  bool wireless = false;
  std::string sheet = "A";  // to "E"
  bool landscape = false;
  std::string directory;  // empty: the project's
};
// Prints the path of each sheet's picture.
Outcome Draw(const DrawRequest& request);

// One line for each object of the project's libraries: library, name, type and comment.
Outcome ListObjects();
// One line for each component: instance, type and the library that holds the type.
Outcome ListComponents(const std::string& netlist);
// From port files, module files and netlists, into the work library. Says for each whether its symbol was
// made, left as it was or rebuilt.
Outcome MakeSymbols(const std::vector<std::string>& files);
// For the source, or for the project when it is one of its sheets. They print the status lines.
Outcome Synthesize(const std::string& source);
Outcome EditToolOptions(const std::string& source);
Outcome ViewToolLog(const std::string& source);

}  // namespace pexin::host
