// The command line's run switch: which command lines ask for a run, and the name they give.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runner/run_request.h"

namespace {

TEST(RunRequestTest, TheSwitchGivesTheRestLowerCasedWithoutItsQuotes) {
  struct Case {
    const char* m_commandLine;
    std::optional<std::string> m_name;  // nullopt: no run request
  };
  const Case cases[] = {
      {"-a hello world", "hello world"},
      {"-A HELLO WORLD", "hello world"},
      {"-a \"Hello World\"", "hello world"},
      {"-a zulu", "zulu"},
      {"-a  two  blanks ", " two  blanks "},  // every blank after the switch's one is the name's
      {"-a \"", "\""},                        // one quote is not a pair
      {"-a \"\"", ""},
      {"-a \"a\" \"b\"", "a\" \"b"},  // only the outermost pair goes
      {"-a \"half", "\"half"},
      {"-a ", ""},
      {"", std::nullopt},
      {"-a", std::nullopt},
      {"-ahello world", std::nullopt},
      {"hello world", std::nullopt},
      {" -a hello", std::nullopt},
      {"-b hello", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunRequestName(c.m_commandLine), c.m_name) << c.m_commandLine;
}

}  // namespace
