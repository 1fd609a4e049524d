// The choice of the VAT cash method: the company's cash-method months of a year (FIRMA's M_KASR, kept
// for a short while per company and year) and the documents it applies to.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/common/DaneRoczne.h"

namespace ksiegi {

namespace k = kolumny::EWIDVAT;

namespace {

// Input-VAT corrections of art. 89b ust. 1 and ust. 4.
constexpr int kKorektaArt89bUst1 = 17;
constexpr int kKorektaArt89bUst4 = 18;

// AllTrim(oznaczenie) == "MK", without its copies.
bool oznaczenieMK(std::string_view oznaczenie) {
  // Only blanks, tabs and line ends are stripped and the case counts: " MK " matches, "mk" does
  // not, and an all-blank text ends up empty and fails.
  const auto odstep = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!oznaczenie.empty() && odstep(oznaczenie.front())) oznaczenie.remove_prefix(1);
  while (!oznaczenie.empty() && odstep(oznaczenie.back())) oznaczenie.remove_suffix(1);
  return oznaczenie == "MK";
}

struct Pamiec {
  std::optional<long long> odswiezono;  // minutes of the steady clock at the last reset
  // The text is read by position, month 1 first, and 'T' marks a cash-method month.
  std::map<std::pair<std::string, int>, std::string> miesiace;  // {company root, year} -> M_KASR
  // The entry asked last: a build asks of one company and year row after row.
  const std::pair<const std::pair<std::string, int>, std::string>* ostatni = nullptr;
};
Pamiec& pamiec() {
  static Pamiec p;
  return p;
}
// The steady clock keeps the memory's age right when the system time is changed.
long long minuty() {
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
bool ustawienie(const platform::ustawienia::Flaga& klucz) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->pobierz(klucz).toLogical();
}
// A column that fails the field check counts as 0, so callers can't tell it from a stored 0.
int liczba(const platform::Column& c) {
  return platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
}

}  // namespace

void EwidencjaVat::odswiezMetodaKasowaNaPodstawieRozrachunkow() {
  pamiec().odswiezono = minuty();
  // The pointer leads into the map, so it has to go together with the entries that clear()
  // destroys.
  pamiec().ostatni = nullptr;
  pamiec().miesiace.clear();
}

void EwidencjaVat::sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow() {
  // Whole minutes are compared: after a reset at minute 10 the memory still serves at minute 11
  // and is emptied at minute 12.
  if (!pamiec().odswiezono || minuty() - *pamiec().odswiezono > 1)
    odswiezMetodaKasowaNaPodstawieRozrachunkow();
}

int EwidencjaVat::metoda(const platform::Date& data) {
  // This may empty the memory, so it comes before the last entry is looked at.
  sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow();
  if (data.isEmpty()) return 0;
  Pamiec& p = pamiec();
  const std::string& korzen = platform::host().KatalogKorzenia;
  const int rok = data.year();
  if (!p.ostatni || p.ostatni->first.second != rok || p.ostatni->first.first != korzen) {
    const auto klucz = std::make_pair(korzen, rok);
    auto it = p.miesiace.find(klucz);
    if (it == p.miesiace.end()) {
      // A year without a FIRMA row counts as twelve months outside the cash method, and that
      // answer is kept too, so the query isn't repeated until the next reset.
      std::string m = "NNNNNNNNNNNN";
      {
        platform::KontekstZbioru firma;
        if (firma.zapytanie("FROM FIRMA WHERE ROK={1}", {rok})) m = platform::FieldC(kolumny::FIRMA::M_KASR);
      }
      it = p.miesiace.emplace(klucz, m).first;
    }
    // Inserting into a std::map doesn't move its entries, so this pointer holds until the next
    // reset.
    p.ostatni = &*it;
  }
  const int miesiac = data.month();
  const std::string& m = p.ostatni->second;
  // With "NNTNNNNNNNNN" March reads index 2 and gives 1; a month past the end of a shorter text
  // gives 0.
  return miesiac >= 1 && miesiac <= static_cast<int>(m.size()) && m[miesiac - 1] == 'T' ? 1 : 0;
}

bool EwidencjaVat::metodaJestUzywana(int n) {
  // Either setting puts method 1 in use whatever the months say; method 0 is always looked up in
  // them.
  if (n == 1 && (ustawienie(platform::ustawienia::M_KASRDOK) || ustawienie(platform::ustawienia::M_KASWDOK)))
    return true;
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  // Goes from the last listed year backwards and stops at the first month with that method.
  for (auto rok = lata.rbegin(); rok != lata.rend(); ++rok) {
    for (int miesiac = 1; miesiac <= 12; ++miesiac) {
      if (metoda(platform::PierwszyDzienMiesiaca(*rok, miesiac)) == n) return true;
    }
  }
  return false;
}

bool EwidencjaVat::zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu() {
  return kasowaZawszeDlaDokumentu(ustawienie(platform::ustawienia::M_KASRDOK),
                                  ustawienie(platform::ustawienia::M_KASWDOK));
}

bool EwidencjaVat::kasowaZawszeDlaDokumentu(bool kasaMK, bool kasaArt19a) {
  if (!kasaMK && !kasaArt19a) return false;
  std::string zrobione;
  // The MK mark decides alone: with M_KASRDOK off such a row gives false, even if M_KASWDOK and
  // KAS_VAT are on.
  if (platform::IsFieldVar(k::OZN_VAT) && oznaczenieMK(platform::FieldCStored(k::OZN_VAT, zrobione)))
    return kasaMK;
  return kasaArt19a && dotyczyArt19a();
}

bool EwidencjaVat::zastosujMetodeKasowaDlaDokumentu() {
  const int rejestr = liczba(k::REJESTR);
  if (rejestr == 0) return false;
  const platform::Firma* firma = platform::host().oFirma.get();
  // Register 1 passes in any case; the others drop out only when the company object is there and
  // limits the method to sales.
  if (rejestr != 1 && firma && firma->MetodaKasowaTylkoDlaSprzedazy) return false;
  if (platform::IsFieldVar(k::ZLY_DLUG) && platform::FieldL(k::ZLY_DLUG)) return false;
  const int typ = liczba(k::TYP_FAKT);
  if (typ == kKorektaArt89bUst1 || typ == kKorektaArt89bUst4) return false;
  if (liczba(k::ROZL_TYP) == 0) return false;
  if (platform::IsFieldVar(k::STORNO) && platform::FieldL(k::STORNO)) return false;
  // A row without TYP_FAKT reads as type 0 and passes, whereas a missing REJESTR or ROZL_TYP has
  // already ruled the row out above.
  return typ == 0 || typ == 2 || typ == 8 || typ == 9 || typ == 11 || typ == 20;
}

bool EwidencjaVat::dotyczyArt19a() {
  return platform::IsFieldVar(k::KAS_VAT) && platform::FieldL(k::KAS_VAT);
}

}  // namespace ksiegi
