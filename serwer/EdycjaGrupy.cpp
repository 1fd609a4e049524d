// The group editor.
#include "serwer/EdycjaGrupy.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/KGRUP.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/XbpStaticScalable.h"

namespace serwer {

using platform::AllTrim;
using platform::Point;
using platform::Size;
using platform::Value;
namespace g = kolumny::GRUPA;

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaGrupy")
        .creates([](const std::optional<std::string>& nazwa) { return std::make_shared<EdycjaGrupy>(nazwa); })
        .classMethod("Usun", &EdycjaGrupy::Usun)
        .method("Zapisz", &EdycjaGrupy::Zapisz)
        .method("Anuluj", &EdycjaGrupy::Anuluj)};

// `Zglos` puts these words into its messages, so they must agree with the noun: "Grupa „X” została
// usunięta na innym stanowisku."
constexpr EdycjaUprawnien::Odmiana kOdmiana{"Grupa", "została usunięta", "zmieniana"};

}  // namespace

// `Nazwa` pads the name to 25 characters, so a new group's `cGrupa` is 25 blanks and not an empty
// text. That is why the tests for a new group trim it first.
EdycjaGrupy::EdycjaGrupy(const std::optional<std::string>& nazwa)
    : EdycjaUprawnien(NadawajUprawnienia() ? Size{800, 585} : Size{700, 90},
                      AllTrim(nazwa.value_or("")).empty() ? "Nowa grupa" : "Edycja grupy"),
      cGrupa(Nazwa(nazwa.value_or(""))) {
  cPlik = "KGRUP";
  const bool uprawnienia = NadawajUprawnienia();
  // With permissions the name row moves to 40 to leave room for the default-access row: its label
  // lands at 40 - 30 = 10 and its list at 40 - 210 = -170, which with the list's height of 200
  // ends at 30.
  const int y0 = uprawnienia ? 40 : 10;
  oStatic = &drawingArea().add<platform::XbpStaticScalable>(Point{}, Size{700, uprawnienia ? 70 : 40});
  oStatic->add<platform::Napis>(Point{10, y0}, "Nazwa");
  nazwa_ = &oStatic->add<platform::POLETEKSTOWE>(Point{100, y0}, Size{590, 20}, kSzerokoscNazwy);
  nazwa_->create();
  nazwa_->wymagane();
  // The name is the key that ties the group's row to its permission rows and its users, so an
  // existing group's name cannot be edited; `Zapisz` takes it from `cGrupa`.
  if (!AllTrim(cGrupa).empty()) nazwa_->disable();
  if (uprawnienia) TworzCzescUprawnien(*oStatic, Point{10, y0 - 30}, Point{100, y0 - 210});
  TworzPrzyciski([this] { Zapisz(); });
  // `Arrange` uses `oStatic` and both buttons without a null check, so it must follow their
  // creation. The filling comes last because it writes into the finished fields.
  Arrange();
  Wypelnij();
}

// A value other than `kNazwa` gives the default-access list, which is null when the permission
// part was not built.
platform::Field* EdycjaGrupy::Pole(PoleGrupy pole) const {
  return pole == kNazwa ? static_cast<platform::Field*>(nazwa_) : oDomyslne;
}

void EdycjaGrupy::Arrange() {
  const Size obszar = drawingArea().currentSize();
  const Size ramka = oStatic->currentSize();
  oStatic->setPos(Point{(obszar.width - ramka.width) / 2, obszar.height - ramka.height - 10});
  UlozListy(obszar, ramka.height);
  ok_->setPos(Point{(obszar.width - 210) / 2, 10});
  anuluj_->setPos(Point{(obszar.width - 210) / 2 + 110, 10});
}

// A new group, or one whose row is no longer found, leaves the fields as they were created.
// `FieldC` reads the row the query stands on, so `grupa` has to stay open until both fields are
// set.
void EdycjaGrupy::Wypelnij() {
  if (AllTrim(cGrupa).empty()) return;
  platform::KontekstZbioru grupa;
  if (!grupa.zapytanie("FROM GRUPA WHERE GRUPA={1}", {platform::RTrim(cGrupa)})) return;
  nazwa_->UstawDana(platform::FieldC(g::GRUPA));
  if (oDomyslne) oDomyslne->UstawDana(Value(PozycjaDostepu(platform::FieldC(g::DOSTEP))));
}

