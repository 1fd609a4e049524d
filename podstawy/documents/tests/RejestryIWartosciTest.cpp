// Which registers and tax methods apply to a row, and what it brings into the books: the 2022 return
// to the tax book, private rental, cash methods, book values with split columns and cost percentages,
// lump-sum rate positions and the bad-debt relief values.
#include <gtest/gtest.h>

#include "ksiegi/ports/DochodRocznyObliczenia.h"
#include "ksiegi/ports/EwidencjaPrzychodow.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;
using platform::testing::Pola;

using platform::Date;
using platform::Decimal;
using F = FunkcjeKsiegowe;

// Taking the address with auto* compiles only while the name stands for a single function; an
// overload would make the type impossible to deduce. Calls such as d("8.5") go through this
// pointer.
constexpr auto* d = &platform::testing::n;

class Rejestry : public FirmaTestowa {
 protected:
  // KontoKsiegowe is told to forget before the base fixture ends, so nothing it holds about one
  // test's KONTA rows, such as 720 or 701, is carried into the next test.
  void TearDown() override {
    KontoKsiegowe::zapomnij();
    FirmaTestowa::TearDown();
  }
};

TEST_P(Rejestry, PowrotNaKsiazkeWLipcu2022) {
  firma().ryczalt = true;
  firma().powrotNaPkpir = true;
  // The rows of June and July 2022 need that year to exist before they are added.
  utworzRok(2022);
  // The return to the book takes effect on 1 July 2022 and covers the rest of that year at most:
  // 30 June still counts as lump sum, 1 July does not, and a row of July 2023 follows the
  // company's lump-sum flag again.
  const std::pair<Date, bool> przypadki[] = {{Date::fromYmd(2022, 6, 30), true},
                                             {Date::fromYmd(2022, 7, 1), false},
                                             {Date::fromYmd(2023, 7, 1), true}};
  for (const auto& [ksiegowanie, ryczalt] : przypadki) {
    // The row's fields hold just the month and the day, so the year goes in as the last argument.
    DopiszWierszBiezacy("WPISY",
                        {{kolumny::WPISY::KSIEGA, 7},
                         {kolumny::WPISY::MIES_KS, ksiegowanie.month()},
                         {kolumny::WPISY::DZIEN, ksiegowanie.day()}},
                        ksiegowanie.year());
    EXPECT_EQ(F::ryczalt(), ryczalt) << ksiegowanie.toIso();
  }
}

TEST_P(Rejestry, NajemPrywatnyFirmyZKsiazka) {
  firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = true;
  // The private mark sits on the account, not on the row. The row names account 720 and a rental
  // type, and the two have to be brought together to recognise private rental.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 720},
                         {kolumny::KONTA::NAZWA, "Najem prywatny"},
                         {kolumny::KONTA::NAJEM_TYP, 1},
                         {kolumny::KONTA::NAJEM_PRYW, true}});
  // The company has no lump-sum flag set here, yet this row counts as lump sum because it is
  // private rental, even though it sits in column 7.
  DopiszWierszBiezacy(
      "WPISY", {{kolumny::WPISY::KONTO, 720}, {kolumny::WPISY::NAJEM_TYP, 1}, {kolumny::WPISY::KSIEGA, 7}});
  EXPECT_TRUE(F::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego());
  EXPECT_TRUE(F::ryczalt());
  // The same private account with rental type 2 and column 10 stays in the tax book.
  DopiszWierszBiezacy(
      "WPISY", {{kolumny::WPISY::KONTO, 720}, {kolumny::WPISY::NAJEM_TYP, 2}, {kolumny::WPISY::KSIEGA, 10}});
  EXPECT_FALSE(F::ryczalt());
  // The register also depends on the host's accounting year: with 2022 the rental row no longer
  // qualifies, although the account and its type are unchanged and the row itself is added to
  // 2024.
  platform::host().RokKsiegowy = 2022;
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KONTO, 720}, {kolumny::WPISY::NAJEM_TYP, 1}}, 2024);
  EXPECT_FALSE(F::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego());
}

