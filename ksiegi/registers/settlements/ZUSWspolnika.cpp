// The partners' monthly contributions.
#include "ksiegi/registers/settlements/ZUSWspolnika.h"

#include "ksiegi/dictionary/ZUSWSP.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace z = kolumny::ZUSWSP;

std::shared_ptr<ZUSWspolnika> ZUSWspolnika::wczytaj(const std::string& pesel, int rok) {
  platform::KontekstZbioru t;
  if (!t.zapytanie("FROM ZUSWSP WHERE ROK={1} AND PESEL={2}", {rok, pesel})) return nullptr;
  auto dane = std::make_shared<ZUSWspolnika>();
  dane->nRok = rok;
  while (t.nastepny()) {
    const long long m = platform::FieldN(z::MIESIAC).toLongLong();
    if (m < 1 || m > 12) continue;
    Miesiac& wiersz = dane->miesiace_[m - 1];
    wiersz.spoleczne += platform::FieldN(z::SPOLECZNE);
    wiersz.zdrowotne += platform::FieldN(z::ZDROWOTNE);
    wiersz.fp += platform::FieldN(z::FP);
    wiersz.spoleczneDoOdliczenia += platform::FieldN(z::SPOL_ODL);
    wiersz.zdrowotneDoOdliczenia += platform::FieldN(z::ZDROW_ODL);
    if (!platform::FieldD(z::DATA_ZAPL).isEmpty()) wiersz.zaplata = platform::FieldD(z::DATA_ZAPL);
  }
  return dane;
}

Decimal ZUSWspolnika::funduszPracyDoKsiegowania(const std::string& pesel, int rok, int miesiac) {
  const auto dane = wczytaj(pesel, rok);
  const Miesiac* m = dane ? dane->miesiac(miesiac) : nullptr;
  return m ? m->fp : Decimal();
}

Date ZUSWspolnika::dataZaplaty(int m) const { return miesiac(m) ? miesiac(m)->zaplata : Date(); }
Decimal ZUSWspolnika::ubezpieczenieSpoleczneDoKsiegowania(int m) const {
  return miesiac(m) ? miesiac(m)->spoleczne : Decimal();
}
Decimal ZUSWspolnika::ubezpieczenieZdrowotneDoKsiegowania(int m) const {
  return miesiac(m) ? miesiac(m)->zdrowotne : Decimal();
}
Decimal ZUSWspolnika::ubezpieczenieSpoleczneDoOdliczenia(int m) const {
  return miesiac(m) ? miesiac(m)->spoleczneDoOdliczenia : Decimal();
}
Decimal ZUSWspolnika::ubezpieczenieZdrowotneDoOdliczenia(int m) const {
  return miesiac(m) ? miesiac(m)->zdrowotneDoOdliczenia : Decimal();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("ZUSWspolnika")
        .classMethod("wczytaj",
                     [](const std::string& pesel, int rok) -> std::shared_ptr<platform::Object> {
                       return ZUSWspolnika::wczytaj(pesel, rok);
                     })
        .classMethod("funduszPracyDoKsiegowania", &ZUSWspolnika::funduszPracyDoKsiegowania)
        .method("dataZaplaty", &ZUSWspolnika::dataZaplaty)
        .method("ubezpieczenieSpoleczneDoKsiegowania", &ZUSWspolnika::ubezpieczenieSpoleczneDoKsiegowania)
        .method("ubezpieczenieZdrowotneDoKsiegowania", &ZUSWspolnika::ubezpieczenieZdrowotneDoKsiegowania)
        .method("ubezpieczenieSpoleczneDoOdliczenia", &ZUSWspolnika::ubezpieczenieSpoleczneDoOdliczenia)
        .method("ubezpieczenieZdrowotneDoOdliczenia", &ZUSWspolnika::ubezpieczenieZdrowotneDoOdliczenia)
        .method("nRok", &ZUSWspolnika::nRok)};
}  // namespace

}  // namespace ksiegi
