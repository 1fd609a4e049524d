// The JPK sides the entry editor gives its VAT settings and marks: what it hands the VAT amounts field,
// the register that adds its own side, the hidden editor and the register-less document, and the
// transaction-type change that re-highlights.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FirmaWpisow.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleTypuTransakcji.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::ScriptedDialogs;
namespace k = kolumny::WPISY;
using Dane = std::vector<std::pair<std::string, platform::Value>>;

// A VAT amounts field that records what it is asked and answers neither side, so only what the register
// adds shows.
struct Zapis {
  // Counts the questions since the last pytaj(), which resets the whole record.
  int wywolania = 0;
  Dane dane;
  // Starts at -1 so that a field never asked cannot be mistaken for one asked with work area 0
  // selected.
  int wybrany = -1;
};
// The makers build the recording field deep inside the editor, where a test has no handle on it,
// so the record lives in one function-local static. It outlives the editors and is shared by all
// of them in the process, which is why pytaj() must clear it first.
Zapis& zapis() {
  static Zapis z;
  return z;
}
class PoleKwotPytane : public PoleKwotProste {
 public:
  using PoleKwotProste::PoleKwotProste;
  // The data arrives by reference, so it is copied for the test to read after the call. The
  // current work area has to be read here too, because the editor selects the caller's table again
  // before it returns.
  StronyJpk podswietlIstotnePola(const Dane& dane, int) override {
    ++zapis().wywolania;
    zapis().dane = dane;
    zapis().wybrany = platform::Wybrany();
    return {false, false};
  }
};

class EdycjaWpisuJpkTest : public FirmaWpisow {
 protected:
  // The library's makers come back after the test, for the tests that follow in this process.
  void TearDown() override {
    // Without the flag, a test that never called pytaj() would install the default-constructed
    // poprzedni_ in place of the library's makers.
    if (zmieniony_) UstawTworcowPolZlozonych(std::move(poprzedni_));
    FirmaWpisow::TearDown();
  }
  // Swaps the makers of the compound fields, so it has to run before the test builds its editor.
  // Call it once per test: a second call would save the recording maker in poprzedni_, and
  // TearDown would then restore that one instead of the library's.
  void pytaj() {
    zapis() = {};
    zmieniony_ = true;
    poprzedni_ = UstawTworcowPolZlozonych([](RodzajPolaZlozonego rodzaj, platform::Control& rodzic,
                                             platform::Point p, platform::Size s) -> PoleZlozone& {
      // The VAT rates field alone is replaced by the recorder. The other kinds get the simple
      // field, so wywolania counts nothing but questions about VAT amounts.
      if (rodzaj == RodzajPolaZlozonego::StawkiVAT) return rodzic.add<PoleKwotPytane>(rodzaj, p, s);
      return rodzic.add<PoleKwotProste>(rodzaj, p, s);
    });
  }
  TworcaPolaZlozonego poprzedni_;
  bool zmieniony_ = false;
  // Returns the sides as {sale, purchase}, read from the VAT settings, after checking that the
  // additional marks hold the same pair. The checks are EXPECTs, so a mismatch is reported and the
  // caller's own comparison still runs.
  static std::pair<bool, bool> strony(EdycjaWpisu& w) {
    const auto& o = w.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
    EXPECT_EQ(o.lSprzedaz, w.oUstawieniaVat->lSprzedaz);
    EXPECT_EQ(o.lZakup, w.oUstawieniaVat->lZakup);
    return {w.oUstawieniaVat->lSprzedaz, w.oUstawieniaVat->lZakup};
  }
};

TEST_P(EdycjaWpisuJpkTest, TheRegisterAddsItsOwnSideToWhatTheAmountsAnswer) {
  pytaj();
  struct Przypadek {
    int rejestr;
    std::pair<bool, bool> strony;
  };
  // The recorder answers {false, false}, so a true here can come from nothing but the register: 1
  // gives the sales side, while 2, 4 and 7 give the purchase side.
  for (const Przypadek& p : {Przypadek{1, {true, false}}, Przypadek{2, {false, true}},
                             Przypadek{4, {false, true}}, Przypadek{7, {false, true}}}) {
    EdycjaWpisu w;
    w.ustawRejestr(p.rejestr);
    w.WlaczeniePol();
    EXPECT_EQ(strony(w), p.strony) << "rejestr " << p.rejestr;
  }
}

