// The entry form's rules on both backends: what an account carries into a document and where the
// setters' values win; the e-invoice type's number field; the enabling of the VAT fields per mode; the
// dates that follow a changed date by the user's options; the cash-method warning; the change test's
// comparisons; the duplicate search in the entry's own year.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::host;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

// Drives the entry form as a user would, on a company seeded with two accounts, and reads the
// outcome back through the form's own accessors. Tests type or pick into a field when the reaction
// to the input is under test, and use UstawDana with WlaczeniePol to put the form into a state
// directly. The company, the host's accounting period and options, the sub-register number and the
// installed field makers live outside the form, so tests set them before building the form they
// concern. The rows expect a default period of March 2024 with 15 March as today.
class EdycjaWpisuRegulyTest : public FirmaWpisow {
 protected:
  void SetUp() override {
    FirmaWpisow::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the rows
    // below would be written to a company that was never prepared.
    if (IsSkipped()) return;
    // A purchase account: column 10, purchase register 5, transaction type 3, its marks and percents.
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 402},
                           {kolumny::KONTA::NAZWA, "Zakup towarów"},
                           {kolumny::KONTA::KSIEGA, 10},
                           {kolumny::KONTA::REJESTR, 5},
                           {kolumny::KONTA::TYP_FAKT, 3},
                           {kolumny::KONTA::ZDARZENIE, "  Zakup towarów handlowych "},
                           {kolumny::KONTA::OZN_VAT, "MPP"},
                           {kolumny::KONTA::OZN_SPEC, "GTU_06,GTU_12"},
                           {kolumny::KONTA::BEZKUP_P, 20},
                           {kolumny::KONTA::BEZODL_P, 50},
                           {kolumny::KONTA::MAXODL, 1500},
                           {kolumny::KONTA::KUP, true}});
    // The sales account differs from 402 in what it carries: column 7, register 1 and an e-invoice
    // type BFK, but no transaction type or percents. The e-invoice test relies on BFK being there
    // to be held back.
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 701},
                           {kolumny::KONTA::NAZWA, "Sprzedaż"},
                           {kolumny::KONTA::KSIEGA, 7},
                           {kolumny::KONTA::REJESTR, 1},
                           {kolumny::KONTA::DORV_TYP, "BFK"}});
    // Gives the payment form a company default. It should show only when neither a stock document
    // nor the field itself already supplies one.
    ustawienia().zapisz(platform::ustawienia::KZAPLATA, "gotówka");
  }
};

