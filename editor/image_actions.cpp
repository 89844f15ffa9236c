// The image page's decisions.
#include "editor/image_actions.h"

#include <algorithm>

#include "base/text_util.h"

namespace {

// Lines name images in double quotes, which is why DecideImageInsert refuses names holding a
// quote.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Looks for the quoted name anywhere in the line, ignoring case one character at a time. Example:
// "Logo" matches `Move mouse to image "LOGO"`.
bool Names(const ActionLine& line, const std::string& quotedName) {
  return std::search(line.begin(), line.end(), quotedName.begin(), quotedName.end(),
                     [](char a, char b) {
                       return EqualsNoCase(std::string(1, a), std::string(1, b));
                     }) != line.end();
}

// Returns the first image whose name matches ignoring case, or nullptr.
const RobotImage* Find(const std::vector<RobotImage>& images, const std::string& name) {
  for (const RobotImage& image : images) {
    if (EqualsNoCase(image.m_name, name)) return &image;
  }
  return nullptr;
}

ImageInsert Refused(std::string message) {
  return {ImageInsert::Kind::kRefuse, std::move(message)};
}

}  // namespace

std::vector<ActionLine> ImageActionLines(ImageAction action, const std::string& name,
                                         long long seconds) {
  switch (action) {
    case ImageAction::kWaitFor:
      // Example: `Wait for image "Logo", 5 seconds`.
      return {"Wait for image " + Quoted(name) + ", " + std::to_string(seconds) + " seconds"};
    case ImageAction::kMoveTo:
      return {"Move mouse to image " + Quoted(name)};
    case ImageAction::kIfOnScreen:
      return {"If image " + Quoted(name) + " on screen, Then", "Else", "EndIf"};
  }
  // Reached only for a value outside the three actions, which gets no lines.
  return {};
}

std::vector<RobotImage> ImagesInUse(const std::vector<RobotImage>& images,
                                    const std::vector<ActionLine>& lines) {
  // Keeps the order of `images`, each image once however many lines name it.
  std::vector<RobotImage> used;
  for (const RobotImage& image : images) {
    const std::string quoted = Quoted(image.m_name);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const ActionLine& line) { return Names(line, quoted); })) {
      used.push_back(image);
    }
  }
  return used;
}

std::string FreeImageName(const std::vector<RobotImage>& images, const std::string& stem) {
  // Tries stem1, stem2, and so on, ignoring case. Example: with Image1 and image2 taken, stem
  // "Image" gives Image3.
  for (int number = 1;; ++number) {
    std::string name = stem + std::to_string(number);
    if (!HasImageNamed(images, name)) return name;
  }
}

bool HasImageNamed(const std::vector<RobotImage>& images, const std::string& name) {
  return Find(images, name) != nullptr;
}

ImageInsert DecideImageInsert(const std::string& name, bool hasCapture,
                              const std::string& capturedStoredAs,
                              const std::vector<RobotImage>& images) {
  // The checks run in order: an empty name, forbidden characters, an existing name, then a missing
  // capture.
  if (name.empty()) return Refused("Type a name for the picture.");
  if (name.find_first_of("\"\r\n") != std::string::npos) {
    return Refused("A picture's name cannot hold a double quote or a line break.");
  }
  if (Find(images, name) != nullptr) {
    // An existing name reuses the stored picture when there is no capture, or when the capture is
    // already stored under that name ignoring case. Any other capture clashes with it.
    const bool sameCapture = hasCapture && EqualsNoCase(capturedStoredAs, name);
    if (sameCapture || !hasCapture) return {ImageInsert::Kind::kUseStored, ""};
    return Refused("The robot already has a picture named \"" + name + "\". Type another name.");
  }
  if (!hasCapture)
    return Refused("Capture a picture first: press Capture and drag a rectangle around it.");
  // A new name with a capture means storing the capture.
  return {ImageInsert::Kind::kStoreCapture, ""};
}
