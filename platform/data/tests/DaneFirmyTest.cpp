// The open company's settings stored in USTAW: written through, read back after reopening, seen by
// another process on demand; the company record of the year and the switch to another year.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ServerConnection.h"

namespace platform {
namespace {

using testing::ChildLink;
using testing::ChildProcess;

class DaneFirmyTest : public testing::DataTest {
 protected:
  UstawieniaFirmy& ustawienia() { return *host().oUstawieniaFirmy; }
  long long wierszeUstaw() {
    KontekstZbioru obszar;
    if (OtworzZbior("USTAW") <= 0) return -1;
    long long n = 0;
    for (GoTop(); !Eof(); Skip(1)) ++n;
    ZamknijZbior();
    return n;
  }
};

TEST_P(DaneFirmyTest, SettingsOfEveryTypeSurviveReopening) {
  WczytajDaneFirmy();
  const Value wartosci[] = {Date::fromYmd(2024, 2, 29), Date(), Decimal::parse("12.50"), true, false,
                            "tekst z ogonkami ąę"};
  int n = 0;
  for (const Value& v : wartosci) ustawienia().zapiszPoNazwie("KLUCZ" + std::to_string(++n), v);
  ustawienia().zapiszPoNazwie("klucz1", Date::fromYmd(2024, 3, 31));  // the same key, any case: one row
  EXPECT_EQ(wierszeUstaw(), 6);
  CloseCompanyData();
  WczytajDaneFirmy();
  EXPECT_EQ(ustawienia().pobierzPoNazwie("KLUCZ1"), Value(Date::fromYmd(2024, 3, 31)));
  for (int i = 2; i <= 6; ++i)
    EXPECT_EQ(ustawienia().pobierzPoNazwie("KLUCZ" + std::to_string(i)), wartosci[i - 1]) << i;
  ustawienia().zapiszPoNazwie("KLUCZ3", Value());
  EXPECT_EQ(wierszeUstaw(), 5) << "a NIL value removes the setting";
  EXPECT_TRUE(ustawienia().pobierzPoNazwie("KLUCZ3").isNil());
}

TEST_P(DaneFirmyTest, MemoryOnlySettingsLeaveTheTableAlone) {
  WczytajDaneFirmy();
  ustawienia().ustaw(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 1, 31));
  EXPECT_EQ(wierszeUstaw(), 0);
  EXPECT_TRUE(ustawienia().aktualna(platform::ustawienia::ZAMK_DATA).isNil())
      << "the current value is the stored one";
}

TEST_P(DaneFirmyTest, AnotherProcessSeesTheStoredValueOnDemand) {
  WczytajDaneFirmy();
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, Date());
  ChildProcess child([](ChildLink& link) {
    host().oUstawieniaFirmy->zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 2, 29));
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(child.waitReady());
  EXPECT_EQ(ustawienia().pobierz(platform::ustawienia::ZAMK_DATA), Value(Date())) << "as opened";
  EXPECT_EQ(ustawienia().aktualna(platform::ustawienia::ZAMK_DATA), Value(Date::fromYmd(2024, 2, 29)));
  child.release();
  EXPECT_EQ(child.wait(), 0);
}

