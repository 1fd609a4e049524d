// The stocktakings of a year read from and written into INWENT, and carried into a neighbouring year.
#include "ksiegi/side-registers/InwentaryzacjeRoku.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "ksiegi/dictionary/INWENT.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/owners/Wspolnik.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace I = kolumny::INWENT;

namespace {

// A row's columns, as stored or as they are to be.
struct Wiersz {
  // 0 marks an empty opening row; odczytajRok takes months from 1 to 12 only.
  int miesiac = 0;
  Decimal wartosc;
  bool podlega = false;
  // odczytajRok tells the opening by this flag and not by the row's position; cel sets it on row 1
  // alone, and just when the list has an entry.
  bool pierwsza = false;
  std::string zmiana;
};

Wiersz odczytaj() {
  return {static_cast<int>(platform::FieldN(I::MIESIAC).toLongLong()), platform::FieldN(I::WARTOSC),
          platform::FieldL(I::PODLEGA), platform::FieldL(I::PIERWSZA),
          platform::AllTrim(platform::FieldC(I::ZMIANA))};
}

void wpisz(const Wiersz& w) {
  platform::FieldPut(I::MIESIAC, Value(w.miesiac));
  platform::FieldPut(I::WARTOSC, Value(w.wartosc));
  platform::FieldPut(I::PODLEGA, Value(w.podlega));
  platform::FieldPut(I::PIERWSZA, Value(w.pierwsza));
  platform::FieldPut(I::ZMIANA, Value(w.zmiana));
}

// An empty row i (from 1): the opening row has month 0, a month row its own month.
Wiersz pusty(int i) { return {i - 1, Decimal(), false, false, {}}; }

// The row i is to hold, and whether it changed as the carry-over counts a change.
struct Cel {
  Wiersz wiersz;
  // Decides whether zapisz offers the carry-over; the row is written whatever it says.
  bool zmieniony = false;
};

// Row i is built from its group: row 1 from the list's first entry, row i from the entries of
// month i - 1. The old row serves only the comparison.
Cel cel(int i, const ListaInwentaryzacji& grupa, const Wiersz& stary, int rok) {
  if (grupa.empty()) {
    // Clearing a row that held anything counts as a change; the month alone does not.
    return {pusty(i), !stary.wartosc.isZero() || stary.podlega || stary.pierwsza || !stary.zmiana.empty()};
  }
  if (i == 1) {
    const WpisInwentaryzacji& e = grupa.front();
    // Only the month of the opening's date is stored: 15 March becomes month 3 and is read back as
    // 1 March.
    const Wiersz nowy{e.data.month(), e.wartosc, e.podlega, true, {}};
    return {nowy, stary.miesiac != nowy.miesiac || stary.wartosc != e.wartosc || stary.podlega != e.podlega ||
                      !stary.pierwsza || !stary.zmiana.empty()};
  }
  const int m = i - 1;
  // A single entry on the month's last day goes into WARTOSC and PODLEGA: 700 on 31 May. The same
  // entry on 30 May goes into ZMIANA as "30=700.00".
  if (grupa.size() == 1 && grupa.front().data == platform::OstatniDzienMiesiaca(rok, m)) {
    const WpisInwentaryzacji& e = grupa.front();
    return {Wiersz{m, e.wartosc, e.podlega, false, {}}, stary.pierwsza || stary.wartosc != e.wartosc ||
                                                            stary.podlega != e.podlega ||
                                                            !stary.zmiana.empty()};
  }
  // Entries of 1200 on the 5th and 950.5 on the 20th give "05=1200.00;20=950.50". The text has no
  // place for the flag, so an entry without it is read back with it.
  std::string tekst;
  for (const WpisInwentaryzacji& e : grupa) {
    if (!tekst.empty()) tekst += ';';
    const int dzien = e.data.day();
    tekst += (dzien < 10 ? "0" : "") + std::to_string(dzien) + "=" + platform::StrTrim(e.wartosc, 0, 2);
  }
  // The value here is 0 because the amounts are in the text. The change is counted only from an
  // old PIERWSZA, so splitting an ordinary December over two days does not offer that 0 to the
  // next year.
  return {Wiersz{m, Decimal(), false, false, tekst}, stary.pierwsza};
}

// The entry's day and month in the year (a 29 February of another year is the last day of February).
Date wRoku(const Date& data, int rok) {
  return platform::Date::tryFromYmd(rok, data.month(), data.day())
      .value_or(platform::OstatniDzienMiesiaca(rok, data.month()));
}

bool rokIstnieje(int rok) {
  // The year is joined on without a separator, so KatalogKorzenia has to end with one.
  return std::filesystem::is_directory(platform::host().KatalogKorzenia + std::to_string(rok));
}

void odmowa(const std::string& powod) {
  platform::Niepowodzenie("Nie można zapisać inwentaryzacji: " + powod + " Nic nie zostało zapisane.");
}

// The entries the selected INWENT area's rows hold, sorted by date.
ListaInwentaryzacji odczytajRok(int rok) {
  ListaInwentaryzacji lista;
  // Walks the area to its end and leaves it there, so a caller that goes on with the rows must
  // call GoTop() first.
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    const Wiersz w = odczytaj();
    const bool miesiac = w.miesiac >= 1 && w.miesiac <= 12;
    // An opening of 0 that does not count stays the list's first entry: without it the next one, a
    // closing stocktaking, would be saved as the opening.
    const bool pustaPoczatkowa = w.pierwsza && miesiac;
    if (!w.podlega && w.zmiana.empty() && w.wartosc.isZero() && !pustaPoczatkowa) continue;
    if (!w.zmiana.empty()) {
      for (const Value& para : podstawy::Wspolnik::ParsujZmiany(w.zmiana, "D", w.miesiac))
        lista.push_back({para.asArray()[0].toDate(), para.asArray()[1].toNumber(), true});
      // zapisz writes no row with both a text and the flag, but zapiszInwentaryzacje can leave
      // one, as it sets the value and flag and does not clear ZMIANA. The carried value then joins
      // the entries as one of the month's last day.
      if (w.podlega && miesiac)
        lista.push_back({platform::OstatniDzienMiesiaca(rok, w.miesiac), w.wartosc, true});
    } else if (w.pierwsza) {
      if (miesiac) lista.push_back({platform::PierwszyDzienMiesiaca(rok, w.miesiac), w.wartosc, w.podlega});
    } else if (miesiac) {
      lista.push_back({platform::OstatniDzienMiesiaca(rok, w.miesiac), w.wartosc, w.podlega});
    }
  }
  // Row 1 is read first, so if a text entry bears the same date as the opening, the stable sort
  // keeps the opening in front, where zapisz expects it.
  InwentaryzacjeRoku::sortuj(lista);
  return lista;
}

}  // namespace