// Each case overrides something, then enters account 402 and checks which side won. The account's
// defaults are applied by the entry of the account, so an override has to be in place before it.
TEST_P(EdycjaWpisuRegulyTest, AccountFillsTheDocumentWhereSettersAndLocksLetIt) {
  struct Przypadek {
    const char* opis;
    std::function<void(EdycjaWpisu&)> przed;
    // The callbacks split a case around the entry of the account: przed sets the override, sprawdz
    // reads the result.
    std::function<void(EdycjaWpisu&)> sprawdz;
  };
  const std::vector<Przypadek> przypadki = {
      {"the account's defaults", [](EdycjaWpisu&) {},
       [](EdycjaWpisu& e) {
         EXPECT_EQ(e.Pole[PoleWpisu::Ksiega]->PobierzDana(), Value(10));
         EXPECT_EQ(e.rodzajRejestru(), 5);
         EXPECT_EQ(e.typTransakcji(), 3);
         EXPECT_EQ(e.Pole[PoleWpisu::OznaczenieVat]->PobierzDana(), Value("MPP"));
         EXPECT_EQ(e.Pole[PoleWpisu::OznaczeniaDodatkowe]->PobierzDana(), Value("GTU_06,GTU_12"));
         // BEZKUP_P is 20, so the cost share becomes 100 - 20 = 80.
         EXPECT_EQ(e.Pole[PoleWpisu::UdzialKosztow]->PobierzDana(), Value(80))
             << "100 minus the share not a cost";
         EXPECT_TRUE(e.Pole[PoleWpisu::UdzialKosztow]->isEnabled()) << "a cost column shows the cost share";
         // BEZODL_P is the share that is not deducted: 100 - 50 = 50.
         EXPECT_EQ(e.oUstawieniaVat->oOdliczenieVAT->PobierzDana(), Value(50));
         EXPECT_EQ(e.nMaxOdl, Decimal(1500));
         EXPECT_TRUE(e.oUstawieniaVat->oNieZaliczajDoKup->PobierzDana().toLogical());
         EXPECT_EQ(e.opis(), "Zakup towarów handlowych") << "trimmed";
         EXPECT_EQ(e.Pole[PoleWpisu::FormaPlatnosci]->PobierzDana(), Value("gotówka"))
             << "the company's payment form";
       }},
      {"the setters' transaction type, mark and marks win",
       [](EdycjaWpisu& e) {
         e.nTypTransakcji = 7;
         // An empty string is a given value here and differs from a mark that was not set, so MPP
         // from the account must not fill it. The transaction type follows another rule: 0 means
         // not given, and the account's 3 is used.
         e.cOznaczenieDokumentuVat = "";
         e.aOznaczeniaDodatkoweVAT = std::vector<std::string>{"TT_D"};
         // With this off, the account's GTU_06,GTU_12 are not added to the list, and TT_D stands
         // alone.
         e.lOznaczeniaDodatkoweVATZKonta = false;
       },
       [](EdycjaWpisu& e) {
         EXPECT_EQ(e.typTransakcji(), 7);
         EXPECT_EQ(e.Pole[PoleWpisu::OznaczenieVat]->PobierzDana(), Value(""))
             << "an empty mark given counts";
         EXPECT_EQ(e.Pole[PoleWpisu::OznaczeniaDodatkowe]->PobierzDana(), Value("TT_D"))
             << "without the account's marks";
       }},
      {"a transaction type 0 given counts as none", [](EdycjaWpisu& e) { e.nTypTransakcji = 0; },
       [](EdycjaWpisu& e) { EXPECT_EQ(e.typTransakcji(), 3); }},
      {"a register that may not change stays", [](EdycjaWpisu& e) { e.moznaZmienicRodzajRejestru = false; },
       [](EdycjaWpisu& e) { EXPECT_EQ(e.rodzajRejestru(), 0); }},
      {"a stock document's payment form wins", [](EdycjaWpisu& e) { e.cFormaZaplaty = "przelew 14 dni"; },
       [](EdycjaWpisu& e) {
         EXPECT_EQ(e.Pole[PoleWpisu::FormaPlatnosci]->PobierzDana(), Value("przelew 14 dni"));
       }},
      {"a payment form already there stays",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::FormaPlatnosci]->UstawDana("karta"); },
       [](EdycjaWpisu& e) { EXPECT_EQ(e.Pole[PoleWpisu::FormaPlatnosci]->PobierzDana(), Value("karta")); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EdycjaWpisu e;
    e.show();
    // The client comes before the case's override, so nothing the pick brings along can replace
    // what the case sets.
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    p.przed(e);
    pole(e, PoleWpisu::Konto).enter("402");
    p.sprawdz(e);
    e.destroy();
  }
}

// Account 402 leaves 50 percent deductible, yet in register 4 entering it must give 0. The second
// half changes only the register and expects the plain percent again, which shows that the zero
// belongs to the account change.
TEST_P(EdycjaWpisuRegulyTest, DeductionOfRegisters4And7ComesToNothingOnAnAccountChangeOnly) {
  EdycjaWpisu e;
  e.show();
  // Must precede the account. Otherwise 402 would bring its own register 5 and the case would no
  // longer run in register 4.
  e.moznaZmienicRodzajRejestru = false;
  e.Pole[PoleWpisu::Rejestr]->UstawDana(4);
  e.WlaczeniePol();
  pole(e, PoleWpisu::Konto).enter("402");
  EXPECT_EQ(e.oUstawieniaVat->oOdliczenieVAT->PobierzDana(), Value(0));
  EXPECT_FALSE(e.Pole[PoleWpisu::Rejestr]->isEnabled())
      << "the account change made the register field take the lock";
  // Lifts the lock through the method. The bare member set earlier reached the field only when the
  // account changed, and the picks below need the field open now.
  e.ustawMoznaZmienicRodzajRejestru(true);
  // Goes to register 6 first, so that the pick after it is a real change of register with the
  // account left alone.
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::Rejestr)
      .pick("Zakupy pozostałe związane ze sprzedażą opodatkowaną i zwolnioną");
  EXPECT_EQ(e.rodzajRejestru(), 6);
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::Rejestr)
      .pick("Zakupy pozostałe związane ze sprzedażą zwolnioną");
  EXPECT_EQ(e.oUstawieniaVat->oOdliczenieVAT->PobierzDana(), Value(50))
      << "a register change: 100 - BEZODL_P";
}