// A name made only of blanks counts as missing, and the focus returns to the field so that the
// user can type at once.
bool EdycjaGrupy::PolaWypelnione() {
  if (AllTrim(nazwa_->PobierzDana().toText()).empty()) {
    platform::Niepowodzenie("Proszę wprowadzić nazwę grupy.");
    nazwa_->setInputFocus();
    return false;
  }
  return true;
}

// The result is collected in `wynik` and reported only after the inner block has closed, so no
// message box is open while the network section and the transaction are held. A false return
// leaves the window open with the user's entries.
bool EdycjaGrupy::Zapisz() {
  if (!PolaWypelnione()) return false;
  if (!platform::Pytanie("Czy chcesz zapisać wprowadzone zmiany?")) return false;
  const bool nowa = AllTrim(cGrupa).empty();
  const std::string nazwa = platform::RTrim(nowa ? nazwa_->PobierzDana().toText() : cGrupa);
  const std::optional<std::string> dostep = DomyslnyDostep();
  Wynik wynik = Wynik::Zapisano;
  {
    // Two stations creating one name meet here: the second finds the first's row.
    platform::WSekcjiSieciowej sekcja("GRUPA");
    // Declared after the section, the transaction is destroyed before it, so it has ended by the
    // time another station can enter the section.
    platform::Transakcja transakcja;
    platform::KontekstZbioru grupa;
    // The row is looked up again inside the section because it may have changed since the window
    // opened. A new name needs it absent and an edit needs it present; the other two combinations
    // end as `NazwaZajeta` and `Brak`.
    const bool jest = grupa.zapytanie("FROM GRUPA WHERE GRUPA={1}", {nazwa});
    if (nowa && jest) {
      wynik = Wynik::NazwaZajeta;
    } else if (!nowa && !jest) {
      wynik = Wynik::Brak;
    } else {
      if (nowa) {
        // The context moves from the query to the table itself for the append; an edit instead
        // locks the row the query already stands on.
        grupa.zamknij();
        grupa.otworz("GRUPA");
        if (!platform::RecAppend()) wynik = Wynik::Zablokowany;
      } else if (!platform::RecLock()) {
        wynik = Wynik::Zablokowany;
      }
      if (wynik == Wynik::Zapisano) {
        if (nowa) platform::FieldPut(g::GRUPA, Value(nazwa));
        // Without the permission part there is no choice to store, and the row's access is left
        // untouched.
        if (dostep) platform::FieldPut(g::DOSTEP, Value(*dostep));
        platform::RecUnlock();
        // The permission rows belong to the same transaction: if one cannot be written, the result
        // changes and the group's row is not committed either.
        if (!ZapiszUprawnienia(nazwa)) wynik = Wynik::Zablokowany;
      }
    }
    if (wynik == Wynik::Zapisano) transakcja.commit();
  }
  if (!Zglos(wynik, kOdmiana, nazwa)) return false;
  destroy();
  return true;
}

// The first lookup has its own block, so its context is closed before the question is shown. A
// name without a row ends quietly, with no question and no message.
void EdycjaGrupy::Usun(const std::string& nazwa) {
  const std::string szukana = platform::RTrim(nazwa);
  {
    platform::KontekstZbioru grupa;
    if (!grupa.zapytanie("FROM GRUPA WHERE GRUPA={1}", {szukana})) return;
  }
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć grupę \"" + AllTrim(szukana) + "\"?")) return;
  bool usunieta = false;
  {
    platform::Transakcja transakcja;
    // The group's row, its permission rows, and the group cleared from its users: a later group of the
    // name grants them nothing.
    const auto grupy = Wiersze("GRUPA", "GRUPA", szukana);
    // The conditions below run left to right and stop at the first failure. `commit` is then
    // skipped, so the group, its permissions and its users change together or not at all.
    const auto uzytkownicy = Wiersze("UZYTK", "GRUPA", szukana);
    if (UsunWiersze("GRUPA", grupy) && UsunWiersze("KGRUP", Wiersze("KGRUP", "GRUPA", szukana)) &&
        Zmien("UZYTK", uzytkownicy, "GRUPA", Value(""))) {
      transakcja.commit();
      // The group may have been deleted elsewhere while the question was open. `grupy` is then
      // empty: remaining permission rows and user references are still cleared, but the failure
      // message is shown.
      usunieta = !grupy.empty();
    }
  }
  if (!usunieta) return platform::Niepowodzenie("Grupa nie może zostać teraz usunięta.");
  platform::Powiadomienie("Grupa \"" + AllTrim(szukana) + "\" została usunięta.");
}

}  // namespace serwer
