// How a recording's pictures join the robot it is put into: each keeps its "ClickN" name unless
// the robot already has a picture of that name, and then takes the next free one, the recorded
// lines renamed with it. A pure function; thread-safe.
#pragma once

#include <string>
#include <vector>

#include "robot/robot_image.h"

// Appends `recorded` to `robotImages` under names none of them has (letter case aside) and makes
// the target lines among `lines` name each picture as it was stored.
void AdoptRecordedPictures(const std::vector<RobotImage>& recorded,
                           std::vector<RobotImage>& robotImages, std::vector<std::string>& lines);
