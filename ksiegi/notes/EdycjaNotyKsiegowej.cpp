// The accounting-note editor: its form, loading a note, the total, validation and the save of the
// note with its items.
#include "ksiegi/notes/EdycjaNotyKsiegowej.h"

#include <array>

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"
#include "ksiegi/notes/PoleNumeruNotyKsiegowej.h"
#include "ksiegi/notes/PrzegladarkaNotKsiegowych.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PRZYCISKPOLA.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
namespace n = kolumny::NKS;

namespace {
// Shared by the check in PolaWypelnione and the one repeated inside the save.
constexpr const char* kNumerZajety = "Dokument z takim numerem już istnieje";
}  // namespace

EdycjaNotyKsiegowej::EdycjaNotyKsiegowej(std::string cTitle, int nWorkArea, long long nRecNo,
                                         platform::PROSTAPRZEGLADARKA* oBrowser) {
  Init(std::move(cTitle), nWorkArea, nRecNo, oBrowser);
  // Only the number is proposed here; the date, type and empty payment term of a new note are set
  // in TworzPola.
  if (Rekord == 0 && !isDestroyed()) kolejnyWolny();
}

EdycjaNotyKsiegowej::~EdycjaNotyKsiegowej() = default;

void EdycjaNotyKsiegowej::TworzPola() {
  using namespace platform;
  Pole.resize(TerminPlatnosci);
  WewnetrznyZbior = "NKS";  // opened by the window itself when it is given no work area
  Rozmiar = {720, 560};
  PierwszePole = Numer;
  auto& area = drawingArea();

  area.add<Napis>(Point{10, 500}, "Numer");
  auto& numer = area.add<PoleNumeruNotyKsiegowej>(Point{100, 500}, Size{130, 20});
  numer.create();
  Pole[Numer] = &numer;

  area.add<Napis>(Point{10, 470}, "Typ noty");
  // The height takes in the unfolded list: 290 + 200 puts the top edge at 490, level with a
  // 20-high field standing at 470 beside the caption.
  auto& typ = area.add<PoleZwijane>(Point{100, 290}, Size{200, 200});
  typ.create(std::string_view("Wybierz typ noty księgowej"));
  typ.addItem("Nota uznaniowa");
  typ.addItem("Nota obciążeniowa");
  typ.UstawDana(Value(Uznaniowa));
  Pole[Typ] = &typ;

  area.add<Napis>(Point{10, 440}, "Data");
  auto& data = area.add<POLEDATY>(Point{100, 440});
  data.create(1701);
  // The first day of the accounting month: year 2024 and month 3 give 2024-03-01.
  data.UstawDana(Value(Date::fromYmd(host().RokKsiegowy, host().MiesiacKsiegowy, 1)));
  Pole[Data] = &data;

  area.add<Napis>(Point{10, 410}, "Termin płatności");
  auto& termin = area.add<POLEDATY>(Point{100, 410});
  termin.create(1723);
  // An empty date stands for no payment term.
  termin.UstawDana(Value(Date()));
  Pole[TerminPlatnosci] = &termin;
  auto& wyczysc = area.add<PRZYCISKPOLA>(Point{215, 410}, 20, 24);
  wyczysc.setHint("Naciśnij jeśli chcesz wyczyścić termin płatności");
  // The capture binds the control itself, not this method's local name for it, so the handler can
  // run after TworzPola has returned.
  wyczysc.activate = [&termin] { termin.UstawDana(Value(Date())); };
  wyczysc.create();

  area.add<Napis>(Point{10, 380}, "Kontrahent");
  auto& kontrahent = area.add<POLEKLIENTA>(Point{100, 380}, Size{180, 20});
  kontrahent.create(5);
  Pole[Kontrahent] = &kontrahent;

  area.add<Napis>(Point{10, 350}, "Konto");
  auto& konto = area.add<POLETEKSTOWE>(Point{100, 350}, Size{180, 20}, 40);
  konto.create();
  Pole[Konto] = &konto;

  area.add<Napis>(Point{310, 500}, "Waluta");
  auto& waluta = area.add<POLEWALUTY>(Point{350, 500}, Size{40, 20});
  waluta.create();
  Pole[Waluta] = &waluta;

  area.add<Napis>(Point{310, 470}, "Kurs");
  // Takes pointers to the currency and date fields, so both have to be created before it.
  auto& kurs = area.add<POLEKURSU>(Point{350, 470}, Size{60, 20}, &waluta, &data);
  kurs.create();
  // Stays off until zmianaWaluty finds a currency in the form.
  kurs.disable();
  Pole[Kurs] = &kurs;

  area.add<Napis>(Point{420, 500}, "Uwagi");
  auto& uwagi = area.add<POLEOPISU>(Point{460, 350}, Size{240, 170});
  uwagi.create(1402);
  Pole[Uwagi] = &uwagi;

  oPrzegladarka_ = &area.add<PrzegladarkaNotKsiegowych>(Point{10, 75}, Size{700, 260});
  using P = PrzegladarkaNotKsiegowych;
  // Wraps a column's function so that a row without a name shows nothing in any column. The blank
  // row kept at the end for typing thus has no ordinal number and no zero amount.
  auto zNazwa = [this](auto pokaz) {
    return [this, pokaz]() -> Value {
      const Value w = oPrzegladarka_->wiersz();
      return P::nazwa(w).empty() ? Value() : pokaz(w);
    };
  };
  oPrzegladarka_->addColumn(
      zNazwa([this](const Value&) { return Value(std::to_string(oPrzegladarka_->nPos)); }), 3, "Lp", "N");
  oPrzegladarka_->addColumn(zNazwa([](const Value& w) { return Value(AllTrim(P::nazwa(w))); }), 79, "Treść",
                            "C");
  oPrzegladarka_->addColumn(zNazwa([](const Value& w) { return Value(P::kwota(w)); }), 12, "Kwota", "Z");
  // ObliczRazem writes to Pole[Razem], which is filled further down, so no change of the items may
  // be reported before then.
  oPrzegladarka_->poZmianie = [this] { ObliczRazem(); };
  oPrzegladarka_->create();
  oPrzegladarka_->refreshAll();

  area.add<Napis>(Point{530, 45}, "Razem");
  auto& razem = area.add<POLEZLOTOWKI>(Point{580, 45}, Size{100, 20}, "zł");
  razem.create();
  razem.disable();
  Pole[Razem] = &razem;

  // The handlers are attached last, when every field they reach exists. A change of type by the
  // user always empties the payment term, whereas zmianaTypu alone empties it only for a credit
  // note ("Nota uznaniowa").
  typ.itemSelected = [this, &termin] {
    zmianaTypu();
    termin.UstawDana(Value(Date()));
  };
  data.dataZmieniona = [this] { zmianaWaluty(true); };
  waluta.itemSelected = [this] { zmianaWaluty(true); };
  waluta.killInputFocus = [this] { zmianaWaluty(); };
  // Applies the type set above to the account and the payment term, which start disabled.
  zmianaTypu();
}

