// The entry editor on both backends: documents entered through the form, saved, reopened unchanged and
// saved again byte for byte, together reaching every column the form writes; the checks before a save with
// their messages and focus; a save whose row another user holds; the settlement kinds; the closed-period
// question; the loader's VAT months from the register builder; cloning.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "ksiegi/ports/KlonowanieWpisu.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"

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

// An own fixture name gives these tests a suite of their own, which the macro at the end
// instantiates. Lambdas that change the company capture this because firma() is reached through
// the fixture; pole() and kwota() are called from lambdas without a capture, so they need no
// fixture object.
class EdycjaWpisuTest : public FirmaWpisow {};

// One row of the round-trip test. firma runs before the editor is built, so the form opens under
// those switches; wpisz runs after the head is filled; pytania is handed to the scripted dialogs,
// and an empty list means that the save is expected to ask nothing.
struct Dokument {
  const char* opis;
  std::function<void()> firma;                 // the company's switches
  std::function<void(EdycjaWpisu&)> wpisz;     // typed after the head
  std::vector<ScriptedDialogs::Step> pytania;  // what the save asks, answered yes
};

// The set puste starts with every column of WPISY, and each saved document removes the columns it
// filled. What remains at the end must equal nieUzyte exactly, so the documents work as a group:
// dropping a field from one of them can fail the final comparison even if its own round trip still
// passes.
TEST_P(EdycjaWpisuTest, EnteredDocumentIsSavedReopenedUnchangedAndSavedAgainByteForByte) {
  const std::vector<Dokument> dokumenty = {
      {"tax book, no register, a receivable, memos",
       [] {},
       [](EdycjaWpisu& e) {
         // The book column is set from code, not typed, and ZmianaKsiegi() is then called by hand
         // before the amount is entered. Every document here that chooses a book column keeps this
         // pair together.
         e.Pole[PoleWpisu::Ksiega]->UstawDana(7);
         e.ZmianaKsiegi();
         kwota(e.PoleKolumn, k::K_7).enter("1 230,50");
         pole(e, PoleWpisu::Opis).enter("Sprzedaż usług");
         pole(e, PoleWpisu::Uwagi).enter("uwaga do dokumentu");
         pole(e, PoleWpisu::Notatki).enter("pierwsza linia\r\ndruga linia");
         e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
         pole(e, PoleWpisu::FormaPlatnosci).enter("przelew");
         pole(e, PoleWpisu::TerminPlatnosci).enter("26.03.2024");
         pole(e, PoleWpisu::Zaplacono).enter("200");
       },
       {}},
      {"VAT payer, purchase register, foreign currency, marks, percents, correction",
       [] {},
       [](EdycjaWpisu& e) {
         // Register 2 is a purchase register. As with the book column, the value is set directly
         // and the form is then told to re-enable its fields, before the amounts by VAT rate are
         // typed.
         e.Pole[PoleWpisu::Rejestr]->UstawDana(2);
         e.WlaczeniePol();
         kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
         kwota(e.PoleStawekVAT, k::VAT22).enter("23");
         kwota(e.PoleStawekVAT, k::NETTO0).enter("7,77");
         pole(e, PoleWpisu::TypTransakcji).UstawDana(7);  // import of services: the service name is open
         pole(e, PoleWpisu::OznaczenieVat).enter("FP");
         e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).ustawDana("GTU_01", true);
         e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).ustawDana("TP", true);
         // The form shows the share that counts as cost, while the row keeps the rest: 75 here is
         // stored in BEZKUP_P as 25. A share of 100 would be stored as 0.
         e.Pole[PoleWpisu::UdzialKosztow]->UstawDana(75);
         e.oUstawieniaVat->oOdliczenieVAT->enter("50");
         e.oUstawieniaVat->oNieZaliczajDoKup->check(true);
         e.oUstawieniaVat->oNazwaUslugi->enter("transport");
         e.oUstawieniaVat->oDataOtrzymania->enter("14.03.2024");
         pole(e, PoleWpisu::Waluta).enter("EUR");
         e.oKurs->tabela = "050/A/NBP/2024";
         e.oKurs->dataTabeli = Date::fromYmd(2024, 3, 11);
         pole(e, PoleWpisu::Kurs).enter("4,3210");
         e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::Korekta).check(true);
         // What the editor keeps outside its fields: a synchronised identity, the e-invoice's date and a
         // maximum deduction.
         e.nUID_SYNC = 1;
         e.ustawDorvData(Date::fromYmd(2024, 3, 13));
         e.nMaxOdl = Decimal(1500);
       },
       {}},
      {"lump sum with the cash-method box cleared, not subject to health insurance",
       [this] {
         // Both switches are needed: the first makes the company a lump-sum payer, the second
         // brings in the cash method whose box this document then clears.
         firma().ryczalt = true;
         firma().kasowyPIT = true;
       },
       [](EdycjaWpisu& e) {
         e.Pole[PoleWpisu::Ksiega]->UstawDana(9);
         e.ZmianaKsiegi();
         pole(e, PoleWpisu::Razem).enter("500");
         e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::KasowyPIT).check(false);
         e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::NieZdrowotne).check(true);
       },
       {{DialogKind::Pytanie, "Zaznaczono opcję \"Nie podlega zdrowotnemu\"", true}}},
      {"research and development costs, an e-invoice mark, a bad-debt date, a payable",
       [] {},
       [](EdycjaWpisu& e) {
         e.Pole[PoleWpisu::Ksiega]->UstawDana(17);
         e.ZmianaKsiegi();
         pole(e, PoleWpisu::OpisKDBR).enter("prace badawcze\r\netap 2");
         e.Pole.get<platform::PoleZwijane>(PoleWpisu::TypDorv).pick("DI");
         e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
         e.WlaczeniePol();
         kwota(e.PoleStawekVAT, k::NETTOZWOL).enter("99,99");
         e.oUstawieniaVat->ustawDateDoZlegoDlugu(Date::fromYmd(2024, 2, 29));
         e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Zobowiązanie");
         pole(e, PoleWpisu::FormaPlatnosci).enter("przelew 7 dni");
       },
       {}},
      {"not a VAT payer under the cash-method income tax, own health amount, left out of the taxed-sales "
       "share",
       [this] {
         firma().wVat = false;
         firma().kasowyPIT = true;
         // The two partners share a surname, so the choice made below has to tell them apart by
         // first name as well.
         firma().aWspolnik = {{"44051401458", "Nowak", "Jan"}, {"60031801234", "Nowak", "Anna"}};
       },
       [](EdycjaWpisu& e) {
         e.Pole[PoleWpisu::Ksiega]->UstawDana(13);
         e.ZmianaKsiegi();
         kwota(e.PoleKolumn, k::K_13).enter("80");
         // The field of column PESEL is filled with the partner's surname and first name, not with
         // the number itself.
         kwota(e.PoleKolumn, k::PESEL).enter("Nowak Jan");
         e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::WlasnaKwotaZdrowotnej).check(true);
         pole(e, PoleWpisu::Zdrowotne).enter("40");
         // The column behind this box, NSP_OGOL, has the opposite sense: a ticked box is stored as
         // false. Clearing it stores true, and it is also what makes the save ask its question.
         e.oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(false);
       },
       {{DialogKind::Pytanie, "Odznaczono opcję \"Uwzględniaj w sprzedaży opodatkowanej i ogółem\"", true}}},
  };
  // Every column of WPISY the form writes holds a value in one of the documents, so each goes through the
  // form and back; those left out are the form's to leave as the row has them.
  std::set<std::string> puste;
  // The names come from the table's definition, not from a list kept here. A column added to WPISY
  // therefore fails this test until a document fills it or it is entered in nieUzyte.
  for (const auto& c : platform::XdlTable("WPISY").columns) puste.insert(c.name);
  int n = 0;
  for (const auto& d : dokumenty) {
    SCOPED_TRACE(d.opis);
    // The switches must be set before the editor is constructed further down.
    d.firma();
    // Numbers run from FV/1/2024 to FV/5/2024. Each must be unique, because the saved row is found
    // again by its year and number.
    const std::string numer = "FV/" + std::to_string(++n) + "/2024";
    {
      // The dialogs are declared before the editor and so outlive it. The block ends both before
      // the row is read back, so nothing below depends on the window that made the save.
      ScriptedDialogs dialogi(d.pytania);
      dialogi.strict();
      EdycjaWpisu e;
      e.show();
      naglowek(e, numer);
      d.wpisz(e);
      e.button("OK").press();
      EXPECT_EQ(e.status(), 0) << "saved and closed";
    }
    // The row is kept as a map from column name to the value's text, which lets the whole row be
    // compared in one step after the second save.
    const auto zapisany = wiersz(numer);
    // Stops here if the document was not found: two empty rows would compare equal below and prove
    // nothing.
    ASSERT_FALSE(zapisany.empty());
    EXPECT_EQ(kolumna(numer, k::NAZWA_PEL), "Jan Nowak Handel") << "the contractor's data as at the save";

    const int obszar = otworzNa(numer);
    // Opened from the stored row, in its own work area, so this checks the loader as the
    // counterpart of the save above.
    EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord(numer));
    EXPECT_FALSE(ponownie.SaZmiany()) << "a document reopened is unchanged";
    {
      // ZapiszZmiany() is called directly here instead of through the OK button, so the test
      // itself provides the transaction, selects the work area and makes the document's row
      // current before the call.
      platform::Transakcja t;
      platform::Wybierz(obszar);
      ASSERT_TRUE(platform::GoTo(rekord(numer)));
      ASSERT_TRUE(ponownie.ZapiszZmiany());
      t.commit();
    }
    EXPECT_EQ(wiersz(numer), zapisany) << "written again, the row is the same";
    {
      platform::KontekstZbioru q;
      ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {host().RokKsiegowy, numer}));
      // The loop header has no increment because the body moves the iterator: erase() invalidates
      // the erased position and returns the next one, while a kept column is stepped over with
      // std::next. Once removed, a column never returns, so one document holding a value in it is
      // enough.
      for (auto c = puste.begin(); c != puste.end();) {
        c = platform::FieldGet(*c).isEmpty() ? std::next(c) : puste.erase(c);
      }
    }
    // The editor goes first, while the area it was opened on is still there; only then is that
    // area selected and closed.
    ponownie.destroy();
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
    // The company is rebuilt from its defaults after each document. Otherwise the lump-sum switch
    // of the third document would still be on for the fourth, which needs the tax book.
    firma() = platform::Firma();
    firma().wVat = true;
    firma().NIP = "5260250274";
  }
  // Left empty: the marks, rates, book columns and non-deductible amounts these documents do not use (the
  // bad-debt date is kept with its mark only), and what others write (the posting, storno, the duplicates,
  // the users, the sub-registers, the attachments).
  const std::set<std::string> nieUzyte = {
      "NR_EWID",    "ZALACZNIK",  "NAJEM_TYP", "NUMER_REJ", "STORNO",   "PKPIR",   "ZDUPLDOK",   "WST_UZYTK",
      "ZMI_UZYTK",  "DORV_REF",   "KURS_EUR",  "NETTO_NP",  "ZLY_DLUG", "KAS_VAT", "ZLY_DLUG_D", "BEZODL",
      "VAT_BEZODL", "GTU_02",     "GTU_03",    "GTU_04",    "GTU_05",   "GTU_06",  "GTU_07",     "GTU_08",
      "GTU_09",     "GTU_10",     "GTU_11",    "GTU_12",    "GTU_13",   "SW",      "EE",         "WSTO_EE",
      "IED",        "TT_WNT",     "TT_D",      "MR_T",      "MR_UZ",    "I_42",    "I_63",       "B_SPV",
      "B_SPV_DOST", "B_MPV_PROW", "NETTO12",   "VAT12",     "NETTO07",  "VAT07",   "NETTO03",    "VAT03",
      "NETTO81",    "VAT81",      "NETTO82",   "VAT82",     "NETTO83",  "VAT83",   "NETTO84",    "VAT84",
      "K_8",        "K_9",        "K_10",      "K_11",      "K_12",     "K_14",    "K_15",       "K_16"};
  // Joins the names into one string so that a failure prints both lists. A std::set iterates in
  // sorted order, so equal sets give equal strings.
  const auto lista = [](const std::set<std::string>& kolumny) {
    std::string out;
    for (const auto& c : kolumny) out += c + " ";
    return out;
  };
  // Equality works both ways: it fails for a column that no document reaches any more, and also
  // for one listed as unused that a document now fills.
  EXPECT_EQ(lista(puste), lista(nieUzyte));
}

