// What the entry form tells its neighbouring fields, on both backends: the register field's view of the
// document (book column, lump sum, stock symbol, the account's vehicle mark and register) and its lock,
// the service name the transaction type opens for services, the shortcuts of the VAT amounts and the
// total, and a paid amount typed, from which nothing else follows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/UiError.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

// Adds three accounts on top of the company that FirmaWpisow sets up. Their book columns and
// registers all differ (403 has 13 and 5, 402 has 10 and 2, 201 has 0 and 0), so an expected
// number in a test shows which account the form read. Account 403 alone carries the vehicle mark.
class EdycjaWpisuPolaTest : public FirmaWpisow {
 protected:
  void SetUp() override {
    FirmaWpisow::SetUp();
    // A skip raised in the base SetUp returns from that method only, and control comes back here.
    // Without this check the rows below would still be written for a test that is not going to
    // run.
    if (IsSkipped()) return;
    // A fuel account of a company car (column 13, purchase register 5) and a plain purchase account.
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 403},
                           {kolumny::KONTA::NAZWA, "Paliwo"},
                           {kolumny::KONTA::KSIEGA, 13},
                           {kolumny::KONTA::REJESTR, 5},
                           {kolumny::KONTA::SAMOCHOD, true}});
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 402},
                           {kolumny::KONTA::NAZWA, "Zakup towarów"},
                           {kolumny::KONTA::KSIEGA, 10},
                           {kolumny::KONTA::REJESTR, 2}});
    // A settlement account, outside the book and the registers.
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 201},
                           {kolumny::KONTA::NAZWA, "Rozrachunki z odbiorcami"},
                           {kolumny::KONTA::KSIEGA, 0},
                           {kolumny::KONTA::REJESTR, 0}});
  }
};

// What field 10 answers of the document, and whether the user may pick a register.
struct Widok {
  // The defaults are what an empty document answers, so a table row may give {} for a form that
  // reports no account, no symbol and a register free to change.
  int ksiega = 0;
  bool ryczalt = false;
  Value symbol;
  bool samochod = false;
  int rejestr = 0;
  bool mozna = true;
};

