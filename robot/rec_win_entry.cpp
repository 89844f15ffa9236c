// Reads the "[RecWinInfo]" section of a robot file.
#include "robot/rec_win_entry.h"

#include "base/text_util.h"

namespace {

// Each key's length without the terminating null, so StripKey drops exactly that many leading
// characters whatever the line actually starts with.
constexpr std::size_t kWinIndexKeyLength = sizeof("WinIndex=") - 1;
constexpr std::size_t kWinTitleKeyLength = sizeof("WinTitle=") - 1;
constexpr std::size_t kWinPathKeyLength = sizeof("WinPath=") - 1;
constexpr std::size_t kWinRectKeyLength = sizeof("WinRect=") - 1;

}  // namespace

// All three commas are found before rect is touched, so a failed parse leaves rect as it was;
// "10,20,300,400" gives left 10, top 20, right 300, bottom 400.
bool ParseWinRect(const std::string& text, WinRect& rect) {
  const std::size_t first = text.find(',');
  if (first == std::string::npos) return false;
  const std::size_t second = text.find(',', first + 1);
  if (second == std::string::npos) return false;
  const std::size_t third = text.find(',', second + 1);
  if (third == std::string::npos) return false;
  rect.m_left = ParseDecimal(text.substr(0, first));
  rect.m_top = ParseDecimal(text.substr(first + 1, second - first - 1));
  rect.m_right = ParseDecimal(text.substr(second + 1, third - second - 1));
  rect.m_bottom = ParseDecimal(text.substr(third + 1));
  return true;
}

bool RecWinInfoReader::Feed(const std::string& line) {
  // The remainder picks the line's role: 1 WinIndex, 2 WinTitle, 3 WinPath, 0 WinRect; the counter
  // advances even on a failing WinRect line.
  switch (++m_counter % 4) {
    case 1:
      m_pending.m_winIndex = ParseDecimal(StripKey(line, kWinIndexKeyLength));
      return true;
    case 2:
      m_pending.m_winTitle = StripKey(line, kWinTitleKeyLength);
      return true;
    case 3:
      m_pending.m_winPath = StripKey(line, kWinPathKeyLength);
      return true;
    default:
      if (!ParseWinRect(StripKey(line, kWinRectKeyLength), m_pending.m_winRect)) return false;
      // m_pending is not reset; each later group overwrites the fields it reads, and m_window
      // stays null.
      m_entries.push_back(m_pending);
      return true;
  }
}
