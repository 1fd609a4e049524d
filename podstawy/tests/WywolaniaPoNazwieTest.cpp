// Every exported member of the document functions, the VAT rates, currencies and exchange rates, and the
// contractors, countries and identifiers, called by name once as the suite calls it, with the arguments
// its documentation gives, on one company with one document row current: the glue between a call by
// name and the C++ function passes every argument and gives back the answer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/ports/DochodRocznyObliczenia.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/CodeBlock.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"
#include "podstawy/documents/tests/OknaTestowe.h"
#include "podstawy/rates/Kursy.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;
using platform::testing::n;

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::Object;
using platform::Value;
using platform::Window;

// Takes year, month and day in that order, so d(2024, 3, 14) is 14 March 2024. Both the rows and
// the expected answers are written with it.
Date d(int r, int m, int dz) { return Date::fromYmd(r, m, dz); }

// Turns a freshly created object into the kind of Value that argument lists and answers carry. The
// pointer is moved in, so the Value takes over the caller's share of ownership.
Value obiekt(std::shared_ptr<Object> o) { return Value(std::move(o)); }

// The yearly income of a tax-book company, as the accounting module would answer it.
class DochodTestowy : public Object {
 public:
  // The year is the sole input; przychod keeps its default until the przygotuj handler registered
  // in the FunkcjeKsiegowe test fills it in.
  explicit DochodTestowy(int rok) : rok(rok) {}
  std::string className() const override { return "DochodRocznyObliczenia"; }
  int rok;
  // The przygotuj handler sets this to ten times rok. For 2024 that gives 20240, the amount the
  // przychodRoku call expects, so a wrong year or a skipped przygotuj would show in the answer.
  Decimal przychod;
};

// An object that gives and takes a contractor data block (the entry editor's part).
class DaneTestowe : public Object, public ObiektDanychKontrahenta {
 public:
  std::string className() const override { return "DaneTestowe"; }
  // Gives one element, while the block copied from the document row has eight. A kopiuj call that
  // ignored the object passed to it would therefore give a visibly different answer.
  std::vector<std::string> pobierzDaneKontrahenta() override { return {"Z obiektu"}; }
  // Keeps a copy of the block received, which lets the test inspect what wklej passed on, since
  // wklej itself answers nil.
  void ustawDaneKontrahenta(const std::vector<std::string>& dane) override { wklejone = dane; }
  std::vector<std::string> wklejone;
};

// A rate source answering every day, noting whether it was given the caller's wait window.
class ZrodloTestowe : public Kursy {
 public:
  std::string className() const override { return "ZrodloTestowe"; }
  // The currency and the day are ignored and the same rate and table come back for both, so a test
  // that needs the day in its answer depends on Kursy adding it. The window is recorded anew on
  // each call: a later call without one sets zOknem back to false.
  OdpowiedzZrodla Pobierz(std::string_view, const Date&, platform::OknoOczekiwania* okno) override {
    zOknem = okno != nullptr;
    return OdpowiedzZrodla::kursZTabeli(Decimal::parse("3.95"), "053/A/NBP/2024");
  }
  // Describes the latest Pobierz call alone, so it has to be read straight after the call of
  // interest.
  bool zOknem = false;

 protected:
  // Pobierz above answers by itself without asking for an address, so an empty optional is enough
  // here.
  std::optional<std::string> Url(const std::string&, const Date&, const std::string&) override { return {}; }
};

// One call and its answer. co: "Klasa:metoda" (a class method, "Klasa:new" makes an instance),
// "FUNKCJA" (a plain function), "@nazwa:metoda" (a member of an object kept from an earlier call), or
// "=expression" (evaluated on the current row). zapisz keeps the answer (an object) under a name.
struct Wywolanie {
  std::string co;
  // The values are passed in this order. An expression starting with "=" is evaluated without
  // them, so such entries leave the list empty.
  std::vector<Value> argumenty = {};
  // Nil by default, so an entry that sets neither wynik nor sprawdz still checks something: that
  // the call answers nil.
  Value wynik = {};
  std::function<bool(const Value&)> sprawdz = {};  // when set, it checks the answer instead
  // The dialog answers for this one call. sprawdzWszystkie builds a new ScriptedDialogs from them
  // for each entry, so steps are not shared between entries.
  std::vector<platform::ScriptedDialogs::Step> dialogi = {};
  std::string zapisz = {};
  std::function<void()> przed = {};  // sets up what the call needs (rows, locks, the windows' steps)
  // Runs after the call and before its answer is compared, which makes it the place to release a
  // lock or close a row opened in przed. It is skipped when the call throws.
  std::function<void()> po = {};
};

// Builds an entry whose answer is judged by a predicate. The members are filled by position, so
// the empty Value() is there to reach sprawdz, the fourth member; adding or reordering members of
// Wywolanie ahead of it would break this and the short brace-written entries.
Wywolanie Sprawdz(std::string co, std::vector<Value> argumenty, std::function<bool(const Value&)> sprawdz) {
  return {std::move(co), std::move(argumenty), Value(), std::move(sprawdz)};
}

