// Document identity (UID), the lookups that keep a document from being taken in twice, and the fixed
// keys and full numbers of internal proofs and accounting notes.
#include <algorithm>
#include <random>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

namespace w = wiersz;
using platform::Params;

namespace {

constexpr size_t kDlugoscUID = 10;
constexpr size_t kDlugoscDorv = 36;
constexpr size_t kDlugoscKlucza = 45;

// A failing query counts as no match and the search goes on.
bool istnieje(std::string_view zapytanie, const Params& parametry) {
  try {
    return platform::XqlExists(zapytanie, parametry);
  } catch (const platform::DataError&) {
    return false;
  }
}

// Walks the years from the newest down to the one before the accounting year, asking the staging
// table once (in the pass of the accounting year) and then the three document tables of each year.
// The walk starts no lower than the accounting year, so a year later than every year folder is still
// searched, and the staging table always is.
bool szukajWLatach(const platform::Column& kolumna, const std::string& wartosc) {
  const int rk = rokKsiegowy();
  const auto lata = DaneRoczne::dostepneLata();
  const int najnowszy = std::max(lata.empty() ? 0 : lata.back(), rk);
  const std::string warunek = std::string(kolumna.name()) + "={2}";
  for (int rok = najnowszy; rok >= rk - 1; --rok) {
    if (rok == rk && istnieje("FROM IMPORT WHERE " + std::string(kolumna.name()) + "={1}", {wartosc}))
      return true;
    for (const char* tabela : {"DZIENNIK", "WPISY", "OBROTYD"}) {
      if (istnieje(std::string("FROM ") + tabela + " WHERE ROK={1} AND " + warunek, {rok, wartosc}))
        return true;
    }
  }
  return false;
}

std::string numerZRokiem(int rok, int miesiac, int numer) {
  std::string tekst = std::to_string(numer) + "/";
  if (miesiac != 0) tekst += platform::StrZero(miesiac, 2) + "/";
  return tekst + platform::StrZero(rok, 4);
}

std::string kluczMiesiacaINumeru(int miesiac, int numer) {
  return platform::PadLeft(std::to_string(miesiac), 2) + platform::PadLeft(std::to_string(numer), 5);
}

}  // namespace

std::string FunkcjeKsiegowe::newUID() {
  static constexpr std::string_view kZnaki = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937_64 los{std::random_device{}()};
  std::uniform_int_distribution<size_t> rozklad(0, kZnaki.size() - 1);
  std::string uid;
  uid.reserve(kDlugoscUID);
  for (size_t i = 0; i < kDlugoscUID; ++i) uid += kZnaki[rozklad(los)];
  return uid;
}

void FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje() {
  if (!w::tekst(kolumny::IMPORT::UID).empty()) return;
  if (!platform::RecLock()) return;  // the caller may try again later
  platform::FieldPut(kolumny::IMPORT::UID, newUID());
  if (w::ma(kolumny::IMPORT::UID_SYNC)) platform::FieldPut(kolumny::IMPORT::UID_SYNC, 0);
  platform::RecUnlock();
}

void FunkcjeKsiegowe::uzupelnijBrakujaceUID(const std::string& tabela, int odRoku, int doRoku,
                                            const std::string& katalog) {
  platform::KontekstZbioru obszar;
  platform::EnumeratorRekordow e(tabela, 0, katalog);
  e.OdRoku = odRoku;
  e.DoRoku = doRoku;
  e.sql = "SELECT * FROM [" + tabela + "] WHERE ROK>=" + std::to_string(odRoku) +
          " AND ROK<=" + std::to_string(doRoku) + " AND UID='' ORDER BY [ROK], [ID]";
  e.Otworz();
  while (e.Nastepny()) uzupelnijUIDJesliBrakuje();
  e.Zamknij();
}

bool FunkcjeKsiegowe::istniejeUID(std::string_view uid) {
  return szukajWLatach(kolumny::DZIENNIK::UID, std::string(uid));
}

bool FunkcjeKsiegowe::istniejeDorv(std::string_view numer) {
  return szukajWLatach(kolumny::DZIENNIK::DORV_REF, platform::Fill(numer, kDlugoscDorv));
}

std::string FunkcjeKsiegowe::KluczDokumentu(std::string_view klucz) {
  return platform::Fill(klucz, kDlugoscKlucza);
}

std::string FunkcjeKsiegowe::KluczDowoduWewnetrznego(int miesiac, int numer) {
  return kluczMiesiacaINumeru(miesiac, numer);
}

std::string FunkcjeKsiegowe::KluczNotyKsiegowej(int miesiac, int numer) {
  return kluczMiesiacaINumeru(miesiac, numer);
}

std::string FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(std::optional<int> rok, std::optional<int> miesiac,
                                                          std::optional<int> numer, bool prefiks) {
  const int n = numer ? *numer : w::liczba(kolumny::OBROTYD::NUMER);
  if (n == 0) return {};
  std::string tekst =
      numerZRokiem(rok.value_or(rokKsiegowy()), miesiac ? *miesiac : w::liczba(kolumny::OBROTYD::MIESIAC), n);
  if (!prefiks) return tekst;
  const platform::Value rodzaj = ustawieniaFirmy().pobierz(platform::ustawienia::DW_PREFIKS);
  const bool slownie = rodzaj.isNumber() && rodzaj.toInt() == 1;
  return (slownie ? "Dowód wewnętrzny nr " : "DW ") + tekst;
}

std::string FunkcjeKsiegowe::pelenNumerNotyKsiegowej(std::optional<int> rok, std::optional<int> miesiac,
                                                     std::optional<int> numer) {
  const int n = numer ? *numer : w::liczba(kolumny::OBROTYD::NUMER);
  if (n == 0) return {};
  return numerZRokiem(rok.value_or(rokKsiegowy()), miesiac ? *miesiac : w::liczba(kolumny::OBROTYD::MIESIAC),
                      n);
}

}  // namespace podstawy
