// The run history's line format.
#include "runner/run_record.h"

#include <cstddef>
#include <ctime>
#include <vector>

namespace {

constexpr char kFieldSeparator = '\t';
constexpr char kEntrySeparator = '\n';
// The tenth column holds the handled failures. A line with only the first nine is still read, with
// none.
constexpr std::size_t kFieldCount = 10;
// Before the handled failures' column.
constexpr std::size_t kOlderFieldCount = 9;
constexpr std::size_t kHandledParts = 3;  // step, message, action
// Only the first two column names are compared, so a header with more or fewer columns after them
// is still taken for a header.
constexpr char kHeaderStart[] = "start\tend\t";

// Each text sits at its enum value's index. The file stores these texts, and parsing matches them
// exactly, so changing one makes lines already written with it unreadable.
const char* const kTriggerTexts[] = {"window", "hotkey", "command line", "editor"};
const char* const kOutcomeTexts[] = {"finished",
                                     "stopped by the end key",
                                     "stopped by Exit/quit",
                                     "error",
                                     "finished with handled failures",
                                     "desktop locked: input cannot reach applications",
                                     "not started: already running a robot",
                                     "not started: no such robot",
                                     "not started: the running Morvanta does not answer"};
// The table must have exactly one text for each value up to the last enumerator named here, which
// keeps the indexing in RunTriggerText and RunOutcomeText in range.
static_assert(sizeof kTriggerTexts / sizeof *kTriggerTexts ==
              static_cast<std::size_t>(RunTrigger::kEditor) + 1);
static_assert(sizeof kOutcomeTexts / sizeof *kOutcomeTexts ==
              static_cast<std::size_t>(RunOutcome::kNotAnswering) + 1);

// The backslash is escaped as well, so text that already holds a backslash followed by t comes
// back unchanged. A real tab becomes the two characters backslash and t. No tab or line break is
// left to split a line or a column.
std::string Escaped(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// This reverses Escaped. A lone backslash at the end, or an unknown pair such as backslash x,
// returns nullopt, which makes the whole record line unreadable.
std::optional<std::string> Unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  // Starting with one empty field means n separators always give n + 1 fields, and empty fields
  // are kept. An empty line gives one empty field.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == separator)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// A count of digits only; nullopt for anything else or a value too large for an int.
std::optional<int> ParseCount(const std::string& text) {
  // Nine digits at most keeps the value under 1000000000, so the loop cannot overflow a 32-bit
  // int. "0012" gives 12, while a sign, a space or an empty text gives nullopt.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

template <typename Enum, std::size_t Count>
std::optional<Enum> EnumOfText(const char* const (&texts)[Count], const std::string& text) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (text == texts[i]) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

std::string FormatHandled(const std::vector<HandledFailure>& handled) {
  std::string field;
  for (const HandledFailure& failure : handled) {
    if (!field.empty()) field += kEntrySeparator;
    // Each entry is step, tab, message, tab, action, with the message and action escaped here.
    // FormatRunRecord escapes the whole column a second time, so these inner tabs and line feeds
    // never split the record line. ParseRunRecord undoes the outer escaping before ParseHandled
    // splits.
    field += std::to_string(failure.m_step) + kFieldSeparator + Escaped(failure.m_message) +
             kFieldSeparator + Escaped(failure.m_action);
  }
  return field;
}

std::optional<std::vector<HandledFailure>> ParseHandled(const std::string& field) {
  std::vector<HandledFailure> handled;
  // Without this check Split would give one empty entry with one part, not three, and a record
  // with no failures would fail to parse.
  if (field.empty()) return handled;
  for (const std::string& entry : Split(field, kEntrySeparator)) {
    const std::vector<std::string> parts = Split(entry, kFieldSeparator);
    // Escaping the message and action keeps raw tabs out of them, so a well-formed entry always
    // splits into exactly three parts.
    if (parts.size() != kHandledParts) return std::nullopt;
    const std::optional<int> step = ParseCount(parts[0]);
    std::optional<std::string> message = Unescaped(parts[1]);
    std::optional<std::string> action = Unescaped(parts[2]);
    if (!step || !message || !action) return std::nullopt;
    handled.push_back({*step, std::move(*message), std::move(*action)});
  }
  return handled;
}

}  // namespace

bool RunRecord::operator==(const RunRecord& other) const {
  return m_start == other.m_start && m_end == other.m_end && m_robot == other.m_robot &&
         m_trigger == other.m_trigger && m_passes == other.m_passes &&
         m_outcome == other.m_outcome && m_step == other.m_step && m_message == other.m_message &&
         m_picture == other.m_picture && m_handled == other.m_handled;
}

const char* RunTriggerText(RunTrigger trigger) {
  return kTriggerTexts[static_cast<std::size_t>(trigger)];
}

const char* RunOutcomeText(RunOutcome outcome) {
  return kOutcomeTexts[static_cast<std::size_t>(outcome)];
}

std::string RunOutcomeSummary(const RunRecord& record) {
  std::string text = RunOutcomeText(record.m_outcome);
  if (record.m_outcome != RunOutcome::kError) return text;
  // A step of 0 means none is known and is not shown.
  if (record.m_step > 0) text += " in step " + std::to_string(record.m_step);
  // Only the message's first line is used. Step 4 with the message "Not found\r\nmore" gives
  // "error in step 4: Not found", and an empty first line adds no colon.
  const std::string firstLine = record.m_message.substr(0, record.m_message.find_first_of("\r\n"));
  return firstLine.empty() ? text : text + ": " + firstLine;
}

std::string HandledFailuresSummary(const RunRecord& record) {
  std::string text;
  for (const HandledFailure& failure : record.m_handled) {
    if (!text.empty()) text += "; ";
    text += "step " + std::to_string(failure.m_step) + ": " + failure.m_action;
  }
  return text;
}

std::string RunRecordDetails(const RunRecord& record) {
  std::vector<std::string> parts;
  auto add = [&parts](int step, const std::string& what, const std::string& message) {
    std::string part = "Step " + std::to_string(step) + ", " + what + ": ";
    for (std::size_t i = 0; i < message.size(); ++i) {
      // Lone line feeds become CR LF while existing CR LF pairs are kept, so "a\nb\r\nc" becomes
      // "a\r\nb\r\nc".
      const bool bareLineFeed = message[i] == '\n' && (i == 0 || message[i - 1] != '\r');
      part += bareLineFeed ? std::string("\r\n") : std::string(1, message[i]);
    }
    parts.push_back(part);
  };
  for (const HandledFailure& failure : record.m_handled)
    add(failure.m_step, failure.m_action, failure.m_message);
  if (record.m_outcome == RunOutcome::kError && !record.m_message.empty())
    add(record.m_step, "the run stopped", record.m_message);
  std::string details;
  // Parts are joined with a blank line between them: handled failures first, then the stopping
  // error.
  for (const std::string& part : parts) details += (details.empty() ? "" : "\r\n\r\n") + part;
  return details;
}

const std::string& RunRecordHeader() {
  static const std::string kHeader =
      "start\tend\trobot\tstarted by\tpasses\toutcome\tstep\tmessage\tpicture\t"
      "handled failures";
  return kHeader;
}

bool IsRunRecordHeader(const std::string& line) { return line.rfind(kHeaderStart, 0) == 0; }

std::string FormatRunRecord(const RunRecord& record) {
  // The order must match RunRecordHeader and the indexes ParseRunRecord reads.
  const std::string fields[kFieldCount] = {record.m_start,
                                           record.m_end,
                                           record.m_robot,
                                           RunTriggerText(record.m_trigger),
                                           std::to_string(record.m_passes),
                                           RunOutcomeText(record.m_outcome),
                                           std::to_string(record.m_step),
                                           record.m_message,
                                           record.m_picture,
                                           FormatHandled(record.m_handled)};
  std::string line;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (i > 0) line += kFieldSeparator;
    // Every field is escaped, including the already escaped handled column. This is what keeps the
    // inner separators from splitting the line.
    line += Escaped(fields[i]);
  }
  return line;
}

std::optional<RunRecord> ParseRunRecord(const std::string& line) {
  const std::vector<std::string> raw = Split(line, kFieldSeparator);
  // The older nine-field layout is still accepted. Any other count rejects the line.
  if (raw.size() != kFieldCount && raw.size() != kOlderFieldCount) return std::nullopt;
  std::vector<std::string> fields;
  // One field with a bad escape rejects the whole line, so a damaged line never yields a partly
  // filled record.
  for (const std::string& field : raw) {
    std::optional<std::string> text = Unescaped(field);
    if (!text) return std::nullopt;
    fields.push_back(*text);
  }
  const auto trigger = EnumOfText<RunTrigger>(kTriggerTexts, fields[3]);
  const auto outcome = EnumOfText<RunOutcome>(kOutcomeTexts, fields[5]);
  const auto passes = ParseCount(fields[4]);
  const auto step = ParseCount(fields[6]);
  const auto handled =
      fields.size() == kFieldCount ? ParseHandled(fields[9]) : std::vector<HandledFailure>();
  if (!trigger || !outcome || !passes || !step || !handled) return std::nullopt;
  // The fields go into RunRecord in the same order FormatRunRecord wrote them.
  return RunRecord{fields[0], fields[1], fields[2], *trigger,  *passes,
                   *outcome,  *step,     fields[7], fields[8], *handled};
}

std::string LocalTimeIso8601() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // 32 bytes hold the 19 characters of year-month-dayThour:minute:second and the closing zero. No
  // time zone is written. If the local time cannot be had or formatted, the result is empty.
  char text[32] = {};
  if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", local) == 0)
    return {};
  return text;
}
