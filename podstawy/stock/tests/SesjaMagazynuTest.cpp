// A bookkeeper's session in the host program, on either backend, on a company with an invoice and its
// correction: the rate totals and the line views asked by name come out to the grosz. The host runs as
// the README runs it, a separate process on the test's company.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/testing/DataTest.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"

namespace podstawy {
namespace {

using platform::testing::Pola;

using platform::Decimal;
using platform::Value;

// Writes an invoice with two lines and its correction straight into the tables, then has the host
// program value them by function name. The fixture starts the host for March 2024, and the script
// carries both the expressions and the answers expected. Amounts are compared inside that process,
// so the test itself looks at the exit status alone. The rows must be written and the company data
// closed before the host starts.
class SesjaMagazynu : public platform::testing::DataTest {
 protected:
  platform::testing::HostRun program(const std::string& scenariusz) {
    return hostScript(scenariusz, 2024, 3);
  }
  static void dopisz(const char* tabela, const Pola& pola) { platform::testing::DopiszWiersz(tabela, pola); }
};

TEST_P(SesjaMagazynu, InvoiceAndCorrectionValuedByName) {
  // The year's directory has to exist under the company's root before the host is started for
  // 2024.
  std::filesystem::create_directories(root() + "2024");
  const auto dzien = platform::Date::fromYmd(2024, 3, 15);
  dopisz("OBROTYD", {{kolumny::OBROTYD::ROK, 2024},
                     {kolumny::OBROTYD::SYMBOL, "FA "},
                     {kolumny::OBROTYD::MIESIAC, 3},
                     {kolumny::OBROTYD::NUMER, 1},
                     {kolumny::OBROTYD::DATA_DOK, dzien},
                     {kolumny::OBROTYD::FAKTURA, "1/03/2024"}});
  // The discounted unit price is rounded before it is multiplied: 10.004 less 10 % is 9.0036, so
  // 9.00, and 3 pieces make 27.00. Rounding only the product would give 27.01, which the first
  // question would reject. The price of 10.004 is chosen to tell the two apart.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "FA "},
                     {kolumny::OBROTYT::MIESIAC, 3},
                     {kolumny::OBROTYT::NUMER, 1},
                     {kolumny::OBROTYT::ILOSC, 3},
                     {kolumny::OBROTYT::CENA, Decimal::parse("10.004")},
                     {kolumny::OBROTYT::RABAT, 10},
                     {kolumny::OBROTYT::STAWKAVAT, 22}});
  // No discount here: 2 at 50 make 100 under rate code 7.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "FA "},
                     {kolumny::OBROTYT::MIESIAC, 3},
                     {kolumny::OBROTYT::NUMER, 1},
                     {kolumny::OBROTYT::ILOSC, 2},
                     {kolumny::OBROTYT::CENA, Decimal::parse("50")},
                     {kolumny::OBROTYT::STAWKAVAT, 7}});
  // The correction lowers the first line's quantity to 1 and moves the second to 5%.
  dopisz("OBROTYD", {{kolumny::OBROTYD::ROK, 2024},
                     {kolumny::OBROTYD::SYMBOL, "KFA"},
                     {kolumny::OBROTYD::MIESIAC, 3},
                     {kolumny::OBROTYD::NUMER, 1},
                     {kolumny::OBROTYD::DATA_DOK, dzien},
                     {kolumny::OBROTYD::KROK, 2024},
                     {kolumny::OBROTYD::KSYMBOL, "FA "},
                     {kolumny::OBROTYD::KMIESIAC, 3},
                     {kolumny::OBROTYD::KNUMER, 1}});
  // On a correction line ILOSC holds the change and the _RZ columns hold the state before it. The
  // quantity goes from 3 to 3 - 2 = 1, so the value changes by 1 x 9 - 3 x 9 = -18 under code 22.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "KFA"},
                     {kolumny::OBROTYT::MIESIAC, 3},
                     {kolumny::OBROTYT::NUMER, 1},
                     {kolumny::OBROTYT::ILOSC, -2},
                     {kolumny::OBROTYT::CENA, Decimal::parse("10.004")},
                     {kolumny::OBROTYT::RABAT, 10},
                     {kolumny::OBROTYT::STAWKAVAT, 22},
                     {kolumny::OBROTYT::ILOSC_RZ, 3},
                     {kolumny::OBROTYT::CENA_RZ, Decimal::parse("10.004")},
                     {kolumny::OBROTYT::RABAT_RZ, 10},
                     {kolumny::OBROTYT::STAWKA_RZ, 22}});
  // A change of 0 leaves the quantity at 2, but the rate code moves from 7 to 12. The full 100 is
  // therefore taken from code 7 and added to code 12. The two cancel out in the document's net
  // total, which stays at the -18 of the first line.
  dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                     {kolumny::OBROTYT::SYMBOL, "KFA"},
                     {kolumny::OBROTYT::MIESIAC, 3},
                     {kolumny::OBROTYT::NUMER, 1},
                     {kolumny::OBROTYT::ILOSC, 0},
                     {kolumny::OBROTYT::CENA, Decimal::parse("50")},
                     {kolumny::OBROTYT::STAWKAVAT, 12},
                     {kolumny::OBROTYT::ILOSC_RZ, 2},
                     {kolumny::OBROTYT::CENA_RZ, 50},
                     {kolumny::OBROTYT::STAWKA_RZ, 7}});
  // The host is a separate process working on the same company, so this process lets go of the
  // data first.
  platform::CloseCompanyData(root());
  // Each question answers exactly its value: the comparison is made by the program itself.
  const platform::testing::HostRun p = program(
      "? FunkcjeMagazynu():wartoscDokumentu(2024, \"FA \", 3, 1, NIL, .T., .F., \"\", NIL, 22) == 27\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():wartoscDokumentu(2024, \"FA \", 3, 1, NIL, .T., .F., \"\", NIL, 7) == 100\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():wartoscDokumentu(2024, \"KFA\", 3, 1, NIL, .T., .F., \"\", NIL, 22) == -18\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():wartoscDokumentu(2024, \"KFA\", 3, 1, NIL, .T., .F., \"\", NIL, 7) == -100\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():wartoscDokumentu(2024, \"KFA\", 3, 1, NIL, .T., .F., \"\", NIL, 12) == 100\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():wartoscDokumentuNetto(2024, \"KFA\", 3, 1) == -18\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():numerDokumentu(2024, \"KFA\", 3, 1, \"\") == \"KFA \"\n"
      "expect = tak\n"
      "table OBROTYT\n"
      "? FunkcjeMagazynu():wartosc() == 27\n"
      "expect = tak\n"
      "? FunkcjeMagazynu():cenaJednostkowa(\"FA \") == 9\n"
      "expect = tak\n");
  // One status covers all the questions, so the output is attached to show which one failed. The
  // last two questions pass no document key: after "table OBROTYT" they value the line the table
  // stands on, the first invoice line, at 27 with a unit price of 9.
  EXPECT_EQ(p.status, 0) << p.output;
}

KSIEGI_BOTH_BACKENDS(SesjaMagazynu);

}  // namespace
}  // namespace podstawy
