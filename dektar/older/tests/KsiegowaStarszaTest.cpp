// The older forms as a bookkeeper uses them, through the host program on both backends, in 2021 (version
// 16) and 2017 (version 13): the form of the first employee filled from the payroll, its e-declaration
// saved by the sending window equal to the golden file, the form switched to another employee and back,
// and found again as it was left after reopening it.
#include "dektar/current/tests/HostKsiegowej.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/payroll/dictionary/PRACOW.h"

namespace dektar::testy {
namespace {

// Drives the host program from a script and compares what it leaves behind. dane() puts in one
// company, two employees and three payments dated by rok_, so one data set serves both years.
// formularzOdAktualizacji() then runs the year's script, compares the saved XML with that year's
// golden file and looks for three values in the reopened form. The derived fixtures only fix the
// year, and the backend comes from the test parameter.
class KsiegowaStarsza : public HostKsiegowej {
 protected:
  using HostKsiegowej::HostKsiegowej;
  void dane() override {
    // The quotes, ampersand and Polish letters in the name make the golden file also check XML
    // escaping and encoding.
    DopiszWiersz("FIRMA",
                 {{kolumny::FIRMA::NIP, "526-025-02-74"},
                  {kolumny::FIRMA::NAZWAPELNA, "Biuro Rachunkowe \"Pod Wagą\" & Wspólnicy Sp. z o.o."},
                  {kolumny::FIRMA::REGON, "012345678"},
                  {kolumny::FIRMA::KRAJ, "PL"},
                  {kolumny::FIRMA::MIEJSCOWOS, "Łódź"},
                  {kolumny::FIRMA::KOD, "90-004"}});
    const long long muller = DopiszPracownika("Müller", "Jürgen",
                                              {{kolumny::PRACOW::DATA_UR, Date::fromYmd(1985, 7, 4)},
                                               {kolumny::PRACOW::DATA_ZA, Date::fromYmd(rok_, 2, 1)},
                                               {kolumny::PRACOW::US, "1435"},
                                               {kolumny::PRACOW::ZAGRNUMID, "T22000129"},
                                               {kolumny::PRACOW::RODZZNI, Decimal(2)},
                                               {kolumny::PRACOW::KRAJ, "DE"},
                                               {kolumny::PRACOW::MIEJSCOWOS, "Köln"}});
    DopiszPracownika("Nowak", "Jan");
    // Day 28 exists in February of every year. Three payments of 3000 give the 9000.00 looked for
    // in the reopened form, so a change here also means new golden files.
    for (int miesiac : {2, 3, 4})
      DopiszWyplate(muller, miesiac, Date::fromYmd(rok_, miesiac, 28), "Z", Decimal(20), Decimal(3000),
                    Decimal(600));
  }

  void formularzOdAktualizacji() {
    const std::string rok = std::to_string(rok_);
    const std::string plik = katalog_ + "/IFT-1R.xml";
    const std::string skrypt = katalog_ + "/ksiegowa.script";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the host starts.
    std::ofstream(skrypt) << Replace(czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_" + rok + ".script"),
                                     "@PLIK@", plik);
    const Wynik w = uruchomHost(skrypt);
    ASSERT_EQ(w.kod, 0) << w.wypis;
    EXPECT_EQ(czytaj(plik), czytaj(std::string(KSIEGI_TESTDATA) + "/ksiegowa_IFT-1R_" + rok + ".xml"));
    const std::string pola = polaTakSamoPoPonownymOtwarciu(w);
    EXPECT_NE(pola.find("= \"Müller\""), std::string::npos) << pola;
    EXPECT_NE(pola.find("= \"9000.00\""), std::string::npos) << "row 10's taxed income" << pola;
    // The hiring on 1 February reads as day, month and year without separators: 01022021 for 2021.
    EXPECT_NE(pola.find("= \"0102" + std::to_string(rok_) + "\""), std::string::npos)
        << "the period from the hiring";
  }
};

class Ksiegowa2021Test : public KsiegowaStarsza {
 protected:
  Ksiegowa2021Test() : KsiegowaStarsza(2021) {}
};
class Ksiegowa2017Test : public KsiegowaStarsza {
 protected:
  Ksiegowa2017Test() : KsiegowaStarsza(2017) {}
};

TEST_P(Ksiegowa2021Test, FormularzOdAktualizacjiPoPrzelaczeniu) { formularzOdAktualizacji(); }
TEST_P(Ksiegowa2017Test, FormularzOdAktualizacjiPoPrzelaczeniu) { formularzOdAktualizacji(); }

// The suffixes must differ, because GoogleTest refuses two parameters of one suite with the same
// name.
const auto kNazwa = [](const auto& info) { return info.param == Backend::Sql ? "Postgres" : "FolderyLat"; };
INSTANTIATE_TEST_SUITE_P(, Ksiegowa2021Test, ::testing::Values(Backend::YearFolders, Backend::Sql), kNazwa);
INSTANTIATE_TEST_SUITE_P(, Ksiegowa2017Test, ::testing::Values(Backend::YearFolders, Backend::Sql), kNazwa);

}  // namespace
}  // namespace dektar::testy
