// The employee records of one person across years and businesses.
#include "platform/payroll/ENUMERATORPRACOWNIKA.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/HostContext.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string cyfry(std::string_view tekst) {
  std::string wynik;
  for (char c : tekst)
    if (c >= '0' && c <= '9') wynik += c;
  return wynik;
}

// The company's NIP, digits only, in the year's FIRMA of the business under that root folder.
std::string nipFirmy(const std::string& katalog, int rok) {
  KontekstZbioru tabela;
  const std::string sciezka =
      katalog == host().KatalogKorzenia ? std::string("FIRMA") : katalog + std::to_string(rok) + "/FIRMA";
  if (!tabela.otworz(sciezka, 0, 0) || Eof()) return {};
  return cyfry(FieldC(kolumny::PRACOW::NIP));
}

// The root folders of the businesses of this company's NIP: this one first, then the company folders
// beside it whose year folder's FIRMA carries the same NIP.
std::vector<std::string> dzialalnosci(bool wszystkie, int rok) {
  std::vector<std::string> katalogi{host().KatalogKorzenia};
  if (!wszystkie || IsSql()) return katalogi;
  const std::string nip = nipFirmy(host().KatalogKorzenia, rok);
  if (nip.empty()) return katalogi;
  const fs::path tutaj = fs::path(host().KatalogKorzenia).parent_path();
  std::error_code blad;
  std::vector<std::string> inne;
  for (const auto& wpis : fs::directory_iterator(tutaj.parent_path(), blad)) {
    if (!wpis.is_directory() || wpis.path() == tutaj) continue;
    if (!fs::is_directory(wpis.path() / std::to_string(rok), blad)) continue;
    const std::string katalog = NormalizeFolder(wpis.path().string());
    if (nipFirmy(katalog, rok) == nip) inne.push_back(katalog);
  }
  std::sort(inne.begin(), inne.end());
  katalogi.insert(katalogi.end(), inne.begin(), inne.end());
  return katalogi;
}

}  // namespace

// Standing on a record: its PRACOW open and selected, and its business the current company.
struct ENUMERATORPRACOWNIKA::Stoi {
  HostScope firma;
  KontekstZbioru tabela;
};

ENUMERATORPRACOWNIKA::ENUMERATORPRACOWNIKA() = default;
ENUMERATORPRACOWNIKA::~ENUMERATORPRACOWNIKA() { zamknij(); }

bool ENUMERATORPRACOWNIKA::Otworz() {
  zamknij();
  rekordy_.clear();
  nastepny_ = 0;
  const int rokKsiegowy = host().RokKsiegowy;
  if (!lWszyscy) {
    if (nPracownikID > 0) rekordy_.push_back({host().KatalogKorzenia, rokKsiegowy, nPracownikID});
    return true;
  }
  // The payroll's rule looks back at least a month, and as many as the option asks.
  const int wstecz = nWyplataWNastepnymMiesiacu > 1
                         ? 0
                         : (std::max(1, UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod()) + 11) / 12;
  const std::string nip = AllTrim(cNIP);
  const std::string pesel = AllTrim(cPESEL);
  // Only the parameters the condition names: the server refuses others.
  std::string warunek;
  Params wartosci;
  if (!nip.empty() && !pesel.empty()) {
    warunek = "(NIP={2} OR PESEL={3})";
    wartosci = {nip, pesel};
  } else if (!nip.empty() || !pesel.empty()) {
    warunek = nip.empty() ? "PESEL={2}" : "NIP={2}";
    wartosci = {nip.empty() ? pesel : nip};
  } else {
    warunek = "NAZWISKO={2} AND IMIE_P={3}";
    wartosci = {AllTrim(cNazwisko), AllTrim(cImie)};
  }
  const std::string zapytanie = "FROM PRACOW WHERE ROK={1} AND " + warunek + " ORDER BY ID";
  const std::string tutaj = host().KatalogKorzenia;
  for (const std::string& katalog : dzialalnosci(lWszystkieDzialalnosci, rokKsiegowy)) {
    HostScope firma;
    host().KatalogKorzenia = katalog;
    host().KatalogDanych = katalog + std::to_string(rokKsiegowy) + "/";
    for (int rok = rokKsiegowy - wstecz; rok <= rokKsiegowy; ++rok) {
      KontekstZbioru obszar;
      Params parametry{rok};
      parametry.insert(parametry.end(), wartosci.begin(), wartosci.end());
      if (!obszar.zapytanie(zapytanie, parametry)) continue;
      const int id = FieldPos(kolumny::PRACOW::ID);
      while (obszar.nastepny()) rekordy_.push_back({katalog, rok, FieldGetPos(id).toInt()});
    }
  }
  const bool jestWlasny = std::any_of(rekordy_.begin(), rekordy_.end(), [&](const Rekord& r) {
    return r.katalog == tutaj && r.rok == rokKsiegowy && r.id == nPracownikID;
  });
  if (!jestWlasny && nPracownikID > 0) rekordy_.push_back({tutaj, rokKsiegowy, nPracownikID});
  return true;
}

bool ENUMERATORPRACOWNIKA::Nastepny() {
  zejdz();
  while (nastepny_ < rekordy_.size()) {
    const Rekord& r = rekordy_[nastepny_++];
    auto stoi = std::make_unique<Stoi>();
    host().KatalogKorzenia = r.katalog;
    host().KatalogDanych = r.katalog + std::to_string(host().RokKsiegowy) + "/";
    if (!stoi->tabela.otworz("PRACOW", 0, r.rok) || !GoTo(r.id)) continue;
    Rok = r.rok;
    stoi_ = std::move(stoi);
    return true;
  }
  Rok = 0;
  return false;
}

void ENUMERATORPRACOWNIKA::zejdz() { stoi_.reset(); }

void ENUMERATORPRACOWNIKA::zamknij() {
  zejdz();
  nastepny_ = rekordy_.size();
}

}  // namespace platform