// Holds one company with a single current document row and runs tables of calls against it. SetUp
// writes the rows and remembers the work area and the record, wywolaj turns the text of an entry
// into a call, and sprawdzWszystkie returns to the remembered row before each entry and compares
// the answers. The expected values in the tests are derived from the rows written here, so
// changing a column below means looking through all four tables.
class WywolaniaPoNazwie : public FirmaZOknami {
 protected:
  void SetUp() override {
    FirmaZOknami::SetUp();
    // A skip in the base SetUp returns from that function alone, so without this check the rows
    // below would be written even though the test is not going to run.
    if (IsSkipped()) return;
    // Account 100 is the one the document row points to. NAJEM_TYP 1 is what makes the rental
    // checks on it answer true, until one test sets it to 0 to observe the cache.
    DopiszWiersz("KONTA",
                 {{kolumny::KONTA::KONTO, 100},
                  {kolumny::KONTA::NAZWA, "Najem art. 24 ust. 1 pkt 1 lit. a"},
                  {kolumny::KONTA::NAJEM_TYP, 1}},
                 2024);
    // The full name differs on purpose of comparison from the one on the document row: "ABC
    // #Spółka# z o.o." here and "ABC Sp. z o.o." there. An accessor that read the wrong source
    // would give the other name. The # signs also feed the calls that replace them with spaces.
    DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"},
                            {kolumny::KLIENT::NAZWA_PEL, "ABC #Spółka# z o.o."},
                            {kolumny::KLIENT::ADRES, "Długa 1"},
                            {kolumny::KLIENT::KOD, "00-001"},
                            {kolumny::KLIENT::MIASTO, "Warszawa"},
                            {kolumny::KLIENT::NIP_KOD, "PL"},
                            {kolumny::KLIENT::NIP, "5261040828"},
                            {kolumny::KLIENT::ILN, "5900000000001"},
                            {kolumny::KLIENT::PESEL, ""}});
    // The single sub-register, number 1 and marked as default. It gives the expected "1 - Sklep"
    // as well as the answer 1 of DomyslnaEwidencja.
    DopiszWiersz(
        "EWID",
        {{kolumny::EWID::NR_EWID, 1}, {kolumny::EWID::OPIS, "Sklep"}, {kolumny::EWID::DOMYSLNA, true}});
    // One rate for one day: EUR on 14 March 2024. Asking for that day is answered from this row,
    // while the USD call for 13 March finds nothing here and has to go to the source it is given.
    DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "EUR"},
                          {kolumny::KURS::DATA, d(2024, 3, 14)},
                          {kolumny::KURS::KURS, n("4.3")},
                          {kolumny::KURS::TABELA, "052/A/NBP/2024"}});
    DopiszWiersz("FIRMA", {{kolumny::FIRMA::RYCZALT, false}}, 2024);
    // The dates are all different so that a function reading the wrong column is caught: DATA is
    // the 5th, DATA_DOST the 6th, DATA_OTRZ the 7th, and the booking day DZIEN is 10. The amounts
    // agree with each other, net 100 plus VAT 23 giving gross 123, and K_7 repeats the 100 as the
    // book value. The row is made current, which the functions called without arguments rely on.
    rekord_ = DopiszWierszBiezacy("WPISY",
                                  {{kolumny::WPISY::UID, "UIDTEST001"},
                                   {kolumny::WPISY::NAZWA_SKR, "ABC"},
                                   {kolumny::WPISY::NUMER_DOK, "FV 1/2024"},
                                   {kolumny::WPISY::DATA, d(2024, 3, 5)},
                                   {kolumny::WPISY::DZIEN, 10},
                                   {kolumny::WPISY::MIES_KS, 3},
                                   {kolumny::WPISY::DATA_DOST, d(2024, 3, 6)},
                                   {kolumny::WPISY::DATA_OTRZ, d(2024, 3, 7)},
                                   {kolumny::WPISY::REJESTR, 1},
                                   {kolumny::WPISY::TYP_FAKT, 0},
                                   {kolumny::WPISY::KSIEGA, 7},
                                   {kolumny::WPISY::K_7, n("100")},
                                   {kolumny::WPISY::KONTO, 100},
                                   {kolumny::WPISY::MIES_VAT_D, 3},
                                   {kolumny::WPISY::ROK_VAT_D, 2024},
                                   {kolumny::WPISY::NETTO22, n("100")},
                                   {kolumny::WPISY::VAT22, n("23")},
                                   {kolumny::WPISY::BRUTTO, n("123")},
                                   {kolumny::WPISY::NIP, "5261040828"},
                                   {kolumny::WPISY::KAS_PIT, true},
                                   {kolumny::WPISY::NAZWA_PEL, "ABC Sp. z o.o."},
                                   {kolumny::WPISY::ADRES, "Długa 1"},
                                   {kolumny::WPISY::KOD, "00-001"},
                                   {kolumny::WPISY::MIASTO, "Warszawa"},
                                   {kolumny::WPISY::NIP_KOD, "PL"},
                                   {kolumny::WPISY::KRAJ, ""},
                                   {kolumny::WPISY::WALUTA, "EUR"}},
                                  2024);
    // Has to follow the insert above, because that is what leaves the document's work area
    // selected. sprawdzWszystkie returns to this area before every entry.
    obszar_ = platform::Wybrany();
  }
  // Picks the way of calling from the shape of the text. "=..." is compiled and evaluated, text
  // without a colon is a plain function, "@name:method" goes to a kept object, "Class:new" creates
  // an instance, and what remains is a class method. The tests are order dependent, as the
  // following steps explain.
  Value wywolaj(const Wywolanie& w) {
    // Must come before the search for a colon, since expressions contain colons themselves:
    // "=FunkcjeKsiegowe():migracjaWpisu()" would otherwise be cut at the first one and taken for a
    // class method.
    if (w.co.starts_with("=")) return platform::Expression::compile(w.co.substr(1)).evaluate();
    const auto dwukropek = w.co.find(':');
    if (dwukropek == std::string::npos) return platform::FunctionRegistry::call(w.co, w.argumenty);
    const std::string klasa = w.co.substr(0, dwukropek);
    const std::string metoda = w.co.substr(dwukropek + 1);
    // The name after "@" must have been stored by an earlier entry or by the test itself. A
    // missing name makes at() throw, and sprawdzWszystkie reports that as a failure of this entry.
    if (klasa.starts_with("@")) {
      return platform::ClassRegistry::callMethod(*obiekty_.at(klasa.substr(1)).asObject(), metoda,
                                                 w.argumenty);
    }
    // Creation goes through the registry's create and not through a class method called "new".
    // Because the "@" case is handled first, this branch concerns class names alone.
    if (metoda == "new") return obiekt(platform::ClassRegistry::create(klasa, w.argumenty));
    return platform::ClassRegistry::callClassMethod(klasa, metoda, w.argumenty);
  }

  // Runs the entries strictly in the order given, on one shared database, so an entry may depend
  // on what an earlier one wrote, cached or stored. A wrong answer or an exception is recorded and
  // the loop goes on, which means that one early failure can bring further failures in the entries
  // that build on it.
  void sprawdzWszystkie(const std::vector<Wywolanie>& wywolania) {
    for (const auto& w : wywolania) {
      // Adds the text of the entry to each failure message below. All entries share the same
      // assertion lines, so without it a failure would not tell which call it came from.
      SCOPED_TRACE(w.co);
      // The previous entry may have selected another area or moved to another record. Functions
      // that read the current row need the area restored first and the record second, as GoTo acts
      // within the selected area.
      platform::Wybierz(obszar_);
      platform::GoTo(rekord_);
      // Lives until the end of this iteration, so it covers przed, the call and po. It is created
      // before przed in case the preparation itself raises a dialog.
      platform::ScriptedDialogs dialogi(w.dialogi);
      try {
        // An ASSERT that fails inside this lambda leaves the lambda alone; the failure is recorded
        // and the call below is still made.
        if (w.przed) w.przed();
        const Value wynik = wywolaj(w);
        // Comes before the comparison so that cleaning up does not depend on whether the answer
        // was right. The answer is already held in wynik, so closing a row here does not disturb
        // the check.
        if (w.po) w.po();
        if (w.sprawdz) {
          EXPECT_TRUE(w.sprawdz(wynik)) << wynik;
        } else {
          EXPECT_EQ(wynik, w.wynik);
        }
        // Stored whether or not the comparison passed. Later entries reach the object as "@"
        // followed by this name, and reusing a name replaces the earlier object.
        if (!w.zapisz.empty()) obiekty_[w.zapisz] = wynik;
      } catch (const std::exception& e) {
        // Turns an exception into a failure of this entry instead of the end of the whole table.
        // It skips everything left in the try block: po, the comparison and the storing under
        // zapisz.
        ADD_FAILURE() << e.what();
      }
    }
  }

  // Record number of the document row, used to return to it and also passed as an argument, for
  // example to uzpelnijZDB, whose nRekord must then give it back.
  long long rekord_ = 0;
  int obszar_ = 0;
  // Belongs to the fixture, which the test framework creates anew for each test, so names stored
  // in one test are unknown in another.
  std::map<std::string, Value> obiekty_;
};

// For answers whose content varies or is long but whose width is fixed. The length is counted in
// bytes, which equals characters for the plain identifiers checked here. A value that is not text
// fails the check instead of throwing.
bool tekstDlugosci(const Value& v, size_t dlugosc) { return v.isText() && v.asText().size() == dlugosc; }

