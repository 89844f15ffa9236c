// The share page: whatever a robot holds, the page shows it and carries it in the upload form
// escaped, and never lets it add markup of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "robot/robot_share_page.h"

namespace {

// Only name, description and script lines are set, so every other field keeps Robot's defaults;
// the picture and settings tests rely on these defaults to see nothing extra written.
Robot MakeRobot(const std::string& name, const std::string& description,
                const std::vector<std::string>& lines) {
  Robot robot;
  robot.m_name = name;
  robot.m_description = description;
  robot.m_scriptLines = lines;
  return robot;
}

// The third field is expected as the page's meta charset, and the first two as the programversion
// and osversion form fields.
const ShareSystemInfo kSystem{"1.0.0.0", "WIN_10 10.0.19045", "windows-1252"};

// The search restarts one past each hit, so overlapping matches count: "aa" occurs twice in "aaa".
std::size_t CountOf(const std::string& page, const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1))
    ++count;
  return count;
}

// Every markup character replaced by a harmless one: a page built from it has the same structure.
std::string Tamed(std::string text) {
  // Each of & < > " ' becomes 'x', so the text keeps its length and line breaks but can no longer
  // add markup.
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return std::string("&<>\"'").find(c) != std::string::npos; }, 'x');
  return text;
}

// Only name, description and lines are copied, matching what MakeRobot sets, so the two pages
// differ only in how the texts are escaped.
Robot Tamed(const Robot& robot) {
  Robot tamed = MakeRobot(Tamed(robot.m_name), Tamed(robot.m_description), {});
  for (const std::string& line : robot.m_scriptLines) tamed.m_scriptLines.push_back(Tamed(line));
  return tamed;
}

// Each '&' of the page opens one of the references the page writes.
bool AmpersandsAreReferences(const std::string& page) {
  // These must be all the references the page writes; line breaks inside form values come out as
  // &#13; and &#10;, so they are listed too.
  static const char* const kReferences[] = {"&amp;", "&lt;",  "&gt;", "&quot;",
                                            "&#39;", "&#13;", "&#10;"};
  // Each '&' is checked where it stands, so one bare '&' or an unlisted reference anywhere in the
  // page makes the helper return false.
  for (std::size_t at = page.find('&'); at != std::string::npos; at = page.find('&', at + 1)) {
    if (std::none_of(std::begin(kReferences), std::end(kReferences), [&](const char* reference) {
          return page.compare(at, std::string(reference).size(), reference) == 0;
        })) {
      return false;
    }
  }
  return true;
}

// Each case checks three things: every escaped form appears at least twice, once as shown text and
// once in a form field; no raw text holding a markup character appears; and the page holds exactly
// as many < > " ' as the page of the tamed robot.
TEST(SharePage, HostileTextsAreEscapedEverywhereAndNeverRaw) {
  struct Case {
    const char* what;
    Robot robot;
    std::vector<std::string> escaped;  // must appear as shown text and in the form's fields
  } const cases[] = {
      {"script tag in the description",
       MakeRobot("Tagged", "<script>alert(1)</script>", {"WAIT(10)"}),
       {"&lt;script&gt;alert(1)&lt;/script&gt;"}},
      {"quotes that would end an attribute",
       MakeRobot("Say \"hi\" & 'bye'", "a\" onmouseover=\"x' b", {"MSGBOX(\"a\" & 'b')"}),
       {"Say &quot;hi&quot; &amp; &#39;bye&#39;", "a&quot; onmouseover=&quot;x&#39; b",
        "MSGBOX(&quot;a&quot; &amp; &#39;b&#39;)"}},
      {"references are not passed through",
       MakeRobot("Amp", "&lt; is not <", {"SEND(\"&amp;&#39;\")"}),
       {"&amp;lt; is not &lt;", "SEND(&quot;&amp;amp;&amp;#39;&quot;)"}},
      {"markup that closes the form",
       MakeRobot("Form", "</form><form action=x>", {"</textarea></li></ol>"}),
       {"&lt;/form&gt;&lt;form action=x&gt;", "&lt;/textarea&gt;&lt;/li&gt;&lt;/ol&gt;"}},
      {"empty robot", MakeRobot("", "", {}), {}},
      {"empty and blank lines", MakeRobot("Blank", "", {"", "  ", "<>"}), {"&lt;&gt;"}},
  };
  for (const Case& c : cases) {
    const std::string page = BuildSharePage(c.robot, kSystem);
    SCOPED_TRACE(c.what);
    // Two is the least count because each text is both shown and carried in the form; the empty
    // robot lists nothing here and is checked only by the steps below.
    for (const std::string& escaped : c.escaped) EXPECT_GE(CountOf(page, escaped), 2u) << escaped;
    std::vector<std::string> texts = c.robot.m_scriptLines;
    texts.insert(texts.end(), {c.robot.m_name, c.robot.m_description});
    for (const std::string& raw : texts) {
      // Raw texts without markup characters are skipped, since plain text such as "WAIT(10)" is
      // expected to appear unchanged.
      if (raw.find_first_of("&<>\"'") != std::string::npos) {
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
      }
    }
    const std::string tamedPage = BuildSharePage(Tamed(c.robot), kSystem);
    for (char markup : {'<', '>', '"', '\''}) {
      EXPECT_EQ(std::count(page.begin(), page.end(), markup),
                std::count(tamedPage.begin(), tamedPage.end(), markup))
          << markup;
    }
    EXPECT_TRUE(AmpersandsAreReferences(page));
  }
}

