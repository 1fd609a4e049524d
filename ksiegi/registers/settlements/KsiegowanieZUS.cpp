// The contribution posting: the partners of WSPOLNIK, the choice window, the sums of each kind with the
// cooperating persons' and the documents sent through the entry editor's setters.
#include "ksiegi/registers/settlements/KsiegowanieZUS.h"

#include <exception>
#include <memory>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "ksiegi/registers/settlements/ZUSWspolnika.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/ReportError.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace w = kolumny::WSPOLNIK;
namespace e = ports::EdycjaWpisu;

namespace {

// Turns the monthly contributions of one WSPOLNIK row into entry-editor documents, one for each
// kind whose rounded sum is not zero. Control runs from init, which fills aWspolnik, through the
// choice in Ksieguj to KsiegujZUSWspolnika, which calls KsiegujZUS kind by kind; that one fixes
// the period and date, adds up the rows and hands the sum to proceduraKsiegowania, which fills the
// editor. The row helpers read whatever WSPOLNIK row is current, so the caller must open the table
// and position it first. An empty answer stops the remaining kinds, while false only means that
// this kind gave no document.
struct Rodzaj {
  const char* tytul;
  const char* numer;
  const char* opis;
  const char* nazwa;  // in the notice of a person left out
};
// Indexed by the kind minus one, so the order must stay social insurance, Labour Fund, health
// insurance. numer and opis end in a space because the month's name is appended directly to them.
const Rodzaj kRodzaje[] = {
    {"Księgowanie ZUS Ubezpieczenie Społeczne", "ZUS ", "Składki ZUS (Ub. społ.) miesiąca ",
     "na ubezpieczenie społeczne"},
    {"Księgowanie ZUS Fundusz Pracy", "ZUS FP ", "Składki ZUS (Fundusz Pracy) miesiąca ", "na Fundusz Pracy"},
    {"Księgowanie ZUS zdrowotne", "ZUS zdrowotne ", "Składki ZUS (Ub. zdrow.) miesiąca ",
     "na ubezpieczenie zdrowotne"}};

// Reads the current WSPOLNIK row. Both parts are trimmed first, so exactly one space stands
// between surname and first name.
std::string nazwa() {
  return platform::AllTrim(platform::FieldC(w::NAZWISKO)) + " " +
         platform::AllTrim(platform::FieldC(w::IMIE));
}

// True as soon as one of the 36 share columns of the current row is not zero; init lists only such
// rows. The array holds pointers, so it is built once and the values are read afresh for each row.
bool maUdzialy() {
  static const std::array<const platform::Column*, 36> kUdzialy{
      &w::UDZIAL01, &w::UDZIAL02, &w::UDZIAL03, &w::UDZIAL04, &w::UDZIAL05, &w::UDZIAL06,
      &w::UDZIAL07, &w::UDZIAL08, &w::UDZIAL09, &w::UDZIAL10, &w::UDZIAL11, &w::UDZIAL12,
      &w::NAUDZ01,  &w::NAUDZ02,  &w::NAUDZ03,  &w::NAUDZ04,  &w::NAUDZ05,  &w::NAUDZ06,
      &w::NAUDZ07,  &w::NAUDZ08,  &w::NAUDZ09,  &w::NAUDZ10,  &w::NAUDZ11,  &w::NAUDZ12,
      &w::NAUDZ01E, &w::NAUDZ02E, &w::NAUDZ03E, &w::NAUDZ04E, &w::NAUDZ05E, &w::NAUDZ06E,
      &w::NAUDZ07E, &w::NAUDZ08E, &w::NAUDZ09E, &w::NAUDZ10E, &w::NAUDZ11E, &w::NAUDZ12E};
  for (const platform::Column* c : kUdzialy)
    if (!platform::FieldN(*c).isZero()) return true;
  return false;
}

// The kind's amount of the current WSPOLNIK row for the month of the accounting year, when its flag
// admits it.
Decimal skladka(int rodzaj, int miesiac) {
  // The amount belongs to the accounting year and the chosen month, not to the period that names
  // the document.
  const int rok = platform::host().RokKsiegowy;
  const std::string pesel = platform::FieldC(w::PESEL);
  // The flags work in opposite directions: a set FP_PIT shuts the Labour Fund out, while the other
  // two kinds need their flag set to be counted.
  if (rodzaj == 2) {
    if (platform::FieldL(w::FP_PIT)) return {};
    return ZUSWspolnika::funduszPracyDoKsiegowania(pesel, rok, miesiac);
  }
  if (!platform::FieldL(rodzaj == 1 ? w::PKPIR : w::PKPIR_Z)) return {};
  // A row without data for the year counts as zero here, so a cooperating person without data does
  // not stop the posting. For the chosen partner KsiegujZUS has already checked that the data
  // exist.
  const auto dane = ZUSWspolnika::wczytaj(pesel, rok);
  if (!dane) return {};
  return rodzaj == 1 ? dane->ubezpieczenieSpoleczneDoKsiegowania(miesiac)
                     : dane->ubezpieczenieZdrowotneDoKsiegowania(miesiac);
}

std::string brakDanych(const std::string& pesel, int rok) {
  return "Nie odnaleziono odpowiednich danych dla właściciela/wspólnika niezbędnych do księgowania. Sprawdź "
         "czy "
         "dla właściciela/wspólnika wprowadzony jest prawidłowo numer PESEL " +
         platform::AllTrim(pesel) + " w roku " + std::to_string(rok) +
         ".\r\n\r\nJeśli rozpoczynasz pracę z programem:\r\n1. Tylko dla stycznia zaksięguj dokumenty "
         "wprowadzając je "
         "ręcznie przez Księgowość/Dokumenty/Wprowadzanie dokumentów księgowych.\r\n2. Lub wprowadź dane "
         "roku " +
         std::to_string(rok - 1) + " i uzupełnij składki w danych właściciela/wspólnika.";
}

// The default account of the reserved contractor in the catalogue, when it names one, with the book
// column of that account in the year's chart (0 none).
std::optional<std::pair<int, int>> kontoKontrahenta(int rok) {
  int konto = 0;
  {
    // The inner block ends the KLIENT query before the KONTA query starts; only the number in
    // konto is carried across.
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(KsiegowanieZUS::kKontrahent)}) ||
        !q.nastepny())
      return std::nullopt;
    const std::string tekst = platform::AllTrim(platform::FieldC(kolumny::KLIENT::KONTO_KS));
    // Only digits, and at most nine of them, reach std::stoi, so it cannot throw: 999999999 still
    // fits a 32-bit int, while ten digits might not. A text such as "12-3" counts as no account.
    if (tekst.empty() || tekst.size() > 9 || tekst.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    konto = std::stoi(tekst);
  }
  // A text of zeros alone passes the digit check, yet names no account.
  if (konto == 0) return std::nullopt;
  platform::KontekstZbioru q;
  // An account absent from that year's chart is still returned, with column 0: the poster then
  // sets the account and leaves the book column alone.
  if (!q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {rok, konto}) || !q.nastepny())
    return {{konto, 0}};
  return {{konto, static_cast<int>(platform::FieldN(kolumny::KONTA::KSIEGA).toLongLong())}};
}

