// The JPK rule tables by year: reading them once per file, answering the field's and the builders'
// questions, and turning an answer into what a VAT-rate position shows.
#include "ksiegi/entry/vat/IstotnoscJpk.h"

#include <map>
#include <mutex>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/HostContext.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {
namespace {

// The tables already read, shared by all callers. The mutex guards the map; a null pointer in it
// records a file that could not be loaded.
struct Macierze {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const platform::DECISIONMATRIX>> wczytane;  // by path
};

Macierze& macierze() {
  static Macierze m;
  return m;
}

// An empty list gives an empty text, which still counts as an answer in pozycja(), unlike a column
// with no row.
std::string Polacz(const std::vector<std::string>& teksty) {
  std::string wynik;
  for (size_t i = 0; i < teksty.size(); ++i) {
    if (i > 0) wynik += "\r\n";
    wynik += teksty[i];
  }
  return wynik;
}

}  // namespace

// The pointer leads into wiersze, so it is valid only while this answer exists unchanged. An empty
// name, used for a position without a column, finds nothing.
const IstotnoscJpk::Wymaganie* IstotnoscJpk::Odpowiedz::wiersz(std::string_view nazwa) const {
  if (nazwa.empty()) return nullptr;
  for (const Wymaganie& w : wiersze) {
    if (w.nazwa == nazwa) return &w;
  }
  return nullptr;
}

// Each limit is the last year of its file: 2021 still uses JPK_V7M_1 and 2022 already JPK_V7M_2.
// Years after 2025 all use the last one.
std::string IstotnoscJpk::plik(int rok) {
  if (rok <= 2019) return "Jpk/JPK_VAT_3.text";
  if (rok <= 2021) return "Jpk/JPK_V7M_1.text";
  if (rok <= 2025) return "Jpk/JPK_V7M_2.text";
  return "Jpk/JPK_V7M_3.text";
}

std::shared_ptr<const platform::DECISIONMATRIX> IstotnoscJpk::macierz(int rok) {
  const std::string sciezka = platform::host().KatalogRdzenia + plik(rok);
  Macierze& m = macierze();
  // The lock is held through the loading as well, so two threads asking for the same year do not
  // read the file twice.
  std::lock_guard lock(m.mutex);
  auto it = m.wczytane.find(sciezka);
  if (it != m.wczytane.end()) return it->second;
  auto nowa = std::make_shared<platform::DECISIONMATRIX>();
  std::shared_ptr<const platform::DECISIONMATRIX> wynik;
  if (nowa->load(sciezka, true)) {
    // These values are set before the table is shared, since callers receive it only as const.
    nowa->defaultValue = platform::Decimal(0);
    nowa->ustaw(kolumny::FIRMA::WSP_SPVAT.name(), platform::Decimal(0));
    wynik = std::move(nowa);
  }
  // A failed load is stored too, as null, so the file is not tried again until zapomnij() is
  // called.
  m.wczytane.emplace(sciezka, wynik);
  return wynik;
}

std::optional<IstotnoscJpk::Odpowiedz> IstotnoscJpk::zapytaj(const platform::DECISIONMATRIX::Dane& dane,
                                                             std::optional<int> rok) {
  auto m = macierz(rok.value_or(platform::host().RokKsiegowy));
  // No value means there is no table for the year; an answer without rows means the table was read
  // and requires nothing.
  if (!m) return std::nullopt;
  Odpowiedz odpowiedz;
  odpowiedz.wiersze = m->whatIsRequired(dane);
  for (const Wymaganie& w : odpowiedz.wiersze) {
    if (w.nazwa == "JPK_SPRZ") odpowiedz.sprzedaz = true;
    if (w.nazwa == "JPK_ZAK") odpowiedz.zakup = true;
  }
  return odpowiedz;
}

std::optional<IstotnoscJpk::Odpowiedz> IstotnoscJpk::zapytaj(int typFakt, int rejestr,
                                                             const platform::Date& dataOtrzymania,
                                                             std::optional<int> rok) {
  return zapytaj(wejscie(typFakt, rejestr, dataOtrzymania), rok);
}

platform::DECISIONMATRIX::Dane IstotnoscJpk::wejscie(int typFakt, int rejestr,
                                                     const platform::Date& dataOtrzymania) {
  namespace K = kolumny::DZIENNIK;
  return {{std::string(K::TYP_FAKT.name()), typFakt},
          {std::string(K::REJESTR.name()), rejestr},
          {std::string(K::DATA_OTRZ.name()), dataOtrzymania}};
}

IstotnoscJpk::Pozycja IstotnoscJpk::pozycja(const Odpowiedz& odpowiedz, std::string_view kolumnaNetto,
                                            std::string_view kolumnaVat) {
  Pozycja p;
  if (const Wymaganie* w = odpowiedz.wiersz(kolumnaNetto)) p.netto = Polacz(w->powody);
  if (const Wymaganie* w = odpowiedz.wiersz(kolumnaVat)) p.vat = Polacz(w->powody);
  // The gross text joins both reasons when both exist, so "A" and "B" give "A", a line with " + ",
  // then "B". With one reason it repeats that one, and with none it stays unset.
  if (p.netto && p.vat)
    p.brutto = *p.netto + "\r\n + \r\n" + *p.vat;
  else if (p.netto)
    p.brutto = p.netto;
  else if (p.vat)
    p.brutto = p.vat;
  return p;
}

IstotnoscJpk::Podswietlenie IstotnoscJpk::podswietlIstotnePola(const std::vector<PozycjaPolaStawek*>& pozycje,
                                                               const platform::DECISIONMATRIX::Dane& dane,
                                                               int typTransakcji, std::optional<int> rok) {
  Podswietlenie wynik;
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(platform::Decimal(typTransakcji))) {
    // For amounts kept in a foreign currency the rule table is not consulted: every field is lit
    // with an empty text.
    wynik = {true, true, false};
    for (PozycjaPolaStawek* p : pozycje) {
      for (const char* pole : {"Netto", "Vat", "Brutto"}) p->lighten(pole, "");
    }
    return wynik;
  }
  const auto odpowiedz = zapytaj(dane, rok);
  // Without a table the positions keep the look they had, and the default result is returned.
  if (!odpowiedz) return wynik;
  wynik = {true, odpowiedz->sprzedaz, odpowiedz->zakup};
  for (PozycjaPolaStawek* p : pozycje) {
    if (p->StawkaVAT() == -2) continue;
    // A position may lack a net or VAT column; the empty name then finds no row, and that field is
    // darkened.
    const auto nazwa = [](const platform::Column* c) { return c ? c->name() : std::string_view(); };
    const Pozycja teksty = pozycja(*odpowiedz, nazwa(p->FieldNetto()), nazwa(p->FieldVat()));
    const std::pair<const char*, const std::optional<std::string>*> wejscia[] = {
        {"Netto", &teksty.netto}, {"Vat", &teksty.vat}, {"Brutto", &teksty.brutto}};
    for (const auto& [pole, tekst] : wejscia) {
      if (*tekst)
        p->lighten(pole, **tekst);
      else
        p->darken(pole);
    }
  }
  return wynik;
}

void IstotnoscJpk::zapomnij() {
  // Tables already handed out stay alive through their shared pointers; the next question reads
  // the file anew, including one that failed before.
  Macierze& m = macierze();
  std::lock_guard lock(m.mutex);
  m.wczytane.clear();
}

}  // namespace ksiegi
