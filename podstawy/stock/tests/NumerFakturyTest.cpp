// Invoice numbers made and taken apart under the company's format of the year, on both backends.
#include <gtest/gtest.h>

#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/NumeracjaFaktur.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/NumerFaktury.h"

namespace podstawy {
namespace {

// Checks invoice numbers in both directions: building the text from year, month, number and third
// part under a format, and reading the parts back. The first test passes the format in, while the
// fixture test stores it in the year's FIRMA row and lets the functions look it up. Later tests
// cover which formats are accepted and whether the numbers below a document are used, with message
// boxes scripted and the numbering module replaced by a lambda.
TEST(NumerFaktury, MadeAndTakenApart) {
  struct Przypadek {
    const char* format;
    int rok, miesiac;
    long long numer;
    const char* trzeci;
    const char* tekst;  // what zrob makes
  };
  // Upper-case tokens pad with zeros to their length and lower-case ones do not, so 7 in March
  // under "nnnnn/mm/RR" is "7/3/24". A number longer than its token is kept whole, as 12345 under
  // "NNNN". Other letters are copied, including the lone R before "YYYY".
  const Przypadek przypadki[] = {
      {NumerFaktury::kFormatRoczny, 2024, 3, 15, "", "00015/2024"},
      {NumerFaktury::kFormatMiesieczny, 2024, 3, 15, "ABC", "00015/03/2024/ABC"},
      {"nnnnn/mm/RR", 2024, 3, 7, "", "7/3/24"},
      {"FA-NNNN-YYYY", 2024, 11, 123, "", "FA-0123-2024"},
      {"RYYYY/NNNNN", 2024, 1, 12, "", "R2024/00012"},
      {"nn-YY", 2025, 1, 4, "", "4-25"},
      {"NNNN/RRRR", 2024, 1, 12345, "", "12345/2024"},
      {"NNNNN/RRRR-CCCCCCCCC", 2024, 1, 1, "", "00001/2024-"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.format);
    EXPECT_EQ(NumerFaktury::zrob(p.rok, p.miesiac, p.numer, p.trzeci, p.format), p.tekst);
    EXPECT_EQ(NumerFaktury::numer(p.tekst, p.format), p.numer);
    EXPECT_EQ(NumerFaktury::rok(p.tekst, p.format), p.rok);
    // The month can be read back only when the format has a token for it.
    if (std::string(p.format).find("MM") != std::string::npos ||
        std::string(p.format).find("mm") != std::string::npos) {
      EXPECT_EQ(NumerFaktury::miesiac(p.tekst, p.format), p.miesiac);
    }
    EXPECT_EQ(NumerFaktury::trzeciCzlon(p.tekst, p.format), p.trzeci);
  }
  // A part longer than its token is read whole, and the parts after it are still found.
  EXPECT_EQ(NumerFaktury::numer("12345/03/2024", "NNNN/MM/RRRR"), 12345);
  EXPECT_EQ(NumerFaktury::miesiac("12345/03/2024", "NNNN/MM/RRRR"), 3);
  EXPECT_EQ(NumerFaktury::rok("12345/03/2024", "NNNN/MM/RRRR"), 2024);
  // Two-digit years are counted from 2000, so "24" gives 2024 and "00" gives 2000. A text without
  // a year also ends up as 2000, so that result does not prove a year was present.
  EXPECT_EQ(NumerFaktury::rok("00015/24", "NNNNN/RR"), 2024);
  EXPECT_EQ(NumerFaktury::rok("00015/00", "NNNNN/RR"), 2000);
  EXPECT_EQ(NumerFaktury::rok("00015", "NNNNN/RRRR"), 2000) << "no year part";
  EXPECT_EQ(NumerFaktury::numer("7/2024", "nnnnn/RRRR"), 7);
  // The third part ends at the next slash, but its length is not cut, as the 11 letters below
  // show.
  EXPECT_EQ(NumerFaktury::trzeciCzlon("1/2024/AB/CD", NumerFaktury::kFormatRoczny), "AB");
  EXPECT_EQ(NumerFaktury::trzeciCzlon("1/2024/ABCDEFGHIJK", NumerFaktury::kFormatRoczny), "ABCDEFGHIJK");
  // The outer blanks are trimmed and the inner one kept; 9 characters and 36 blanks make a search
  // text of 45.
  EXPECT_EQ(NumerFaktury::doWyszukiwania("  FA 1/2024 "), std::string("FA 1/2024") + std::string(36, ' '));
}

class NumerFakturyTest : public platform::testing::DataTest {
 protected:
  // Writes the numbering settings of one year, reusing its row if there is one. It returns void
  // because the ASSERT macros leave the function with a plain return.
  void firma(int rok, const char* format, int typ) {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM FIRMA WHERE ROK={1}", {rok})) {
      ASSERT_TRUE(platform::RecLock());
    } else {
      ASSERT_TRUE(obszar.otworz("FIRMA")) << platform::OstatniBladDanych();
      ASSERT_TRUE(platform::RecAppend());
      // The year is set on a new row only, since an existing row was found by it.
      platform::FieldPut("ROK", rok);
    }
    platform::FieldPut("FORMAT_FA", format);
    platform::FieldPut("TYP_NUMER", typ);
    platform::RecUnlock();
  }
};

TEST_P(NumerFakturyTest, FormatOfTheYear) {
  EXPECT_EQ(NumerFaktury::format(2031), NumerFaktury::kFormatRoczny) << "a year that has no table";
  firma(2024, "", 1);
  // With an empty format text the type decides: 1 is monthly, 0 is yearly, and 7, which is
  // neither, later gives an empty number.
  EXPECT_EQ(NumerFaktury::format(), NumerFaktury::kFormatMiesieczny);
  EXPECT_EQ(NumerFaktury::zrob(2024, 3, 12), "00012/03/2024");
  EXPECT_TRUE(NumerFaktury::formatZawieraMiesiac());
  // The index is the year, a two-digit month and a five-digit number: 2024, 03, 00015. Without a
  // number it is just the prefix for that month.
  EXPECT_EQ(NumerFaktury::indeks(2024, 3, 15), "20240300015");
  EXPECT_EQ(NumerFaktury::indeks(2024, 3), "202403");
  // A change of the format is seen at the next call.
  firma(2024, "", 0);
  EXPECT_EQ(NumerFaktury::zrob(2024, 3, 12), "00012/2024");
  // Under a yearly format the month becomes 00 although 3 was passed, so the numbers of a year
  // sort in one sequence.
  EXPECT_EQ(NumerFaktury::indeks(2024, 3, 15), "20240000015");
  firma(2024, "", 7);
  EXPECT_EQ(NumerFaktury::zrob(2024, 3, 12), "");
  // A format text of its own overrides the type: type 1 would be monthly, yet this format has no
  // month.
  firma(2024, "FA-NNNN-YYYY", 1);
  EXPECT_EQ(NumerFaktury::zrob(2024, 11, 123), "FA-0123-2024");
  EXPECT_FALSE(NumerFaktury::formatZawieraMiesiac());
  // The current row's number under its year's format.
  firma(2024, "NNNN/MM/RRRR", 1);
  {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.otworz("OBROTYD"));
    platform::testing::Dopisz({{kolumny::OBROTYD::ROK, 2024}, {kolumny::OBROTYD::FAKTURA, "12345/04/2024"}});
    // Month 04 can come only from the invoice text, as the row is given no month of its own.
    EXPECT_EQ(NumerFaktury::indeks(), "20240412345");
    EXPECT_EQ(NumerFaktury::numer(), 12345);
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::OBROTYD::FAKTURA, "");
    platform::RecUnlock();
    // An empty invoice gives eleven zeros, the same length as a full index.
    EXPECT_EQ(NumerFaktury::indeks(), "00000000000");
  }
}

