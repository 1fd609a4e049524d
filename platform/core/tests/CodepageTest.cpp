// Code pages: the Polish letters of each page both ways, every defined byte back to itself, and what
// happens to bytes and characters a page does not have.
#include <gtest/gtest.h>

#include "platform/core/Codepage.h"

namespace platform {
namespace {

constexpr const char* kPolishLetters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

struct PageCase {
  Codepage page;
  const char* name;
  const char* polishBytes;  // kPolishLetters in the page
};

class CodepagePolish : public ::testing::TestWithParam<PageCase> {};

TEST_P(CodepagePolish, LettersRoundTrip) {
  const auto& c = GetParam();
  EXPECT_EQ(ToUtf8(c.polishBytes, c.page), kPolishLetters);
  EXPECT_EQ(FromUtf8(kPolishLetters, c.page), c.polishBytes);
  EXPECT_EQ(ToUtf8("Faktura 12/2024 ~", c.page), "Faktura 12/2024 ~");
}

TEST_P(CodepagePolish, EveryDefinedByteComesBack) {
  const auto& c = GetParam();
  int defined = 0;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = ToUtf8(byte, c.page);
    EXPECT_TRUE(IsValidUtf8(text));
    if (text == "\xEF\xBF\xBD") continue;
    ++defined;
    EXPECT_EQ(FromUtf8(text, c.page), byte) << c.name << " byte " << b;
  }
  EXPECT_EQ(defined, c.page == Codepage::Cp1250 ? 123 : 128);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CodepagePolish,
    ::testing::Values(PageCase{Codepage::Cp1250, "Cp1250",
                               "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
                      PageCase{Codepage::Cp852, "Cp852",
                               "\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD"},
                      PageCase{Codepage::Mazovia, "Mazovia",
                               "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codepage, WhatAPageCannotHold) {
  EXPECT_EQ(ToUtf8("\x81", Codepage::Cp1250), "\xEF\xBF\xBD");
  EXPECT_EQ(FromUtf8("€ 5", Codepage::Cp852), "? 5");
  EXPECT_EQ(FromUtf8("€ 5", Codepage::Cp1250), "\x80 5");
  EXPECT_EQ(FromUtf8("日本", Codepage::Mazovia), "??");
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b",
                     Codepage::Cp1250),
            "a?b");  // invalid UTF-8 in
  EXPECT_EQ(ToUtf8("a\xC5"
                   "b",
                   Codepage::Utf8),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(FromUtf8("żółw", Codepage::Utf8), "żółw");
  // box drawing of DOS reports
  EXPECT_EQ(ToUtf8("\xC9\xCD\xBB", Codepage::Cp852), "╔═╗");
  EXPECT_EQ(ToUtf8("\xC9\xCD\xBB", Codepage::Mazovia), "╔═╗");
}

TEST(Codepage, Utf8Validity) {
  const struct {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"zażółć", true},
      {"\xF0\x9F\x98\x80", true},   // outside the basic plane
      {"\xC0\x80", false},          // overlong NUL
      {"\xE0\x80\xAF", false},      // overlong slash
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC5", false},              // cut short
      {"\xB9", false},              // a lone continuation byte (CP1250 'ą')
      {"a\xE2\x82", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Codepage, GuessesTheSuitesIniFiles) {
  EXPECT_EQ(ToUtf8Guess("Nazwa=Zakład"), "Nazwa=Zakład");
  EXPECT_EQ(ToUtf8Guess("Nazwa=Zak\xB3"
                        "ad"),
            "Nazwa=Zakład");
  EXPECT_EQ(ToUtf8Guess("\xEF\xBB\xBF[Firma]"), "[Firma]");
  EXPECT_EQ(ToUtf8Guess(""), "");
}

}  // namespace
}  // namespace platform
