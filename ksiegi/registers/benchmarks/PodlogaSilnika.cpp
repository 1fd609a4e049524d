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

// A filled kept cell as the engine gave it: its place among the read columns, its type and value (a text
// or blob in the rows' bytes).
struct Komorka {
  int miejsce = 0;
  int typ = SQLITE_NULL;
  union {
    sqlite3_int64 liczba = 0;
    double rzeczywista;
    size_t od;
  };
  int dlugosc = 0;
};

// The rows to write, each a run of cells, in one allocation a part, sized before it is filled: a year's
// cells are mapped apart from the heap and unmapped whole. A copy of each cell (sqlite3_value_dup) left
// about 150 MB of freed heap after a floor of 100,000 documents, which the next build's hand-back of free
// heap (ReleaseFreeHeap) gave to the system at the build's cost: a tenth of its CPU.
struct Zrodla {
  std::vector<Komorka> komorki;
  std::vector<size_t> poczatki;  // each row's first cell, and one past the last
  std::string bajty;
  size_t wierszy() const { return poczatki.empty() ? 0 : poczatki.size() - 1; }
};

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
[[gnu::noinline]] double zapisPodlogi(Polaczenie& p, sqlite3_stmt* insert, const Zrodla& zrodla,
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
        // Bound as sqlite3_bind_value binds a copied cell.
        const size_t w = static_cast<size_t>(r) % zrodla.wierszy();
        for (size_t c = zrodla.poczatki[w]; c < zrodla.poczatki[w + 1]; ++c) {
          const Komorka& k = zrodla.komorki[c];
          const int at = wpisane * ile + pozycja[static_cast<size_t>(k.miejsce)] + 1;
          switch (k.typ) {
            case SQLITE_INTEGER:
              sqlite3_bind_int64(insert, at, k.liczba);
              break;
            case SQLITE_FLOAT:
              sqlite3_bind_double(insert, at, k.rzeczywista);
              break;
            case SQLITE_TEXT:
              sqlite3_bind_text(insert, at, zrodla.bajty.data() + k.od, k.dlugosc, SQLITE_TRANSIENT);
              break;
            default:
              sqlite3_bind_blob(insert, at, zrodla.bajty.data() + k.od, k.dlugosc, SQLITE_TRANSIENT);
          }
        }
      }
      if (wpisane < kWierszyNaInsert) break;  // the last part-batch is left out: at most 63 rows
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(p.db));
      sqlite3_reset(insert);
    }
    p.wykonaj("COMMIT");
  });
}

// Each pass steps its read (the written rows in record order, the row's rowid first) and sets each row's
// written columns by its rowid, in one transaction.
[[gnu::noinline]] double przebiegiPodlogi(Polaczenie& p, const std::vector<sqlite3_stmt*>& odczyty,
                                          const std::vector<sqlite3_stmt*>& zapisy) {
  long long puste = 0;
  const double ile = koszt([&] {
    p.wykonaj("BEGIN");
    for (size_t i = 0; i < odczyty.size(); ++i) {
      sqlite3_stmt* odczyt = odczyty[i];
      sqlite3_stmt* zapis = zapisy[i];
      const int kolumn = sqlite3_column_count(odczyt);
      const int zapisanych = sqlite3_bind_parameter_count(zapis) - 1;
      sqlite3_reset(odczyt);
      for (long long w = 0; sqlite3_step(odczyt) == SQLITE_ROW; ++w) {
        for (int c = 1; c < kolumn; ++c) puste += pusta(sqlite3_column_value(odczyt, c)) ? 1 : 0;
        for (int k = 0; k < zapisanych; ++k)
          sqlite3_bind_int64(zapis, k + 1, wartoscPoprawki(w, static_cast<size_t>(k)));
        sqlite3_bind_int64(zapis, zapisanych + 1, sqlite3_column_int64(odczyt, 0));
        if (sqlite3_step(zapis) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(p.db));
        sqlite3_reset(zapis);
      }
    }
    p.wykonaj("COMMIT");
  });
  benchmark::DoNotOptimize(puste);
  return ile;
}

}  // namespace

