// The entry editor's posting interface on both backends: a poster's calling order sent by name saves the
// row a bookkeeper typing the same document saves; the setters' own rules (kept amounts written once the
// register enables the VAT field, the gross split, the locked column, the contractor without its
// refresh, values a setter ignores).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEZLOTOWKI.h"

namespace ksiegi::testy {
namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;
namespace e = ports::EdycjaWpisu;

// The two long tests save each document twice, once through setters and once by typing, and
// compare the rows column by column. bezTozsamosci supplies both sides of that comparison, so a
// column erased there is no longer checked for any of their sequences.
class EdycjaWpisuSetteryTest : public FirmaWpisow {
 protected:
  // The row of that number without what makes two documents two (their number and identifier).
  std::map<std::string, std::string> bezTozsamosci(const std::string& numer) {
    auto w = wiersz(numer);
    // Erasing by key does nothing when the map has no such column, so the list may name columns a
    // row lacks. NUMER_DOK has to go because the two documents are saved under different numbers,
    // such as S/1 and W/1.
    for (const char* c : {"NUMER_DOK", "UID", "ID", "NR"}) w.erase(c);
    return w;
  }
};

// A poster's order, sent by name as the register builders send it, against the same document typed.
struct Sekwencja {
  const char* opis;
  // Takes the general window type, so a sequence that stays with the ports and messages by name
  // runs against the shown and the hidden editor alike. One that needs the class itself casts
  // inside. The number comes from the test, which later finds the saved row by it.
  std::function<void(platform::OknoEdycji&, const std::string& numer)> setery;
  // Has to describe the same document as setery, but in an order that suits typing: a VAT amount
  // can be entered only after the register is set and WlaczeniePol has opened the fields.
  std::function<void(EdycjaWpisu&, const std::string& numer)> wpisz;
};

// Sent to the shown editor and to the hidden one alike.
Sekwencja korektaRoczna() {
  // Both sequence tests run this one, so it may use nothing that only one kind of editor offers.
  // It also sets the number itself and gives no total and no date.
  return {"yearly input-VAT correction: amounts before the register, register and column locked",
          [](platform::OknoEdycji& ed, const std::string& numer) {
            e::ustawKontrahenta(ed, "NOWAK", true);
            // Sent while there is no register yet, so the editor only keeps the row. wlaczeniePol
            // at the end of the sequence writes it: net 0 and VAT -6.67 at code 22.
            e::ustawKwoty(ed, Value(Array{stawka(22, "0", "-6.67")}), Value());
            e::ustawTypTransakcji(ed, 15);
            e::ustawRejestr(ed, 5);
            e::ustawNumerDokumentu(ed, numer);
            e::moznaZmienicRodzajRejestru(ed, false);
            // The column is chosen before it is locked on the next line. With the order turned
            // round the call would be ignored, as a locked column keeps its value.
            e::ustawKolumnePKPiR(ed, 0);
            e::moznaZmienicKolumnePKPiR(ed, false);
            e::wlaczeniePol(ed);
          },
          [](EdycjaWpisu& w, const std::string& numer) {
            w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
            pole(w, PoleWpisu::NumerDokumentu).enter(numer);
            w.Pole[PoleWpisu::Rejestr]->UstawDana(5);
            // Opens the VAT fields for the register just set; the amount typed on the next line
            // needs them open. Typed amounts use the decimal comma, while the setter side parses a
            // point.
            w.WlaczeniePol();
            kwota(w.PoleStawekVAT, k::VAT22).enter("-6,67");
            pole(w, PoleWpisu::TypTransakcji).UstawDana(15);
          }};
}

// Each sequence runs in two separate blocks, so the first editor and its scripted dialogs are gone
// before the second pair is made. The rows are then read back from storage and compared, which
// checks what was saved and not what the form displayed.
TEST_P(EdycjaWpisuSetteryTest, CallerSequenceSavesTheRowTheSameDocumentTypedSaves) {
  const std::vector<Sekwencja> sekwencje = {
      korektaRoczna(),
      {"accounting note: amounts, register, then the total after the fields are enabled",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         // A reference cast throws std::bad_cast if the window is of another class, so a wrong
         // editor stops the test here instead of going on with a bad pointer.
         auto& w = dynamic_cast<EdycjaWpisu&>(ed);
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         e::ustawNumerDokumentu(ed, numer);
         e::ustawKwoty(ed, Value(Array{stawka(22, "100", "23"), stawka(0, "7.77", "0")}), Value());
         e::ustawRejestr(ed, 2);
         e::moznaZmienicRodzajRejestru(ed, false);
         e::wlaczeniePol(ed);
         // Equals the gross of the kept rows: 100 + 23 + 7.77 + 0 = 130.77. The typed document
         // enters no total, so the two rows agree only if the form sums its amounts to the same
         // figure.
         w.ustawKwote(Decimal::parse("130.77"));
         // The blanks round the text are deliberate. The typed side enters the description without
         // them, so the rows match only if the setter trims.
         w.ustawOpis("  Nota księgowa  ");
         w.ustawUwagi("z programu");
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
         w.Pole[PoleWpisu::Rejestr]->UstawDana(2);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::NETTO22).enter("100");
         kwota(w.PoleStawekVAT, k::VAT22).enter("23");
         kwota(w.PoleStawekVAT, k::NETTO0).enter("7,77");
         pole(w, PoleWpisu::Opis).enter("Nota księgowa");
         pole(w, PoleWpisu::Uwagi).enter("z programu");
       }},
      {"sales record: the gross total split at the basic rate",
       [](platform::OknoEdycji& ed, const std::string&) {
         auto& w = dynamic_cast<EdycjaWpisu&>(ed);
         e::ustawKontrahenta(ed, "NOWAK", true);
         w.ustawOpis("Sprzedaż z ewidencji");
         // No rows are given, which is what lets the total below be split. Had rows been sent, the
         // split flag would have no effect.
         e::ustawKwoty(ed, Value(), Value());
         e::ustawRejestr(ed, 1);
         e::moznaZmienicRodzajRejestru(ed, false);
         e::wlaczeniePol(ed);
         // The VAT is 1230 * 23 / 123 = 230 and the net the remaining 1000, the two amounts the
         // typed side enters. The call follows wlaczeniePol, when the VAT fields are open to take
         // them.
         w.ustawKwote(Decimal(1230), true);
       },
       [](EdycjaWpisu& w, const std::string&) {
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::Opis).enter("Sprzedaż z ewidencji");
         w.Pole[PoleWpisu::Rejestr]->UstawDana(1);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::NETTO22).enter("1000");
         kwota(w.PoleStawekVAT, k::VAT22).enter("230");
       }},
  };
  // Raised once per sequence before use, so the pairs are S/1 with W/1, S/2 with W/2 and so on.
  // Each row can then be found by its number alone.
  int n = 0;
  for (const auto& s : sekwencje) {
    SCOPED_TRACE(s.opis);
    const std::string zSetterow = "S/" + std::to_string(++n);
    const std::string wpisany = "W/" + std::to_string(n);
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      auto ed = e::nowy("Księgowanie", std::nullopt, std::nullopt);
      s.setery(*ed, zSetterow);
      auto& w = dynamic_cast<EdycjaWpisu&>(*ed);
      // What a poster leaves to the user (the account, the sales record's number) is typed into the window.
      if (w.numerDokumentu().empty()) pole(w, PoleWpisu::NumerDokumentu).enter(zSetterow);
      // The editor is shown only after the setters have run, so the test also covers values given
      // to a window before it opens and kept through its opening.
      w.show();
      pole(w, PoleWpisu::Konto).enter("201");
      pole(w, PoleWpisu::DataDokumentu).enter("12.03.2024");
      // A total given by code makes a prepared document: its posting is offered, declined here.
      if (w.nKwota)
        dialogi.expect({platform::DialogKind::Pytanie, "Czy chcesz od razu zaksięgować dokument?", false});
      w.button("OK").press();
      EXPECT_EQ(w.status(), 0) << "saved and closed";
    }
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu w;
      w.show();
      pole(w, PoleWpisu::Konto).enter("201");
      s.wpisz(w, wpisany);
      // The sales record's typing function leaves its number out, so it is filled in here. For the
      // other sequences the field already holds it.
      if (w.numerDokumentu().empty()) pole(w, PoleWpisu::NumerDokumentu).enter(wpisany);
      pole(w, PoleWpisu::DataDokumentu).enter("12.03.2024");
      w.button("OK").press();
      EXPECT_EQ(w.status(), 0) << "saved and closed";
    }
    const auto zapisany = bezTozsamosci(zSetterow);
    const auto oczekiwany = bezTozsamosci(wpisany);
    // Without this check two documents that both failed to save could compare as equal empty rows.
    ASSERT_FALSE(zapisany.empty());
    ASSERT_EQ(zapisany.size(), oczekiwany.size());
    // With the sizes equal, finding every expected column in the saved row means that both have
    // the same columns. A missing one makes at() throw, so it cannot pass unnoticed.
    for (const auto& [kolumna, wartosc] : oczekiwany) EXPECT_EQ(zapisany.at(kolumna), wartosc) << kolumna;
  }
}

