// Text functions: Polish case mapping, widths counted in characters, number texts, splitting.
#include <gtest/gtest.h>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"

namespace platform {
namespace {

TEST(Text, CaseMappingKnowsPolishAndLatinLetters) {
  const struct {
    const char* lower;
    const char* upper;
  } pairs[] = {
      {"łódź", "ŁÓDŹ"},
      {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
      {"ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},
      {"příliš žluťoučký kůň", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"},
      {"árvíztűrő tükörfúrógép", "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"},
      {"ľščťžýáíéôäň ĺŕ", "ĽŠČŤŽÝÁÍÉÔÄŇ ĹŔ"},
      {"àâæçèêëîïùûÿ", "ÀÂÆÇÈÊËÎÏÙÛŸ"},
      {"abc xyz 123 -+", "ABC XYZ 123 -+"},
      {"", ""},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(Upper(p.lower), p.upper);
    EXPECT_EQ(Lower(p.upper), p.lower);
  }
  EXPECT_EQ(Upper("straße × ÷ µ"), "STRAßE × ÷ µ");  // no single upper letter: left as is
  EXPECT_EQ(Lower("İ"), "i");
  EXPECT_EQ(Upper("ı"), "I");
  EXPECT_EQ(Upper("a\xFF"
                  "b"),
            "A\xFF"
            "B");  // a stray byte survives, it is not lost
}

TEST(Text, LengthsAndCutsCountCharacters) {
  EXPECT_EQ(Utf8Length("zażółć"), 6u);
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Substr("zażółć", 2, 3), "żół");
  EXPECT_EQ(Utf8Substr("zażółć", 4), "łć");
  EXPECT_EQ(Utf8Substr("zażółć", 10), "");
  EXPECT_EQ(Fill("łódź", 6), "łódź  ");
  EXPECT_EQ(Fill("łódź", 2), "łó");
  EXPECT_EQ(Fill("", 3), "   ");
  EXPECT_EQ(PadLeft("ą", 3), "  ą");
  EXPECT_EQ(PadLeft("12345", 3), "123");
}

TEST(Text, Trims) {
  EXPECT_EQ(AllTrim(" \t ab c \r\n"), "ab c");
  EXPECT_EQ(RTrim("  ab  "), "  ab");
  EXPECT_EQ(LTrim("  ab  "), "ab  ");
  EXPECT_EQ(AllTrim("   "), "");
  // Column texts padded to their width: runs of blanks longer than eight, other white space among them.
  EXPECT_EQ(RTrim("FV/1" + std::string(41, ' ')), "FV/1");
  EXPECT_EQ(RTrim(std::string(16, ' ')), "");
  EXPECT_EQ(RTrim("a b" + std::string(7, ' ') + "\t" + std::string(8, ' ')), "a b");
  EXPECT_EQ(RTrim("ąę" + std::string(8, ' ') + "x" + std::string(9, ' ')), "ąę" + std::string(8, ' ') + "x");
  EXPECT_TRUE(StartsWith("FA/1/2024", "FA/"));
  EXPECT_FALSE(StartsWith("FA", "FA/"));
  EXPECT_TRUE(EndsWith("plik.xml", ".xml"));
}

TEST(Text, NumberTexts) {
  const struct {
    const char* value;
    int width, decimals;
    const char* expected;
  } cases[] = {
      {"12.5", 0, -1, "12.5"},      {"12.5", 0, 2, "12.50"},         {"-0.005", 0, 2, "-0.01"},
      {"12345.678", 5, 2, "*****"}, {"12345.678", 8, 2, "12345.68"}, {"7", 10, 0, "7"},
      {"2.345", 0, 2, "2.35"},      {"1000000", 0, -1, "1000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrTrim(Decimal::parse(c.value), c.width, c.decimals), c.expected) << c.value;
  EXPECT_EQ(StrZero(7, 3), "007");
  EXPECT_EQ(StrZero(2024, 4), "2024");
  EXPECT_EQ(StrZero(0, 2), "00");
  EXPECT_EQ(StrZero(-5, 3), "-05");
  EXPECT_EQ(StrZero(1234, 3), "***");
  EXPECT_EQ(StrZero(42, 0), "42");
  for (const char* good : {"12", "-1 234,50", ".5", " 3 "}) EXPECT_TRUE(IsValidNumber(good)) << good;
  for (const char* bad : {"", "abc", "1.2.3", "12 zł"}) EXPECT_FALSE(IsValidNumber(bad)) << bad;
}

TEST(Text, SplitJoinReplace) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(Split("a,,b", ","), (Parts{"a", "", "b"}));
  EXPECT_EQ(Split("a;b;", ";"), (Parts{"a", "b", ""}));
  EXPECT_EQ(Split("a::b", "::"), (Parts{"a", "b"}));
  EXPECT_EQ(Split("abc", ""), (Parts{"abc"}));
  EXPECT_EQ(Split("", ","), Parts{});
  EXPECT_EQ(Join({"a", "", "b"}, ", "), "a, , b");
  EXPECT_EQ(Join({}, ","), "");
  EXPECT_EQ(Join(Split("x|y|z", "|"), "|"), "x|y|z");
  EXPECT_EQ(Replace("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Replace("łódź", "ó", "o"), "łodź");
}

TEST(Text, FirstCharOutsideXmlIsCountedInCharacters) {
  const struct {
    std::string text;
    size_t place;
  } przypadki[] = {
      {"", 0},      {"Zażółć\tgęślą\r\njaźń", 0}, {"ab\x01", 3},       {"łą\x1f", 3}, {"a\x7f", 0},
      {"ż\xff", 2}, {"a\xef\xbf\xbe", 2},         {"a\xed\xa0\x80", 2}};
  for (const auto& p : przypadki) EXPECT_EQ(FirstCharOutsideXml(p.text), p.place) << Shortened(p.text);
}

TEST(Text, ShortenedIsOneShortLineOfValidText) {
  EXPECT_EQ(Shortened("Zażółć"), "Zażółć");
  EXPECT_EQ(Shortened("ŻÓŁWIE", 3), "ŻÓŁ…");
  EXPECT_EQ(Shortened("a\r\nb\tc"), "a  b c");
  EXPECT_EQ(Shortened("\xA3\xF3"
                      "d\x9F"),
            "??d?");  // another code page's bytes
  EXPECT_EQ(Utf8Length(Shortened(std::string(1 << 20, 'x'))), 61u);
}

}  // namespace
}  // namespace platform
