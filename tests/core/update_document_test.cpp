// The update check's version document: what each document says against the running version
// 1.0.0.0, the documents refused, and the XML reader's own edge cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "update/update_document.h"
#include "update/version_number.h"
#include "update/xml_element.h"

namespace {

// The download page a case expects when it gives none, and the page Document writes when none is
// passed.
constexpr char kPage[] = "https://www.morvanta.example/download";

// Builds the smallest accepted document, with no blanks between tags. Its fixed layout is what the
// "deep" and "cut off" cases rely on: "<morvanta>" is 10 characters, so inserting at 10 puts the
// nesting inside the root, ahead of <version>. For version "2.0", the first 45 characters stop
// three characters into the download address, before any closing tag.
std::string Document(const std::string& version, const std::string& download = kPage) {
  return "<morvanta><version>" + version + "</version><download>" + download +
         "</download></morvanta>";
}

// `depth` elements, each inside the one before; the innermost holds `text`.
std::string Nested(int depth, const std::string& text = "") {
  // For depth 2 and text "t" this gives "<a><a>t</a></a>". A depth of 0 gives the text alone.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + text + close;
}

// Older and same versions both count as kLatest, since the check only asks whether the document's
// version is greater than the running one.
enum class Expect { kNewer, kLatest, kNotUnderstood };

TEST(UpdateDocumentTest, EachDocumentIsNewerLatestOrNotUnderstood) {
  // m_shownVersion and m_download are only checked for understood documents, so refused cases
  // leave them at their defaults.
  struct Case {
    const char* m_what;
    std::string m_document;
    Expect m_expect;
    // When understood: the version as shown and the download page.
    std::string m_shownVersion = "";
    std::string m_download = kPage;
  };
  const Case cases[] = {
      {"newer", Document("1.2.0.0"), Expect::kNewer, "1.2.0.0"},
      {"newer revision", Document("1.0.0.1"), Expect::kNewer, "1.0.0.1"},
      {"newer fifth part", Document("1.0.0.0.1"), Expect::kNewer, "1.0.0.0.1"},
      {"declaration, comments, attributes, unknown elements, blanks, CDATA and an entity",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- release feed -->\r\n"
       "<morvanta channel=\"stable\">\r\n  <notes><item>Faster</item></notes>\r\n"
       "  <version> 2.0 </version>\r\n"
       "  "
       "<download><![CDATA[https://www.morvanta.example/get?from=1.0]]>&amp;lang=en</download>\r\n"
       "</morvanta>\r\n",
       Expect::kNewer, "2.0", "https://www.morvanta.example/get?from=1.0&lang=en"},
      {"plain http", Document("2.0", "HTTP://a.example/x"), Expect::kNewer, "2.0",
       "HTTP://a.example/x"},
      {"same", Document("1.0.0.0"), Expect::kLatest, "1.0.0.0"},
      {"same, missing parts are 0", Document("1"), Expect::kLatest, "1"},
      {"same, padded", Document("1.0.0.00.0"), Expect::kLatest, "1.0.0.00.0"},
      {"older", Document("0.9.99.99"), Expect::kLatest, "0.9.99.99"},
      {"letters", Document("1.x"), Expect::kNotUnderstood},
      {"empty part", Document("1..0"), Expect::kNotUnderstood},
      {"trailing dot", Document("2.0."), Expect::kNotUnderstood},
      {"huge part", Document("1.1234567890"), Expect::kNotUnderstood},
      {"no version", "<morvanta><download>https://www.morvanta.example/</download></morvanta>",
       Expect::kNotUnderstood},
      {"no download", "<morvanta><version>2.0</version></morvanta>", Expect::kNotUnderstood},
      {"other root",
       "<product><version>2.0</version><download>https://a.example/</download></product>",
       Expect::kNotUnderstood},
      {"not XML", "version=2.0", Expect::kNotUnderstood},
      {"cut off", Document("2.0").substr(0, 45), Expect::kNotUnderstood},
      {"local download", Document("2.0", "file:///C:/windows/system32/calc.exe"),
       Expect::kNotUnderstood},
      {"scheme alone", Document("2.0", "https://"), Expect::kNotUnderstood},
      {"blank in the address", Document("2.0", "https://a.example/a b"), Expect::kNotUnderstood},
      {"unknown entity", Document("2.0", "https://a.example/?a&nbsp;b"), Expect::kNotUnderstood},
      {"document type", "<!DOCTYPE morvanta [<!ENTITY v \"2.0\">]>" + Document("&v;"),
       Expect::kNotUnderstood},
      // Deeper than any real document: refused without exhausting the stack.
      {"deep", Document("2.0").insert(10, Nested(9000)), Expect::kNotUnderstood},
  };
  // Dereferenced without a check because the literal is a well-formed version.
  const VersionParts running = *ParseVersion("1.0.0.0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_what);
    const std::optional<UpdateDocument> document = ReadUpdateDocument(c.m_document);
    // ASSERT stops the whole test at the first case whose acceptance differs, so the lines below
    // never read an empty optional.
    ASSERT_EQ(document.has_value(), c.m_expect != Expect::kNotUnderstood);
    if (!document) continue;
    // The shown version is the element's text after its surrounding blanks are dropped (" 2.0 "
    // gives "2.0"), not a re-rendering of the parsed parts: "1.0.0.00.0" stays as written.
    EXPECT_EQ(document->m_versionText, c.m_shownVersion);
    EXPECT_EQ(document->m_download, c.m_download);
    // A result above 0 means newer; 0 or below means latest, which covers both "same" and "older".
    EXPECT_EQ(CompareVersions(document->m_version, running) > 0, c.m_expect == Expect::kNewer);
  }
}

// Each element keeps its own text, without its children's; a child is found by its name.
TEST(XmlElementTest, ElementsKeepTheirOwnTextAndChildren) {
  // The quoted attribute value holds '>', which must not end the start tag. "</a >" checks that a
  // blank is allowed before a closing tag's '>'.
  const std::optional<XmlElement> root =
      ParseXml("<r>one<a x='1>2'>in a</a>two<b/><a>second a</a ></r>");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->m_name, "r");
  // The root's text joins "one" and "two" from both sides of the first child and leaves out the
  // children's own text.
  EXPECT_EQ(root->m_text, "onetwo");
  // Three children because the second <a> is kept alongside the first, not merged with it.
  ASSERT_EQ(root->m_children.size(), 3u);
  ASSERT_NE(root->Child("a"), nullptr);
  // With two children named "a", Child returns the first one.
  EXPECT_EQ(root->Child("a")->m_text, "in a");
  ASSERT_NE(root->Child("b"), nullptr);
  EXPECT_TRUE(root->Child("b")->m_children.empty());
  EXPECT_EQ(root->Child("c"), nullptr);
}