void InwentaryzacjeRoku::sortuj(ListaInwentaryzacji& lista) {
  std::stable_sort(lista.begin(), lista.end(),
                   [](const WpisInwentaryzacji& a, const WpisInwentaryzacji& b) { return a.data < b.data; });
}

std::optional<ListaInwentaryzacji> InwentaryzacjeRoku::wczytaj() {
  const int rok = platform::host().RokKsiegowy;
  platform::KontekstZbioru inwent;
  // No value means the table did not open; an empty list means a year without stocktakings.
  if (!inwent.otworz("INWENT")) {
    platform::Niepowodzenie("Nie można otworzyć tabeli inwentaryzacji roku " + std::to_string(rok) + ".");
    return std::nullopt;
  }
  return odczytajRok(rok);
}

// The list must come sorted with the opening first, since the first place alone makes an entry the
// opening and ZMIANA keeps the list's order. An empty list clears all the rows.
bool InwentaryzacjeRoku::zapisz(const ListaInwentaryzacji& lista, ListaInwentaryzacji* wczytana) {
  const int rok = platform::host().RokKsiegowy;
  std::array<ListaInwentaryzacji, kWierszy> grupy;
  for (size_t n = 0; n < lista.size(); ++n) {
    const WpisInwentaryzacji& e = lista[n];
    // Groups 0 to 12 match rows 1 to 13: a first entry of 15 March goes to group 0, a later one of
    // 5 May to group 5, that is row 6.
    grupy[n == 0 ? 0 : static_cast<size_t>(e.data.month())].push_back(
        {wRoku(e.data, rok), e.wartosc, e.podlega});
  }
  platform::KontekstZbioru inwent;
  if (!inwent.otworz("INWENT")) {
    odmowa("nie można otworzyć tabeli inwentaryzacji roku " + std::to_string(rok) + ".");
    return false;
  }
  // What each row becomes, all checked before the first write.
  std::array<Cel, kWierszy> cele;
  platform::GoTop();
  for (int i = 1; i <= kWierszy; ++i) {
    // A row the table lacks is compared as an empty one, so filling up a short year does not by
    // itself count as a change.
    const Wiersz stary = platform::Eof() ? pusty(i) : odczytaj();
    if (!platform::Eof()) platform::Skip(1);
    cele[i - 1] = cel(i, grupy[i - 1], stary, rok);
    const std::string& zmiana = cele[i - 1].wiersz.zmiana;
    // Five entries like "01=1234567.89" take 5 * 13 + 4 = 69 characters and fit; six take 83 and
    // are refused. Row 1 has no text, so i - 1 is a real month in the message.
    if (zmiana.size() > kDlugoscZmian) {
      odmowa("inwentaryzacje miesiąca " + platform::Lower(platform::MiesiacE(i - 1)) +
             " nie mieszczą się w tabeli (ich zapis „" + zmiana + "” ma " + std::to_string(zmiana.size()) +
             " znaków, a mieści się " + std::to_string(kDlugoscZmian) + "). Usuń część z nich.");
      return false;
    }
  }
  // Each refusal inside returns before commit(), which keeps rows already put by the loop from
  // being saved.
  try {
    platform::Transakcja transakcja;
    if (wczytana) {
      // The whole list replaces the year: compared under the rows' locks, so that nothing another user
      // saved since the caller read it is written over.
      platform::GoTop();
      for (int i = 1; i <= kWierszy && !platform::Eof(); ++i, platform::Skip(1)) {
        if (!platform::RecLock()) {
          odmowa("inwentaryzacje roku " + std::to_string(rok) +
                 " zmienia w tej chwili inny użytkownik. Spróbuj ponownie, gdy skończy.");
          return false;
        }
      }
      // Entries are compared in order by date, value and flag, so wczytana must be the list as
      // read, not the one the user edited.
      if (odczytajRok(rok) != *wczytana) {
        odmowa("inwentaryzacje roku " + std::to_string(rok) +
               " zostały w międzyczasie zmienione przez innego użytkownika. Zamknij okno inwentaryzacji i "
               "otwórz je ponownie, aby zobaczyć je w obecnej postaci.");
        return false;
      }
    }
    // The reading above has left the area at its end; without this step the loop would append 13
    // more rows.
    platform::GoTop();
    for (int i = 1; i <= kWierszy; ++i) {
      // Once one row is appended, Skip(1) runs off the end again, so the missing rows follow in
      // order.
      if (platform::Eof()) {
        if (!platform::RecAppend()) {
          odmowa("nie można dopisać wiersza do tabeli inwentaryzacji roku " + std::to_string(rok) + ".");
          return false;
        }
      } else if (!platform::RecLock()) {
        odmowa("inwentaryzacje roku " + std::to_string(rok) +
               " zmienia w tej chwili inny użytkownik. Spróbuj ponownie, gdy skończy.");
        return false;
      }
      wpisz(cele[i - 1].wiersz);
      platform::RecUnlock();
      platform::Skip(1);
    }
    // Read anew because the table may hold other dates than the list did (an opening of 15 March
    // is now 1 March); the caller's next save is compared with this. It is handed over after
    // commit(), so a failed save leaves the caller's list as it was.
    ListaInwentaryzacji zapisana = wczytana ? odczytajRok(rok) : ListaInwentaryzacji();
    transakcja.commit();
    if (wczytana) *wczytana = std::move(zapisana);
  } catch (const platform::DataError& e) {
    odmowa(e.what());
    return false;
  }
  // The year is already saved here: a no, or a failed carry-over, which reports itself, does not
  // change the result.
  const Wiersz& otwarcie = cele[0].wiersz;
  const Wiersz& grudzien = cele[kWierszy - 1].wiersz;
  // The opening of 2024 goes to row 13 of 2023, its December closing to row 1 of 2025 with month
  // 1. The question comes last in the condition, so it is not asked without a change and a folder
  // for that year.
  if (cele[0].zmieniony && rokIstnieje(rok - 1) &&
      platform::PytanieZMozliwosciaUkrycia(
          "Czy chcesz zaktualizować także inwentaryzację końcową w roku poprzednim?"))
    zapiszInwentaryzacje(rok - 1, kWierszy, otwarcie.wartosc, otwarcie.podlega);
  if (cele[kWierszy - 1].zmieniony && rokIstnieje(rok + 1) &&
      platform::PytanieZMozliwosciaUkrycia(
          "Czy chcesz zaktualizować także inwentaryzację początkową w roku następnym?"))
    zapiszInwentaryzacje(rok + 1, 1, grudzien.wartosc, grudzien.podlega, 1);
  return true;
}