// Script lines travel in one form value joined by &#13;&#10;, while the shown list puts each in
// its own li element, with CRLF between them.
TEST(SharePage, IsACompletePageWithAFormPostingTheRobotAndTheSystem) {
  const Robot robot = MakeRobot("Hello", "Says hello", {"SEND(\"Hello\")", "WAIT(100)"});
  const std::string page = BuildSharePage(robot, kSystem);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
  // Nine is the length of "</html>\r\n", so the page must end with exactly that closing tag and
  // line end.
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  EXPECT_NE(page.find("<meta charset=\"windows-1252\">"), std::string::npos);
  EXPECT_NE(page.find("<form method=\"post\" action=\"https://www.morvanta.example/share\">"),
            std::string::npos);
  for (const char* field :
       {"<input type=\"hidden\" name=\"name\" value=\"Hello\">",
        "<input type=\"hidden\" name=\"description\" value=\"Says hello\">",
        "<input type=\"hidden\" name=\"script\" "
        "value=\"SEND(&quot;Hello&quot;)&#13;&#10;WAIT(100)\">",
        "<input type=\"hidden\" name=\"programversion\" value=\"1.0.0.0\">",
        "<input type=\"hidden\" name=\"osversion\" value=\"WIN_10 10.0.19045\">",
        "<input type=\"submit\""}) {
    EXPECT_NE(page.find(field), std::string::npos) << field;
  }
  EXPECT_NE(page.find("<li>SEND(&quot;Hello&quot;)</li>\r\n<li>WAIT(100)</li>"), std::string::npos);
}

// A robot's pictures show on the page and travel in the form as its file keeps them; a robot
// without pictures gets no trace of them.
TEST(SharePage, PicturesShowAndTravelInTheFormAsTheRobotFileKeepsThem) {
  // Checked before any picture is added: neither a "Picture" text nor an images field may appear.
  Robot robot = MakeRobot("Pics", "", {"WAIT(1)"});
  EXPECT_EQ(BuildSharePage(robot, kSystem).find("Picture"), std::string::npos);
  EXPECT_EQ(BuildSharePage(robot, kSystem).find("name=\"images\""), std::string::npos);
  // Each entry is a name, the picture's bytes and a tolerance; the first name holds markup
  // characters to check escaping in the alt text, the caption and the form value.
  robot.m_images = {{"<ok>", std::string("\x89PNG\r\n\x1a\n", 8), 4},
                    {"bmp", "BM" + std::string(14, 'x'), 0}};
  const std::string page = BuildSharePage(robot, kSystem);
  EXPECT_NE(page.find("<figure><img src=\"data:image/png;base64,iVBORw0KGgo=\" alt=\"&lt;ok&gt;\">"
                      "<figcaption>&lt;ok&gt;</figcaption></figure>"),
            std::string::npos);
  EXPECT_NE(page.find("<img src=\"data:image/bmp;base64,Qk14eHh4eHh4eHh4eHh4eA==\" alt=\"bmp\">"),
            std::string::npos);
  // The images field holds an [Images] section with one Image, Tolerance and Data line per
  // picture, in the robot's order, each line ended by &#13;&#10;.
  EXPECT_NE(
      page.find(
          "<input type=\"hidden\" name=\"images\" "
          "value=\"[Images]&#13;&#10;Image=&lt;ok&gt;&#13;&#10;"
          "Tolerance=4&#13;&#10;Data=iVBORw0KGgo=&#13;&#10;Image=bmp&#13;&#10;Tolerance=0&#13;&#10;"
          "Data=Qk14eHh4eHh4eHh4eHh4eA==&#13;&#10;\">"),
      std::string::npos);
}

