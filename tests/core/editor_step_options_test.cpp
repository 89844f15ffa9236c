// The step options dialog's decisions: the tags a robot's lines offer, and what OK makes of the
// fields.
#include <gtest/gtest.h>

#include "editor/step_options.h"

namespace {

using Names = std::vector<std::string>;

// TagNames takes names only from lines that begin with "TAG", not from "Switch to TAG" or
// comments. A name met again in another case ("START") is dropped, and the first spelling is kept.
// A bare "TAG" gives no name, and annotations are cut off the name. TagIndex matches without case
// and gives -1 when the name is absent or the list is empty.
TEST(StepOptionsTest, TagNamesComeFromTheTagLinesOnceEach) {
  const struct {
    std::vector<ActionLine> m_lines;
    Names m_tags;
  } cases[] = {
      {{}, {}},
      {{"Mouse Left Click", "Switch to TAG start", "Comment: TAG later"}, {}},
      {{"TAG start", "Mouse Left Click", "TAG again", "Switch to TAG start"}, {"start", "again"}},
      {{"TAG start", "TAG START", "TAG", "TAG end At Win [2]", "TAG x=> [remove on faster speed]"},
       {"start", "end", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TagNames(c.m_lines), c.m_tags);
  EXPECT_EQ(TagIndex({"start", "again"}, "AGAIN"), 1);
  EXPECT_EQ(TagIndex({"start", "again"}, "gone"), -1);
  EXPECT_EQ(TagIndex({}, ""), -1);
}

// ReadStepOptions pulls each number into its range. The first number runs 1 to 100, so "0" and ""
// give 1 and "101" gives 100. The second runs 0 to 3600, so "" gives 0. The timeout runs 1 to
// 3600. The tag is kept only for kGoto, in the list's own spelling ("RECOVER" gives "recover"). A
// goto with no tag, or a tag no line has, is refused with kNoTagChosenMessage.
TEST(StepOptionsTest, OkKeepsTheValuesWithinTheirRangesAndWantsATagToGoTo) {
  const Names tags = {"start", "recover"};
  const struct {
    const char* m_what;
    StepOptionsFields m_fields;
    bool m_accepted;
    FailurePolicy m_policy;
    int m_timeout;
  } cases[] = {
      {"stop",
       {FailureAction::kStop, "3", "1", "", "10"},
       true,
       {FailureAction::kStop, 3, 1, ""},
       10},
      {"retry",
       {FailureAction::kRetry, "5", "2", "recover", "30"},
       true,
       {FailureAction::kRetry, 5, 2, ""},
       30},
      {"numbers into range",
       {FailureAction::kRetry, "0", "99999", "", "0"},
       true,
       {FailureAction::kRetry, 1, 3600, ""},
       1},
      {"emptied fields",
       {FailureAction::kRetry, "", "", "", ""},
       true,
       {FailureAction::kRetry, 1, 0, ""},
       1},
      {"too long",
       {FailureAction::kSkip, "101", "1", "", "3601"},
       true,
       {FailureAction::kSkip, 100, 1, ""},
       3600},
      {"goto",
       {FailureAction::kGoto, "3", "1", "RECOVER", "10"},
       true,
       {FailureAction::kGoto, 3, 1, "recover"},
       10},
      {"goto, nothing chosen", {FailureAction::kGoto, "3", "1", "", "10"}, false, {}, 0},
      {"goto, a tag no line has", {FailureAction::kGoto, "3", "1", "gone", "10"}, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_what);
    const StepOptionsAnswer answer = ReadStepOptions(c.m_fields, tags);
    EXPECT_EQ(answer.m_accepted, c.m_accepted);
    if (!c.m_accepted) {
      EXPECT_EQ(answer.m_message, kNoTagChosenMessage);
      continue;
    }
    EXPECT_TRUE(answer.m_policy == c.m_policy);
    EXPECT_EQ(answer.m_targetTimeoutSeconds, c.m_timeout);
  }
  const StepOptionsAnswer noTags =
      ReadStepOptions({FailureAction::kGoto, "3", "1", "start", "10"}, {});
  EXPECT_FALSE(noTags.m_accepted);
}

}  // namespace
