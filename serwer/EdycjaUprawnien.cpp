// The permission tree editors' base.
#include "serwer/EdycjaUprawnien.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/KluczeUprawnien.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/Obrazki.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {

using platform::AllTrim;
using platform::Array;
using platform::Value;

namespace {

using platform::uprawnienia::Dopelnij;
using platform::uprawnienia::kPrefiksOkna;
using platform::uprawnienia::kPrefiksWywolania;
constexpr const char* kDostepy[] = {"T", "?", "N"};  // the lists' access columns 2, 3 and 4

// A list row is a pair, label at index 0 and access at index 1; the column blocks and the
// functions that change access rely on these positions.
Array Wiersz(std::string etykieta, std::string dostep) {
  return Array{Value(std::move(etykieta)), Value(std::move(dostep))};
}
std::string Etykieta(const Value& wiersz) {
  return wiersz.isArray() ? wiersz.asArray()[0].toText() : std::string();
}

// The label of the list's current row.
std::string EtykietaBiezacego(const platform::Przegladarka& lista) { return Etykieta(lista.wiersz()); }

// `pozycja` counts from 1 as the list's cursor does, so row 1 is element 0; a position outside the
// array changes nothing.
void UstawDostepWiersza(platform::Przegladarka& lista, int pozycja, const std::string& dostep) {
  if (pozycja >= 1 && pozycja <= static_cast<int>(lista.aArray.size()))
    lista.aArray[pozycja - 1].asArray()[1] = Value(dostep);
}

// Moves the list's cursor by the offset: up while it is above 0, down while below.
void Przesun(platform::Przegladarka& lista, std::optional<int> przesuniecie) {
  // No offset means the cursor stays and the change applies to the current row.
  const int o = przesuniecie.value_or(0);
  if (o > 0) lista.up(o);
  if (o < 0) lista.down(-o);
}

}  // namespace

EdycjaUprawnien::EdycjaUprawnien(platform::Size size, std::string title)
    : OknoModalne(size, std::move(title)) {}

void EdycjaUprawnien::Anuluj() {
  if (platform::Pytanie("Czy chcesz porzucić wprowadzone zmiany?")) destroy();
}

// The buttons are made at the origin with no place of their own; the editor positions them through
// `ok_` and `anuluj_`, which are set only here.
void EdycjaUprawnien::TworzPrzyciski(std::function<void()> zapisz) {
  auto& ok = drawingArea().add<platform::PrzyciskZIkona>(platform::Point{}, platform::Size{100, 25}, "OK", 9);
  ok.activate = std::move(zapisz);
  ok.create();
  auto& anuluj =
      drawingArea().add<platform::PrzyciskZIkona>(platform::Point{}, platform::Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this] { Anuluj(); };
  anuluj.create();
  ok_ = &ok;
  anuluj_ = &anuluj;
}

void EdycjaUprawnien::UlozListy(platform::Size obszar, int wysokoscPanelu) {
  if (!oUprawnienia) return;
  // The 30 is three gaps of 10: an area 800 wide gives lists of 385, at 10 to 395 and 405 to 790.
  // Vertically the lists start at 45 and end 20 short of the panel's height from the far edge,
  // which leaves 10 between them and a panel placed 10 from that edge.
  const platform::Size lista{(obszar.width - 30) / 2, obszar.height - wysokoscPanelu - 65};
  oUprawnienia->setPos(platform::Point{10, 45});
  oUprawnienia->setSize(lista);
  oPodUprawnienia->setPos(platform::Point{20 + lista.width, 45});
  oPodUprawnienia->setSize(lista);
}

// Only `Zapisano` gives true, so a caller can close its window on the result. The name-taken
// message uses the noun alone; the other two also quote the name.
bool EdycjaUprawnien::Zglos(Wynik wynik, const Odmiana& odmiana, const std::string& nazwa) {
  const std::string kto = std::string(odmiana.rzeczownik) + " „" + nazwa + "” ";
  switch (wynik) {
    case Wynik::NazwaZajeta:
      platform::Niepowodzenie(std::string(odmiana.rzeczownik) + " o takiej nazwie już istnieje.");
      return false;
    case Wynik::Brak:
      platform::Niepowodzenie(kto + odmiana.usuniety + " na innym stanowisku. Zmiany nie zostały zapisane.");
      return false;
    case Wynik::Zablokowany:
      platform::Niepowodzenie(kto + "jest teraz " + odmiana.zmieniany +
                              " na innym stanowisku. Zmiany nie zostały zapisane, spróbuj ponownie.");
      return false;
    case Wynik::Zapisano:
      break;
  }
  return true;
}

