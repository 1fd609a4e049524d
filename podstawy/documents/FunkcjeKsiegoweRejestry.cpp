// Which registers and tax methods apply to the current row: the lump sum (with the 2022 return to the
// tax book and the private-rental register), the cash methods and the place of taxation.
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"

namespace podstawy {

using platform::Date;
namespace w = wiersz;

namespace {
constexpr int kRokPowrotuNaPKPiR = 2022;
constexpr int kPierwszyRokNajmuPrywatnego = 2023;
}  // namespace

bool FunkcjeKsiegowe::ryczalt() {
  if (ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()) return true;
  const auto& f = firma();
  if (f.ryczalt && f.powrotNaPkpir && w::ma(kolumny::DZIENNIK::MIES_KS) && w::ma(kolumny::DZIENNIK::DZIEN)) {
    const Date ksiegowanie = dataKsiegowania();
    if (ksiegowanie.year() == kRokPowrotuNaPKPiR && ksiegowanie >= DataPowrotuNaPKPiR()) return false;
  }
  return f.ryczalt;
}

bool FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego() {
  // The program's year decides, not the row's: the register exists from the year it was opened.
  return firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego &&
         w::liczba(kolumny::DZIENNIK::NAJEM_TYP) == 1 && rokKsiegowy() >= kPierwszyRokNajmuPrywatnego &&
         KontoKsiegowe::najemPrywatny(w::liczba(kolumny::DZIENNIK::KONTO));
}

bool FunkcjeKsiegowe::MoznaZastosowacKasowyPIT() {
  if (w::logiczna(kolumny::DZIENNIK::TP)) return false;
  if (w::tekst(kolumny::DZIENNIK::NIP).empty()) return false;
  return w::ma(kolumny::DZIENNIK::KAS_PIT) && w::logiczna(kolumny::DZIENNIK::KAS_PIT);
}

bool FunkcjeKsiegowe::MetodaKasowa(const Date& dData) {
  if (dData.isEmpty()) return w::logiczna(kolumny::OBROTYD::FAKTURA_MP);
  const auto& f = firma();
  return f.CzyWVAT() && f.metodaKasowaW(dData.month());
}

bool FunkcjeKsiegowe::MetodaKasowaNaPodstawieRozrachunkow(const Date& dData) {
  return !dData.isEmpty() && firma().metodaKasowaNaPodstawieRozrachunkowW(dData.month());
}

bool FunkcjeKsiegowe::krajOpodatkowaniaPozaPolska(const platform::Value& nTyp,
                                                  const platform::Value& nRejestr) {
  const int typ =
      nTyp.isNumber() ? static_cast<int>(nTyp.toInt()) : w::liczbaJesliJest(kolumny::DZIENNIK::TYP_FAKT);
  const int rejestr = nRejestr.isNumber() ? static_cast<int>(nRejestr.toInt())
                                          : w::liczbaJesliJest(kolumny::DZIENNIK::REJESTR);
  if ((typ == 4 || typ == 6) && rejestr == 1) return true;  // a sale outside the country
  return (typ == 5 || typ == 10) && rejestr >= 2 && rejestr <= 7;
}

}  // namespace podstawy
