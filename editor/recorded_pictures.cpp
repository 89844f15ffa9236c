// A recording's pictures joining a robot.
#include "editor/recorded_pictures.h"

#include <algorithm>

#include "base/text_util.h"
#include "editor/image_actions.h"

namespace {

constexpr char kTargetPrefix[] = "Mouse move to target \"";

// The position of the target line that names `name` among `lines`; lines.size() when none does.
std::size_t TargetLineOf(const std::vector<std::string>& lines, const std::string& name) {
  const std::string named = kTargetPrefix + name + "\"";
  return static_cast<std::size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string& line) { return StartsWith(line, named); }) -
      lines.begin());
}

}  // namespace

void AdoptRecordedPictures(const std::vector<RobotImage>& recorded,
                           std::vector<RobotImage>& robotImages, std::vector<std::string>& lines) {
  // The lines are looked up as recorded and renamed in a copy, since one picture's new name may
  // be another's recorded one.
  std::vector<std::string> renamed = lines;
  for (const RobotImage& picture : recorded) {
    RobotImage stored = picture;
    if (HasImageNamed(robotImages, picture.m_name))
      stored.m_name = FreeImageName(robotImages, "Click");
    const std::size_t line = TargetLineOf(lines, picture.m_name);
    if (line < lines.size() && stored.m_name != picture.m_name) {
      renamed[line] = kTargetPrefix + stored.m_name +
                      lines[line].substr(sizeof kTargetPrefix - 1 + picture.m_name.size());
    }
    robotImages.push_back(std::move(stored));
  }
  lines = std::move(renamed);
}