std::string EdycjaUprawnien::KluczOkna(std::string_view okno) {
  return platform::uprawnienia::KluczOkna(okno);
}

std::string EdycjaUprawnien::KluczWywolania(std::string_view okno, std::string_view etykieta) {
  return platform::uprawnienia::KluczWywolania(okno, etykieta);
}

// Trailing blanks are removed before padding, so names differing only in them come out equal.
// Leading blanks stay and remain part of the name.
std::string EdycjaUprawnien::Nazwa(std::string_view nazwa) {
  return Dopelnij(platform::RTrim(nazwa), kSzerokoscNazwy);
}

bool EdycjaUprawnien::NadawajUprawnienia() {
  return USTAWIENIASERWERAS::pobierz("NADAWAJ UPRAWNIENIA").starts_with("T");
}

// The numbers must follow the order in which `TworzCzescUprawnien` adds the items, and
// `DostepPozycji` must stay the inverse: "N" is 3, and 3 is "N" again.
int EdycjaUprawnien::PozycjaDostepu(std::string_view dostep) {
  if (dostep == "T") return 2;
  if (dostep == "N") return 3;
  return 1;
}

std::string EdycjaUprawnien::DostepPozycji(int pozycja) {
  if (pozycja == 2) return "T";
  if (pozycja == 3) return "N";
  return "?";
}

// Builds the list in three steps: gather the known keys with access "?", sort them, then overlay
// the access stored for the edited element. For a new element the overlay is skipped and each key
// keeps "?".
std::vector<EdycjaUprawnien::Uprawnienie> EdycjaUprawnien::Uprawnienia() const {
  std::vector<Uprawnienie> lista;
  std::unordered_set<std::string> znane;
  const auto dodaj = [&](std::string klucz) {
    // The set takes its own copy, so the key can still be moved into the list; a key met a second
    // time is dropped.
    if (znane.insert(klucz).second) lista.push_back({std::move(klucz), "?"});
  };
  {
    // Only the users' stored keys join the list, in both editors (a group's keys never do).
    platform::KontekstZbioru uzytkownicy;
    if (uzytkownicy.otworz("KUZYTKOWNIKOW")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
        std::string klucz = platform::RTrim(platform::FieldC("FUNKCJA"));
        // The table gives the key without its trailing blanks. Padding it makes it identical to
        // what `KluczOkna` builds for the same window, so the two sources do not list that window
        // twice.
        if (!klucz.empty()) dodaj(Dopelnij(std::move(klucz), kSzerokoscKlucza));
      }
    }
  }
  {
    platform::KontekstZbioru okna;
    if (okna.otworz("FUNKCJE")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
        const std::string okno = AllTrim(platform::FieldC("FUNKCJA"));
        if (!okno.empty()) dodaj(KluczOkna(okno));
      }
    }
  }
  // The tree depends on this order: "Otworzenie okna" sorts before "Wywołanie w oknie", so
  // `UtworzDrzewo` has met the windows before the calls that hang under them.
  std::sort(lista.begin(), lista.end(),
            [](const Uprawnienie& a, const Uprawnienie& b) { return a.klucz < b.klucz; });
  const std::string element = Element();
  if (!AllTrim(element).empty() && !lista.empty()) {
    std::unordered_map<std::string, size_t> indeks;
    // Positions are taken only now because sorting would have invalidated them. Keys are trimmed
    // on the right on both sides of the lookup, so padding does not matter.
    for (size_t i = 0; i < lista.size(); ++i) indeks.emplace(platform::RTrim(lista[i].klucz), i);
    const std::string kolumna = cPlik == "KGRUP" ? "GRUPA" : "UZYTK";
    platform::KontekstZbioru wiersze;
    if (wiersze.zapytanie("FROM " + cPlik + " WHERE " + kolumna + "={1}", {platform::RTrim(element)}))
      while (wiersze.nastepny()) {
        auto it = indeks.find(platform::RTrim(platform::FieldC("FUNKCJA")));
        // A stored row whose key is not in the list is passed over; it adds no entry.
        if (it != indeks.end()) lista[it->second].dostep = platform::FieldC("DOSTEP");
      }
  }
  // One blank entry stands in when no key is known, so the lists have something to show;
  // `ZapiszUprawnienia` skips it by its blank key.
  if (lista.empty()) lista.push_back({"", ""});
  return lista;
}