// A message sent by name, as a poster of another deliverable sends it.
void wyslij(platform::OknoEdycji& ed, const char* nazwa, const std::vector<Value>& argumenty = {}) {
  // Goes through the class registry, so the name and the argument types are resolved at run time:
  // a misspelt method name compiles and shows only when the test runs. The method's result is
  // dropped.
  platform::ClassRegistry::callMethod(ed, nazwa, argumenty);
}
Value dzien(int d) { return Value(Date::fromYmd(2024, 3, d)); }
// The three days differ on purpose, 12 for the document, 11 for the event and 13 for the booking.
// If a setter wrote the wrong date field, the row would differ from the typed one.
void daty(platform::OknoEdycji& ed) {
  wyslij(ed, "ustawDate", {dzien(12)});
  wyslij(ed, "ustawDateZdarzeniaGospodarczego", {dzien(11)});
  wyslij(ed, "ustawDateKsiegowania", {dzien(13)});
}
// The same dates typed, before the register, so that no VAT date follows them.
void wpiszDaty(EdycjaWpisu& w) {
  pole(w, PoleWpisu::DataDokumentu).enter("12.03.2024");
  pole(w, PoleWpisu::DataZdarzenia).enter("11.03.2024");
  pole(w, PoleWpisu::DataKsiegowania).enter("13.03.2024");
}
// A document outside the registers typed: its dates, contractor, number, description and total.
std::function<void(EdycjaWpisu&, const std::string&)> wpiszBezRejestru(const char* opis, const char* razem) {
  // Captures by copy because the function returned outlives this call; references to the
  // parameters would dangle. What is copied for the texts is only the pointer, so the callers must
  // pass string literals or other text that lives as long as the sequence.
  return [=](EdycjaWpisu& w, const std::string& numer) {
    wpiszDaty(w);
    w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(w, PoleWpisu::NumerDokumentu).enter(numer);
    pole(w, PoleWpisu::Opis).enter(opis);
    pole(w, PoleWpisu::Razem).enter(razem);
  };
}

