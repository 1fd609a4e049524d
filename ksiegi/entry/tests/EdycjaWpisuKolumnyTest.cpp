// Every column of the document row through the entry form, on both backends: a stored row holding a
// value in each column is loaded, found unchanged and written back byte for byte; and a change of any
// column the form shows, made to the row under the loaded form, is seen by the change test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
namespace k = kolumny::WPISY;

class EdycjaWpisuKolumnyTest : public FirmaWpisow {
 protected:
  void SetUp() override {
    FirmaWpisow::SetUp();
    if (IsSkipped()) return;
    // A rented car's fuel account: the chart gives the rental kind and the registration number.
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 403},
                           {kolumny::KONTA::NAZWA, "Paliwo"},
                           {kolumny::KONTA::KSIEGA, 13},
                           {kolumny::KONTA::REJESTR, 2},
                           {kolumny::KONTA::NAJEM_TYP, 1},
                           {kolumny::KONTA::NUMER_REJ, "WX 12345"}});
  }
};

// The same value changed as a user saving meanwhile would change it: another text, number, date or mark.
Value inna(const Value& v, char typ) {
  switch (typ) {
    case 'C':
    case 'M': {
      std::string tekst = platform::AllTrim(v.toText());
      if (tekst.empty()) return Value("X");
      tekst.back() = tekst.back() == 'X' ? 'Y' : 'X';
      return Value(tekst);
    }
    case 'N':
      return Value(v.toNumber() + platform::Decimal(1));
    case 'D':
      return Value(v.toDate().isEmpty() ? Date::fromYmd(2024, 3, 1) : v.toDate() + 1);
    default:
      return Value(!v.toLogical());
  }
}

// A document row as the form writes it, with a value in every column the form keeps for it.
struct Wiersz {
  const char* opis;
  std::function<void(platform::Firma&)> firma;
  std::string numer;
  std::vector<platform::testing::Pole> pola;
  // The columns the document does not show: a change of theirs is none of the form's.
  std::set<std::string> niewidoczne;
};

// The contractor's data as the catalogue has them: the save writes them anew.
std::vector<platform::testing::Pole> zKontrahentem(std::vector<platform::testing::Pole> pola) {
  for (const platform::testing::Pole& p : std::initializer_list<platform::testing::Pole>{
           {k::NAZWA_SKR, "NOWAK"},
           {k::NIP_KOD, "PL"},
           {k::NIP, "7010005518"},
           {k::NAZWA_PEL, "Jan Nowak Handel"},
           {k::ADRES, "ul. Polna 1"},
           {k::KOD, "00-950"},
           {k::MIASTO, "Warszawa"},
           {k::KRAJ, "Polska"},
           // What others write: the posting, storno, the duplicates' mark and the users.
           {k::STORNO, true},
           {k::PKPIR, 7},
           {k::ZDUPLDOK, true},
           {k::WST_UZYTK, "ANNA"},
           {k::ZMI_UZYTK, "ANNA"}}) {
    pola.push_back(p);
  }
  return pola;
}