// The document date of a period month: its last day when the owner's contributions are of the month
// itself, else the payment day of that month's contributions.
Date dataDokumentu(const ZUSWspolnika& dane, const std::string& pesel, bool skladki, int rok, int miesiac,
                   int wybrany) {
  // The month was not stepped back in this case, so February 2024 gives 29 February 2024.
  if (skladki) return platform::OstatniDzienMiesiaca(rok, miesiac);
  // dane holds the accounting year. The period's year differs from it only when a chosen January
  // was stepped back to December, and then the payment day must come from the year before.
  if (dane.nRok == rok) return dane.dataZaplaty(miesiac);
  if (const auto poprzedni = ZUSWspolnika::wczytaj(pesel, rok)) return poprzedni->dataZaplaty(miesiac);
  // No data of the year before: January's payment day in the chosen month, within the month.
  const Date styczen = dane.dataZaplaty(1);
  // An empty date is passed on as it is; proceduraKsiegowania then takes the period's year for the
  // chart of accounts.
  if (styczen.isEmpty()) return {};
  const int rokKsiegowy = platform::host().RokKsiegowy;
  const Date ostatni = platform::OstatniDzienMiesiaca(rokKsiegowy, wybrany);
  // A January payment date on the 15th, with January chosen, gives 15 January of the accounting
  // year. std::min keeps the day from running past the end of the chosen month.
  return platform::GotowaData(rokKsiegowy, wybrany, std::min(styczen.day(), ostatni.day()));
}

}  // namespace

