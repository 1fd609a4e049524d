// The payroll as the tax forms use it, on both backends: employee records and the first one of a year,
// payouts of a payroll month with and without a cut-off, the walk over one person's records across
// years and businesses, the payer, the stored form under its lock and the two choosers.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/payroll/ENUMERATORPRACOWNIKA.h"
#include "platform/payroll/PLACA.h"
#include "platform/payroll/POLEWSPOLNIKA.h"
#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"
#include "platform/payroll/Platnik.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DanePlac.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
namespace {

using testing::DopiszPracownika;
using testing::DopiszWiersz;
using testing::DopiszWyplate;

// Exercises the payroll classes against real tables that each test fills for itself. The fixture
// sets the year to 2025 and gives the host a new settings object; the tests then add rows, call
// the class under test and compare record numbers, amounts or list entries. Expected record
// numbers come mostly from what the row helpers return, so the order in which rows are added
// matters.
Date D(int y, int m, int d) { return Date::fromYmd(y, m, d); }
constexpr auto* N = &platform::testing::n;

class PlaceTest : public testing::DataTest {
 protected:
  static void SetUpTestSuite() { testing::DodajTabeleWspolnikow(); }
  void SetUp() override {
    DataTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // lines below would still run.
    if (IsSkipped()) return;
    setYear(2025);
    // A new object for each test, so that an option set in one does not reach the next.
    host().oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>();
  }
};

TEST_P(PlaceTest, PierwszyPracownikRokuWKolejnosciRekordow) {
  DopiszPracownika("Późny", "Adam", {{kolumny::PRACOW::DATA_ZA, D(2026, 1, 1)}});
  DopiszPracownika("Odszedł", "Bartosz",
                   {{kolumny::PRACOW::DATA_ZA, D(2020, 1, 1)}, {kolumny::PRACOW::DATA_ZW, D(2024, 12, 31)}});
  // Dismissed on the very first day of 2025, the earliest dismissal that still counts for that
  // year. Damian below qualifies as well, but his record comes later.
  const long long odszedlPierwszego = DopiszPracownika(
      "Został", "Cezary",
      {{kolumny::PRACOW::DATA_ZA, D(2020, 1, 1)}, {kolumny::PRACOW::DATA_ZW, D(2025, 1, 1)}});
  DopiszPracownika("Grudniowy", "Damian", {{kolumny::PRACOW::DATA_ZA, D(2025, 12, 31)}});
  EXPECT_EQ(Pracownik::pierwszyZatrudnionyWRoku(2025), odszedlPierwszego);
  // Works because each row has a hiring date, and the earliest, 2020-01-01, lies after the last
  // day of 2019.
  EXPECT_EQ(Pracownik::pierwszyZatrudnionyWRoku(2019), 0) << "nobody was employed in 2019";
  EXPECT_TRUE(Pracownik::saPracownicy());

  const auto p = Pracownik::wczytaj(odszedlPierwszego);
  ASSERT_TRUE(p);
  EXPECT_EQ(AllTrim(p->nazwisko), "Został");
  EXPECT_EQ(p->dataZwolnienia, D(2025, 1, 1));
  // Only four rows were added, so 999 is out of reach.
  EXPECT_FALSE(Pracownik::wczytaj(999)) << "a record number that names no row";
}

TEST_P(PlaceTest, WyplatyMiesiacaZDniemGranicznym) {
  const long long id = DopiszPracownika("Weber", "Hans");
  DopiszWyplate(id, 1, D(2025, 1, 31), "B", N("20"), N("1000.50"), N("200.10"));
  // Belongs to payroll month 1 but is paid in February, which sets the payroll month apart from
  // the month of payment.
  DopiszWyplate(id, 1, D(2025, 2, 5), "K", N("0"), N("300"), N("0"));
  DopiszWyplate(id, 2, D(2025, 2, 28), "B", N("20"), N("50"), N("10"));
  // Same month and year under another PRAC_ID; it must not show up in the results for id.
  DopiszWyplate(id + 1, 1, D(2025, 1, 10), "B", N("20"), N("7"), N("1"));

  const auto styczen = PLACA::dlaPracownika(id, 1, 2025, "DEKTAR");
  ASSERT_EQ(styczen.size(), 2u);
  EXPECT_EQ(styczen[0].stawkaPodatku(), N("20"));
  EXPECT_EQ(styczen[0].nKwotaDoOpodatkowania, N("1000.50"));
  EXPECT_EQ(styczen[0].nZaliczkaNaPodatek, N("200.10"));
  EXPECT_EQ(styczen[0].cRodzajPrzychodu, "B");
  EXPECT_TRUE(styczen[1].stawkaPodatku().isZero()) << "no rate";

  // With a cut-off, a month's payouts count in the month they were paid.
  EXPECT_EQ(PLACA::dlaPracownika(id, 1, 2025, "DEKTAR", D(2025, 1, 31)).size(), 1u);
  // The range is 1 to 28 February, so this finds the payout of 5 February and not that of 31
  // January. Together with the check above, each January payout is counted once.
  EXPECT_EQ(PLACA::dlaPracownika(id, 1, 2025, "DEKTAR", D(2025, 2, 28)).size(), 1u);
  EXPECT_TRUE(PLACA::dlaPracownika(id, 3, 2025, "DEKTAR").empty());
}

TEST(PLACA, MiesiacWsteczPrzezPoczatekRoku) {
  struct Przypadek {
    int rok, miesiac, n, rokPo, miesiacPo;
  };
  // The cases cover a step into the year before, no step at all, more than a year and a step
  // forward. For 2025-02 back by 14: 24301 - 14 = 24287, which is year 2023, remainder 11, hence
  // December.
  for (const auto& p :
       {Przypadek{2025, 1, 1, 2024, 12}, Przypadek{2025, 1, 2, 2024, 11}, Przypadek{2025, 3, 0, 2025, 3},
        Przypadek{2025, 2, 14, 2023, 12}, Przypadek{2024, 12, -1, 2025, 1}}) {
    int rok = p.rok, miesiac = p.miesiac;
    PLACA::MiesiacWstecz(rok, miesiac, p.n);
    EXPECT_EQ(rok, p.rokPo) << p.rok << "-" << p.miesiac << " - " << p.n;
    EXPECT_EQ(miesiac, p.miesiacPo) << p.rok << "-" << p.miesiac << " - " << p.n;
  }
}

// One stop of the walk, comparable so that whole walks can be checked as vectors, order included.
struct Stanie {
  int rok;
  long long id;
  bool operator==(const Stanie&) const = default;
};

// Walks from start to end and reads the ID from the current row, not from the enumerator, so it
// also shows that each stop really selects its PRACOW row. Otworz begins by resetting the walk,
// which lets a test change the settings and pass the same object again.
std::vector<Stanie> przejdz(ENUMERATORPRACOWNIKA& e) {
  std::vector<Stanie> wynik;
  EXPECT_TRUE(e.Otworz());
  while (e.Nastepny()) wynik.push_back({e.Rok, FieldN(kolumny::PRACOW::ID).toLongLong()});
  e.zamknij();
  return wynik;
}

TEST_P(PlaceTest, TaSamaOsobaWLatachINazwiskach) {
  setYear(2024);
  // The two records of 2024 carry one number each, this one the NIP and the next the PESEL, so
  // finding both shows that either number is enough.
  const long long zeszloroczny = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::NIP, "1234563218"}});
  DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::PESEL, "80010112345"}});
  setYear(2025);
  const long long ten = DopiszPracownika(
      "Weber", "Hans", {{kolumny::PRACOW::NIP, "1234563218"}, {kolumny::PRACOW::PESEL, "80010112345"}});
  DopiszPracownika("Inny", "Jan", {{kolumny::PRACOW::NIP, "9999999999"}});
  // Another first name with the same PESEL: once a number is given, names play no part in the
  // match.
  const long long poPeselu = DopiszPracownika("Weber", "Johann", {{kolumny::PRACOW::PESEL, "80010112345"}});

  ENUMERATORPRACOWNIKA sam;
  sam.nPracownikID = ten;
  // Has no effect here, since without lWszyscy no query is run.
  sam.cNIP = "1234563218";
  EXPECT_EQ(przejdz(sam), (std::vector<Stanie>{{2025, ten}})) << "without lWszyscy only the record itself";

  ENUMERATORPRACOWNIKA wszyscy;
  wszyscy.lWszyscy = true;
  wszyscy.nPracownikID = ten;
  wszyscy.cNIP = "1234563218";
  wszyscy.cPESEL = "80010112345";
  // The look-back is rounded up to whole years, so an option of 1 to 12 months reaches one year
  // back. Years run upwards, and within a year the records go by ID. The entry zeszloroczny + 1 is
  // the second record of 2024, which relies on numbers being given in sequence.
  EXPECT_EQ(
      przejdz(wszyscy),
      (std::vector<Stanie>{{2024, zeszloroczny}, {2024, zeszloroczny + 1}, {2025, ten}, {2025, poPeselu}}));

  // In the month of entry there is no look-back: only the accounting year.
  wszyscy.nWyplataWNastepnymMiesiacu = 2;
  EXPECT_EQ(przejdz(wszyscy), (std::vector<Stanie>{{2025, ten}, {2025, poPeselu}}));

  // No NIP and no PESEL: the same first name and surname.
  const long long bezNumerow = DopiszPracownika("Nowak", "Anna");
  // A namesake without numbers cannot be told from the first, so both records are expected in the
  // walk.
  DopiszPracownika("Nowak", "Anna");
  ENUMERATORPRACOWNIKA poNazwisku;
  poNazwisku.lWszyscy = true;
  poNazwisku.nWyplataWNastepnymMiesiacu = 2;
  poNazwisku.nPracownikID = bezNumerow;
  poNazwisku.cNazwisko = "Nowak";
  poNazwisku.cImie = "Anna";
  EXPECT_EQ(przejdz(poNazwisku), (std::vector<Stanie>{{2025, bezNumerow}, {2025, bezNumerow + 1}}));
}