// The failure policy and time-out travel as the robot file's settings section, only when they are
// not the defaults.
TEST(SharePage, SettingsTravelInTheFormOnlyWhenNotTheDefaults) {
  // A default robot writes no settings field at all; once the action is kSkip and the time-out is
  // 30, both lines appear, as OnFailure=skip and TargetTimeout=30.
  Robot robot = MakeRobot("Careful", "", {"WAIT(1)"});
  EXPECT_EQ(BuildSharePage(robot, kSystem).find("name=\"settings\""), std::string::npos);
  robot.m_failurePolicy.m_action = FailureAction::kSkip;
  robot.m_targetTimeoutSeconds = 30;
  EXPECT_NE(BuildSharePage(robot, kSystem)
                .find("<input type=\"hidden\" name=\"settings\" value=\"[Settings]&#13;&#10;"
                      "OnFailure=skip&#13;&#10;TargetTimeout=30&#13;&#10;\">"),
            std::string::npos);
}

TEST(SharePage, LineBreaksInsideTextsShowAsBreaksAndReachTheFormUnchanged) {
  // CRLF, LF and CR each show as one br, but the form keeps each exactly: CRLF as &#13;&#10;, LF
  // as &#10;, CR as &#13;.
  const Robot robot = MakeRobot("Breaks", "one\r\ntwo\nthree\rfour", {"a\r\nb", "c\rd", "e\nf"});
  const std::string page = BuildSharePage(robot, kSystem);
  EXPECT_NE(page.find(">one<br>two<br>three<br>four</p>"), std::string::npos);
  EXPECT_NE(page.find("<li>a<br>b</li>\r\n<li>c<br>d</li>\r\n<li>e<br>f</li>"), std::string::npos);
  EXPECT_NE(page.find("name=\"description\" value=\"one&#13;&#10;two&#10;three&#13;four\""),
            std::string::npos);
  // Lines are joined by &#13;&#10;, so "c\rd" gives c&#13;d and then the separator before e.
  EXPECT_NE(page.find("name=\"script\" value=\"a&#13;&#10;b&#13;&#10;c&#13;d&#13;&#10;e&#10;f\""),
            std::string::npos);
}

TEST(SharePage, LongScriptKeepsEveryLineInOrder) {
  std::vector<std::string> lines;
  // Each line carries its number inside markup, so every line is both distinct and in need of
  // escaping.
  for (int i = 0; i < 5000; ++i) lines.push_back("SEND(\"<" + std::to_string(i) + ">\")");
  const std::string page = BuildSharePage(MakeRobot("Long", "", lines), kSystem);
  std::size_t shownAt = 0;
  for (int i = 0; i < 5000; ++i) {
    const std::string shown = "<li>SEND(&quot;&lt;" + std::to_string(i) + "&gt;&quot;)</li>";
    // Each search starts where the previous line was found, so a line shown out of order is not
    // found; ASSERT stops at the first missing line instead of reporting thousands.
    shownAt = page.find(shown, shownAt);
    ASSERT_NE(shownAt, std::string::npos) << i;
  }
  // The separator followed by a line's start occurs only between neighbours, so 5000 lines give
  // 4999.
  EXPECT_EQ(CountOf(page, "&#13;&#10;SEND(&quot;&lt;"), 4999u);
}

}  // namespace
