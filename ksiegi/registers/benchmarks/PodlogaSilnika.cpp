#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "platform/testing/CzasProcesora.h"

namespace ksiegi::pomiary {

namespace {

constexpr int kWierszyNaInsert = 32;

struct Polaczenie {
  explicit Polaczenie(const std::string& plik) {
    if (sqlite3_open_v2(plik.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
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

}  // namespace

PodlogaSilnika zmierzPodloge(const std::string& rejestr, int odRoku, int doRoku, long long wiersze) {
  const platform::TableDef& dziennik = platform::XdlTable("DZIENNIK");
  std::vector<const platform::ColumnDef*> kolumny;
  for (const platform::ColumnDef& c : platform::XdlTable(rejestr).columns)
    if (const platform::ColumnDef* d = dziennik.column(c.name)) kolumny.push_back(d);
  std::string lista;
  for (const platform::ColumnDef* k : kolumny) lista += (lista.empty() ? "" : ", ") + cudzyslow(k->name);

  Polaczenie p(platform::host().KatalogDanych + platform::kDatabaseFileName);
  sqlite3_stmt* odczyt = p.przygotuj("SELECT " + lista + " FROM " + cudzyslow(dziennik.name) +
                                     " WHERE \"ROK\" >= ?1 AND \"ROK\" <= ?2 ORDER BY \"ROK\", \"ID\"");
  PodlogaSilnika wynik;
  const int n = static_cast<int>(kolumny.size());
  auto krok = [&] {
    sqlite3_reset(odczyt);
    sqlite3_bind_int(odczyt, 1, odRoku);
    sqlite3_bind_int(odczyt, 2, doRoku);
  };
  {
    krok();
    const platform::testing::CzasProcesora start;
    while (sqlite3_step(odczyt) == SQLITE_ROW) {
    }
    wynik.odczyt = start.sekundy();
  }

  // The rows to write, kept apart from the timing: each row's filled cells.
  std::vector<std::vector<std::pair<int, sqlite3_value*>>> zrodla;
  std::vector<bool> uzyta(kolumny.size(), false);
  krok();
  while (sqlite3_step(odczyt) == SQLITE_ROW) {
    auto& w = zrodla.emplace_back();
    for (int i = 0; i < n; ++i) {
      sqlite3_value* v = sqlite3_column_value(odczyt, i);
      if (pusta(v)) continue;
      sqlite3_value* kopia = sqlite3_value_dup(v);
      p.wartosci.push_back(kopia);
      w.emplace_back(i, kopia);
      uzyta[static_cast<size_t>(i)] = true;
    }
  }
  if (zrodla.empty()) return wynik;

  std::string nazwy, jeden;
  std::vector<int> pozycja(kolumny.size(), -1);
  std::vector<bool> liczbowa;  // by place in the statement: the column's empty value is 0, not ''
  int ile = 0;
  for (size_t i = 0; i < kolumny.size(); ++i) {
    if (!uzyta[i]) continue;
    pozycja[i] = ile++;
    liczbowa.push_back(kolumny[i]->type == 'N' || kolumny[i]->type == 'L');
    nazwy += (nazwy.empty() ? "" : ", ") + cudzyslow(kolumny[i]->name);
    jeden += jeden.empty() ? "(?" : ", ?";
  }
  jeden += ")";
  std::string wstaw = "INSERT INTO temp.podloga (" + nazwy + ") VALUES ";
  for (int r = 0; r < kWierszyNaInsert; ++r) wstaw += (r ? ", " : "") + jeden;
  // The journal's own column declarations, so the rows meet the same types, defaults and checks.
  sqlite3_stmt* ddl = p.przygotuj("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
  sqlite3_bind_text(ddl, 1, dziennik.name.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(ddl) != SQLITE_ROW) throw std::runtime_error("no journal table");
  std::string tworz = reinterpret_cast<const char*>(sqlite3_column_text(ddl, 0));
  tworz.replace(0, tworz.find('('), "CREATE TEMP TABLE podloga ");
  p.wykonaj(tworz);
  sqlite3_stmt* insert = p.przygotuj(wstaw);

  const platform::testing::CzasProcesora start;
  p.wykonaj("BEGIN");
  for (long long r = 0; r < wiersze;) {
    int wpisane = 0;
    for (; wpisane < kWierszyNaInsert && r < wiersze; ++wpisane, ++r) {
      // A named column a row leaves empty gets its type's empty value, as the layer's batches give it.
      for (int k = 0; k < ile; ++k) {
        const int at = wpisane * ile + k + 1;
        if (liczbowa[static_cast<size_t>(k)])
          sqlite3_bind_int(insert, at, 0);
        else
          sqlite3_bind_text(insert, at, "", 0, SQLITE_STATIC);
      }
      for (const auto& [i, v] : zrodla[static_cast<size_t>(r) % zrodla.size()])
        sqlite3_bind_value(insert, wpisane * ile + pozycja[static_cast<size_t>(i)] + 1, v);
    }
    if (wpisane < kWierszyNaInsert) break;  // the last part-batch is left out: at most 31 rows
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(p.db));
    sqlite3_reset(insert);
  }
  p.wykonaj("COMMIT");
  wynik.zapis = start.sekundy();
  return wynik;
}

}  // namespace ksiegi::pomiary