// Selects no area itself: the note's row has to be current in the selected area already.
void EdycjaNotyKsiegowej::WypelnijPola() { wstawDane(); }

void EdycjaNotyKsiegowej::kolejnyWolny() { Pole.get<PoleNumeruNotyKsiegowej>(Numer).kolejnyWolny(); }

bool EdycjaNotyKsiegowej::wstawDane() {
  const int miesiac = static_cast<int>(platform::FieldN(n::MIESIAC).toLongLong());
  const int numer = static_cast<int>(platform::FieldN(n::NUMER).toLongLong());
  // The key is {year, month, number}, for example {2024, 3, 7}. The year is the accounting year of
  // the host, not a column of the row.
  Pole.get<PoleNumeruNotyKsiegowej>(Numer).ustawDana(
      std::array<int, 3>{platform::host().RokKsiegowy, miesiac, numer});
  Pole[Data]->UstawDana(platform::FieldGet(n::DATA));
  Pole[Uwagi]->UstawDana(Value(platform::RTrim(platform::FieldC(n::UWAGI))));
  Pole[Kontrahent]->UstawDana(Value(platform::AllTrim(platform::FieldC(n::NAZWA_SKR))));
  Pole[Waluta]->UstawDana(Value(platform::AllTrim(platform::FieldC(n::WALUTA))));
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  kurs.UstawDana(Value(platform::FieldN(n::KURS)));
  // The table and its date have no fields of their own on the form; they travel inside the rate
  // field and the save takes them from there.
  kurs.tabela = platform::AllTrim(platform::FieldC(n::TABELA));
  kurs.dataTabeli = platform::FieldD(n::TABELA_D);
  Pole[Typ]->UstawDana(Value(platform::FieldL(n::NOTA) ? Uznaniowa : Obciazeniowa));
  // Before the payment term and the account, because it decides whether they are enabled, and the
  // line for the account asks exactly that.
  zmianaTypu();
  if (!platform::FieldL(n::NOTA)) Pole[TerminPlatnosci]->UstawDana(platform::FieldGet(n::TERMIN_P));
  if (Pole[Konto]->isEnabled()) Pole[Konto]->UstawDana(Value(platform::AllTrim(platform::FieldC(n::KONTO))));
  // The total is read from the row after this call, so the note's area has to be selected still
  // when it returns.
  oPrzegladarka_->aktualizuj(miesiac, numer);
  // False keeps the stored rate instead of asking for a new one; only the rate's availability and
  // the symbol by the total are brought in line, and the rate is emptied if there is no currency.
  zmianaWaluty(false);
  // The stored total, not a new sum. ObliczRazem replaces it at the next change of the items and
  // before validation.
  Pole[Razem]->UstawDana(Value(platform::FieldN(n::RAZEM)));
  return true;
}