// Makes two levels in one pass: window keys and plain keys become top nodes, and call keys become
// children of the window they name. The nodes keep the untrimmed key, because `Dostep` looks it up
// exactly.
std::vector<EdycjaUprawnien::Wezel> EdycjaUprawnien::UtworzDrzewo(const std::vector<Uprawnienie>& lista) {
  std::vector<Wezel> drzewo;
  std::unordered_map<std::string, size_t> pierwszy;  // the first top node of a label
  for (const Uprawnienie& u : lista) {
    const std::string klucz = AllTrim(u.klucz);
    if (klucz.starts_with(kPrefiksOkna)) {
      // The prefix takes in the opening quotation mark, so the label runs to the next one:
      // `Otworzenie okna "ZADANIA"` gives ZADANIA. Without a closing mark the label is empty.
      const std::string reszta = klucz.substr(kPrefiksOkna.size());
      const size_t cudzyslow = reszta.find('"');
      const std::string etykieta =
          cudzyslow == std::string::npos ? std::string() : reszta.substr(0, cudzyslow);
      // `drzewo.size()` is the index of the node about to be pushed, so this must come before the
      // push. `emplace` keeps the first node when a label repeats.
      pierwszy.emplace(etykieta, drzewo.size());
      drzewo.push_back({etykieta, u.klucz, {}});
    } else if (klucz.starts_with(kPrefiksWywolania)) {
      const std::string reszta = klucz.substr(kPrefiksWywolania.size());
      const size_t cudzyslow = reszta.find('"');
      const std::string okno = cudzyslow == std::string::npos ? std::string() : reszta.substr(0, cudzyslow);
      // The label: after the last quotation mark at or before the second-to-last character, without the
      // key's last character.
      const size_t ostatni = klucz.size() >= 2 ? klucz.rfind('"', klucz.size() - 2) : std::string::npos;
      // For a key ending in `"Usuń"` the search starts before the closing mark and finds the
      // opening one; the rest is `Usuń"`, and dropping its last character leaves Usuń.
      std::string etykieta = ostatni == std::string::npos ? klucz : klucz.substr(ostatni + 1);
      if (!etykieta.empty()) etykieta.pop_back();
      // A call whose window has no node gets no place in the tree. Its entry stays in the flat
      // list, so it is still saved and still follows a change made on the parent list's
      // `<WSZYSTKIE>` row.
      if (auto it = pierwszy.find(okno); it != pierwszy.end())
        drzewo[it->second].dzieci.emplace_back(std::move(etykieta), u.klucz);
    } else {
      // A key of neither form is its own label. It is also entered in `pierwszy`, so a call naming
      // that text as its window would become its child.
      pierwszy.emplace(klucz, drzewo.size());
      drzewo.push_back({klucz, u.klucz, {}});
    }
  }
  return drzewo;
}

// Both maps hold positions in `aUprawnienia`, so they must be rebuilt whenever entries are added,
// removed or reordered; changing an entry's access does not disturb them.
void EdycjaUprawnien::zindeksuj() {
  poKluczu_.clear();
  poPrzycietym_.clear();
  for (size_t i = 0; i < aUprawnienia.size(); ++i) {
    poKluczu_.emplace(aUprawnienia[i].klucz, i);
    poPrzycietym_.emplace(AllTrim(aUprawnienia[i].klucz), i);
  }
}

// The key must match with its padding; one that is not in the list reads as "?".
std::string EdycjaUprawnien::Dostep(const std::string& klucz) const {
  auto it = poKluczu_.find(klucz);
  return it == poKluczu_.end() ? "?" : aUprawnienia[it->second].dostep;
}

