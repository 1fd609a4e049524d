// A bookkeeper's session in the host program, on either backend, on a company with an invoice and its
// correction: the rate totals and the line views asked by name come out to the grosz. The host runs as
// the README runs it, a separate process on the test's company.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/testing/DataTest.h"

namespace podstawy {
namespace {

using platform::Decimal;
using platform::Value;

class SesjaMagazynu : public platform::testing::DataTest {
 protected:
  platform::testing::HostRun program(const std::string& scenariusz) { return hostScript(scenariusz, 2024, 3); }
  static void dopisz(const char* tabela, const std::vector<std::pair<const char*, Value>>& pola) {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.otworz(tabela)) << tabela;
    ASSERT_TRUE(platform::RecAppend());
    for (const auto& [nazwa, wartosc] : pola) platform::FieldPut(nazwa, wartosc);
    platform::RecUnlock();
  }
};

TEST_P(SesjaMagazynu, InvoiceAndCorrectionValuedByName) {
  std::filesystem::create_directories(root() + "2024");
  const auto dzien = platform::Date::fromYmd(2024, 3, 15);
  dopisz("OBROTYD", {{"ROK", 2024}, {"SYMBOL", "FA "}, {"MIESIAC", 3}, {"NUMER", 1}, {"DATA_DOK", dzien},
                     {"FAKTURA", "1/03/2024"}});
  dopisz("OBROTYT", {{"ROK", 2024}, {"SYMBOL", "FA "}, {"MIESIAC", 3}, {"NUMER", 1}, {"ILOSC", 3},
                     {"CENA", Decimal::parse("10.004")}, {"RABAT", 10}, {"STAWKAVAT", 22}});
  dopisz("OBROTYT", {{"ROK", 2024}, {"SYMBOL", "FA "}, {"MIESIAC", 3}, {"NUMER", 1}, {"ILOSC", 2},
                     {"CENA", Decimal::parse("50")}, {"STAWKAVAT", 7}});
  // The correction lowers the first line's quantity to 1 and moves the second to 5%.
  dopisz("OBROTYD", {{"ROK", 2024}, {"SYMBOL", "KFA"}, {"MIESIAC", 3}, {"NUMER", 1}, {"DATA_DOK", dzien},
                     {"KROK", 2024}, {"KSYMBOL", "FA "}, {"KMIESIAC", 3}, {"KNUMER", 1}});
  dopisz("OBROTYT", {{"ROK", 2024}, {"SYMBOL", "KFA"}, {"MIESIAC", 3}, {"NUMER", 1}, {"ILOSC", -2},
                     {"CENA", Decimal::parse("10.004")}, {"RABAT", 10}, {"STAWKAVAT", 22}, {"ILOSC_RZ", 3},
                     {"CENA_RZ", Decimal::parse("10.004")}, {"RABAT_RZ", 10}, {"STAWKA_RZ", 22}});
  dopisz("OBROTYT", {{"ROK", 2024}, {"SYMBOL", "KFA"}, {"MIESIAC", 3}, {"NUMER", 1}, {"ILOSC", 0},
                     {"CENA", Decimal::parse("50")}, {"STAWKAVAT", 12}, {"ILOSC_RZ", 2}, {"CENA_RZ", 50},
                     {"STAWKA_RZ", 7}});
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
  EXPECT_EQ(p.status, 0) << p.output;
}

KSIEGI_BOTH_BACKENDS(SesjaMagazynu);

}  // namespace
}  // namespace podstawy