// Each poster's order of the posting interface sent to the hidden editor by name, against the same
// document typed into the window; what a poster leaves to the user (the account, a number) is sent too.
TEST_P(EdycjaWpisuSetteryTest, CallerSequencesSentToTheHiddenEditorSaveTheRowTheDocumentTypedSaves) {
  // An empty list of rows, as distinct from the empty Value other sequences send. The lambdas
  // below capture it by reference, which holds because it lives in the same scope as the list of
  // sequences and is declared before it.
  const Value puste(Array{});
  const std::vector<Sekwencja> sekwencje = {
      {"business trips",
       [&](platform::OknoEdycji& ed, const std::string& numer) {
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         e::ustawNumerDokumentu(ed, numer);
         e::ustawKwoty(ed, puste, Value());
         e::ustawRejestr(ed, 0);
         e::moznaZmienicRodzajRejestru(ed, false);
         wyslij(ed, "niePodlegaRozliczeniu");
         e::wlaczeniePol(ed);
         wyslij(ed, "ustawOpis", {Value("Podróż służbowa Kraków")});
         // Sent after wlaczeniePol, with no split flag: with register 0 the amount is the
         // document's total and there are no VAT rows to fill. The typed side enters the same
         // 250,40 straight into the total.
         wyslij(ed, "ustawKwote", {Value(Decimal::parse("250.40"))});
         daty(ed);
       },
       wpiszBezRejestru("Podróż służbowa Kraków", "250,40")},
      {"internal proofs",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         e::ustawNumerDokumentu(ed, numer);
         e::ustawKwoty(ed, Value(Array{stawka(22, "100", "23")}), Value());
         e::ustawRejestr(ed, 2);
         e::moznaZmienicRodzajRejestru(ed, false);
         e::wlaczeniePol(ed);
         // The split flag is set although a row was given. The row must win, leaving net 100 and
         // VAT 23 as typed; the total of 123 is their sum.
         wyslij(ed, "ustawKwote", {Value(Decimal(123)), Value(true)});
         daty(ed);
         wyslij(ed, "ustawOpis", {Value("Dowód wewnętrzny")});
         wyslij(ed, "ustawUwagi", {Value("zakup bez faktury")});
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         wpiszDaty(w);
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
         w.Pole[PoleWpisu::Rejestr]->UstawDana(2);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::NETTO22).enter("100");
         kwota(w.PoleStawekVAT, k::VAT22).enter("23");
         pole(w, PoleWpisu::Opis).enter("Dowód wewnętrzny");
         pole(w, PoleWpisu::Uwagi).enter("zakup bez faktury");
       }},
      {"vehicle costs and non-deductible VAT",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         // Comes first here, while the business trips send it after the register. Both orders have
         // to end in the same row as the typed document, so the message must not depend on the
         // contractor or register being set.
         wyslij(ed, "niePodlegaRozliczeniu");
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         wyslij(ed, "ustawOpis", {Value("VAT nieodliczony od pojazdu")});
         e::ustawKwoty(ed, Value(Array{stawka(22, "0", "11.50")}), Value());
         e::ustawRejestr(ed, 3);
         e::moznaZmienicRodzajRejestru(ed, false);
         // The dates arrive between the register and wlaczeniePol, and the number only after it.
         // The typed side enters its dates before the register, so the sequence also checks that
         // the dates do not depend on that order.
         daty(ed);
         e::wlaczeniePol(ed);
         e::ustawNumerDokumentu(ed, numer);
         // The only row has no net, so the total equals its VAT: 0 + 11.50 = 11.50. The typed
         // document enters just that VAT amount.
         wyslij(ed, "ustawKwote", {Value(Decimal::parse("11.50"))});
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         wpiszDaty(w);
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::Opis).enter("VAT nieodliczony od pojazdu");
         w.Pole[PoleWpisu::Rejestr]->UstawDana(3);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::VAT22).enter("11,50");
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
       }},
      korektaRoczna(),
      {"sales record",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         // Sends no dates, and the typed counterpart enters none either, so both documents keep
         // the dates the editor starts with. Adding daty to one side alone would make the rows
         // differ.
         e::ustawKontrahenta(ed, "NOWAK", true);
         wyslij(ed, "ustawOpis", {Value("Sprzedaż z ewidencji")});
         e::ustawKwoty(ed, Value(), Value());
         e::ustawRejestr(ed, 1);
         e::moznaZmienicRodzajRejestru(ed, false);
         e::wlaczeniePol(ed);
         wyslij(ed, "ustawKwote", {Value(Decimal(1230)), Value(true)});
         // The number comes last, after the total has been split. In the shown-window test it is
         // left to the user; here there is no window to type into, so the sequence has to send it.
         e::ustawNumerDokumentu(ed, numer);
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::Opis).enter("Sprzedaż z ewidencji");
         w.Pole[PoleWpisu::Rejestr]->UstawDana(1);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::NETTO22).enter("1000");
         kwota(w.PoleStawekVAT, k::VAT22).enter("230");
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
       }},
      {"accounting and correction notes",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         e::ustawNumerDokumentu(ed, numer);
         e::ustawKwoty(ed, Value(Array{stawka(22, "100", "23"), stawka(0, "7.77", "0")}), Value());
         e::ustawRejestr(ed, 2);
         e::moznaZmienicRodzajRejestru(ed, false);
         e::wlaczeniePol(ed);
         wyslij(ed, "ustawKwote", {Value(Decimal::parse("130.77"))});
         daty(ed);
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         wpiszDaty(w);
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
         w.Pole[PoleWpisu::Rejestr]->UstawDana(2);
         w.WlaczeniePol();
         kwota(w.PoleStawekVAT, k::NETTO22).enter("100");
         kwota(w.PoleStawekVAT, k::VAT22).enter("23");
         kwota(w.PoleStawekVAT, k::NETTO0).enter("7,77");
       }},
      {"social-insurance posting",
       [&](platform::OknoEdycji& ed, const std::string& numer) {
         wyslij(ed, "niePodlegaRozliczeniu");
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         e::ustawNumerDokumentu(ed, numer);
         wyslij(ed, "ustawOpis", {Value("Składki ZUS za luty")});
         e::ustawKwoty(ed, puste, Value());
         e::ustawRejestr(ed, 0);
         e::moznaZmienicRodzajRejestru(ed, false);
         daty(ed);
         e::wlaczeniePol(ed);
         // Register 0 and an empty list of rows, so the total is the document's only amount:
         // 1773.96, entered on the typed side as 1773,96.
         wyslij(ed, "ustawKwote", {Value(Decimal::parse("1773.96"))});
       },
       wpiszBezRejestru("Składki ZUS za luty", "1773,96")},
      {"import of a staged document",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         wyslij(ed, "ustawDomyslneWartosciPol");
         wyslij(ed, "ustawUid", {Value("IMPORT0001"), Value(0)});
         // Changes nothing here, since an identifier was set just before; only an empty one is
         // filled in. The identifier is left out of the row comparison in any case.
         wyslij(ed, "uzupelnijUIDJesliBrakuje");
         wyslij(ed, "ustawDorvRef", {Value("7010005518-20240312-0A1B2C3D4E-5F")});
         wyslij(ed, "ustawDorvData", {dzien(12)});
         e::ustawKontrahenta(ed, "NOWAK", std::nullopt);
         wyslij(ed, "ustawKonto", {Value(201)});
         // Sent after the e-invoice number, and empty, so the number stays. A type such as BFK
         // would leave the document without its e-invoice number.
         wyslij(ed, "ustawDorvTyp", {Value("")});
         e::ustawNumerDokumentu(ed, numer);
         daty(ed);
         // Gives a month alone; the year comes from the booking date, so daty has to be sent
         // before it. With 13 March 2024 booked, month 3 becomes 1 March 2024, and without a side
         // code it applies to both VAT sides.
         wyslij(ed, "ustawMiesiacZaliczeniaDoVAT", {Value(3)});
         wyslij(ed, "ustawDateOtrzymania", {dzien(12)});
         wyslij(ed, "ustawDateSprzedazy", {dzien(12)});
         wyslij(ed, "ustawDateObowiazkuPodatkowego", {dzien(12)});
         wyslij(ed, "poprawnoscDaty");
         wyslij(ed, "ustawOpis", {Value("Zakup materiałów")});
         wyslij(ed, "ustawKorekta", {Value(false)});
         wyslij(ed, "ustawWalute", {Value("")});
         e::ustawKwoty(ed, Value(Array{stawka(22, "200", "46")}), Value());
         e::ustawRejestr(ed, 2);
         // The setter takes the share that is not a cost and the form shows the rest: 20 gives 80,
         // so 0 leaves the full 100.
         wyslij(ed, "ustawBezKupP", {Value(Decimal(0))});
         e::ustawTypTransakcji(ed, 0);
         // Only the first value is given. The two empty ones are not of the types the setter
         // expects for them, so it passes over them.
         wyslij(ed, "ustawOdliczenieVAT", {Value(Decimal(100)), Value(), Value()});
         e::wlaczeniePol(ed);
         wyslij(ed, "ustawKwote", {Value(Decimal(246))});
         wyslij(ed, "ustawNotatki", {Value("z pliku JPK")});
         wyslij(ed, "ustawUwagi", {Value("import")});
         wyslij(ed, "ustawNumerEwidencji", {Value(0)});
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         pole(w, PoleWpisu::DataDokumentu).enter("12.03.2024");
         pole(w, PoleWpisu::DataZdarzenia).enter("11.03.2024");
         pole(w, PoleWpisu::DataKsiegowania).enter("13.03.2024");
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         // Before 2026 the field takes no typing: the number comes with the file.
         w.Pole[PoleWpisu::NumerDorv]->UstawDana("7010005518-20240312-0A1B2C3D4E-5F");
         // Set on the member itself, as the counterpart of the ustawDorvData message. It is needed
         // for the two rows to carry the same date.
         w.dDorvData = Date::fromYmd(2024, 3, 12);
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
         pole(w, PoleWpisu::Opis).enter("Zakup materiałów");
         w.Pole[PoleWpisu::Rejestr]->UstawDana(2);
         w.WlaczeniePol();
         w.oUstawieniaVat->ustawDana(Value(Date::fromYmd(2024, 3, 12)));
         kwota(w.PoleStawekVAT, k::NETTO22).enter("200");
         kwota(w.PoleStawekVAT, k::VAT22).enter("46");
         pole(w, PoleWpisu::Notatki).enter("z pliku JPK");
         pole(w, PoleWpisu::Uwagi).enter("import");
       }},
      {"import of a stock document",
       [](platform::OknoEdycji& ed, const std::string& numer) {
         // The stock document is passed as a structure and not by a named message, so the sequence
         // needs the concrete class.
         auto& w = dynamic_cast<EdycjaWpisu&>(ed);
         EdycjaWpisu::DokumentMagazynowy d;
         d.symbol = "PZ ";
         d.numer = numer;
         d.numerFaktury = numer;
         d.kontrahent = "NOWAK";
         d.data = Date::fromYmd(2024, 3, 12);
         d.dataFaktury = Date::fromYmd(2024, 3, 12);
         d.edytowalny = true;
         w.dokumentMagazynowy(d);
         wyslij(ed, "ustawDateKsiegowania", {dzien(13)});
         // Follows the booking date, which supplies the year. The typed side reaches the same
         // state by setting 1 March 2024 for purchases and for sales separately.
         wyslij(ed, "ustawMiesiacZaliczeniaDoVAT", {Value(3)});
         wyslij(ed, "poprawnoscDaty");
         wyslij(ed, "ustawWalute", {Value("")});
         // No register is sent by the sequence and none is set by the typed side, which enters
         // only the total. The row given here, 300 + 69 = 369, therefore agrees with the total
         // sent below and must add nothing else to the saved document.
         e::ustawKwoty(ed, Value(Array{stawka(22, "300", "69")}), Value());
         wyslij(ed, "sumuj");
         wyslij(ed, "ustawKwote", {Value(Decimal(369))});
         wyslij(ed, "ustawNotatki", {Value("przyjęcie z magazynu")});
         wyslij(ed, "ustawUwagi", {Value("PZ")});
         // Sent last, after the amounts and the total, unlike in the other sequences. Enabling the
         // fields must not clear or recount what the earlier messages left.
         e::wlaczeniePol(ed);
       },
       [](EdycjaWpisu& w, const std::string& numer) {
         pole(w, PoleWpisu::DataDokumentu).enter("12.03.2024");
         pole(w, PoleWpisu::DataKsiegowania).enter("13.03.2024");
         w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
         pole(w, PoleWpisu::NumerDokumentu).enter(numer);
         pole(w, PoleWpisu::DataZdarzenia).enter("12.03.2024");
         w.oUstawieniaVat->ustawDana(Value(Date::fromYmd(2024, 3, 12)));
         w.oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(Date::fromYmd(2024, 3, 1));
         w.oUstawieniaVat->UstawDateZaliczeniaDoVatSprzedazy(Date::fromYmd(2024, 3, 1));
         pole(w, PoleWpisu::Razem).enter("369");
         pole(w, PoleWpisu::Notatki).enter("przyjęcie z magazynu");
         pole(w, PoleWpisu::Uwagi).enter("PZ");
       }},
  };
  int n = 0;
  for (const auto& s : sekwencje) {
    SCOPED_TRACE(s.opis);
    const std::string zSetterow = "U/" + std::to_string(++n);
    const std::string wpisany = "T/" + std::to_string(n);
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      // The editor made here is filled, saved and closed without ever being shown, so nothing can
      // be typed into it: all the values in the row come from messages or from the editor's
      // defaults.
      auto ed = ports::EdycjaWpisuDyskretna::nowyBezKsiegowania("Księgowanie", std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt);
      s.setery(*ed, zSetterow);
      // Most sequences leave the account to the user, so it is sent here when it is still 0. The
      // staged import sends its own and skips this step. The typed side enters the same 201.
      if (platform::ClassRegistry::callMethod(*ed, "konto", {}).toInt() == 0)
        wyslij(*ed, "ustawKonto", {Value(201)});
      EXPECT_TRUE(ports::EdycjaWpisuDyskretna::zapiszIZamknij(*ed));
      EXPECT_EQ(ed->status(), 0) << "saved and closed";
      // The window must be closed after saving. Together with status 0 this tells a completed save
      // from an editor left waiting.
      EXPECT_FALSE(ed->isOpen()) << "never shown";
    }
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu w;
      w.show();
      pole(w, PoleWpisu::Konto).enter("201");
      s.wpisz(w, wpisany);
      w.button("OK").press();
      EXPECT_EQ(w.status(), 0) << "saved and closed";
    }
    const auto zapisany = bezTozsamosci(zSetterow);
    const auto oczekiwany = bezTozsamosci(wpisany);
    ASSERT_FALSE(zapisany.empty());
    ASSERT_EQ(zapisany.size(), oczekiwany.size());
    // The hidden editor asks no JPK rules and keeps both VAT sides, so it also writes the dates and months
    // of the side the shown form writes empty for the document.
    std::set<std::string> kolumnyStron;
    // Columns of the two VAT sides. They are only candidates for skipping: the loop below still
    // compares them whenever the typed row holds a real value.
    for (const platform::Column* c : {&k::DATA_SPRZ, &k::DATA_DOST, &k::MIES_VAT_D, &k::ROK_VAT_D,
                                      &k::DATA_OTRZ, &k::MIES_VAT_O, &k::ROK_VAT_O}) {
      kolumnyStron.insert(std::string(c->name()));
    }
    for (const auto& [kolumna, wartosc] : oczekiwany) {
      // Skips a side column only if the typed row has it as 0 or as an empty date. A typed month
      // of 3 must still be matched by 3, whereas for a typed 0 the hidden editor's value is
      // accepted unread. The empty date is rendered the same way as the row's values so that the
      // texts can be compared.
      if (kolumnyStron.count(kolumna) &&
          (wartosc == "0" || wartosc == platform::Value(Date()).debugString())) {
        continue;
      }
      EXPECT_EQ(zapisany.at(kolumna), wartosc) << kolumna;
    }
  }
}