// The `<WSZYSTKIE>` row comes first, so node i of the tree is shown in row i + 2, counting rows
// from 1. That first row starts as "?" whatever the others hold.
Array EdycjaUprawnien::UprawnieniaNadrzedne() const {
  Array wiersze{Wiersz(kWszystkie, "?")};
  for (const Wezel& w : aDrzewo) wiersze.emplace_back(Wiersz(w.etykieta, Dostep(w.klucz)));
  return wiersze;
}

Array EdycjaUprawnien::UprawnieniaPodrzedne(const std::string& etykieta) {
  Array wiersze{Wiersz(kWszystkie, "?")};
  // Cleared first, so a label without a node, such as `<WSZYSTKIE>`, leaves `nDrzewo` empty and
  // the child list with its first row alone.
  nDrzewo.reset();
  for (size_t i = 0; i < aDrzewo.size(); ++i) {
    if (aDrzewo[i].etykieta != etykieta) continue;
    nDrzewo = i;
    for (const auto& [nazwa, klucz] : aDrzewo[i].dzieci) wiersze.emplace_back(Wiersz(nazwa, Dostep(klucz)));
  }
  return wiersze;
}

// The rows are rebuilt from the entries each time a parent is marked, so changes made earlier in
// the child list reappear when the user comes back to that window.
void EdycjaUprawnien::AktualizujUprawnieniaPodrzedne() {
  if (!oUprawnienia || !oPodUprawnienia) return;
  oPodUprawnienia->aArray = UprawnieniaPodrzedne(EtykietaBiezacego(*oUprawnienia));
  oPodUprawnienia->nPos = 1;
  oPodUprawnienia->refreshAll();
}

// Moves the cursor to the clicked row, then changes both the entry, which is what gets saved, and
// the row, which is what is shown. An ordinary row changes the window's own access and leaves its
// calls as they are.
void EdycjaUprawnien::ZmienUprawnienie(std::optional<int> przesuniecie, const std::string& dostep) {
  if (!oUprawnienia) return;
  Przesun(*oUprawnienia, przesuniecie);
  const std::string etykieta = EtykietaBiezacego(*oUprawnienia);
  if (etykieta == kWszystkie) {
    // This covers the whole flat list, calls included, and not only the entries that have a row
    // here.
    for (Uprawnienie& u : aUprawnienia) u.dostep = dostep;
    for (Value& w : oUprawnienia->aArray) w.asArray()[1] = Value(dostep);
  } else {
    const std::string przyciety = AllTrim(etykieta);
    // The label alone does not tell which kind of key it came from, so both are tried: ZADANIA is
    // sought as a plain key and then as `Otworzenie okna "ZADANIA"`. The trimmed index is needed
    // because the stored keys are padded.
    if (auto it = poPrzycietym_.find(przyciety); it != poPrzycietym_.end())
      aUprawnienia[it->second].dostep = dostep;
    if (auto it = poPrzycietym_.find(std::string(kPrefiksOkna) + przyciety + "\""); it != poPrzycietym_.end())
      aUprawnienia[it->second].dostep = dostep;
    UstawDostepWiersza(*oUprawnienia, oUprawnienia->nPos, dostep);
  }
  oUprawnienia->refreshAll();
}

// Works like `ZmienUprawnienie`, but within the node chosen by `nDrzewo`. While no node is chosen,
// no entry in `aUprawnienia` changes.
void EdycjaUprawnien::ZmienPodUprawnienie(std::optional<int> przesuniecie, const std::string& dostep) {
  if (!oPodUprawnienia) return;
  Przesun(*oPodUprawnienia, przesuniecie);
  const std::string etykieta = EtykietaBiezacego(*oPodUprawnienia);
  if (etykieta == kWszystkie) {
    if (nDrzewo) {
      for (const auto& dziecko : aDrzewo[*nDrzewo].dzieci) {
        // A child carries its key exactly as the list holds it, so the exact index serves here.
        if (auto it = poKluczu_.find(dziecko.second); it != poKluczu_.end())
          aUprawnienia[it->second].dostep = dostep;
      }
    }
    for (Value& w : oPodUprawnienia->aArray) w.asArray()[1] = Value(dostep);
  } else if (nDrzewo) {
    const auto& dzieci = aDrzewo[*nDrzewo].dzieci;
    auto dziecko =
        std::find_if(dzieci.begin(), dzieci.end(), [&](const auto& d) { return d.first == etykieta; });
    if (dziecko == dzieci.end()) return;
    if (auto it = poKluczu_.find(dziecko->second); it != poKluczu_.end())
      aUprawnienia[it->second].dostep = dostep;
    UstawDostepWiersza(*oPodUprawnienia, oPodUprawnienia->nPos, dostep);
    // The first row tells whether every child agrees.
    Array& wiersze = oPodUprawnienia->aArray;
    // The first row is the summary and is left out of the comparison. With children T, T and N,
    // setting the last to T turns the summary to "T"; setting one of them back to N turns it to
    // "?".
    const bool zgodne = std::all_of(wiersze.begin() + 1, wiersze.end(),
                                    [&](const Value& w) { return w.asArray()[1] == Value(dostep); });
    wiersze[0].asArray()[1] = Value(zgodne ? dostep : "?");
  }
  oPodUprawnienia->refreshAll();
}

