// Loading (and, for a new company, filling) the country table.
#include "podstawy/contractors/KrajRekord.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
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

}  // namespace podstawy
