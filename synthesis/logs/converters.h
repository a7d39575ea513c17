// From a tool's log to the error list: a parser for each dialect, and a converter that applies it to the
// files. Converters show nothing and send nothing. A log that cannot be opened holds no messages.
#pragma once

#include <string_view>

#include "synthesis/core/error_file.h"
#include "synthesis/logs/log_reader.h"

namespace pexin::synthesis {

// XVHDL and Metamor. Messages without a position are about `default_file`. Those that name a bare file which
// neither the project directory nor the current one, where the tool ran, holds are about the tool's own
// libraries, and are dropped.
void ParseMetamorLog(LogReader& log, ErrorSink& messages, std::string_view default_file);
void ParseAsylLog(LogReader& log, ErrorSink& messages);
void ParseActmapLog(LogReader& log, ErrorSink& messages);
void ParseGalileoLog(LogReader& log, ErrorSink& messages, std::string_view source_directory);
void ParseSynplifyReport(LogReader& report, ErrorSink& messages);
// The ABEL compilers' listing of the source `label`.
void ParseAbelListing(LogReader& log, ErrorSink& messages, std::string_view label);

// Replaces the error list when there are messages. kFailure also when it cannot be written, or the log
// cannot be read to its end.
ToolResult ConvertMetamorLog(std::string_view log, std::string_view error_file,
                             std::string_view default_file);

// Replaces the error list when the log holds messages, and tells whether it does, also when the list cannot
// take them. A log that cannot be read to its end writes nothing and counts as one without messages.
bool ConvertAsylLog(std::string_view log, std::string_view error_file);

// Replace the error list whenever there is a log. The first tells whether it wrote messages; the second
// whether the log holds messages, also when the list cannot take them. A log that cannot be read to its end
// counts as one without messages.
bool ConvertActmapLog(std::string_view log, std::string_view error_file);
bool ConvertGalileoLog(std::string_view log, std::string_view error_file, std::string_view source_directory);

// Always replaces the error list. kFailure also when that cannot be written, and when there is no report.
ToolResult ConvertSynplifyReport(std::string_view report, std::string_view error_file);

// Appends to the error list, and tells whether the listing holds an error, also when the list cannot take it.
bool ConvertAbelLog(std::string_view listing, std::string_view label, std::string_view error_file);

}  // namespace pexin::synthesis