TEST_P(PlaceTest, WszystkieDzialalnosciTegoSamegoNipu) {
  if (isSql()) GTEST_SKIP() << "other businesses are the company folders beside this one";
  // Written with dashes here and without them in the other business below: the comparison keeps
  // digits only, so both become 5260250274.
  DopiszWiersz("FIRMA", {{kolumny::FIRMA::NIP, "526-025-02-74"}});
  const long long tutaj = DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::PESEL, "80010112345"}});
  const std::string wlasny = host().KatalogKorzenia;
  const auto inna = [&](const std::string& nazwa, const std::string& nip) {
    // The root folder ends in a separator, so the first parent_path only strips that, and the
    // second gives the folder in which the companies lie side by side.
    const std::string katalog =
        NormalizeFolder((std::filesystem::path(wlasny).parent_path().parent_path() / nazwa).string());
    // The walk passes over a neighbouring folder that has no subfolder for the accounting year.
    std::filesystem::create_directories(katalog + "2025");
    // Restores the host's folders when the lambda ends, so the rows go to the new business and the
    // test carries on in this one.
    HostScope firma;
    host().KatalogKorzenia = katalog;
    host().KatalogDanych = katalog + "2025/";
    DopiszWiersz("FIRMA", {{kolumny::FIRMA::NIP, Value(nip)}});
    return DopiszPracownika("Weber", "Hans", {{kolumny::PRACOW::PESEL, "80010112345"}});
  };
  const long long tamTen = inna("zz-druga", "5260250274");
  // Has a person with the same PESEL but under another company NIP, so it must be missing from the
  // two stops expected below.
  inna("zz-obca", "1111111111");

  ENUMERATORPRACOWNIKA e;
  e.lWszyscy = true;
  e.nWyplataWNastepnymMiesiacu = 2;
  e.lWszystkieDzialalnosci = true;
  e.nPracownikID = tutaj;
  e.cPESEL = "80010112345";
  ASSERT_TRUE(e.Otworz());
  std::vector<std::pair<std::string, long long>> widziane;
  while (e.Nastepny()) {
    widziane.emplace_back(host().KatalogKorzenia, FieldN(kolumny::PRACOW::ID).toLongLong());
    // Written while the walk stands on the record, so the payout should land in the business that
    // is current at that moment.
    DopiszWyplate(FieldN(kolumny::PRACOW::ID).toLongLong(), 1, D(2025, 1, 31), "B", N("20"), N("1"), N("0"));
  }
  e.zamknij();
  ASSERT_EQ(widziane.size(), 2u);
  EXPECT_EQ(widziane[0], std::make_pair(wlasny, tutaj));
  EXPECT_EQ(widziane[1].second, tamTen);
  EXPECT_NE(widziane[1].first, wlasny) << "the other business is current while the walk stands on it";
  EXPECT_EQ(host().KatalogKorzenia, wlasny) << "and this company again afterwards";
  // Counts this company's payouts only. Should both records have the same number, a payout written
  // to the wrong business would make this 2.
  EXPECT_EQ(PLACA::dlaPracownika(tutaj, 1, 2025, "DEKTAR").size(), 1u);
}