KSIEGI_BOTH_BACKENDS(NumerFakturyTest);

}  // namespace
}  // namespace podstawy

namespace podstawy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

TEST(NumerFaktury, FormatRules) {
  // The month token must follow the number token, whichever numbering is chosen, and monthly
  // numbering requires one. The year may stand first. "RRRRR" is refused as a token of the wrong
  // length, and the mixed-case "Nn" does not count as a number.
  const struct {
    const char* format;
    int numeracja;
    const char* blad;  // part of the message, nullptr when it passes
  } przypadki[] = {
      {"NNNNN/RRRR", 0, nullptr},
      {"nn-YY", 0, nullptr},
      {"NNNNN/CCCCCCCCC", 0, "przynajmniej rok"},
      {"NNNNN/RRRRR", 0, "nie może zawierać \"RRRRR\""},
      {"RYYYY/NNNNN", 0, nullptr},
      {"NNNNN/RRRR", 1, "odrębna dla każdego miesiąca"},
      {"NNNNN/MM/RRRR", 1, nullptr},
      {"NNNNN/RR-mm", 1, nullptr},
      {"MM/NNNNN/RRRR", 1, "odrębna dla każdego miesiąca"},
      {"NNNNN/MM/RRRR", 0, nullptr},
      {"MM/NNNNN/RRRR", 0, "Jeżeli użyty jest miesiąc"},
      {"Nn/RRRR", 0, "musi zawierać numer faktury"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.format);
    ScriptedDialogs dialogi;
    dialogi.strict();
    // A message is scripted just for the rows that carry one, and the result must be true exactly
    // for the others.
    if (p.blad) dialogi.expect({DialogKind::Niepowodzenie, p.blad});
    EXPECT_EQ(NumerFaktury::walidujFormat(p.format, p.numeracja), p.blad == nullptr);
  }
}

