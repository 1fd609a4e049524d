// Fixed-asset document keys and sale data, reachable by name as FunkcjeSrodkowTrwalych().
#include "podstawy/assets/FunkcjeSrodkowTrwalych.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "podstawy/assets/NumerDokumentuSrodkaTrwalego.h"

namespace podstawy {

using platform::Value;
namespace D = kolumny::DOKUMENT;

std::string FunkcjeSrodkowTrwalych::kluczDokumentu(const Value& rok, const std::string& prefiks,
                                                   std::optional<int> miesiac,
                                                   std::optional<long long> numer) {
  return prefiks + NumerDokumentuSrodkaTrwalego::indeks(rok, miesiac, numer);
}

platform::Array FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy(const std::string& nrInwen,
                                                                       std::optional<int> rok) {
  std::string znacznik;
  std::string numer;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}",
                  {Value(rok.value_or(platform::host().RokKsiegowy)), Value(nrInwen)})) {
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
        .classMethod("informacjeODokumencieSprzedazy",
                     &FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy)};

}  // namespace

}  // namespace podstawy