TEST_P(EdycjaWpisuJpkTest, TheMatrixIsAskedWithTheEditorsTableAndTheBestDateUnderOneName) {
  pytaj();
  EdycjaWpisu w;
  w.ustawRejestr(1);  // a sales document: its receipt date reads empty, its sale and tax-point dates count
  w.ustawTypTransakcji(0);
  w.WlaczeniePol();
  // No receipt and no sale date: the tax-point date goes as DATA_OTRZ; none of the three, an empty one.
  w.oUstawieniaVat->UstawDateOtrzymania(Date());
  w.oUstawieniaVat->UstawDateSprzedazy(Date());
  w.oUstawieniaVat->UstawDateObowiazkuPodatkowego(Date::fromYmd(2024, 3, 5));
  // Selecting area 0 first makes the two work area checks below tell apart the area used during
  // the question and the one restored after it.
  platform::Wybierz(0);
  w.podswietlIstotnePola();
  // An ASSERT, because the lines below index the three pairs directly. Their order is part of what
  // is checked: type, register, date.
  ASSERT_EQ(zapis().dane.size(), 3U);
  EXPECT_EQ(zapis().dane[0].first, "TYP_FAKT");
  EXPECT_EQ(zapis().dane[1], (std::pair<std::string, platform::Value>{"REJESTR", platform::Value(1)}));
  EXPECT_EQ(zapis().dane[2].first, "DATA_OTRZ");
  EXPECT_EQ(zapis().dane[2].second.toDate(), Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(zapis().wybrany, w.WorkSpace) << "asked with the editor's table current";
  EXPECT_EQ(platform::Wybrany(), 0) << "the caller's table is current again";
  // Now all three dates are empty. The pair is still sent, with an empty date, so dane[2] stays
  // valid; each question overwrites the previous record.
  w.oUstawieniaVat->UstawDateObowiazkuPodatkowego(Date());
  w.podswietlIstotnePola();
  EXPECT_TRUE(zapis().dane[2].second.toDate().isEmpty());
  // The sale date is filled while the receipt and tax-point dates stay empty, so 7 March can reach
  // DATA_OTRZ from the sale date alone.
  w.oUstawieniaVat->UstawDateSprzedazy(Date::fromYmd(2024, 3, 7));
  w.podswietlIstotnePola();
  EXPECT_EQ(zapis().dane[2].second.toDate(), Date::fromYmd(2024, 3, 7));
}

TEST_P(EdycjaWpisuJpkTest, AHiddenEditorShowsBothSidesAndARegisterlessOneHidesTheVatSettings) {
  pytaj();
  EdycjaWpisu ukryty;
  // Set before the register and WlaczeniePol(), which works out the sides. Register 2 in a visible
  // editor would give {false, true}, so the {true, true} below comes from the hidden state.
  ukryty.lUkryj = true;
  ukryty.ustawRejestr(2);
  ukryty.WlaczeniePol();
  EXPECT_EQ(strony(ukryty), (std::pair{true, true}));
  EXPECT_EQ(zapis().wywolania, 0) << "a hidden editor never asks";

  EdycjaWpisu bez;
  // The window is shown first, so that the invisible VAT settings below result from register 0 and
  // not from a window that was never opened.
  bez.show();
  bez.ustawRejestr(0);
  bez.WlaczeniePol();
  EXPECT_FALSE(bez.oUstawieniaVat->isVisible());
  // The counter was not reset between the two editors, so zero covers both of them.
  EXPECT_EQ(zapis().wywolania, 0);
}

// pytaj() is deliberately absent: the library's own amounts field answers here, and the sides are
// the combined result of that answer and the register.
TEST_P(EdycjaWpisuJpkTest, TheLibrarysMatrixGivesASaleTheSalesSideAndAnOssSaleOnlyThat) {
  struct Przypadek {
    int rejestr, typ;
    std::pair<bool, bool> strony;
  };
  for (const Przypadek& p :
       {Przypadek{1, 0, {true, false}}, Przypadek{2, 0, {false, true}}, Przypadek{1, 21, {true, false}}}) {
    EdycjaWpisu w;
    w.show();
    w.ustawDate(Date::fromYmd(2024, 3, 12));
    w.ustawRejestr(p.rejestr);
    w.WlaczeniePol();
    // The type is put into the field first and zmianaTypuTransakcji() is called after it, since
    // the handler works from the value the field then holds. Type 21 in register 1 must end as
    // {true, false}, the same as type 0 there.
    w.Pole[PoleWpisu::TypTransakcji]->UstawDana(p.typ);
    w.zmianaTypuTransakcji();
    EXPECT_EQ(strony(w), p.strony) << "rejestr " << p.rejestr << " typ " << p.typ;
    EXPECT_EQ(w.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).nTypTransakcji, p.typ);
  }
}

