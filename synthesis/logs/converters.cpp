#include "synthesis/logs/converters.h"

namespace pexin::synthesis {
namespace {

bool ReplaceList(const ErrorSink& messages, std::string_view error_file) {
  return messages.Replace(error_file) && !messages.empty();
}

}  // namespace

ToolResult ConvertMetamorLog(std::string_view log, std::string_view error_file,
                             std::string_view default_file) {
  auto reader = LogReader::Open(log);
  if (!reader) return ToolResult::kSuccess;
  const ErrorSink messages = ParseMetamorLog(*reader, default_file);
  return messages.empty() || messages.Replace(error_file) ? messages.Verdict() : ToolResult::kFailure;
}

bool ConvertAsylLog(std::string_view log, std::string_view error_file) {
  auto reader = LogReader::Open(log);
  if (!reader) return false;
  const ErrorSink messages = ParseAsylLog(*reader);
  return !messages.empty() && messages.Replace(error_file);
}

bool ConvertActmapLog(std::string_view log, std::string_view error_file) {
  auto reader = LogReader::Open(log);
  return reader && ReplaceList(ParseActmapLog(*reader), error_file);
}

bool ConvertGalileoLog(std::string_view log, std::string_view error_file, std::string_view source_directory) {
  auto reader = LogReader::Open(log);
  return reader && ReplaceList(ParseGalileoLog(*reader, source_directory), error_file);
}

ToolResult ConvertSynplifyReport(std::string_view report, std::string_view error_file) {
  auto reader = LogReader::Open(report);
  const ErrorSink messages = reader ? ParseSynplifyReport(*reader) : ErrorSink();
  return messages.Replace(error_file) && reader ? messages.Verdict() : ToolResult::kFailure;
}

bool ConvertAbelLog(std::string_view listing, std::string_view label, std::string_view error_file) {
  auto reader = LogReader::Open(listing);
  if (!reader) return false;
  const ErrorSink messages = ParseAbelListing(*reader, label);
  messages.AppendTo(error_file);
  return messages.has_errors();
}

}  // namespace pexin::synthesis