// Every row sets the company, opens a form, fills it and compares the register field's answers
// with the expected view. The document's own register is expected separately, because it may
// differ from the account's: in the locked row the account says 2 while the document stays at 0.
TEST_P(EdycjaWpisuPolaTest, RegisterFieldAsksTheFormAboutTheDocumentAndTakesItsLock) {
  struct Przypadek {
    const char* opis;
    std::function<void()> firma;
    std::function<void(EdycjaWpisu&)> wpisz;
    Widok widok;
    int rodzajRejestru;
  };
  // The symbol keeps its trailing space, and the table expects "FA " back from the field
  // unchanged.
  const auto magazyn = [](EdycjaWpisu& e) {
    EdycjaWpisu::DokumentMagazynowy d;
    d.symbol = "FA ";
    d.numer = "FA 7/24";
    d.kontrahent = "NOWAK";
    d.data = Date::fromYmd(2024, 3, 12);
    d.dataFaktury = d.data;
    d.faktura = true;
    e.dokumentMagazynowy(d);
  };
  const std::vector<Przypadek> przypadki = {
      {"a new document", [] {}, [](EdycjaWpisu&) {}, {}, 0},
      {"a vehicle account picked",
       [] {},
       [&](EdycjaWpisu& e) { pole(e, PoleWpisu::Konto).enter("403"); },
       {13, false, {}, true, 5, true},
       5},
      {"a lump-sum company's rate",
       [this] { firma().ryczalt = true; },
       [](EdycjaWpisu& e) {
         // The column is put in as data and the change handler is then called by the test itself,
         // so the row does not depend on UstawDana running it.
         e.Pole[PoleWpisu::Ksiega]->UstawDana(9);
         e.ZmianaKsiegi();
       },
       {9, true, {}, false, 0, true},
       0},
      {"a stock document", [] {}, magazyn, {0, false, Value("FA "), false, 0, true}, 0},
      {"a poster's register locked before the account",
       [] {},
       [&](EdycjaWpisu& e) {
         // The lock comes before the account here. Entering 402 still lets the field report the
         // account's register 2, but the document's register keeps the 0 set on this line. In the
         // unlocked vehicle row the same step carries register 5 from account 403 into the
         // document.
         e.ustawRejestr(0);
         e.ustawMoznaZmienicRodzajRejestru(false);
         pole(e, PoleWpisu::Konto).enter("402");
       },
       {10, false, {}, false, 2, false},
       0},
      {"settlement only",
       [] {},
       [](EdycjaWpisu& e) { e.tylkoRozliczenie(); },
       {0, false, {}, false, 0, false},
       0},
      {"not a VAT payer without registers",
       [this] { firma().wVat = false; },
       [](EdycjaWpisu&) {},
       {0, false, {}, false, 0, false},
       0},
      {"not a VAT payer keeping registers",
       [this] {
         // Two switches work together: with wVat off the field is locked, as the row above
         // expects, and RejestryNVat opens it again, which brings the view back to the defaults.
         firma().wVat = false;
         host().RejestryNVat = true;
       },
       [](EdycjaWpisu&) {},
       {},
       0},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Runs before the form is constructed, so both the constructor and show() already meet these
    // company settings.
    p.firma();
    {
      EdycjaWpisu e;
      e.show();
      p.wpisz(e);
      auto& rejestr = e.Pole.get<platform::POLEREJESTRU>(PoleWpisu::Rejestr);
      EXPECT_EQ(rejestr.bKsiega(), p.widok.ksiega);
      EXPECT_EQ(rejestr.bRyczalt(), p.widok.ryczalt);
      EXPECT_EQ(rejestr.bSymbol(), p.widok.symbol);
      EXPECT_EQ(rejestr.bSamochod(), p.widok.samochod);
      EXPECT_EQ(rejestr.bRejestr(), p.widok.rejestr);
      EXPECT_EQ(rejestr.bMoznaZmienicRodzajRejestru(), p.widok.mozna);
      EXPECT_EQ(rejestr.isEnabled(), p.widok.mozna) << "the user picks a register only while it may change";
      EXPECT_EQ(e.rodzajRejestru(), p.rodzajRejestru);
      e.destroy();
    }
    // The company and host settings outlive the form, so each row ends by restoring them;
    // otherwise the lump sum of one row would leak into the next. A fresh Firma clears every
    // field, hence the VAT flag and the NIP are put back. RejestryNVat belongs to the host and
    // needs its own reset.
    firma() = platform::Firma();
    firma().wVat = true;
    firma().NIP = "5260250274";
    host().RejestryNVat = false;
  }
}

TEST_P(EdycjaWpisuPolaTest, ALockedRegisterIsPickedAgainOnceAPosterFreesIt) {
  EdycjaWpisu e;
  e.show();
  e.ustawRejestr(5);
  e.ustawMoznaZmienicRodzajRejestru(false);
  auto& rejestr = e.Pole.get<platform::POLEREJESTRU>(PoleWpisu::Rejestr);
  // A refused pick must also leave the value alone, so register 5 is checked right after the
  // exception. Called without an argument, the setter below frees the field, and the same pick
  // then gives register 1.
  EXPECT_THROW(rejestr.pick("Sprzedaż"), platform::UiError);
  EXPECT_EQ(e.rodzajRejestru(), 5);
  e.ustawMoznaZmienicRodzajRejestru();
  rejestr.pick("Sprzedaż");
  EXPECT_EQ(e.rodzajRejestru(), 1);
}

