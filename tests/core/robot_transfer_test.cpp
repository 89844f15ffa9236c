// Export and import of robots: byte-for-byte round trips, the overwrite questions and their
// answers, files that hold no robot, and failed copies named in one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "robot/robot_transfer.h"
#include "robot_test_support.h"

namespace {

// Lines end with CRLF, so the byte-for-byte comparisons below also catch any change to line ends.
const std::string kRobotA =
    CrLf({"[General]", "Name=A", "StartKey=Ctrl + <F5>", "[Script]", "KEYSEND \"x\""});
const std::string kOlderCopy = CrLf({"[General]", "Name=older copy"});
// The name holds a dot, so only the final extension may change: Backup.old.txt must become
// Backup.old.robo.
const std::string kRobotDotted = CrLf({"[General]", "Name=Backup.old", "[Script]"});

// Answers each overwrite question by the robot name quoted in it, and records the questions.
class ScriptedAnswers {
 public:
  explicit ScriptedAnswers(std::map<std::string, OverwriteAnswer> answers)
      : m_answers(std::move(answers)) {}

  // The returned lambda captures this, so the object must outlive every transfer it is handed to;
  // a name missing from the map is answered kYes.
  OverwriteQuestion Callback() {
    return [this](const std::string& question) {
      m_questions.push_back(question);
      const std::size_t open = question.find('"');
      // The robot name is taken from between the first two double quotes of the question.
      const std::string name = question.substr(open + 1, question.find('"', open + 1) - open - 1);
      const auto found = m_answers.find(name);
      return found == m_answers.end() ? OverwriteAnswer::kYes : found->second;
    };
  }

  // Public so tests can read and clear the questions between an export and an import.
  std::vector<std::string> m_questions;

 private:
  std::map<std::string, OverwriteAnswer> m_answers;
};

class RobotTransferTest : public TempFolderTest {
 protected:
  // Both folders exist before each test, so no test depends on the transfer creating them.
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories(PathOf("script"));
    std::filesystem::create_directories(PathOf("out"));
  }
  std::string Script() const { return PathOf("script"); }
  std::string Out() const { return PathOf("out"); }
};

// Export takes only .txt files: notes.doc and the folder named folder.txt are skipped, and an
// output folder given with a trailing slash works.
TEST_F(RobotTransferTest, ExportThenImportRoundTripsEveryRobotByteForByte) {
  WriteFile("script/A.txt", kRobotA);
  WriteFile("script/Backup.old.txt", kRobotDotted);
  WriteFile("script/notes.doc", "not a robot");
  std::filesystem::create_directories(PathOf("script/folder.txt"));
  ScriptedAnswers answers({});

  const TransferResult exported = ExportRobots(Script(), Out() + "/", answers.Callback());
  EXPECT_EQ(exported.m_copied.size(), 2u);
  EXPECT_EQ(ReadFile("out/A.robo"), kRobotA);
  EXPECT_EQ(ReadFile("out/Backup.old.robo"), kRobotDotted);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out/folder.robo")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("out/notes.robo")));

  // The script folder is emptied first, so the import finds nothing to overwrite and asks nothing,
  // and having copied files it needs a reload.
  std::filesystem::remove_all(Script());
  std::filesystem::create_directories(Script());
  const TransferResult imported = ImportRobots(Out(), Script(), answers.Callback());
  EXPECT_EQ(ReadFile("script/A.txt"), kRobotA);
  EXPECT_EQ(ReadFile("script/Backup.old.txt"), kRobotDotted);
  EXPECT_TRUE(ImportNeedsReload(imported));
  EXPECT_TRUE(answers.m_questions.empty());
  EXPECT_EQ(TransferProblemsMessage(imported), "");
}

TEST_F(RobotTransferTest, EmptyScriptFolderExportsNothingAndAsksNothing) {
  ScriptedAnswers answers({});
  const TransferResult result = ExportRobots(Script(), Out(), answers.Callback());
  EXPECT_TRUE(result.m_copied.empty());
  EXPECT_TRUE(answers.m_questions.empty());
  EXPECT_FALSE(ImportNeedsReload(ImportRobots(Out(), Script(), answers.Callback())));
}

// One question is asked per file that already exists; the no answer keeps the older copy and the
// yes answer replaces it.
TEST_F(RobotTransferTest, ExistingCopiesAreReplacedOnlyOnYes) {
  WriteFile("script/Keep.txt", kRobotA);
  WriteFile("script/Replace.txt", kRobotA);
  WriteFile("out/Keep.robo", kOlderCopy);
  WriteFile("out/Replace.robo", kOlderCopy);
  ScriptedAnswers answers({{"Keep", OverwriteAnswer::kNo}, {"Replace", OverwriteAnswer::kYes}});

  ExportRobots(Script(), Out(), answers.Callback());
  EXPECT_EQ(ReadFile("out/Keep.robo"), kOlderCopy);
  EXPECT_EQ(ReadFile("out/Replace.robo"), kRobotA);
  ASSERT_EQ(answers.m_questions.size(), 2u);
  EXPECT_NE(
      std::find(answers.m_questions.begin(), answers.m_questions.end(),
                "Morvanta robot \"Keep\" already exists in output folder. Do you wish to overwrite "
                "existing robot in output folder?"),
      answers.m_questions.end());

  // Keep.txt is rewritten so it differs from Keep.robo; after the no answer on import it must
  // still hold this text, and the import question differs from the export one.
  WriteFile("script/Keep.txt", "[General]\r\nName=Keep\r\n");
  answers.m_questions.clear();
  ImportRobots(Out(), Script(), answers.Callback());
  EXPECT_EQ(ReadFile("script/Keep.txt"), "[General]\r\nName=Keep\r\n");
  ASSERT_EQ(answers.m_questions.size(), 2u);
  EXPECT_NE(
      std::find(answers.m_questions.begin(), answers.m_questions.end(),
                "Morvanta robot \"Keep\" already exists. Do you wish to overwrite existing robot?"),
      answers.m_questions.end());
}