TEST_P(PlaceTest, PlatnikFirmaLubWspolnik) {
  DopiszWiersz("FIRMA", {{kolumny::FIRMA::NIP, "526-025-02-74"},
                         {kolumny::FIRMA::NAZWAPELNA, "Przykład#Sp. z o.o."},
                         {kolumny::FIRMA::REGON, "012345678"},
                         {kolumny::FIRMA::MIEJSCOWOS, "Łódź"},
                         {kolumny::FIRMA::POCZTA, "Łódź 1"}});
  const Platnik firma = Platnik::zFirmy();
  EXPECT_TRUE(firma.firma);
  EXPECT_EQ(AllTrim(firma.nazwaPelna), "Przykład#Sp. z o.o.");
  EXPECT_EQ(AllTrim(firma.poczta), "Łódź 1");

  // Added first but second by surname, so that record numbers and list positions differ and cannot
  // be mixed up unnoticed.
  DopiszWiersz("WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Zieliński"}, {kolumny::WSPOLNIK::IMIE, "Piotr"}});
  const long long drugi = DopiszWiersz("WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Adamska"},
                                                    {kolumny::WSPOLNIK::IMIE, "Ewa"},
                                                    {kolumny::WSPOLNIK::DATAURODZE, D(1975, 4, 30)},
                                                    {kolumny::WSPOLNIK::NIP, "1234563218"}});
  const auto wspolnik = Platnik::zWspolnika(drugi);
  ASSERT_TRUE(wspolnik);
  EXPECT_FALSE(wspolnik->firma);
  EXPECT_EQ(AllTrim(wspolnik->nazwisko), "Adamska");
  EXPECT_EQ(wspolnik->dataUrodzenia, D(1975, 4, 30));
  // Zero is the chooser's value for no owner, and it yields no payer.
  EXPECT_FALSE(Platnik::zWspolnika(0));

  OknoModalne okno({300, 100}, "Wybór");
  auto& pole = okno.drawingArea().add<POLEWSPOLNIKA>(Point{10, 10}, Size{200, 20}, "IFT-1");
  pole.create();
  EXPECT_EQ(pole.items(), (std::vector<std::string>{"Adamska Ewa", "Zieliński Piotr"})) << "by surname";
  // The first entry is chosen as soon as the list is filled, and the value is Adamska's record
  // number, not position 1.
  EXPECT_EQ(pole.PobierzDana(), Value(Decimal(drugi)));
  // This 1 is a record number: it chooses Zieliński, who stands at position 2.
  pole.UstawDana(Decimal(1));
  EXPECT_EQ(pole.text(), "Zieliński Piotr");
}

