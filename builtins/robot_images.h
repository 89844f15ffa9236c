// RobotImages: the pictures the robot being run keeps, which the image built-ins find by name.
// Owned by the engine's service registry, empty until the runner fills it before a robot's run
// (a plain script has none). Engine thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "robot/robot_image.h"

class RobotImages {
 public:
  void Set(std::vector<RobotImage> images) { m_images = std::move(images); }
  // The picture named `name`, compared without regard to case; null when there is none.
  const RobotImage* Find(const std::string& name) const;

  static std::unique_ptr<RobotImages> CreateDefault() { return std::make_unique<RobotImages>(); }

 private:
  std::vector<RobotImage> m_images;
};