TEST_P(EdycjaWpisuRegulyTest, EInvoiceTypeShowsItsDescriptionInTheLockedNumber) {
  // The year has to be set before the form is built, because the e-invoice fields and their
  // required state are checked for 2026. The directory gives that year a place for its data.
  host().RokKsiegowy = 2026;
  std::filesystem::create_directories(root() + "2026");
  EdycjaWpisu e;
  e.show();
  // Stops the test here if the field is absent, since the lines below look it up and use it.
  ASSERT_TRUE(e.Pole.has(PoleWpisu::TypDorv));
  EXPECT_TRUE(e.Pole[PoleWpisu::TypDorv]->isRequired()) << "from 2026 the type is required";
  EXPECT_TRUE(e.Pole[PoleWpisu::NumerDorv]->isEnabled());
  // Choosing a type reuses the number field to show the type's description and locks it. The
  // description must never pass for a number, which is why numerDorv() is expected to be empty
  // while the field holds text.
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::TypDorv).pick("OFF");
  EXPECT_EQ(e.Pole[PoleWpisu::NumerDorv]->PobierzDana(),
            Value("Faktura, o której mowa w art. 106nf ust 1. ustawy"));
  EXPECT_FALSE(e.Pole[PoleWpisu::NumerDorv]->isEnabled());
  EXPECT_EQ(e.numerDorv(), "") << "a type set: no number";
  // The first entry is the empty type. Returning to it has to clear the description as well as
  // unlock the field, or the text would remain as if it were a typed number.
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::TypDorv).pick(1);
  EXPECT_EQ(e.Pole[PoleWpisu::NumerDorv]->PobierzDana(), Value(""));
  EXPECT_TRUE(e.Pole[PoleWpisu::NumerDorv]->isEnabled());
  pole(e, PoleWpisu::NumerDorv).enter("7010005518-20260105-0A1B2C-3D");
  // The number is entered before the account on purpose: 701 carries BFK, and a document that
  // already has its number must not take it.
  pole(e, PoleWpisu::Konto).enter("701");
  EXPECT_EQ(e.typDorv(), "") << "a document with its number keeps its empty type";
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::TypDorv).pick(1);
}

TEST_P(EdycjaWpisuRegulyTest, VatFieldsAreEnabledByModeAndRegister) {
  struct Tryb {
    const char* opis;
    bool wVat;
    int rejestr;
    int kolumna;
    bool transakcja, oznaczenie, znaki, razem, ustawienia;
  };
  // Additional marks are open when there is a column or, for a VAT payer, a register: the last row
  // has column 0 and register 5. The total is closed only for a VAT payer with a register, the
  // same row in which the VAT settings appear.
  const std::vector<Tryb> tryby = {
      {"not a VAT payer, with a column", false, 0, 7, true, false, true, true, false},
      {"not a VAT payer, no column", false, 0, 0, true, false, false, true, false},
      {"VAT payer, no register", true, 0, 7, false, false, true, true, false},
      {"VAT payer, a register", true, 5, 0, true, true, true, false, true},
  };
  for (const auto& t : tryby) {
    SCOPED_TRACE(t.opis);
    // Set before the form is constructed, so that the form is built for the right kind of company.
    firma().wVat = t.wVat;
    EdycjaWpisu e;
    e.nTypTransakcji = 9;
    e.cOznaczenieDokumentuVat = "WEW";
    e.Pole[PoleWpisu::Ksiega]->UstawDana(t.kolumna);
    // This first run leaves the transaction type disabled for a VAT payer. The second run with
    // register 5 then takes the field from disabled to enabled, and that passage is what applies
    // the setter's type 9.
    e.WlaczeniePol();  // as a new document starts: no register
    e.Pole[PoleWpisu::Rejestr]->UstawDana(t.rejestr);
    e.WlaczeniePol();
    EXPECT_EQ(e.Pole[PoleWpisu::TypTransakcji]->isEnabled(), t.transakcja);
    EXPECT_EQ(e.Pole[PoleWpisu::OznaczenieVat]->isEnabled(), t.oznaczenie);
    EXPECT_EQ(e.Pole[PoleWpisu::OznaczeniaDodatkowe]->isEnabled(), t.znaki);
    EXPECT_EQ(e.Pole[PoleWpisu::Razem]->isEnabled(), t.razem);
    EXPECT_EQ(e.oUstawieniaVat->isVisible(), t.ustawienia);
    if (t.rejestr != 0) {
      EXPECT_EQ(e.typTransakcji(), 9) << "the setter's type when the field comes out of its disabled state";
      EXPECT_EQ(e.Pole[PoleWpisu::OznaczenieVat]->PobierzDana(), Value("WEW"));
      // The field is already enabled now, so another run is no passage and must not put 9 back
      // over the user's 2.
      e.Pole[PoleWpisu::TypTransakcji]->UstawDana(2);
      e.WlaczeniePol();
      EXPECT_EQ(e.typTransakcji(), 2) << "a second run keeps what the user chose";
    } else if (t.wVat) {
      EXPECT_EQ(e.typTransakcji(), 0);
    }
    e.destroy();
  }
}