void KsiegowanieZUS::init(platform::Control* przycisk) {
  // Cleared so that a repeated init does not list the partners twice.
  aWspolnik.clear();
  // Tells a table without rows from one whose rows have no shares, since each gets its own
  // message.
  bool ktokolwiek = false;
  {
    platform::KontekstZbioru t;
    if (t.otworz("WSPOLNIK")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        ktokolwiek = true;
        // The record number is kept because KsiegujZUS later returns to the row with GoTo; the
        // name serves only the choice list.
        if (maUdzialy()) aWspolnik.push_back({platform::RecNo(), nazwa()});
      }
    }
  }
  if (!ktokolwiek) {
    platform::Niepowodzenie(
        "Nie ma podanych żadnych wspólników. Wprowadź wspólników. Jako wspólnika możesz wprowadzić siebie ze "
        "100% "
        "udziałem.");
    return;
  }
  if (aWspolnik.empty()) {
    platform::Niepowodzenie("Nie istnieje wspólnik dla którego zdefiniowano jakiekolwiek udziały.");
    return;
  }
  // The registered constructor also passes null when its argument is not a Control, so that case
  // posts without internal proofs too. The menu below needs a real button to hang on.
  if (!przycisk) {
    Ksieguj(false);
    return;
  }
  platform::XBPCUSTOMMENU menu(*przycisk);
  menu.create();
  menu.addItem("Księguj bez DW", [this] { Ksieguj(false); });
  menu.addItem("Księguj z DW", [this] { Ksieguj(true); });
  menu.popUp(*przycisk, {0, 0});
}

