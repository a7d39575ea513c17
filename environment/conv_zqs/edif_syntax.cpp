/*
 * Parses EDIF text by recursive descent into a tree of Form values, moving one cursor through the
 * text and counting lines as it goes. The tree holds views into the text, which therefore has to
 * outlive it, and string escapes stay as written until Text() is called. Get, Item and Text throw
 * BadNetlist with the line of the form they were called on, so callers can chain them without
 * checking each step.
 */
#include "environment/conv_zqs/edif_syntax.h"

#include <algorithm>

#include "environment/conv_zqs/design.h"
#include "platform/format.h"
#include "platform/text.h"

namespace pexin::conv {
namespace {

// Bounds the recursion of ParseList, so that extreme nesting ends in BadNetlist and not in an
// exhausted stack. The file's own list has depth 1.
constexpr int kMaxDepth = 100;
constexpr size_t kLongestUnescapedString = 1024;

bool IsSpace(char c) { return c == ' ' || platform::IsControl(c); }

class Parser {
 public:
  explicit Parser(std::string_view text) : rest_(text) {}

  Form ParseFile() {
    if (Peek() != '(') throw BadNetlist(line_, "not an EDIF netlist");
    Form file = ParseList(1);
    if (Peek() != kEnd) throw BadNetlist(line_, "text after the end of the netlist");
    return file;
  }

 private:
  static constexpr char kEnd = '\0';

  // The next character that is not white space.
  char Peek() {
    for (; !rest_.empty() && IsSpace(rest_.front()); rest_.remove_prefix(1)) {
      if (rest_.front() == '\n') ++line_;
    }
    return rest_.empty() ? kEnd : rest_.front();
  }

  std::string_view Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  std::string_view TakeWord() {
    const auto ends_word = [](char c) { return IsSpace(c) || c == '(' || c == ')' || c == '"'; };
    return Take(static_cast<size_t>(std::find_if(rest_.begin(), rest_.end(), ends_word) - rest_.begin()));
  }

  // Some writers leave the quotes inside a name or a value as they are. A quote that nothing legal follows is
  // one of those, and the string runs on to the `")` on its line.
  size_t ClosingQuote(const Form& list) const {
    const size_t quote = rest_.find('"', 1);
    if (quote == std::string_view::npos) throw BadNetlist(line_, "a string does not end");
    const std::string_view after = platform::TrimLeft(rest_.substr(quote + 1));
    if (after.starts_with(')') || after.starts_with('(') || after.starts_with('"')) return quote;
    if (!list.Is("rename") && !list.Is("string")) return quote;

    // In (rename X "a "b" c") the quote before b has no legal successor, so the string runs on to
    // the quote before the parenthesis: quote is 3, last is 5, and the text becomes a "b" c.
    // Without such an ending on the same line and within the length limit, the first quote counts
    // after all.
    const std::string_view ahead = rest_.substr(quote, kLongestUnescapedString);
    const size_t last = ahead.substr(0, ahead.find('\n')).find("\")");
    return last == std::string_view::npos ? quote : quote + last;
  }

  Form ParseString(const Form& list) {
    const size_t end = ClosingQuote(list);
    Form string{.kind = Form::Kind::kString, .line = line_, .text = Take(end + 1).substr(1, end - 1)};
    // Peek never sees the line breaks inside a string, so they are counted here. This comes after
    // the form is built, which thus keeps the line where its string starts.
    line_ += static_cast<int>(std::count(string.text.begin(), string.text.end(), '\n'));
    return string;
  }

  Form ParseList(int depth) {
    if (depth > kMaxDepth) throw BadNetlist(line_, "lists are nested too deeply");
    Take(1);
    // Called only to skip white space between the parenthesis and the keyword; otherwise TakeWord
    // would come back empty.
    Peek();
    Form list{.kind = Form::Kind::kList, .line = line_, .text = TakeWord()};
    if (list.text.empty()) throw BadNetlist(line_, "a list has no keyword");

    list.items.reserve(2);  // Few lists have more.
    for (char next = Peek(); next != ')'; next = Peek()) {
      if (next == kEnd) throw BadNetlist(list.line, platform::Format("(%s is never closed", list.text));
      if (next == '(') {
        list.items.push_back(ParseList(depth + 1));
      } else if (next == '"') {
        list.items.push_back(ParseString(list));
      } else {
        // Here next is neither space, parenthesis nor quote, so the word has at least one
        // character and the loop advances.
        list.items.push_back({.line = line_, .text = TakeWord()});
      }
    }
    Take(1);
    return list;
  }

  std::string_view rest_;
  int line_ = 1;
};

}  // namespace

bool Form::Is(std::string_view keyword) const {
  return kind == Kind::kList && platform::EqualsNoCase(text, keyword);
}

const Form* Form::Find(std::string_view keyword) const {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const Form& item) { return item.Is(keyword); });
  return found == items.end() ? nullptr : &*found;
}

const Form& Form::Get(std::string_view keyword) const {
  if (const Form* found = Find(keyword)) return *found;
  throw BadNetlist(line, platform::Format("(%s has no (%s", text, keyword));
}

const Form& Form::Item(size_t index) const {
  if (index < items.size()) return items[index];
  throw BadNetlist(line, platform::Format("(%s is incomplete", text));
}

std::string Form::Text() const {
  if (kind == Kind::kList)
    throw BadNetlist(line, platform::Format("(%s stands where a name or value should", text));
  if (kind == Kind::kWord) return std::string(text);

  // "%34 37%" stands for the characters with those codes. Some writers leave a lone '%' as it is.
  std::string result;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end =
        rest.front() == '%' ? rest.find_first_not_of("0123456789 ", 1) : std::string_view::npos;
    // A '%' is literal unless digits or spaces and then a second '%' follow it: "100%" and "5%a"
    // stay as they are, while "%34 37%" has its end at 6 and yields a quote and a percent sign.
    if (end == std::string_view::npos || end == 1 || rest[end] != '%') {
      result += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    for (const std::string_view code : platform::Tokens(rest.substr(1, end - 1))) {
      result += static_cast<char>(platform::LeadingInteger(code));
    }
    rest.remove_prefix(end + 1);
  }
  return result;
}

Form ParseForms(std::string_view text) { return Parser(text).ParseFile(); }

}  // namespace pexin::conv
