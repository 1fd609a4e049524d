// Rows in text for the tests, written through DopiszWiersz so that a row goes in one way.
#include "platform/testing/WierszeTekstem.h"

#include <deque>
#include <stdexcept>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/Column.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/TestCompany.h"

namespace platform::testing {

namespace {

const ColumnDef& Kolumna(std::string_view tabela, std::string_view kolumna) {
  const ColumnDef* c = XdlTable(tabela).column(kolumna);
  if (!c)
    throw std::runtime_error("Tabela " + std::string(tabela) + " nie ma kolumny " + std::string(kolumna));
  return *c;
}

}  // namespace

Value WartoscZTekstu(std::string_view tabela, std::string_view kolumna, const std::string& tekst) {
  switch (Kolumna(tabela, kolumna).type) {
    case 'N':
      return Decimal::parse(tekst);
    case 'D':
      if (tekst.empty()) return Date();
      return Date::fromYmd(std::stoi(tekst.substr(0, 4)), std::stoi(tekst.substr(5, 2)),
                           std::stoi(tekst.substr(8, 2)));
    case 'L':
      return tekst == "T";
    default:
      return tekst;
  }
}

std::string TekstWartosci(const Value& wartosc) {
  if (wartosc.isLogical()) return wartosc.asLogical() ? "T" : "F";
  if (wartosc.isDate()) return wartosc.asDate().toIso();
  return wartosc.isText() ? AllTrim(wartosc.asText()) : wartosc.toText();
}

namespace {

// The row's columns with handles made over the dictionary's own names (they outlive the row), kept in
// uchwyty while the row is written. A year folder's table path names its table last.
Pola PolaZTekstu(std::string_view sciezka, const KolumnyTekstem& kolumny, std::deque<Column>& uchwyty) {
  const std::string_view tabela = sciezka.substr(sciezka.find_last_of("/\\") + 1);
  Pola pola;
  for (const auto& [nazwa, tekst] : kolumny) {
    uchwyty.emplace_back(Kolumna(tabela, nazwa).name);
    pola.emplace_back(uchwyty.back(), WartoscZTekstu(tabela, nazwa, tekst));
  }
  return pola;
}

}  // namespace

void WpiszTekstem(std::string_view tabela, const KolumnyTekstem& kolumny) {
  std::deque<Column> uchwyty;
  Wpisz(PolaZTekstu(tabela, kolumny, uchwyty));
}

long long DopiszWierszTekstem(std::string_view tabela, const KolumnyTekstem& kolumny, int rok) {
  std::deque<Column> uchwyty;
  return DopiszWiersz(tabela, PolaZTekstu(tabela, kolumny, uchwyty), rok);
}

long long DopiszWierszBiezacyTekstem(std::string_view tabela, const KolumnyTekstem& kolumny, int rok) {
  std::deque<Column> uchwyty;
  return DopiszWierszBiezacy(tabela, PolaZTekstu(tabela, kolumny, uchwyty), rok);
}

std::map<std::string, std::string> WierszDoslownie(std::string_view tabela) {
  std::map<std::string, std::string> wiersz;
  for (const ColumnDef& c : XdlTable(tabela).columns) wiersz[c.name] = FieldGet(c.name).debugString();
  return wiersz;
}

std::vector<std::map<std::string, std::string>> WierszeTekstem(int porzadek) {
  std::vector<std::map<std::string, std::string>> wynik;
  const TableDef& def = XdlTable(Alias());
  UstawPorzadek(porzadek);
  for (GoTop(); !Eof(); Skip(1)) {
    std::map<std::string, std::string> w;
    for (const ColumnDef& c : def.columns) {
      if (IsFieldVar(c.name) && !(def.join && c.name == def.join->key))
        w[c.name] = TekstWartosci(FieldGet(c.name));
    }
    wynik.push_back(std::move(w));
  }
  return wynik;
}

}  // namespace platform::testing