TEST_P(EdycjaWpisuJpkTest, PickingATransactionTypeHighlightsAgainForTheNewType) {
  pytaj();
  EdycjaWpisu w;
  w.show();
  w.ustawRejestr(1);
  w.WlaczeniePol();
  // WlaczeniePol() may already have asked, so the test measures the increase from this point
  // instead of an absolute count.
  const int przed = zapis().wywolania;
  auto& typ = w.Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji);
  typ.UstawDana(21);
  // Runs the field's own selection path, unlike the direct call to zmianaTypuTransakcji() in the
  // test above, so the link from the field to the editor is covered as well.
  typ.itemSelected();
  EXPECT_EQ(zapis().wywolania, przed + 1);
  EXPECT_EQ(zapis().dane[0].second.toInt(), 21);
  EXPECT_EQ(w.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).nTypTransakcji, 21);
}

// What a document's form lets the user do and shows as mattering: fields open, the VAT sides, the
// marks' type, the service name, the rate rows and the VAT amounts with their colours.
std::map<std::string, std::string> stan(EdycjaWpisu& e) {
  // A map of text, so that two forms compare with one EXPECT_EQ and a failure prints the keys and
  // values that differ.
  std::map<std::string, std::string> out;
  const auto wl = [](const platform::Control& c) {
    return std::string(c.isVisible() ? "widoczne" : "ukryte") + (c.isEnabled() ? ", otwarte" : ", zamknięte");
  };
  for (const PoleWpisu::Numer n :
       {PoleWpisu::Rejestr, PoleWpisu::NapisKursu, PoleWpisu::Kurs, PoleWpisu::Razem,
        PoleWpisu::UstawieniaVat, PoleWpisu::RodzajRozrachunku, PoleWpisu::FormaPlatnosci,
        PoleWpisu::Zaplacono, PoleWpisu::TypTransakcji, PoleWpisu::DoZaplaty, PoleWpisu::OznaczenieVat,
        PoleWpisu::OznaczeniaDodatkowe, PoleWpisu::NapisKursuVat, PoleWpisu::KursVat})
    out["pole " + std::to_string(n)] = wl(*e.Pole[n]);
  out["nazwa usługi"] = wl(*e.oNazwaUsl);
  const auto& oznaczenia = e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  out["oznaczenia: typ"] = std::to_string(oznaczenia.nTypTransakcji);
  // Four digits: sale and purchase from the VAT settings, then the same two from the marks. A type
  // 0 document in register 1 reads "1010"; if the two controls disagreed, the halves would differ.
  out["strony"] = std::to_string(e.oUstawieniaVat->lSprzedaz) + std::to_string(e.oUstawieniaVat->lZakup) +
                  std::to_string(oznaczenia.lSprzedaz) + std::to_string(oznaczenia.lZakup);
  for (const platform::Column* c :
       {&k::NETTO22, &k::VAT22, &k::NETTO07, &k::NETTO0, &k::NETTOZWOL, &k::NETTO_NP}) {
    // pole() gives null when the form has no field for the column. That is recorded as "brak", so
    // a rate row that appears or disappears also counts as a difference.
    const platform::Field* f = e.PoleStawekVAT->pole(*c);
    out[std::string(c->name())] =
        f ? wl(*f) + ", kolor " + f->kolorTekstu().debugString() + ", " + f->PobierzDana().debugString()
          : "brak";
  }
  return out;
}

