// The form as a bookkeeper uses it, through the host program on both backends: a company of 2025 with its
// payroll, the script of testdata/ksiegowa_2025.script, the e-declaration it saves equal to the golden
// file, and the form found again as it was left after switching employees and after reopening it.
#include "HostKsiegowej.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/payroll/dictionary/PRACOW.h"

namespace dektar::testy {
namespace {

// Fills a 2025 company with payroll data, lets the host program work a script on it, and judges
// the result by the XML file and by the printed form fields. The base's SetUp calls dane() while
// the company data is open and closes it again, so the rows are in place before the test body
// starts the host. Script and XML both lie under katalog_, which ties the run to its own folder.
// The whole path is run once for each backend.
class KsiegowaTest : public HostKsiegowej {
 protected:
  KsiegowaTest() : HostKsiegowej(2025) {}
  void dane() override {
    DopiszWiersz("FIRMA",
                 {{kolumny::FIRMA::NIP, "526-025-02-74"},
                  {kolumny::FIRMA::NAZWAPELNA, "Biuro Rachunkowe \"Pod Wagą\" & Wspólnicy Sp. z o.o."},
                  {kolumny::FIRMA::KRAJ, "PL"},
                  {kolumny::FIRMA::WOJEWODZTW, "łódzkie"},
                  {kolumny::FIRMA::POWIAT, "Łódź"},
                  {kolumny::FIRMA::GMINA, "Łódź"},
                  {kolumny::FIRMA::ULICA, "Piotrkowska"},
                  {kolumny::FIRMA::NRDOMU, "100"},
                  {kolumny::FIRMA::MIEJSCOWOS, "Łódź"},
                  {kolumny::FIRMA::KOD, "90-004"},
                  {kolumny::FIRMA::TELEFON, "42 600 00 00"},
                  {kolumny::FIRMA::EMAIL, "kadry@podwaga.pl"}});
    const Date d = Date::fromYmd(1985, 7, 4);
    // The record number is kept because the payments below are booked on it.
    const long long muller = DopiszPracownika("Müller", "Jürgen",
                                              {{kolumny::PRACOW::IMIE_O, "Hans"},
                                               {kolumny::PRACOW::IMIE_M, "Gisela"},
                                               {kolumny::PRACOW::DATA_UR, d},
                                               {kolumny::PRACOW::MIEJSCE_UR, "Köln"},
                                               {kolumny::PRACOW::DATA_ZA, Date::fromYmd(2025, 2, 1)},
                                               {kolumny::PRACOW::US, "1435"},
                                               {kolumny::PRACOW::ZAGRNUMID, "T22000129"},
                                               {kolumny::PRACOW::RODZZNI, Decimal(2)},
                                               {kolumny::PRACOW::KRAJZNI, "DE"},
                                               {kolumny::PRACOW::KRAJ, "DE"},
                                               {kolumny::PRACOW::MIEJSCOWOS, "Köln"},
                                               {kolumny::PRACOW::KOD_POCZT, "50667"},
                                               {kolumny::PRACOW::ULICA, "Domkloster"},
                                               {kolumny::PRACOW::NR_DOMU, "4"}});
    // Has no payments, so its record number is dropped. Switching away from Müller and back needs
    // a second employee.
    DopiszPracownika("Nowak", "Jan");
    // Day 28 exists in February too, so one expression serves the three months. They add up to
    // 9000 with 1800, which is 20 percent.
    for (int miesiac : {2, 3, 4})
      DopiszWyplate(muller, miesiac, Date::fromYmd(2025, miesiac, 28), "Z", Decimal(20), Decimal(3000),
                    Decimal(600));
    // Parsed from text so that the amounts stay exact decimals: 20 percent of 1500.55 is 300.11,
    // and the year comes to 10500.55 with 2100.11.
    DopiszWyplate(muller, 5, Date::fromYmd(2025, 5, 30), "B", Decimal(20), Decimal::parse("1500.55"),
                  Decimal::parse("300.11"));
  }
};

TEST_P(KsiegowaTest, FormularzOdAktualizacjiDoEDeklaracji) {
  const std::string plik = katalog_ + "/IFT-1R.xml";
  const std::string skrypt = katalog_ + "/ksiegowa.script";
  // The stream is a temporary, destroyed at the end of this statement, so the script is written
  // out and closed before the host reads it.
  std::ofstream(skrypt) << Replace(czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_2025.script"), "@PLIK@",
                                   plik);
  const Wynik w = uruchomHost(skrypt);
  ASSERT_EQ(w.kod, 0) << w.wypis;
  // czytaj opens in binary mode, so line ends count as well. A file that was not saved reads as an
  // empty text.
  EXPECT_EQ(czytaj(plik), czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_IFT-1R_18.xml"));

  const std::string pola = polaTakSamoPoPonownymOtwarciu(w);
  // The base has already compared the fields before and after reopening, so one search here speaks
  // for both. The ampersand and the umlaut show that special characters survive saving and
  // reading.
  EXPECT_NE(pola.find("\"ORD-ZU 11. Uzasadnienie przyczyn korekty\""), std::string::npos);
  EXPECT_NE(pola.find("= \"Korekta kwoty & stawki\""), std::string::npos);
  EXPECT_NE(pola.find("= \"Müller\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, KsiegowaTest, ::testing::Values(Backend::YearFolders, Backend::Sql),
                         [](const auto& info) {
                           // The name becomes the last part of the test's name, so it must differ
                           // for each backend and hold no spaces or dashes.
                           return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
                         });

}  // namespace
}  // namespace dektar::testy
