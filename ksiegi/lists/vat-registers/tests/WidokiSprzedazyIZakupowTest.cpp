// The sales and purchase register views on the fixture year: their rows are those the builder puts in
// the register of the period under the view's condition, and their footer totals are the builder's
// totals to the grosz; the period chosen on the bar, the title and the frames of the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"
#include "ksiegi/lists/vat-registers/tests/RokWidokow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Words.h"
#include "platform/ui/Button.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::Value;
namespace D = kolumny::DZIENNIK;

class WidokiSprzedazyIZakupow : public RokWidokow {};

struct Przypadek {
  const char* nazwa;
  bool sprzedaz;
  int miesiac;
  bool kwartalnie;  // the month's quarter settled quarterly
  std::vector<std::string> numery;
  const char* netto23;  // the footer of "Netto 23%", worked out by hand
  const char* vat23;
};

// The builder's register of the days, walked row by row: the totals of the rows of the view's side.
struct Sumy {
  Decimal brutto, netto, vat, netto22, vat22;
  std::vector<std::string> numery;
};
Sumy zBudowy(const char* typ, platform::Date od, platform::Date doDnia, bool sprzedaz) {
  Sumy s;
  platform::KontekstZbioru obszar;
  const int area = EwidencjaVat::otworz(od, doDnia, std::nullopt, std::nullopt, std::string(typ));
  platform::Wybierz(area);
  const auto& f = *platform::host().oFirma;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    const long long rejestr = platform::FieldN(D::REJESTR).toLongLong();
    const long long typFakt = platform::FieldN(D::TYP_FAKT).toLongLong();
    const bool strona = sprzedaz ? rejestr == 1 : rejestr >= 2 && rejestr <= 13;
    if (!strona || (typFakt >= 12 && typFakt < 16)) continue;
    s.numery.push_back(platform::AllTrim(platform::FieldC(D::NUMER_DOK)));
    s.brutto += podstawy::StawkiVAT::FieldTotalBrutto(true, f.NettoNiePodlegaVAT, f.NettoZwolnioneVAT);
    s.netto += podstawy::StawkiVAT::FieldTotalNetto(true, f.NettoNiePodlegaVAT, f.NettoZwolnioneVAT);
    s.vat += podstawy::StawkiVAT::FieldTotalVat();
    s.netto22 += platform::FieldN(D::NETTO22);
    s.vat22 += platform::FieldN(D::VAT22);
  }
  platform::ZamknijZbior();
  return s;
}