// Covers the document functions. Several expected answers show a layout rather than a plain value.
// KluczDowoduWewnetrznego with 3 and 12 gives " 3   12", the month in two places and the number in
// five. KluczDokumentu pads "ABC" with 42 spaces to a width of 45. The document's booking dates
// come out as 10 March, from MIES_KS 3 and DZIEN 10, although its DATA is the 5th.
TEST_P(WywolaniaPoNazwie, FunkcjeKsiegowe) {
  namespace dochod = ksiegi::ports::DochodRocznyObliczenia;
  // The document row a call works on, open from before the call to after it.
  static std::optional<platform::KontekstZbioru> wierszDokumentu;
  // Registers a class under the name from the port, so that przychodRoku can create it, prepare it
  // and read the income by name. The registrar is kept in a local for the whole test because the
  // calls below need it.
  const platform::ClassRegistrar dochodRoczny{
      platform::ClassDef(dochod::klasa)
          .creates(dochod::nowy, [](int rok) { return std::make_shared<DochodTestowy>(rok); })
          .method(dochod::przygotuj, [](DochodTestowy& d) { d.przychod = Decimal(d.rok) * 10; })
          .method(dochod::nPrzychod, &DochodTestowy::przychod)};
  // A walk set to 2023 while the document row belongs to 2024. rokKsiegowania must answer 2023 for
  // it, which proves that the argument arrived and that the current row was not used instead.
  platform::EnumeratorRekordow walk2023("WPISY");
  walk2023.Rok = 2023;
  // The empty first pointer makes this Value refer to walk2023 without owning it, so nothing tries
  // to delete a stack object. In return the walk must outlive the Value, which the order of
  // declaration ensures.
  const Value rok2023(std::shared_ptr<Object>(std::shared_ptr<Object>(), &walk2023));
  int usuniete = 0;
  // Counts its own runs. The deletion entry checks for exactly one, so both a block that was lost
  // on the way and one run twice would fail.
  const Value poUsunieciu = platform::CodeBlock::of([&](const std::vector<Value>&) {
    ++usuniete;
    return Value();
  });
  std::vector<int> poEdycji;
  // Adds one element per run, so the size of poEdycji after the table tells how many times the
  // block ran.
  const Value poEdycjiBlok = platform::CodeBlock::of([&](const std::vector<Value>&) {
    poEdycji.push_back(1);
    return Value();
  });
  // The edit entry opens the test editor through this registration. usunZalaczniki has an empty
  // body, so calling it by name succeeds and does nothing.
  const platform::ClassRegistrar edytor{platform::ClassDef(ksiegi::ports::EdycjaWpisu::klasa)
                                            .creates(ksiegi::ports::EdycjaWpisu::nowy, &EdytorTestowy::nowy)
                                            .classMethod(ksiegi::ports::EdycjaWpisu::usunZalaczniki, [] {})};

  // The order matters, above all at the end. The first NOTATKI call writes "Zadzwonić" under a
  // record lock and the next, given nil, reads it back. copyRecord puts a copy in DZIENNIK, and
  // the deletion by UID removes that copy, leaving the original in WPISY. moveRecord then moves
  // the original, usunDokumentKsiegowy deletes it, and the last entry confirms that the UID, found
  // earlier in the table, is gone. New entries that read the document belong before copyRecord.
  sprawdzWszystkie({
      // Dates
      {"FunkcjeKsiegowe:dataZdarzeniaGospodarczego", {}, d(2024, 3, 10)},
      {"FunkcjeKsiegowe:zmianaWDokumentachKsiegowych", {"WPISY"}, Value()},
      Sprawdz("FunkcjeKsiegowe:dataOstatniejModyfikacji", {},
              [](const Value& v) { return v == Value(FunkcjeKsiegowe::dataOstatniejModyfikacji()); }),
      {"FunkcjeKsiegowe:dataSprzedazyDlaEwidencjiSprzedazyVAT", {true}, d(2024, 3, 6)},
      {"FunkcjeKsiegowe:dataSprzedazyDlaIndeksowania", {}, "20240306"},
      {"FunkcjeKsiegowe:dataSprzedazy", {}, d(2024, 3, 6)},
      {"FunkcjeKsiegowe:dataObowiazkuPodatkowego", {}, d(2024, 3, 6)},
      {"FunkcjeKsiegowe:dataOtrzymania", {}, d(2024, 3, 7)},
      {"FunkcjeKsiegowe:dataOtrzymaniaDlaEwidencjiSprzedazyVAT", {}, d(2024, 3, 7)},
      {"FunkcjeKsiegowe:dataWplywu", {}, d(2024, 3, 7)},
      {"FunkcjeKsiegowe:migracjaWpisu", {}, Value()},
      {"=FunkcjeKsiegowe():migracjaWpisu()", {}, Value()},
      {"FunkcjeKsiegowe:uwzgledniajWEwidencjiVATSprzedazy", {}, true},
      // Booking period
      {"FunkcjeKsiegowe:dataUzyskaniaPrzychodu", {}, d(2024, 3, 10)},
      {"FunkcjeKsiegowe:dataKsiegowania", {}, d(2024, 3, 10)},
      {"FunkcjeKsiegowe:dzienKsiegowania", {}, 10},
      {"FunkcjeKsiegowe:miesiacKsiegowania", {}, 3},
      {"FunkcjeKsiegowe:rokKsiegowania", {rok2023}, 2023},
      {"FunkcjeKsiegowe:DataPowrotuNaPKPiR", {}, d(2022, 7, 1)},
      // Closed and suspended periods
      {"FunkcjeKsiegowe:dotyczyOkresuZamknietego", {}, false},
      {"FunkcjeKsiegowe:dotyczyOkresuZawieszonego", {}, false},
      // Registers and tax methods
      {"FunkcjeKsiegowe:MetodaKasowa", {d(2024, 3, 1)}, false},
      {"FunkcjeKsiegowe:MetodaKasowaNaPodstawieRozrachunkow", {d(2024, 3, 1)}, false},
      {"FunkcjeKsiegowe:MoznaZastosowacKasowyPIT", {}, true},
      {"FunkcjeKsiegowe:krajOpodatkowaniaPozaPolska", {4, 1}, true},
      {"FunkcjeKsiegowe:ryczalt", {}, false},
      {"FunkcjeKsiegowe:ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego", {}, false},
      // Tax-book columns
      {"FunkcjeKsiegowe:kolumnaKsiazki", {7}, 7},
      {"FunkcjeKsiegowe:kolumnaKsiazkiDoBd", {9}, 9},
      {"FunkcjeKsiegowe:kolumnaKsiazkiBd2Pole", {7}, 2},
      {"FunkcjeKsiegowe:kolumnaKsiazkiPole2Bd", {2}, 7},
      // Book values
      {"FunkcjeKsiegowe:wartoscKsiegowaCalkowita", {}, 100},
      {"FunkcjeKsiegowe:wartoscKsiegowa", {7, Value(), Value(), Value(), false}, 100},
      {"FunkcjeKsiegowe:WartoscKsiegowaKgw", {7, "a"}, 100},
      {"FunkcjeKsiegowe:przychodRoku", {2024, true, true}, 20240},
      // Identity, keys and numbers
      {"FunkcjeKsiegowe:KluczDokumentu", {"ABC"}, "ABC" + std::string(42, ' ')},
      {"FunkcjeKsiegowe:KluczDowoduWewnetrznego", {3, 12}, " 3   12"},
      {"FunkcjeKsiegowe:KluczNotyKsiegowej", {12, 345}, "12  345"},
      {"FunkcjeKsiegowe:pelenNumerDowoduWewnetrznego", {2023, 4, 12}, "12/04/2023"},
      {"FunkcjeKsiegowe:pelenNumerDowoduWewnetrznego", {2023, 4, 12, true}, "DW 12/04/2023"},
      {"FunkcjeKsiegowe:pelenNumerNotyKsiegowej", {2023, 11, 7}, "7/11/2023"},
      Sprawdz("FunkcjeKsiegowe:newUID", {}, [](const Value& v) { return tekstDlugosci(v, 10); }),
      {"FunkcjeKsiegowe:uzupelnijUIDJesliBrakuje", {}, Value()},
      {"FunkcjeKsiegowe:istniejeUID", {"UIDTEST001"}, true},
      {"FunkcjeKsiegowe:istniejeDorv", {"KSEF-1"}, false},
      // Memos
      {"FunkcjeKsiegowe:UWAGI",
       {"Zapłacono", "EUR", n("4.3"), "052/A/NBP/2024", d(2024, 3, 14), "WPISY"},
       "Zapłacono Zastosowano kurs 1 EUR = 4.3000 PLN (Tabela 052/A/NBP/2024 z dnia 14.03.2024)"},
      {.co = "FunkcjeKsiegowe:NOTATKI",
       .argumenty = {"Zadzwonić", "WPISY"},
       .wynik = "Zadzwonić",
       .przed = [] { ASSERT_TRUE(platform::RecLock()); },
       .po = [] { platform::RecUnlock(); }},
      {"FunkcjeKsiegowe:NOTATKI", {Value(), "WPISY"}, "Zadzwonić"},
      {"FunkcjeKsiegowe:OPIS_KDBR", {Value(), "WPISY"}, ""},
      // Editing and deleting
      {"FunkcjeKsiegowe:wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych", {}, Value()},
      {.co = "FunkcjeKsiegowe:edytujDokumentKsiegowyWgUID",
       .argumenty = {"WPISY", 2024, "UIDTEST001", poEdycjiBlok},
       .dialogi = {{DialogKind::Pytanie, "Czy na pewno chcesz edytować wprowadzony dokument?", true}}},
      {"FunkcjeKsiegowe:oznaczDokumentMagazynowyJakoNiezaksiegowany", {Array{}, false}, Value()},
      // VAT markings, correction periods, sales and purchases
      {"FunkcjeKsiegowe:ov", {}, ""},
      {"FunkcjeKsiegowe:warunekFP",
       {},
       "(AllTrim(OZN_VAT) # 'FP' .OR. "
       "StrZero(EwidencjaVat():rokVat(),4)+StrZero(EwidencjaVat():miesiacVat(),2) < "
       "'202010')"},
      {"FunkcjeKsiegowe:ikona", {}, "XbpBitmapNo"},
      {"FunkcjeKsiegowe:korektaVIIDO", {}, false},
      {"FunkcjeKsiegowe:korektaVIIDOrok", {}, 2024},
      {"FunkcjeKsiegowe:korektaVIIDOmiesiac", {}, 3},
      {"FunkcjeKsiegowe:korektaVIUDO", {}, false},
      {"FunkcjeKsiegowe:korektaVIUDOrok", {}, 2024},
      {"FunkcjeKsiegowe:korektaVIUDOkwartal", {}, 1},
      {"FunkcjeKsiegowe:dokumentSprzedazowy", {}, true},
      {"FunkcjeKsiegowe:dokumentZakupowy", {}, false},
      // Bad-debt relief and tax due date
      {"FunkcjeKsiegowe:ulgaNaZleDlugi", {}, false},
      {"FunkcjeKsiegowe:ulgaNaZleDlugiWRyczalcie", {}, false},
      {"FunkcjeKsiegowe:wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe", {}, 0},
      {"FunkcjeKsiegowe:wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe", {}, 0},
      {"FunkcjeKsiegowe:wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod", {}, 0},
      {"FunkcjeKsiegowe:wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod", {}, 0},
      {"FunkcjeKsiegowe:terminPodatku", {"VAT-7", 2024, 10}, d(2024, 11, 25)},
      // Copying, moving and deleting last: they change the rows.
      {"FunkcjeKsiegowe:copyRecord", {"WPISY", "DZIENNIK"}, true},
      {.co = "XQLDOKUMENTKSIEGOWY",
       .argumenty = {2024, "ABC", "FV 1/2024", d(2024, 3, 5)},
       .wynik = true,
       .po = [] { EXPECT_TRUE(platform::KontekstZbioru().przejmij()); }},
      {.co = "FunkcjeKsiegowe:usunDokumentKsiegowyWgUID",
       .argumenty = {"DZIENNIK", 2024, "UIDTEST001", poUsunieciu},
       .sprawdz = [&](const Value& v) { return v.isNil() && usuniete == 1; },
       .dialogi = {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony dokument FV 1/2024",
                    true}}},
      {"FunkcjeKsiegowe:moveRecord", {"WPISY", "DZIENNIK"}, true},
      {.co = "FunkcjeKsiegowe:usunDokumentKsiegowy",
       .argumenty = {"DZIENNIK", false, false},
       .wynik = true,
       .przed =
           [] {
             // Opens the context here so that it stays alive across the call; a local of this
             // lambda would be closed before usunDokumentKsiegowy ran. The matching po resets it.
             wierszDokumentu.emplace();
             // Makes the moved document the current row, now in DZIENNIK. The function is given no
             // UID, so it depends on this. The values fill {1} and {2} by position: the year
             // first, then the UID.
             ASSERT_TRUE(
                 wierszDokumentu->zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {2024, "UIDTEST001"}));
           },
       .po = [] { wierszDokumentu.reset(); }},
      {"FunkcjeKsiegowe:istniejeUID", {"UIDTEST001"}, false},
  });
  // The edit call has returned, yet its editor is still open, so the block must not have run. This
  // has to be checked before the windows are closed.
  EXPECT_TRUE(poEdycji.empty()) << "the block runs when the editor ends";
  // Closing the windows ends the editor, and that is what triggers the block counted on the next
  // line.
  platform::GOkno().closeAll();
  EXPECT_EQ(poEdycji.size(), 1u);
}