TEST_P(Rejestry, MetodyKasowe) {
  // Each of the first two rows has one obstacle, the TP mark or an empty NIP, while KAS_PIT is set
  // throughout. The third row has neither obstacle and passes.
  DopiszWierszBiezacy(
      "WPISY",
      {{kolumny::WPISY::TP, true}, {kolumny::WPISY::NIP, "5260250274"}, {kolumny::WPISY::KAS_PIT, true}});
  EXPECT_FALSE(F::MoznaZastosowacKasowyPIT());
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NIP, ""}, {kolumny::WPISY::KAS_PIT, true}});
  EXPECT_FALSE(F::MoznaZastosowacKasowyPIT());
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NIP, "5260250274"}, {kolumny::WPISY::KAS_PIT, true}});
  EXPECT_TRUE(F::MoznaZastosowacKasowyPIT());

  // The array counts months from 0. The month's flag is not enough by itself: the answer turns
  // true only when wVat is set as well, and April, whose flag is not set, stays false.
  firma().MetodaKasowa[2] = true;                            // March
  EXPECT_FALSE(F::MetodaKasowa(Date::fromYmd(2024, 3, 5)));  // not a VAT payer
  firma().wVat = true;
  EXPECT_TRUE(F::MetodaKasowa(Date::fromYmd(2024, 3, 5)));
  EXPECT_FALSE(F::MetodaKasowa(Date::fromYmd(2024, 4, 5)));
  // An empty date has to give a plain false.
  EXPECT_FALSE(F::MetodaKasowaNaPodstawieRozrachunkow(Date()));

  // Neither number decides alone. Type 4 is outside Poland in register 1 but not in register 2,
  // while type 5 is the other way round.
  const struct {
    int typ, rejestr;
    bool poza;
  } kraje[] = {{4, 1, true},  {6, 1, true},  {4, 2, false}, {5, 2, true},
               {10, 7, true}, {5, 8, false}, {5, 1, false}};
  // The failure message runs the two numbers together, so 107 means type 10 in register 7.
  for (const auto& k : kraje)
    EXPECT_EQ(F::krajOpodatkowaniaPozaPolska(k.typ, k.rejestr), k.poza) << k.typ << k.rejestr;
}

TEST_P(Rejestry, WartoscKsiegowaKosztuZProcentemIKolumnami) {
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 13},
                                {kolumny::WPISY::REJESTR, 2},
                                {kolumny::WPISY::NETTO22, d("100")},
                                {kolumny::WPISY::VAT22, d("23")},
                                {kolumny::WPISY::BRUTTO, d("123")},
                                {kolumny::WPISY::BEZKUP_P, 25}});
  // The total is the net 100, with the VAT of 23 left out and the percentage not yet applied.
  // BEZKUP_P 25 then takes off a quarter, which leaves 75. Column 10 gets zero because the row
  // belongs to column 13.
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(), d("100"));
  EXPECT_EQ(F::wartoscKsiegowa(), d("75"));
  EXPECT_EQ(F::wartoscKsiegowa(13), d("75"));
  EXPECT_EQ(F::wartoscKsiegowa(10), Decimal());

  // The same split into K_13 and K_16: column 16 is kept apart.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 13},
                                {kolumny::WPISY::REJESTR, 2},
                                {kolumny::WPISY::NETTO22, d("100")},
                                {kolumny::WPISY::VAT22, d("23")},
                                {kolumny::WPISY::BRUTTO, d("123")},
                                {kolumny::WPISY::K_13, d("60")},
                                {kolumny::WPISY::K_16, d("40")}});
  // By default column 16 is left out, so the total is 60 and asking for column 16 itself gives
  // zero. With the four flags passed as false its 40 becomes visible.
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(), d("60"));
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(16), Decimal());
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(16, false, false, false, false), d("40"));
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(13), d("60"));

  // Revenue keeps its whole value; outside the VAT registers the gross amount counts.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 7},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::BRUTTO, d("500")},
                                {kolumny::WPISY::BEZKUP_P, 25}});
  // The 25 percent in BEZKUP_P applies to costs, so revenue in column 7 stays at 500.
  EXPECT_EQ(F::wartoscKsiegowa(), d("500"));
  // A VAT register row without net or VAT amounts falls back to its gross amount, so the value is
  // 80 and not zero.
  DopiszWierszBiezacy(
      "WPISY",
      {{kolumny::WPISY::KSIEGA, 13}, {kolumny::WPISY::REJESTR, 2}, {kolumny::WPISY::BRUTTO, d("80")}});
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(), d("80"));

  // Column 16 alone, without split columns.
  DopiszWierszBiezacy(
      "WPISY",
      {{kolumny::WPISY::KSIEGA, 16}, {kolumny::WPISY::REJESTR, 0}, {kolumny::WPISY::BRUTTO, d("70")}});
  // The exclusion of column 16 also holds when the row's own column is the source: zero by
  // default, and the gross 70 with the flags off.
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(), Decimal());
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(0, false, false, false, false), d("70"));
}