// Cancel on the first question ends the import at once: no second question, every script file
// keeps its own text, and nothing copied means no reload.
TEST_F(RobotTransferTest, CancelStopsAtOnceAndAnImportThenNeedsNoReload) {
  for (const char* name : {"One", "Two", "Three"}) {
    WriteFile(std::string("out/") + name + ".robo", kRobotA);
    WriteFile(std::string("script/") + name + ".txt", "mine");
  }
  ScriptedAnswers answers({{"One", OverwriteAnswer::kCancel},
                           {"Two", OverwriteAnswer::kCancel},
                           {"Three", OverwriteAnswer::kCancel}});
  const TransferResult result = ImportRobots(Out(), Script(), answers.Callback());
  EXPECT_TRUE(result.m_cancelled);
  EXPECT_EQ(answers.m_questions.size(), 1u);
  EXPECT_FALSE(ImportNeedsReload(result));
  for (const char* name : {"One", "Two", "Three"})
    EXPECT_EQ(ReadFile(std::string("script/") + name + ".txt"), "mine");
}

// Import reads each file before copying: text before [General] and an empty file are refused, a
// UTF-8 mark is kept as it is, and a file beyond the code page is refused.
TEST_F(RobotTransferTest, ImportNeverTurnsAFileWithoutARobotIntoOne) {
  WriteFile("script/Mine.txt", kRobotA);
  WriteFile("out/Mine.robo", "just some text\r\n[General]\r\n");
  WriteFile("out/Empty.robo", "");
  WriteFile("out/Good.robo", kRobotDotted);
  // Saved by an editor: with a UTF-8 mark it is a robot; beyond the code page it is not read.
  WriteFile("out/Marked.robo", "\xEF\xBB\xBF" + kRobotDotted);
  WriteFile("out/Foreign.robo", kRobotDotted + "Comment: \xD0\x96\r\n");
  ScriptedAnswers answers({});

  const TransferResult result = ImportRobots(Out(), Script(), answers.Callback());
  // Mine.robo is refused before any overwrite question, so the existing Mine.txt stays as it was
  // and no question is recorded.
  EXPECT_EQ(ReadFile("script/Mine.txt"), kRobotA);
  EXPECT_FALSE(std::filesystem::exists(PathOf("script/Empty.txt")));
  EXPECT_EQ(ReadFile("script/Good.txt"), kRobotDotted);
  EXPECT_EQ(ReadFile("script/Marked.txt"), "\xEF\xBB\xBF" + kRobotDotted);
  EXPECT_FALSE(std::filesystem::exists(PathOf("script/Foreign.txt")));
  EXPECT_TRUE(answers.m_questions.empty());
  const std::string message = TransferProblemsMessage(result);
  EXPECT_NE(message.find("Mine.robo"), std::string::npos) << message;
  EXPECT_NE(message.find("Empty.robo"), std::string::npos) << message;
  EXPECT_NE(message.find("Foreign.robo was not read: it holds characters that this system's code "
                         "page cannot show."),
            std::string::npos)
      << message;
  // The message names only refused files, never those copied.
  EXPECT_EQ(message.find("Good"), std::string::npos) << message;
  EXPECT_EQ(message.find("Marked"), std::string::npos) << message;
}

TEST_F(RobotTransferTest, FailedCopiesAreNamedInOneMessage) {
  WriteFile("script/Blocked.txt", kRobotA);
  WriteFile("script/Fine.txt", kRobotA);
  // A folder in place of Blocked.robo makes only that copy fail, while Fine is still copied.
  std::filesystem::create_directories(
      PathOf("out/Blocked.robo"));  // nothing can be copied over a folder
  ScriptedAnswers answers({});

  const TransferResult result = ExportRobots(Script(), Out(), answers.Callback());
  // Names are listed without their extension.
  EXPECT_EQ(result.m_failed, std::vector<std::string>{"Blocked"});
  EXPECT_EQ(result.m_copied, std::vector<std::string>{"Fine"});
  // The message is a heading line and then each failed name on its own line, indented by four
  // spaces.
  EXPECT_EQ(TransferProblemsMessage(result), "These robots could not be copied:\n    Blocked\n");

  // An output folder that does not exist fails both copies instead of being created.
  const TransferResult missing =
      ExportRobots(Script(), PathOf("no such folder"), answers.Callback());
  EXPECT_EQ(missing.m_failed.size(), 2u);
}

}  // namespace