EdycjaNotyKsiegowej& EdycjaNotyKsiegowej::zmianaTypu() {
  const bool obciazeniowa = Pole[Typ]->PobierzDana().toNumber() == Decimal(Obciazeniowa);
  // A note of the "Nota obciążeniowa" type may have an account and a payment term. For the other
  // type both are disabled and emptied, so the save cannot store values left from before the
  // switch.
  for (const int p : {Konto, TerminPlatnosci}) {
    Pole[p]->setEnabled(obciazeniowa);
    if (!obciazeniowa) Pole[p]->UstawDana(p == Konto ? Value("") : Value(platform::Date()));
  }
  return *this;
}

EdycjaNotyKsiegowej& EdycjaNotyKsiegowej::zmianaWaluty(bool pobierz) {
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  const std::string waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  const bool krajowa = podstawy::Waluta::krajowa(waluta);
  // A rate is looked up only on request and only for a foreign currency; otherwise the rate field
  // is left alone here.
  if (pobierz && !krajowa) {
    const platform::Date data = Pole.get<platform::POLEDATY>(Data).date();
    // The rate is asked for the day before the note: a note of 2024-03-15 asks for 2024-03-14. An
    // empty date is passed on as it is, without taking a day off.
    const auto wynik = podstawy::Kursy::pobierz(waluta, data.isEmpty() ? data : data - 1);
    kurs.UstawDana(Value(wynik.kurs));
    kurs.tabela = wynik.tabela;
    kurs.dataTabeli = wynik.data;
  }
  // Without a currency the rate, its table and the table's date are cleared together, so no table
  // is saved beside a zero rate.
  if (waluta.empty()) {
    kurs.UstawDana(Value(Decimal()));
    kurs.tabela.clear();
    kurs.dataTabeli = {};
  }
  // The rate follows the currency field: where that is disabled, the rate cannot be edited either.
  kurs.setEnabled(!waluta.empty() && Pole[Waluta]->isEnabled());
  Pole.get<platform::POLEZLOTOWKI>(Razem).setSymbol(krajowa ? "zł" : waluta);
  return *this;
}

