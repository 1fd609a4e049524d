// Reading, finding and completing whole contractor rows.
#include "podstawy/contractors/KatalogKontrahentow.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KLIENTP.h"
#include "platform/data/dictionary/OBROTYP.h"
#include "platform/services/Cache.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

using platform::AllTrim;
using platform::FieldC;

namespace {

constexpr int kWiekGrupyVat = 60;  // seconds a cached VAT group is trusted
const std::string kBezGrupyVat(25, ' ');

bool podany(std::string_view tekst) { return !AllTrim(tekst).empty(); }

// The short name of the first row of a query over KLIENT, or nothing.
std::optional<std::string> pierwszy(std::string_view zapytanie, const std::string& wartosc) {
  platform::KontekstZbioru kontekst;
  if (!kontekst.zapytanie(zapytanie, {wartosc})) return std::nullopt;
  return FieldC(kolumny::KLIENT::NAZWA_SKR);
}

std::string bezMyslnikow(std::string_view tekst) { return BezZnakow(AllTrim(tekst), "-"); }

}  // namespace

namespace {

// The columns of one address block: name, street line, country, postcode, town.
using Blok = std::array<const platform::Column*, 5>;
namespace K = kolumny::KLIENT;
const Blok kGlowny = {&K::NAZWA_PEL, &K::ADRES, &K::KRAJ, &K::KOD, &K::MIASTO};
const Blok kKorespondencyjny = {&K::K_NAZWA, &K::K_ADRES, &K::K_KRAJ, &K::K_KOD, &K::K_MIASTO};
const Blok kInny = {&K::O_NAZWA, &K::O_ADRES, &K::O_KRAJ, &K::O_KOD, &K::O_MIASTO};
// The correspondence block chosen by KORESPOND alone is read without its country, as the catalogue
// has always read it.
const Blok kKorespondencyjnyBezKraju = {&K::K_NAZWA, &K::K_ADRES, nullptr, &K::K_KOD, &K::K_MIASTO};

const Blok& wybranyBlok() {
  if (!platform::IsFieldVar(kolumny::KLIENT::DANE_ADR)) return kGlowny;
  const std::string daneAdr = FieldC(kolumny::KLIENT::DANE_ADR);
  if (daneAdr == "N" || daneAdr == "X") return kGlowny;
  if (daneAdr == "K") return kKorespondencyjny;
  if (daneAdr == "O") return kInny;
  return platform::FieldL(kolumny::KLIENT::KORESPOND) ? kKorespondencyjnyBezKraju : kGlowny;
}

}  // namespace

Kontrahent::Adres KatalogKontrahentow::odczytaj() {
  const Blok& blok = wybranyBlok();
  auto czytaj = [](const platform::Column* kolumna) {
    return kolumna ? AllTrim(FieldC(*kolumna)) : std::string();
  };
  Kontrahent::Adres adres;
  adres.nazwa = czytaj(blok[0]);
  adres.adres = czytaj(blok[1]);
  adres.kraj = czytaj(blok[2]);
  adres.kod = czytaj(blok[3]);
  adres.miejscowosc = czytaj(blok[4]);
  return adres;
}

std::string KatalogKontrahentow::znajdz(std::string_view nip, std::string_view nazwaPelna,
                                        std::string_view email, std::string_view iln) {
  platform::KontekstZbioru obszar;
  platform::OknoOczekiwania czekaj("Trwa wyszukiwanie kontrahenta");
  struct Zamknij {
    platform::Window& okno;
    ~Zamknij() { okno.destroy(); }
  } zamknij{czekaj};
  if (podany(iln)) {
    if (auto skrot = pierwszy("FROM KLIENT WHERE ILN={1}", std::string(iln))) return *skrot;
  }
  std::string numer(nip);
  if (podany(numer)) {
    if (auto skrot = pierwszy("FROM KLIENT WHERE NIP={1}", numer)) return *skrot;
    for (const auto& kod : KodKraju::pobierz()) {
      if (platform::StartsWith(numer, kod)) {
        numer.erase(0, kod.size());
        if (auto skrot = pierwszy("FROM KLIENT WHERE NIP={1}", numer)) return *skrot;
        break;
      }
    }
  }
  if (podany(email)) {
    if (auto skrot = pierwszy("FROM KLIENT WHERE EMAIL={1}", std::string(email))) return *skrot;
  }
  if (platform::OtworzZbior("KLIENT") < 0) return {};
  const std::string nazwa = AllTrim(nazwaPelna);
  const std::string szukanyNip = bezMyslnikow(numer);
  std::string wynik;
  for (platform::GoTop(); !platform::Eof() && wynik.empty(); platform::Skip()) {
    const bool zgodnaNazwa = !nazwa.empty() && AllTrim(FieldC(kolumny::KLIENT::NAZWA_PEL)) == nazwa;
    const bool zgodnyNip =
        podany(numer) &&
        (BezZnakow(AllTrim(FieldC(kolumny::KLIENT::NIP_KOD)) + AllTrim(FieldC(kolumny::KLIENT::NIP)), "-") ==
             szukanyNip ||
         bezMyslnikow(FieldC(kolumny::KLIENT::NIP)) == szukanyNip);
    if (zgodnaNazwa || zgodnyNip) wynik = FieldC(kolumny::KLIENT::NAZWA_SKR);
  }
  platform::ZamknijZbior();
  return wynik;
}

