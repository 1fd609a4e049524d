// The accounting-note printout.
#include "ksiegi/notes/WydrukNotyKsiegowej.h"

#include <utility>
#include <vector>

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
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

namespace {

// A template text holds what it prints as it stands: the texts go in through the context, never into
// the template itself.
std::string pole(const std::string& etykieta, const std::string& nazwa) {
  return "<pole etykieta=\"" + etykieta + "\">{" + nazwa + "}</pole>";
}

}  // namespace

bool WydrukNotyKsiegowej::drukuj(const std::string& plikPdf) const {
  if (!wczytana) {
    platform::Niepowodzenie("Nie znaleziono noty księgowej do wydruku.");
    return false;
  }
  const std::string symbol = waluta.empty() ? "PLN" : waluta;
  platform::KontekstWydruku k;
  std::string xml = "<wydruk tytul=\"{Tytul}\" orientacja=\"pionowa\"><naglowek>{Tytul}</naglowek>";
  k.UstawWartosc("Tytul", Value(tytul));
  const auto& firma = platform::host().oFirma;
  std::string wystawca;
  if (firma) {
    for (const std::string& czesc :
         {firma->nazwa, firma->adres, firma->NIP.empty() ? std::string() : "NIP " + firma->NIP}) {
      if (platform::AllTrim(czesc).empty()) continue;
      wystawca += (wystawca.empty() ? "" : ", ") + platform::AllTrim(czesc);
    }
  }
  k.UstawWartosc("Wystawca", Value(wystawca));
  xml += pole("Wystawca", "Wystawca");
  k.UstawWartosc("Kontrahent", Value(kontrahent));
  xml += pole("Kontrahent", "Kontrahent");
  k.UstawWartosc("Data", Value(data));
  xml += pole("Data", "Data");
  if (!termin.isEmpty()) {
    k.UstawWartosc("Termin", Value(termin));
    xml += pole("Termin płatności", "Termin");
  }
  if (!konto.empty()) {
    k.UstawWartosc("Konto", Value(konto));
    xml += pole("Konto", "Konto");
  }
  if (!waluta.empty()) {
    k.UstawWartosc("Kurs", Value(waluta + " " + kurs.toString(4, ',') + ", Tabela " + tabela + " z dnia " +
                                 platform::FormatujDate(dataTabeli, "DD.MM.RRRR")));
    xml += pole("Kurs", "Kurs");
  }
  if (!uwagi.empty()) {
    k.UstawWartosc("Uwagi", Value(uwagi));
    xml += pole("Uwagi", "Uwagi");
  }
  std::vector<platform::KontekstWydruku> wiersze;
  int lp = 0;
  for (const auto& p : pozycje) {
    platform::KontekstWydruku w;
    w.UstawWartosc("Lp", Value(++lp));
    w.UstawWartosc("Tresc", Value(p.opis.empty() ? p.nazwa : p.nazwa + " - " + p.opis));
    w.UstawWartosc("Kwota", Value(p.kwota));
    wiersze.push_back(std::move(w));
  }
  k.UstawWartosc("Pozycja", std::move(wiersze));
  k.UstawWartosc("Razem", Value(razem));
  k.UstawWartosc("Slownie", Value(platform::KwotaSlownie(razem, symbol)));
  k.UstawWartosc("Symbol", Value(symbol));
  xml +=
      "<odstep/><tabela lista=\"Pozycja\"><kolumna naglowek=\"Lp.\" szerokosc=\"4\" wyrownanie=\"prawo\">{Lp}"
      "</kolumna><kolumna naglowek=\"Treść\" szerokosc=\"50\">{Tresc}</kolumna><kolumna naglowek=\"Kwota\" "
      "szerokosc=\"14\" wyrownanie=\"prawo\">{Kwota:kwota}</kolumna></tabela><odstep/>"
      "<tekst wyrownanie=\"prawo\" styl=\"pogrubiony\">Razem: {Razem:kwota} {Symbol}</tekst>"
      "<tekst>Słownie: {Slownie}</tekst></wydruk>";
  platform::WygladWydruku wyglad;
  if (!wyglad.WczytajZTekstu(xml, "wydruk noty księgowej")) {
    platform::Niepowodzenie(wyglad.blad());
    return false;
  }
  return plikPdf.empty() ? wyglad.drukuj(k, tytul) : wyglad.zapisz(k, plikPdf);
}

}  // namespace ksiegi