// Covers the classes around documents: years, lump-sum rates, accounts, sub-registers and
// duplicates. Two groups of entries work on objects kept from their own "new" entry, "pole" and
// "duplikat", so those entries must stay ahead of the ones starting with "@".
TEST_P(WywolaniaPoNazwie, KlasyDokumentow) {
  std::vector<Value> wybraneLata;
  // Notes the year it is called with, letting the wybierzRok entry check that the block got 2024
  // and ran once. at(0) throws if the block is called without arguments, instead of reading past
  // the end.
  const Value dalej = platform::CodeBlock::of([&](const std::vector<Value>& a) {
    wybraneLata.push_back(a.at(0));
    return Value();
  });
  std::vector<Value> wybranaEwidencja;
  // Keeps the full argument list, so the check covers the number and order of the arguments as
  // well as their values: 1, 1 and "Sklep".
  const Value wybrano = platform::CodeBlock::of([&](const std::vector<Value>& a) {
    wybranaEwidencja = a;
    return Value();
  });
  // Declared before the values that refer to its drawing area, since the fields created by name
  // are placed on it and it must outlive them.
  platform::OknoModalne okno({300, 100}, "Test");
  // Points to the drawing area without owning it; the window keeps ownership. The same pattern is
  // used for controls in the later tests.
  const Value obszarOkna(std::shared_ptr<Object>(std::shared_ptr<Object>(), &okno.drawingArea()));
  // The 8.5 stands fifth. That agrees with the calls in the table: stored number 6 corresponds to
  // list position 5, and formatting number 6 with these rates gives "8.5%".
  const Value stawkiRoku = Array{n("17"), 0, 0, 0, n("8.5"), 0, 0, 0, 0};
  // The check reads this same Value after the call and expects 8.5 at index 3. It passes only if
  // POBIERZSTAWKI fills the array it was handed and not a separate one.
  const Value pobraneStawki = Array{};
  // Gives a step for przed that changes the rental type of account 100 directly in the table,
  // behind the back of KontoKsiegowe. With type 0 written, najem must still answer true from its
  // cache; the call with the clear argument answers nil, and the next one reads the table and
  // answers false.
  const auto zmienNajem = [](int typ) {
    return [typ] {
      platform::KontekstZbioru obszar;
      platform::KontekstZbioru zapytanie;
      ASSERT_TRUE(zapytanie.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {2024, 100}));
      // The lock has to be held before the field is written, and is released straight after, so
      // the calls that follow find the row unlocked.
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut(kolumny::DZIENNIK::NAJEM_TYP, typ);
      platform::RecUnlock();
      zapytanie.zamknij();
    };
  };
  // The year row that the lump-sum entries read. STAWKAR4 of 8.5 is the value expected at index 3
  // of the fetched rates, and SUMAR1 of 3 comes back as the pair {"SUMAR1", 3} in the structure.
  DopiszWiersz("ROK", {{kolumny::ROK::ROK_KS, 2024},
                       {kolumny::ROK::STAWKAR1, 17},
                       {kolumny::ROK::STAWKAR2, 15},
                       {kolumny::ROK::STAWKAR4, n("8.5")},
                       {kolumny::ROK::SUMAR1, 3}});

  // Entries on the same subject share cached or stored state and have to stay together. The najem
  // entries go through remembering, clearing and reading again. The ones on "pole" first create
  // the field and set it to 1, and then expect 1, the default flag and "Sklep" from it. The ones
  // on "duplikat" fill the object from the document row before its fields are read, and a lone
  // document must give empty duplicate lists.
  sprawdzWszystkie({
      {.co = "XQLDOKUMENTKSIEGOWY",
       .argumenty = {2024, "ABC", "FV 1/2024"},
       .wynik = true,
       .po = [] { EXPECT_TRUE(platform::KontekstZbioru().przejmij()); }},
      // Accounting years
      {"DaneRoczne:istnieje", {2024}, true},
      {"DaneRoczne:dostepneLata", {}, Array{2023, 2024}},
      {"DaneRoczne:ostatniRok", {2023}, false},
      {"DaneRoczne:pobierzOstatniRok", {2030}, 2024},
      {"DaneRoczne:pobierzPierwszyRok", {2030}, 2023},
      {"DaneRoczne:istniejaJakiekolwiekDane", {2021}, false},
      Sprawdz("DaneRoczne:wybierzRok", {2024, dalej, true, "Rok nowego dokumentu"},
              [&](const Value& v) { return v.isNil() && wybraneLata == std::vector<Value>{2024}; }),
      // Lump-sum rates
      {.co = "POBIERZSTAWKI",
       .argumenty = {pobraneStawki},
       .sprawdz = [&](const Value& v) { return v == Value(3) && pobraneStawki.asArray().at(3) == n("8.5"); },
       .przed = [] { platform::host().Ryczalt = true; },
       .po = [] { platform::host().Ryczalt = false; }},
      Sprawdz("POBIERZSTRUKTURERYCZALTU", {},
              [](const Value& v) {
                // Checks the size and one known pair rather than all 18 elements. Index 1 is the
                // second element, and its 3 comes from the ROK row written above.
                return v.asArray().size() == 18 && v.asArray()[1] == Value(Array{"SUMAR1", 3});
              }),
      {"STAWKARYCZALTUBAZADOCOMBO", {6}, 5},
      {"STAWKARYCZALTUCOMBODOBAZA", {5}, 6},
      {"STAWKARYCZALTUFORMATUJ", {6, stawkiRoku}, "8.5%"},
      {"KWOTAPRZYCHODUOPODATKOWAWGSTAWKI", {n("8.5")}, 0},
      // Chart of accounts: a cached answer is kept until the clear argument drops it
      {"KontoKsiegowe:struktura", {100}, false},
      {"KontoKsiegowe:nazwa", {100}, "Najem art. 24 ust. 1 pkt 1 lit. a"},
      {"KontoKsiegowe:odpowiada", {-1, -1, -1}, true},
      {"KontoKsiegowe:czyWystepujeNajem", {}, true},
      {"KontoKsiegowe:najemPrywatny", {}, false},
      {"KontoKsiegowe:najem", {100}, true},
      {.co = "KontoKsiegowe:najem", .argumenty = {100}, .wynik = true, .przed = zmienNajem(0)},
      {"KontoKsiegowe:najem", {100, true}, Value()},
      {"KontoKsiegowe:najem", {100}, false},
      {"KontoKsiegowe:przychodyOKtorychMowaWArt24Ust1Pkt1Lit", {100, "b"}, false},
      {"KontoKsiegowe:przychodyOKtorychMowaWArt24Ust1Pkt1Lit", {100}, true},
      {"KontoKsiegowe:przychodyOKtorychMowaWArt24Ust1Pkt1Lit", {100, "a", true}, Value()},
      {"KontoKsiegowe:najemPrywatny", {Value(), true}, Value()},
      // Showing a document: its list window is not there without the accounting module
      {"WyszukajDokument:pokaz", {Array{"WPISY", rekord_}}, Value()},
      {.co = "WyszukajDokumentMagazynowy:wyszukaj",
       .argumenty = {},
       .wynik = false,
       .dialogi = {{DialogKind::Niepowodzenie, "Nie można odnaleźć powiązanego dokumentu magazynowego."}}},
      // Automatic posting rules and quarters
      {"KsiegowanieAutomatyczne:ksiegowanie", {"FV", "ABC"}, 0},
      {"KsiegowanieAutomatyczne:rozrachunki", {"FV", "ABC"}, 0},
      {"KsiegowanieAutomatyczne:opisZdarzenia", {"FV", "ABC"}, ""},
      {"RozliczenieKwartalne:Kwartal", {5}, 2},
      {"RozliczenieKwartalne:KwartalSlownie", {11}, "czwarty"},
      // Sub-registers
      {"Ewidencje:EwidencjeAktywne", {}, true},
      {"Ewidencje:NumerEwidencji", {}, 0},
      {"Ewidencje:PokazNumerEwidencji", {}, Value()},
      {"Ewidencje:OpisEwidencji", {}, "<Wszystkie ewidencje>"},
      {"Ewidencje:InitClass", {}, Value()},
      {"Ewidencje:BrakEwidencji", {}, 0},
      {"Ewidencje:WszystkieEwidencje", {}, Value()},
      {"Ewidencje:CzyEwidencja", {1}, true},
      {"Ewidencje:CzyBrakEwidencji", {0}, true},
      {"Ewidencje:CzyWszystkieEwidencje", {}, true},
      {"Ewidencje:CzyZgadzaSieEwidencja", {3, 0}, false},
      {"Ewidencje:FaktycznyNumerEwidencji", {4}, 4},
      {"Ewidencje:CzyPowinienPokazacNumer", {0}, true},
      {"Ewidencje:PelenNumer", {1}, "1 - Sklep"},
      {"Ewidencje:KrotkiNumer", {12}, "012"},
      {"Ewidencje:DomyslnaEwidencja", {}, 1},
      {"Ewidencje:OdczytajEwidencje",
       {true},
       Array{Array{0, 0, false, "<Brak ewidencji>"}, Array{1, 1, true, "Sklep"}}},
      {.co = "Ewidencje:Wybierz",
       .argumenty = {0, false, wybrano},
       .sprawdz =
           [&](const Value&) {
             // The answer of the call itself is ignored; what matters is that the chosen
             // sub-register reached the block given as the third argument.
             return wybranaEwidencja == std::vector<Value>{1, 1, "Sklep"};
           },
       .przed =
           [this] {
             // The step is queued before the call because the window opens during it, and the test
             // gets no other chance to act on it. The title has to match the window that is
             // opened.
             skrypt_->then("Zmień ewidencję", [](Window& w) {
               // Picks by the text shown in the list, which is the same "1 - Sklep" that
               // PelenNumer gives for number 1.
               znajdz<PoleNumeruEwidencji>(w)->pick("1 - Sklep");
               // Confirms the choice. The two entries that follow press Anuluj instead and expect
               // nil.
               w.button("OK").press();
             });
           }},
      {.co = "Ewidencje:Zmien",
       .argumenty = {false},
       .przed = [this] { skrypt_->then("Zmień ewidencję", [](Window& w) { w.button("Anuluj").press(); }); }},
      {.co = "Ewidencje:ZmienPokazywana",
       .przed = [this] { skrypt_->then("Zmień ewidencję", [](Window& w) { w.button("Anuluj").press(); }); }},
      // The sub-register field, made on a window's drawing area
      Sprawdz("PoleNumeruEwidencji:new", {obszarOkna, Array{100, 50}, Array{210, 20}, true},
              [](const Value& v) { return v.isObject(); }),
      {.co = "PoleNumeruEwidencji:new",
       .argumenty = {obszarOkna, Array{0, 0}, Array{100, 20}},
       .sprawdz = [](const Value& v) { return v.isObject(); },
       .zapisz = "pole"},
      Sprawdz("@pole:create", {}, [](const Value& v) { return v.isObject(); }),
      Sprawdz("@pole:ustawDana", {1}, [](const Value& v) { return v.isObject(); }),
      {"@pole:pobierzDana", {}, 1},
      {"@pole:pobierzNumerEwidencji", {}, 1},
      {"@pole:pobierzPokazNumerEwidencji", {}, 1},
      {"@pole:domyslna", {}, true},
      {"@pole:opis", {}, "Sklep"},
      // Duplicates and document numbers
      {"SprawdzDuplikat:identyfikatorDuplikatu", {2024, "WPISY", 7, "U1"}, Array{2024, "WPISY", 7, "U1"}},
      {.co = "SprawdzDuplikat:new",
       .sprawdz = [](const Value& v) { return v.isObject(); },
       .zapisz = "duplikat"},
      Sprawdz("@duplikat:uzpelnijZDB", {2024, "WPISY", rekord_}, [](const Value& v) { return v.isObject(); }),
      {"@duplikat:sprawdz", {}, Array{}},
      {"@duplikat:aPowtorzony", {}, Array{}},
      {"@duplikat:aDuplikaty", {}, Array{}},
      {"@duplikat:nRok", {}, 2024},
      {"@duplikat:cTabela", {}, "WPISY"},
      {"@duplikat:nRekord", {}, rekord_},
      {"@duplikat:cUID", {}, "UIDTEST001"},
      {"@duplikat:cNumerDokumentu", {}, "FV 1/2024"},
      {"@duplikat:dDataDokumentu", {}, d(2024, 3, 5)},
      {"@duplikat:cKontrahent", {}, "ABC"},
      {"@duplikat:cKontrahentNazwaPelna", {}, "ABC Sp. z o.o."},
      {"@duplikat:cNIP", {}, "5261040828"},
      {"@duplikat:cNIPKod", {}, "PL"},
      {"@duplikat:nRazem", {}, 123},
      Sprawdz("NumerDokumentu:normalizuj", {"fv 1/2024"},
              [](const Value& v) { return tekstDlugosci(v, 45); }),
  });
}