// Layout 1 offers column 12 for a cost: an amount split into it is read from it like any other column,
// neither lost nor counted twice, whatever the row's own column.
TEST_P(Rejestry, KolumnaDwunastaWRozbiciuKosztu) {
  // In the third case the row's own column is 13 but the whole 100 is split into column 12, so
  // column 13 must give 0 rather than fall back to the gross amount. In the last case the 40 in
  // column 16 stays out of the total, which leaves 60.
  const struct {
    int ksiega;
    const char *k12, *k13, *k16;
    const char *wartosc12, *wartosc13, *calkowita;
  } przypadki[] = {
      {13, "30", "70", "0", "30", "70", "100"},
      {12, "30", "70", "0", "30", "70", "100"},
      {13, "100", "0", "0", "100", "0", "100"},
      {12, "60", "0", "40", "60", "0", "60"},
  };
  for (const auto& p : przypadki) {
    DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, p.ksiega},
                                  {kolumny::WPISY::REJESTR, 0},
                                  {kolumny::WPISY::BRUTTO, d("100")},
                                  {kolumny::WPISY::K_12, d(p.k12)},
                                  {kolumny::WPISY::K_13, d(p.k13)},
                                  {kolumny::WPISY::K_16, d(p.k16)}});
    // The label shows the row's column and then the split, for example 13 30/70/0, because several
    // cases share the same amounts.
    const std::string opis = std::to_string(p.ksiega) + " " + p.k12 + "/" + p.k13 + "/" + p.k16;
    EXPECT_EQ(F::wartoscKsiegowa(12, false, false, false, false), d(p.wartosc12)) << opis;
    EXPECT_EQ(F::wartoscKsiegowa(13, false, false, false, false), d(p.wartosc13)) << opis;
    // The total is asked with the default flags, unlike the two single columns above, and so
    // leaves column 16 out.
    EXPECT_EQ(F::wartoscKsiegowaCalkowita(), d(p.calkowita)) << opis;
  }
}

TEST_P(Rejestry, WartoscZKolumnPrzyOsobnymKursieVat) {
  // KURS 4.3 and KURSV 4.25 differ, so the net amount of 999 is not used and the split columns are
  // added up instead: 10 + 1 + 2 + 3 + 4 = 20, and 120 once column 16 with its 100 is let in.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 10},
                                {kolumny::WPISY::REJESTR, 2},
                                {kolumny::WPISY::KURS, d("4.3")},
                                {kolumny::WPISY::KURSV, d("4.25")},
                                {kolumny::WPISY::NETTO22, d("999")},
                                {kolumny::WPISY::K_10, d("10")},
                                {kolumny::WPISY::K_11, d("1")},
                                {kolumny::WPISY::K_12, d("2")},
                                {kolumny::WPISY::K_13, d("3")},
                                {kolumny::WPISY::K_14, d("4")},
                                {kolumny::WPISY::K_16, d("100")}});
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(), d("20"));
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(0, false, false, false, false), d("120"));
}

TEST_P(Rejestry, StawkiRyczaltuWKolumnach) {
  firma().ryczalt = true;
  // Rate position 3 is kept in column K_9, an offset of 6. The gross amount repeats the same 500
  // and must not be added to it. Positions 5 and 6 have nothing in their columns and give zero.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 3},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::K_9, d("500")},
                                {kolumny::WPISY::BRUTTO, d("500")}});
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(3), d("500"));
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(5), Decimal());
  EXPECT_EQ(F::wartoscKsiegowaCalkowita(6), Decimal());
}

