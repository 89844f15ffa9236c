// The "[Images]" section of a robot file: each picture the robot keeps as three lines, its name,
// its tolerance and its file bytes in base64, and the reader that refuses damaged pictures one by
// one. The section follows "[RecWinInfo]", which is written even without windows whenever a robot
// has pictures, so that no reader takes picture data for script lines. Single-threaded use.
#pragma once

#include <string>
#include <vector>

#include "robot/robot_image.h"

constexpr char kImagesSection[] = "[Images]";

// The section's lines without line ends, "[Images]" first; nothing for a robot without pictures.
std::vector<std::string> ImageSectionLines(const std::vector<RobotImage>& images);

// Whether `bytes` start as a PNG or a BMP file does.
bool LooksLikePicture(const std::string& bytes);

// Reads the lines after "[Images]", one at a time. A picture whose lines are out of order or
// unknown, whose data is not base64 of a PNG or BMP file, whose tolerance is not 0-255, or whose
// name is empty or already taken is left out; the others are kept.
class ImageSectionReader {
 public:
  explicit ImageSectionReader(std::vector<RobotImage>& images) : m_images(images) {}

  void Feed(const std::string& line);
  // Ends the section; the names of the pictures left out, in file order ("" for a nameless one).
  std::vector<std::string> Finish();

 private:
  void Close();

  std::vector<RobotImage>& m_images;
  std::vector<std::string> m_refused;
  RobotImage m_pending;
  int m_linesRead = 0;  // of the pending picture: 0 none, 1 its name, 2 its tolerance, 3 its data
  bool m_damaged = false;
};

// The message for the pictures `Finish` left out of the robot file at `path`.
std::string DamagedImagesMessage(const std::string& path, const std::vector<std::string>& names);
