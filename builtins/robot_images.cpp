// The running robot's pictures, by name.
#include "builtins/robot_images.h"

#include "base/text_util.h"

const RobotImage* RobotImages::Find(const std::string& name) const {
  for (const RobotImage& image : m_images) {
    if (EqualsNoCase(image.m_name, name)) return &image;
  }
  return nullptr;
}