// The steps build on each other: the expected dates come from earlier entries as well as from the
// last one, so reordering or removing a step changes the later values.
TEST_P(EdycjaWpisuRegulyTest, DatesFollowAChangedDateByTheOptions) {
  auto& o = *host().opcje;
  // The options form a chain: the document date moves the booking and event dates, and the event
  // date in turn moves the receipt date. The sale date gets a value that no handler answers to.
  o.KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg = "daty dokumentu";
  o.KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg = "daty dokumentu";
  o.KsiegowoscWprowadzanieDokumentowDataWplywuWg = "daty zdarzenia gospodarczego";
  o.KsiegowoscWprowadzanieDokumentowDataSprzedazyWg = "obecnej daty";
  EdycjaWpisu e;
  e.show();
  // A purchase register puts the VAT dates in use before any date is typed.
  e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
  e.WlaczeniePol();
  pole(e, PoleWpisu::DataDokumentu).enter("10.03.2024");
  EXPECT_EQ(e.dataKsiegowania(), Date::fromYmd(2024, 3, 10));
  EXPECT_EQ(e.dataZdarzeniaGospodarczego(), Date::fromYmd(2024, 3, 10));
  // One entry, two outcomes: the booking date stays at 10 March 2024 because the year differs,
  // while the event date moves to 28 December 2023.
  pole(e, PoleWpisu::DataDokumentu).enter("28.12.2023");
  EXPECT_EQ(e.dataKsiegowania(), Date::fromYmd(2024, 3, 10))
      << "a date of another year never moves the booking date";
  EXPECT_EQ(e.dataZdarzeniaGospodarczego(), Date::fromYmd(2023, 12, 28)) << "the event date follows any year";
  pole(e, PoleWpisu::DataDokumentu).enter("05.03.2024");
  // The receipt date should follow the event date to 1 February, but it may not precede the
  // document date of 5 March and is raised to it.
  pole(e, PoleWpisu::DataZdarzenia).enter("01.02.2024");
  EXPECT_EQ(e.dataOtrzymania(), Date::fromYmd(2024, 3, 5)) << "raised to the document date";
  EXPECT_EQ(e.oUstawieniaVat->oDataSprzedazy->date(), Date::fromYmd(2024, 2, 1))
      << "a purchase's VAT dates follow the event date (the sale date held, unread in a purchase)";
  // March agrees with the raised receipt date. Had the event date of 1 February been taken, the
  // month would be 2.
  EXPECT_EQ(e.miesiacZaliczeniaDoVAT("O"), 3);

  // In a sales register the sale date is read. It still holds the 1 February left by the event
  // date above, and the new document date must not move it.
  e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
  e.WlaczeniePol();
  pole(e, PoleWpisu::DataDokumentu).enter("07.03.2024");
  EXPECT_EQ(e.dataSprzedazy(), Date::fromYmd(2024, 2, 1)) << "\"obecnej daty\" names no handler";

  // The entry of 7 March had moved the booking date to that day. With a posted document under
  // edit, the entry of 8 March must leave it there.
  e.lEdycjaZaksiegowanegoDokumentu = true;
  pole(e, PoleWpisu::DataDokumentu).enter("08.03.2024");
  EXPECT_EQ(e.dataKsiegowania(), Date::fromYmd(2024, 3, 7))
      << "a posted document's dates stay without the option";
}

// The form starts from conditions that raise the warning and removes them until it disappears,
// then brings one back. Each expectation depends on the state left by the steps before it.
TEST_P(EdycjaWpisuRegulyTest, CashMethodWarningShowsForWhatTheCashMethodCannotTake) {
  // Has to be on before the form is built, as the presence of the cash-method box is checked right
  // after.
  firma().kasowyPIT = true;
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "BEZNIPU"}});
  EdycjaWpisu e;
  e.show();
  ASSERT_TRUE(e.Pole.has(PoleWpisu::KasowyPIT));
  // Asks the control anew at each call, so every expectation sees the state after the latest step.
  const auto widac = [&] { return e.Pole[PoleWpisu::OstrzezenieKasowe]->isVisible(); };
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("BEZNIPU"));
  EXPECT_TRUE(widac()) << "no tax number";
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
  EXPECT_TRUE(widac()) << "not subject to settlement";
  // NOWAK alone was not enough, for the entry was not subject to settlement. The account, a total
  // of 100 and a receivable together make an entry the cash method can take.
  pole(e, PoleWpisu::Konto).enter("701");
  e.Pole[PoleWpisu::Razem]->UstawDana(100);
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
  EXPECT_FALSE(widac());
  e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).enter("TP");
  EXPECT_TRUE(widac()) << "a related party";
  // The TP mark is still set, so the warning goes because the method is no longer applied to this
  // entry, not because the reason for it went.
  e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::KasowyPIT).check(false);
  EXPECT_FALSE(widac()) << "the box cleared";
}

