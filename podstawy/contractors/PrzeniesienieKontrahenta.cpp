// Moving a contractor's records, table by table and year by year, in one transaction.
#include "podstawy/contractors/PrzeniesienieKontrahenta.h"

#include <map>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/EKSPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/contractors/WierszeDanych.h"

namespace podstawy {

namespace {

constexpr std::string_view kTabeleZalezne =
#include "podstawy/contractors/data/tabele_zalezne.inc"
    ;

struct TabelaZalezna {
  std::string nazwa;
  bool zDanymi;  // rows also carry a copy of the contractor's data
  int pozycja;   // position in its own list
};

const std::vector<TabelaZalezna>& tabeleZalezne() {
  static const std::vector<TabelaZalezna> kTabele = [] {
    std::vector<TabelaZalezna> tabele;
    for (const auto& w : WierszeDanych(kTabeleZalezne))
      tabele.push_back({w.at(0), w.at(1) == "D", std::stoi(w.at(2))});
    return tabele;
  }();
  return kTabele;
}

std::vector<std::string> lista(bool zDanymi) {
  std::map<int, std::string> wgPozycji;
  for (const auto& t : tabeleZalezne()) {
    if (t.zDanymi == zDanymi) wgPozycji.emplace(t.pozycja, t.nazwa);
  }
  std::vector<std::string> nazwy;
  nazwy.reserve(wgPozycji.size());
  for (auto& [pozycja, nazwa] : wgPozycji) nazwy.push_back(nazwa);
  return nazwy;
}

// The copy of the contractor's data in a row, and the column of the former data each one takes.
namespace K = kolumny::KLIENT;
const std::pair<const platform::Column*, const platform::Column*> kKolumnyKopii[] = {
    {&K::NAZWA_PEL, &K::NAZWA_PEL},
    {&K::ADRES, &K::ADRES},
    {&K::KRAJ, &K::KRAJ},
    {&K::KOD, &K::KOD},
    {&K::NIP, &K::NIP},
    {&K::NIP_KOD, &K::NIP_KOD},
    {&K::MIASTO, &K::MIASTO},
    {&kolumny::EKSPORT::MIEJSCOWOS, &K::MIASTO}};

class Przeniesienie {
 public:
  Przeniesienie(std::string stary, std::string nowy, bool wyczysc,
                std::map<std::string, std::string, std::less<>> dawne)
      : stary_(std::move(stary)), nowy_(std::move(nowy)), wyczysc_(wyczysc), dawne_(std::move(dawne)) {}

  void tabela(const TabelaZalezna& tabela) {
    if (!platform::DataDictionary::instance().table(tabela.nazwa))
      return;  // the suite's table is not kept here
    if (platform::XdlIsSqlTable(tabela.nazwa)) {
      // One table of every year on the server: one query covers them all.
      platform::KontekstZbioru zapytanie;
      if (!zapytanie.zapytanie("FROM " + tabela.nazwa + " WHERE NAZWA_SKR={1}", {stary_})) return;
      while (zapytanie.nastepny()) {  // its first call keeps the first row
        przepisz(tabela);
      }
    } else if (platform::XdlTable(tabela.nazwa).home == platform::TableHome::Root) {
      przejrzyj(tabela, tabela.nazwa);
    } else {
      for (int rok : DaneRoczne::dostepneLata()) {
        przejrzyj(tabela, platform::host().KatalogKorzenia + std::to_string(rok) + "/" + tabela.nazwa);
      }
    }
  }

 private:
  // Reads a year-folder table from its first row to its end in record order, which rewriting the short
  // name does not disturb, so every row is reached once.
  void przejrzyj(const TabelaZalezna& tabela, const std::string& zbior) {
    if (platform::OtworzZbior(zbior) < 0) {
      throw platform::DataError(platform::OstatniBladDanych());
    }
    try {
      platform::UstawPorzadek(0);
      for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
        if (platform::RTrim(platform::FieldC(K::NAZWA_SKR)) == stary_) przepisz(tabela);
      }
    } catch (...) {
      platform::ZamknijZbior();
      throw;
    }
    platform::ZamknijZbior();
  }

  // A row another user holds fails the move, which would otherwise wait for it without end; one deleted
  // meanwhile has nothing left to move.
  void przepisz(const TabelaZalezna& tabela) {
    if (!platform::RecLock()) {
      if (platform::PowodOdmowy() == platform::Odmowa::Usuniety) return;
      throw platform::DataError("jeden z zapisów jest w tej chwili edytowany przez innego użytkownika");
    }
    platform::FieldPut(K::NAZWA_SKR, nowy_);
    if (tabela.zDanymi) {
      for (const auto& [kolumna, zrodlo] : kKolumnyKopii) {
        if (!platform::IsFieldVar(*kolumna)) continue;
        // A blank column holds no value on either backend: the year-folder tables keep no NULL.
        if (wyczysc_) {
          platform::FieldPut(*kolumna, std::string());
        } else if (platform::FieldGet(*kolumna).isEmpty()) {
          platform::FieldPut(*kolumna, dawne_.at(std::string(zrodlo->name())));
        }
      }
    }
    platform::RecUnlock();
  }

  std::string stary_;
  std::string nowy_;
  bool wyczysc_;
  std::map<std::string, std::string, std::less<>> dawne_;
};

}  // namespace

std::vector<std::string> PrzeniesienieKontrahenta::tabele() {
  std::vector<std::string> nazwy;
  nazwy.reserve(tabeleZalezne().size());
  for (const auto& t : tabeleZalezne()) nazwy.push_back(t.nazwa);
  return nazwy;
}

std::vector<std::string> PrzeniesienieKontrahenta::tabeleTylkoNazwaSkr() { return lista(false); }
std::vector<std::string> PrzeniesienieKontrahenta::tabeleNieTylkoNazwaSkr() { return lista(true); }

PrzeniesienieKontrahenta::Wynik PrzeniesienieKontrahenta::przenies(std::string_view stary,
                                                                   std::string_view nowy, bool wyczysc,
                                                                   const Postep& postep) {
  // Moving rows onto their own name would rewrite them for nothing.
  if (platform::RTrim(stary) == platform::RTrim(nowy)) return Wynik::TaSamaNazwa;
  platform::KontekstZbioru obszar;
  std::map<std::string, std::string, std::less<>> dawne;
  if (!obszar.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(stary)}))
    return Wynik::BrakKontrahenta;
  for (const platform::Column* kolumna :
       {&K::NAZWA_PEL, &K::ADRES, &K::KRAJ, &K::KOD, &K::MIASTO, &K::NIP, &K::NIP_KOD}) {
    dawne.emplace(kolumna->name(), platform::FieldC(*kolumna));
  }
  obszar.zamknij();

  // Short names are compared without the blanks their column pads them with, so that both backends
  // find the same rows however the caller wrote the name.
  Przeniesienie przeniesienie{platform::RTrim(stary), std::string(nowy), wyczysc, std::move(dawne)};
  platform::Transakcja transakcja;
  for (const auto& tabela : tabeleZalezne()) {
    try {
      przeniesienie.tabela(tabela);
    } catch (const platform::DataError& blad) {
      throw platform::DataError("Podczas przenoszenia zapisów kontrahenta " + platform::AllTrim(stary) +
                                " w tabeli " + tabela.nazwa + ": " + blad.what());
    }
    if (postep && !postep()) return Wynik::Przerwano;
  }
  transakcja.commit();
  return Wynik::Przeniesiono;
}

}  // namespace podstawy
