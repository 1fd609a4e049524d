// The internal-proof printout: the header of the proof, its items with their values, and the stored
// total (not recomputed from the items).
#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"

#include <memory>

#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/dictionary/DW.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

WydrukDowoduWewnetrznego::WydrukDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo)
    : tytul_(std::move(cTitle)) {
  platform::KontekstZbioru keep;
  platform::Wybierz(nWorkArea);
  if (nWorkArea <= 0 || (platform::RecNo() != nRecNo && !platform::GoTo(nRecNo))) return;
  namespace d = kolumny::DW;
  const int miesiac = static_cast<int>(platform::FieldN(d::MIESIAC).toLongLong());
  const int nr = static_cast<int>(platform::FieldN(d::NUMER).toLongLong());
  const platform::Value rokWiersza = platform::FieldGet(platform::data::kolumnaRok);
  const int rok = rokWiersza.isNumber() && rokWiersza.toInt() > 0 ? static_cast<int>(rokWiersza.toInt())
                                                                  : platform::host().RokKsiegowy;
  numer = podstawy::FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, true);
  data = platform::FieldD(d::DATA);
  uwagi = platform::AllTrim(platform::FieldC(d::UWAGI));
  razem = platform::FieldN(d::RAZEM);
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, nr})) return;
  // The query's first step keeps its first row.
  while (q.nastepny()) {
    namespace t = kolumny::DWT;
    pozycje_.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)), platform::FieldN(t::ILOSC),
                        platform::AllTrim(platform::FieldC(t::JM)), platform::FieldN(t::CENA)});
  }
}

bool WydrukDowoduWewnetrznego::drukuj(const std::string& plikPdf) {
  platform::Raport r;
  r.tytul = numer.empty() ? tytul_ : numer;
  r.okres = "Data: " + platform::FormatujDate(data, "DD.MM.RRRR") +
            (uwagi.empty() ? std::string() : "   Uwagi: " + uwagi);
  r.kolumny = {
      {"Lp.", 4, platform::FormatKomorki::Liczba},   {"Nazwa", 40},
      {"Ilość", 8, platform::FormatKomorki::Liczba}, {"J.m.", 5},
      {"Cena", 10, platform::FormatKomorki::Kwota},  {"Wartość", 12, platform::FormatKomorki::Kwota}};
  auto wydruk = plikPdf.empty() ? std::make_unique<platform::WydrukRaportu>(r)
                                : std::make_unique<platform::WydrukRaportu>(r, plikPdf);
  int lp = 0;
  for (const auto& p : pozycje_) {
    wydruk->wiersz({platform::Value(++lp), platform::Value(p.nazwa), platform::Value(p.ilosc),
                    platform::Value(p.jm), platform::Value(p.cena),
                    platform::Value(platform::Zaokraglij(p.ilosc * p.cena, 2))});
  }
  wydruk->wiersz({platform::Value(), platform::Value("Razem"), platform::Value(), platform::Value(),
                  platform::Value(), platform::Value(razem)});
  return wydruk->zakoncz();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WydrukDowoduWewnetrznego")
        .creates([](const std::string& tytul, int obszar, long long rekord) {
          return std::make_shared<WydrukDowoduWewnetrznego>(tytul, obszar, rekord);
        })
        .method("drukuj", [](WydrukDowoduWewnetrznego& w) { return w.drukuj(); })
        .method("destroy", [](WydrukDowoduWewnetrznego& w) { w.destroy(); })};
}  // namespace

}  // namespace ksiegi