TEST(XmlElementTest, TextIsDecodedOrTheDocumentRefused) {
  struct Case {
    std::string m_xml;
    // nullopt means ParseXml must refuse the document.
    std::optional<std::string> m_rootText;  // nullopt: refused
  };
  // A character reference below 256 becomes that single byte, so &#233; yields 0xE9. Larger values
  // become '?'. Zero, empty, non-digit and over-long references are refused, as is an entity with
  // no closing ';'.
  const Case cases[] = {
      {"<r>&lt;&gt;&amp;&quot;&apos;</r>", "<>&\"'"},
      {"<r>&#65;&#x42;&#X43;</r>", "ABC"},
      {"<r>&#233;</r>", "\xE9"},
      {"<r>&#256;</r>", "?"},  // beyond 8 bits
      {"<r>&#0;</r>", std::nullopt},
      {"<r>&#;</r>", std::nullopt},
      {"<r>&#x;</r>", std::nullopt},
      {"<r>&#12g;</r>", std::nullopt},
      {"<r>&#1234567;</r>", std::nullopt},  // more digits than any character has
      {"<r>&amp</r>", std::nullopt},
      {"<r><![CDATA[<not an element>]]></r>", "<not an element>"},
      {"<r><![CDATA[open</r>", std::nullopt},
      {"<r><!-- <x> --><?pi <y>?>t</r>", "t"},
      {"<r><!-- open</r>", std::nullopt},
      {"<r>t</s>", std::nullopt},
      {"<r>t", std::nullopt},
      {"<r a=\"open>t</r>", std::nullopt},
      {"<r a=<b>>t</r>", std::nullopt},
      {"<>t</>", std::nullopt},
      {"<r/>", ""},
      {"<r>t</r> trailing", std::nullopt},
      {"<r>t</r><r>t</r>", std::nullopt},
      {"<r>t</r>\r\n<!-- after -->\r\n", "t"},
      {"", std::nullopt},
      // The nesting limit: 32 levels below the root are read, 33 are not.
      {"<r>" + Nested(32, "t") + "</r>", ""},
      {"<r>" + Nested(33, "t") + "</r>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_xml.substr(0, 60));
    const std::optional<XmlElement> root = ParseXml(c.m_xml);
    // Maps a refused parse to nullopt so it compares equal to an expected refusal, and an accepted
    // parse to its root's text.
    EXPECT_EQ(root ? std::optional<std::string>(root->m_text) : std::nullopt, c.m_rootText);
  }
}

}  // namespace
