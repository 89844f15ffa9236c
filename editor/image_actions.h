// The decisions of the input pane's image page, apart from its window: whether a picture may be
// stored under a name, which action lines an image action inserts, and which of a robot's
// pictures its lines still use. Pure functions; thread-safe.
#pragma once

#include <string>
#include <vector>

#include "robot/action_line.h"
#include "robot/robot_image.h"

// The three things a robot can do with a picture, in the page's list order.
enum class ImageAction { kWaitFor, kMoveTo, kIfOnScreen };

// `Wait for image "NAME", N seconds`; `Move mouse to image "NAME"`; or the If line
// `If image "NAME" on screen, Then` with "Else" and "EndIf", as the colour test inserts them.
std::vector<ActionLine> ImageActionLines(ImageAction action, const std::string& name,
                                         long long seconds);

// The pictures that some line names in double quotes (letter case aside), in their order.
std::vector<RobotImage> ImagesInUse(const std::vector<RobotImage>& images,
                                    const std::vector<ActionLine>& lines);

// The first of "Image1", "Image2", ... (`stem` then a number) that no picture has, letter case
// aside: the name offered for a new capture, and the names recorded clicks' pictures take.
std::string FreeImageName(const std::vector<RobotImage>& images, const std::string& stem = "Image");
// Whether some picture has `name`, letter case aside.
bool HasImageNamed(const std::vector<RobotImage>& images, const std::string& name);

// What Insert does with the name typed and the page's captured picture.
struct ImageInsert {
  enum class Kind {
    kRefuse,        // m_message says why; the name field gets the focus
    kStoreCapture,  // the capture goes into the robot under the name, then the lines
    kUseStored,     // the robot already holds this picture under the name: only the lines
  };
  Kind m_kind = Kind::kRefuse;
  std::string m_message;
};

// `hasCapture`: the page holds a captured picture; `capturedStoredAs`: the name it was stored
// under by an earlier Insert ("" when not yet). `images`: the robot's pictures in use. A name is
// refused when empty, when it holds a double quote or a line break (the action line quotes it),
// or when another picture has it; without a capture only a stored picture's name will do.
ImageInsert DecideImageInsert(const std::string& name, bool hasCapture,
                              const std::string& capturedStoredAs,
                              const std::vector<RobotImage>& images);