// One editor object serves all three saves, so anything belonging to a document, above all its
// UID, has to be renewed between them.
TEST_P(EdycjaWpisuTest, DocumentsEnteredOneAfterAnotherInOneWindowAreEachTheirOwn) {
  ScriptedDialogs dialogi;
  dialogi.strict();
  EdycjaWpisu e;
  // Called before show(). It changes what OK does after a successful save: the window stays open
  // for another document instead of closing.
  e.wprowadzKolejny();
  e.show();
  for (const char* numer : {"K/1", "K/2", "K/3"}) {
    naglowek(e, numer);
    pole(e, PoleWpisu::Razem).enter("10");
    e.button("OK").press();
    EXPECT_EQ(e.status(), 1) << "the window waits for the next document";
  }
  // In this mode status 1 follows a successful save, whereas elsewhere it marks a refused one. The
  // row count is what proves that the three documents were really stored.
  EXPECT_EQ(wpisy(), 3);
  EXPECT_NE(kolumna("K/1", k::UID), kolumna("K/2", k::UID));
  EXPECT_NE(kolumna("K/2", k::UID), kolumna("K/3", k::UID));
  EXPECT_EQ(kolumna("K/3", k::UID).size(), 10u);
}

// The accounting month is set to February 2024 before the editor is built. The first document is
// dated the 10th; after it is saved, the emptied form must offer the 29th, since 2024 is a leap
// year, and not repeat the 10th.
TEST_P(EdycjaWpisuTest, TheNextDocumentForAPastMonthStartsOnThatMonthsLastDay) {
  platform::host().MiesiacKsiegowy = 2;
  ScriptedDialogs dialogi;
  EdycjaWpisu e;
  e.wprowadzKolejny();
  e.show();
  naglowek(e, "L/1", "10.02.2024");
  pole(e, PoleWpisu::Razem).enter("10");
  e.button("OK").press();
  // If the first save had not happened, the form would still hold the first document's dates, and
  // the checks below would fail for the wrong reason.
  ASSERT_EQ(wpisy(), 1);
  const Value koniec(platform::Date::fromYmd(2024, 2, 29));
  // All four date fields move together. The sales date is kept outside this array of fields and is
  // therefore checked on its own through dataSprzedazy().
  for (const PoleWpisu::Numer n : {PoleWpisu::DataDokumentu, PoleWpisu::DataKsiegowania,
                                   PoleWpisu::DataZdarzenia, PoleWpisu::TerminPlatnosci})
    EXPECT_EQ(e.Pole[n]->PobierzDana(), koniec) << "field " << n;
  EXPECT_EQ(e.dataSprzedazy(), koniec.toDate());
  EXPECT_EQ(e.kontrahent(), "");
}