class CiagloscTest : public platform::testing::DataTest {};

TEST_P(CiagloscTest, GapsBelowTheDocumentsOwnNumber) {
  // The stock module's invoice numbering: the numbers 12 and 15 are used.
  std::vector<long long> pytane;
  // The lambda records the numbers asked about and answers true for a free one; 12 to 15 count as
  // used. It captures pytane by reference, so the vector has to be declared before the registrar.
  const platform::ClassRegistrar numeracja{
      platform::ClassDef("NumeracjaFaktur")
          .classMethod(platform::ports::NumeracjaFaktur::wolny,
                       [&](int, const std::string&, int, long long k, const std::string&) {
                         pytane.push_back(k);
                         return k != 12 && k != 15 && k != 14 && k != 13;
                       })};
  {
    ScriptedDialogs dialogi;
    dialogi.strict();
    EXPECT_TRUE(NumerFaktury::sprawdzCzyZachowanaCiaglosc("00015/2024", false, "FA ", false));
    // For 15 the check walks down through the three numbers below it and stops at 12, so the free
    // 11 goes unnoticed.
    EXPECT_EQ(pytane, (std::vector<long long>{14, 13, 12})) << "the document's own number is not asked";
  }
  pytane.clear();
  {
    // Starting from 12, the first number asked is 11, which is free, so the warning names it and
    // the check answers false.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Pominięto fakturę 00011/2024. Proszę sprawdzić"}});
    dialogi.strict();
    EXPECT_FALSE(NumerFaktury::sprawdzCzyZachowanaCiaglosc("00012/2024", false, "FA ", false));
    ASSERT_EQ(dialogi.asked().size(), 1U);
    EXPECT_EQ(dialogi.asked()[0].request.caption, "Ostrzeżenie") << "a warning, under its own heading";
  }
  ScriptedDialogs dialogi;
  dialogi.strict();
  // Three ways to pass without a message: number 1 has nothing below it, the true flag lets 9
  // through although 8 is free, and the symbol "PZ " is not checked.
  EXPECT_TRUE(NumerFaktury::sprawdzCzyZachowanaCiaglosc("00001/2024", false, "FA ", false));
  EXPECT_TRUE(NumerFaktury::sprawdzCzyZachowanaCiaglosc("00009/2024", true, "FA ", false));
  EXPECT_TRUE(NumerFaktury::sprawdzCzyZachowanaCiaglosc("00009/2024", false, "PZ ", false));
}

KSIEGI_BOTH_BACKENDS(CiagloscTest);

}  // namespace
}  // namespace podstawy