TEST_P(EdycjaWpisuRegulyTest, ChangeTestComparesAsTheRowStoresIt) {
  // The row leaves KURSV, NR_EWID and the taxed-sales flag unset, so the cases below also check
  // that what the form shows in place of an empty column does not count as a change.
  DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, "FV/9"},
                         {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                         {kolumny::WPISY::KONTO, 201},
                         {kolumny::WPISY::MIES_KS, 3},
                         {kolumny::WPISY::DZIEN, 5},
                         {kolumny::WPISY::DATA, Date::fromYmd(2024, 3, 5)},
                         {kolumny::WPISY::DATA_ZDAR, Date::fromYmd(2024, 3, 5)},
                         {kolumny::WPISY::DATA_OTRZ, Date::fromYmd(2024, 3, 5)},
                         {kolumny::WPISY::NIP_KOD, "PL"},
                         {kolumny::WPISY::NIP, "7010005518"},
                         {kolumny::WPISY::KURS, Decimal::fromUnits(45, 1)},
                         {kolumny::WPISY::WALUTA, "EUR"},
                         {kolumny::WPISY::BRUTTO, 10}});
  struct Przypadek {
    const char* opis;
    std::function<void(EdycjaWpisu&)> zmien;
    bool zmiana;
  };
  // The cases expecting no change are differences that would not reach the row: outer blanks, a
  // missing sub-register against 0, a rate merely shown from KURS, a date of settings that are
  // hidden. Each case changes one thing only, so a failure points to one comparison.
  const std::vector<Przypadek> przypadki = {
      {"nothing", [](EdycjaWpisu&) {}, false},
      {"blanks around the number",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::NumerDokumentu]->UstawDana("  FV/9 "); }, false},
      {"an inner character of the number",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::NumerDokumentu]->UstawDana("FV/8"); }, true},
      {"NR_EWID 0 and no sub-register", [](EdycjaWpisu& e) { e.numerEwidencji.reset(); }, false},
      {"the taxed-sales box ticked as stored",
       [](EdycjaWpisu& e) { e.oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(true); }, false},
      {"the taxed-sales box cleared",
       [](EdycjaWpisu& e) { e.oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(false); }, true},
      {"the VAT rate shown from KURS when KURSV is empty",
       [](EdycjaWpisu& e) { EXPECT_EQ(e.kursVAT(), Decimal::fromUnits(45, 1)); }, false},
      {"another VAT rate", [](EdycjaWpisu& e) { e.oKursVAT->UstawDana(Decimal::fromUnits(46, 1)); }, true},
      {"an OSS type keeps no VAT rate",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::TypTransakcji]->UstawDana(21); }, true},
      {"a date of the hidden VAT settings outside the registers",
       [](EdycjaWpisu& e) { e.oUstawieniaVat->UstawDateSprzedazy(Date::fromYmd(2024, 1, 1)); }, false},
      {"a VAT position", [](EdycjaWpisu& e) { e.PoleStawekVAT->pole(k::NETTO22)->UstawDana(1); }, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Every case opens its own work area on the row and builds a new form, so no change carries
    // over to the next case.
    const int obszar = otworzNa("FV/9");
    EdycjaWpisu e("Edycja", obszar, rekord("FV/9"));
    p.zmien(e);
    EXPECT_EQ(e.SaZmiany(), p.zmiana);
    e.destroy();
    // ZamknijZbior takes no area as an argument, so the form's area is selected first. The form is
    // destroyed before that, as it was built on this area.
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  }
  const int obszar = otworzNa("FV/9");
  EdycjaWpisu::Flagi flagi;
  // The same edit of the number in an ordinary edit form would count as a change; the preview flag
  // alone makes the answer false.
  flagi.lPodglad = true;
  EdycjaWpisu podglad(flagi, "Podgląd", obszar, rekord("FV/9"), nullptr, std::nullopt);
  podglad.Pole[PoleWpisu::NumerDokumentu]->UstawDana("INNY");
  EXPECT_FALSE(podglad.SaZmiany()) << "a preview never changes";
}

