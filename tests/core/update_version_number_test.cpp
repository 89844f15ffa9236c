// Dotted version numbers: the texts read and refused, and the order of two versions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/version_number.h"

namespace {

TEST(VersionNumberTest, OnlyDigitsJoinedBySingleDotsAreAVersion) {
  struct Case {
    const char* m_text;
    std::optional<VersionParts> m_parts;  // nullopt: refused
  };
  const Case cases[] = {
      {"1.2.0.10", VersionParts{1, 2, 0, 10}},
      {"1", VersionParts{1}},
      {"007.0", VersionParts{7, 0}},
      {"1.0.0.0.1", VersionParts{1, 0, 0, 0, 1}},
      {"123456789", VersionParts{123456789}},  // nine digits, the most a part may have
      {"1234567890", std::nullopt},
      {"1.1234567890", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1..0", std::nullopt},
      {"2.0.", std::nullopt},
      {".1", std::nullopt},
      {"1.x", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"+1", std::nullopt},
      {"-1", std::nullopt},
      {"1,2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseVersion(c.m_text), c.m_parts) << c.m_text;
}

// Parts compare as numbers, and a missing part counts as 0.
TEST(VersionNumberTest, VersionsCompareAsNumbersPartByPart) {
  // Listed older first; the equal pairs are the same version written two ways.
  struct Case {
    const char* m_older;
    const char* m_newer;
  };
  const Case ordered[] = {{"1.9", "1.10"},          {"1.0.0.0", "1.2.0.0"}, {"1.0.0.0", "1.0.0.1"},
                          {"1.0.0.0", "1.0.0.0.1"}, {"0.9.99.99", "1.0"},   {"1", "2.0"}};
  for (const Case& c : ordered) {
    const VersionParts older = *ParseVersion(c.m_older);
    const VersionParts newer = *ParseVersion(c.m_newer);
    EXPECT_LT(CompareVersions(older, newer), 0) << c.m_older << " " << c.m_newer;
    EXPECT_GT(CompareVersions(newer, older), 0) << c.m_older << " " << c.m_newer;
  }
  const Case equal[] = {{"1.0.0.0", "1"}, {"1.2", "1.2.0.0"}, {"1.0.0.0", "1.0.0.00.0"}};
  for (const Case& c : equal) {
    EXPECT_EQ(CompareVersions(*ParseVersion(c.m_older), *ParseVersion(c.m_newer)), 0) << c.m_older;
    EXPECT_EQ(CompareVersions(*ParseVersion(c.m_newer), *ParseVersion(c.m_older)), 0) << c.m_older;
  }
}

}  // namespace