TEST_P(EdycjaWpisuJpkTest, AStoredDocumentOfEachTransactionKindOpensAsItWasTyped) {
  struct Przypadek {
    const char* opis;
    int rejestr;
    int typ;
    const char* kontrahent;
    const char* waluta;
  };
  // A type number has its meaning together with the register: type 1 is a supply in register 1 and
  // an acquisition in register 5. Both therefore go into the lookup of the text to pick.
  const std::vector<Przypadek> przypadki = {
      {"domestic sale", 1, 0, "NOWAK", ""},
      {"intra-Community supply", 1, 1, "MULLER", ""},
      {"export", 1, 3, "MULLER", ""},
      {"the buyer is the taxpayer", 1, 9, "NOWAK", ""},
      {"one-stop-shop distance sale in euro", 1, 21, "MULLER", "EUR"},
      {"domestic purchase", 5, 0, "NOWAK", ""},
      {"intra-Community acquisition", 5, 1, "MULLER", ""},
      {"import of services", 5, 7, "MULLER", ""},
      {"split payment", 5, 20, "NOWAK", ""},
  };
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Rows from earlier cases stay in the table, and the document is found again by its number, so
    // each case gets its own: T/1, T/2 and so on up to T/9.
    const std::string numer = "T/" + std::to_string(++n);
    std::map<std::string, std::string> wpisany;
    {
      ScriptedDialogs dialogi;
      EdycjaWpisu e;
      e.show();
      e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(platform::Value(p.kontrahent));
      e.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
      e.Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter(numer);
      e.Pole.get<platform::Field>(PoleWpisu::DataDokumentu).enter("12.03.2024");
      // The register is picked before the type, because the type's description is looked up for
      // that register.
      e.Pole.get<platform::PoleZwijane>(PoleWpisu::Rejestr).pick(platform::POLEREJESTRU::opis(p.rejestr));
      e.Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji)
          .pick(platform::PoleTypuTransakcji::typTransakcji(p.typ, p.rejestr));
      if (*p.waluta) {
        e.Pole.get<platform::Field>(PoleWpisu::Waluta).enter(p.waluta);
        e.Pole.get<platform::Field>(PoleWpisu::Kurs).enter("4,3");
      }
      e.PoleStawekVAT->UstawDana(k::NETTO22, platform::Value(Decimal(100)));
      // Taken before OK is pressed, so it holds the form as typed and not what saving may leave in
      // it.
      wpisany = stan(e);
      e.button("OK").press();
      // Stops the test when the save fails; otherwise the lookup by number below would search for
      // a row that was never written.
      ASSERT_EQ(e.status(), 0) << "saved";
    }
    const int obszar = otworzNa(numer);
    {
      EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord(numer));
      ponownie.show();
      EXPECT_EQ(stan(ponownie), wpisany);
      // The editor works on obszar, so it is destroyed before that area is closed. ZamknijZbior()
      // takes no argument and closes the current area, hence the selection just before it.
      ponownie.destroy();
    }
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  }
}