TEST_P(WidokiSprzedazyIZakupow, ShowTheBuildersRowsAndTotalsOfThePeriod) {
  const Przypadek przypadki[] = {
      {"marzec, sprzedaż", true, 3, false, {"FV/1/03", "FV/2/03", "KOR/1/03"}, "5200.00", "1196.00"},
      {"marzec, zakupy", false, 3, false, {"FZ/1", "FZ/2", "FZ/3", "FZ/5"}, nullptr, nullptr},
      {"II kwartał kwartalnie, sprzedaż (z OSS i IOSS, bez ulgi na złe długi poza okresem)",
       true,
       5,
       true,
       {},
       nullptr,
       nullptr},
      {"grudzień, zakupy", false, 12, false, {"Z/12/1", "Z/12/2", "Z/12/3", "Z/12/4"}, "110.00", "25.30"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    platform::host().Vat_KW = {false, p.kwartalnie, false, false};
    platform::host().MiesiacKsiegowy = p.miesiac;
    std::shared_ptr<PlanEwidencjiVat> okno;
    if (p.sprzedaz) {
      auto o = std::make_shared<PlanEwidencjiVATSprzedazy>();
      ASSERT_TRUE(o->init());
      okno = o;
    } else {
      auto o = std::make_shared<PlanEwidencjiVatZakupow>();
      ASSERT_TRUE(o->init());
      okno = o;
    }
    const int q = (p.miesiac + 2) / 3;
    const platform::Date od = platform::PierwszyDzienMiesiaca(2024, p.kwartalnie ? 3 * q - 2 : p.miesiac);
    const platform::Date doDnia = platform::OstatniDzienMiesiaca(2024, p.kwartalnie ? 3 * q : p.miesiac);
    const Sumy s =
        zBudowy(p.sprzedaz ? EwidencjaVat::kSprzedazy : EwidencjaVat::kZakupow, od, doDnia, p.sprzedaz);
    auto& przegladarka = *okno->Przegladarka;
    // The same rows; the list keeps its own index order.
    auto pokazane = numery(*okno);
    auto zbudowane = s.numery;
    std::sort(pokazane.begin(), pokazane.end());
    std::sort(zbudowane.begin(), zbudowane.end());
    EXPECT_EQ(pokazane, zbudowane);
    if (!p.numery.empty()) {
      EXPECT_EQ(pokazane, p.numery);
    }
    EXPECT_EQ(suma(przegladarka, "Brutto"), Value(s.brutto));
    EXPECT_EQ(suma(przegladarka, "Netto"), Value(s.netto));
    EXPECT_EQ(suma(przegladarka, "VAT"), Value(s.vat));
    EXPECT_EQ(suma(przegladarka, "Netto 23%"), Value(s.netto22));
    EXPECT_EQ(suma(przegladarka, "VAT 23%"), Value(s.vat22));
    if (p.netto23) {
      EXPECT_EQ(suma(przegladarka, "Netto 23%").toNumber(), Decimal::parse(p.netto23));
      EXPECT_EQ(suma(przegladarka, "VAT 23%").toNumber(), Decimal::parse(p.vat23));
    }
    const std::string rodzaj = p.sprzedaz ? "Ewidencja VAT sprzedaży na " : "Ewidencja VAT zakupów na ";
    EXPECT_EQ(okno->title(), rodzaj + (p.kwartalnie ? platform::Kwartaly(q)
                                                    : platform::Lower(platform::MiesiacE(p.miesiac))));
    okno->destroy();
  }
}

// Opening in May of a quarterly second quarter shows the quarter; May's button shows May alone; the
// refresh after a change of the books shows the quarter again.
TEST_P(WidokiSprzedazyIZakupow, AQuarterlyQuarterOpensWholeAndAMonthButtonNarrowsIt) {
  platform::host().Vat_KW = {false, true, false, false};
  platform::host().MiesiacKsiegowy = 5;
  PlanEwidencjiVATSprzedazy okno;
  ASSERT_TRUE(okno.init());
  EXPECT_EQ(okno.Filtr[0], Value(4));
  EXPECT_EQ(okno.Filtr[1], Value(2));
  EXPECT_FALSE(okno.Zaznacznik[0]);
  EXPECT_TRUE(okno.Zaznacznik[1]);
  EXPECT_EQ(okno.title(), "Ewidencja VAT sprzedaży na II kwartał");
  const auto kwiecien = numery(okno);
  EXPECT_NE(std::find(kwiecien.begin(), kwiecien.end(), "OSS/1"), kwiecien.end());

  okno.filtruj(5, false);
  EXPECT_EQ(okno.title(), "Ewidencja VAT sprzedaży na maj");
  EXPECT_TRUE(okno.Zaznacznik[0]);
  for (const auto& n : numery(okno)) EXPECT_NE(n, "E/1") << "a document of April in May";

  zmianaKsiag();
  okno.setInputFocus();
  EXPECT_EQ(okno.title(), "Ewidencja VAT sprzedaży na II kwartał");
  okno.destroy();
}

// The footers of the general, sales and purchase registers are the cells of their columns added up, each
// as the row shows it, read by the engine without a walk of the rows. One-stop-shop rows are converted
// row by row to the grosz: three of 0.01 SEK at 0.4449 show 0.00 each (their 0.03 converted at once
// would give 0.01), one of 10.05 at the same rate shows 4.47; exempt and not-taxed amounts are left out
// of the net as the columns leave them.
TEST_P(WidokiSprzedazyIZakupow, TheFootersAreTheCellsAddedUpWithoutAWalk) {
  podstawy::Waluta::musiIstniec("SEK");
  const std::string oss = "REJESTR=1 | TYP_FAKT=23 | WALUTA=SEK | KURS=0.4449 | KURS_EUR=11.4321 | ";
  int n = 0;
  // A November document of the columns given as "NAME=value | ...".
  const auto dokument = [&n](const std::string& kolumny) {
    Kolumny k = {{"NAZWA_SKR", "KUNDE"},      {"NUMER_DOK", "N/" + std::to_string(++n)},
                 {"DATA", "2024-11-05"},      {"DATA_DOST", "2024-11-05"},
                 {"DATA_OTRZ", "2024-11-05"}, {"DZIEN", "5"},
                 {"MIES_KS", "11"},           {"MIES_VAT", "11"},
                 {"ROK_VAT", "2024"}};
    for (const std::string& para : platform::Split(kolumny, "|")) {
      const std::string p = platform::AllTrim(para);
      const auto rowna = p.find('=');
      k.emplace_back(p.substr(0, rowna), p.substr(rowna + 1));
    }
    dopisz("DZIENNIK", k, 2024);
  };
  for (int i = 0; i < 3; ++i) dokument(oss + "NETTO22=0.01 | VAT22=0.01 | BRUTTO=0.02");
  dokument(oss + "NETTO22=10.05 | VAT22=2.51 | BRUTTO=12.56");
  dokument(
      "REJESTR=1 | TYP_FAKT=21 | WALUTA=EUR | KURS=4.3215 | KURS_EUR=1.0000 | NETTO22=0.03 | VAT22=0.01 | "
      "BRUTTO=0.04");
  dokument("REJESTR=1 | NETTO22=100.00 | VAT22=23.00 | NETTOZWOL=7.00 | NETTO_NP=3.00 | BRUTTO=133.00");
  dokument("REJESTR=5 | NETTO07=50.00 | VAT07=4.00 | NETTO_NP=5.55 | BEZODL=2.00 | BRUTTO=61.55");
  firma().NettoZwolnioneVAT = true;
  zmianaKsiag();
  platform::host().MiesiacKsiegowy = 11;
  const auto sprawdz = [](PlanRejestru& okno) {
    stopkaToSumaKomorek(*okno.Przegladarka);
    okno.destroy();
  };
  {
    SCOPED_TRACE("rejestry VAT");
    auto okno = std::make_shared<PlanRejestru>();
    ASSERT_TRUE(okno->init());
    sprawdz(*okno);
  }
  {
    SCOPED_TRACE("sprzedaż");
    auto okno = std::make_shared<PlanEwidencjiVATSprzedazy>();
    ASSERT_TRUE(okno->init());
    sprawdz(*okno);
  }
  {
    SCOPED_TRACE("zakupy");
    auto okno = std::make_shared<PlanEwidencjiVatZakupow>();
    ASSERT_TRUE(okno->init());
    sprawdz(*okno);
  }
}

KSIEGI_BOTH_BACKENDS(WidokiSprzedazyIZakupow);

}  // namespace
}  // namespace ksiegi::testy