TEST_P(Rejestry, StawkiRokuIKwotaWgStawki) {
  // The lump sum is switched on in both the host and the company. Only the host's switch is turned
  // off at the end, and that alone makes the rates come back empty.
  platform::host().Ryczalt = true;
  firma().ryczalt = true;
  // Position 3 is left without a rate. Three rates are set and 3 is returned, while the rate of
  // position 4 is found at index 3, so a gap does not move later rates forward.
  DopiszWiersz("ROK", {{kolumny::ROK::ROK_KS, 2024},
                       {kolumny::ROK::STAWKAR1, 17},
                       {kolumny::ROK::STAWKAR2, 15},
                       {kolumny::ROK::STAWKAR4, d("8.5")},
                       {kolumny::ROK::SUMAR1, 3}});
  StawkiRyczaltu stawki{};
  EXPECT_EQ(POBIERZSTAWKI(stawki), 3);
  EXPECT_EQ(stawki[3], d("8.5"));
  const auto struktura = POBIERZSTRUKTURERYCZALTU();
  // The size is a fatal check because the elements are indexed right after it. Rates and sums
  // alternate, with STAWKAR1 at 0 and SUMAR1 at 1.
  ASSERT_EQ(struktura.size(), 18u);
  EXPECT_EQ(struktura[0].first, "STAWKAR1");
  EXPECT_EQ(struktura[1], std::make_pair(std::string("SUMAR1"), d("3")));
  // Positions count from 1 here, unlike the array, so 4 is the rate of 8.5.
  EXPECT_EQ(STAWKARYCZALTUFORMATUJ(4), "8.5%");

  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 4},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::K_10, d("200")},
                                {kolumny::WPISY::BRUTTO, d("200")}});
  // The rate is matched with the year's rates to find its position: 8.5 is position 4, whose
  // amount lies in K_10. A rate of 3 is not among those set for the year, so it brings zero.
  EXPECT_EQ(KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(d("8.5")), d("200"));
  EXPECT_EQ(KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(d("3")), Decimal());

  platform::host().Ryczalt = false;
  // The array still holds the rates read above, so the zero at index 0, where 17 was, shows that
  // the call clears it as well as returning 0.
  EXPECT_EQ(POBIERZSTAWKI(stawki), 0);
  EXPECT_EQ(stawki[0], Decimal());
}

TEST_P(Rejestry, WartosciZestawieniaKgw) {
  // The letter that the report sorts by is found in the account's name, here "lit. a"; the row
  // carries nothing but the account number.
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 701},
                         {kolumny::KONTA::NAZWA, "Sprzedaż art. 24 ust. 1 pkt 1 lit. a"}});
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KONTO, 701},
                                {kolumny::WPISY::KSIEGA, 7},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::BRUTTO, d("300")},
                                {kolumny::WPISY::K_7, d("300")}});
  EXPECT_EQ(F::WartoscKsiegowaKgw(7, "a"), d("300"));
  EXPECT_EQ(F::WartoscKsiegowaKgw(7, "b"), Decimal());
  // A range takes in the letters between its ends, so a-d includes a. With no letter given the
  // amount is not filtered at all.
  EXPECT_EQ(F::WartoscKsiegowaKgw(7, "a-d"), d("300"));
  EXPECT_EQ(F::WartoscKsiegowaKgw(7), d("300"));
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 10},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::BRUTTO, d("90")},
                                {kolumny::WPISY::K_10, d("50")},
                                {kolumny::WPISY::K_14, d("25")},
                                {kolumny::WPISY::K_16, d("15")}});
  // Column 10 of this report takes K_14 in as well, 50 + 25 = 75, while the 15 of K_16 is reported
  // under its own column.
  EXPECT_EQ(F::WartoscKsiegowaKgw(10), d("75"));
  EXPECT_EQ(F::WartoscKsiegowaKgw(16), d("15"));
}

