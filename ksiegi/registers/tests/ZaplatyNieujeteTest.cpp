// Payments the cash methods cannot share out: paid in a third currency (neither the home currency nor
// the document's) or made to a document with rate amounts and a settlement value but a gross of 0. Each
// is reported by the register it would enter, which takes nothing of it: the VAT register, the lump-sum
// register and the tax book.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;

class ZaplatyNieujeteTest : public FirmaRejestrow {
 protected:
  // A document of the year and a payment of it on the date, in the payment's currency (empty: home).
  void dokument(int rok, Kolumny kolumny, const std::string& numer, const std::string& data) {
    kolumny.insert(kolumny.end(),
                   {{"NAZWA_SKR", "D"}, {"NIP", "5260250274"}, {"NUMER_DOK", numer}, {"DATA", data}});
    dopisz("DZIENNIK", kolumny, rok);
  }
  void zaplata(int rok, const std::string& numer, const std::string& dataDok, const std::string& data,
               const std::string& kwota, const std::string& waluta = {}) {
    Kolumny z{
        {"NAZWA_SKR", "D"}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", data}, {"KWOTA", kwota}};
    if (!waluta.empty()) z.emplace_back("WALUTA", waluta);
    dopisz("ZAPLATK", z, rok);
  }
  static size_t wierszy(int obszar) {
    EXPECT_GT(obszar, 0);
    if (obszar <= 0) return 0;
    platform::Wybierz(obszar);
    const size_t n = wiersze().size();
    platform::ZamknijZbior();
    return n;
  }
};

// The VAT walk takes a payment in the document's currency, so only the gross of 0 is left to report: a
// document whose settlement value is 123.00 while its gross is 0 has no base to share the payment by.
TEST_P(ZaplatyNieujeteTest, TheVatCashMethodReportsAGrossOfZero) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  dokument(2024,
           {{"MIES_VAT", "3"},
            {"ROK_VAT", "2024"},
            {"REJESTR", "5"},
            {"ROZL_TYP", "2"},
            {"OZN_VAT", "MK"},
            {"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"WARTOSC_R", "123.00"},
            {"BRUTTO", "0.00"}},
           "Z/0", "2024-03-06");
  zaplata(2024, "Z/0", "2024-03-06", "2024-03-21", "10.00");
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                                      "W metodzie kasowej dokument Z/0 dla D ma kwoty stawek bez kwoty "
                                      "brutto: zapłata nie została ujęta"}});
  EXPECT_EQ(wierszy(EwidencjaVat::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31))), 0u);
}

TEST_P(ZaplatyNieujeteTest, TheTaxBookCashMethodReportsAThirdCurrency) {
  dopisz("FIRMA", {{"KAS_PIT", "T"}}, 2025);
  dokument(2025,
           {{"KAS_PIT", "T"},
            {"DZIEN", "17"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "2"},
            {"WALUTA", "EUR"},
            {"KURS", "4.3000"},
            {"WARTOSC_R", "100.00"},
            {"BRUTTO", "430.00"},
            {"KSIEGA", "13"},
            {"K_13", "430.00"}},
           "W/USD", "2025-03-17");
  zaplata(2025, "W/USD", "2025-03-17", "2025-04-10", "37.00", "USD");
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                                      "W metodzie kasowej PIT dla dokumentu W/USD waluta zapłaty USD jest "
                                      "obca i inna niż waluta dokumentu EUR"}});
  EXPECT_EQ(wierszy(PodatkowaKsiegaPrzychodowIRozchodow::otworz(Date::fromYmd(2025, 4, 1),
                                                                Date::fromYmd(2025, 4, 30))),
            0u);
}

TEST_P(ZaplatyNieujeteTest, TheLumpSumCashMethodReportsAThirdCurrencyAndAGrossOfZero) {
  firma().ryczalt = true;
  firma().pkpir = false;
  platform::host().Ryczalt = true;
  EwidencjaPrzychodow::aWspolnik.clear();
  dopisz("ROK", {{"ROK_KS", "2025"}, {"STAWKAR1", "17"}, {"STAWKAR2", "15"}});
  dopisz("FIRMA", {{"KAS_PIT", "T"}}, 2025);
  setYear(2025);
  const Kolumny sprzedaz{{"DATA_ZDAR", "2025-03-05"}, {"DZIEN", "5"},    {"MIES_KS", "3"}, {"REJESTR", "1"},
                         {"ROZL_TYP", "1"},           {"KAS_PIT", "T"},  {"KSIEGA", "1"},  {"K_7", "100.00"},
                         {"NETTO22", "100.00"},       {"VAT22", "23.00"}};
  Kolumny wEuro = sprzedaz;
  wEuro.insert(wEuro.end(),
               {{"WALUTA", "EUR"}, {"KURS", "4.3000"}, {"WARTOSC_R", "28.60"}, {"BRUTTO", "123.00"}});
  dokument(2025, wEuro, "F/USD", "2025-03-05");
  zaplata(2025, "F/USD", "2025-03-05", "2025-04-10", "30.00", "USD");
  Kolumny bezBrutto = sprzedaz;
  bezBrutto.insert(bezBrutto.end(), {{"WARTOSC_R", "123.00"}, {"BRUTTO", "0.00"}});
  dokument(2025, bezBrutto, "F/0", "2025-03-05");
  zaplata(2025, "F/0", "2025-03-05", "2025-04-11", "10.00");
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie,
        "W metodzie kasowej PIT dla dokumentu F/USD waluta zapłaty USD jest obca i inna niż waluta dokumentu "
        "EUR"},
       {DialogKind::Niepowodzenie,
        "W metodzie kasowej PIT dokument F/0 dla D nie ma kwoty, od której można wyliczyć "
        "udział zapłaty: zapłata nie została ujęta."}});
  EXPECT_EQ(wierszy(EwidencjaPrzychodow::otworz(Date::fromYmd(2025, 4, 1), Date::fromYmd(2025, 4, 30))), 0u);
}

KSIEGI_BOTH_BACKENDS(ZaplatyNieujeteTest);

}  // namespace
}  // namespace ksiegi::testy
