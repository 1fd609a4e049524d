// The merge of a cash-method VAT register: rows of one document and VAT period that differ only in
// their amounts become one row with the summed amounts.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"

namespace ksiegi {

namespace {

namespace k = kolumny::EWIDVAT;

// Summed when rows merge; KONTO and KSIEGA are cleared.
const std::vector<const platform::Column*> kSumowane{
    &k::NETTO22, &k::VAT22,      &k::NETTO12,  &k::VAT12,  &k::NETTO07,   &k::VAT07,
    &k::NETTO03, &k::VAT03,      &k::NETTO81,  &k::VAT81,  &k::NETTO82,   &k::VAT82,
    &k::NETTO83, &k::VAT83,      &k::NETTO84,  &k::VAT84,  &k::NETTO0,    &k::NETTOZWOL,
    &k::BEZODL,  &k::VAT_BEZODL, &k::NETTO_NP, &k::BRUTTO, &k::WARTOSC_Z, &k::VAT_NIEODL};
const std::vector<const platform::Column*> kZerowane{&k::KONTO, &k::KSIEGA};

struct Kolumna {
  std::string nazwa;
  int pozycja;
  enum { Porownywana, Sumowana, Zerowana } rodzaj;
};

// Two of the compared columns, rows that differ in them never merge: the journal row's identifier and
// the delivery or payment day tell apart nearly every two rows that do not, and are few to read.
const std::vector<const platform::Column*> kRozrozniajace{&k::UID, &k::DATA_DOST};

std::string klucz(const std::vector<platform::Value>& wartosci) {
  std::string k;
  for (const platform::Value& v : wartosci) {
    k += v.typeLetter();
    k += v.toText();
    k += '\x1f';
  }
  return k;
}

// Whether two rows of the selected work table share the distinguishing columns: without such a pair
// nothing merges and the whole rows need not be read.
bool mogaSieScalic(const std::vector<Kolumna>& kolumny) {
  std::vector<int> pozycje;
  for (const Kolumna& c : kolumny)
    for (const platform::Column* r : kRozrozniajace)
      if (c.rodzaj == Kolumna::Porownywana && c.nazwa == r->name()) pozycje.push_back(c.pozycja);
  if (pozycje.empty()) return true;
  std::unordered_set<std::string> widziane;
  std::vector<platform::Value> w(pozycje.size());
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    for (size_t i = 0; i < pozycje.size(); ++i) w[i] = platform::FieldGetPos(pozycje[i]);
    if (!widziane.insert(klucz(w)).second) return true;
  }
  return false;
}

bool nalezy(const std::vector<const platform::Column*>& lista, const std::string& nazwa) {
  for (const platform::Column* c : lista)
    if (c->name() == nazwa) return true;
  return false;
}

}  // namespace

void EwidencjaVat::zapamietajDoScalenia() {
  if (mozeScalic_) return;
  if (pozycjeScalania_.empty()) {
    for (const platform::Column* c : kRozrozniajace) {
      const int pozycja = platform::FieldPos(c->name());
      // A table without them: the merge reads it.
      if (pozycja == 0) {
        mozeScalic_ = true;
        return;
      }
      pozycjeScalania_.push_back(pozycja);
    }
  }
  // A hash of the identifier without its padding and of the day (an empty one as nothing), each read
  // where the row holds it without a copy of a text: the identifier of a row reading its journal row by
  // ID is the source row's.
  static const platform::Date kPoczatek = platform::Date::fromYmd(1900, 1, 1);
  size_t h = 0;
  std::optional<size_t>* skrot = scalenieZaplaty_ ? scalenieZaplaty_->skrot : nullptr;
  if (skrot && *skrot) {
    h = **skrot;
  } else {
    if (!platform::FieldN(k::ID_DZ).isZero()) {
      platform::Wybierz(obszarZrodla_);
      std::string zrobiony;
      h = std::hash<std::string_view>()(platform::FieldCStored(kolumny::DZIENNIK::UID, zrobiony));
      platform::Wybierz(nWorkSpace);
    } else {
      platform::Value zrobiona;
      const platform::Value& v = platform::FieldStoredPos(pozycjeScalania_[0], zrobiona);
      if (v.isText()) h = std::hash<std::string_view>()(platform::RTrimView(v.asText()));
    }
    if (skrot) *skrot = h;
  }
  const platform::Date dzien = scalenieZaplaty_ ? scalenieZaplaty_->dzien : platform::FieldD(k::DATA_DOST);
  const size_t klucz = h * 1000003 ^ (dzien.isEmpty() ? 0 : std::hash<long long>()(dzien - kPoczatek));
  doScalenia_.push_back(klucz);
}