// Follows the amounts through three steps: kept by ustawKwoty, still not written once the register
// is set, and written by WlaczeniePol. The rest covers when a gross may be split and when
// wpiszKwoty has something to write.
TEST_P(EdycjaWpisuSetteryTest, AmountsWaitForTheRegisterAndTheGrossSplitsOnlyWithoutRows) {
  EdycjaWpisu w;
  w.Pole[PoleWpisu::DataDokumentu]->UstawDana(Date::fromYmd(2024, 3, 12));
  w.ustawKwoty(Value(Array{stawka(22, "100", "23")}), Value());
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal()) << "no register yet";
  w.ustawRejestr(2);
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal()) << "not enabled yet";
  w.WlaczeniePol();
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal(100));
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::VAT22).PobierzDana().toNumber(), Decimal(23));
  // If the split took place, 500 would give VAT 93.50 and net 406.50. The net staying at 100 shows
  // that the rows given earlier take precedence over the flag.
  w.ustawKwote(Decimal(500), true);
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal(100))
      << "rows given: no split";
  EXPECT_TRUE(w.wpiszKwoty());

  EdycjaWpisu s;
  s.Pole[PoleWpisu::DataDokumentu]->UstawDana(Date::fromYmd(2024, 3, 12));
  s.ustawRejestr(1);
  s.WlaczeniePol();
  // Sent by name so that the flag also passes through the registry as a Value. No rows were given
  // to this editor, so the gross splits: 1230 * 23 / 123 = 230 of VAT, and 1000 is left as the
  // net.
  platform::ClassRegistry::callMethod(s, "ustawKwote", {Value(Decimal(1230)), Value(true)});
  EXPECT_EQ(kwota(s.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal(1000));
  EXPECT_EQ(kwota(s.PoleStawekVAT, k::VAT22).PobierzDana().toNumber(), Decimal(230));
  EXPECT_EQ(kwota(s.PoleStawekVAT, k::NETTO0).PobierzDana().toNumber(), Decimal());
  EXPECT_EQ(s.razem(), Decimal(1230));

  EdycjaWpisu bezRejestru;
  EXPECT_FALSE(bezRejestru.wpiszKwoty()) << "nothing kept, nothing to write";
}