// The fault this pins: the duplicate search ran in the accounting year, not in the year the entry is
// booked into, so a document entered twice into another year was not found.
TEST_P(EdycjaWpisuRegulyTest, DuplicatesAreSoughtInTheEntrysOwnBookingYear) {
  // The directory for 2025 must exist before the row is added, since the last argument sends the
  // row to that year and not to the accounting year.
  std::filesystem::create_directories(root() + "2025");
  DopiszWiersz("WPISY",
               {{kolumny::WPISY::NUMER_DOK, "FV/77"},
                {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                {kolumny::WPISY::KONTO, 201},
                {kolumny::WPISY::MIES_KS, 1},
                {kolumny::WPISY::DZIEN, 10},
                {kolumny::WPISY::DATA, Date::fromYmd(2025, 1, 10)}},
               2025);
  EdycjaWpisu e;
  e.show();
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
  pole(e, PoleWpisu::NumerDokumentu).enter("FV/77");
  EXPECT_TRUE(e.wpisPowtorzony().empty()) << "booked in 2024: 2024 and 2023 hold no such document";
  // Client and number stay as they were and only the booking date moves, so the different answer
  // can come from nothing but the year searched.
  e.Pole[PoleWpisu::DataKsiegowania]->UstawDana(Date::fromYmd(2025, 1, 10));
  EXPECT_FALSE(e.wpisPowtorzony().empty()) << "booked in 2025: found there";
}

TEST_P(EdycjaWpisuRegulyTest, StoredRowOpensOnItsBookingDateAndAPreviewNeitherChecksNorWrites) {
  // The document date is 18 February while the booking month and day give 20 February. The two
  // differ so that the test can tell which one the form opens on.
  DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, "P/1"},
                         {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                         {kolumny::WPISY::KONTO, 201},
                         {kolumny::WPISY::MIES_KS, 2},
                         {kolumny::WPISY::DZIEN, 20},
                         {kolumny::WPISY::DATA, Date::fromYmd(2024, 2, 18)},
                         {kolumny::WPISY::BRUTTO, 10}});
  EdycjaWpisu nowy;
  // No row is behind this form, so the date comes from the accounting period: March 2024 gives 1
  // March.
  EXPECT_EQ(nowy.dData, Date::fromYmd(2024, 3, 1)) << "a new document: the accounting month";
  EXPECT_TRUE(nowy.lPozwalajZaksiegowacDokument);
  const int obszar = otworzNa("P/1");
  EdycjaWpisu zapisany("Edycja", obszar, rekord("P/1"));
  EXPECT_EQ(zapisany.dData, Date::fromYmd(2024, 2, 20)) << "a stored row: its booking date";
  EXPECT_EQ(zapisany.dataKsiegowania(), Date::fromYmd(2024, 2, 20));
  zapisany.destroy();

  EdycjaWpisu::Flagi flagi;
  flagi.lPodglad = true;
  // The area was already used by the form just destroyed, so it is selected again before the
  // preview is built on it.
  platform::Wybierz(obszar);
  EdycjaWpisu podglad(flagi, "Podgląd", obszar, rekord("P/1"), nullptr, std::nullopt);
  EXPECT_TRUE(podglad.lPodglad);
  EXPECT_FALSE(podglad.lMozliwoscOdksiegowania) << "the other flags take their defaults";
  EXPECT_FALSE(podglad.Pole[PoleWpisu::NumerDokumentu]->isEnabled());
  EXPECT_FALSE(podglad.PolaWypelnione()) << "a preview never passes the checks";
  // UstawDana changes the value even though the field is disabled, so the save below has a real
  // difference that it must not write.
  podglad.Pole[PoleWpisu::NumerDokumentu]->UstawDana("INNY");
  // A preview's save reports success, so the returned value does not tell whether anything was
  // stored. The row itself is read next for that reason.
  EXPECT_TRUE(podglad.ZapiszZmiany()) << "and its save writes nothing";
  EXPECT_EQ(kolumna("P/1", k::NUMER_DOK), "P/1");
}

// Walks one form through three states: locked and equal to the total, open and typed, locked and
// zero.
TEST_P(EdycjaWpisuRegulyTest, AmountToPayFollowsTheTotalInTheHomeCurrencyAndIsTypedInAForeignOne) {
  EdycjaWpisu e;
  e.show();
  pole(e, PoleWpisu::Razem).enter("100");
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
  EXPECT_FALSE(e.Pole[PoleWpisu::DoZaplaty]->isEnabled());
  EXPECT_EQ(e.doZaplaty(), Decimal(100));
  // The amount is not copied once: the total going from 100 to 150 takes the amount to pay with it
  // while the field stays locked.
  pole(e, PoleWpisu::Razem).enter("150");
  EXPECT_EQ(e.doZaplaty(), Decimal(150)) << "it follows the total";
  pole(e, PoleWpisu::Waluta).enter("EUR");
  EXPECT_TRUE(e.Pole[PoleWpisu::DoZaplaty]->isEnabled()) << "a foreign currency's amount to pay is typed";
  // 35 differs from the total of 150, which shows that the typed amount stands by itself in a
  // foreign currency.
  pole(e, PoleWpisu::DoZaplaty).enter("35");
  EXPECT_EQ(e.doZaplaty(), Decimal(35));
  // Leaving settlement wins over the typed 35: the amount reads as 0 although the currency is
  // still EUR.
  e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Nie podlega rozrachunkom");
  EXPECT_FALSE(e.Pole[PoleWpisu::DoZaplaty]->isEnabled());
  EXPECT_EQ(e.doZaplaty(), Decimal(0)) << "no settlement, nothing to pay";
}