TEST_P(Rejestry, UlgaNaZleDlugi) {
  firma().pkpir = true;
  // The sign works in opposite directions: negative revenue lowers the base and positive revenue
  // raises it, while a negative cost raises the base and a positive one lowers it. The amount
  // comes back without its sign, so -1000 in column 7 lowers the base by 1000, and 0 moves neither
  // side.
  struct {
    int ksiega;
    const char* wartosc;
    const char* zmniejsza;
    const char* zwieksza;
  } przypadki[] = {{7, "-1000", "1000", "0"},
                   {7, "1000", "0", "1000"},
                   {10, "-500", "0", "500"},
                   {10, "500", "500", "0"},
                   {10, "0", "0", "0"}};
  for (const auto& p : przypadki) {
    DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, p.ksiega},
                                  {kolumny::WPISY::ZLY_DLUG, true},
                                  {kolumny::WPISY::REJESTR, 0},
                                  {kolumny::WPISY::BRUTTO, d(p.wartosc)}});
    EXPECT_TRUE(F::ulgaNaZleDlugi());
    EXPECT_EQ(F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe(), d(p.zmniejsza))
        << p.ksiega << p.wartosc;
    EXPECT_EQ(F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe(), d(p.zwieksza))
        << p.ksiega << p.wartosc;
  }
  // Document type 17 counts as bad-debt relief without the ZLY_DLUG mark. The lump-sum variant
  // stays false, as the company keeps the tax book.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 10},
                                {kolumny::WPISY::TYP_FAKT, 17},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::BRUTTO, d("5")}});
  EXPECT_TRUE(F::ulgaNaZleDlugi());
  EXPECT_FALSE(F::ulgaNaZleDlugiWRyczalcie());
  // The mark needs a book column: with KSIEGA 0 the row is no relief.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 0}, {kolumny::WPISY::ZLY_DLUG, true}});
  EXPECT_FALSE(F::ulgaNaZleDlugi());

  // Under the lump sum the relief changes revenue instead of the tax base. The -250 therefore
  // shows up as 250 in the method that lowers revenue, and the methods for the base give zero.
  firma().pkpir = false;
  firma().ryczalt = true;
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 3},
                                {kolumny::WPISY::ZLY_DLUG, true},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::BRUTTO, d("-250")}});
  EXPECT_FALSE(F::ulgaNaZleDlugi());
  EXPECT_EQ(F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe(), Decimal());
  EXPECT_EQ(F::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod(), d("250"));
  EXPECT_EQ(F::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod(), Decimal());
}

// The yearly income's two sources, as stand-ins: the lump-sum register and the tax book of a year.
class PrzychodTestowy : public platform::Object {
 public:
  explicit PrzychodTestowy(int rok) : rok(rok) {}
  std::string className() const override { return "DochodRocznyObliczenia"; }
  int rok;
  // Guards the order of calls: nPrzychod answers zero until przygotuj has run, so reading the
  // income too early would fail the test.
  bool przygotowany = false;
};