void EwidencjaVat::kompresuj() {
  // Two rows of one hash may merge; the merge then reads the table to make sure.
  if (!mozeScalic_ && !doScalenia_.empty()) {
    std::sort(doScalenia_.begin(), doScalenia_.end());
    if (std::adjacent_find(doScalenia_.begin(), doScalenia_.end()) == doScalenia_.end()) return;
  }
  const int zrodlo = platform::Wybrany();
  platform::Wybierz(nWorkSpace);
  // The work table's columns by position: NR left out, the others summed, cleared or compared. The
  // journal row's ID is no part of a row's content (its columns are read through it): the rows put back
  // are whole.
  const platform::TableDef& def = platform::XdlTable(platform::Alias());
  std::vector<Kolumna> kolumny;
  for (const auto& c : def.columns) {
    if (c.name == k::NR.name() || c.name == k::ID.name() || c.name == k::ROK.name() ||
        c.name == k::ID_DZ.name())
      continue;
    const int pozycja = platform::FieldPos(c.name);
    if (pozycja == 0) continue;
    kolumny.push_back({c.name, pozycja,
                       nalezy(kSumowane, c.name)   ? Kolumna::Sumowana
                       : nalezy(kZerowane, c.name) ? Kolumna::Zerowana
                                                   : Kolumna::Porownywana});
  }
  platform::UstawPorzadek(0);
  if (!mogaSieScalic(kolumny)) {
    platform::Wybierz(zrodlo);
    return;
  }
  std::vector<std::vector<platform::Value>> wiersze;
  std::unordered_map<std::string, size_t> pierwszy;  // the compared values -> the row that takes the others
  bool scalono = false;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    std::vector<platform::Value> w;
    std::string klucz;
    for (const Kolumna& c : kolumny) {
      w.push_back(platform::FieldGetPos(c.pozycja));
      if (c.rodzaj == Kolumna::Porownywana) {
        klucz += w.back().typeLetter();
        klucz += w.back().toText();
        klucz += '\x1f';
      }
    }
    auto [it, nowy] = pierwszy.emplace(klucz, wiersze.size());
    if (!nowy) {
      std::vector<platform::Value>& cel = wiersze[it->second];
      for (size_t i = 0; i < kolumny.size(); ++i) {
        if (kolumny[i].rodzaj == Kolumna::Sumowana)
          cel[i] = cel[i].toNumber() + w[i].toNumber();
        else if (kolumny[i].rodzaj == Kolumna::Zerowana)
          cel[i] = platform::Value(0);
      }
      scalono = true;
      continue;
    }
    wiersze.push_back(std::move(w));
  }
  if (scalono) {
    for (platform::GoTop(); !platform::Eof(); platform::GoTop()) {
      if (!platform::UsunRekord()) break;
    }
    int numer = 1;
    const bool maNr = platform::IsFieldVar(k::NR);
    // The rows are new, and so is the first of them in the window's order.
    pierwszy_.reset();
    const auto pozycja = [&](const platform::Column& c) {
      return static_cast<size_t>(std::find_if(kolumny.begin(), kolumny.end(),
                                              [&](const Kolumna& kol) { return kol.nazwa == c.name(); }) -
                                 kolumny.begin());
    };
    const size_t miesiac = pozycja(k::MIES_VAT);
    const size_t rejestr = pozycja(k::REJESTR);
    const auto liczba = [&](const std::vector<platform::Value>& w, size_t i) {
      return i < w.size() ? static_cast<int>(w[i].toNumber().toLongLong()) : 0;
    };
    for (const auto& w : wiersze) {
      platform::RecAppend(true);
      if (maNr) platform::FieldPut(k::NR, numer);
      ++numer;
      for (size_t i = 0; i < kolumny.size(); ++i) platform::FieldPut(kolumny[i].nazwa, w[i]);
      platform::RecUnlock();
      zapamietajPierwszy({liczba(w, miesiac), liczba(w, rejestr)});
    }
  }
  platform::Wybierz(zrodlo);
}

}  // namespace ksiegi
