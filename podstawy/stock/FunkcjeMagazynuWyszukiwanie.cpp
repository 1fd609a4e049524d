// Finds the stock documents that an accounting document's number names: by the invoice number, which
// the stock module may keep with or without its symbol and indented, and by the printed document key.
#include <algorithm>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace {
using platform::AllTrim;
using platform::StartsWith;

// The invoice-number texts to look for, each indented by 4 down to 0 blanks.
std::vector<std::string> wariantyFaktury(std::string_view numer) {
  // The whole number comes first; each loop below adds at most one shortened text, because its
  // first matching prefix ends it.
  std::vector<std::string> rdzenie{AllTrim(numer)};
  for (std::string_view p : {"FA", "RA", "RR", "FW", "FP", "FZ"})
    if (StartsWith(numer, p)) {
      rdzenie.push_back(AllTrim(numer.substr(2)));
      break;
    }
  // A number starting with FA+ matches in both loops: "FA+12" is looked for as "FA+12", "+12" and
  // "12".
  for (std::string_view p : {"FA+", "KFA", "KRA", "KRR", "KFW", "KFP", "KFZ"})
    if (StartsWith(numer, p)) {
      rdzenie.push_back(AllTrim(numer.substr(3)));
      break;
    }
  const int szerokosc = platform::XdlLength("OBROTYD", kolumny::OBROTYD::FAKTURA);
  // At most 15 texts, three cores with five indents each, filled to the length of the FAKTURA
  // column.
  std::vector<std::string> warianty;
  for (const std::string& rdzen : rdzenie)
    for (int wciecie = 4; wciecie >= 0; --wciecie)
      warianty.push_back(platform::Fill(std::string(wciecie, ' ') + rdzen, szerokosc));
  return warianty;
}

// The parts of a printed document key. A key printed without a month keeps miesiac 0 and is
// searched with that value.
struct KluczDokumentu {
  std::string symbol;
  long long numer = 0, miesiac = 0, rok = 0;
};

// "WZ 12/05/2023" or "PZ 7/2023"; nothing for any other text.
std::optional<KluczDokumentu> kluczZNumeru(std::string_view numer) {
  size_t spacja = numer.find(' ');
  if (spacja == std::string_view::npos) return std::nullopt;
  KluczDokumentu klucz{std::string(numer.substr(0, spacja))};
  std::string_view reszta = numer.substr(spacja + 1);
  size_t ukosnik = reszta.find('/');
  if (ukosnik == std::string_view::npos) return std::nullopt;
  std::string numerTekst = AllTrim(reszta.substr(0, ukosnik));
  reszta = reszta.substr(ukosnik + 1);
  // One slash means there is no month: "PZ 7/2023" gives number 7, month 0 and year 2023, while
  // "WZ 12/05/2023" gives 12, 5 and 2023.
  std::string miesiacTekst = "0";
  if (size_t drugi = reszta.find('/'); drugi != std::string_view::npos) {
    miesiacTekst = AllTrim(reszta.substr(0, drugi));
    reszta = reszta.substr(drugi + 1);
  }
  // The year runs to the next blank or to the end: a number that fills its column, or one trimmed by
  // its caller, still names its document.
  std::string rokTekst = AllTrim(reszta.substr(0, reszta.find(' ')));
  // The three parts are checked before the first is parsed, so a text such as "FA x/2023" yields
  // no key.
  for (const std::string* t : {&numerTekst, &miesiacTekst, &rokTekst})
    if (!platform::IsValidNumber(*t)) return std::nullopt;
  klucz.numer = platform::Decimal::parse(numerTekst).toLongLong();
  klucz.miesiac = platform::Decimal::parse(miesiacTekst).toLongLong();
  klucz.rok = platform::Decimal::parse(rokTekst).toLongLong();
  return klucz;
}

// An empty symbole accepts every symbol. Otherwise the symbol must occur somewhere in that text,
// with its blanks: "WZ " is found in "PZ WZ ".
bool przyjety(std::string_view symbol, std::string_view symbole) {
  return symbole.empty() || symbole.find(symbol) != std::string_view::npos;
}

// Keeps the order of finding and drops repeats, since the invoice number and the printed key can
// lead to the same record.
void dodaj(std::vector<OdnosnikDokumentu>& lista, OdnosnikDokumentu odnosnik) {
  if (std::find(lista.begin(), lista.end(), odnosnik) == lista.end()) lista.push_back(std::move(odnosnik));
}
}  // namespace

