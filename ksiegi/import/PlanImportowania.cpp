// The contractor and account lookups of imported documents.
#include "ksiegi/import/PlanImportowania.h"

#include <cctype>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace {

std::string cyfry(const std::string& nip) {
  std::string out;
  for (char c : nip) {
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

std::string pierwszyNieZablokowany(const std::string& zapytanie, const std::string& wartosc) {
  platform::KontekstZbioru q;
  if (!q.zapytanie(zapytanie, {wartosc})) return {};
  while (q.nastepny()) {
    if (!platform::FieldL(kolumny::KLIENT::BLOKADA)) return platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
  }
  return {};
}

bool kontoIstnieje(int konto) {
  if (konto == 0) return false;
  platform::KontekstZbioru q;
  return q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, konto});
}

int kontoKontrahenta(const std::string& nazwaSkr) {
  if (platform::AllTrim(nazwaSkr).empty()) return 0;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {nazwaSkr})) return 0;
  // The account is kept as text; one that is not a number names no account of the chart.
  const std::string konto = platform::AllTrim(platform::FieldC(kolumny::KLIENT::KONTO_KS));
  if (konto.empty() || konto.find_first_not_of("0123456789") != std::string::npos || konto.size() > 9) return 0;
  return std::stoi(konto);
}

}  // namespace

std::string PlanImportowania::znajdzKontrahenta(const OpcjeWpisu& /*opcje*/, const std::string& nip,
                                                const std::string& nazwaSkr, const std::string& nazwaPel) {
  const std::string numer = cyfry(nip);
  if (!numer.empty()) {
    // The stored tax number may carry blanks or dashes: compared by its digits.
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM KLIENT", {})) {
      while (q.nastepny()) {
        if (!platform::FieldL(kolumny::KLIENT::BLOKADA) && cyfry(platform::FieldC(kolumny::KLIENT::NIP)) == numer) {
          return platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
        }
      }
    }
  }
  const std::string skr = platform::AllTrim(nazwaSkr);
  const std::string pel = platform::AllTrim(nazwaPel);
  if (numer.empty() && skr.empty() && pel.empty()) {
    return pierwszyNieZablokowany("FROM KLIENT WHERE NAZWA_PEL={1}", "Brak kontrahenta");
  }
  if (!skr.empty()) {
    if (auto s = pierwszyNieZablokowany("FROM KLIENT WHERE NAZWA_SKR={1}", skr); !s.empty()) return s;
  }
  if (!pel.empty()) {
    if (auto s = pierwszyNieZablokowany("FROM KLIENT WHERE NAZWA_PEL={1}", pel); !s.empty()) return s;
  }
  return {};
}

std::optional<int> PlanImportowania::znajdzKonto(const OpcjeWpisu& opcje, const std::string& nazwaSkr, int konto,
                                                 int kolumna, int rejestr, int /*typ*/, const std::string& /*opis*/,
                                                 std::optional<bool> koszt) {
  if (kontoIstnieje(konto)) return konto;
  const bool czyKoszt = koszt ? *koszt : opcje.CzyKoszt(std::nullopt, kolumna, rejestr);
  const int domyslne = czyKoszt ? opcje.oKoszt.nKontoKsiegowe : opcje.oPrzychod.nKontoKsiegowe;
  if (kontoIstnieje(domyslne)) return domyslne;
  const int kontrahenta = kontoKontrahenta(nazwaSkr);
  if (kontoIstnieje(kontrahenta)) return kontrahenta;
  return std::nullopt;
}

void PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& /*opcje*/, const OpcjeWpisuTypu& typu,
                                                             int konto, const std::string& nazwaSkr, int& kolumna,
                                                             int& rejestr) {
  if (!kontoIstnieje(konto)) return;
  const auto zKonta = [](int numer, const platform::Column& kolumnaKonta) -> std::optional<int> {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {platform::host().RokKsiegowy, numer})) {
      return std::nullopt;
    }
    return static_cast<int>(platform::FieldN(kolumnaKonta).toLongLong());
  };
  const auto zastosuj = [&](const std::string& regula, const platform::Column& kolumnaKonta, int& wartosc) {
    std::optional<int> z;
    if (regula == "wg konta ksiegowego kontrahenta") z = zKonta(kontoKontrahenta(nazwaSkr), kolumnaKonta);
    if (regula == "zgodne z kontem ksiegowym") z = zKonta(konto, kolumnaKonta);
    if (z) wartosc = *z;
  };
  zastosuj(typu.cWprowadzanieKolumny, kolumny::KONTA::KSIEGA, kolumna);
  zastosuj(typu.cWprowadzanieRejestru, kolumny::KONTA::REJESTR, rejestr);
}

}  // namespace ksiegi
