// The contractor and account lookups of imported documents.
#include "ksiegi/import/PlanImportowania.h"

#include <array>
#include <utility>
#include <vector>

#include "ksiegi/import/PolaWiersza.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace {

bool ustawione(const platform::ustawienia::Flaga& klucz) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->ustawione(klucz);
}

// The contractor's account, kept as text; one that is not a number names no account of the chart.
int kontoKontrahenta(const std::string& nazwaSkr) {
  if (platform::AllTrim(nazwaSkr).empty()) return 0;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {nazwaSkr})) return 0;
  const std::string konto = platform::AllTrim(platform::FieldC(kolumny::KLIENT::KONTO_KS));
  if (konto.empty() || konto.find_first_not_of("0123456789") != std::string::npos || konto.size() > 9)
    return 0;
  return std::stoi(konto);
}

using pola::liczba;

// The best account of the chart of the accounting year for the column, register and type, read once.
int kontoAutomatyczne(int kolumna, int rejestr, int typ, int domyslne, int prog) {
  const bool ryczalt = platform::host().Ryczalt;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KONTA WHERE ROK={1}", {platform::host().RokKsiegowy})) return 0;
  int najlepsze = 0;
  int wynik = 0;
  while (q.nastepny()) {
    int punkty = 0;
    if (kolumna != -1 && !ryczalt &&
        podstawy::FunkcjeKsiegowe::kolumnaKsiazki(liczba(kolumny::KONTA::KSIEGA)) == kolumna)
      punkty += 50;
    if (rejestr != -1 && liczba(kolumny::KONTA::REJESTR) == rejestr) punkty += 25;
    if (typ != -1 && liczba(kolumny::KONTA::TYP_FAKT) == typ) punkty += 10;
    const int konto = liczba(kolumny::KONTA::KONTO);
    if (konto == domyslne) punkty += 1;
    if (punkty > najlepsze && punkty >= prog) {
      najlepsze = punkty;
      wynik = konto;
    }
  }
  return wynik;
}

}  // namespace

int PlanImportowania::kontoJezeliIstnieje(int konto) {
  if (konto == 0) return 0;
  platform::KontekstZbioru q;
  return q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, konto}) ? konto
                                                                                                      : 0;
}

std::string PlanImportowania::znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip,
                                                const std::string& nazwaSkr, const std::string& nazwaPel) {
  const size_t szerokosc = static_cast<size_t>(platform::XdlLength("KLIENT", "NAZWA_SKR"));
  const std::string skr = platform::AllTrim(platform::Utf8Substr(platform::AllTrim(nazwaSkr), 0, szerokosc));
  const std::string pel = platform::AllTrim(nazwaPel);
  const std::string pelJakoSkr = platform::AllTrim(platform::Utf8Substr(pel, 0, szerokosc));
  const std::string numer = platform::AllTrim(nip);
  if (skr.empty() && pelJakoSkr.empty() && numer.empty()) {
    // The catalogue's contractor kept for documents without one.
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM KLIENT WHERE NAZWA_PEL={1}", {"Brak kontrahenta"})) {
      while (q.nastepny()) {
        if (!platform::FieldL(kolumny::KLIENT::BLOKADA))
          return platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
      }
    }
    return {};
  }
  if (!ustawione(platform::ustawienia::IMNWNIP) && !numer.empty()) {
    // An indexed query on the tax number as written, then without its dashes and blanks; a blocked
    // contractor only when every match is blocked.
    std::string cyfry;
    for (char c : numer) {
      if (c != '-' && c != ' ') cyfry += c;
    }
    std::vector<std::string> postaci = {numer};
    if (cyfry != numer && !cyfry.empty()) postaci.push_back(cyfry);
    for (const std::string& wartosc : postaci) {
      platform::KontekstZbioru q;
      if (!q.zapytanie("FROM KLIENT WHERE NIP={1}", {wartosc})) continue;
      std::string zablokowany;
      while (q.nastepny()) {
        std::string s = platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
        if (!platform::FieldL(kolumny::KLIENT::BLOKADA)) return s;
        zablokowany = std::move(s);
      }
      return zablokowany;
    }
  }
  // Every contractor of the name is tried: the first whose tax number agrees is taken.
  const auto poNazwie = [&](const char* zapytanie, const std::string& wartosc) -> std::string {
    platform::KontekstZbioru q;
    if (!q.zapytanie(zapytanie, {wartosc})) return {};
    while (q.nastepny()) {
      const std::string jego = platform::AllTrim(platform::FieldC(kolumny::KLIENT::NIP));
      if (!opcje.lSprawdzajZawszeNIPKontrahenta || numer.empty() || jego == numer)
        return platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
    }
    return {};
  };
  if (!ustawione(platform::ustawienia::IMNWNSKR) && !skr.empty()) {
    if (auto s = poNazwie("FROM KLIENT WHERE NAZWA_SKR={1}", skr); !s.empty()) return s;
  }
  if (ustawione(platform::ustawienia::IMWNSKRP) && !pelJakoSkr.empty()) {
    if (auto s = poNazwie("FROM KLIENT WHERE NAZWA_SKR={1}", pelJakoSkr); !s.empty()) return s;
  }
  if (!ustawione(platform::ustawienia::IMNWNPEL) && !pel.empty()) {
    if (auto s = poNazwie("FROM KLIENT WHERE NAZWA_PEL={1}", pel); !s.empty()) return s;
  }
  return {};
}

