// A report printed to PDF and read back with pdftotext: the headings and the page header on every
// page, every row once, subtotals and totals where they belong, "Strona N z M", Polish letters, long
// texts wrapped (one longer than a page split between pages) and no word past the page's margins or
// over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "PdfText.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

const FirmaNaWydruku kFirma{"Biuro Rachunkowe Żółw sp. z o.o.", "ul. Źródlana 5/3, 00-950 Łódź",
                            "526-025-02-74"};

Raport rejestr(Orientacja orientacja = Orientacja::Pionowa) {
  Raport r;
  r.tytul = "Rejestr sprzedaży VAT";
  r.okres = "marzec 2024";
  r.filtr = "kontrahenci na literę Ż";
  r.firma = kFirma;
  r.orientacja = orientacja;
  r.kolumny = {{"Lp.", 4, FormatKomorki::Liczba},
               {"Data\rsprzedaży", 10, FormatKomorki::Data},
               {"Opis", 36},
               {"Netto", 12, FormatKomorki::Kwota, true},
               {"VAT", 10, FormatKomorki::Kwota, true}};
  return r;
}

// "słowo1 słowo2 ... słowoN": every word of a long text can be found again.
std::string words(const std::string& stem, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " " : "") + stem + std::to_string(i);
  return text;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Where the numbered word stands from `from` on, not taken for a longer number ("słowo1" in "słowo12").
size_t findWord(const std::string& text, const std::string& word, size_t from) {
  for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return at;
  }
  return std::string::npos;
}

// The line of the text that holds the part.
std::string lineWith(const std::string& text, const std::string& part) {
  const size_t at = text.find(part);
  if (at == std::string::npos) return {};
  const size_t begin = text.rfind('\n', at) + 1;
  return text.substr(begin, text.find('\n', at) - begin);
}

class WydrukRaportuTest : public ::testing::Test {
 protected:
  std::string pdf() const { return folder_.file("raport.pdf"); }
  TempFolder folder_;
};

