// Writing and reading the pictures of a robot file.
#include "robot/robot_image_section.h"

#include "robot/base64.h"
#include "base/text_util.h"

namespace {

const char kImageKey[] = "Image=";
const char kToleranceKey[] = "Tolerance=";
const char kDataKey[] = "Data=";
constexpr int kHighestTolerance = 255;

// At most three digits, so stoi cannot overflow; "256" and "0255" are both refused.
bool IsWholeNumberInRange(const std::string& text, int highest) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return std::stoi(text) <= highest;
}

bool NameTaken(const std::vector<RobotImage>& images, const std::string& name) {
  for (const RobotImage& image : images) {
    if (EqualsNoCase(image.m_name, name)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ImageSectionLines(const std::vector<RobotImage>& images) {
  if (images.empty()) return {};
  std::vector<std::string> lines{kImagesSection};
  for (const RobotImage& image : images) {
    lines.push_back(kImageKey + image.m_name);
    lines.push_back(kToleranceKey + std::to_string(image.m_tolerance));
    lines.push_back(kDataKey + EncodeBase64(image.m_fileBytes));
  }
  return lines;
}

bool LooksLikePicture(const std::string& bytes) {
  static const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
  // A BMP must also be longer than its 14-byte file header.
  return StartsWith(bytes, kPngSignature) || (bytes.size() > 14 && StartsWith(bytes, "BM"));
}

void ImageSectionReader::Feed(const std::string& line) {
  if (StartsWith(line, kImageKey)) {
    // A name line ends the pending picture, whether it was complete or not, before a new one
    // starts.
    Close();
    m_pending.m_name = line.substr(sizeof(kImageKey) - 1);
    m_linesRead = 1;
    return;
  }
  // A tolerance is accepted only right after the name, data only right after the tolerance.
  if (m_linesRead == 1 && StartsWith(line, kToleranceKey)) {
    const std::string value = line.substr(sizeof(kToleranceKey) - 1);
    m_damaged = m_damaged || !IsWholeNumberInRange(value, kHighestTolerance);
    // stoi runs only while undamaged, since a damaged value may hold no digits.
    if (!m_damaged) m_pending.m_tolerance = std::stoi(value);
    m_linesRead = 2;
    return;
  }
  if (m_linesRead == 2 && StartsWith(line, kDataKey)) {
    std::optional<std::string> bytes = DecodeBase64(line.substr(sizeof(kDataKey) - 1));
    m_damaged = m_damaged || !bytes || !LooksLikePicture(*bytes);
    if (bytes) m_pending.m_fileBytes = std::move(*bytes);
    m_linesRead = 3;
    return;
  }
  // A line out of place spoils the picture it falls in, or one with no name before any picture.
  if (m_linesRead == 0) m_linesRead = 1;
  // A nameless picture made here is refused under "", and the lines after it fall into that
  // damaged picture until the next name line.
  m_damaged = true;
}

std::vector<std::string> ImageSectionReader::Finish() {
  Close();
  return std::move(m_refused);
}

void ImageSectionReader::Close() {
  if (m_linesRead == 0) return;
  const bool whole = !m_damaged && m_linesRead == 3 && !m_pending.m_name.empty();
  // With a duplicate name the first picture is kept and the later one refused.
  if (whole && !NameTaken(m_images, m_pending.m_name)) {
    m_images.push_back(std::move(m_pending));
  } else {
    m_refused.push_back(m_pending.m_name);
  }
  m_pending = RobotImage();
  m_linesRead = 0;
  m_damaged = false;
}

std::string DamagedImagesMessage(const std::string& path, const std::vector<std::string>& names) {
  std::string quoted;
  // Names {"a", "b"} give "\"a\", \"b\"".
  for (const std::string& name : names) quoted += (quoted.empty() ? "\"" : ", \"") + name + "\"";
  return "The robot file " + path + " holds damaged picture data; the robot was loaded without " +
         (names.size() == 1 ? "the picture " : "the pictures ") + quoted + ".";
}