TEST_P(DaneFirmyTest, CompanyRecordOfTheYearAndTheSwitchToAnother) {
  ASSERT_GT(OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("RYCZALT", true);
  FieldPut("VAT_KW", "FTFT");
  FieldPut(kolumny::FIRMA::WVAT, true);
  RecUnlock();
  ZamknijZbior();
  WczytajDaneFirmy();
  EXPECT_TRUE(host().oFirma->ryczalt);
  EXPECT_TRUE(host().oFirma->CzyWVAT());
  EXPECT_TRUE(host().oFirma->CzyWVATWogole());
  EXPECT_TRUE(host().Ryczalt);
  EXPECT_EQ(host().Vat_KW, (std::array<bool, 4>{false, true, false, true}));

  UstawRokKsiegowy(2025);
  EXPECT_EQ(host().RokKsiegowy, 2025);
  EXPECT_EQ(host().KatalogDanych, root() + "2025/");
  EXPECT_TRUE(std::filesystem::is_directory(root() + "2025"));
  EXPECT_FALSE(host().oFirma->ryczalt) << "2025 has no company record yet";
  EXPECT_FALSE(host().oFirma->CzyWVAT());
  EXPECT_EQ(host().Vat_KW, (std::array<bool, 4>{}));
}

// A year whose company cannot be read is not switched to: the program goes on in the year it was in,
// with that year's company, settings and numbering, as the failure told says.
TEST_P(DaneFirmyTest, ASwitchToAYearWhoseCompanyCannotBeReadKeepsTheYearInUse) {
  ASSERT_GT(OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("RYCZALT", true);
  FieldPut("VAT_KW", "FTFT");
  FieldPut(kolumny::FIRMA::TYP_NUMER, 2);
  FieldPut(kolumny::FIRMA::NUMER_M03, 17);
  RecUnlock();
  ZamknijZbior();
  WczytajDaneFirmy();
  ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 3, 31));
  const auto firma = host().oFirma;
  const auto ustawieniaRoku = host().oUstawieniaFirmy;
  if (isSql()) {
    // the company table gone from under the open connection
    const std::string sql = "ALTER TABLE \"" + schema() + "\".firma RENAME TO firma_inna";
    PGresult* wynik = PQexec(testing::ServerConnection(), sql.c_str());
    ASSERT_EQ(PQresultStatus(wynik), PGRES_COMMAND_OK) << PQerrorMessage(testing::ServerConnection());
    PQclear(wynik);
  } else {
    std::filesystem::create_directories(root() + "2025");
    std::ofstream(root() + "2025/" + kDatabaseFileName) << "Zestawienie z innego programu\n"
                                                        << std::string(5000, 'x');
  }
  try {
    UstawRokKsiegowy(2025);
    ADD_FAILURE() << "zmieniono rok na rok bez danych firmy";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Nie można wczytać danych firmy: Nie można otworzyć tabeli FIRMA"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(host().RokKsiegowy, 2024);
  EXPECT_EQ(host().KatalogDanych, root() + "2024/");
  EXPECT_EQ(host().oFirma.get(), firma.get());
  EXPECT_EQ(host().oUstawieniaFirmy.get(), ustawieniaRoku.get());
  EXPECT_TRUE(host().Ryczalt);
  EXPECT_EQ(host().Vat_KW, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(host().TypNumeracji, 2);
  EXPECT_EQ(host().NumeracjaMiesiaca[2], 17);
  EXPECT_EQ(ustawienia().pobierz(platform::ustawienia::ZAMK_DATA), Value(Date::fromYmd(2024, 3, 31)));
}

TEST_P(DaneFirmyTest, NameAddressAndTaxNumberAsPrintoutsHeadThem) {
  ASSERT_GT(OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("NAZWA", "Żółw");
  FieldPut("NAZWAPELNA", "Biuro Rachunkowe Żółw sp. z o.o.");
  FieldPut("NIP", "526-025-02-74");
  FieldPut("ULICA", "ul. Długa");
  FieldPut("NRDOMU", "5");
  FieldPut("NRLOKALU", "3");
  FieldPut("KOD", "00-950");
  FieldPut("MIEJSCOWOS", "Warszawa");
  RecUnlock();
  WczytajDaneFirmy();
  EXPECT_EQ(host().oFirma->nazwa, "Biuro Rachunkowe Żółw sp. z o.o.");
  EXPECT_EQ(host().oFirma->adres, "ul. Długa 5/3, 00-950 Warszawa");
  EXPECT_EQ(host().oFirma->NIP, "526-025-02-74");

  // A village without streets, its post office elsewhere; no full name: the short one.
  ASSERT_GT(OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(RecLock());
  FieldPut("NAZWAPELNA", "");
  FieldPut("ULICA", "");
  FieldPut("NRDOMU", "12");
  FieldPut("NRLOKALU", "");
  FieldPut("KOD", "21-100");
  FieldPut("MIEJSCOWOS", "Wólka");
  FieldPut("POCZTA", "Lubartów");
  RecUnlock();
  ZamknijZbior();
  WczytajDaneFirmy();
  EXPECT_EQ(host().oFirma->nazwa, "Żółw");
  EXPECT_EQ(host().oFirma->adres, "Wólka 12, 21-100 Lubartów");
}

// The owners are read with the company, so that a document of a partner keeps the partner's PESEL;
// a cooperating person is nobody's choice there.
TEST_P(DaneFirmyTest, OwnersOfTheYearComeWithTheCompany) {
  ASSERT_GT(OtworzZbior("WSPOLNIK"), 0);
  for (const auto& [nazwisko, imie, pesel, kod] :
       std::vector<std::array<const char*, 4>>{{"Kowalski", "Jan", "80010100001", ""},
                                               {"Pomocnik", "Adam", "80010100003", "051100"},
                                               {"Nowak", "Anna", "80010100002", "011000"}}) {
    ASSERT_TRUE(RecAppend());
    FieldPut(kolumny::WSPOLNIK::NAZWISKO, nazwisko);
    FieldPut(kolumny::WSPOLNIK::IMIE, imie);
    FieldPut(kolumny::WSPOLNIK::PESEL, pesel);
    FieldPut(kolumny::WSPOLNIK::KOD_T_UB, kod);
    RecUnlock();
  }
  ZamknijZbior();
  WczytajDaneFirmy();
  std::vector<std::string> wspolnicy;
  for (const Wspolnik& w : host().oFirma->aWspolnik)
    wspolnicy.push_back(w.nazwisko + " " + w.imie + " " + w.pesel);
  std::sort(wspolnicy.begin(), wspolnicy.end());
  EXPECT_EQ(wspolnicy, (std::vector<std::string>{"Kowalski Jan 80010100001", "Nowak Anna 80010100002"}));
  UstawRokKsiegowy(2025);
  EXPECT_TRUE(host().oFirma->aWspolnik.empty()) << "2025 has no owners yet";
}

KSIEGI_BOTH_BACKENDS(DaneFirmyTest);

}  // namespace
}  // namespace platform
