// A bookkeeper's session in the host program, on either backend: a purchase entered in the entry
// editor meets the refusal of its empty number, focused on that field, is corrected and saved, and
// opens again as it was stored. The host runs as the README runs it, a separate process on the test's
// company.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/testing/DataTest.h"

namespace ksiegi::testy {
namespace {

std::string cudzyslow(const std::string& tekst) {
  std::string wynik = "'";
  for (char c : tekst) wynik += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return wynik + "'";
}

class WpisWProgramie : public platform::testing::DataTest {
 protected:
  struct Przebieg {
    int kod = -1;
    std::string wyjscie;
  };

  Przebieg program(const std::string& scenariusz) {
    const std::string plik = root() + "scenariusz.script";
    std::ofstream(plik) << scenariusz;
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string polecenie = cudzyslow((bin / "host").string()) + " --company " + cudzyslow(root()) +
                            " --year 2024 --month 3 --script " + cudzyslow(plik);
    if (isSql()) {
      polecenie +=
          " --pg " + cudzyslow(platform::testing::TestCompany::pgConninfo()) + " --schema " + schema();
    }
    Przebieg p;
    FILE* potok = ::popen((polecenie + " 2>&1").c_str(), "r");
    if (!potok) return p;
    std::array<char, 4096> bufor{};
    for (size_t n; (n = std::fread(bufor.data(), 1, bufor.size(), potok)) > 0;)
      p.wyjscie.append(bufor.data(), n);
    const int stan = ::pclose(potok);
    p.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
    return p;
  }

  std::map<std::string, std::string> wiersz() {
    std::map<std::string, std::string> out;
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1}", {2024})) return out;
    for (const auto& c : platform::XdlTable("WPISY").columns)
      out[c.name] = platform::FieldGet(c.name).debugString();
    return out;
  }
};

TEST_P(WpisWProgramie, PurchaseIsRefusedCorrectedSavedAndOpensAsStored) {
  std::filesystem::create_directories(root() + "2024");
  ASSERT_GT(platform::OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(platform::RecAppend());
  platform::FieldPut(kolumny::FIRMA::REJ_NVAT, true);  // VAT registers kept: the register can be chosen
  platform::RecUnlock();
  platform::ZamknijZbior();
  ASSERT_GT(platform::OtworzZbior("KLIENT"), 0);
  ASSERT_TRUE(platform::RecAppend());
  platform::FieldPut(kolumny::KLIENT::NAZWA_SKR, "HURTOWNIA");
  platform::FieldPut(kolumny::KLIENT::NAZWA_PEL, "Hurtownia Papieru sp. z o.o.");
  platform::FieldPut(kolumny::KLIENT::MIASTO, "Łódź");
  platform::FieldPut(kolumny::KLIENT::NIP, "7251801126");
  platform::RecUnlock();
  platform::ZamknijZbior();
  platform::CloseCompanyData(root());

  const Przebieg p = program(
      "start EdycjaWpisu\n"
      "field Kontrahent = HURTOWNIA\n"
      "field Konto księgowe = 402\n"
      "field Data dokumentu = 12.03.2024\n"
      "field Rejestr VAT = Zakupy pozostałe związane ze sprzedażą opodatkowaną\n"
      "field Netto 22 = 1 000,00\n"
      "field VAT 22 = 230,00\n"
      "press OK\n"
      "show\n"
      "expect POLETEKSTOWE @140,430 230x20 [wymagane] [fokus]\n"
      "field Numer dokumentu = FZ/7/2024\n"
      "press OK\n"
      "table WPISY\n"
      "? NUMER_DOK\n"
      "expect FZ/7/2024\n"
      "? BRUTTO\n"
      "expect = 1 230\n"
      "start EdycjaWpisu \"Edycja dokumentu\", Select(), RecNo()\n"
      "show\n"
      "expect Hurtownia Papieru sp. z o.o.\n"
      "press OK\n");
  EXPECT_EQ(p.kod, 0) << p.wyjscie;
  EXPECT_NE(p.wyjscie.find("! Pole numer dokumentu nie zostało wypełnione"), std::string::npos) << p.wyjscie;
  platform::CloseCompanyData(root());
  const auto zapisany = wiersz();
  ASSERT_FALSE(zapisany.empty());
  EXPECT_EQ(zapisany.at("REJESTR"), platform::Value(platform::Decimal(5)).debugString());

  const Przebieg znowu = program(
      "table WPISY\n"
      "start EdycjaWpisu \"Edycja dokumentu\", Select(), RecNo()\n"
      "press OK\n");
  EXPECT_EQ(znowu.kod, 0) << znowu.wyjscie;
  platform::CloseCompanyData(root());
  EXPECT_EQ(wiersz(), zapisany) << "opened and confirmed, the stored document is unchanged";
}

KSIEGI_BOTH_BACKENDS(WpisWProgramie);

}  // namespace
}  // namespace ksiegi::testy