// Runs two searches into one list: by invoice number in all its variants, then by the document key
// if the text reads as one.
std::vector<OdnosnikDokumentu> FunkcjeMagazynu::wyszukajDokumentMagazynowy(std::string_view numer,
                                                                           std::string_view symbole) {
  using namespace platform;
  KontekstZbioru obszar;
  std::vector<OdnosnikDokumentu> wynik;
  for (const std::string& wariant : wariantyFaktury(numer)) {
    if (!obszar.zapytanie("FROM OBROTYD WHERE FAKTURA={1}", {wariant})) continue;
    while (obszar.nastepny()) {
      std::string symbol = FieldC(kolumny::OBROTYD::SYMBOL);
      // The symbol "FP " is left out of the search by invoice number only; the search by key has
      // no such test.
      if (symbol != "FP " && przyjety(symbol, symbole)) dodaj(wynik, {"OBROTYD", XqlRecNo()});
    }
    obszar.zamknij();
  }
  if (auto klucz = kluczZNumeru(numer); klucz && przyjety(klucz->symbol, symbole)) {
    // The row is taken without a loop, because these four fields are the key by which documents
    // are read.
    if (obszar.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                         {klucz->rok, platform::Fill(klucz->symbol, 3), klucz->miesiac, klucz->numer})) {
      dodaj(wynik, {"OBROTYD", XqlRecNo()});
    }
  }
  return wynik;
}

// Turns the references into keys by going back to each record. A record that cannot be reached is
// left out, and equal keys are given once.
std::vector<platform::Array> FunkcjeMagazynu::wyszukajKluczeDokumentowMagazynowych(std::string_view numer,
                                                                                   std::string_view symbole) {
  using namespace platform;
  std::vector<Array> wynik;
  for (const OdnosnikDokumentu& d : wyszukajDokumentMagazynowy(numer, symbole)) {
    KontekstZbioru obszar;
    if (!obszar.otworz(d.tabela) || !XqlDbGoto(d.rekord)) continue;
    Array klucz{d.tabela, FieldN(kolumny::OBROTYD::ROK), FieldC(kolumny::OBROTYD::SYMBOL),
                FieldN(kolumny::OBROTYD::MIESIAC), FieldN(kolumny::OBROTYD::NUMER)};
    if (std::find(wynik.begin(), wynik.end(), klucz) == wynik.end()) wynik.push_back(std::move(klucz));
  }
  return wynik;
}

}  // namespace podstawy

namespace podstawy {

// Searches both tables for the number as given within the host's fiscal year. Only when that finds
// nothing does it try the number again behind the invoice prefixes.
std::vector<OdnosnikDokumentu> FunkcjeMagazynu::wyszukajDokumentKsiegowy(std::string_view numer,
                                                                         std::optional<platform::Date> data,
                                                                         std::optional<bool> wewnetrzne) {
  std::vector<OdnosnikDokumentu> wynik;
  const std::string szukany =
      platform::Fill(platform::AllTrim(numer), platform::XdlLength("WPISY", kolumny::WPISY::NUMER_DOK));
  // A missing or empty date switches the date test off.
  const bool zData = data && !data->isEmpty();
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    platform::KontekstZbioru obszar;
    if (!obszar.zapytanie(std::string("FROM ") + tabela + " WHERE ROK={1} AND NUMER_DOK={2}",
                          {platform::host().RokKsiegowy, szukany}))
      continue;
    while (obszar.nastepny()) {
      if (zData && platform::FieldD(kolumny::DZIENNIK::DATA) != *data) continue;
      OdnosnikDokumentu p{tabela, platform::XqlRecNo()};
      if (std::find(wynik.begin(), wynik.end(), p) == wynik.end()) wynik.push_back(std::move(p));
    }
  }
  if (!wewnetrzne.value_or(false) && wynik.empty()) {
    // Each prefix is tried with and without a blank, as "FA12" and "FA 12". A hit does not end the
    // loop, so the result may join documents of several prefixes.
    for (const char* przedrostek :
         {"FA", "FA ", "KFA", "KFA ", "RA", "RA ", "KRA", "KRA ", "FZ", "FZ ", "KFZ", "KFZ ",
          "FP", "FP ", "KFP", "KFP ", "RR", "RR ", "KRR", "KRR ", "FW", "FW ", "KFW", "KFW "}) {
      // Passing true for wewnetrzne keeps the inner call from adding prefixes again, which would
      // otherwise recurse without end for a number that is not found.
      for (auto& p : wyszukajDokumentKsiegowy(przedrostek + platform::AllTrim(numer), data, true))
        if (std::find(wynik.begin(), wynik.end(), p) == wynik.end()) wynik.push_back(std::move(p));
    }
  }
  return wynik;
}

}  // namespace podstawy
