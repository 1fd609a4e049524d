// The payroll export's event lines staged through the import window's writer: a line's amounts are
// gathered per book column first (złoty and grosze of a column together), then each column with an
// amount staged as a row of its own, so a line ends after its last column; the rows of a line land
// together or not at all.
#include "ksiegi/import/text/CzytnikKadryIPlace.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

// The book column a "KOL_n_..." key names (7 to 16, written without a leading zero), and whether it
// holds the złoty (true), the grosze (false) or neither of the amount.
struct KluczKolumny {
  int kolumna;
  std::optional<bool> zlote;
};

std::optional<KluczKolumny> kluczKolumny(const std::string& klucz) {
  if (klucz.rfind("KOL_", 0) != 0) return std::nullopt;
  for (int n = 16; n >= 7; --n) {
    const std::string numer = std::to_string(n);
    if (klucz.compare(4, numer.size(), numer) != 0) continue;
    const std::string reszta = klucz.substr(4 + numer.size());
    if (!reszta.empty() && reszta.front() != '_') continue;
    if (reszta == "_ZLOTYCH") return KluczKolumny{n, true};
    if (reszta == "_GROSZY") return KluczKolumny{n, false};
    return KluczKolumny{n, std::nullopt};
  }
  return std::nullopt;
}

// A date written year-month-day; the empty date for an empty text. Another layout is refused.
Date dataZdarzenia(const std::string& tekst) {
  if (platform::AllTrim(tekst).empty()) return {};
  const Date d =
      tekst.size() == 10 && tekst[4] == '-' && tekst[7] == '-' ? platform::ParsujDate(tekst) : Date();
  if (d.isEmpty()) throw BladImportu("data zdarzenia \"" + tekst + "\" nie jest datą w postaci RRRR-MM-DD");
  return d;
}

}  // namespace

CzytnikKadryIPlace::CzytnikKadryIPlace(PlanImportowania& okno, std::string zrodlo)
    : okno_(okno), zrodlo_(std::move(zrodlo)), opcje_(OpcjeWpisu::wczytaj()) {}

std::vector<std::vector<std::string>> CzytnikKadryIPlace::linie(std::string_view tekst) {
  std::vector<std::vector<std::string>> wynik;
  std::vector<std::string> pola(1);
  bool cos = false;
  const auto koniec = [&] {
    wynik.push_back(std::move(pola));
    pola.assign(1, std::string());
    cos = false;
  };
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
      koniec();
    } else if (c == '\t') {
      pola.emplace_back();
      cos = true;
    } else {
      pola.back() += c;
      cos = true;
    }
  }
  if (cos) koniec();
  return wynik;
}

bool CzytnikKadryIPlace::rozpoznaj(const std::vector<std::vector<std::string>>& linie) {
  return !linie.empty() && linie[0].size() >= 2 && linie[0][0].rfind("KP", 0) == 0;
}

int CzytnikKadryIPlace::importuj(const std::vector<std::vector<std::string>>& linie) {
  if (!rozpoznaj(linie) || linie.size() < 2) return 0;
  std::vector<std::string> klucze;
  for (const std::string& k : linie[1]) klucze.push_back(platform::Upper(platform::AllTrim(k)));
  int ile = 0;
  for (size_t n = 2; n < linie.size(); ++n) {
    std::vector<std::string> pola = linie[n];
    if (pola.size() < klucze.size()) pola.resize(klucze.size());
    if (pola.empty() || pola[0].empty()) continue;
    okno_.wybierz();
    try {
      if (linia(klucze, pola)) ++ile;
    } catch (const std::exception& e) {
      // The line goes whole, the columns staged before the failing one too; the lines before it stay.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      platform::Niepowodzenie("Wystąpił błąd w trakcie importowania wiersza " + std::to_string(n + 1) +
                              ".\r\n\r\nPlik: " + zrodlo_ + "\r\n" + e.what());
    }
  }
  return ile;
}

bool CzytnikKadryIPlace::linia(const std::vector<std::string>& klucze, const std::vector<std::string>& pola) {
  const auto wartosc = [&](std::string_view klucz) -> std::string {
    for (size_t i = 0; i < klucze.size(); ++i)
      if (klucze[i] == klucz) return pola[i];
    return {};
  };
  // The amounts per column, in the order of their first keys; a lump-sum company takes none.
  std::vector<std::pair<int, Decimal>> kolumny;
  const auto& firma = platform::host().oFirma;
  if (!(firma && firma->ryczalt)) {
    for (size_t i = 0; i < klucze.size(); ++i) {
      const auto k = kluczKolumny(klucze[i]);
      if (!k || !k->zlote) continue;
      Decimal kwota = tekst::Valex(pola[i]);
      if (!*k->zlote) kwota = kwota / Decimal(100);
      if (kwota.isZero()) continue;
      auto it =
          std::find_if(kolumny.begin(), kolumny.end(), [&](const auto& p) { return p.first == k->kolumna; });
      if (it == kolumny.end()) {
        kolumny.emplace_back(k->kolumna, kwota);
      } else {
        it->second += kwota;
      }
    }
  }
  const Date data = dataZdarzenia(wartosc("DATA_ZDARZENIA"));
  // A line without amounts is one row without a column.
  if (kolumny.empty()) kolumny.emplace_back(-1, Decimal());
  bool ktorys = false;
  bool znany = false;
  PlanImportowania& o = okno_;
  // The line's rows land together: a column that fails takes the columns staged before it along, so
  // that no half of a document stays.
  platform::Transakcja calaLinia;
  for (const auto& [kolumna, kwota] : kolumny) {
    o.recAppend(wartosc("NUMER_DOWODU"), wartosc("NAZWA_SKROCONA"), kolumna);
    o.fieldPut("REJESTR", Value(0));
    o.fieldPut("TYP_FAKT", Value(0));
    o.fieldPut("NAZWA_SKR", Value(wartosc("NAZWA_SKROCONA")));
    o.fieldPut("DATA", Value(data));
    o.fieldPut("NUMER_DOK", Value(wartosc("NUMER_DOWODU")));
    o.fieldPut("OPIS", Value(wartosc("OPIS_ZDARZENIA")));
    o.fieldPut("UWAGI", Value(wartosc("UWAGI")));
    if (kolumna != -1) {
      o.fieldPut("KWOTA", Value(kwota));
      o.fieldPut("KOLUMNA", Value(kolumna));
    }
    o.uzupelnijBrakujaceDaty();
    o.uzupelnijBrakujaceKonto();
    o.uzupelnijLubPoprawDorv();
    o.rozbijNIP();
    if (o.recUnlock(&opcje_)) {
      ktorys = true;
    } else {
      znany = true;
    }
  }
  // A row known already (staged or entered before, its neighbour since removed) leaves the line's
  // transaction unable to commit: said plainly, not as a failed write.
  if (ktorys && znany)
    throw BladImportu(
        "część kolumn tego wiersza zaimportowano już wcześniej, więc pozostałych nie zaimportowano "
        "ponownie.");
  // A line whose every row was known already has nothing to keep.
  if (ktorys) calaLinia.commit();
  return ktorys;
}

}  // namespace ksiegi
