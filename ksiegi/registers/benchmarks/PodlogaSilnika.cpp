#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "ksiegi/registers/benchmarks/Pomiary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"

namespace ksiegi::pomiary {

namespace {

constexpr int kWierszyNaInsert = 64;

struct Polaczenie {
  // Without SQLite's own mutexes, as the layer opens its files: the connection is this thread's alone.
  explicit Polaczenie(const std::string& plik) {
    if (sqlite3_open_v2(plik.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + plik);
  }
  ~Polaczenie() {
    for (sqlite3_stmt* s : instrukcje) sqlite3_finalize(s);
    for (sqlite3_value* v : wartosci) sqlite3_value_free(v);
    sqlite3_close(db);
  }
  Polaczenie(const Polaczenie&) = delete;
  Polaczenie& operator=(const Polaczenie&) = delete;

  sqlite3_stmt* przygotuj(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    instrukcje.push_back(s);
    return s;
  }
  void wykonaj(const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> instrukcje;
  std::vector<sqlite3_value*> wartosci;
};

std::string cudzyslow(const std::string& nazwa) { return "\"" + nazwa + "\""; }

bool pusta(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return true;
    case SQLITE_INTEGER:
      return sqlite3_value_int64(v) == 0;
    case SQLITE_FLOAT:
      return sqlite3_value_double(v) == 0;
    default:
      return sqlite3_value_bytes(v) == 0;
  }
}

// The rows of the years ?1 to ?2 the condition takes, in that order, with those columns.
std::string zapytanie(const std::string& tabela, const std::vector<std::string>& kolumny,
                      const std::string& warunek, const std::string& porzadek) {
  sprawdzKolumny(tabela, kolumny);
  const platform::TableDef& def = platform::XdlTable(tabela);
  std::string lista;
  for (const std::string& k : kolumny) lista += (lista.empty() ? "" : ", ") + cudzyslow(k);
  return "SELECT " + lista + " FROM " + cudzyslow(def.name) + " WHERE \"ROK\" >= ?1 AND \"ROK\" <= ?2" +
         (warunek.empty() ? std::string() : " AND (" + warunek + ")") + " ORDER BY " + porzadek;
}

// A date as the year folders store it: "YYYYMMDD".
std::string zapisanaData(const platform::Date& data) {
  int rok = 0, miesiac = 0, dzien = 0;
  data.ymd(rok, miesiac, dzien);
  char tekst[16];
  std::snprintf(tekst, sizeof tekst, "%04d%02d%02d", rok, miesiac, dzien);
  return tekst;
}

using Wiersz = std::vector<std::pair<int, sqlite3_value*>>;  // a row's filled kept cells, by place

// The two timed parts, each a function of its own so that callgrind can count them alone
// (--toggle-collect): what comes between them prepares the rows to write and is not the floor's.

// Steps each statement's rows, reading each cell.
[[gnu::noinline]] double odczytPodlogi(const std::vector<sqlite3_stmt*>& odczyty) {
  long long puste = 0;
  const double ile = koszt([&] {
    for (sqlite3_stmt* odczyt : odczyty) {
      const int kolumn = sqlite3_column_count(odczyt);
      while (sqlite3_step(odczyt) == SQLITE_ROW)
        for (int i = 0; i < kolumn; ++i) puste += pusta(sqlite3_column_value(odczyt, i)) ? 1 : 0;
    }
  });
  benchmark::DoNotOptimize(puste);
  return ile;
}

// `wiersze` rows (the sources over again) in 64-row INSERTs of `ile` places each, in one transaction.
[[gnu::noinline]] double zapisPodlogi(Polaczenie& p, sqlite3_stmt* insert, const std::vector<Wiersz>& zrodla,
                                      const std::vector<int>& pozycja, const std::vector<bool>& liczbowa,
                                      int ile, long long wiersze) {
  return koszt([&] {
    p.wykonaj("BEGIN");
    for (long long r = 0; r < wiersze;) {
      int wpisane = 0;
      for (; wpisane < kWierszyNaInsert && r < wiersze; ++wpisane, ++r) {
        // A named column a row leaves empty gets its type's empty value, as the layer's batches give it.
        for (int k = 1; k < ile; ++k) {
          const int at = wpisane * ile + k + 1;
          if (liczbowa[static_cast<size_t>(k)])
            sqlite3_bind_int(insert, at, 0);
          else
            sqlite3_bind_text(insert, at, "", 0, SQLITE_STATIC);
        }
        sqlite3_bind_int64(insert, wpisane * ile + 1, r + 1);
        for (const auto& [i, v] : zrodla[static_cast<size_t>(r) % zrodla.size()])
          sqlite3_bind_value(insert, wpisane * ile + pozycja[static_cast<size_t>(i)] + 1, v);
      }
      if (wpisane < kWierszyNaInsert) break;  // the last part-batch is left out: at most 63 rows
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(p.db));
      sqlite3_reset(insert);
    }
    p.wykonaj("COMMIT");
  });
}

}  // namespace

std::vector<std::string> zapisaneKolumnyDziennika(const std::string& tabelaRobocza,
                                                  const std::vector<std::string>& pominiete) {
  const platform::TableDef& robocza = platform::XdlTable(tabelaRobocza);
  const platform::TableDef& dziennik = platform::XdlTable("DZIENNIK");
  std::vector<std::string> wynik;
  for (const platform::ColumnDef& c : robocza.columns) {
    const bool czytanaPoId =
        robocza.join && std::find(robocza.join->columns.begin(), robocza.join->columns.end(), c.name) !=
                            robocza.join->columns.end();
    if (!czytanaPoId && dziennik.column(c.name) &&
        std::find(pominiete.begin(), pominiete.end(), c.name) == pominiete.end())
      wynik.push_back(c.name);
  }
  return wynik;
}

void sprawdzKolumny(const std::string& tabela, const std::vector<std::string>& kolumny) {
  const platform::TableDef& def = platform::XdlTable(tabela);
  for (const std::string& k : kolumny)
    if (k != "ID" && k != "ROK" && !def.column(k)) {
      std::string blad = "no " + tabela;
      blad += " column " + k;
      throw std::runtime_error(blad);
    }
}

PodlogaSilnika zmierzPodloge(const PracaRejestru& praca, int odRoku, int doRoku, long long wiersze) {
  const platform::TableDef& dziennik = platform::XdlTable("DZIENNIK");
  // Read: the row's ID and year, then the columns the rules read and those the rows keep, each once.
  std::vector<std::string> kolumny{"ID", "ROK"};
  auto dodaj = [&](const std::string& nazwa) {
    if (!dziennik.column(nazwa)) throw std::runtime_error("no journal column " + nazwa);
    if (std::find(kolumny.begin(), kolumny.end(), nazwa) == kolumny.end()) kolumny.push_back(nazwa);
  };
  for (const std::string& c : praca.czytane) dodaj(c);
  for (const std::string& c : praca.zapisane) dodaj(c);

  Polaczenie p(platform::host().KatalogDanych + platform::kDatabaseFileName);
  std::vector<sqlite3_stmt*> odczyty{
      p.przygotuj(zapytanie(dziennik.name, kolumny, praca.warunek, praca.porzadek))};
  for (const Odczyt& o : praca.odczyty)
    odczyty.push_back(p.przygotuj(zapytanie(o.tabela, o.kolumny, o.warunek, o.porzadek)));
  const std::string od = zapisanaData(praca.od), doDnia = zapisanaData(praca.doDnia);
  auto krok = [&] {
    for (sqlite3_stmt* s : odczyty) {
      sqlite3_reset(s);
      sqlite3_bind_int(s, 1, odRoku);
      sqlite3_bind_int(s, 2, doRoku);
      if (const int i = sqlite3_bind_parameter_index(s, ":od"))
        sqlite3_bind_text(s, i, od.c_str(), -1, SQLITE_STATIC);
      if (const int i = sqlite3_bind_parameter_index(s, ":do"))
        sqlite3_bind_text(s, i, doDnia.c_str(), -1, SQLITE_STATIC);
    }
  };
  PodlogaSilnika wynik;
  const int n = static_cast<int>(kolumny.size());
  krok();
  wynik.odczyt = odczytPodlogi(odczyty);

  // The rows to write, kept apart from the timing: each row's ID, year and filled kept cells.
  const auto zapisana = [&](int i) {
    return i < 2 || std::find(praca.zapisane.begin(), praca.zapisane.end(),
                              kolumny[static_cast<size_t>(i)]) != praca.zapisane.end();
  };
  std::vector<Wiersz> zrodla;
  std::vector<bool> uzyta(kolumny.size(), false);
  krok();
  sqlite3_stmt* odczyt = odczyty.front();
  while (sqlite3_step(odczyt) == SQLITE_ROW) {
    auto& w = zrodla.emplace_back();
    for (int i = 0; i < n; ++i) {
      sqlite3_value* v = sqlite3_column_value(odczyt, i);
      if (!zapisana(i) || pusta(v)) continue;
      sqlite3_value* kopia = sqlite3_value_dup(v);
      p.wartosci.push_back(kopia);
      w.emplace_back(i, kopia);
      uzyta[static_cast<size_t>(i)] = true;
    }
  }
  if (zrodla.empty()) return wynik;

  // The register's number first, then the journal row's ID (as ZRODLO), its year and the kept columns
  // some row fills, with the journal's declared types.
  std::string nazwy = "\"NR\"", jeden = "(?", wybor = "0 AS \"NR\"";
  std::vector<int> pozycja(kolumny.size(), -1);
  std::vector<bool> liczbowa{true};  // by place in the statement: the column's empty value is 0, not ''
  int ile = 1;
  for (size_t i = 0; i < kolumny.size(); ++i) {
    if (!uzyta[i]) continue;
    pozycja[i] = ile++;
    const platform::ColumnDef* d = dziennik.column(kolumny[i]);
    liczbowa.push_back(!d || d->type == 'N' || d->type == 'L');
    const std::string nazwa = i == 0 ? cudzyslow("ZRODLO") : cudzyslow(kolumny[i]);
    nazwy += ", " + nazwa;
    wybor += ", " + cudzyslow(kolumny[i]) + (i == 0 ? " AS " + nazwa : std::string());
    jeden += ", ?";
  }
  jeden += ")";
  p.wykonaj("CREATE TEMP TABLE podloga AS SELECT " + wybor + " FROM " + cudzyslow(dziennik.name) +
            " WHERE 0");
  std::string wstaw = "INSERT INTO temp.podloga (" + nazwy + ") VALUES ";
  for (int r = 0; r < kWierszyNaInsert; ++r) wstaw += (r ? ", " : "") + jeden;
  sqlite3_stmt* insert = p.przygotuj(wstaw);

  wynik.zapis = zapisPodlogi(p, insert, zrodla, pozycja, liczbowa, ile, wiersze);
  return wynik;
}

}  // namespace ksiegi::pomiary