// Looks at columns whose stored form differs from the one on screen, first in the row and then
// back in the fields. A round trip alone would not notice a conversion that was wrong in both
// directions.
TEST_P(EdycjaWpisuTest, StoredColumnsComeBackIntoTheirFields) {
  {
    ScriptedDialogs dialogi;
    EdycjaWpisu e;
    e.show();
    naglowek(e, "ZK/5");
    e.Pole[PoleWpisu::Rejestr]->UstawDana(2);
    e.WlaczeniePol();
    kwota(e.PoleStawekVAT, k::NETTO22).enter("10");
    e.Pole[PoleWpisu::UdzialKosztow]->UstawDana(75);
    e.oUstawieniaVat->oOdliczenieVAT->enter("0");
    e.button("OK").press();
  }
  const auto w = wiersz("ZK/5");
  // 100 - 75 = 25. The deduction in the next check works the same way: 0 entered gives 100 - 0 =
  // 100 as the part not deducted. Values are compared as text because that is how wiersz() returns
  // them.
  EXPECT_EQ(w.at("BEZKUP_P"), Value(Decimal(25)).debugString()) << "stored as 100 minus the cost share";
  EXPECT_EQ(w.at("BEZODL_P"), Value(Decimal(100)).debugString());
  EXPECT_EQ(w.at("NSP_OGOL"), Value(false).debugString()) << "the box ticked: not left out";
  // The column holds the digits alone; nip() at the end of this test returns the same number with
  // the country prefix in front.
  EXPECT_EQ(kolumna("ZK/5", k::NIP), "7010005518");
  const int obszar = otworzNa("ZK/5");
  EdycjaWpisu e("Edycja", obszar, rekord("ZK/5"));
  EXPECT_EQ(e.Pole[PoleWpisu::UdzialKosztow]->PobierzDana(), Value(75));
  EXPECT_EQ(e.oUstawieniaVat->oOdliczenieVAT->PobierzDana(), Value(0));
  // Only the basic rate was filled, so the loader finds nothing in the transition-period rates and
  // leaves this switch off.
  EXPECT_FALSE(e.PoleStawekVAT->OkresPrzejsciowy) << "no transition-period amount: those rates stay hidden";
  EXPECT_EQ(e.Pole[PoleWpisu::AdresKontrahenta]->PobierzDana(), Value("ul. Polna 1 00-950 Warszawa"));
  EXPECT_EQ(e.nip(), "PL7010005518");
}

