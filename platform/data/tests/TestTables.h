// The test-only tables of the data-layer tests: a journal-like year table, a numbering table and a
// company-wide catalogue.
#pragma once

#include <libpq-fe.h>

#include <string>

#include "platform/testing/DataTest.h"

namespace platform::data::tests {

inline constexpr const char* kTestTables = R"(
TABLE TDZIENNIK YEAR
NUMER_DOK  C 20
NAZWA_SKR  C 15
DATA       D
MIES_KS    N 2
DZIEN      N 2
KWOTA      N 12 2
UWAGI      M
ZAKS       L
KURS       N 12 4
INDEX 1 NAZWA_SKR NUMER_DOK
INDEX 10 MIES_KS DZIEN
END

TABLE TWPISY YEAR
NUMER_DOK  C 20
NAZWA_SKR  C 15
DATA       D
MIES_KS    N 2
DZIEN      N 2
KWOTA      N 12 2
UWAGI      M
ZAKS       L
INDEX 1 NAZWA_SKR NUMER_DOK
END

TABLE TNKS YEAR
MIESIAC N 2
NUMER   N 6
INDEX 1 MIESIAC NUMER
END

TABLE TKLIENT ROOT
NAZWA_SKR C 15
NAZWA     C 40
INDEX 1 NAZWA_SKR
END

TABLE TLOKALNA YEAR LOCAL
OPIS C 20
END
)";

class DaneTest : public platform::testing::DataTest {
 protected:
  static void SetUpTestSuite() { AddTables(kTestTables); }
  // What another user's program, on a connection of its own, finds on the server: the first cell of the
  // answer ("?" when there is none).
  std::string elsewhere(const std::string& sql) const {
    PGconn* other = PQconnectdb(platform::testing::TestCompany::pgConninfo());
    PQclear(PQexec(other, ("SET search_path TO " + schema()).c_str()));
    PGresult* r = PQexec(other, sql.c_str());
    std::string cell = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "?";
    PQclear(r);
    PQfinish(other);
    return cell;
  }
};

}  // namespace platform::data::tests