std::optional<int> PlanImportowania::znajdzKonto(const OpcjeWpisu& opcje, const std::string& nazwaSkr,
                                                 int konto, int kolumna, int rejestr, int typ,
                                                 const std::string& opis, std::optional<bool> koszt) {
  if (const int wlasne = kontoJezeliIstnieje(konto)) return wlasne;
  int prog = platform::host().Ryczalt ? 25 : 50;
  if (!opcje.lImportujPKPIR) kolumna = -1;
  if (!opcje.lImportujVAT) rejestr = -1;
  if (kolumna == -1) prog = 25;
  const bool czyKoszt =
      koszt ? *koszt
            : opcje.CzyKoszt(std::nullopt, kolumna == -1 ? std::nullopt : std::optional<int>(kolumna),
                             rejestr == -1 ? std::nullopt : std::optional<int>(rejestr));
  const OpcjeWpisuTypu& typu = czyKoszt ? opcje.oKoszt : opcje.oPrzychod;
  std::string kolejnosc =
      typu.cPreferowaneKonto != "wg ustawień kontrahenta" && typu.nKontoKsiegowe != 0 ? "adk" : "kad";
  if (typu.lDomyslneKontoWazniejszeOdKontaDokumentu) {
    for (char& c : kolejnosc) c = c == 'a' ? 'd' : c == 'd' ? 'a' : c;
  }
  for (char zrodlo : kolejnosc) {
    int wynik = 0;
    if (zrodlo == 'a' && (kolumna != -1 || rejestr != -1))
      wynik = kontoAutomatyczne(kolumna, rejestr, typ, typu.nKontoKsiegowe, prog);
    if (zrodlo == 'k' && !platform::AllTrim(nazwaSkr).empty())
      wynik = kontoJezeliIstnieje(kontoKontrahenta(nazwaSkr));
    if (zrodlo == 'd') wynik = kontoJezeliIstnieje(typu.nKontoKsiegowe);
    if (wynik != 0) return wynik;
  }
  if (kolumna == -1 && rejestr == -1 && pkpir() && (opcje.lImportujPKPIR || opcje.lImportujVAT)) {
    const std::string tekst = platform::Lower(opis);
    struct Zgadniete {
      const char* fraza;
      int kolumna;
      int rejestr;
      bool koszt;
    };
    static constexpr std::array<Zgadniete, 4> kZgadniete = {{{"sprzedaż", 7, 1, false},
                                                             {"zakup towaru", 10, 5, true},
                                                             {"zakup towarów", 10, 5, true},
                                                             {"zakup", 13, 5, true}}};
    for (const auto& z : kZgadniete) {
      if (tekst.find(z.fraza) != std::string::npos)
        return znajdzKonto(opcje, nazwaSkr, 0, z.kolumna, z.rejestr, typ, opis, z.koszt);
    }
  }
  return std::nullopt;
}

void PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& opcje,
                                                             const OpcjeWpisuTypu& typu, int konto,
                                                             const std::string& nazwaSkr, int& kolumna,
                                                             int& rejestr) {
  if (konto == 0) return;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, konto})) return;
  const bool ryczalt = platform::host().Ryczalt;
  const int kolumnaKonta = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(liczba(kolumny::KONTA::KSIEGA));
  const int rejestrKonta = liczba(kolumny::KONTA::REJESTR);
  const bool kontoKontrahentaTo =
      kontoJezeliIstnieje(kontoKontrahenta(nazwaSkr)) == konto && !platform::AllTrim(nazwaSkr).empty();
  if (typu.cWprowadzanieKolumny == "wg konta ksiegowego kontrahenta" && !ryczalt && kontoKontrahentaTo)
    kolumna = kolumnaKonta;
  if (typu.cWprowadzanieRejestru == "wg konta ksiegowego kontrahenta" && kontoKontrahentaTo)
    rejestr = rejestrKonta;
  const bool kosztKonta = opcje.CzyKoszt(konto);
  if (typu.cWprowadzanieKolumny == "zgodne z kontem ksiegowym" && !ryczalt &&
      kosztKonta != opcje.CzyKoszt(std::nullopt, kolumna))
    kolumna = kolumnaKonta;
  if (typu.cWprowadzanieRejestru == "zgodne z kontem ksiegowym" &&
      kosztKonta != opcje.CzyKoszt(std::nullopt, std::nullopt, rejestr))
    rejestr = rejestrKonta;
}

}  // namespace ksiegi