// One refused save. zepsuj spoils a single thing in a form that is otherwise ready to be saved,
// and pole is an index into the editor's Pole array, the same numbering as PoleWpisu.
struct Odmowa {
  const char* opis;
  std::function<void(EdycjaWpisu&)> zepsuj;
  const char* komunikat;
  int pole;  // the field that gets the focus
};

TEST_P(EdycjaWpisuTest, EachCheckRefusesWithItsMessageOnItsField) {
  // The cost shares are written in hundredths: 10001 with two decimals is 100.01 and -1 is -0.01,
  // the nearest values outside the range of 0 to 100 at that precision.
  const std::vector<Odmowa> odmowy = {
      {"no contractor", [](EdycjaWpisu& e) { e.Pole[PoleWpisu::Kontrahent]->UstawDana(""); },
       "Pole nazwy skróconej kontrahenta nie zostało wypełnione", 4},
      {"no account", [](EdycjaWpisu& e) { e.Pole[PoleWpisu::Konto]->UstawDana(0); },
       "Pole numeru konta księgowego nie zostało wypełnione", 3},
      {"no number", [](EdycjaWpisu& e) { e.Pole[PoleWpisu::NumerDokumentu]->UstawDana(""); },
       "Pole numer dokumentu nie zostało wypełnione", 5},
      {"cost share above 100",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::UdzialKosztow]->UstawDana(Decimal::fromUnits(10001, 2)); },
       "Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%", 37},
      {"cost share below 0",
       [](EdycjaWpisu& e) { e.Pole[PoleWpisu::UdzialKosztow]->UstawDana(Decimal::fromUnits(-1, 2)); },
       "Wartość zaliczenia do KUP nie może być mniejsza niż 0% i większa niż 100%", 37},
      {"a receivable of nothing",
       [](EdycjaWpisu& e) {
         // The kind is chosen first and the amount to pay is then cleared, while the total stays
         // at 100. The refusal is thus about the amount being settled and not about an empty
         // document.
         e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
         e.Pole[PoleWpisu::DoZaplaty]->UstawDana(0);
       },
       "Nie można utworzyć rozrachunku z kwotą zerową", 29},
      {"paid against the sign of the total",
       [](EdycjaWpisu& e) {
         // Total -100 against payment +100: equal in size, so only the sign can be the reason for
         // the refusal.
         e.Pole[PoleWpisu::Razem]->UstawDana(-100);
         e.Pole[PoleWpisu::Zaplacono]->UstawDana(100);
       },
       "Wartość zapłaty musi być tego samego znaku co kwota.", 32},
      {"own health amount without an amount",
       [](EdycjaWpisu& e) {
         e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::WlasnaKwotaZdrowotnej).check(true);
       },
       "Wartość własnej kwoty musi być określona.", 55},
  };
  // Each case gets a new dialog script and a new editor. The number R/1 can be used every time
  // because no case may leave a row behind.
  for (const auto& o : odmowy) {
    SCOPED_TRACE(o.opis);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, o.komunikat}});
    dialogi.strict();
    EdycjaWpisu e;
    e.show();
    naglowek(e, "R/1");
    // With a total of 100 and a full head the form would pass the checks, so the message that
    // appears belongs to what zepsuj changes on the next line.
    pole(e, PoleWpisu::Razem).enter("100");
    o.zepsuj(e);
    e.button("OK").press();
    dialogi.finish();
    EXPECT_EQ(e.status(), 1) << "the form stays";
    EXPECT_EQ(e.focused(), e.Pole[o.pole]);
    EXPECT_EQ(wpisy(), 0);
    // A refused editor is still open, so it is closed explicitly before the next case opens its
    // own.
    e.destroy();
  }
  // The VAT deduction is tested apart from the table because its field belongs to oUstawieniaVat
  // and has no index in Pole.
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Wartość odliczenia VAT nie może być mniejsze niż 0%"}});
  EdycjaWpisu e;
  e.show();
  naglowek(e, "R/2");
  pole(e, PoleWpisu::Razem).enter("100");
  // 101 is one above the highest allowed percentage.
  e.oUstawieniaVat->oOdliczenieVAT->UstawDana(101);
  e.button("OK").press();
  // The cast brings the field to the base pointer type that focused() is compared with.
  EXPECT_EQ(e.focused(), static_cast<platform::Control*>(e.oUstawieniaVat->oOdliczenieVAT));
}