// Needs at least one entry in aWspolnik, because the OK handler takes its record from there.
void KsiegowanieZUS::Ksieguj(bool dowodyWewnetrzne) {
  const bool kilku = aWspolnik.size() > 1;
  // The partner line adds 30 to the height. Controls are placed downwards from h, so the month
  // line sits at 40 in the low window and at 70 in the high one, clear of the buttons at 10.
  const int h = kilku ? 100 : 70;
  platform::OknoModalne okno(platform::Size{340, h}, kilku ? "Wybór wspólnika i miesiąca księgowania ZUS"
                                                           : "Wybór miesiąca księgowania ZUS");
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(platform::Point{10, h - 30}, "Okres księgowy").create();
  auto& miesiac =
      obszar.add<platform::POLEWYBORUMIESIACA>(platform::Point{110, h - 30}, platform::Size{220, 20});
  miesiac.create("Wybierz miesiąc księgowania ZUS");
  miesiac.UstawDana(platform::host().MiesiacKsiegowy);
  platform::PoleZwijane* wspolnik = nullptr;
  if (kilku) {
    obszar.add<platform::Napis>(platform::Point{10, h - 60}, "Wspólnik").create();
    // With h = 100 the box reaches from -140 to 60, so its upper edge is level with the top of a
    // 20-high line placed at h - 60.
    wspolnik = &obszar.add<platform::PoleZwijane>(platform::Point{110, h - 240}, platform::Size{220, 200});
    for (const Wspolnik& p : aWspolnik) wspolnik->addItem(p.nazwa);
    wspolnik->create("Wybierz wspólnika, dla którego chcesz księgować ZUS");
    // Positions count from 1, so this preselects the first partner.
    wspolnik->pick(1);
  }
  auto& ok = obszar.add<platform::PrzyciskZIkona>(platform::Point{60, 10}, platform::Size{100, 25}, "OK", 9);
  // The handler refers to locals of Ksieguj, so it may run only until show() below returns and
  // they go out of scope.
  ok.activate = [&, dowodyWewnetrzne] {
    const int m = static_cast<int>(miesiac.PobierzDana().toInt());
    // Turns the 1-based position into an index: position 2 gives 1, and a position of 0 is raised
    // to 1 and gives the first partner. Without the list there is a single partner, at index 0.
    const size_t i = wspolnik ? static_cast<size_t>(std::max(wspolnik->position(), 1)) - 1 : 0;
    const long long rekord = aWspolnik.at(std::min(i, aWspolnik.size() - 1)).rekord;
    // Month and record are copied out before the window is destroyed, and the window goes before
    // the posting opens editors and message boxes of its own.
    okno.destroy();
    KsiegujZUSWspolnika(m, rekord, dowodyWewnetrzne);
  };
  ok.create(kilku ? "Naciśnij jeśli chcesz zaksięgować ZUS dla danego wspólnika"
                  : "Naciśnij jeśli chcesz zaksięgować ZUS");
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(platform::Point{170, 10}, platform::Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create("Naciśnij jeśli chcesz anulować księgowanie ZUS");
  okno.show();
}

KsiegowanieZUS& KsiegowanieZUS::KsiegujZUSWspolnika(int miesiac, long long rekord, bool dowodyWewnetrzne) {
  const int rok = platform::host().RokKsiegowy;
  bool wynik = false;
  // For 2021 the loop runs kinds 1 and 2; from 2022 it also runs kind 3.
  for (int rodzaj = 1; rodzaj <= (rok >= 2022 ? 3 : 2); ++rodzaj) {
    const std::optional<bool> r = KsiegujZUS(miesiac, rekord, rodzaj, dowodyWewnetrzne);
    // Kinds not yet reached are skipped, while editors already shown for earlier kinds stay open.
    if (!r) return *this;  // the missing data or the failure has been told
    // One prepared document is enough to keep back the box about zero sums. The kind has been
    // posted by now, so the short-circuit skips no work.
    wynik = wynik || *r;
  }
  if (!wynik)
    platform::Niepowodzenie(
        std::string("Nie można zaksięgować miesięcznych składek ZUS na ubezpieczenie społeczne, ") +
        (rok >= 2022 ? "zdrowotne oraz" : "oraz") +
        " Funduszu Pracy, gdyż ich suma w tym miesiącu jest równa zeru lub ustawiono nie "
        "księgowanie stawek do PKPiR");
  return *this;
}

std::optional<bool> KsiegowanieZUS::KsiegujZUS(int miesiac, long long rekord, std::optional<int> rodzajArg,
                                               std::optional<bool> dw, std::optional<bool> ukrytyArg,
                                               std::optional<int> obszar) {
  // A caller that names no kind gets the Labour Fund.
  const int rodzaj = rodzajArg.value_or(2);
  const bool ukryty = ukrytyArg.value_or(false);
  const int rokKsiegowy = platform::host().RokKsiegowy;
  platform::KontekstZbioru t;
  if (!t.otworz("WSPOLNIK") || !platform::GoTo(rekord) || platform::Eof()) {
    if (!ukryty) platform::Niepowodzenie("Nie odnaleziono wspólnika do księgowania ZUS.");
    return std::nullopt;
  }
  // Both values are copied now because the loops below move the table off the chosen row.
  const std::string pesel = platform::FieldC(w::PESEL);
  const bool skladki = platform::FieldL(w::SKLADKI);
  const auto dane = ZUSWspolnika::wczytaj(pesel, rokKsiegowy);
  if (!dane) {
    if (!ukryty) platform::Niepowodzenie(brakDanych(pesel, rokKsiegowy));
    return std::nullopt;
  }
  int okresMiesiac = miesiac;
  int okresRok = rokKsiegowy;
  // Without SKLADKI the document is for the month before: May 2024 becomes April 2024, and January
  // 2024 becomes December 2023. With SKLADKI set the decrement is not evaluated and the month
  // stays.
  if (!skladki && --okresMiesiac == 0) {
    okresMiesiac = 12;
    --okresRok;
  }
  const Date data = dataDokumentu(*dane, pesel, skladki, okresRok, okresMiesiac, miesiac);

  // The partner's own row and the cooperating persons that belong to it. One without an owner counts
  // for a sole owner; among several owners it is left out, and the bookkeeper is told.
  int wlasciciele = 0;
  // The owners must be counted in a pass of their own, since whether a person without an owner is
  // left out depends on the final count.
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
    if (!podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) ++wlasciciele;
  Decimal suma;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    // The chosen row counts whoever it belongs to, and the test below skips it, so it is added
    // exactly once.
    bool liczy = platform::RecNo() == rekord;
    if (!liczy && podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) {
      const std::string czyja = platform::AllTrim(platform::FieldC(w::WSP_PESEL));
      if (czyja.empty() && wlasciciele > 1) {
        // Worked out only to decide on the notice: a person whose amount is zero is left out
        // silently, as nothing is lost from the sum.
        const Decimal pominieta = skladka(rodzaj, miesiac);
        if (!pominieta.isZero()) {
          // The clamp keeps the index within the three kinds, because an unknown kind is turned
          // away only later, in proceduraKsiegowania.
          const std::string komunikat =
              "Osoba współpracująca " + nazwa() +
              " nie ma wskazanego właściciela, a wspólników jest kilku: jej składki " +
              kRodzaje[std::clamp(rodzaj, 1, 3) - 1].nazwa + " nie zostały doliczone.";
          // Unseen postings have nobody to tell: the log keeps who was left out.
          if (ukryty) {
            platform::Diagnostyka::zapisz(komunikat);
          } else {
            platform::Powiadomienie(komunikat);
          }
        }
        continue;
      }
      // Answers for the current row whether it belongs to the owner with this PESEL. An empty
      // WSP_PESEL also gets here when there is at most one owner.
      liczy = podstawy::OsobaWspolpracujaca::doliczDo(pesel);
    }
    // The chosen month is used, not the stepped one: with January 2024 chosen and December 2023 as
    // the period, the amount is still asked for month 1 of 2024.
    if (liczy) suma += skladka(rodzaj, miesiac);
  }
  // Closed before the editor is opened; everything needed from the table is in local variables by
  // now.
  t.zamknij();
  // The sum travels in the place of its own kind and the other two are zero.
  return proceduraKsiegowania(rodzaj, dw.value_or(false), ukryty, pesel, data, obszar, okresRok, okresMiesiac,
                              rodzaj == 1 ? suma : Decimal(), rodzaj == 2 ? suma : Decimal(),
                              rodzaj == 3 ? suma : Decimal());
}

