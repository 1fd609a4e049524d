// The VAT settings inside the entry editor, on both backends: a sales document, a purchase document, a
// document with both sides and one whose side a register change switches are typed, show the dates
// and months of their sides only, store a side they lack empty, and reopen showing the same with no
// change to ask about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/EdycjaWpisuWarianty.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/entry/tests/FirmaWpisow.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::Value;
namespace k = kolumny::WPISY;

struct Strony {
  bool sprzedaz, zakup;
  bool operator==(const Strony&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Strony& s) {
  return o << (s.sprzedaz ? "sprzedaż" : "-") << "/" << (s.zakup ? "zakup" : "-");
}

// The sides the field shows: its sales-side inputs, its purchase-side inputs, each all or none.
Strony pokazane(const UstawieniaVat& u) {
  const bool sprzedaz = u.oDataSprzedazy->isVisible();
  EXPECT_EQ(u.oDataObowiazkuPodatkowego->isVisible(), sprzedaz);
  EXPECT_EQ(u.oMiesiacZaliczeniaDoVatDostawy->isVisible(), sprzedaz);
  const bool zakup = u.oDataOtrzymania->isVisible();
  EXPECT_EQ(u.oMiesiacZaliczeniaDoVatOtrzymania->isVisible(), zakup);
  EXPECT_EQ(u.oOdliczenieVAT->isVisible(), zakup);
  EXPECT_EQ(u.oNieZaliczajDoKup->isVisible(), zakup);
  return {sprzedaz, zakup};
}

class PoleUstawienVatWEdytorzeTest : public FirmaWpisow {};

TEST_P(PoleUstawienVatWEdytorzeTest, EachDocumentShowsAndStoresTheVatSidesItHas) {
  struct Przypadek {
    const char* numer;
    std::function<void(EdycjaWpisu&)> wpisz;
    Strony strony;
    // DATA_SPRZ, DATA_DOST, DATA_OTRZ; MIES_VAT_D, MIES_VAT_O, MIES_VAT; BEZODL_P, KUP
    std::vector<std::string> kolumny;
  };
  const auto rejestr = [](EdycjaWpisu& e, int r, int typ) {
    e.Pole[PoleWpisu::Rejestr]->UstawDana(r);
    e.WlaczeniePol();
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
    e.zmianaTypuTransakcji();
  };
  const std::vector<Przypadek> przypadki = {
      {"S/1",
       [&](EdycjaWpisu& e) {
         rejestr(e, 1, 0);
         e.oUstawieniaVat->oDataSprzedazy->enter("15.03.2024");
       },
       {true, false},
       {"2024-03-15", "2024-03-15", "", "3", "0", "3", "0", ".F."}},
      {"Z/1",
       [&](EdycjaWpisu& e) {
         rejestr(e, 2, 0);
         e.oUstawieniaVat->oDataOtrzymania->enter("14.03.2024");
         e.oUstawieniaVat->oOdliczenieVAT->enter("50");
         e.oUstawieniaVat->oNieZaliczajDoKup->check(true);
       },
       {false, true},
       {"", "", "2024-03-14", "0", "3", "3", "50", ".T."}},
      // An acquisition of goods within the EU: its VAT is due and deducted, the purchase month first.
      {"WNT/1",
       [&](EdycjaWpisu& e) {
         rejestr(e, 6, 1);
         e.oUstawieniaVat->oDataSprzedazy->enter("15.03.2024");
         e.oUstawieniaVat->oDataOtrzymania->enter("04.04.2024");
       },
       {true, true},
       {"2024-03-15", "2024-03-15", "2024-04-04", "3", "4", "4", "0", ".F."}},
      // A purchase turned into a sale by its register: the purchase side's deduction does not stay.
      {"ZS/1",
       [&](EdycjaWpisu& e) {
         rejestr(e, 2, 0);
         e.oUstawieniaVat->oDataOtrzymania->enter("14.03.2024");
         e.oUstawieniaVat->oOdliczenieVAT->enter("50");
         e.oUstawieniaVat->oNieZaliczajDoKup->check(true);
         EXPECT_EQ(pokazane(*e.oUstawieniaVat), (Strony{false, true}));
         rejestr(e, 1, 0);
         e.oUstawieniaVat->oDataSprzedazy->enter("16.03.2024");
       },
       {true, false},
       {"2024-03-16", "2024-03-16", "", "3", "0", "3", "0", ".F."}},
  };
  const std::vector<const platform::Column*> kolumny = {&k::DATA_SPRZ,  &k::DATA_DOST,  &k::DATA_OTRZ,
                                                        &k::MIES_VAT_D, &k::MIES_VAT_O, &k::MIES_VAT,
                                                        &k::BEZODL_P,   &k::KUP};
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    {
      platform::ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu e;
      e.show();
      e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
      e.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
      e.Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter(p.numer);
      e.Pole.get<platform::Field>(PoleWpisu::DataDokumentu).enter("12.03.2024");
      p.wpisz(e);
      EXPECT_EQ(pokazane(*e.oUstawieniaVat), p.strony);
      e.PoleStawekVAT->pole(k::NETTO22)->enter("100");
      e.button("OK").press();
      ASSERT_EQ(e.status(), 0) << "saved and closed";
    }
    std::vector<std::string> zapisane;
    zapisane.reserve(kolumny.size());
    for (const platform::Column* c : kolumny) zapisane.push_back(kolumna(p.numer, *c));
    EXPECT_EQ(zapisane, p.kolumny);
    const int obszar = otworzNa(p.numer);
    {
      platform::ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord(p.numer));
      ponownie.show();
      EXPECT_EQ(pokazane(*ponownie.oUstawieniaVat), p.strony);
      EXPECT_FALSE(ponownie.SaZmiany()) << "reopened unchanged";
      ponownie.destroy();
    }
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  }
}

// A poster's editor has no window and keeps both sides: a January sale posted in March is still a
// January sale, whatever its untouched purchase side holds.
TEST_P(PoleUstawienVatWEdytorzeTest, ASalePostedWithoutAWindowKeepsItsSalesMonthAsItsVatMonth) {
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  const platform::Date styczen = platform::Date::fromYmd(2024, 1, 15);
  EdycjaWpisuDyskretnaBezKsiegowania e("Księgowanie");
  e.ustawKontrahenta("NOWAK", true).ustawKonto(Value(201)).ustawNumerDokumentu("FV/1/01");
  e.ustawDate(styczen).ustawDateSprzedazy(styczen).ustawDateObowiazkuPodatkowego(styczen);
  e.ustawMiesiacZaliczeniaDoVAT(1, "S");
  e.ustawKwoty(Value(platform::Array{
      Value(platform::Array{Value(22), Value(platform::Decimal(1000)), Value(platform::Decimal(230))})}));
  e.ustawRejestr(1);
  e.WlaczeniePol();
  e.ustawKwote(platform::Decimal(1230));
  ASSERT_EQ(e.oUstawieniaVat->pobierzDateZaliczeniaDoVatZakupow(), platform::Date::fromYmd(2024, 3, 1))
      << "the purchase side as the form started it";
  ASSERT_TRUE(e.zapiszIZamknij());
  EXPECT_EQ(kolumna("FV/1/01", k::MIES_VAT_D), "1");
  EXPECT_EQ(kolumna("FV/1/01", k::MIES_VAT), "1");
  EXPECT_EQ(kolumna("FV/1/01", k::ROK_VAT), "2024");
}

KSIEGI_BOTH_BACKENDS(PoleUstawienVatWEdytorzeTest);

}  // namespace
}  // namespace ksiegi::testy