// The fault this pins: from February 2026 a purchase without e-invoice data was reported and then
// saved at once, the later checks skipped, so an empty number or a bad percentage was stored.
TEST_P(EdycjaWpisuTest, PurchaseWithoutEInvoiceDataIsToldAndStillChecked) {
  // The order of the steps matters: the missing e-invoice data is reported first, and the empty
  // number must still be caught after it. Only the second one stops the save.
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Pole typu dokumentu Dorv ani numeru Dorv nie zostało wypełnione"},
       {DialogKind::Niepowodzenie, "Pole numer dokumentu nie zostało wypełnione"}});
  dialogi.strict();
  EdycjaWpisu e;
  e.show();
  // The empty number is deliberate: it is the later fault that has to be found after the first
  // message.
  naglowek(e, "");
  e.Pole[PoleWpisu::Rejestr]->UstawDana(2);
  e.WlaczeniePol();
  kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
  // Both VAT dates are moved to February 2026, when the e-invoice data begins to be asked for on a
  // purchase.
  e.oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(Date::fromYmd(2026, 2, 1));
  e.oUstawieniaVat->UstawDateOtrzymania(Date::fromYmd(2026, 2, 3));
  e.button("OK").press();
  dialogi.finish();
  EXPECT_EQ(e.status(), 1);
  EXPECT_EQ(e.focused(), e.Pole[PoleWpisu::NumerDokumentu]) << "refused on the number, not saved";
  EXPECT_EQ(wpisy(), 0);
}

// The fault this pins: a save whose row another user holds skipped the write yet answered success and
// closed the window, and the old payments could be removed before the lock was even asked for.
TEST_P(EdycjaWpisuTest, DocumentAnotherUserHoldsIsNotSavedAndKeepsItsPayments) {
  long long zapisany = 0;
  {
    ScriptedDialogs dialogi;
    EdycjaWpisu e;
    e.show();
    naglowek(e, "FV/20");
    pole(e, PoleWpisu::Razem).enter("300");
    e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
    pole(e, PoleWpisu::Zaplacono).enter("100");
    e.button("OK").press();
    ASSERT_EQ(e.status(), 0);
    zapisany = e.zapisanyRekord();
  }
  // Counts all payments of the year 2024, not those of one document. That is enough here because
  // the test enters a single document with a single payment.
  const auto zaplaty = [] {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie("FROM ZAPLATK WHERE ROK={1}", {2024})) {
      while (q.nastepny()) ++n;
    }
    return n;
  };
  ASSERT_EQ(zaplaty(), 1);
  const long long r = rekord("FV/20");
  EXPECT_EQ(zapisany, r) << "the saved row's own identity, though its payment was inserted after it";
  // The lock is held by a separate process, so it belongs to another user's session and not to the
  // one that tries to save. ready() is sent only after RecLock() has succeeded; any earlier
  // failure ends the child with 1 and no signal.
  platform::testing::ChildProcess inny([r](platform::testing::ChildLink& link) {
    if (platform::OtworzZbior("WPISY") <= 0 || !platform::GoTo(r) || !platform::RecLock()) return 1;
    link.ready();
    link.waitForParent();
    platform::RecUnlock();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  // Taken while the other process holds the row and before the refused save, so the comparison
  // below shows that the save wrote nothing at all.
  const auto przed = wiersz("FV/20");
  const int obszar = otworzNa("FV/20");
  EdycjaWpisu e("Edycja", obszar, r);
  e.show();
  pole(e, PoleWpisu::Opis).enter("zmieniony opis");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                              "Nie można zapisać zmian: pozycja jest w tej chwili edytowana przez innego"}});
    dialogi.strict();
    e.button("OK").press();
  }
  EXPECT_EQ(e.status(), 1) << "the window stays with the user's input";
  EXPECT_EQ(e.opis(), "zmieniony opis");
  EXPECT_EQ(wiersz("FV/20"), przed);
  EXPECT_EQ(zaplaty(), 1) << "the payment stays";

  // The child unlocks and exits only after this signal. Waiting for it to end before the second OK
  // makes sure the lock is gone.
  inny.release();
  EXPECT_EQ(inny.wait(), 0);
  ScriptedDialogs dialogi;
  // The same window saves now: the refusal must have left it fully usable, with the typed
  // description still in it.
  e.button("OK").press();
  EXPECT_EQ(e.status(), 0);
  EXPECT_EQ(kolumna("FV/20", k::OPIS), "zmieniony opis");
  // Still one payment: neither lost with the earlier refusal nor doubled by the save that went
  // through.
  EXPECT_EQ(zaplaty(), 1) << "entered again with the document";
}

// The fault this pins: two users opened one saved document; the second save wrote its amount over the
// first one's and nobody was told.
TEST_P(EdycjaWpisuTest, ASaveOverAnotherUsersSaveSinceTheFormLoadedIsRefusedAndKeepsWhatWasTyped) {
  {
    ScriptedDialogs dialogi;
    EdycjaWpisu e;
    e.show();
    naglowek(e, "FV/21");
    pole(e, PoleWpisu::Razem).enter("1000");
    e.button("OK").press();
    ASSERT_EQ(e.status(), 0);
  }
  const long long r = rekord("FV/21");
  // B has to be loaded before A saves, so that what it remembers of the row is out of date by the
  // time of its own save.
  EdycjaWpisu b("Edycja dokumentu", otworzNa("FV/21"), r);
  b.show();
  // user A, in another process, opens the same document after B and saves 2 000,00
  platform::testing::ChildProcess a([&](platform::testing::ChildLink&) {
    ScriptedDialogs dialogi;
    EdycjaWpisu e("Edycja dokumentu", otworzNa("FV/21"), r);
    e.show();
    pole(e, PoleWpisu::Razem).enter("2000");
    e.button("OK").press();
    // The outcome travels back as the exit code: 0 only if A's save closed the window and no
    // dialog was shown.
    return e.status() == 0 && dialogi.asked().empty() ? 0 : 1;
  });
  // Waiting here fixes the order: A's save is complete before B types and presses OK.
  ASSERT_EQ(a.wait(), 0);
  const auto przed = wiersz("FV/21");
  // Parsed before comparing, so the way the column writes its decimals does not matter.
  EXPECT_EQ(Decimal::parse(kolumna("FV/21", k::BRUTTO)), Decimal(2000));
  pole(b, PoleWpisu::Razem).enter("3000");
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Nie można zapisać zmian: pozycja została w międzyczasie zmieniona przez innego "
          "użytkownika."}});
    dialogi.strict();
    b.button("OK").press();
  }
  EXPECT_EQ(b.status(), 1) << "the window stays with the user's input";
  EXPECT_EQ(pole(b, PoleWpisu::Razem).PobierzDana().toNumber(), Decimal(3000));
  EXPECT_EQ(wiersz("FV/21"), przed) << "A's save stands";
  // a form loaded after A's save saves over it
  EdycjaWpisu c("Edycja dokumentu", otworzNa("FV/21"), r);
  c.show();
  pole(c, PoleWpisu::Razem).enter("3000");
  ScriptedDialogs dialogi;
  c.button("OK").press();
  EXPECT_EQ(c.status(), 0);
  EXPECT_EQ(Decimal::parse(kolumna("FV/21", k::BRUTTO)), Decimal(3000));
}

