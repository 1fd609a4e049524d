// The internal-proof printout: the stored total is printed as it is, never recomputed from the items.
#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"

#include <memory>
#include <utility>

#include "ksiegi/proofs/FormularzWydruku.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/dictionary/DW.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

WydrukDowoduWewnetrznego::WydrukDowoduWewnetrznego(std::string cTitle) : tytul_(std::move(cTitle)) {}

WydrukDowoduWewnetrznego::WydrukDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo)
    : tytul_(std::move(cTitle)) {
  platform::KontekstZbioru keep;
  platform::Wybierz(nWorkArea);
  if (nWorkArea <= 0 || (platform::RecNo() != nRecNo && !platform::GoTo(nRecNo))) return;
  namespace d = kolumny::DW;
  const int miesiac = static_cast<int>(platform::FieldN(d::MIESIAC).toLongLong());
  const int nr = static_cast<int>(platform::FieldN(d::NUMER).toLongLong());
  const Value rokWiersza = platform::FieldGet(platform::data::kolumnaRok);
  const int rok = rokWiersza.isNumber() && rokWiersza.toInt() > 0 ? static_cast<int>(rokWiersza.toInt())
                                                                  : platform::host().RokKsiegowy;
  ustawNumer(rok, miesiac, nr);
  data = platform::FieldD(d::DATA);
  uwagi = platform::AllTrim(platform::FieldC(d::UWAGI));
  waluta = platform::AllTrim(platform::FieldC(d::WALUTA));
  kurs = platform::FieldN(d::KURS);
  tabela = platform::AllTrim(platform::FieldC(d::TABELA));
  dataTabeli = platform::FieldD(d::TABELA_D);
  razem = platform::FieldN(d::RAZEM);
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, nr})) return;
  // The query's first step keeps its first row.
  while (q.nastepny()) {
    namespace t = kolumny::DWT;
    pozycje.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)), platform::FieldN(t::ILOSC),
                       platform::AllTrim(platform::FieldC(t::JM)), platform::FieldN(t::CENA)});
  }
}

void WydrukDowoduWewnetrznego::ustawNumer(int rok, int miesiac, int nr) {
  numer = podstawy::FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, false);
}

bool WydrukDowoduWewnetrznego::drukuj(const std::string& plikPdf) const {
  const std::string tytul =
      numer.empty() ? (tytul_.empty() ? "Dowód wewnętrzny" : tytul_) : "Dowód wewnętrzny nr " + numer;
  const bool obca = podstawy::Waluta::obca(waluta);
  FormularzWydruku f(tytul);
  f.pole("Data", "Data", Value(data));
  if (obca) {
    std::string opis = waluta + " " + kurs.toString(4, ',');
    if (!tabela.empty()) opis += ", Tabela " + tabela;
    if (!dataTabeli.isEmpty()) opis += " z dnia " + platform::FormatujDate(dataTabeli, "DD.MM.RRRR");
    f.pole("Kurs", "Kurs", Value(opis));
  }
  if (!uwagi.empty()) f.pole("Uwagi", "Uwagi", Value(uwagi));

  std::vector<platform::KontekstWydruku> wiersze;
  int lp = 0;
  for (const auto& p : pozycje) {
    const Decimal wartosc = platform::Zaokraglij(p.ilosc * p.cena, 2);
    platform::KontekstWydruku w;
    w.UstawWartosc("Lp", Value(++lp));
    w.UstawWartosc("Nazwa", Value(p.nazwa));
    w.UstawWartosc("Ilosc", Value(p.ilosc));
    w.UstawWartosc("Jm", Value(p.jm));
    w.UstawWartosc("Cena", Value(p.cena));
    w.UstawWartosc("Wartosc", Value(wartosc));
    w.UstawWartosc(
        "WartoscPln",
        Value(obca && !kurs.isZero() ? podstawy::Kursy::przelicz(wartosc, kurs, waluta) : wartosc));
    wiersze.push_back(std::move(w));
  }
  f.kontekst().UstawWartosc("Pozycja", std::move(wiersze));
  f.kontekst().UstawWartosc("Razem", Value(razem));
  f.kontekst().UstawWartosc("Slownie", Value(platform::KwotaSlownie(razem, "PLN")));
  f.dopisz(
      "<odstep/><tabela lista=\"Pozycja\"><kolumna naglowek=\"Lp.\" szerokosc=\"4\" wyrownanie=\"prawo\">{Lp}"
      "</kolumna><kolumna naglowek=\"Nazwa towaru, opłaty lub tytuł i cel wydatku\" szerokosc=\"34\">{Nazwa}"
      "</kolumna><kolumna naglowek=\"Ilość\" szerokosc=\"8\" wyrownanie=\"prawo\">{Ilosc}</kolumna>"
      "<kolumna naglowek=\"J.m.\" szerokosc=\"5\">{Jm}</kolumna>"
      "<kolumna naglowek=\"Cena\" szerokosc=\"10\" wyrownanie=\"prawo\">{Cena:kwota}</kolumna>"
      "<kolumna naglowek=\"Wartość\" szerokosc=\"12\" wyrownanie=\"prawo\">{Wartosc:kwota}</kolumna>");
  if (obca) {
    f.dopisz(
        "<kolumna naglowek=\"Wartość PLN\" szerokosc=\"12\" "
        "wyrownanie=\"prawo\">{WartoscPln:kwota}</kolumna>");
  }
  f.dopisz(
      "</tabela><odstep/><tekst wyrownanie=\"prawo\" styl=\"pogrubiony\">Razem: {Razem:kwota} PLN</tekst>"
      "<tekst>Słownie: {Slownie}</tekst>");
  return f.drukuj("wydruk dowodu wewnętrznego", plikPdf);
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