// Regression: with prices kept to four places the gross was split into a net and a VAT of four places,
// which the row of grosze refused: the document could not be saved.
TEST_P(EdycjaWpisuSetteryTest, TheGrossSplitsIntoGroszeWhateverThePlacesOfPrices) {
  platform::testing::MiejscaCen miejscaCen;
  struct Przypadek {
    const char* brutto;
    const char* vat;  // 23 % of the gross, in grosze
  };
  // 0.08: 0.0150 of VAT at four places, half a grosz; -1.15: -0.2150, which rounded again is -0.21.
  const Przypadek przypadki[] = {{"0.08", "0.01"}, {"-1.15", "-0.22"}, {"1230", "230"}, {"10.38", "1.94"}};
  // Each gross runs at two and at four places and must give the same VAT. For 0.08 the exact VAT
  // is 0.014959..., which is 0.01 in grosze; rounding first to 0.0150 and then again could give
  // 0.02. For -1.15 it is -0.21504, so -0.22.
  for (int miejsca : {2, 4}) {
    miejscaCen.ustaw(miejsca);
    for (const Przypadek& c : przypadki) {
      SCOPED_TRACE(testing::Message() << miejsca << " places, gross " << c.brutto);
      // Places and gross together make the number unique, for example S/4/-1.15, so each of the
      // eight documents is looked up as its own row.
      const std::string numer = "S/" + std::to_string(miejsca) + "/" + c.brutto;
      ScriptedDialogs dialogi;
      dialogi.strict();
      auto ed = ports::EdycjaWpisuDyskretna::nowyBezKsiegowania("Księgowanie", std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt);
      e::ustawKontrahenta(*ed, "NOWAK", true);
      e::ustawRejestr(*ed, 1);
      e::wlaczeniePol(*ed);
      // No rows were sent to this editor, so the flag makes the gross split. It has to follow
      // wlaczeniePol, which opens the VAT fields for register 1.
      wyslij(*ed, "ustawKwote", {Value(Decimal::parse(c.brutto)), Value(true)});
      e::ustawNumerDokumentu(*ed, numer);
      wyslij(*ed, "ustawKonto", {Value(201)});
      EXPECT_TRUE(ports::EdycjaWpisuDyskretna::zapiszIZamknij(*ed));
      // Reports the failure and goes on to the next case, where an assertion would end the whole
      // test. The continue also keeps the column reads below from running for a document that has
      // no row.
      if (rekord(numer) == 0) {
        ADD_FAILURE() << "not saved";
        continue;
      }
      const Decimal brutto = Decimal::parse(c.brutto);
      EXPECT_EQ(Decimal::parse(kolumna(numer, k::VAT22)), Decimal::parse(c.vat));
      // The net is expected as the remainder of the gross and not as a rounded amount of its own,
      // so net and VAT always add up to the gross: for 0.08 that is 0.07 + 0.01.
      EXPECT_EQ(Decimal::parse(kolumna(numer, k::NETTO22)), brutto - Decimal::parse(c.vat));
      EXPECT_EQ(Decimal::parse(kolumna(numer, k::BRUTTO)), brutto);
    }
  }
}