// Checks the kind of settlement derived from the document's other fields, and then the list
// offered to the user. In the table the kind is 0 for none, 1 for a receivable, 2 for a payable
// and 3 when either is possible.
TEST_P(EdycjaWpisuTest, SettlementKindFollowsAccountColumnRegisterAndStockSymbol) {
  struct Przypadek {
    const char* opis;
    bool ryczalt;
    int konto, kolumna, rejestr;
    // Null leaves the editor's own symbol untouched. The symbols given are three characters long,
    // including the trailing space.
    const char* symbol;
    bool niePodlega;
    int rodzaj;
    std::vector<std::string> pozycje;
  };
  const std::vector<Przypadek> przypadki = {
      {"no account", false, 0, 7, 0, nullptr, false, 0, {"Nie podlega rozrachunkom"}},
      {"not subject to settlement", false, 201, 7, 0, nullptr, true, 0, {"Nie podlega rozrachunkom"}},
      {"sales invoice to column 7",
       false,
       201,
       7,
       0,
       "FA ",
       false,
       1,
       {"Nie podlega rozrachunkom", "Należność"}},
      {"sales invoice to column 16",
       false,
       201,
       16,
       0,
       "FA ",
       false,
       3,
       {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}},
      {"goods receipt to column 10",
       false,
       201,
       10,
       0,
       "PZ ",
       false,
       2,
       {"Nie podlega rozrachunkom", "Zobowiązanie"}},
      {"tax book, no column, no register",
       false,
       201,
       0,
       0,
       nullptr,
       false,
       3,
       {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}},
      {"tax book, no column, sales register",
       false,
       201,
       0,
       1,
       nullptr,
       false,
       1,
       {"Nie podlega rozrachunkom", "Należność"}},
      {"tax book, no column, purchase register",
       false,
       201,
       0,
       5,
       nullptr,
       false,
       2,
       {"Nie podlega rozrachunkom", "Zobowiązanie"}},
      {"lump sum, a rate, no register",
       true,
       201,
       8,
       0,
       nullptr,
       false,
       1,
       {"Nie podlega rozrachunkom", "Należność"}},
      {"lump sum, no rate, no register",
       true,
       201,
       0,
       0,
       nullptr,
       false,
       3,
       {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}},
  };
  // For a company that keeps settlements the form preselects the kind when only one is possible;
  // the expected positions below rely on this switch.
  firma().KsiegujRozrachunki = true;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EdycjaWpisu e;
    // The lump-sum mode is set on the editor itself, after construction, so the company's switches
    // stay the same for all cases.
    e.lRyczalt = p.ryczalt;
    e.Pole[PoleWpisu::Konto]->UstawDana(p.konto);
    e.Pole[PoleWpisu::Ksiega]->UstawDana(p.kolumna);
    e.Pole[PoleWpisu::Rejestr]->UstawDana(p.rejestr);
    if (p.symbol) e.cSymbol = p.symbol;
    if (p.niePodlega) e.niePodlegaRozliczeniu();
    EXPECT_EQ(e.typRozliczenia(), p.rodzaj);
    e.UstawieniaRozliczenia();
    auto& lista = e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku);
    EXPECT_EQ(lista.items(), p.pozycje);
    // Positions count from 1, and the first entry is always the one without settlement. Kinds 1
    // and 2 have two entries and the second is preselected; kind 3 has three, and since the form
    // cannot decide between them it stays on the first.
    EXPECT_EQ(lista.position(), p.rodzaj == 1 || p.rodzaj == 2 ? 2 : 1) << "a company that keeps settlements";
    // Goes back to no settlement, as a user might. For kinds 1 and 2 this undoes the preselection,
    // so the repeated call would show itself by jumping to 2 again.
    lista.pick(1);
    e.UstawieniaRozliczenia();
    EXPECT_EQ(lista.position(), 1) << "a second call keeps the user's choice";
    e.destroy();
  }
}

TEST_P(EdycjaWpisuTest, ClosedPeriodDeclinedSavesNothingAndConfirmedSaves) {
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 3, 31));
  // The declined run must come first: it leaves the table empty, so the confirmed run ends with
  // exactly one row. In the other order the declined run would already find Z/1 stored.
  for (const bool tak : {false, true}) {
    SCOPED_TRACE(tak);
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego", tak}});
    EdycjaWpisu e;
    e.show();
    naglowek(e, "Z/1");
    pole(e, PoleWpisu::Razem).enter("10");
    e.button("OK").press();
    EXPECT_EQ(e.status(), tak ? 0 : 1);
    EXPECT_EQ(wpisy(), tak ? 1 : 0);
    // After a refusal the window is still open and has to be closed here; after the confirmed save
    // it has closed itself.
    if (!tak) e.destroy();
  }
}

