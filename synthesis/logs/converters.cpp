#include "synthesis/logs/converters.h"

namespace pexin::synthesis {

ToolResult ConvertMetamorLog(std::string_view log, std::string_view error_file,
                             std::string_view default_file) {
  auto reader = LogReader::Open(log);
  if (!reader) return ToolResult::kSuccess;
  ErrorSink messages(error_file);
  ParseMetamorLog(*reader, messages, default_file);
  if (reader->failed()) return ToolResult::kFailure;
  return messages.empty() || messages.Finish() ? messages.Verdict() : ToolResult::kFailure;
}

bool ConvertAsylLog(std::string_view log, std::string_view error_file) {
  auto reader = LogReader::Open(log);
  if (!reader) return false;
  ErrorSink messages(error_file);
  ParseAsylLog(*reader, messages);
  if (reader->failed() || messages.empty()) return false;
  // Every line fails the run whether or not the list could take it.
  messages.Finish();
  return true;
}

bool ConvertActmapLog(std::string_view log, std::string_view error_file) {
  auto reader = LogReader::Open(log);
  if (!reader) return false;
  ErrorSink messages(error_file);
  ParseActmapLog(*reader, messages);
  return messages.Finish() && !reader->failed() && !messages.empty();
}

bool ConvertGalileoLog(std::string_view log, std::string_view error_file, std::string_view source_directory) {
  auto reader = LogReader::Open(log);
  if (!reader) return false;
  ErrorSink messages(error_file);
  ParseGalileoLog(*reader, messages, source_directory);
  // The lines count whether or not the list could take them: a check has nothing else to go by.
  messages.Finish();
  return !reader->failed() && !messages.empty();
}

ToolResult ConvertSynplifyReport(std::string_view report, std::string_view error_file) {
  auto reader = LogReader::Open(report);
  ErrorSink messages(error_file);
  if (reader) ParseSynplifyReport(*reader, messages);
  return messages.Finish() && reader && !reader->failed() ? messages.Verdict() : ToolResult::kFailure;
}

bool ConvertAbelLog(std::string_view listing, std::string_view label, std::string_view error_file) {
  auto reader = LogReader::Open(listing);
  if (!reader) return false;
  ErrorSink messages(error_file, ErrorSink::OldLines::kKeep);
  ParseAbelListing(*reader, messages, label);
  // An error fails the run whether or not the list could take it.
  messages.Finish();
  return messages.has_errors();
}

}  // namespace pexin::synthesis