TEST_P(Rejestry, PrzychodRokuZKsiazkiLubRyczaltu) {
  namespace ewidencja = ksiegi::ports::EwidencjaPrzychodow;
  namespace dochod = ksiegi::ports::DochodRocznyObliczenia;
  // The checks inside the function confirm what it is called with: the first and last day of 2023,
  // partner 0 and rental false. The last two are optional values, and an empty one would not equal
  // 0 or false.
  platform::ClassRegistrar ewidencjaPrzychodow{
      platform::ClassDef(ewidencja::klasa)
          .classMethod(ewidencja::przychodZaOkres,
                       [](const Date& od, const Date& do_, std::optional<long long> wspolnik,
                          std::optional<bool> zNajmem, std::optional<bool>, const platform::Value&) {
                         EXPECT_EQ(od, Date::fromYmd(2023, 1, 1));
                         EXPECT_EQ(do_, Date::fromYmd(2023, 12, 31));
                         EXPECT_EQ(wspolnik, 0);
                         EXPECT_EQ(zNajmem, false);
                         return Decimal(1000);
                       })};
  // The income equals the year the object was created with, so the expected 2024 proves both that
  // the right year was passed and that the object was prepared first.
  platform::ClassRegistrar dochodRoczny{
      platform::ClassDef(dochod::klasa)
          .creates(dochod::nowy, [](int rok) { return std::make_shared<PrzychodTestowy>(rok); })
          .method(dochod::przygotuj, [](PrzychodTestowy& p) { p.przygotowany = true; })
          .method(dochod::nPrzychod,
                  [](PrzychodTestowy& p) { return p.przygotowany ? Decimal(p.rok) : Decimal(); })};
  // The FIRMA row of the year asked about chooses the source: 2023 is marked as lump sum and gets
  // 1000 from the register, 2024 is not and gets its income from the tax book.
  DopiszWiersz("FIRMA", {{kolumny::FIRMA::RYCZALT, true}}, 2023);
  DopiszWiersz("FIRMA", {{kolumny::FIRMA::RYCZALT, false}}, 2024);
  EXPECT_EQ(F::przychodRoku(2023, false), Decimal(1000));
  EXPECT_EQ(F::przychodRoku(2024), Decimal(2024));
  {
    // The block ends this dialog script before the next one is set up for another message.
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie,
          "Nie można obliczyć kwoty przychodu za rok 2019. Brak wprowadzonych danych."}});
    EXPECT_FALSE(F::przychodRoku(2019).has_value());
  }
  // With the year created, 2022 gets past the missing-data message expected for 2019. The test
  // adds no FIRMA row for it, and the failure expected is a different one. In both cases the
  // result is empty, not zero.
  utworzRok(2022);
  platform::ScriptedDialogs dialogi(
      {{platform::DialogKind::Niepowodzenie,
        "Nie można obliczyć kwoty przychodu za rok 2022. Nie można odnaleźć roku."}});
  EXPECT_FALSE(F::przychodRoku(2022).has_value());
}