// The real compound fields plug in through the makers the form asks: it never names their classes.
TEST_P(EdycjaWpisuRegulyTest, CompoundFieldsComeFromTheMakersInstalled) {
  std::vector<RodzajPolaZlozonego> zrobione;
  int ustawienia = 0;
  // Installing a maker returns the one it replaces, which is kept to be put back. The new maker
  // records each kind requested and adds a simple field in its place, so the order of requests can
  // be compared.
  auto poprzedniTworca = UstawTworcowPolZlozonych([&](RodzajPolaZlozonego rodzaj, platform::Control& rodzic,
                                                      platform::Point p, platform::Size r) -> PoleZlozone& {
    zrobione.push_back(rodzaj);
    return rodzic.add<PoleKwotProste>(rodzaj, p, r);
  });
  auto poprzedniTworcaUstawien = UstawTworceUstawienVat(
      [&](platform::Control& rodzic, platform::Point p, platform::Size r) -> UstawieniaVat& {
        ++ustawienia;
        return rodzic.add<UstawieniaVat>(p, r);
      });
  {
    EdycjaWpisu e;
    // Switched between the two constructions, so the first form asks for the book's columns and
    // the second for the lump-sum ones. Both ask for the VAT rates first.
    firma().ryczalt = true;
    EdycjaWpisu ryczalt;
  }
  // The makers capture this test's local variables by reference. They must be replaced before the
  // test ends, or the next form built would call into variables that no longer exist.
  UstawTworcowPolZlozonych(std::move(poprzedniTworca));
  UstawTworceUstawienVat(std::move(poprzedniTworcaUstawien));
  EXPECT_EQ(zrobione, (std::vector<RodzajPolaZlozonego>{
                          RodzajPolaZlozonego::StawkiVAT, RodzajPolaZlozonego::KolumnyPKPiR,
                          RodzajPolaZlozonego::StawkiVAT, RodzajPolaZlozonego::KolumnyRyczaltu}));
  EXPECT_EQ(ustawienia, 2);
}

TEST_P(EdycjaWpisuRegulyTest, BookingYearUnlocksForAnotherYearAndLocksBackToTheAccountingYear) {
  EdycjaWpisu e;
  e.show();
  auto& ksiegowanie = e.Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania);
  EXPECT_FALSE(ksiegowanie.Pole[PoleWpisu::RokDaty]->isEnabled()) << "the year part starts locked";
  // The method is a toggle: this call opens the year part and the second one closes it.
  e.zmianaBlokadyRokuKsiegowego();
  EXPECT_TRUE(ksiegowanie.Pole[PoleWpisu::RokDaty]->isEnabled());
  ksiegowanie.UstawDana(Date::fromYmd(2025, 2, 14));
  EXPECT_EQ(e.rokKsiegowy(), 2025);
  e.zmianaBlokadyRokuKsiegowego();
  EXPECT_FALSE(ksiegowanie.Pole[PoleWpisu::RokDaty]->isEnabled());
  // Only the year is replaced, so 14 February 2025 becomes 14 February 2024 with the day and month
  // kept.
  EXPECT_EQ(e.dataKsiegowania(), Date::fromYmd(2024, 2, 14)) << "locked again: the accounting year";
}

// The name is overwritten while it is empty or equal to the previous description. Any other text
// is taken as the user's own and left alone.
TEST_P(EdycjaWpisuRegulyTest, ServiceNameFollowsTheDescriptionWhileItHoldsTheOldOne) {
  EdycjaWpisu e;
  e.show();
  e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
  e.WlaczeniePol();
  // The VAT settings keep the service name hidden and off; the transaction type opens it for services.
  auto& usluga = *e.oUstawieniaVat->oNazwaUslugi;
  EXPECT_FALSE(usluga.isEnabled());
  pole(e, PoleWpisu::Opis).enter("bez nazwy");
  EXPECT_EQ(usluga.PobierzDana(), Value("")) << "a service name not offered is not filled";
  // Setting the type is enough to open the service name; no separate WlaczeniePol call is needed
  // here.
  e.Pole[PoleWpisu::TypTransakcji]->UstawDana(6);  // services: the service name is open
  EXPECT_TRUE(usluga.isEnabled());
  // The name is still empty, not equal to the old description "bez nazwy", and it is filled all
  // the same.
  pole(e, PoleWpisu::Opis).enter("transport");
  EXPECT_EQ(e.oUstawieniaVat->oNazwaUslugi->PobierzDana(), Value("transport"));
  // The name holds "transport", the previous description, so it moves on with the new one.
  pole(e, PoleWpisu::Opis).enter("transport krajowy");
  EXPECT_EQ(e.oUstawieniaVat->oNazwaUslugi->PobierzDana(), Value("transport krajowy"));
  // "spedycja" no longer matches the description "transport krajowy", which breaks the link before
  // the next description is entered.
  e.oUstawieniaVat->oNazwaUslugi->enter("spedycja");
  pole(e, PoleWpisu::Opis).enter("przewóz");
  EXPECT_EQ(e.oUstawieniaVat->oNazwaUslugi->PobierzDana(), Value("spedycja"))
      << "a name the user typed stays";
}