TEST_P(EdycjaWpisuSetteryTest, ShownWindowTakesAmountsAtOnceAndGetsOneFillButton) {
  ScriptedDialogs dialogi;
  EdycjaWpisu w;
  w.show();
  w.ustawRejestr(2);
  w.WlaczeniePol();
  // Counted after the window is shown and the fields are enabled, so that the difference below
  // comes from ustawKwoty alone.
  const int przyciski = w.Przycisk.size();
  // Code 5 has no position: left out without a word.
  w.ustawKwoty(
      Value(Array{stawka(22, "100", "23"), stawka(5, "1", "1"),
                  Value(Array{Value(Decimal::parse("-1.0")), Value(Decimal(40)), Value(Decimal())})}),
      Value());
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal(100))
      << "a register: at once";
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTOZWOL).PobierzDana().toNumber(), Decimal(40)) << "-1.0 is code -1";
  // The sum of what was accepted: 100 + 23 + 40 = 163. Had the row with code 5 been counted, the
  // total would be 165.
  EXPECT_EQ(w.razem(), Decimal(163));
  ASSERT_NE(w.oWypelnij, nullptr);
  EXPECT_EQ(w.Przycisk.size(), przyciski + 1);
  w.ustawKwoty(Value(Array{stawka(22, "200", "46")}), Value());
  EXPECT_EQ(w.Przycisk.size(), przyciski + 1) << "a second call adds no second button";

  // Spoils the net by hand so that the key has something to restore. The 200 expected afterwards
  // comes from the second call, which shows that the kept rows are replaced by a later call and
  // not added to the first ones.
  kwota(w.PoleStawekVAT, k::NETTO22).enter("1");
  w.key(platform::KlawiszF(6));
  EXPECT_EQ(kwota(w.PoleStawekVAT, k::NETTO22).PobierzDana().toNumber(), Decimal(200))
      << "the kept rows again";

  // The button belongs to a window that is already shown. An editor filled beforehand writes its
  // kept amounts when the fields are enabled and so gets none.
  EdycjaWpisu ukryty;
  ukryty.ustawKwoty(Value(Array{stawka(22, "100", "23")}), Value());
  EXPECT_EQ(ukryty.oWypelnij, nullptr) << "filled before it was shown: no button";
}