TEST_P(EdycjaWpisuTest, LoaderTakesTheVatMonthsFromTheRegisterBuilder) {
  // Replaces the register builder with fixed answers, April for sales and May for anything else.
  // Both differ from the row's booking month, March, so a 4 or 5 below can only have come from
  // here.
  const platform::ClassRegistrar stoi{platform::ClassDef(ports::EwidencjaVat::klasa)
                                          .classMethod(ports::EwidencjaVat::dataZaliczeniaDoVat,
                                                       [](const std::optional<std::string>& strona) {
                                                         return strona == "S" ? Date::fromYmd(2024, 4, 1)
                                                                              : Date::fromYmd(2024, 5, 1);
                                                       })};
  // Written straight to the table without any VAT months, which is what makes the loader ask the
  // register builder for them.
  DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, "W/1"},
                         {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                         {kolumny::WPISY::KONTO, 201},
                         {kolumny::WPISY::REJESTR, 2},
                         {kolumny::WPISY::MIES_KS, 3},
                         {kolumny::WPISY::DZIEN, 5},
                         {kolumny::WPISY::DATA, Date::fromYmd(2024, 3, 5)}});
  const int obszar = otworzNa("W/1");
  EdycjaWpisu e("Edycja", obszar, rekord("W/1"));
  // A purchase: its sales month is held (the VAT lines are dated by it) but reads 0.
  EXPECT_EQ(e.oUstawieniaVat->pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 4, 1));
  // "D" is the sales side and "O" the purchase side. The row is in register 2, a purchase, so only
  // the second reports its month: May, hence 5.
  EXPECT_EQ(e.miesiacZaliczeniaDoVAT("D"), 0);
  EXPECT_EQ(e.miesiacZaliczeniaDoVAT("O"), 5);
  EXPECT_TRUE(e.SaZmiany()) << "the row's own empty months differ from the derived ones";
}

// A document of 2023, the year before, its year's table open on it as the duplicates list opens it;
// zrodlo 0 when it was not found.
struct DokumentRoku2023 {
  int obszar = 0;
  long long zrodlo = 0;
};
// Inserts the row into the 2023 table, finds its record number with a query, and then opens that
// year's table and stands on the record. Callers must check zrodlo first: it is 0 if either the
// query or the positioning fails.
DokumentRoku2023 dokumentRoku2023(const char* numer) {
  DopiszWiersz("WPISY",
               {{k::NUMER_DOK, numer},
                {k::NAZWA_SKR, "NOWAK"},
                {k::KONTO, 201},
                {k::MIES_KS, 3},
                {k::DZIEN, 5},
                {k::DATA, Date::fromYmd(2023, 3, 5)},
                {k::BRUTTO, 50}},
               2023);
  DokumentRoku2023 d;
  {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2023, numer})) return d;
    d.zrodlo = platform::XqlRecNo();
  }
  // The path names the year's own directory under the root, so the area is the 2023 table and not
  // that of the accounting year. The query context has already been closed by the block above.
  d.obszar = platform::OtworzZbior(host().KatalogKorzenia + "2023/WPISY");
  if (!platform::XqlDbGoto(d.zrodlo)) d.zrodlo = 0;
  return d;
}

// Regression: a document of the year before, opened in its own year (as the duplicates list opens it),
// was refused every save as if the user had moved it into another year.
TEST_P(EdycjaWpisuTest, ADocumentOfAnotherYearIsSavedInItsYear) {
  const DokumentRoku2023 d = dokumentRoku2023("S/1");
  ASSERT_TRUE(d.zrodlo);
  EdycjaWpisu e("Edycja wprowadzanego dokumentu", d.obszar, d.zrodlo);
  e.show();
  // The row stores only the month and the day of booking, 3 and 5; the year has to come from the
  // document's own table, not from the accounting year.
  EXPECT_EQ(e.dataKsiegowania(), Date::fromYmd(2023, 3, 5));
  pole(e, PoleWpisu::Opis).enter("Opis poprawiony");
  ScriptedDialogs dialogi;
  dialogi.strict();
  e.button("OK").press();
  dialogi.finish();
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2023, "S/1"}));
  // Trimmed before comparing, so padding in the character column does not count as a difference.
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::OPIS)), "Opis poprawiony");
  EXPECT_EQ(platform::FieldN(k::MIES_KS), Decimal(3));
}

// Regression: an edited document of another year could be moved into the accounting year by its booking
// date alone; its year stays the row's.
TEST_P(EdycjaWpisuTest, ADocumentOfAnotherYearKeepsItsYear) {
  const DokumentRoku2023 d = dokumentRoku2023("S/2");
  ASSERT_TRUE(d.zrodlo);
  EdycjaWpisu e("Edycja wprowadzanego dokumentu", d.obszar, d.zrodlo);
  e.show();
  // Day and month stay the same and only the year moves from 2023 to 2024, so the refusal can have
  // no other cause.
  e.Pole[PoleWpisu::DataKsiegowania]->UstawDana(Date::fromYmd(2024, 3, 5));
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie można zmienić roku księgowego"}});
  e.button("OK").press();
  dialogi.finish();
  platform::KontekstZbioru q;
  // Finding the row under 2023 is the real proof here; the month would be 3 whether or not the
  // document had been moved.
  ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2023, "S/2"}));
  EXPECT_EQ(platform::FieldN(k::MIES_KS), Decimal(3));
}