bool czytanaPoId(const std::string& tabelaRobocza, const std::string& kolumna) {
  const platform::TableDef& robocza = platform::XdlTable(tabelaRobocza);
  return robocza.join && std::find(robocza.join->columns.begin(), robocza.join->columns.end(), kolumna) !=
                             robocza.join->columns.end();
}

bool czytaZeZrodla(const PracaRejestru& praca, const Przebieg& przebieg) {
  return std::any_of(przebieg.czytane.begin(), przebieg.czytane.end(),
                     [&](const std::string& k) { return czytanaPoId(praca.robocza, k); });
}

std::vector<std::string> brakujaceKolumny(const PracaRejestru& praca,
                                          const std::vector<std::string>& obecne) {
  const platform::TableDef& robocza = platform::XdlTable(praca.robocza);
  std::vector<std::string> wynik;
  for (const Przebieg& przebieg : praca.przebiegi)
    for (const auto* lista : {&przebieg.czytane, &przebieg.zapisane})
      for (const std::string& k : *lista) {
        if (!robocza.column(k)) throw std::runtime_error("no " + praca.robocza + " column " + k);
        if (!czytanaPoId(praca.robocza, k) && std::find(obecne.begin(), obecne.end(), k) == obecne.end() &&
            std::find(wynik.begin(), wynik.end(), k) == wynik.end())
          wynik.push_back(k);
      }
  return wynik;
}

long long wartoscPoprawki(long long w, size_t k) { return w + 1 + static_cast<long long>(k); }

std::vector<std::string> zapisaneKolumnyDziennika(const std::string& tabelaRobocza,
                                                  const std::vector<std::string>& pominiete) {
  const platform::TableDef& robocza = platform::XdlTable(tabelaRobocza);
  const platform::TableDef& dziennik = platform::XdlTable("DZIENNIK");
  std::vector<std::string> wynik;
  for (const platform::ColumnDef& c : robocza.columns) {
    if (!czytanaPoId(tabelaRobocza, c.name) && dziennik.column(c.name) &&
        std::find(pominiete.begin(), pominiete.end(), c.name) == pominiete.end())
      wynik.push_back(c.name);
  }
  return wynik;
}