TEST_P(EdycjaWpisuSetteryTest, TotalGoesToTheBookColumnWithoutARegister) {
  // Set before the editor is created, so that the editor finds the column layout already in place.
  firma().rodzajPKPiR = 1;  // the columns as the first layout numbers them
  EdycjaWpisu w;
  w.ustawKolumnePKPiR(13);
  w.ustawKwoty(Value(Array{stawka(22, "100", "23")}), Value());
  // Differs on purpose from the gross of the row, 123, so that the column shows which of the two
  // was used.
  w.ustawKwote(Decimal::parse("99.50"));
  EXPECT_TRUE(w.wpiszKwoty());
  EXPECT_EQ(kwota(w.PoleKolumn, k::K_13).PobierzDana().toNumber(), Decimal::parse("99.50"))
      << "register 0: the total, rows or not";

  // Each part only with a value of its type.
  w.ustawRejestr(2);
  w.WlaczeniePol();
  // The first argument is a number and is taken; the second is text and is ignored, so the maximum
  // stays 0. The call with the types the other way round follows, and there the deduction keeps
  // its 50 while the maximum becomes 300.
  w.ustawOdliczenieVAT(Value(Decimal(50)), Value("300"), Value(true));
  EXPECT_EQ(w.oUstawieniaVat->oOdliczenieVAT->PobierzDana().toNumber(), Decimal(50));
  EXPECT_EQ(w.nMaxOdl, Decimal()) << "a maximum given as text changes nothing";
  w.ustawOdliczenieVAT(Value("20"), Value(Decimal(300)), Value());
  EXPECT_EQ(w.oUstawieniaVat->oOdliczenieVAT->PobierzDana().toNumber(), Decimal(50));
  EXPECT_EQ(w.nMaxOdl, Decimal(300));
}

