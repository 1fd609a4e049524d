/*
 * Prices a register build's reading and writing on PostgreSQL in seconds of CPU, the client's and
 * the server process's together. One libpq connection does all the work: zmierz walks every query
 * through a cursor under the clock, walks the journal query again untimed to keep its rows as COPY
 * text, then times the COPY of those rows into a temporary table. If the build has passes, their
 * tables and SQL are made ready first and one more clock covers them all. The temporary tables
 * outlive a call with the connection, so each is dropped before it is made again. Failures surface
 * as std::runtime_error.
 */
#include "ksiegi/registers/benchmarks/PodlogaSerwera.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"

namespace ksiegi::pomiary {

struct PolaczeniePodlogi {
  explicit PolaczeniePodlogi(const std::string& schemat)
      : db(PQconnectdb(platform::testing::TestCompany::pgConninfo())) {
    if (PQstatus(db) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(db));
    // The queries name tables without a schema, so this setting decides which company's tables
    // they reach. The quotes keep the schema's letter case.
    wykonaj("SET search_path TO \"" + schemat + "\"");
    wykonaj("SET client_min_messages TO warning");  // no notice of a first DROP TABLE IF EXISTS
  }
  // The server process's end waited for: its CPU, reaped by the postmaster, would else count in the time
  // of whatever is measured next (CzasProcesora counts the postmaster's reaped children).
  ~PolaczeniePodlogi() {
    // Read before PQfinish, which frees the connection. The wait then polls /proc each
    // millisecond, giving up after 2000 tries, about two seconds; a PID of 0 (no connection) skips
    // it.
    const int serwer = PQbackendPID(db);
    PQfinish(db);
    const std::string proces = "/proc/" + std::to_string(serwer);
    for (int i = 0; serwer > 0 && i < 2000 && std::filesystem::exists(proces); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  PolaczeniePodlogi(const PolaczeniePodlogi&) = delete;
  PolaczeniePodlogi& operator=(const PolaczeniePodlogi&) = delete;

  // On a mismatch the message is copied before PQclear frees it along with the result, then
  // thrown. On a match the result is still the caller's to read and clear.
  void sprawdz(PGresult* r, ExecStatusType oczekiwany) const {
    const bool dobrze = PQresultStatus(r) == oczekiwany;
    if (!dobrze) {
      const std::string blad = PQresultErrorMessage(r);
      PQclear(r);
      throw std::runtime_error(blad);
    }
  }
  // For statements that return no rows: a SELECT would answer PGRES_TUPLES_OK and so throw.
  void wykonaj(const std::string& sql) const {
    PGresult* r = PQexec(db, sql.c_str());
    sprawdz(r, PGRES_COMMAND_OK);
    PQclear(r);
  }

  // COPY into `cel` ("table (columns)") of `ile` rows, each appended as COPY's text by `wiersz`.
  void kopiuj(const std::string& cel, long long ile,
              const std::function<void(std::string&, long long)>& wiersz) const {
    PGresult* r = PQexec(db, ("COPY " + cel + " FROM STDIN").c_str());
    sprawdz(r, PGRES_COPY_IN);
    PQclear(r);
    std::string dane;
    for (long long w = 0; w < ile; ++w) {
      wiersz(dane, w);
      // Rows gather until the buffer holds at least 65536 bytes, so it can exceed that by part of
      // one row; the last row flushes whatever is left. `wiersz` must append to the buffer, since
      // earlier rows may still be waiting in it.
      if (dane.size() >= 1 << 16 || w + 1 == ile) {
        if (PQputCopyData(db, dane.data(), static_cast<int>(dane.size())) != 1)
          throw std::runtime_error(PQerrorMessage(db));
        dane.clear();
      }
    }
    // Ends the data normally (a message here would make the COPY fail). The server's verdict on
    // the rows comes only with the next PQgetResult, and results must be drained to null before
    // the connection takes another command.
    if (PQputCopyEnd(db, nullptr) != 1) throw std::runtime_error(PQerrorMessage(db));
    r = PQgetResult(db);
    sprawdz(r, PGRES_COMMAND_OK);
    PQclear(r);
    while ((r = PQgetResult(db)) != nullptr) PQclear(r);
  }

  PGconn* db;
};

namespace {

constexpr int kWierszyNaPobranie = 1024;

// The CPU of this program and of the connection's server process since it was made.
class Czas {
 public:
  explicit Czas(int serwer) : serwer_(serwer), program_(platform::testing::CzasProcesora::procesu()) {
    poczatekSerwera_ = platform::testing::CzasProcesora::procesow({serwer_});
  }
  // The server's nanoseconds count only if the first reading succeeded and the second is not below
  // it: 2,000,000,000 then 3,500,000,000 adds 1.5 s. Otherwise the result is the program's CPU
  // alone.
  double sekundy() const {
    double s = platform::testing::CzasProcesora::procesu() - program_;
    if (poczatekSerwera_ >= 0)
      if (const long long ns = platform::testing::CzasProcesora::procesow({serwer_}); ns >= poczatekSerwera_)
        s += static_cast<double>(ns - poczatekSerwera_) * 1e-9;
    return s;
  }

 private:
  int serwer_;
  double program_;
  long long poczatekSerwera_ = -1;
};

// PostgreSQL folds unquoted names to lower case but matches quoted ones exactly, so the name is
// lowered before quoting: ROK gives "rok".
std::string cudzyslow(const std::string& nazwa) { return "\"" + platform::Lower(nazwa) + "\""; }

// A value as COPY's text format takes it.
void dopiszDoKopii(std::string& wiersz, const char* wartosc) {
  for (const char* c = wartosc; *c; ++c) {
    switch (*c) {
      // Doubled so that a value's own backslash is not read as an escape; a text of \N would
      // otherwise arrive as null.
      case '\\':
        wiersz += "\\\\";
        break;
      case '\t':
        wiersz += "\\t";
        break;
      case '\n':
        wiersz += "\\n";
        break;
      case '\r':
        wiersz += "\\r";
        break;
      default:
        wiersz += *c;
    }
  }
}

// A work table column's type on the server.
std::string typSerwera(const platform::ColumnDef& kolumna) {
  switch (kolumna.type) {
    case 'N':
      return "numeric";
    case 'D':
      return "date";
    case 'L':
      return "boolean";
    default:
      return "text";
  }
}

}  // namespace

PodlogaSerwera::PodlogaSerwera(const std::string& schemat)
    : p_(std::make_unique<PolaczeniePodlogi>(schemat)) {}

int PodlogaSerwera::serwer() const { return PQbackendPID(p_->db); }

// Defined here, where PolaczeniePodlogi is complete, as the unique_ptr's deleter needs.
PodlogaSerwera::~PodlogaSerwera() = default;

PodlogaSilnika PodlogaSerwera::zmierz(const PracaRejestru& praca, int odRoku, int doRoku, long long wiersze) {
  const platform::TableDef& dziennik = platform::XdlTable("DZIENNIK");
  // Read: the row's ID and year, then the columns the rules read and those the rows keep, each once.
  std::vector<std::string> kolumny{"ID", "ROK"};
  // An unknown column throws before any SQL is sent. ID and ROK are seeded first and duplicates
  // skipped, so they keep places 0 and 1, which the code below relies on.
  auto dodaj = [&](const std::string& nazwa) {
    if (!dziennik.column(nazwa)) throw std::runtime_error("no journal column " + nazwa);
    if (std::find(kolumny.begin(), kolumny.end(), nazwa) == kolumny.end()) kolumny.push_back(nazwa);
  };
  for (const std::string& c : praca.czytane) dodaj(c);
  for (const std::string& c : praca.zapisane) dodaj(c);
  const int n = static_cast<int>(kolumny.size());

  PolaczeniePodlogi& p = *p_;
  const int serwer = PQbackendPID(p.db);
  // The rows of the years the condition takes, in that order, with those columns (:od and :do the
  // period's days).
  auto zapytanie = [&](const std::string& tabela, const std::vector<std::string>& nazwy, std::string warunek,
                       const std::string& porzadek) {
    sprawdzKolumny(tabela, nazwy);
    const platform::TableDef& def = platform::XdlTable(tabela);
    std::string lista;
    for (const std::string& k : nazwy) lista += (lista.empty() ? "" : ", ") + cudzyslow(k);
    // The dates are written into the text as quoted literals, since the cursor's statement is sent
    // without parameters. Both marks are three characters long, hence the fixed length replaced.
    for (const auto& [znacznik, data] : {std::pair{":od", praca.od}, std::pair{":do", praca.doDnia}})
      for (size_t i = warunek.find(znacznik); i != std::string::npos; i = warunek.find(znacznik, i))
        warunek.replace(i, 3, "'" + data.toIso() + "'");
    // The parentheses keep an OR inside the condition from escaping the year range. The order is
    // lowered because it may carry quoted names; the condition is left as given.
    return "SELECT " + lista + " FROM " + cudzyslow(def.name) + " WHERE rok >= " + std::to_string(odRoku) +
           " AND rok <= " + std::to_string(doRoku) +
           (warunek.empty() ? std::string() : " AND (" + warunek + ")") + " ORDER BY " +
           platform::Lower(porzadek);
  };
  std::vector<std::string> zapytania{
      zapytanie(dziennik.name, kolumny, praca.warunek, "rok, " + praca.porzadek)};
  for (const Odczyt& o : praca.odczyty)
    zapytania.push_back(zapytanie(o.tabela, o.kolumny, o.warunek, o.porzadek));
  const std::string pobierz = "FETCH " + std::to_string(kWierszyNaPobranie) + " FROM podloga";
  // Each fetched row of a query through a cursor (the rows to write, kept apart from the timing, are
  // the first query's kept cells as COPY's text).
  auto przejdz = [&](const std::string& sql, const std::function<void(PGresult*, int)>& wiersz) {
    // A cursor declared without WITH HOLD lives only inside a transaction; the COMMIT closes it
    // and frees its name for the next query.
    p.wykonaj("BEGIN");
    p.wykonaj("DECLARE podloga NO SCROLL CURSOR FOR " + sql);
    for (;;) {
      PGresult* r = PQexec(p.db, pobierz.c_str());
      p.sprawdz(r, PGRES_TUPLES_OK);
      const int ile = PQntuples(r);
      for (int w = 0; w < ile; ++w) wiersz(r, w);
      PQclear(r);
      // A short batch marks the end: 2500 rows come as 1024, 1024 and 452, while exactly 2048 take
      // a third, empty fetch.
      if (ile < kWierszyNaPobranie) break;
    }
    p.wykonaj("COMMIT");
  };
  PodlogaSilnika wynik;
  {
    long long puste = 0;
    const Czas start(serwer);
    for (const std::string& sql : zapytania)
      przejdz(sql, [&](PGresult* r, int w) {
        const int kolumn = PQnfields(r);
        // Counting null and empty cells makes the loop touch each value; the total only feeds
        // DoNotOptimize, which keeps the work from being optimized away.
        for (int i = 0; i < kolumn; ++i) puste += PQgetisnull(r, w, i) || PQgetlength(r, w, i) == 0 ? 1 : 0;
      });
    wynik.odczyt = start.sekundy();
    benchmark::DoNotOptimize(puste);
  }

  // The register's number first, then the journal row's ID (as ZRODLO), its year and the kept columns.
  std::vector<int> zapisane{0, 1};
  for (int i = 2; i < n; ++i)
    if (std::find(praca.zapisane.begin(), praca.zapisane.end(), kolumny[static_cast<size_t>(i)]) !=
        praca.zapisane.end())
      zapisane.push_back(i);
  std::vector<std::string> zrodla;
  przejdz(zapytania.front(), [&](PGresult* r, int w) {
    std::string& tekst = zrodla.emplace_back();
    // Each kept row opens with a tab because its number is put in front only when it is copied:
    // number 5 before "\t17\t2024\n" gives "5\t17\t2024\n".
    for (int i : zapisane) {
      tekst += '\t';
      if (PQgetisnull(r, w, i))
        tekst += "\\N";
      else
        dopiszDoKopii(tekst, PQgetvalue(r, w, i));
    }
    tekst += '\n';
  });
  // Without source rows there is nothing to copy, and the modulo in the COPY below would divide by
  // zero.
  if (zrodla.empty()) return wynik;
  std::string nazwy = "nr", wybor = "0::bigint AS nr";
  for (int i : zapisane) {
    const std::string& k = kolumny[static_cast<size_t>(i)];
    nazwy += ", " + (i == 0 ? std::string("zrodlo") : cudzyslow(k));
    wybor += ", " + cudzyslow(k) + (i == 0 ? " AS zrodlo" : "");
  }
  p.wykonaj("DROP TABLE IF EXISTS podloga");
  // WHERE false takes the column types from the journal and no rows.
  p.wykonaj("CREATE TEMP TABLE podloga AS SELECT " + wybor + " FROM " + cudzyslow(dziennik.name) +
            " WHERE false");

  {
    const Czas start(serwer);
    p.wykonaj("BEGIN");
    p.kopiuj("podloga (" + nazwy + ")", wiersze, [&](std::string& dane, long long w) {
      dane += std::to_string(w + 1);
      // Sources repeat in turn: with 3 of them, rows 1 to 7 take sources 0, 1, 2, 0, 1, 2, 0.
      dane += zrodla[static_cast<size_t>(w) % zrodla.size()];
    });
    p.wykonaj("COMMIT");
    wynik.zapis = start.sekundy();
  }
  if (praca.przebiegi.empty()) return wynik;

  // The passes' columns the table has not; each pass's values go in a table of their own.
  std::vector<std::string> obecne{"NR", "ZRODLO"};
  for (int i : zapisane)
    if (i > 0) obecne.push_back(kolumny[static_cast<size_t>(i)]);
  const platform::TableDef& robocza = platform::XdlTable(praca.robocza);
  // The dereference holds because brakujaceKolumny throws for a name the work table lacks.
  for (const std::string& k : brakujaceKolumny(praca, obecne))
    p.wykonaj("ALTER TABLE podloga ADD COLUMN " + cudzyslow(k) + " " + typSerwera(*robocza.column(k)));
  std::vector<std::string> czytania, zapisy;
  // Prepared ahead of the clock. Each pass adds two entries to `zapisy`, the COPY target and then
  // the UPDATE, so pass 1 finds its own at 2 and 3.
  for (size_t n = 0; n < praca.przebiegi.size(); ++n) {
    const Przebieg& przebieg = praca.przebiegi[n];
    std::string lista = "w.nr", wartosci = "nr AS klucz", kopiowane = "klucz";
    for (const std::string& k : przebieg.czytane)
      lista += (czytanaPoId(praca.robocza, k) ? ", d." : ", w.") + cudzyslow(k);
    std::string ustaw;
    for (const std::string& k : przebieg.zapisane) {
      ustaw += (ustaw.empty() ? "" : ", ") + cudzyslow(k) + " = v." + cudzyslow(k);
      wartosci += ", " + cudzyslow(k);
      kopiowane += ", " + cudzyslow(k);
    }
    const std::string tabela = "poprawka" + std::to_string(n);
    p.wykonaj("DROP TABLE IF EXISTS " + tabela);
    p.wykonaj("CREATE TEMP TABLE " + tabela + " AS SELECT " + wartosci + " FROM podloga WHERE false");
    // Joined only if the pass reads a column taken from the journal by ID; LEFT keeps rows of
    // podloga that have no match there.
    const std::string zrodlo = czytaZeZrodla(praca, przebieg)
                                   ? " LEFT JOIN " + cudzyslow(dziennik.name) + " d ON d.id = w.zrodlo"
                                   : "";
    czytania.push_back("SELECT " + lista + " FROM podloga w" + zrodlo + " ORDER BY w.nr");
    zapisy.push_back(tabela + " (" + kopiowane + ")");
    zapisy.push_back("UPDATE podloga SET " + ustaw + " FROM " + tabela + " v WHERE podloga.nr = v.klucz");
  }
  // Each pass reads the rows through a cursor, copies their written values and sets them in one UPDATE.
  const Czas start(serwer);
  for (size_t n = 0; n < praca.przebiegi.size(); ++n) {
    // The row numbers are kept as text, ready to be the COPY's keys once the cursor's transaction
    // has ended.
    std::vector<std::string> numery;
    long long puste = 0;
    przejdz(czytania[n], [&](PGresult* r, int w) {
      numery.emplace_back(PQgetvalue(r, w, 0));
      const int kolumn = PQnfields(r);
      for (int i = 1; i < kolumn; ++i) puste += PQgetisnull(r, w, i) || PQgetlength(r, w, i) == 0 ? 1 : 0;
    });
    benchmark::DoNotOptimize(puste);
    const size_t zapisanych = praca.przebiegi[n].zapisane.size();
    p.wykonaj("BEGIN");
    p.kopiuj(zapisy[2 * n], static_cast<long long>(numery.size()), [&](std::string& dane, long long w) {
      dane += numery[static_cast<size_t>(w)];
      for (size_t k = 0; k < zapisanych; ++k) {
        dane += '\t';
        // Values follow the column order of `kopiowane`. For w = 4 and two columns,
        // wartoscPoprawki gives 5 and 6, so the line is "5\t5\t6\n" when the row's number is 5.
        dane += std::to_string(wartoscPoprawki(w, k));
      }
      dane += '\n';
    });
    // Must follow the COPY, as it takes its values from that table, matching `klucz` to `nr`.
    p.wykonaj(zapisy[2 * n + 1]);
    p.wykonaj("COMMIT");
  }
  wynik.poprawki = start.sekundy();
  return wynik;
}

}  // namespace ksiegi::pomiary