// Covers VAT rates, exchange rates and currencies. The stored rate number is not the percentage:
// in March 2024 number 22 means 23%, so wartosc turns 22 into 23 and StawkaWBazieDanych turns 23
// back into 22. This is also why the fields for 23% are called NETTO22 and VAT22.
TEST_P(WywolaniaPoNazwie, StawkiWalutyIKursy) {
  // The date decides which percentage a stored rate number stands for, so it is passed to almost
  // every StawkiVAT call.
  const Date marzec = d(2024, 3, 1);
  platform::OknoModalne okno({300, 100}, "Test");
  // The window owns the controls and add gives back a reference, so they stay valid as long as
  // okno does. The test keeps the references in order to look at the controls after a call has
  // changed them.
  auto& rozwijane = okno.drawingArea().add<platform::PoleZwijane>(platform::Point{0, 0});
  auto& konto = okno.drawingArea().add<platform::POLETEKSTOWE>(platform::Point{0, 30});
  const Value pole(std::shared_ptr<Object>(std::shared_ptr<Object>(), &rozwijane));
  const Value poleKonta(std::shared_ptr<Object>(std::shared_ptr<Object>(), &konto));
  // Unlike the two control values above, this one owns its object, as no window holds it.
  const Value oczekiwanie(
      std::shared_ptr<Object>(std::make_shared<platform::OknoOczekiwania>("Pobieranie kursu")));
  // Registers no members of its own: "@zrodlo:Pobierz" is found through the inherited Kursy entry
  // and then reaches the override in ZrodloTestowe. The name must equal what className answers.
  const platform::ClassRegistrar klasaZrodla{platform::ClassDef("ZrodloTestowe").inherits("Kursy")};
  // Kept under its concrete type as well, because zOknem can't be read through the Value.
  auto zrodlo = std::make_shared<ZrodloTestowe>();
  // Placed in the map by hand, as the class has no registered way to create it by name. It must be
  // done before the table is built: the table's entries copy obiekty_["zrodlo"] at that moment,
  // and a later assignment would leave nil in the argument list.
  obiekty_["zrodlo"] = Value(std::static_pointer_cast<Object>(zrodlo));

  // Some answers can be checked by hand. A net of 200 with VAT 31 splits into 100 at 23% and 100
  // at 8%, as 23 + 8 = 31. Converting 10.01 at 4.3 gives 43.043, rounded to 43.04, and a price of
  // 1 at 4.3333 gives 4.33. Backwards, 430 / 4.3 is 100, and a nil rate leaves the 100 unchanged.
  // zPolaZwijanego follows the entries that fill the list.
  sprawdzWszystkie({
      {"StawkiVAT:wczytaj", {}, Value()},
      {"StawkiVAT:wartosc", {22, marzec}, 23},
      {"StawkiVAT:StawkaWBazieDanych", {23, marzec}, 22},
      {"StawkiVAT:opis", {22, marzec}, "23%"},
      {"StawkiVAT:opisKrotki", {-1, marzec}, "ZW"},
      {"StawkiVAT:wartoscVAT", {22, marzec}, n("0.23")},
      {"StawkiVAT:wartoscBrutto", {22, marzec}, n("1.23")},
      {"StawkiVAT:naPodstawieNettoIBrutto", {100, 23, marzec}, 23},
      {"StawkiVAT:jakoKombinacjaStawek", {200, 31, marzec}, Array{Array{100, 23, 23}, Array{100, 8, 8}}},
      Sprawdz("StawkiVAT:wypelnijPole", {pole, marzec},
              [&](const Value& v) { return v.isNil() && !rozwijane.items().empty(); }),
      {"StawkiVAT:wPoluZwijanym", {22, marzec}, 1},
      {"StawkiVAT:zPolaZwijanego", {Value(), marzec}, 22},
      {"StawkiVAT:wszystkieStawki", {}, Array{22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84}},
      {"StawkiVAT:FieldNettoNazwa", {23, marzec}, "NETTO22"},
      {"StawkiVAT:FieldVATNazwa", {23, marzec}, "VAT22"},
      {"StawkiVAT:FieldNetto", {23, marzec}, 100},
      {"StawkiVAT:FieldVAT", {23, marzec}, 23},
      {"StawkiVAT:FieldNettoSBD", {22, marzec}, 100},
      {"StawkiVAT:FieldVATSBD", {22, marzec}, 23},
      {"StawkiVAT:FieldTotalNetto", {false, false, false, ""}, 100},
      {"StawkiVAT:FieldTotalVat", {}, 23},
      {"StawkiVAT:FieldTotalBrutto", {}, 123},
      {"StawkiVAT:FieldTotal", {}, 100},
      {"StawkiVAT:okresPrzejsciowy", {marzec}, false},
      {"StawkiVAT:wDacie", {22, d(2011, 6, 1), marzec}, 22},
      {"StawkiVAT:DlaKraju", {"DE", 2024, 1}, Array{19, 7}},
      // Exchange rates: the day's rate is in KURS, so nothing is downloaded
      {"Kursy:pobierz",
       {"EUR", d(2024, 3, 14), oczekiwanie, 1},
       Array{n("4.3"), "052/A/NBP/2024", d(2024, 3, 14)}},
      // A day KURS lacks: the source given is asked, with the wait window given
      Sprawdz("Kursy:pobierz", {"USD", d(2024, 3, 13), oczekiwanie, 1, obiekty_["zrodlo"]},
              [&](const Value& v) {
                // The rate and table come from the source, while the third element is the day that
                // was asked for. zOknem is read at once, before the direct Pobierz entry below
                // calls the source without a window and clears it.
                return v == Value(Array{n("3.95"), "053/A/NBP/2024", d(2024, 3, 13)}) && zrodlo->zOknem;
              }),
      {"@zrodlo:Pobierz", {"USD", d(2024, 3, 12)}, Array{n("3.95"), "053/A/NBP/2024"}},
      {"Kursy:przeliczBezZaokraglenia", {100, n("4.3"), "EUR"}, 430},
      {"Kursy:przelicz", {n("10.01"), n("4.3"), "EUR"}, n("43.04")},
      {"Kursy:przeliczCene", {1, n("4.3333"), "EUR"}, n("4.33")},
      {"Kursy:przeliczOdwrotnieBezZaokraglenia", {430, n("4.3"), "EUR"}, 100},
      {"Kursy:przeliczOdwrotnie", {100, Value(), "EUR"}, 100},
      {"Kursy:przeliczOdwrotnieCene", {43, n("4.3"), "EUR"}, 10},
      {"Kursy:zastosowanoKurs",
       {n("4.3"), "EUR", "052/A/NBP/2024", d(2024, 3, 14)},
       "Zastosowano kurs 1 EUR = 4.3000 PLN (Tabela 052/A/NBP/2024 z dnia 14.03.2024)"},
      {"Kursy:AktualizujZInternetu", {}, true},
      Sprawdz("KursyNBP:new", {},
              [](const Value& v) { return v.isObject() && v.asObject()->className() == "KursyNBP"; }),
      Sprawdz("KursyEBC:new", {},
              [](const Value& v) { return v.isObject() && v.asObject()->className() == "KursyEBC"; }),
      // Currencies
      {"Waluta:krajowa", {"PLN"}, true},
      {"Waluta:obca", {"EUR"}, true},
      {"Waluta:faktycznaWaluta", {""}, "PLN"},
      {"Waluta:przelicznik", {"EUR"}, 1},
      {"Waluta:taSama", {"", "PLN"}, true},
      {"Waluta:musiIstniec", {"USD"}, Value()},
      {"Waluta:wymaganyPrzelicznik", {"JPY"}, 100},
      {"Waluta:ustawDomysleKontoWedlugWaluty", {poleKonta, "EUR"}, Value()},
      {"Waluta:resetCache", {}, Value()},
  });
}