TEST_P(EdycjaWpisuSetteryTest, HeaderSettersKeepTheirRules) {
  firma().rodzajPKPiR = 1;  // the columns as the first layout numbers them
  EdycjaWpisu w;
  // The second argument turns off the reading of the contractor's data: only the code is stored.
  // The next call leaves it out and gets the refresh, including the tax number with its country
  // prefix.
  w.ustawKontrahenta("NOWAK", false);
  EXPECT_EQ(w.kontrahent(), "NOWAK");
  EXPECT_EQ(w.nip(), "") << "without the refresh the tax number stays";
  w.ustawKontrahenta("NOWAK");
  EXPECT_EQ(w.nip(), "PL7010005518");
  EXPECT_EQ(w.konto(), 0) << "the contractor's defaults are not taken over";

  platform::ClassRegistry::callMethod(w, "ustawOpis", {Value("  opis z odstępami ")});
  EXPECT_EQ(w.opis(), "opis z odstępami");
  // Unlike the description, remarks are stored exactly as given, with the leading blank and the
  // double one inside.
  w.ustawUwagi(" uwagi  dwie");
  EXPECT_EQ(w.Pole[PoleWpisu::Uwagi]->PobierzDana().toText(), " uwagi  dwie");
  w.ustawKonto(Value("201"));
  EXPECT_EQ(w.konto(), 0) << "an account given as text changes nothing";
  w.ustawKonto(Value(201));
  EXPECT_EQ(w.konto(), 201);
  // The setter has to update both the field and the member, which are read separately below; the
  // transaction type further down follows the same rule.
  w.ustawNumerDokumentu("FV/9/2024");
  EXPECT_EQ(w.numerDokumentu(), "FV/9/2024");
  EXPECT_EQ(w.cNumerDokumentu, "FV/9/2024");

  w.ustawBezKupP(Decimal(20));
  EXPECT_EQ(w.Pole[PoleWpisu::UdzialKosztow]->PobierzDana().toNumber(), Decimal(80));
  w.ustawTypTransakcji(3);
  EXPECT_EQ(w.typTransakcji(), 3);
  EXPECT_EQ(w.nTypTransakcji, 3);

  w.ustawKolumnePKPiR(13);
  EXPECT_EQ(w.Pole[PoleWpisu::Ksiega]->PobierzDana().toInt(), 13);
  e::moznaZmienicKolumnePKPiR(w, false);
  // The setter returns the column that stands after the call, so a caller can tell a refusal from
  // a change: 7 was asked for and 13 comes back.
  EXPECT_EQ(w.ustawKolumnePKPiR(7), 13) << "a locked column stays";
  e::moznaZmienicKolumnePKPiR(w, std::nullopt);
  EXPECT_TRUE(w.moznaZmienicKolumnePKPiR) << "without an argument the flag is set";
  e::moznaZmienicRodzajRejestru(w, false);
  EXPECT_FALSE(w.moznaZmienicRodzajRejestru);
  e::moznaZmienicRodzajRejestru(w, std::nullopt);
  EXPECT_TRUE(w.moznaZmienicRodzajRejestru);
}

TEST_P(EdycjaWpisuSetteryTest, PickingAContractorBringsItsDefaultsCodeSettingItDoesNot) {
  namespace kl = kolumny::KLIENT;
  // Built so that every rule below has something to act on: blanks round the address and the event
  // text, no postal code, a transaction type of 5 and the related-party mark.
  DopiszWiersz("KLIENT", {{kl::NAZWA_SKR, Value("KOWALSKI")},
                          {kl::NAZWA_PEL, Value("Kowalski Usługi")},
                          {kl::ADRES, Value(" ul. Krótka 3 ")},
                          {kl::MIASTO, Value("Radom")},
                          {kl::NIP_KOD, Value("PL")},
                          {kl::NIP, Value("1234563218")},
                          {kl::ZDARZENIE, Value("  Usługi transportowe ")},
                          {kl::LTYP_FAKT, Value(Decimal(5))},
                          {kl::TP, Value(true)}});
  ScriptedDialogs dialogi;
  {
    EdycjaWpisu w;
    w.ustawKontrahenta("KOWALSKI");
    EXPECT_EQ(w.opis(), "") << "code gets the data, not the defaults";
    EXPECT_EQ(w.typTransakcji(), 0);
    // The trimmed parts are joined by single blanks, and the empty postal code still takes its
    // place between them: "ul. Krótka 3", blank, nothing, blank, "Radom". That gives the two
    // blanks in the middle.
    EXPECT_EQ(w.Pole[PoleWpisu::AdresKontrahenta]->PobierzDana().toText(), "ul. Krótka 3  Radom")
        << "an empty postal code keeps its blank";
  }
  {
    EdycjaWpisu w;
    w.show();
    w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("KOWALSKI"));
    EXPECT_EQ(w.opis(), "Usługi transportowe");
    EXPECT_EQ(w.typTransakcji(), 5);
    EXPECT_TRUE(w.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).pobierzDana("TP"))
        << "a related party";
    // Picked in the same editor, after the first contractor has set the mark. Only so does the
    // check show that the mark is cleared and not merely absent from the start.
    w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    EXPECT_FALSE(w.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).pobierzDana("TP"))
        << "cleared for one that is not";
  }
  {
    EdycjaWpisu w;
    w.show();
    // Type, document mark and column are all set before the pick, so that their fate can be seen:
    // the type of 3 holds against the contractor's 5, while the column goes from 13 to 0 because
    // of the FP mark.
    w.ustawTypTransakcji(3);
    w.ustawOznaczenieDokumentuVat("FP");
    w.ustawKolumnePKPiR(13);
    w.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("KOWALSKI"));
    EXPECT_EQ(w.typTransakcji(), 3) << "the editor's own type wins";
    EXPECT_EQ(w.Pole[PoleWpisu::Ksiega]->PobierzDana().toInt(), 0)
        << "an invoice to a receipt has no book column";
  }
  {
    // Without a rule the caller's description, trimmed; one already there is never replaced.
    EdycjaWpisu w;
    w.ustawOpisAutomatycznyGdyGoNieMa("  Zakup paliwa ");
    EXPECT_EQ(w.opis(), "Zakup paliwa");
    // The description is already filled by the first call, so this one is ignored. Only an empty
    // description is replaced.
    w.ustawOpisAutomatycznyGdyGoNieMa("inny");
    EXPECT_EQ(w.opis(), "Zakup paliwa");
    w.ustawKontoKsiegoweAutomatycznie();
    EXPECT_EQ(w.konto(), 0) << "automatic posting off: the account stays";
  }
}

// A TEST_P body is only a pattern and runs for the parameters its suite is instantiated with. New
// tests of this fixture are covered by the same line and run on both backends.
KSIEGI_BOTH_BACKENDS(EdycjaWpisuSetteryTest);

}  // namespace
}  // namespace ksiegi::testy