TEST_P(EdycjaWpisuPolaTest, TransactionTypeOpensTheServiceNameForServicesOnly) {
  struct Przypadek {
    int typ;
    bool usluga;
  };
  EdycjaWpisu e;
  e.show();
  // A purchase register is set and the fields are refreshed first, because the types picked below
  // are looked up by type number together with register 5.
  e.ustawRejestr(5);
  e.WlaczeniePol();
  ASSERT_EQ(e.oNazwaUsl, e.oUstawieniaVat->oNazwaUslugi);
  auto& typ = e.Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji);
  EXPECT_FALSE(e.oNazwaUsl->isVisible()) << "a domestic purchase has no service name";
  // The order matters: the five service types come first, so going from 23 to 0 shows the name
  // being closed after it was open, and the last three show that it stays closed.
  for (const Przypadek& p :
       {Przypadek{6, true}, Przypadek{7, true}, Przypadek{9, true}, Przypadek{19, true}, Przypadek{23, true},
        Przypadek{0, false}, Przypadek{2, false}, Przypadek{3, false}, Przypadek{21, false}}) {
    SCOPED_TRACE(p.typ);
    typ.pick(platform::PoleTypuTransakcji::typTransakcji(p.typ, 5));
    EXPECT_EQ(e.typTransakcji(), p.typ);
    EXPECT_EQ(e.oNazwaUsl->isVisible(), p.usluga);
    EXPECT_EQ(e.oNazwaUsl->isEnabled(), p.usluga);
  }
  // Type 7 reopens the field so that a name can be typed, and type 0 hides it again before the
  // value is read.
  typ.pick(platform::PoleTypuTransakcji::typTransakcji(7, 5));
  e.oNazwaUsl->enter("doradztwo");
  typ.pick(platform::PoleTypuTransakcji::typTransakcji(0, 5));
  EXPECT_EQ(e.oNazwaUsl->PobierzDana(), Value("doradztwo")) << "hidden, the name is kept";
  // A poster's type opens it as well: the description then names the service.
  e.ustawTypTransakcji(19);
  EXPECT_TRUE(e.oNazwaUsl->isEnabled());
}

TEST_P(EdycjaWpisuPolaTest, CtrlQReachesTheFirstVatAmountAndCtrlRTheTotal) {
  EdycjaWpisu e;
  e.show();
  // Control codes follow the letter's place in the alphabet: Q is the 17th letter, R the 18th. The
  // same numbers are passed to key() below.
  EXPECT_EQ(e.PoleStawekVAT->skrotKlawiszowy, 17);
  e.key(18);
  EXPECT_TRUE(e.Pole[PoleWpisu::Razem]->hasFocus())
      << "Ctrl+R: the total of a document outside the registers";
  // With a register the total is computed from the VAT amounts, so the Ctrl+R that gave it the
  // focus a moment ago is now refused with an exception.
  e.ustawRejestr(5);
  e.WlaczeniePol();
  e.key(17);
  platform::Field* netto = e.PoleStawekVAT->pole(k::NETTO22);
  ASSERT_NE(netto, nullptr);
  EXPECT_TRUE(netto->hasFocus()) << "Ctrl+Q: the net amount of the first rate";
  EXPECT_THROW(e.key(18), platform::UiError) << "the total of a register document follows its amounts";
}

TEST_P(EdycjaWpisuPolaTest, APaidAmountTypedIsSavedAndNothingElseFollowsIt) {
  {
    // The inner block ends the form before the saved row is read back below.
    ScriptedDialogs dialogi;
    EdycjaWpisu e;
    e.show();
    naglowek(e, "ZAP/1");
    pole(e, PoleWpisu::Razem).enter("500");
    e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
    // The paid amount is typed after the kind of settlement is picked; the assertion stops the
    // test here if that has not opened the field.
    ASSERT_TRUE(pole(e, PoleWpisu::Zaplacono).isEnabled());
    pole(e, PoleWpisu::Zaplacono).enter("200");
    // The handler is called once more by hand. It returns the form itself, and the checks below
    // show 500 to pay and a total of 500 as before.
    EXPECT_EQ(&e.zmianaZaplacono(), &e);
    EXPECT_EQ(e.doZaplaty(), Decimal(500)) << "the amount to pay stays";
    EXPECT_FALSE(e.Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical())
        << "the settle-whole box stays as it was";
    EXPECT_EQ(e.razem(), Decimal(500));
    e.button("OK").press();
    EXPECT_EQ(e.status(), 0);
  }
  // The paid 200 and the total 500 go to separate columns, so a mix-up of the two would show here.
  EXPECT_EQ(Decimal::parse(kolumna("ZAP/1", k::WARTOSC_Z)), Decimal(200));
  EXPECT_EQ(Decimal::parse(kolumna("ZAP/1", k::WARTOSC_R)), Decimal(500));
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuPolaTest);

}  // namespace
}  // namespace ksiegi::testy
