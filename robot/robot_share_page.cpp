// The share page's HTML: nothing taken from the robot reaches the page without escaping.
#include "robot/robot_share_page.h"

#include <vector>

#include "robot/base64.h"
#include "robot/html_escape.h"
#include "robot/robot_image_section.h"
#include "robot/robot_settings_section.h"
#include "base/text_util.h"

namespace {

constexpr char kEol[] = "\r\n";

// The line breaks a text may carry, and what each becomes.
struct LineBreaks {
  const char* m_crLf;
  const char* m_cr;
  const char* m_lf;
};

// Escapes `text`, writing the replacement of each CR LF, lone CR or lone LF in its place.
std::string EscapeWithBreaks(const std::string& text, const LineBreaks& breaks) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      escaped += breaks.m_crLf;
      ++i;
    } else if (text[i] == '\r') {
      escaped += breaks.m_cr;
    } else if (text[i] == '\n') {
      escaped += breaks.m_lf;
    } else {
      AppendEscapedHtml(escaped, text[i]);
    }
  }
  return escaped;
}

// Element content: every line break of the text shows as one.
std::string ShownText(const std::string& text) {
  return EscapeWithBreaks(text, {"<br>", "<br>", "<br>"});
}

// A quoted attribute value: line breaks become references, so the value reaches the form exactly.
std::string AttributeValue(const std::string& text) {
  return EscapeWithBreaks(text, {"&#13;&#10;", "&#13;", "&#10;"});
}

std::string JoinedScript(const Robot& robot) {
  std::string script;
  for (std::size_t i = 0; i < robot.m_scriptLines.size(); ++i) {
    if (i > 0) script += kEol;
    script += robot.m_scriptLines[i];
  }
  return script;
}

std::string ShownScript(const Robot& robot) {
  std::string shown;
  for (const std::string& line : robot.m_scriptLines)
    shown += "<li>" + ShownText(line) + "</li>" + kEol;
  return shown;
}

// The pictures as the page shows them; nothing for a robot without pictures, whose page stays as it
// was.
std::string ShownImages(const Robot& robot) {
  if (robot.m_images.empty()) return std::string();
  std::string shown = std::string("<h2>Pictures</h2>") + kEol;
  for (const RobotImage& image : robot.m_images) {
    const char* type = StartsWith(image.m_fileBytes, "BM") ? "image/bmp" : "image/png";
    shown += std::string("<figure><img src=\"data:") + type + ";base64," +
             EncodeBase64(image.m_fileBytes) + "\" alt=\"" + AttributeValue(image.m_name) +
             "\"><figcaption>" + ShownText(image.m_name) + "</figcaption></figure>" + kEol;
  }
  return shown;
}

// A section of the robot file for the form, in the file's own lines, so the robot arrives whole.
std::string JoinedSection(const std::vector<std::string>& lines) {
  std::string section;
  for (const std::string& line : lines) section += line + kEol;
  return section;
}

std::string HiddenField(const char* name, const std::string& value) {
  return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
         AttributeValue(value) + "\">" + kEol;
}

std::string Head(const Robot& robot, const ShareSystemInfo& system) {
  return std::string("<!DOCTYPE html>") + kEol + "<html>" + kEol + "<head>" + kEol +
         "<meta charset=\"" + EscapeHtml(system.m_charset) + "\">" + kEol +
         "<title>Share robot: " + EscapeHtml(robot.m_name) + "</title>" + kEol +
         "<style>body{font-family:sans-serif;margin:2em}"
         ".script{font-family:monospace;border:1px solid #ccc;padding:0.5em 0.5em 0.5em 3em}"
         ".script li{white-space:pre-wrap}</style>" +
         kEol + "</head>" + kEol;
}

std::string RobotSection(const Robot& robot) {
  return std::string("<h1>") + ShownText(robot.m_name) + "</h1>" + kEol +
         "<p class=\"description\">" + ShownText(robot.m_description) + "</p>" + kEol +
         "<h2>Script</h2>" + kEol + "<ol class=\"script\">" + kEol + ShownScript(robot) + "</ol>" +
         kEol + ShownImages(robot);
}

// The pictures and the settings travel only when the robot has them, so a robot without them is
// posted as it always was.
std::string UploadForm(const Robot& robot, const ShareSystemInfo& system) {
  const std::vector<std::string> settings = SettingsSectionLines(robot);
  return std::string("<form method=\"post\" action=\"") + EscapeHtml(kShareAddress) + "\">" + kEol +
         HiddenField("name", robot.m_name) + HiddenField("description", robot.m_description) +
         HiddenField("script", JoinedScript(robot)) +
         (robot.m_images.empty()
              ? std::string()
              : HiddenField("images", JoinedSection(ImageSectionLines(robot.m_images)))) +
         (settings.empty() ? std::string() : HiddenField("settings", JoinedSection(settings))) +
         HiddenField("programversion", system.m_programVersion) +
         HiddenField("osversion", system.m_osVersion) +
         "<p>Press the button to publish this robot, so that other users can download it.</p>" +
         kEol + "<input type=\"submit\" value=\"Share this robot\">" + kEol + "</form>" + kEol;
}

}  // namespace

std::string BuildSharePage(const Robot& robot, const ShareSystemInfo& system) {
  return Head(robot, system) + "<body>" + kEol + RobotSection(robot) + UploadForm(robot, system) +
         "</body>" + kEol + "</html>" + kEol;
}