TEST_P(PlaceTest, WyborPracownikaRokuINumerRekordu) {
  const long long b = DopiszPracownika("Borowski", "Jan", {{kolumny::PRACOW::DATA_ZA, D(2025, 3, 1)}});
  // Has no hiring date, so the dismissal in 2023 alone keeps this record out of the 2025 list.
  DopiszPracownika("Abacki", "Odszedł", {{kolumny::PRACOW::DATA_ZW, D(2023, 1, 31)}});
  const long long a = DopiszPracownika("Abacki", "Adam");
  OknoModalne okno({300, 100}, "Wybór");
  auto& roku = okno.drawingArea().add<POLEWYBORUPRACOWNIKAPIT11>(Point{10, 10}, Size{200, 20});
  roku.create();
  EXPECT_EQ(roku.items(), (std::vector<std::string>{"Abacki Adam", "Borowski Jan"}));
  // The record added last comes first by name and is the one chosen at the start.
  EXPECT_EQ(roku.RecNo(), a);
  roku.UstawDana(Decimal(b));
  EXPECT_EQ(roku.RecNo(), b);

  auto& wszyscy = okno.drawingArea().add<POLEWYBORUPRACOWNIKAPIT11>(Point{10, 40}, Size{200, 20});
  // Has to come before create, which fills the list and reads the flag while doing so.
  wszyscy.lWszyscy = true;
  wszyscy.create();
  EXPECT_EQ(wszyscy.numItems(), 3);
}