// Covers contractors, countries and identifiers. Accessors given just "ABC" and those given "ABC",
// true can read different places, and the two full names tell which one answered. Country entries
// follow wypelnijTabele because they look up the table it fills.
TEST_P(WywolaniaPoNazwie, KontrahenciKrajeIIdentyfikatory) {
  // Shared between the test and the Value below, so the block pasted by wklej can be read from
  // dane afterwards.
  auto dane = std::make_shared<DaneTestowe>();
  const Value obiektDanych(std::static_pointer_cast<Object>(dane));
  // Eight elements, the same number that kopiuj gives for the document row. The order starts with
  // name, street, postal code and town, followed by the country prefix and the number.
  const Value blok = Array{"Nowa", "Krótka 2", "00-002", "Kraków", "PL", "1234563218", "", ""};
  platform::OknoModalne okno({300, 100}, "Test");
  auto& rozwijane = okno.drawingArea().add<platform::PoleZwijane>(platform::Point{0, 0});
  const Value pole(std::shared_ptr<Object>(std::shared_ptr<Object>(), &rozwijane));
  // Builds a check that compares text without its surrounding spaces, so the padding of a
  // fixed-width field does not matter. It keeps the bare pointer, which is fine for the string
  // literals passed in the table, as they last for the whole program.
  const auto nazwaPelna = [](const char* oczekiwana) {
    return [oczekiwana](const Value& v) { return v.isText() && platform::AllTrim(v.asText()) == oczekiwana; };
  };

  // A few answers traced by hand. Each # becomes a space, so "ABC #Spółka# z o.o." turns into a
  // name with double spaces, and usunHashe also drops the one left at the end. In PESEL:data the
  // month field 27 means July of the 2000s, 27 - 20 = 7. NIP:crc weighs the first nine digits to
  // 162, and 162 mod 11 = 8 matches the last digit. IBAN:mod leaves 18, as 97 * 1272750402 =
  // 123456788994.
  sprawdzWszystkie({
      // Accessors: the row's own copy, or the catalogue when asked
      {"Kontrahent:nazwa", {}, "ABC Sp. z o.o."},
      {"Kontrahent:nazwa", {"ABC", true}, "ABC  Spółka  z o.o."},
      {"Kontrahent:nazwaPelna", {"ABC", true, true}, "ABC #Spółka# z o.o."},
      {"Kontrahent:nazwaIAdres", {"ABC", true}, "ABC  Spółka  z o.o. Długa 1 00-001 Warszawa"},
      {"Kontrahent:NIPnazwaIAdres",
       {"ABC", true},
       "PL 5261040828 ABC  Spółka  z o.o. Długa 1 00-001 Warszawa"},
      {"Kontrahent:nazwaMozliwieKrotka", {"ABC"}, "ABC"},
      {"Kontrahent:adres", {"ABC", true}, "Długa 1 00-001 Warszawa"},
      {"Kontrahent:ulica", {"ABC"}, "Długa 1"},
      {"Kontrahent:kodIMiejscowosc", {"ABC"}, "00-001 Warszawa"},
      {"Kontrahent:kod", {"ABC"}, "00-001"},
      {"Kontrahent:miejscowosc", {"ABC"}, "Warszawa"},
      {"Kontrahent:kraj", {"ABC", true}, ""},
      {"Kontrahent:identyfikatorWewnetrzny", {"ABC", true}, ""},
      {"Kontrahent:nip", {"ABC", true}, "PL 5261040828"},
      {"Kontrahent:nipBezKodu", {"ABC", true}, "5261040828"},
      {"Kontrahent:nipKod", {"ABC", true}, "PL"},
      {"Kontrahent:pesel", {"ABC", true}, ""},
      {"Kontrahent:iln", {"ABC"}, "5900000000001"},
      {"Kontrahent:dln", {"ABC"}, "5900000000001"},
      {"Kontrahent:powiazany", {"ABC"}, false},
      {"Kontrahent:czyIncydentalny", {"ABC"}, false},
      {"Kontrahent:czyAnonimowy", {"ABC"}, false},
      {"Kontrahent:czyBrak", {"ABC"}, false},
      {"Kontrahent:wczytaj", {"ABC"}, Value()},
      {"Kontrahent:zakoncz", {}, Value()},
      {"Kontrahent:pusteDane", {}, Array{"", "", "", "", "", ""}},
      // Whole contractor rows and the instance members of what odczytaj gives
      Sprawdz("Kontrahent:odczytaj", {}, [](const Value& v) { return v.isObject(); }),
      Sprawdz("=Kontrahent():odczytaj():nazwa", {}, nazwaPelna("ABC Sp. z o.o.")),
      Sprawdz("=Kontrahent():odczytaj():adres", {}, nazwaPelna("Długa 1")),
      Sprawdz("=Kontrahent():odczytaj():kod", {}, nazwaPelna("00-001")),
      Sprawdz("=Kontrahent():odczytaj():miejscowosc", {}, nazwaPelna("Warszawa")),
      Sprawdz("=Kontrahent():odczytaj():kraj", {}, nazwaPelna("")),
      {"=Kontrahent():new():identyfikatorWewnetrzny", {}, ""},
      {"=KrajRekord():new():KRAJ", {}, ""},
      // The data block: of the current row, or of the object given, and pasted into the object given
      Sprawdz("Kontrahent:kopiuj", {},
              [](const Value& v) {
                // Trimmed before comparing, as for the other row fields. The expected name is the
                // document row's own, not the catalogue's.
                return v.asArray().size() == 8 &&
                       platform::AllTrim(v.asArray()[0].asText()) == "ABC Sp. z o.o.";
              }),
      {"Kontrahent:kopiuj", {obiektDanych}, Array{"Z obiektu"}},
      Sprawdz("Kontrahent:wklej", {blok, obiektDanych},
              [&](const Value& v) {
                // Both halves are needed: nil alone would also be the answer of a wklej that
                // ignored the object it was given.
                return v.isNil() && dane->wklejone.size() == 8 && dane->wklejone[0] == "Nowa";
              }),
      {.co = "Kontrahent:wstawDane",
       .argumenty = {"ABC", false},
       .przed = [] { ASSERT_TRUE(platform::RecLock()); },
       .po = [] { platform::RecUnlock(); }},
      {"Kontrahent:usunHashe", {"ABC #Spółka#"}, "ABC  Spółka"},
      Sprawdz("Kontrahent:tabele", {}, [](const Value& v) { return v.asArray().size() == 16; }),
      Sprawdz("Kontrahent:tabeleTylkoNazwaSkr", {}, [](const Value& v) { return v.asArray().size() == 8; }),
      Sprawdz("Kontrahent:tabeleNieTylkoNazwaSkr", {},
              [](const Value& v) { return v.asArray().size() == 8; }),
      {"Kontrahent:zmienNaZastrzezonego", {"ABC", "ABC", false, false}, false},
      Sprawdz("Kontrahent:znajdz", {"5261040828", "", "", ""}, nazwaPelna("ABC")),
      {"Kontrahent:czySprawdzacCzyCzynnyPodatnikVAT", {"ABC"}, true},
      {"Kontrahent:grupaVAT", {"ABC"}, std::string(25, ' ')},
      {"Kontrahent:grupaVAT", {"ABC", true}, Value()},
      {"Kontrahent:wstawPodmiotyDoDokumentuMagazynowego", {"ABC", 2024, "FA ", 3, 1}, true},
      {"Kontrahent:zbudujAdres",
       {"Długa", "1", "2", "00-001", "Warszawa", "DE"},
       "Długa 1/2 00-001 Warszawa DE"},
      {"Kontrahent:parsujAdres", {"Długa 1/2"}, Array{"Długa", "1", "2"}},
      {"Kontrahent:uproscNazweSkrocona", {"Nowak Sp. z o.o."}, "Nowak"},
      // Countries, the country table filled first
      {"KrajRekord:wypelnijTabele", {}, true},
      {"KodKraju:kod", {"Niemcy"}, "DE"},
      {"KodKraju:kraj", {"DE"}, "Niemcy"},
      {"KodKraju:wKraju", {"PL"}, "w Polsce"},
      {"KodKraju:kraju", {"PL"}, "Polsce"},
      Sprawdz("KodKraju:pobierz", {}, [](const Value& v) { return v.asArray().size() == 29; }),
      Sprawdz("KodKraju:dodajDoPolaZwijanego", {pole},
              [&](const Value& v) { return v == pole && rozwijane.items().size() == 29; }),
      {"KodKraju:uniaEuropejska", {"DE"}, true},
      {"KodKraju:toPolska", {""}, true},
      {"KodKraju:NormalizujNazweKraju", {"pl"}, "Polska"},
      {"KodKraju:Alpha3Nazwa", {"DEU"}, "Niemcy"},
      {"KodKraju:parsujKraj", {"Długa 1, Niemcy"}, Array{"Długa 1", "Niemcy"}},
      {"KodKraju:znajdzKraj", {"Berlin, Niemcy"}, "Niemcy"},
      {"KodKraju:prawdziwyKodKraju", {"XG"}, "EL"},
      {"KodKraju:ensureKraj", {}, Value()},
      Sprawdz("KrajRekord:inicjalizujRepozytorium", {},
              [](const Value& v) {
                // Guards the access below: an answer of another type or an empty list fails the
                // check without touching element 0.
                if (!v.isArray() || v.asArray().empty()) return false;
                // Refers to an object owned by the answer, which stays alive until the check
                // returns.
                auto& pierwszy = *v.asArray()[0].asObject();
                // Confirms that the four members are reachable by name on a record from the list.
                // Only the type is checked, so the test does not depend on which country comes
                // first.
                return platform::ClassRegistry::callMethod(pierwszy, "KRAJ").isText() &&
                       platform::ClassRegistry::callMethod(pierwszy, "ALPHA3").isText() &&
                       platform::ClassRegistry::callMethod(pierwszy, "NAZWA").isText() &&
                       platform::ClassRegistry::callMethod(pierwszy, "EN").isText();
              }),
      // Identification numbers and accounts
      {"NIP:normalizuj", {"PL 526-104-08-28", true}, "5261040828"},
      {"NIP:tenSam", {"PL5261040828", "526-104-08-28"}, true},
      {"NIP:crc", {"5261040828"}, true},
      Sprawdz("NIP:klucz", {"5261040828"}, [](const Value& v) { return tekstDlugosci(v, 17); }),
      {"PESEL:normalizuj", {"02070803628"}, "02070803628"},
      {"PESEL:data", {"02270803628"}, d(2002, 7, 8)},
      {"PESEL:plec", {"02070803628"}, "K"},
      {"PESEL:crc", {"02070803628"}, true},
      {"IBAN:calculateCRC", {"PL00 1140 0000 0000 0000 0000 0000"}, "PL69114000000000000000000000"},
      {"IBAN:mod", {"123456789012", 97}, 18},
      {"IBAN:format", {"BE68539007547034"}, "BE68 5390 0754 7034"},
      {"IBAN:unformat", {"BE68 5390 0754 7034"}, "BE68539007547034"},
      Sprawdz("MikroRachunek:generuj", {"5261040828"}, [](const Value& v) { return tekstDlugosci(v, 26); }),
      Sprawdz("MikroRachunek:pobierz", {Value(), "5261040828"},
              [](const Value& v) { return tekstDlugosci(v, 26); }),
      {"MikroRachunek:doZapisu", {Value(), "5261040828"}, ""},
      Sprawdz("NRS:generuj", {"5261040828"}, [](const Value& v) { return tekstDlugosci(v, 26); }),
      Sprawdz("NRS:pobierz", {Value(), "5261040828"}, [](const Value& v) { return tekstDlugosci(v, 26); }),
      {"NRS:doZapisu", {Value(), "5261040828"}, ""},
      {"Bank:nazwa", {"PL00114000000000000000000000"}, "mBank"},
  });
}

// The bodies written with TEST_P run once the suite is instantiated with parameters, and that is
// left to this macro. It stands after the tests and takes the name of the fixture, which has to
// follow any renaming of the class.
KSIEGI_BOTH_BACKENDS(WywolaniaPoNazwie);

}  // namespace
}  // namespace podstawy::testy