// Sets the value and flag, and for row 1 the month; PIERWSZA and ZMIANA of an existing row stay as
// they are.
bool InwentaryzacjeRoku::zapiszInwentaryzacje(int rok, int wiersz, const Decimal& wartosc, bool podlega,
                                              std::optional<int> miesiac) {
  const auto nieZapisano = [rok](const std::string& powod) {
    platform::Niepowodzenie("Nie można zaktualizować inwentaryzacji roku " + std::to_string(rok) + ": " +
                            powod);
    return false;
  };
  platform::KontekstZbioru inwent;
  if (!inwent.otworz("INWENT", 0, rok)) return nieZapisano("nie można otworzyć jej tabeli.");
  try {
    platform::Transakcja transakcja;
    // A year with fewer rows gets the missing ones, empty, up to the one written.
    platform::GoTop();
    // For row 13 of a table with 3 rows this appends rows 4 to 12, and row 13 is appended below.
    for (int i = 1; i < wiersz; ++i) {
      if (platform::Eof()) {
        if (!platform::RecAppend()) return nieZapisano("nie można dopisać wiersza do jej tabeli.");
        wpisz(pusty(i));
        platform::RecUnlock();
      }
      platform::Skip(1);
    }
    if (platform::Eof()) {
      if (!platform::RecAppend()) return nieZapisano("nie można dopisać wiersza do jej tabeli.");
      wpisz(pusty(wiersz));
    } else if (!platform::RecLock()) {
      return nieZapisano("zmienia ją w tej chwili inny użytkownik.");
    }
    platform::FieldPut(I::WARTOSC, Value(wartosc));
    platform::FieldPut(I::PODLEGA, Value(podlega));
    // In the other rows the month follows from the position, so a month passed for them is
    // ignored.
    if (wiersz == 1 && miesiac) platform::FieldPut(I::MIESIAC, Value(*miesiac));
    platform::RecUnlock();
    transakcja.commit();
  } catch (const platform::DataError& e) {
    return nieZapisano(e.what());
  }
  return true;
}

// The order date, value, flag is shared with zTablicy, which reads by index; change both together.
platform::Array InwentaryzacjeRoku::doTablicy(const ListaInwentaryzacji& lista) {
  platform::Array tablica;
  for (const WpisInwentaryzacji& e : lista)
    tablica.push_back(Value(platform::Array{Value(e.data), Value(e.wartosc), Value(e.podlega)}));
  return tablica;
}

// Keeps the array's order without sorting; each element must have its three values.
ListaInwentaryzacji InwentaryzacjeRoku::zTablicy(const platform::Array& tablica) {
  ListaInwentaryzacji lista;
  for (const Value& w : tablica) {
    const platform::Array& e = w.asArray();
    lista.push_back({e[0].toDate(), e[1].toNumber(), e[2].toLogical()});
  }
  return lista;
}

}  // namespace ksiegi
