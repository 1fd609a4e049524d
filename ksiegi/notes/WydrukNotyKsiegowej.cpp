// The accounting-note printout.
#include "ksiegi/notes/WydrukNotyKsiegowej.h"

#include <utility>
#include <vector>

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "ksiegi/proofs/FormularzWydruku.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Value;

WydrukNotyKsiegowej::WydrukNotyKsiegowej(int nWorkArea, long long nRecNo) {
  platform::KontekstZbioru keep;
  platform::Wybierz(nWorkArea);
  if (nWorkArea <= 0 || (platform::RecNo() != nRecNo && !platform::GoTo(nRecNo))) return;
  namespace k = kolumny::NKS;
  const int rok = platform::host().RokKsiegowy;
  const int miesiac = static_cast<int>(platform::FieldN(k::MIESIAC).toLongLong());
  const int numer = static_cast<int>(platform::FieldN(k::NUMER).toLongLong());
  tytul = std::string(platform::FieldL(k::NOTA) ? "Nota uznaniowa" : "Nota obciążeniowa") + " nr " +
          NumerNotyKsiegowej::zrob(rok, miesiac, numer);
  data = platform::FieldD(k::DATA);
  termin = platform::FieldD(k::TERMIN_P);
  kontrahent = platform::AllTrim(platform::FieldC(k::NAZWA_SKR));
  konto = platform::AllTrim(platform::FieldC(k::KONTO));
  uwagi = platform::AllTrim(platform::FieldC(k::UWAGI));
  waluta = platform::AllTrim(platform::FieldC(k::WALUTA));
  if (podstawy::Waluta::krajowa(waluta)) waluta.clear();
  kurs = platform::FieldN(k::KURS);
  tabela = platform::AllTrim(platform::FieldC(k::TABELA));
  dataTabeli = platform::FieldD(k::TABELA_D);
  razem = platform::FieldN(k::RAZEM);
  wczytana = true;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {kontrahent})) {
    const std::string pelna = platform::AllTrim(platform::FieldC(kolumny::KLIENT::NAZWA_PEL));
    if (!pelna.empty()) kontrahent += " (" + pelna + ")";
  }
  if (!q.zapytanie("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer})) return;
  while (q.nastepny()) {
    namespace t = kolumny::NKST;
    pozycje.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)),
                       platform::AllTrim(platform::FieldC(t::OPIS)), platform::FieldN(t::CENA)});
  }
}

bool WydrukNotyKsiegowej::drukuj(const std::string& plikPdf) const {
  if (!wczytana) {
    platform::Niepowodzenie("Nie znaleziono noty księgowej do wydruku.");
    return false;
  }
  const std::string symbol = waluta.empty() ? "PLN" : waluta;
  FormularzWydruku f(tytul);
  f.pole("Kontrahent", "Kontrahent", Value(kontrahent));
  f.pole("Data", "Data", Value(data));
  if (!termin.isEmpty()) f.pole("Termin płatności", "Termin", Value(termin));
  if (!konto.empty()) f.pole("Konto", "Konto", Value(konto));
  if (!waluta.empty()) {
    f.pole("Kurs", "Kurs",
           Value(waluta + " " + kurs.toString(4, ',') + ", Tabela " + tabela + " z dnia " +
                 platform::FormatujDate(dataTabeli, "DD.MM.RRRR")));
  }
  if (!uwagi.empty()) f.pole("Uwagi", "Uwagi", Value(uwagi));
  std::vector<platform::KontekstWydruku> wiersze;
  int lp = 0;
  for (const auto& p : pozycje) {
    platform::KontekstWydruku w;
    w.UstawWartosc("Lp", Value(++lp));
    w.UstawWartosc("Tresc", Value(p.opis.empty() ? p.nazwa : p.nazwa + " - " + p.opis));
    w.UstawWartosc("Kwota", Value(p.kwota));
    wiersze.push_back(std::move(w));
  }
  auto& k = f.kontekst();
  k.UstawWartosc("Pozycja", std::move(wiersze));
  k.UstawWartosc("Razem", Value(razem));
  k.UstawWartosc("Slownie", Value(platform::KwotaSlownie(razem, symbol)));
  k.UstawWartosc("Symbol", Value(symbol));
  f.dopisz(
      "<odstep/><tabela lista=\"Pozycja\"><kolumna naglowek=\"Lp.\" szerokosc=\"4\" wyrownanie=\"prawo\">{Lp}"
      "</kolumna><kolumna naglowek=\"Treść\" szerokosc=\"50\">{Tresc}</kolumna><kolumna naglowek=\"Kwota\" "
      "szerokosc=\"14\" wyrownanie=\"prawo\">{Kwota:kwota}</kolumna></tabela><odstep/>"
      "<tekst wyrownanie=\"prawo\" styl=\"pogrubiony\">Razem: {Razem:kwota} {Symbol}</tekst>"
      "<tekst>Słownie: {Slownie}</tekst>");
  return f.drukuj("wydruk noty księgowej", plikPdf);
}

}  // namespace ksiegi