TEST_P(EdycjaWpisuRegulyTest, NewDocumentOfAnotherPeriodStartsOnItsLastDayInItsSubRegister) {
  // With January as the accounting month and today in March, today is outside the period, and the
  // dates are expected on 31 January, its last day.
  host().MiesiacKsiegowy = 1;
  // The sub-register number is shared by all forms, so it is saved here and put back before the
  // second form is built.
  const int numer = podstawy::Ewidencje::NumerEwidencji;
  podstawy::Ewidencje::NumerEwidencji = 2;
  {
    EdycjaWpisu e;
    for (const PoleWpisu::Numer n : {PoleWpisu::DataDokumentu, PoleWpisu::DataKsiegowania,
                                     PoleWpisu::DataZdarzenia, PoleWpisu::TerminPlatnosci})
      EXPECT_EQ(e.Pole[n]->PobierzDana(), Value(Date::fromYmd(2024, 1, 31))) << n;
    EXPECT_EQ(e.dataOtrzymania(), Date::fromYmd(2024, 1, 31));
    EXPECT_EQ(e.numerEwidencji, 2);
    EXPECT_EQ(e.title(), "Wprowadzanie dokumentu [" + podstawy::Ewidencje::PelenNumer(2) + "]");
  }
  podstawy::Ewidencje::NumerEwidencji = numer;
  host().MiesiacKsiegowy = 3;
  // The month is March again, which contains today, so the form starts on the 15th and not on the
  // last day, the 31st.
  EdycjaWpisu e;
  EXPECT_EQ(e.dataDokumentu(), Date::fromYmd(2024, 3, 15)) << "this month: today";
}

TEST_P(EdycjaWpisuRegulyTest, ASettlementTakesOnlyAnAccountOutsideTheBookAndTheRegisters) {
  namespace kt = kolumny::KONTA;
  // The only account here with both column and register 0. Account 402 has 10 and 5, and 701 has 7
  // and 1, so both fail the filter.
  DopiszWiersz("KONTA", {{kt::KONTO, 200}, {kt::NAZWA, "Rozrachunki"}, {kt::KSIEGA, 0}, {kt::REJESTR, 0}});
  // The two refusals are listed in the order the test provokes them: 402 by picking, then 701 by
  // typing.
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "Konta 402 nie można wybrać"},
                                     {platform::DialogKind::Niepowodzenie, "Konta 701 nie można wybrać"}});
  dialogi.strict();
  EdycjaWpisu w;
  w.show();
  auto& konto = w.Pole.get<platform::POLEKONTAKSIEGOWEGO>(PoleWpisu::Konto);
  // Restricts this one form. The filter limits what is offered, and the steps below check that
  // picking or typing an account outside it is refused too.
  w.tylkoRozliczenie();
  EXPECT_EQ(konto.filtr, "KSIEGA==0.AND.REJESTR==0");
  konto.pick(platform::Value(200));
  EXPECT_EQ(w.konto(), 200);
  konto.pick(platform::Value(402));
  EXPECT_EQ(w.konto(), 200) << "a book account is refused and the field keeps its value";
  konto.leave();
  konto.type("701");
  // Leaving the field is what submits the typed text. The refusal must bring back 200 and not
  // leave 701 in the field.
  konto.leave();
  EXPECT_EQ(w.konto(), 200) << "typed, a register account is refused as well";
  // An accepted 402 would have set register 5 and 701 register 1, so 0 shows that the refusal came
  // before any defaults were applied.
  EXPECT_EQ(w.rodzajRejestru(), 0) << "the refused account brought none of its defaults";
  dialogi.finish();

  // An ordinary document keeps every account.
  EdycjaWpisu zwykly;
  zwykly.show();
  zwykly.Pole.get<platform::POLEKONTAKSIEGOWEGO>(PoleWpisu::Konto).pick(platform::Value(402));
  EXPECT_EQ(zwykly.konto(), 402);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters, here
// for both backends.
KSIEGI_BOTH_BACKENDS(EdycjaWpisuRegulyTest);

}  // namespace
}  // namespace ksiegi::testy