std::optional<bool> KsiegowanieZUS::proceduraKsiegowania(int rodzaj, bool dowodyWewnetrzne, bool ukryty,
                                                         const std::string& pesel, const Date& data,
                                                         std::optional<int> obszar, int rok, int miesiac,
                                                         const Decimal& spoleczne,
                                                         const Decimal& funduszPracy,
                                                         const Decimal& zdrowotne) {
  // Must come before kRodzaje is indexed with rodzaj - 1.
  if (rodzaj < 1 || rodzaj > 3) return false;
  const Decimal suma = rodzaj == 1 ? spoleczne : rodzaj == 2 ? funduszPracy : zdrowotne;
  // A sum that would be booked as 0.00 makes no document.
  const Decimal kwota = platform::Zaokraglij(suma, 2);
  // For instance, a sum of 0.004 rounds to 0.00 and ends here.
  if (kwota.isZero()) return false;
  const Rodzaj& r = kRodzaje[rodzaj - 1];
  const std::string nazwaMiesiaca = platform::Lower(platform::MiesiacE(miesiac));
  // Declared outside the try block so that the handler can still reach a half-filled editor; it
  // stays null when the factory itself throws.
  std::shared_ptr<platform::Object> edytor;
  try {
    // Only the hidden editor receives obszar, and it gets the date already at creation.
    if (ukryty) {
      edytor =
          ports::EdycjaWpisuDyskretna::nowyBezKsiegowania(r.tytul, obszar, std::nullopt, std::nullopt, data);
    } else {
      edytor = e::nowy(r.tytul, std::nullopt, std::nullopt);
    }
    e::niePodlegaRozliczeniu(*edytor);
    e::ustawKontrahenta(*edytor, kKontrahent, true);
    // The setter refreshes the contractor's data only: the account a pick of the contractor would bring,
    // and the account's book column, are the poster's to set (without an account the editor refuses the
    // document; without a column it never reaches the tax book, nor does the partner's PESEL).
    if (const auto konto = kontoKontrahenta(data.isEmpty() ? rok : data.year())) {
      // The account was looked up in the chart of the document date's year, which can differ from
      // the period's: December 2023 paid in January 2024 uses the chart of 2024.
      e::ustawKonto(*edytor, konto->first);
      if (konto->second != 0)
        e::ustawKolumnePKPiR(*edytor, podstawy::FunkcjeKsiegowe::kolumnaKsiazki(
                                          konto->second, Value(), Value(data.isEmpty() ? rok : data.year())));
    }
    // Kind 2 for month 3 of 2024 gives "ZUS FP ", the month's name in lower case and 2024. The
    // description below carries the month without the year.
    e::ustawNumerDokumentu(*edytor, r.numer + nazwaMiesiaca + " " + std::to_string(rok));
    e::ustawOpis(*edytor, r.opis + nazwaMiesiaca);
    e::ustawKwoty(*edytor, Value(platform::Array{}), Value());
    e::ustawRejestr(*edytor, 0);
    e::moznaZmienicRodzajRejestru(*edytor, false);
    e::ustawDate(*edytor, data);
    e::ustawDateZdarzeniaGospodarczego(*edytor, data);
    e::ustawDateKsiegowania(*edytor, data, std::nullopt);
    e::wlaczeniePol(*edytor);
    if (dowodyWewnetrzne) e::automatycznieWprowadzDowodWewnetrzny(*edytor, std::nullopt);
    e::ustawKwote(*edytor, kwota, std::nullopt);
    e::ustawPESEL(*edytor, pesel);
    // The hidden editor is saved at once, and a refused save comes back as false.
    if (ukryty) return ports::EdycjaWpisuDyskretna::zapiszIZamknij(*edytor);
  } catch (const std::exception& blad) {
    // Removes a half-filled window. The cast gives null when no editor was made or when it is not
    // a window, and then there is nothing to destroy.
    if (auto* okno = dynamic_cast<platform::Window*>(edytor.get())) okno->destroy();
    platform::ReportExpressionFailure(std::string("Podczas księgowania ZUS: ") + blad.what());
    // Told as a failure of its own: a false answer read as a sum of zero, and the log alone told nobody
    // that the document was never made.
    if (!ukryty)
      platform::Niepowodzenie("Nie można przygotować dokumentu składek ZUS " + std::string(r.nazwa) +
                              " miesiąca " + nazwaMiesiaca + ": " + blad.what());
    return std::nullopt;
  }
  // The bookkeeper checks and saves it; the main window keeps it until it closes.
  if (auto okno = std::dynamic_pointer_cast<platform::Window>(edytor); okno && !okno->isDestroyed())
    platform::GOkno().adopt(okno).show();
  // Here true means prepared and handed over; whether the document gets saved is up to the user.
  return true;
}

namespace {
// Registers the class by name when the program's static objects are built. KsiegujZUS is a class
// method, so it can be called without creating an object and running init.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KsiegowanieZUS")
        .creates([](std::optional<Value> przycisk) -> std::shared_ptr<platform::Object> {
          auto k = std::make_shared<KsiegowanieZUS>();
          platform::Control* c = nullptr;
          if (przycisk && przycisk->isObject())
            c = dynamic_cast<platform::Control*>(przycisk->asObject().get());
          // init runs inside the construction, so without a button the choice window opens before
          // the caller receives the object.
          k->init(c);
          return k;
        })
        .method("Ksieguj", [](KsiegowanieZUS& k, std::optional<bool> dw) { k.Ksieguj(dw.value_or(false)); })
        .method("KsiegujZUSWspolnika",
                [](KsiegowanieZUS& k, int miesiac, long long rekord, std::optional<bool> dw) {
                  k.KsiegujZUSWspolnika(miesiac, rekord, dw.value_or(false));
                })
        .classMethod("KsiegujZUS", &KsiegowanieZUS::KsiegujZUS)};
}  // namespace

}  // namespace ksiegi