TEST_P(PlaceTest, FormularzPracownikaPodBlokadaWiersza) {
  const long long id = DopiszPracownika("Weber", "Hans");
  // A record without a form gives empty text, while a number that names no row gives nothing at
  // all.
  EXPECT_EQ(FormularzPracownika::odczytaj(id), std::optional<std::string>(""));
  EXPECT_EQ(FormularzPracownika::zapisz(id, "1,<Deklaracja>ż</Deklaracja>"),
            FormularzPracownika::Zapis::Zapisano);
  // Compared without trimming, unlike the names: the text, with its non-ASCII letter, must come
  // back exactly as written.
  EXPECT_EQ(FormularzPracownika::odczytaj(id), std::optional<std::string>("1,<Deklaracja>ż</Deklaracja>"));
  EXPECT_EQ(FormularzPracownika::zapisz(id + 5, "x"), FormularzPracownika::Zapis::BrakPracownika);
  EXPECT_FALSE(FormularzPracownika::odczytaj(id + 5));

  // The lock is held by a second process, which opens the table for itself, locks the row, reports
  // ready and keeps the lock until it is released. Exit code 1 means that it did not get the lock.
  testing::ChildProcess inny([id](testing::ChildLink& link) {
    OtworzZbior("PRACOW");
    GoTo(id);
    if (!RecLock()) return 1;
    link.ready();
    link.waitForParent();
    return 0;
  });
  // Without this wait the write below could come before the child's lock and succeed.
  ASSERT_TRUE(inny.waitReady());
  EXPECT_EQ(FormularzPracownika::zapisz(id, "2,"), FormularzPracownika::Zapis::Zablokowany);
  // Must precede wait: the child ends only after its parent lets it go.
  inny.release();
  EXPECT_EQ(inny.wait(), 0);
  // The refused write has left the earlier text in place.
  EXPECT_EQ(FormularzPracownika::odczytaj(id), std::optional<std::string>("1,<Deklaracja>ż</Deklaracja>"));
}

TEST_P(PlaceTest, UstawieniaZUstawienFirmy) {
  host().oUstawieniaFirmy->ustaw(platform::ustawienia::PIT11IMIE, "Anna");
  host().oUstawieniaFirmy->ustaw(platform::ustawienia::PLACWPRZOD, Decimal(2));
  EXPECT_EQ(UstawieniaPlac::Pit11ImiePodatnika(), "Anna");
  // Was not set in this test, so the getter must give empty text.
  EXPECT_EQ(UstawieniaPlac::Pit11NazwiskoPodatnika(), "");
  EXPECT_EQ(UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod(), 2);
}

// Tests written with TEST_P run only when instantiated, so this line is what makes those above
// run, once for each backend.
KSIEGI_BOTH_BACKENDS(PlaceTest);

}  // namespace
}  // namespace platform
