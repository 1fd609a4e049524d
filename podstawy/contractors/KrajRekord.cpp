// Loading (and, for a new company, filling) the country table.
#include "podstawy/contractors/KrajRekord.h"

#include <memory>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KRAJ.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/WierszeDanych.h"

namespace podstawy {

namespace {
constexpr std::string_view kKrajeSwiata =
#include "podstawy/contractors/data/kraje_swiata.inc"
    ;
}  // namespace

std::vector<KrajRekord> KrajRekord::inicjalizujRepozytorium() {
  platform::KontekstZbioru obszar;
  std::vector<KrajRekord> rekordy;
  if (platform::OtworzZbior("KRAJ") < 0) return rekordy;
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    rekordy.push_back({platform::RTrim(platform::FieldC(kolumny::KRAJ::ALPHA3)),
                       platform::RTrim(platform::FieldC(kolumny::KRAJ::KRAJ)),
                       platform::RTrim(platform::FieldC(kolumny::KRAJ::NAZWA)),
                       platform::RTrim(platform::FieldC(kolumny::KRAJ::EN))});
  }
  platform::ZamknijZbior();
  return rekordy;
}

bool KrajRekord::wypelnijTabele() {
  platform::KontekstZbioru obszar;
  if (platform::OtworzZbior("KRAJ") < 0) return false;
  bool wynik = true;
  try {
    if (platform::LastRec() == 0) {
      platform::Transakcja transakcja;
      for (const auto& wiersz : WierszeDanych(kKrajeSwiata)) {
        if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać wiersza do tabeli KRAJ");
        platform::FieldPut(kolumny::KRAJ::KRAJ, wiersz.at(0));
        platform::FieldPut(kolumny::KRAJ::ALPHA3, wiersz.at(1));
        platform::FieldPut(kolumny::KRAJ::NAZWA, wiersz.at(2));
        platform::FieldPut(kolumny::KRAJ::EN, wiersz.at(3));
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

// A country row as expressions hold it: its members read by name.
class KrajRekordObiekt : public platform::Object, public KrajRekord {
 public:
  explicit KrajRekordObiekt(KrajRekord rekord = {}) : KrajRekord(std::move(rekord)) {}
  std::string className() const override { return "KrajRekord"; }
};

}  // namespace
}  // namespace podstawy

namespace platform {

template <>
struct Conversion<podstawy::KrajRekord> : ConversionBase {
  static std::string typeName() { return "obiekt KrajRekord"; }
  static Value to(podstawy::KrajRekord rekord) {
    return Value(std::shared_ptr<Object>(std::make_shared<podstawy::KrajRekordObiekt>(std::move(rekord))));
  }
};

}  // namespace platform

namespace podstawy {
namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KrajRekord")
        .creates([] { return std::make_shared<KrajRekordObiekt>(); })
        .classMethod("inicjalizujRepozytorium", &KrajRekord::inicjalizujRepozytorium)
        .classMethod("wypelnijTabele", &KrajRekord::wypelnijTabele)
        .method("ALPHA3", &KrajRekordObiekt::ALPHA3)
        .method("KRAJ", &KrajRekordObiekt::KRAJ)
        .method("NAZWA", &KrajRekordObiekt::NAZWA)
        .method("EN", &KrajRekordObiekt::EN)};

}  // namespace

}  // namespace podstawy