TEST_F(WydrukRaportuTest, MultiPageReportReadsBackWhole) {
  constexpr int kKrajowe = 70, kEksport = 50;
  Decimal nettoKraj, vatKraj, nettoEksport;
  {
    WydrukRaportu wydruk(rejestr(), pdf());
    int lp = 0;
    wydruk.grupa("Sprzedaż krajowa");
    for (int i = 1; i <= kKrajowe; ++i) {
      const Decimal netto = Decimal::fromUnits(100000 + 12345 * i, 2),
                    vat = Zaokraglij(netto * Decimal::parse("0.23"), 2);
      nettoKraj += netto;
      vatKraj += vat;
      std::string opis = "Towar [" + std::to_string(i) + "] zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ";
      if (i == 10) opis += " " + words("dlugi", 60);
      if (i == 40) opis += " " + words("strona", 700);
      wydruk.wiersz({++lp, Date::fromYmd(2024, 3, 1 + i % 28), opis, netto, vat});
    }
    wydruk.grupa("Eksport");
    for (int i = 1; i <= kEksport; ++i) {
      const long long grosze = 5000LL * i;
      const Decimal netto = Decimal::fromUnits(grosze, 2);
      nettoEksport += netto;
      wydruk.wiersz({++lp, Date::fromYmd(2024, 3, 31), "Eksport [" + std::to_string(kKrajowe + i) + "]",
                     netto, Decimal()});
    }
    ASSERT_TRUE(wydruk.zakoncz());
  }

  const std::vector<std::string> pages = PdfPagesText(pdf());
  ASSERT_GE(pages.size(), 4u);
  const std::string all = Join(pages, "\f");
  const std::string total = " z " + std::to_string(pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("strona " + std::to_string(p + 1));
    EXPECT_EQ(countOf(pages[p], "Strona " + std::to_string(p + 1) + total), 1u);
    EXPECT_EQ(countOf(pages[p], "Strona "), 1u);
    const std::string headings = lineWith(pages[p], "Netto");
    EXPECT_NE(headings.find("Lp."), std::string::npos) << pages[p];
    EXPECT_NE(headings.find("Opis"), std::string::npos);
    EXPECT_NE(headings.find("VAT"), std::string::npos);
    EXPECT_NE(pages[p].find("sprzedaży"), std::string::npos);  // the heading's second line
    EXPECT_NE(pages[p].find("Biuro Rachunkowe Żółw sp. z o.o."), std::string::npos);
    EXPECT_NE(pages[p].find("Rejestr sprzedaży VAT"), std::string::npos);
  }
  // The title block heads the first page only.
  EXPECT_NE(pages[0].find("ul. Źródlana 5/3, 00-950 Łódź"), std::string::npos);
  EXPECT_NE(pages[0].find("NIP: 526-025-02-74"), std::string::npos);
  EXPECT_NE(pages[0].find("Okres: marzec 2024"), std::string::npos);
  EXPECT_NE(pages[0].find("Filtr: kontrahenci na literę Ż"), std::string::npos);
  EXPECT_EQ(countOf(all, "NIP: "), 1u);

  // Every row once, none lost or repeated at a page's end; dates and Polish letters as written.
  for (int i = 1; i <= kKrajowe + kEksport; ++i)
    EXPECT_EQ(countOf(all, "[" + std::to_string(i) + "]"), 1u) << i;
  EXPECT_EQ(countOf(all, "zażółć gęślą jaźń"), static_cast<size_t>(kKrajowe));
  EXPECT_EQ(countOf(all, "ĄĘŁŃÓŚŹŻ"), static_cast<size_t>(kKrajowe));
  EXPECT_NE(all.find("31.03.2024"), std::string::npos);
  EXPECT_NE(lineWith(all, "[1]").find("1 123,45"), std::string::npos) << lineWith(all, "[1]");

  // A long text wraps inside its column: all its words, in order, over several lines.
  size_t at = 0;
  for (int i = 1; i <= 60; ++i) {
    at = findWord(all, "dlugi" + std::to_string(i), at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_NE(lineWith(all, "dlugi1 "), lineWith(all, "dlugi60"));
  // One longer than a page goes on over the next, its words in order and none lost at the break.
  std::vector<size_t> pagesOfIt;
  at = 0;
  for (int i = 1; i <= 700; ++i) {
    at = findWord(all, "strona" + std::to_string(i), at);
    ASSERT_NE(at, std::string::npos) << i;
    pagesOfIt.push_back(
        static_cast<size_t>(std::count(all.begin(), all.begin() + static_cast<long>(at), '\f')));
  }
  EXPECT_GE(pagesOfIt.back(), pagesOfIt.front() + 1);

  // Subtotals close their groups, the totals the report.
  const size_t razemKraj = all.find("Razem Sprzedaż krajowa");
  ASSERT_NE(razemKraj, std::string::npos);
  EXPECT_GT(razemKraj, all.find("[70]"));
  EXPECT_LT(razemKraj, all.find("Eksport ["));
  const std::string razemKrajLine = lineWith(all, "Razem Sprzedaż krajowa");
  EXPECT_NE(razemKrajLine.find(FormatujKwote(nettoKraj)), std::string::npos) << razemKrajLine;
  EXPECT_NE(razemKrajLine.find(FormatujKwote(vatKraj)), std::string::npos) << razemKrajLine;
  const size_t razemEksport = all.find("Razem Eksport");
  EXPECT_GT(razemEksport, all.find("[120]"));
  EXPECT_NE(lineWith(all, "Razem Eksport").find(FormatujKwote(nettoEksport)), std::string::npos);
  EXPECT_NE(lineWith(all, "Razem Eksport").find("0,00"), std::string::npos);
  const std::string ogolem = lineWith(pages.back(), "Ogółem");
  EXPECT_NE(ogolem.find(FormatujKwote(nettoKraj + nettoEksport)), std::string::npos) << ogolem;
  EXPECT_NE(ogolem.find(FormatujKwote(vatKraj)), std::string::npos) << ogolem;
  EXPECT_GT(all.find("Ogółem"), razemEksport);

  // Nothing past the margins, nothing drawn over anything else.
  const PdfBoxes boxes = PdfWords(pdf());
  ASSERT_EQ(boxes.pages.size(), pages.size());
  for (const PdfWord& w : boxes.words) {
    const auto [width, height] = boxes.pages[w.page];
    EXPECT_GE(w.xMin, 39) << w.text;
    EXPECT_LE(w.xMax, width - 39) << w.text;
    EXPECT_GE(w.yMin, 29) << w.text;
    EXPECT_LE(w.yMax, height - 29) << w.text;
  }
  for (size_t i = 0; i < boxes.words.size(); ++i) {
    for (size_t j = i + 1; j < boxes.words.size() && boxes.words[j].page == boxes.words[i].page; ++j) {
      const PdfWord &a = boxes.words[i], &b = boxes.words[j];
      const bool overlap =
          a.xMin < b.xMax - 0.5 && b.xMin < a.xMax - 0.5 && a.yMin < b.yMax - 0.5 && b.yMin < a.yMax - 0.5;
      EXPECT_FALSE(overlap) << "„" << a.text << "” i „" << b.text << "” na stronie " << a.page + 1;
    }
  }
}

// Wherever the first group ends, the second's heading is never left alone at the foot of a page.
TEST_F(WydrukRaportuTest, GroupHeadingStaysWithItsFirstRow) {
  bool onFirst = false, onSecond = false;  // the range holds the point where the group moves on
  for (int before = 42; before <= 54; ++before) {
    {
      WydrukRaportu wydruk(rejestr(), pdf());
      wydruk.grupa("Pierwsza");
      for (int i = 1; i <= before; ++i) wydruk.wiersz({i, Date(), "Towar", Decimal(1), Decimal()});
      wydruk.grupa("Druga grupa");
      wydruk.wiersz({before + 1, Date(), "[Pierwszy z drugiej]", Decimal(1), Decimal()});
      ASSERT_TRUE(wydruk.zakoncz());
    }
    const std::vector<std::string> pages = PdfPagesText(pdf());
    size_t heading = pages.size(), row = pages.size();
    for (size_t p = 0; p < pages.size(); ++p) {
      if (pages[p].find("Druga grupa\n") != std::string::npos) heading = p;
      if (pages[p].find("[Pierwszy z drugiej]") != std::string::npos) row = p;
    }
    EXPECT_EQ(heading, row) << before << " wierszy przed grupą";
    (row == 0 ? onFirst : onSecond) = true;
  }
  EXPECT_TRUE(onFirst && onSecond) << "the second group does not move to the next page in the range tried";
}

TEST_F(WydrukRaportuTest, LandscapeReportIsWiderThanTall) {
  WydrukRaportu wydruk(rejestr(Orientacja::Pozioma), pdf());
  wydruk.wiersz({1, Date::fromYmd(2024, 3, 5), "Usługa", Decimal(100), Decimal(23)});
  ASSERT_TRUE(wydruk.zakoncz());
  const PdfBoxes boxes = PdfWords(pdf());
  ASSERT_EQ(boxes.pages.size(), 1u);
  EXPECT_GT(boxes.pages[0].first, boxes.pages[0].second);
}

TEST_F(WydrukRaportuTest, EmptyReportIsOnePageWithZeroTotals) {
  WydrukRaportu wydruk(rejestr(), pdf());
  ASSERT_TRUE(wydruk.zakoncz());
  const std::vector<std::string> pages = PdfPagesText(pdf());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Strona 1 z 1"), std::string::npos);
  EXPECT_NE(lineWith(pages[0], "Ogółem").find("0,00"), std::string::npos) << pages[0];
}

TEST_F(WydrukRaportuTest, TextInASummedColumnIsRefused) {
  WydrukRaportu wydruk(rejestr(), pdf());
  EXPECT_THROW(wydruk.wiersz({1, Date::fromYmd(2024, 3, 5), "x", Value("100,00"), Decimal()}),
               std::invalid_argument);
  EXPECT_THROW(wydruk.wiersz({1, Date(), "", Decimal(), Decimal(), "szósta"}), std::invalid_argument);
}

TEST_F(WydrukRaportuTest, FileThatCannotBeWrittenIsAFailureAndLeavesNothing) {
  WydrukRaportu wydruk(rejestr(), folder_.file("brak/folderu/raport.pdf"));
  wydruk.wiersz({1, Date::fromYmd(2024, 3, 5), "Usługa", Decimal(100), Decimal(23)});
  EXPECT_FALSE(wydruk.zakoncz());
  EXPECT_FALSE(std::filesystem::exists(folder_.file("brak")));
}

}  // namespace
}  // namespace platform
