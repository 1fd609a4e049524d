// Fixed-asset document keys and sale data, reachable by name as FunkcjeSrodkowTrwalych().
#include "podstawy/assets/FunkcjeSrodkowTrwalych.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/assets/FunkcjeAmortyzacji.h"
#include "podstawy/assets/NumerDokumentuSrodkaTrwalego.h"

namespace podstawy {

using platform::Value;
namespace D = kolumny::DOKUMENT;

std::string FunkcjeSrodkowTrwalych::kluczDokumentu(const Value& rok, const std::string& prefiks,
                                                   std::optional<int> miesiac,
                                                   std::optional<long long> numer) {
  return prefiks + NumerDokumentuSrodkaTrwalego::indeks(rok, miesiac, numer);
}

namespace {

// The company lets the fixed-asset module work across years.
bool strazeWylaczone() {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->ustawione(platform::ustawienia::ST_IIL);
}

}  // namespace

bool FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWPoprzednichLatach(std::optional<bool> komunikat) {
  const auto& firma = platform::host().oFirma;
  if (strazeWylaczone() || !firma || !firma->srodkiTrwaleWPoprzednichLatach ||
      firma->srodkiTrwaleWOstatnimRokuWystepowaniaZlikwidowane)
    return false;
  if (komunikat.value_or(true)) {
    platform::Niepowodzenie(
        "Z funkcjonalności można skorzystać tylko wtedy gdy nie ma wprowadzonych środków trwałych w "
        "poprzednich latach. Przejdź do poprzednich lat i utwórz Bilans otwarcia na następny rok.");
  }
  return true;
}

bool FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWNastepnychLatach() {
  const auto& firma = platform::host().oFirma;
  if (strazeWylaczone() || !firma || !firma->srodkiTrwaleWNastepnychLatach) return false;
  platform::Niepowodzenie(
      "Z funkcjonalności można skorzystać tylko wtedy gdy nie ma wprowadzonych środków trwałych w "
      "kolejnych latach. Wycofaj naliczone odpisy amortyzacyjne aby skorzystać z tej funkcjonalności.");
  return true;
}

platform::Array FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy(const std::string& nrInwen,
                                                                       std::optional<int> rok) {
  std::string znacznik;
  std::string numer;
  const int r = rok.value_or(platform::host().RokKsiegowy);
  platform::KontekstZbioru q;
  if (FunkcjeAmortyzacji::rokZDanymi(r) &&
      q.zapytanie("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Value(r), Value(nrInwen)})) {
    while (q.nastepny()) {
      if (platform::FieldC(D::DOKUMENT) != "LT") continue;
      znacznik = platform::FieldC(D::DORV_TYP);
      numer = platform::FieldC(D::DORV_REF);
    }
  }
  return {Value(znacznik), Value(numer)};
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeSrodkowTrwalych")
        .classMethod("kluczDokumentu", &FunkcjeSrodkowTrwalych::kluczDokumentu)
        .classMethod("istniejaSrodkiTrwaleWPoprzednichLatach",
                     &FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWPoprzednichLatach)
        .classMethod("istniejaSrodkiTrwaleWNastepnychLatach",
                     &FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWNastepnychLatach)
        .classMethod("informacjeODokumencieSprzedazy",
                     &FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy)};

}  // namespace

}  // namespace podstawy
