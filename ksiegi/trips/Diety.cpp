// The per-diem rate lookup and the published rates a company starts from.
#include "ksiegi/trips/Diety.h"

#include "ksiegi/trips/dictionary/DIETY.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

using platform::Date;
using platform::Value;
namespace d = kolumny::DIETY;

namespace {
constexpr const char* kInne = "**";
}  // namespace

bool Diety::uzupelnij() {
  try {
    platform::KontekstZbioru diety;
    if (!diety.otworz("DIETY")) return false;
    platform::GoTop();
    if (!platform::Eof()) return true;
    platform::Transakcja transakcja;
    for (const auto& wiersz : platform::XdlData("DIETY")) {
      if (!platform::RecAppend()) return false;
      for (const auto& [kolumna, wartosc] : wiersz) platform::FieldPut(kolumna, wartosc);
      platform::RecUnlock();
    }
    transakcja.commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

StawkaDiety Diety::pobierz(std::optional<std::string> kraj, std::optional<Date> dzien) {
  const std::string kod = platform::AllTrim(kraj.value_or("")).empty() ? "PL" : platform::AllTrim(*kraj);
  const Date dzienPodrozy = dzien.value_or(Date::today());
  uzupelnij();
  StawkaDiety stawka;
  Date najpozniejsza = Date::fromYmd(2000, 1, 1);
  try {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DIETY WHERE KRAJ={1}", {kod})) {
      while (q.nastepny()) {
        const Date od = platform::FieldD(d::DATA_OD);
        if (od > najpozniejsza && od < dzienPodrozy) {
          najpozniejsza = od;
          stawka = {platform::AllTrim(platform::FieldC(d::WALUTA)), platform::FieldN(d::DIETA),
                    platform::FieldN(d::LIMIT)};
        }
      }
    }
  } catch (const std::exception&) {
    stawka = {};
  }
  if (stawka.waluta.empty()) return kod == kInne ? StawkaDiety{} : pobierz(std::string(kInne), dzienPodrozy);
  return stawka;
}

namespace {
platform::Array pobierzPoNazwie(const std::optional<std::string>& kraj, const std::optional<Date>& dzien) {
  const StawkaDiety s = Diety::pobierz(kraj, dzien);
  return platform::Array{Value(s.waluta), Value(s.dieta), Value(s.limit)};
}
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Diety").classMethod("pobierz", &pobierzPoNazwie)};
}  // namespace

}  // namespace ksiegi