TEST_P(EdycjaWpisuTest, CloneIsANewDocumentWithoutTheEInvoiceNumber) {
  // The source carries a value in each column a clone must not take over: its UID, the
  // synchronised identity, the e-invoice number and date, and a payment of 20 out of 50. With
  // empty ones the checks below would pass without any clearing.
  DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, "K/1"},
                         {kolumny::WPISY::NAZWA_SKR, "NOWAK"},
                         {kolumny::WPISY::KONTO, 201},
                         {kolumny::WPISY::UID, "ABCDEFGHIJ"},
                         {kolumny::WPISY::UID_SYNC, 2},
                         {kolumny::WPISY::DORV_REF, "5260250274-20240305-ABCDEF-12"},
                         {kolumny::WPISY::DORV_DATA, Date::fromYmd(2024, 3, 5)},
                         {kolumny::WPISY::MIES_KS, 3},
                         {kolumny::WPISY::DZIEN, 5},
                         {kolumny::WPISY::DATA, Date::fromYmd(2024, 3, 5)},
                         {kolumny::WPISY::BRUTTO, 50},
                         {kolumny::WPISY::WARTOSC_Z, 20},
                         {kolumny::WPISY::ROZL_TYP, 1},
                         {kolumny::WPISY::WARTOSC_R, 50}});
  const int obszar = otworzNa("K/1");
  EdycjaWpisu e("Klonowanie dokumentu", obszar, rekord("K/1"));
  e.show();
  EXPECT_FALSE(e.Pole[PoleWpisu::NumerDorv]->isEnabled()) << "a document with its e-invoice number keeps it";
  // Turns the editor opened on the source into one for a new document. Rekord 0 means that no row
  // stands behind it, so the save inserts and the source row is not overwritten.
  e.UaktualnijPolaDlaKlonowania();
  EXPECT_EQ(e.Rekord, 0);
  EXPECT_NE(e.cUID, "ABCDEFGHIJ");
  EXPECT_EQ(e.Pole[PoleWpisu::Zaplacono]->PobierzDana(), Value(0)) << "settle-whole clear: nothing paid";
  // A new number keeps the copy apart from its source, so both can be looked up by number below.
  pole(e, PoleWpisu::NumerDokumentu).enter("K/2");
  ScriptedDialogs dialogi;
  e.button("OK").press();
  EXPECT_EQ(kolumna("K/2", k::UID_SYNC), "0");
  EXPECT_EQ(kolumna("K/2", k::DORV_REF), "");
  EXPECT_EQ(kolumna("K/2", k::DORV_DATA), "");
  EXPECT_NE(kolumna("K/2", k::UID), "ABCDEFGHIJ");
  EXPECT_EQ(kolumna("K/1", k::UID), "ABCDEFGHIJ") << "the source stays";
}

// The source lies in DZIENNIK while the copy must go to WPISY, so the editor is created empty
// through the port and filled from the other table afterwards, instead of being opened on the
// source row.
TEST_P(EdycjaWpisuTest, AJournalDocumentClonedByNameBecomesANewDocumentOfWpisy) {
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "Z/1"},
                            {kolumny::DZIENNIK::NAZWA_SKR, "NOWAK"},
                            {kolumny::DZIENNIK::KONTO, 201},
                            {kolumny::DZIENNIK::UID, "ZAKSIEGOWA"},
                            {kolumny::DZIENNIK::DORV_REF, "5260250274-20240305-ABCDEF-12"},
                            {kolumny::DZIENNIK::MIES_KS, 3},
                            {kolumny::DZIENNIK::DZIEN, 5},
                            {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 5)},
                            {kolumny::DZIENNIK::BRUTTO, 80},
                            {kolumny::DZIENNIK::WARTOSC_Z, 80},
                            {kolumny::DZIENNIK::ROZL_TYP, 1},
                            {kolumny::DZIENNIK::WARTOSC_R, 80}});
  platform::KontekstZbioru dziennik;
  ASSERT_TRUE(dziennik.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "Z/1"}));
  const long long zrodlo = platform::XqlRecNo();
  // Only the record number is needed from the query, so its context is closed before the journal
  // is opened as an ordinary work area.
  dziennik.zamknij();
  const int obszar = platform::OtworzZbior("DZIENNIK");
  auto edytor = ports::EdycjaWpisu::nowy("Klonowanie dokumentu", std::nullopt, std::nullopt);
  ports::KlonowanieWpisu::wypelnijDoKlonowania(*edytor, obszar, zrodlo);
  EXPECT_EQ(platform::Wybrany(), obszar) << "the caller's area is selected again";
  edytor->show();
  // The copy keeps the number Z/1, which the journal already has, so the save asks about a
  // repeated document and the test agrees.
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "został już wprowadzony", true}});
  edytor->button("OK").press();
  dialogi.finish();
  EXPECT_EQ(kolumna("Z/1", k::NAZWA_SKR), "NOWAK") << "the copy is a document being entered";
  EXPECT_NE(kolumna("Z/1", k::UID), "ZAKSIEGOWA");
  EXPECT_EQ(kolumna("Z/1", k::DORV_REF), "");
  platform::KontekstZbioru zrodlowy;
  EXPECT_TRUE(zrodlowy.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "ZAKSIEGOWA"}))
      << "the journal keeps its document";
}

// A TEST_P body runs only through an instantiation, so without this line none of the tests above
// would be executed.
KSIEGI_BOTH_BACKENDS(EdycjaWpisuTest);

}  // namespace
}  // namespace ksiegi::testy