// A lump-sum register asks a row's values at all rates at once: they equal the values asked code by
// code, and the whole document's value, on rows of every branch (rate columns, a partner's share
// columns, the net or gross amount, a VAT exchange rate of its own, the cost percentage, no rate, the
// tax book).
TEST_P(Rejestry, WartosciKsiegoweNaRazRowneWartosciomPoKolei) {
  static const platform::Column k9Wspolnika("K_9_WSP"), nieodliczony("VAT_NIEODA");
  std::string wspolnika;
  // Adds the partner's columns K_7_WSP to K_16_WSP to the table definition, one for each book
  // column from 7 to 16.
  for (int k = 7; k <= 16; ++k) wspolnika += "K_" + std::to_string(k) + "_WSP N 18 10\n";
  AddTables("TABLE WSPTEST YEAR\nROK_KS N 4\nVAT_NIEODA N 15 2\n" + kolumnyDokumentu() + wspolnika + "END\n");
  namespace W = kolumny::WPISY;
  // The expected total serves two checks: the value returned by the call for all rates at once,
  // and the value of the document asked without a column.
  struct Przypadek {
    const char* opis;
    bool ryczalt;
    const char* tabela;
    Pola pola;
    const char* calkowita;
  };
  // "sam VAT" has a VAT amount but no net and gives 0, while "rejestr bez kwot" has neither and
  // falls back to the gross 77. An empty KURSV does not count as a separate rate, so the net 100
  // is used. 99.99 less 33 percent is 66.9933, rounded to 66.99. "VAT nieodliczony" takes the 23
  // off the 100. "ksiazka" drops K_16 and then takes a quarter off 60, which gives 45.
  const Przypadek przypadki[] = {
      {"stawka w kolumnie",
       true,
       "WPISY",
       {{W::KSIEGA, 3}, {W::K_9, d("500")}, {W::BRUTTO, d("500")}},
       "500"},
      {"dwie stawki w kolumnach",
       true,
       "WPISY",
       {{W::KSIEGA, 1}, {W::K_7, d("60")}, {W::K_10, d("40")}, {W::BRUTTO, d("100")}},
       "100"},
      {"netto rejestru VAT",
       true,
       "WPISY",
       {{W::KSIEGA, 3}, {W::REJESTR, 1}, {W::NETTO22, d("100")}, {W::VAT22, d("23")}, {W::BRUTTO, d("123")}},
       "100"},
      {"sam VAT",
       true,
       "WPISY",
       {{W::KSIEGA, 3}, {W::REJESTR, 1}, {W::VAT22, d("23")}, {W::BRUTTO, d("23")}},
       "0"},
      {"rejestr bez kwot", true, "WPISY", {{W::KSIEGA, 3}, {W::REJESTR, 1}, {W::BRUTTO, d("77")}}, "77"},
      {"osobny kurs VAT",
       true,
       "WPISY",
       {{W::KSIEGA, 3},
        {W::REJESTR, 1},
        {W::KURS, d("4.3")},
        {W::KURSV, d("4.25")},
        {W::NETTO22, d("999")},
        {W::K_9, d("10")},
        {W::K_16, d("5")}},
       "15"},
      {"kurs VAT pusty",
       true,
       "WPISY",
       {{W::KSIEGA, 3}, {W::REJESTR, 1}, {W::KURS, d("4.3")}, {W::NETTO22, d("100")}, {W::VAT22, d("23")}},
       "100"},
      {"procent kosztu",
       true,
       "WPISY",
       {{W::KSIEGA, 3}, {W::BRUTTO, d("99.99")}, {W::BEZKUP_P, 33}},
       "66.99"},
      {"bez stawki", true, "WPISY", {{W::BRUTTO, d("50")}}, "50"},
      {"udzial wspolnika",
       true,
       "WSPTEST",
       {{W::KSIEGA, 3}, {k9Wspolnika, d("250.5")}, {W::BRUTTO, d("500")}},
       "500"},
      {"VAT nieodliczony",
       true,
       "WSPTEST",
       {{W::KSIEGA, 3},
        {W::REJESTR, 1},
        {W::BEZODL, d("100")},
        {nieodliczony, d("23")},
        {W::BRUTTO, d("100")}},
       "77"},
      {"ksiazka",
       false,
       "WPISY",
       {{W::KSIEGA, 13},
        {W::REJESTR, 2},
        {W::NETTO22, d("100")},
        {W::VAT22, d("23")},
        {W::K_13, d("60")},
        {W::K_16, d("40")},
        {W::BEZKUP_P, 25}},
       "45"},
  };
  // The order carries no meaning, but each value is returned at the index of its code, so both
  // lists must be walked with the same index.
  const std::vector<int> kody{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 5, 13, 16};
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Set for each case because the last one is a tax book row; the flag would otherwise stay as
    // the previous case left it.
    firma().ryczalt = p.ryczalt;
    DopiszWierszBiezacy(p.tabela, p.pola);
    // The result buffer is given the same length as the list of codes before the call that fills
    // it.
    std::vector<Decimal> wartosci(kody.size());
    F::KwotyWiersza odczytane;
    EXPECT_EQ(F::wartosciKsiegowe(kody, wartosci, &odczytane), d(p.calkowita));
    EXPECT_EQ(F::wartoscKsiegowa(), d(p.calkowita));
    // Asking code by code is the reference: a difference here means that the joint calculation
    // took another branch than the single one for this code.
    for (size_t i = 0; i < kody.size(); ++i) EXPECT_EQ(wartosci[i], F::wartoscKsiegowa(kody[i])) << kody[i];
    // What it read is the row's, for a copy of the row to compare with.
    for (size_t i = 0; i < odczytane.kolumny.size(); ++i) {
      // Index 0 stands for K_7, hence the offset of 7. An empty entry means the column was not
      // read for this row, so there is nothing to compare.
      if (odczytane.kolumny[i]) {
        EXPECT_EQ(*odczytane.kolumny[i], platform::FieldN("K_" + std::to_string(i + 7))) << "K_" << i + 7;
      }
    }
    // The gross amount is optional too, since a row valued from other fields may not need it.
    if (odczytane.brutto) {
      EXPECT_EQ(*odczytane.brutto, platform::FieldN(W::BRUTTO));
    }
  }
}

// Runs every test of this suite with the parameters the macro supplies, so the expected values
// have to hold for all of them.
KSIEGI_BOTH_BACKENDS(Rejestry);

}  // namespace
}  // namespace podstawy::testy