std::vector<Odczyt> odczytyZaplat(const std::vector<std::string>& zapisane) {
  std::vector<std::string> dokumentow{"ID", "ROK"};
  dokumentow.insert(dokumentow.end(), zapisane.begin(), zapisane.end());
  for (const char* c : {"UID", "NAZWA_SKR", "NUMER_DOK", "DZIEN", "ROZL_TYP", "WALUTA", "KURS", "KAS_VAT",
                        "KAS_PIT", "STORNO", "ZLY_DLUG", "TP", "NIP", "KUP"})
    if (std::find(dokumentow.begin(), dokumentow.end(), c) == dokumentow.end()) dokumentow.emplace_back(c);
  const std::vector<std::string> zaplat{"ROK", "ID", "NAZWA_SKR", "NUMER_DOK", "DATA_DOK", "DATA", "KWOTA"};
  return {
      {"ZAPLATK", zaplat, "DATA>=:od AND DATA<=:do", "\"ROK\", \"ID\""},
      {"DZIENNIK", dokumentow, "NUMER_DOK IN (SELECT NUMER_DOK FROM ZAPLATK WHERE DATA>=:od AND DATA<=:do)",
       "\"NUMER_DOK\", \"ID\""},
      {"ZAPLATK", zaplat,
       "DATA<:od AND (ROK, NAZWA_SKR, NUMER_DOK, DATA_DOK) IN (SELECT ROK, NAZWA_SKR, NUMER_DOK, "
       "DATA_DOK FROM ZAPLATK WHERE DATA>=:od AND DATA<=:do)",
       "\"ROK\", \"ID\""}};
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
  // Two walks: the first sizes the parts, the second fills them.
  Zrodla zrodla;
  std::vector<bool> uzyta(kolumny.size(), false);
  sqlite3_stmt* odczyt = odczyty.front();
  size_t komorek = 0, bajtow = 0, wierszy = 0;
  krok();
  for (; sqlite3_step(odczyt) == SQLITE_ROW; ++wierszy)
    for (int i = 0; i < n; ++i) {
      sqlite3_value* v = sqlite3_column_value(odczyt, i);
      if (!zapisana(i) || pusta(v)) continue;
      ++komorek;
      const int typ = sqlite3_value_type(v);
      if (typ == SQLITE_TEXT || typ == SQLITE_BLOB) bajtow += static_cast<size_t>(sqlite3_value_bytes(v));
    }
  if (wierszy == 0) return wynik;
  zrodla.komorki.reserve(komorek);
  zrodla.poczatki.reserve(wierszy + 1);
  zrodla.bajty.reserve(bajtow);
  krok();
  while (sqlite3_step(odczyt) == SQLITE_ROW) {
    zrodla.poczatki.push_back(zrodla.komorki.size());
    for (int i = 0; i < n; ++i) {
      sqlite3_value* v = sqlite3_column_value(odczyt, i);
      if (!zapisana(i) || pusta(v)) continue;
      Komorka& k = zrodla.komorki.emplace_back();
      k.miejsce = i;
      k.typ = sqlite3_value_type(v);
      if (k.typ == SQLITE_INTEGER) {
        k.liczba = sqlite3_value_int64(v);
      } else if (k.typ == SQLITE_FLOAT) {
        k.rzeczywista = sqlite3_value_double(v);
      } else {
        const void* dane =
            k.typ == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        k.od = zrodla.bajty.size();
        k.dlugosc = sqlite3_value_bytes(v);
        zrodla.bajty.append(static_cast<const char*>(dane), static_cast<size_t>(k.dlugosc));
      }
      uzyta[static_cast<size_t>(i)] = true;
    }
  }
  zrodla.poczatki.push_back(zrodla.komorki.size());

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
  if (praca.przebiegi.empty()) return wynik;

  // The passes' columns the table has not, then each pass's read and write.
  std::vector<std::string> obecne{"NR", "ZRODLO"};
  for (size_t i = 1; i < kolumny.size(); ++i)
    if (uzyta[i]) obecne.push_back(kolumny[i]);
  for (const std::string& k : brakujaceKolumny(praca, obecne))
    p.wykonaj("ALTER TABLE temp.podloga ADD COLUMN " + cudzyslow(k));
  std::vector<sqlite3_stmt*> czytania, zapisy;
  for (const Przebieg& przebieg : praca.przebiegi) {
    std::string lista = "w.rowid";
    for (const std::string& k : przebieg.czytane)
      lista += (czytanaPoId(praca.robocza, k) ? ", d." : ", w.") + cudzyslow(k);
    const std::string zrodlo = czytaZeZrodla(praca, przebieg) ? " LEFT JOIN " + cudzyslow(dziennik.name) +
                                                                    " d ON d.\"ID\" = w.\"ZRODLO\""
                                                              : "";
    czytania.push_back(
        p.przygotuj("SELECT " + lista + " FROM temp.podloga w" + zrodlo + " ORDER BY w.rowid"));
    std::string ustaw;
    for (const std::string& k : przebieg.zapisane)
      ustaw += (ustaw.empty() ? "" : ", ") + cudzyslow(k) + " = ?";
    zapisy.push_back(p.przygotuj("UPDATE temp.podloga SET " + ustaw + " WHERE rowid = ?"));
  }
  wynik.poprawki = przebiegiPodlogi(p, czytania, zapisy);
  return wynik;
}

}  // namespace ksiegi::pomiary