// The form taken back to a new document (as the OCR fill does before it fills): the type's own fields
// follow the type 0 again.
TEST_P(EdycjaWpisuJpkTest, AFormResetForANewDocumentResetsWhatTheTypeSet) {
  EdycjaWpisu e;
  e.show();
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(platform::Value("NOWAK"));
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::Rejestr).pick(platform::POLEREJESTRU::opis(1));
  e.Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji)
      .pick(platform::PoleTypuTransakcji::typTransakcji(9, 1));
  // Proves that type 9 really opened the service name and reached the marks. Without these two
  // ASSERTs the checks after the reset could pass on a form that had never changed.
  ASSERT_TRUE(e.oNazwaUsl->isEnabled());
  ASSERT_EQ(e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).nTypTransakcji, 9);
  e.WypelnijPola(true, false, false);
  EXPECT_EQ(e.typTransakcji(), 0);
  EXPECT_EQ(e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).nTypTransakcji, 0);
  EXPECT_FALSE(e.oNazwaUsl->isVisible()) << "no service name for a domestic document";
}

// One window, one document after another: after an intra-Community acquisition in euro with its marks
// is saved, the window offers what a new one does once loaded as a new document; the payment date
// follows the document date.
TEST_P(EdycjaWpisuJpkTest, TheNextDocumentInAReusedWindowStartsAsInAFreshOne) {
  // Extends stan() with the values of the fields that a new document should start with, plus the
  // number of marks switched on and the exchange rate.
  const auto calosc = [](EdycjaWpisu& e) {
    auto out = stan(e);
    for (const PoleWpisu::Numer n : {PoleWpisu::DataDokumentu, PoleWpisu::DataZdarzenia, PoleWpisu::Rejestr,
                                     PoleWpisu::Waluta, PoleWpisu::DataKsiegowania, PoleWpisu::TypTransakcji})
      out["wartość " + std::to_string(n)] = e.Pole[n]->PobierzDana().debugString();
    out["oznaczenia"] =
        std::to_string(e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).wlaczone().size());
    out["kurs"] = e.oKurs->PobierzDana().debugString();
    out.erase("strony");  // without a register the VAT settings are hidden and keep their last sides
    return out;
  };
  // The reference state comes from a separate window, closed at the end of the block before the
  // reused one is built.
  std::map<std::string, std::string> swieze;
  {
    EdycjaWpisu e;
    e.show();
    e.WypelnijPola();
    swieze = calosc(e);
  }
  ScriptedDialogs dialogi;
  EdycjaWpisu e;
  // Puts the window in the mode where OK keeps it open, so the status after saving is 1 here,
  // while the one-document editor above ends with 0.
  e.wprowadzKolejny();
  e.show();
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(platform::Value("MULLER"));
  e.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
  e.Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter("WNT/1");
  e.Pole.get<platform::Field>(PoleWpisu::DataDokumentu).enter("12.03.2024");
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::Rejestr).pick(platform::POLEREJESTRU::opis(5));
  e.Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji)
      .pick(platform::PoleTypuTransakcji::typTransakcji(1, 5));
  e.Pole.get<platform::Field>(PoleWpisu::Waluta).enter("EUR");
  e.Pole.get<platform::Field>(PoleWpisu::Kurs).enter("4,3");
  e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).ustawDana("TP", true);
  e.PoleStawekVAT->UstawDana(k::NETTO22, platform::Value(Decimal(100)));
  // Guards the comparison after saving: if the typed document looked like a fresh form, the later
  // equality would prove nothing about the reset.
  ASSERT_NE(calosc(e), swieze);
  e.button("OK").press();
  ASSERT_EQ(e.status(), 1) << "the window waits for the next document";
  ASSERT_EQ(wpisy(), 1);
  EXPECT_EQ(calosc(e), swieze);
  EXPECT_EQ(e.Pole[PoleWpisu::TerminPlatnosci]->PobierzDana(),
            e.Pole[PoleWpisu::DataDokumentu]->PobierzDana());
  // Compares the beginning of the text, so trailing padding in the key field does not matter. The
  // number is left out of calosc() because it is meant to differ from a fresh window.
  EXPECT_TRUE(e.Pole[PoleWpisu::NumerDokumentu]->PobierzDana().toText().rfind("WNT/1", 0) == 0)
      << "the key field stays for the next";
  EXPECT_FALSE(e.SaZmiany()) << "nothing typed yet";
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuJpkTest);

}  // namespace
}  // namespace ksiegi::testy