// The order matters: the tree is built from the entries, the index from their final order, and the
// parent list's rows read their access through that index.
void EdycjaUprawnien::TworzCzescUprawnien(platform::Control& panel, platform::Point etykieta,
                                          platform::Point miejsce) {
  panel.add<platform::Napis>(etykieta, "Uprawnienia");
  oDomyslne = &panel.add<platform::PoleZwijane>(miejsce, platform::Size{590, 200});
  oDomyslne->addItem("Nie określono");
  oDomyslne->addItem("Zezwalaj na używanie funkcji do których nie zdefiniowano uprawnień");
  oDomyslne->addItem("Nie zezwalaj na używanie funkcji do których nie zdefiniowano uprawnień");
  oDomyslne->create();
  // Item 1 is the undefined access, the starting choice for a new element; an editor filling in an
  // existing one replaces it.
  oDomyslne->UstawDana(Value(1));
  aUprawnienia = Uprawnienia();
  aDrzewo = UtworzDrzewo(aUprawnienia);
  zindeksuj();
  // One builder serves both lists, which differ in heading, one column argument and the method a
  // click calls. The blocks keep a reference to the control itself, not to a local, so they stay
  // valid after this function returns for as long as the control lives.
  const auto lista = [this](const char* naglowek, int piaty, auto zmien) {
    auto& p = drawingArea().add<platform::Przegladarka>(platform::Point{10, 45}, platform::Size{380, 300});
    p.cursorMode = 1;
    p.colPos = 1;
    p.addColumn([&p] { return Value(AllTrim(Etykieta(p.wiersz()))); }, 75, naglowek, "", {}, {},
                Value(piaty));
    for (int k = 0; k < 3; ++k) {
      const std::string dostep = kDostepy[k];
      p.addColumn(
          [&p, dostep] {
            const Value w = p.wiersz();
            // The three columns work as one choice: the column whose letter equals the row's
            // access shows the yes picture. An access other than these three letters marks none of
            // them.
            const bool wybrany = w.isArray() && w.asArray()[1].toText() == dostep;
            return Value(wybrany ? platform::kXbpBitmapYes : platform::kXbpBitmapNo);
          },
          1, dostep, "", {}, Value(2));
      // Column 1 is the label, so access k sits in column k + 2: "T" in 2, "?" in 3 and "N" in 4.
      p.obrazkowa(k + 2);
      // The click is passed on as an offset from the cursor's row: with the cursor on row 3, a
      // click on row 5 gives -2, and `Przesun` moves down by 2.
      p.naWyborKomorki(k + 2,
                       [this, &p, dostep, zmien](int wiersz) { (this->*zmien)(p.rowPos - wiersz, dostep); });
    }
    p.create();
    return &p;
  };
  oUprawnienia = lista("Funkcja nadrzędna", 1, &EdycjaUprawnien::ZmienUprawnienie);
  oUprawnienia->aArray = UprawnieniaNadrzedne();
  oUprawnienia->itemMarked = [this] { AktualizujUprawnieniaPodrzedne(); };
  oPodUprawnienia = lista("Funkcja podrzędna", 2, &EdycjaUprawnien::ZmienPodUprawnienie);
  // Until a parent row is marked the child list shows the whole list flat.
  for (const Uprawnienie& u : aUprawnienia) oPodUprawnienia->aArray.emplace_back(Wiersz(u.klucz, u.dostep));
  oUprawnienia->refreshAll();
  oPodUprawnienia->refreshAll();
}

