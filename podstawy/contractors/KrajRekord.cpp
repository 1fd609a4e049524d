// Loading (and, for a new company, filling) the country table.
#include "podstawy/contractors/KrajRekord.h"

#include <memory>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/WierszeDanych.h"

namespace podstawy {

namespace {
constexpr std::string_view kKrajeSwiata =
#include "podstawy/contractors/data/kraje_swiata.inc"
    ;
}  // namespace

std::vector<KrajRekord> KrajRekord::inicjalizujRepozytorium() {
  platform::ZachowajObszar obszar;
  std::vector<KrajRekord> rekordy;
  if (platform::OtworzZbior("KRAJ") < 0) return rekordy;
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    rekordy.push_back({platform::RTrim(platform::FieldC("ALPHA3")), platform::RTrim(platform::FieldC("KRAJ")),
                       platform::RTrim(platform::FieldC("NAZWA")), platform::RTrim(platform::FieldC("EN"))});
  }
  platform::ZamknijZbior();
  return rekordy;
}

bool KrajRekord::wypelnijTabele() {
  platform::ZachowajObszar obszar;
  if (platform::OtworzZbior("KRAJ") < 0) return false;
  bool wynik = true;
  try {
    if (platform::LastRec() == 0) {
      platform::Transakcja transakcja;
      for (const auto& wiersz : WierszeDanych(kKrajeSwiata)) {
        if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać wiersza do tabeli KRAJ");
        platform::FieldPut("KRAJ", wiersz.at(0));
        platform::FieldPut("ALPHA3", wiersz.at(1));
        platform::FieldPut("NAZWA", wiersz.at(2));
        platform::FieldPut("EN", wiersz.at(3));
        platform::RecUnlock();
      }
      transakcja.commit();
    }
  } catch (const platform::DataError&) {
    wynik = false;
  }
  platform::ZamknijZbior();
  return wynik;
}

namespace {

using platform::Args;
using platform::Value;

// A country row as expressions hold it: its members read by name.
class KrajRekordObiekt : public platform::Object {
 public:
  explicit KrajRekordObiekt(KrajRekord rekord = {}) : rekord(std::move(rekord)) {}
  std::string className() const override { return "KrajRekord"; }
  KrajRekord rekord;
};

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KrajRekord")
        .creates([](const Args&) { return std::make_shared<KrajRekordObiekt>(); })
        .classMethod("inicjalizujRepozytorium",
                     [](const Args&) -> Value {
                       platform::Array rekordy;
                       for (auto& r : KrajRekord::inicjalizujRepozytorium()) {
                         rekordy.emplace_back(
                             std::shared_ptr<platform::Object>(std::make_shared<KrajRekordObiekt>(r)));
                       }
                       return rekordy;
                     })
        .classMethod("wypelnijTabele", [](const Args&) -> Value { return KrajRekord::wypelnijTabele(); })
        .method<KrajRekordObiekt>("ALPHA3",
                                  [](KrajRekordObiekt& o, const Args&) -> Value { return o.rekord.ALPHA3; })
        .method<KrajRekordObiekt>("KRAJ",
                                  [](KrajRekordObiekt& o, const Args&) -> Value { return o.rekord.KRAJ; })
        .method<KrajRekordObiekt>("NAZWA",
                                  [](KrajRekordObiekt& o, const Args&) -> Value { return o.rekord.NAZWA; })
        .method<KrajRekordObiekt>("EN",
                                  [](KrajRekordObiekt& o, const Args&) -> Value { return o.rekord.EN; })};

}  // namespace

}  // namespace podstawy