bool EdycjaNotyKsiegowej::ObliczRazem() {
  using P = PrzegladarkaNotKsiegowych;
  auto& wiersze = oPrzegladarka_->aArray;
  // Keeps a blank row at the end for the next item. It also makes the list non-empty, so the last
  // row can be left out of the loop below.
  if (wiersze.empty() || !P::nazwa(wiersze.back()).empty()) wiersze.push_back(P::pustyWiersz());
  Decimal razem;
  for (size_t i = 0; i + 1 < wiersze.size();) {
    if (P::nazwa(wiersze[i]).empty()) {
      // Erasing moves the next row to position i, so i must not advance. From "A" 10.00, a blank
      // and "B" 5.50 the blank goes, the new last row stays, and the total is 15.50.
      wiersze.erase(wiersze.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Each amount is rounded before it is added, just as the save rounds each item. Two items of
    // 1.004 give 2.00, the sum of what is stored, where rounding the sum of 2.008 would give 2.01.
    razem = razem + platform::Zaokraglij(P::kwota(wiersze[i]), 2);
    ++i;
  }
  oPrzegladarka_->refreshAll();
  Pole[Razem]->UstawDana(Value(razem));
  return true;
}

bool EdycjaNotyKsiegowej::PolaWypelnione() {
  // First, because the checks below rely on it: it removes blank rows from among the items and
  // brings the total up to date.
  ObliczRazem();
  const auto klucz = Pole.get<PoleNumeruNotyKsiegowej>(Numer).pobierzDana();
  if (klucz[2] == 0) return NieprawidlowePole("Proszę wprowadzić numer noty księgowej", Numer);
  // All zeros for a new note. The number in klucz is not 0 by now, so the two keys differ and a
  // new note is always checked.
  std::array<int, 3> zapisany{};
  if (Rekord > 0) {
    platform::KontekstZbioru keep;
    platform::Wybierz(WorkSpace);
    zapisany = {platform::host().RokKsiegowy, static_cast<int>(platform::FieldN(n::MIESIAC).toLongLong()),
                static_cast<int>(platform::FieldN(n::NUMER).toLongLong())};
  }
  // A note kept under its stored key keeps its month, one from before monthly numbering included.
  if (klucz != zapisany && NumerNotyKsiegowej::formatZawieraMiesiac() && (klucz[1] < 1 || klucz[1] > 12))
    return NieprawidlowePole("Proszę wprowadzić miesiąc noty księgowej od 1 do 12", Numer);
  // An unchanged key is not checked, as the note itself occupies it.
  if (klucz != zapisany && !NumeracjaNotKsiegowych::wolny(klucz[0], klucz[1], klucz[2])) {
    return NieprawidlowePole(kNumerZajety, Numer);
  }
  // One row is just the blank one that ObliczRazem keeps at the end, so a list of size 1 has no
  // items.
  if (oPrzegladarka_->aArray.size() <= 1) {
    return NieprawidlowePole("Proszę wprowadzić przynajmniej jedną pozycję", *oPrzegladarka_);
  }
  // Also refuses items that cancel out, such as 10.00 and -10.00.
  if (Pole[Razem]->PobierzDana().toNumber().isZero()) {
    return NieprawidlowePole("Wartość noty księgowej nie może być zerowa", *oPrzegladarka_);
  }
  return true;
}

bool EdycjaNotyKsiegowej::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  const int rok = platform::host().RokKsiegowy;
  // The old key is read before the columns are overwritten: the items stored under it are still to
  // be found and removed.
  const int staryMiesiac = static_cast<int>(platform::FieldN(n::MIESIAC).toLongLong());
  const int staryNumer = static_cast<int>(platform::FieldN(n::NUMER).toLongLong());
  const auto klucz = Pole.get<PoleNumeruNotyKsiegowej>(Numer).pobierzDana();
  const int miesiac = klucz[1];
  const int numer = klucz[2];

  // Held to the save's end: no other writer checks this number before the note is visible.
  if (!trzymajSekcjeDoKoncaZapisu(NumeracjaNotKsiegowych::kSekcja)) {
    platform::Niepowodzenie("Nie można teraz nadać numeru noty księgowej: spróbuj zapisać ją ponownie.");
    return false;
  }
  // All parts of the key have to match: moving note 7 from March to April makes it a new key, and
  // its number is checked in the new month.
  const bool tenSamKlucz = Rekord > 0 && staryMiesiac == miesiac && staryNumer == numer && klucz[0] == rok;
  if (!tenSamKlucz && !NumeracjaNotKsiegowych::wolny(rok, miesiac, numer)) {
    opuscSekcjeZapisu();  // before the message, which waits on the user
    return NieprawidlowePole(kNumerZajety, Numer);
  }

  // Remembered because the work on the items selects other areas before the note's row is
  // unlocked.
  const int obszar = platform::Wybrany();
  platform::FieldPut(n::NUMER, numer);
  platform::FieldPut(n::MIESIAC, miesiac);
  platform::FieldPut(n::DATA, Pole[Data]->PobierzDana());
  platform::FieldPut(n::TERMIN_P, Pole[TerminPlatnosci]->PobierzDana());
  platform::FieldPut(n::NAZWA_SKR, Value(platform::AllTrim(Pole[Kontrahent]->PobierzDana().toText())));
  platform::FieldPut(n::UWAGI, Pole[Uwagi]->PobierzDana());
  platform::FieldPut(n::RAZEM, Pole[Razem]->PobierzDana());
  platform::FieldPut(n::WALUTA, Value(platform::AllTrim(Pole[Waluta]->PobierzDana().toText())));
  const auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  platform::FieldPut(n::KURS, kurs.PobierzDana());
  platform::FieldPut(n::TABELA, Value(kurs.tabela));
  platform::FieldPut(n::TABELA_D, Value(kurs.dataTabeli));
  platform::FieldPut(n::KONTO, Value(platform::AllTrim(Pole[Konto]->PobierzDana().toText())));
  // The type is stored as a logical value, true for Uznaniowa; wstawDane reads it back the same
  // way.
  platform::FieldPut(n::NOTA, Value(Pole[Typ]->PobierzDana().toNumber() == Decimal(Uznaniowa)));

  namespace t = kolumny::NKST;
  // The old items go one by one, the query asked again after each: a renumbered note takes its items.
  for (platform::KontekstZbioru stare;
       staryNumer != 0 && stare.zapytanie("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                                          {rok, staryMiesiac, staryNumer});
       stare.zamknij()) {
    // A failed deletion has to stop the save: the query would find the same row again and the loop
    // would never end.
    if (!platform::XqlDeleteRecord("NKST"))
      throw platform::DataError("Nie można usunąć pozycji noty księgowej.");
  }
  {
    // The list is written out whole after the old items are gone, so edited, removed and added
    // items need no telling apart.
    platform::KontekstZbioru pozycje;
    if (!pozycje.otworz("NKST")) throw platform::DataError("Nie można otworzyć pozycji not księgowych.");
    using P = PrzegladarkaNotKsiegowych;
    for (const Value& w : oPrzegladarka_->aArray) {
      // Skips the blank row at the end of the list.
      if (P::nazwa(w).empty()) continue;
      if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać pozycji noty księgowej.");
      // The new number and month tie the item to its note; the old ones would leave it behind when
      // the note is renumbered.
      platform::FieldPut(t::NUMER, numer);
      platform::FieldPut(t::MIESIAC, miesiac);
      platform::FieldPut(t::NAZWA, Value(P::nazwa(w)));
      platform::FieldPut(t::OPIS, Value(P::opis(w)));
      // The same rounding as in ObliczRazem, so the stored items add up to the stored RAZEM.
      platform::FieldPut(t::CENA, Value(platform::Zaokraglij(P::kwota(w), 2)));
      platform::RecUnlock();
    }
  }
  // Back to the note's area, so that the unlock below releases the note's row and not one of
  // another area.
  platform::Wybierz(obszar);
  platform::RecUnlock();
  return true;
}

namespace {
// Registers the class by name at program start; without arguments it creates a new note in an area
// the window opens itself.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaNotyKsiegowej")
        .creates([](const std::optional<std::string>& tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) {
          return std::make_shared<EdycjaNotyKsiegowej>(tytul.value_or("Wprowadzanie nowej noty księgowej"),
                                                       obszar.value_or(0), rekord.value_or(0));
        })};
}  // namespace

}  // namespace ksiegi