// The numbers are collected in full and the query closed before the caller changes anything, so
// deleting or editing the rows cannot disturb the reading.
std::vector<long long> EdycjaUprawnien::Wiersze(const std::string& tabela, const std::string& kolumna,
                                                const std::string& nazwa) {
  std::vector<long long> wiersze;
  platform::KontekstZbioru zapytanie;
  if (zapytanie.zapytanie("FROM " + tabela + " WHERE " + kolumna + "={1}", {platform::RTrim(nazwa)}))
    while (zapytanie.nastepny()) wiersze.push_back(platform::XqlRecNo());
  return wiersze;
}

bool EdycjaUprawnien::UsunWiersze(const std::string& tabela, const std::vector<long long>& wiersze) {
  platform::KontekstZbioru t;
  if (!t.otworz(tabela)) return false;
  for (long long w : wiersze) {
    // A row that can no longer be reached counts as already gone and is skipped; only a refused
    // deletion fails. An empty list succeeds if the table opens.
    if (platform::GoTo(w) && !platform::UsunRekord()) return false;
  }
  return true;
}

// Each row is locked, changed and released in turn. Rows changed before a failure are not undone
// here, so the caller must hold a transaction and leave it uncommitted on false.
bool EdycjaUprawnien::Zmien(const std::string& tabela, const std::vector<long long>& wiersze,
                            const std::string& kolumna, const Value& wartosc) {
  platform::KontekstZbioru t;
  if (!t.otworz(tabela)) return false;
  for (long long w : wiersze) {
    if (!platform::GoTo(w)) continue;
    if (!platform::RecLock()) return false;
    platform::FieldPut(kolumna, wartosc);
    platform::RecUnlock();
  }
  return true;
}

std::optional<std::string> EdycjaUprawnien::DomyslnyDostep() const {
  if (!oDomyslne) return std::nullopt;
  return DostepPozycji(oDomyslne->position());
}

// Matches the entries to the rows already stored under the name, updates those found and appends
// the rest. Entries with "?" are written too, so after a full run each entry with a key has a row.
bool EdycjaUprawnien::ZapiszUprawnienia(const std::string& nazwa) const {
  // Without the permission lists there is nothing to write, and that counts as success so that the
  // element's own row can still be committed.
  if (!oUprawnienia) return true;
  const std::string kolumna = cPlik == "KGRUP" ? "GRUPA" : "UZYTK";
  const std::string imie = platform::RTrim(nazwa);
  platform::KontekstZbioru tabela;
  if (!tabela.otworz(cPlik)) return false;
  const int obszar = tabela.obszar();
  std::unordered_map<std::string, long long> wiersze;  // the name's rows by their exact key
  {
    platform::KontekstZbioru zapytanie;
    if (zapytanie.zapytanie("FROM " + cPlik + " WHERE " + kolumna + "={1}", {imie}))
      while (zapytanie.nastepny())
        wiersze.emplace(platform::RTrim(platform::FieldC("FUNKCJA")), platform::XqlRecNo());
  }
  // `GoTo`, `RecLock` and `FieldPut` name no table and act on the current work area, so the
  // table's area is selected again after the query has used its own.
  platform::Wybierz(obszar);
  for (const Uprawnienie& u : aUprawnienia) {
    if (AllTrim(u.klucz).empty()) continue;  // the placeholder of a system without a known key
    auto it = wiersze.find(platform::RTrim(u.klucz));
    if (it != wiersze.end()) {
      // An existing row must be reached and locked before its access is replaced. A failure
      // returns at once, and the caller's uncommitted transaction discards the entries written
      // before it.
      if (!platform::GoTo(it->second) || !platform::RecLock()) return false;
    } else {
      if (!platform::RecAppend()) return false;
      // Only an appended row needs its name and key; a found row was matched by both.
      platform::FieldPut(kolumna, Value(imie));
      platform::FieldPut("FUNKCJA", Value(platform::RTrim(u.klucz)));
    }
    platform::FieldPut("DOSTEP", Value(u.dostep));
    platform::RecUnlock();
  }
  return true;
}

}  // namespace serwer