bool KatalogKontrahentow::czySprawdzacCzyCzynnyPodatnikVAT(std::string_view skrot) {
  // Courts and prosecutors' offices are no VAT payers to ask about.
  const std::string duze = platform::Upper(skrot);
  for (std::string_view urzad : {"SĄD ", "PROKURATURA ", "PROKURATOR "}) {
    if (platform::StartsWith(duze, urzad)) return false;
  }
  return true;
}

std::string KatalogKontrahentow::grupaVAT(const std::string& skrot, bool wyczysc) {
  static platform::Cache pamiec(kWiekGrupyVat);
  const std::string klucz = skrot + ":" + platform::host().KatalogKorzenia;
  if (wyczysc) {
    pamiec.clearItem(klucz);
    return {};
  }
  const platform::Value zapamietana = pamiec.getItem(klucz);
  if (zapamietana.isText()) return zapamietana.asText();
  std::string grupa = kBezGrupyVat;
  platform::KontekstZbioru obszar;
  if (obszar.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) {
    if (platform::IsFieldVar(kolumny::KLIENT::GRUPA_VAT)) grupa = FieldC(kolumny::KLIENT::GRUPA_VAT);
    obszar.zamknij();
  }
  pamiec.setItem(klucz, grupa);
  return grupa;
}

void KatalogKontrahentow::wstawPodmioty(const std::string& skrot, const Dokument& dokument) {
  platform::KontekstZbioru obszar;
  struct Podmiot {
    platform::Value rola, udzial;
    std::vector<std::string> dane;
  };
  std::vector<Podmiot> podmioty;
  if (obszar.zapytanie("FROM KLIENTP WHERE NAZWA_SKRF={1}", {skrot})) {
    while (obszar.nastepny()) {  // its first call keeps the first row
      podmioty.push_back({platform::FieldGet(kolumny::KLIENTP::ROLA),
                          platform::FieldGet(kolumny::KLIENTP::UDZIAL), Kontrahent::kopiuj()});
    }
    obszar.zamknij();
  }
  if (podmioty.empty()) return;

  // A party the document already has (same role, name and tax number) is not added again, so that
  // copying the parties twice leaves the document as copying them once.
  auto ktoJest = [](const platform::Value& rola, const std::vector<std::string>& dane) {
    return std::make_tuple(rola.toInt(), AllTrim(dane[0]), AllTrim(dane[4]), AllTrim(dane[5]));
  };
  std::vector<decltype(ktoJest(platform::Value(), {}))> obecni;
  const platform::Params klucz = {dokument.rok, dokument.symbol, dokument.miesiac, dokument.numer};
  if (obszar.zapytanie("FROM OBROTYP WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz)) {
    while (obszar.nastepny()) {  // its first call keeps the first row
      obecni.push_back(ktoJest(platform::FieldGet(kolumny::KLIENTP::ROLA), Kontrahent::kopiuj()));
    }
    obszar.zamknij();
  }

  if (platform::OtworzZbior("OBROTYP") < 0) {
    throw platform::DataError(platform::OstatniBladDanych());
  }
  try {
    platform::Transakcja transakcja;
    for (const auto& podmiot : podmioty) {
      const auto kto = ktoJest(podmiot.rola, podmiot.dane);
      if (std::find(obecni.begin(), obecni.end(), kto) != obecni.end()) continue;
      obecni.push_back(kto);
      if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać podmiotu do dokumentu");
      platform::FieldPut(kolumny::OBROTYP::ROK, dokument.rok);
      platform::FieldPut(kolumny::OBROTYP::SYMBOL, dokument.symbol);
      platform::FieldPut(kolumny::OBROTYP::MIESIAC, dokument.miesiac);
      platform::FieldPut(kolumny::OBROTYP::NUMER, dokument.numer);
      platform::FieldPut(kolumny::KLIENTP::ROLA, podmiot.rola);
      platform::FieldPut(kolumny::KLIENTP::UDZIAL, podmiot.udzial);
      Kontrahent::wklej(podmiot.dane);
      platform::RecUnlock();
    }
    transakcja.commit();
  } catch (...) {
    platform::ZamknijZbior();
    throw;
  }
  platform::ZamknijZbior();
}

}  // namespace podstawy