TEST_P(EdycjaWpisuKolumnyTest, EveryColumnOfAStoredRowComesBackThroughTheFormAndEachChangeIsSeen) {
  // Not shown by a document of 2024: the transition-period rates, the OSS euro rate (no OSS sale) and the
  // book's sum columns 9 and 15.
  const std::set<std::string> niewidoczne = {"NETTO81", "VAT81", "NETTO82",  "VAT82", "NETTO83", "VAT83",
                                             "NETTO84", "VAT84", "KURS_EUR", "K_9",   "K_15"};
  const std::vector<Wiersz> wiersze = {
      {"a purchase in euro on a rented car's account, with its marks, dates and payment",
       [](platform::Firma& f) { f.kasowyPIT = true; }, "FZ/7/2024",
       zKontrahentem({{k::UID, "ABCDEFGHIJ"},
                      {k::UID_SYNC, 1},
                      {k::DORV_REF, "7010005518-20240313-ABCDEF-12"},
                      {k::DORV_DATA, Date::fromYmd(2024, 3, 13)},
                      {k::KONTO, 403},
                      {k::KSIEGA, 13},
                      {k::DATA, Date::fromYmd(2024, 3, 12)},
                      {k::DZIEN, 14},
                      {k::MIES_KS, 3},
                      {k::DATA_ZDAR, Date::fromYmd(2024, 3, 11)},
                      {k::OPIS, "Zakup paliwa"},
                      {k::UWAGI, "uwaga do dokumentu"},
                      {k::REJESTR, 2},
                      {k::BRUTTO, n("123.00")},
                      {k::DATA_OTRZ, Date::fromYmd(2024, 3, 14)},
                      {k::DATA_SPRZ, Date::fromYmd(2024, 3, 10)},
                      {k::DATA_DOST, Date::fromYmd(2024, 3, 10)},
                      {k::MIES_VAT, 3},
                      {k::ROK_VAT, 2024},
                      {k::MIES_VAT_D, 3},
                      {k::ROK_VAT_D, 2024},
                      {k::MIES_VAT_O, 3},
                      {k::ROK_VAT_O, 2024},
                      {k::KOREKTA, true},
                      {k::ZDROW, n("40.00")},
                      {k::ROZL_TYP, 2},
                      {k::FORMA_P, "przelew"},
                      {k::TERMIN_P, Date::fromYmd(2024, 3, 26)},
                      {k::TYP_FAKT, 7},
                      {k::OZN_VAT, "FP"},
                      {k::NAZWA_USL, "transport"},
                      {k::BEZODL_P, n("0.00")},
                      {k::MAXODL, n("1500.00")},
                      {k::KUP, true},
                      {k::WARTOSC_R, n("123.00")},
                      {k::BEZKUP_P, n("0.00")},
                      {k::WALUTA, "EUR"},
                      {k::KURS, n("4.3210")},
                      {k::TABELA, "050/A/NBP/2024"},
                      {k::TABELA_D, Date::fromYmd(2024, 3, 11)},
                      {k::KURSV, n("4.3210")},
                      {k::TABELAV, "049/A/NBP/2024"},
                      {k::TABELA_DV, Date::fromYmd(2024, 3, 8)},
                      {k::KAS_PIT, true},
                      {k::GTU_01, true},
                      {k::TP, true},
                      {k::NOTATKI, "pierwsza linia\r\ndruga linia"},
                      {k::OPIS_KDBR, "prace badawcze"},
                      {k::WARTOSC_Z, n("50.00")},
                      {k::NETTO22, n("100.00")},
                      {k::VAT22, n("23.00")},
                      {k::NSP_OGOL, true},
                      {k::NAJEM_TYP, 1},
                      {k::NUMER_REJ, "WX 12345"}}),
       niewidoczne},
      {"a sale at every rate, with an e-invoice type, a bad debt and every mark",
       [](platform::Firma& f) { f.kasowyPIT = true; }, "FV/9/2024",
       zKontrahentem({{k::UID, "KLMNOPQRST"},
                      {k::UID_SYNC, 1},
                      {k::DORV_TYP, "DI"},
                      {k::KONTO, 201},
                      {k::KSIEGA, 7},
                      {k::DATA, Date::fromYmd(2024, 3, 5)},
                      {k::DZIEN, 6},
                      {k::MIES_KS, 3},
                      {k::DATA_ZDAR, Date::fromYmd(2024, 3, 4)},
                      {k::OPIS, "Sprzedaż towarów"},
                      {k::REJESTR, 1},
                      {k::BRUTTO, n("1450.50")},
                      {k::DATA_SPRZ, Date::fromYmd(2024, 3, 3)},
                      {k::DATA_DOST, Date::fromYmd(2024, 3, 3)},
                      {k::MIES_VAT, 3},
                      {k::ROK_VAT, 2024},
                      {k::MIES_VAT_D, 3},
                      {k::ROK_VAT_D, 2024},
                      {k::N_ZDROW, true},
                      {k::ROZL_TYP, 1},
                      {k::FORMA_P, "gotówka"},
                      {k::TERMIN_P, Date::fromYmd(2024, 3, 5)},
                      {k::ZLY_DLUG_D, Date::fromYmd(2024, 2, 29)},
                      {k::WARTOSC_R, n("1450.50")},
                      {k::WARTOSC_Z, n("1450.50")},
                      {k::KAS_PIT, true},
                      {k::GTU_02, true},
                      {k::GTU_03, true},
                      {k::GTU_04, true},
                      {k::GTU_05, true},
                      {k::GTU_06, true},
                      {k::GTU_07, true},
                      {k::GTU_08, true},
                      {k::GTU_09, true},
                      {k::GTU_10, true},
                      {k::GTU_11, true},
                      {k::GTU_12, true},
                      {k::GTU_13, true},
                      {k::SW, true},
                      {k::EE, true},
                      {k::WSTO_EE, true},
                      {k::IED, true},
                      {k::TT_WNT, true},
                      {k::TT_D, true},
                      {k::MR_T, true},
                      {k::MR_UZ, true},
                      {k::I_42, true},
                      {k::I_63, true},
                      {k::B_SPV, true},
                      {k::B_SPV_DOST, true},
                      {k::B_MPV_PROW, true},
                      {k::ZLY_DLUG, true},
                      {k::KAS_VAT, true},
                      {k::NETTO22, n("1000.00")},
                      {k::VAT22, n("230.00")},
                      {k::NETTO07, n("100.00")},
                      {k::VAT07, n("8.00")},
                      {k::NETTO03, n("50.00")},
                      {k::VAT03, n("2.50")},
                      {k::NETTO0, n("10.00")},
                      {k::NETTOZWOL, n("20.00")},
                      {k::NETTO_NP, n("30.00")}}),
       niewidoczne},
  };
  // Kept by others, never compared by the form: the posting, storno and duplicates, the users, the
  // attachments' mark, the contractor's data (the catalogue's, written at each save) and the chart's
  // registration number (written when the account changes).
  const std::set<std::string> nieFormularza = {"ROK",       "ID",        "STORNO",    "PKPIR",     "ZDUPLDOK",
                                               "WST_UZYTK", "ZMI_UZYTK", "ZALACZNIK", "NAZWA_PEL", "ADRES",
                                               "KOD",       "MIASTO",    "KRAJ",      "NUMER_REJ"};
  for (const auto& w : wiersze) {
    SCOPED_TRACE(w.opis);
    w.firma(firma());
    const std::string& numer = w.numer;
    platform::testing::Pola pola{{k::NUMER_DOK, w.numer}};
    pola.insert(pola.end(), w.pola.begin(), w.pola.end());
    DopiszWiersz("WPISY", pola);
    const long long r = rekord(numer);
    const auto zapisany = wiersz(numer);
    const int obszar = otworzNa(numer);
    platform::ScriptedDialogs dialogi;
    EdycjaWpisu e("Edycja dokumentu", obszar, r);
    EXPECT_FALSE(e.SaZmiany()) << "a stored row loaded is unchanged";
    {
      platform::Transakcja t;
      platform::Wybierz(obszar);
      ASSERT_TRUE(platform::GoTo(r));
      ASSERT_TRUE(e.ZapiszZmiany());
      t.commit();
    }
    const auto ponownie = wiersz(numer);
    for (const auto& [kolumna, wartosc] : zapisany) {
      EXPECT_EQ(ponownie.at(kolumna), wartosc) << kolumna << " written back through the form";
    }
    // Each column changed under the loaded form, one at a time, then put back.
    std::set<std::string> bezZmiany;
    for (const auto& c : platform::XdlTable("WPISY").columns) {
      if (nieFormularza.count(c.name)) continue;
      platform::Wybierz(obszar);
      ASSERT_TRUE(platform::GoTo(r));
      const Value byla = platform::FieldGet(c.name);
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut(c.name, inna(byla, c.type));
      platform::RecUnlock();
      if (!e.SaZmiany()) bezZmiany.insert(c.name);
      platform::Wybierz(obszar);
      ASSERT_TRUE(platform::GoTo(r));
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut(c.name, byla);
      platform::RecUnlock();
    }
    EXPECT_EQ(bezZmiany, w.niewidoczne) << "a column changed in the row that the change test does not see";
    EXPECT_FALSE(e.SaZmiany()) << "every column put back";
    e.destroy();
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
    firma() = platform::Firma();
    firma().wVat = true;
    firma().wVatWogole = true;
    firma().NIP = "5260250274";
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuKolumnyTest);

}  // namespace
}  // namespace ksiegi::testy
