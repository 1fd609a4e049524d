// The compound fields inside the entry editor, on both backends: amounts typed into the VAT lines and
// the book columns are saved, come back on reopening (with the view after deductions switched on and
// off between) and are saved again unchanged; what the fields mend: a refused deduction view, the
// bad-debt date of another register, amounts of lines the document no longer shows.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/PoleKolumnPKPiR.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/entry/tests/FirmaWpisow.h"
#include "ksiegi/entry/tests/FormularzWpisu.h"
#include "ksiegi/entry/vat/PoleStawekVAT.h"
#include "ksiegi/entry/vat/PozycjaPolaStawek.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/STVAT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEWYBORUWSPOLNIKA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Window.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

// Each test drives a real EdycjaWpisu with scripted dialogs: it fills the header, sets the
// register or transaction type, types amounts into PoleStawekVAT and PoleKolumn, presses OK and
// reads the stored row back. Three tests share wTeIZPowrotem, which adds the reopening and the
// second save, and pass it only their own typing and checking steps. Handlers such as WlaczeniePol
// and zmianaTypuTransakcji are called right after the value they depend on, before any amount is
// entered. The last fixture works without the editor, on a PoleStawekVAT placed directly in a
// window, and with its own rate table.
Decimal d(const char* tekst) { return Decimal::parse(tekst); }

class PolaZlozoneWEdytorzeTest : public FirmaWpisow {
 protected:
  // An amount column of the stored row of that number.
  Decimal liczba(const std::string& numer, const platform::Column& c) {
    platform::KontekstZbioru q;
    // A missing row gives -999999 instead of zero, so a document that was never saved cannot pass
    // a check that expects 0.00.
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {platform::host().RokKsiegowy, numer}))
      return Decimal(-999999);
    return platform::FieldN(c);
  }
  void poOdliczeniach(EdycjaWpisu& e, bool po) {
    e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::PoOdliczeniach).check(po);
  }

  // Types the document, saves it; reopens it (the view after deductions on and off between), checks
  // it, and saves it again: the row must come back byte for byte.
  void wTeIZPowrotem(const std::string& numer, const std::function<void(EdycjaWpisu&)>& wpisz,
                     const std::function<void(EdycjaWpisu&)>& sprawdz) {
    {
      // The inner block ends the editor and its dialogs before the stored row is read, so the
      // snapshot below is taken from a finished save.
      ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu e;
      e.show();
      wpisz(e);
      e.button("OK").press();
      // ASSERT returns only from this helper, not from the test that called it; the caller's later
      // checks still run and may report further failures.
      ASSERT_EQ(e.status(), 0) << "saved and closed";
    }
    const auto zapisany = wiersz(numer);
    ASSERT_FALSE(zapisany.empty());
    // The area opened here serves the reopened editor and the second save, and is closed at the
    // very end of the helper.
    const int obszar = otworzNa(numer);
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord(numer));
      ponownie.show();
      sprawdz(ponownie);
      // Both compound fields are asked as well as the editor, so a failure shows which of them
      // took a loaded value for a change.
      const auto bezZmian = [&] {
        EXPECT_FALSE(ponownie.PoleStawekVAT->SaZmiany());
        EXPECT_FALSE(ponownie.PoleKolumn->SaZmiany());
        EXPECT_FALSE(ponownie.SaZmiany());
      };
      // This first check comes before anything is touched: loading the row must not count as
      // editing it.
      bezZmian();
      poOdliczeniach(ponownie, true);
      EXPECT_TRUE(ponownie.PoleStawekVAT->poOdliczeniach());
      EXPECT_FALSE(ponownie.PoleStawekVAT->isEnabled()) << "the amounts after deductions take no input";
      poOdliczeniach(ponownie, false);
      EXPECT_FALSE(ponownie.PoleStawekVAT->poOdliczeniach());
      // The amounts are checked a second time because switching the view back has to restore them;
      // the check for changes alone would not prove the values.
      sprawdz(ponownie);
      bezZmian();  // the view after deductions changes nothing
      {
        platform::Transakcja t;
        // The area and the record are selected again before ZapiszZmiany, which is called directly
        // here and not through the OK button. If it refuses, ASSERT leaves the block and the
        // commit is not reached.
        platform::Wybierz(obszar);
        ASSERT_TRUE(platform::GoTo(rekord(numer)));
        ASSERT_TRUE(ponownie.ZapiszZmiany());
        t.commit();
      }
      ponownie.destroy();
    }
    const auto znowu = wiersz(numer);
    // The whole row is compared, so a column that the test does not name is covered as well.
    EXPECT_EQ(znowu, zapisany) << "saved again, the row is the same";
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  }
};

TEST_P(PolaZlozoneWEdytorzeTest, TaxBookPurchaseWithThreeRatesNoDeductionAndASplitCostColumn) {
  // Both partners have the same surname, so the text typed into the PESEL field below has to pick
  // the right one by the first name too.
  firma().aWspolnik = {{"44051401458", "Nowak", "Jan"}, {"60031801234", "Nowak", "Anna"}};
  const auto wpisz = [this](EdycjaWpisu& e) {
    naglowek(e, "FZ/1/2024");
    e.Pole[PoleWpisu::Rejestr]->UstawDana(2);
    e.WlaczeniePol();
    e.Pole[PoleWpisu::Ksiega]->UstawDana(14);
    e.ZmianaKsiegi();
    kwota(e.PoleStawekVAT, k::NETTO22).enter("100");  // the VAT follows the net at the rate
    kwota(e.PoleStawekVAT, k::NETTO07).enter("50");
    kwota(e.PoleStawekVAT, k::NETTO03).enter("20");
    // The line without deduction adds its 12.30 to the net, while the VAT of 2.30 typed next to it
    // stays out of the total: 100 + 50 + 20 + 12.30 = 182.30, and 23 + 4 + 1 = 28.
    kwota(e.PoleStawekVAT, k::BEZODL).enter("12,30");
    kwota(e.PoleStawekVAT, k::VAT_BEZODL).enter("2,30");
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT22), d("23"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT07), d("4"));
    EXPECT_EQ(e.razem(), d("210.30")) << "net 182.30 plus the VAT that counts, 28";
    kwota(e.PoleKolumn, k::K_10).enter("70");
    // Column 14 was chosen with Ksiega, so it holds the remainder: 182.30 - 70 = 112.30. It
    // follows what is typed into K_10, which is why it takes no input itself.
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_14), d("112.30"))
        << "the chosen column takes the net less the others";
    EXPECT_FALSE(kwota(e.PoleKolumn, k::K_14).isEnabled()) << "computed, not typed";
    e.PoleKolumn->pole(k::PESEL)->type("Nowak Anna");
    // The view after deductions on and off gives every amount back.
    poOdliczeniach(e, true);
    poOdliczeniach(e, false);
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_10), d("70"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::NETTO22), d("100"));
    EXPECT_TRUE(kwota(e.PoleKolumn, k::K_10).isEnabled());
  };
  const auto sprawdz = [](EdycjaWpisu& e) {
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::NETTO22), d("100"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT03), d("1"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::BEZODL), d("12.30"));
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_10), d("70"));
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_14), d("112.30"));
    EXPECT_EQ(e.PoleKolumn->pole(k::PESEL)->PobierzDana(), Value("60031801234"));
    EXPECT_EQ(e.razem(), d("210.30"));
  };
  wTeIZPowrotem("FZ/1/2024", wpisz, sprawdz);
  EXPECT_EQ(liczba("FZ/1/2024", k::K_14), d("112.30"));
  EXPECT_EQ(liczba("FZ/1/2024", k::VAT_BEZODL), d("2.30"));
  // "Nowak Anna" was typed, but the row keeps the partner's number, not the name.
  EXPECT_EQ(kolumna("FZ/1/2024", k::PESEL), "60031801234");
}

TEST_P(PolaZlozoneWEdytorzeTest, OssSaleInDollarsWithItsEuroRate) {
  const auto wpisz = [](EdycjaWpisu& e) {
    naglowek(e, "OSS/1/2024", "12.03.2024", "MULLER");
    e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
    e.WlaczeniePol();
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(21);
    // The type has to be 21 and its handler run before the amounts are typed, because that gives
    // code 22 the rate of 19 % instead of the domestic one.
    e.zmianaTypuTransakcji();
    pole(e, PoleWpisu::Waluta).enter("USD");
    pole(e, PoleWpisu::Kurs).enter("4,0000");
    // The list of lines is read through the concrete class. The ASSERTs return only from this
    // lambda, so the helper would still go on to press OK.
    const auto* p = dynamic_cast<PoleStawekVAT*>(e.PoleStawekVAT);
    ASSERT_NE(p, nullptr);
    // The fifth line depends on the currency set above: a list in EUR has no euro rate line.
    ASSERT_EQ(p->pozycje().size(), 5u) << "19 %, 7 %, 0 %, exempt, the euro rate";
    EXPECT_EQ(p->pozycje().back()->Opis(), "Kurs EUR/USD");
    kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
    kwota(e.PoleStawekVAT, k::NETTO07).enter("50");
    kwota(e.PoleStawekVAT, k::KURS_EUR).enter("0,9200");
    // The VAT follows the country's rates: 100 at 19 % gives 19, and 50 at 7 % gives 3.50.
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT22), d("19"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT07), d("3.50"));
  };
  const auto sprawdz = [](EdycjaWpisu& e) {
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::NETTO22), d("100"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::VAT07), d("3.50"));
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::KURS_EUR), d("0.92"));
    // The same rate is read by its column through the compound field, not only from the line's own
    // input.
    EXPECT_EQ(e.PoleStawekVAT->PobierzDana(k::KURS_EUR).toNumber(), d("0.92"));
    EXPECT_EQ(e.PoleStawekVAT->PobierzNetto(0), Decimal()) << "the euro rate is no amount of the 0 % line";
  };
  wTeIZPowrotem("OSS/1/2024", wpisz, sprawdz);
  EXPECT_EQ(liczba("OSS/1/2024", k::KURS_EUR), d("0.92"));
  EXPECT_EQ(liczba("OSS/1/2024", k::VAT22), d("19.00"));
  EXPECT_EQ(liczba("OSS/1/2024", k::KURSV), Decimal()) << "kept in dollars: no VAT rate of its own";
  // Opened and closed unchanged: no question, nothing written.
  const auto zapisany = wiersz("OSS/1/2024");
  const int obszar = otworzNa("OSS/1/2024");
  {
    ScriptedDialogs dialogi;
    dialogi.strict();
    EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord("OSS/1/2024"));
    ponownie.show();
    EXPECT_FALSE(ponownie.SaZmiany());
    // The helper saved through ZapiszZmiany; this presses OK on an untouched document and expects
    // it to close with status 0 and leave the row as it was.
    ponownie.button("OK").press();
    EXPECT_EQ(ponownie.status(), 0);
  }
  EXPECT_EQ(wiersz("OSS/1/2024"), zapisany);
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
}

TEST_P(PolaZlozoneWEdytorzeTest, LumpSumSaleSplitOverTwoRates) {
  // The lump-sum setting is held in two places, the company and the host, and the test sets both
  // before any editor is created.
  firma().ryczalt = true;
  platform::host().Ryczalt = true;
  // The book code chosen below selects among these rates: code 4 is STAWKAR4, 8.5 %. The row must
  // exist before the editor is opened.
  DopiszWiersz("ROK", {{kolumny::ROK::ROK_KS, 2024},
                       {kolumny::ROK::STAWKAR1, 17},
                       {kolumny::ROK::STAWKAR2, 15},
                       {kolumny::ROK::STAWKAR4, d("8.5")}});
  const auto wpisz = [](EdycjaWpisu& e) {
    naglowek(e, "R/1/2024");
    e.Pole[PoleWpisu::Ksiega]->UstawDana(4);
    e.ZmianaKsiegi();
    ASSERT_NE(e.PoleKolumn->pole(k::K_10), nullptr) << "the rate of code 4 (8.5 %) writes K_10";
    pole(e, PoleWpisu::Razem).enter("1000");
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_10), d("1000")) << "the total goes into the chosen rate";
    // Unlike the tax book test, the chosen column is no remainder here: typing 300 leaves K_10 at
    // 1000 and raises the total to 1300, where a remainder would drop to 700.
    kwota(e.PoleKolumn, k::K_7).enter("300");
    EXPECT_EQ(e.razem(), d("1300")) << "outside the registers the rates add up to the total";
  };
  const auto sprawdz = [](EdycjaWpisu& e) {
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_7), d("300"));
    EXPECT_EQ(wartosc(e.PoleKolumn, k::K_10), d("1000"));
    EXPECT_EQ(e.razem(), d("1300"));
  };
  wTeIZPowrotem("R/1/2024", wpisz, sprawdz);
  EXPECT_EQ(liczba("R/1/2024", k::K_7), d("300.00"));
  EXPECT_EQ(liczba("R/1/2024", k::K_10), d("1000.00"));
}

TEST_P(PolaZlozoneWEdytorzeTest, ARefusedDeductionViewLeavesTheBoxUnticked) {
  // The script expects one failure message about the deduction value; the 150 entered below is
  // what brings it up when the view is switched on.
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Wartość odliczenia VAT", true}});
  EdycjaWpisu e;
  e.show();
  naglowek(e, "FZ/2/2024");
  e.Pole[PoleWpisu::Rejestr]->UstawDana(2);
  e.WlaczeniePol();
  kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
  e.oUstawieniaVat->oOdliczenieVAT->UstawDana(150);
  poOdliczeniach(e, true);
  // The box was ticked by the test itself, so the refusal has to clear it again. Otherwise it
  // would claim a view that PoleStawekVAT does not show.
  EXPECT_FALSE(e.Pole[PoleWpisu::PoOdliczeniach]->PobierzDana().toLogical())
      << "the box shows what the fields show";
  EXPECT_FALSE(e.PoleStawekVAT->poOdliczeniach());
  EXPECT_TRUE(e.PoleStawekVAT->isEnabled());
  // The editor is closed without OK, as this test is about the state on screen and not about a
  // stored row.
  e.destroy();
}

TEST_P(PolaZlozoneWEdytorzeTest, TheBadDebtDateIsOfferedAndKeptOnlyInTheSalesRegisterWithTheMark) {
  struct Przypadek {
    int rejestr;
    bool znak;
    bool zapisana;
  };
  int n = 0;
  // The second and third case each change one condition of the first: another register with the
  // mark, then the sales register without it. Either change alone must be enough to drop the date.
  for (const Przypadek& p :
       {Przypadek{1, true, true}, Przypadek{3, true, false}, Przypadek{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << "rejestr " << p.rejestr << (p.znak ? " ze znakiem" : " bez znaku"));
    // Each case saves under its own number, ZD/1 to ZD/3, so the lookup at the end finds the row
    // of that case.
    const std::string numer = "ZD/" + std::to_string(++n);
    {
      ScriptedDialogs dialogi;
      EdycjaWpisu e;
      e.show();
      naglowek(e, numer);
      e.Pole[PoleWpisu::Rejestr]->UstawDana(p.rejestr);
      e.WlaczeniePol();
      kwota(e.PoleStawekVAT, k::NETTOZWOL).enter("10");
      auto& oznaczenia = e.Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
      oznaczenia.ustawDana("ZLY_DLUG", p.znak);
      // The change handler is called by hand after the mark is set, and only if one is attached.
      // The date's availability is checked after it has run.
      if (oznaczenia.bZmiana) oznaczenia.bZmiana(Value(), Value());
      e.oUstawieniaVat->ustawDateDoZlegoDlugu(Date::fromYmd(2024, 2, 10));
      EXPECT_EQ(e.oUstawieniaVat->oDataZlyDlug->isEnabled(), p.zapisana) << "offered only where kept";
      // The date was set just before in all three cases, yet the getter gives an empty one where
      // it is not kept, so the save has nothing to write.
      EXPECT_EQ(e.oUstawieniaVat->pobierzDateDoZlegoDlugu(),
                p.zapisana ? Date::fromYmd(2024, 2, 10) : Date());
      e.button("OK").press();
      ASSERT_EQ(e.status(), 0);
    }
    EXPECT_EQ(kolumna(numer, k::ZLY_DLUG_D), p.zapisana ? "2024-02-10" : "");
  }
}

TEST_P(PolaZlozoneWEdytorzeTest, AmountsOfLinesTheDocumentNoLongerShowsWaitAreNamedAndAreNotStored) {
  ScriptedDialogs dialogi(
      {{DialogKind::Powiadomienie, "Tych kwot nie można wpisać przy stawkach VAT dostępnych teraz", true}});
  {
    EdycjaWpisu e;
    e.show();
    naglowek(e, "OSS/2/2024", "12.03.2024", "MULLER");
    e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
    e.WlaczeniePol();
    // The two amounts take different ways: code 22 also exists in the OSS list and keeps its 100,
    // while the 40 not subject to VAT has no line there and must be held back.
    kwota(e.PoleStawekVAT, k::NETTO_NP).enter("40");
    kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(21);
    e.zmianaTypuTransakcji();  // the German rates: no line for the amount not subject to VAT
    EXPECT_EQ(e.PoleStawekVAT->pole(k::NETTO_NP), nullptr);
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::NETTO22), d("100"))
        << "the code travels to the country's first rate";
    EXPECT_NE(
        dynamic_cast<PoleStawekVAT*>(e.PoleStawekVAT)->zatrzymaneKwoty().find("Nie podlega: netto 40,00"),
        std::string::npos);
    // Going back to type 0 brings the line back, which shows that the 40 was held and not dropped.
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(0);
    e.zmianaTypuTransakcji();
    EXPECT_EQ(wartosc(e.PoleStawekVAT, k::NETTO_NP), d("40")) << "back with its line";
    // Type 21 is set once more so that the document is saved while the 40 is still held back; this
    // is the state the checks on the stored row need.
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(21);
    e.zmianaTypuTransakcji();
    e.button("OK").press();
    ASSERT_EQ(e.status(), 0);
  }
  EXPECT_EQ(liczba("OSS/2/2024", k::NETTO_NP), d("0.00"))
      << "no amount is stored that the document does not show";
  EXPECT_EQ(liczba("OSS/2/2024", k::NETTO22), d("100.00"));
}

// The rates of 2010 and, from 2011, a transition period that keeps them as codes 81 to 84.
class OkresPrzejsciowyTest : public FirmaWpisow {
 protected:
  void SetUp() override {
    FirmaWpisow::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be asked about
    // here before any row is added.
    if (IsSkipped()) return;
    // The percentages go into PTU_A to PTU_D in this order, which is not a falling one: 22, 7, 12,
    // 3. Sorting is left to the list.
    okres(Date::fromYmd(2010, 1, 1), false, {"22", "7", "12", "3"});
    okres(Date::fromYmd(2011, 1, 1), true, {"23", "8", "4", "5"});
    // The rates are read again only after both periods are in the table, otherwise the new rows
    // would not be seen.
    podstawy::StawkiVAT::wczytaj();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      platform::KontekstZbioru obszar;
      if (platform::OtworzZbior("STVAT") > 0) {
        // Each pass deletes the first record and goes back to the top, so the loop ends when the
        // table is empty. The rates are reloaded only after that.
        for (platform::GoTop(); !platform::Eof(); platform::GoTop()) platform::UsunRekord();
      }
    }
    if (!IsSkipped()) podstawy::StawkiVAT::wczytaj();  // later tests expect the built-in sets
    FirmaWpisow::TearDown();
  }
  static void okres(const Date& od, bool przejsciowy, std::array<const char*, 4> procenty) {
    DopiszWiersz("STVAT", {{kolumny::STVAT::DATA, od},
                           {kolumny::STVAT::OKRES_P, przejsciowy},
                           {kolumny::STVAT::PTU_A, Decimal::parse(procenty[0])},
                           {kolumny::STVAT::PTU_B, Decimal::parse(procenty[1])},
                           {kolumny::STVAT::PTU_C, Decimal::parse(procenty[2])},
                           {kolumny::STVAT::PTU_D, Decimal::parse(procenty[3])}});
  }
  // GoogleTest makes a new fixture object for every test, so the window exists before SetUp runs
  // and outlives TearDown.
  platform::Window okno{nullptr, {800, 600}, "VAT"};
};

TEST_P(OkresPrzejsciowyTest, TheButtonShowsAndHidesTheTransitionRatesAndNoAmountIsLost) {
  auto& p = okno.drawingArea().add<PoleStawekVAT>(platform::Point{2, 2}, platform::Size{405, 320});
  // The date source and the transition flag are set before UtworzStawkiVAT, which builds the lines
  // from them. March 2011 falls in the period marked as transitional.
  p.bData = [] { return Date::fromYmd(2011, 3, 1); };
  p.OkresPrzejsciowy = true;
  p.UtworzStawkiVAT();
  // Four current rates, four kept from 2010 and the four separate lines make twelve.
  ASSERT_EQ(p.pozycje().size(), 12u);
  ASSERT_NE(p.przycisk(), nullptr);
  EXPECT_TRUE(p.lScrollWidoczny);
  EXPECT_EQ(p.nScrollMax, 121) << "30 x 12 + 81 - 320";
  std::vector<int> kody;
  for (const auto& w : p.lista()) kody.push_back(w.kod);
  // Old and new rates are merged by falling percentage: 23, 22, 12, 8, 7, 5, 4, 3. Codes 81 to 84
  // therefore stand for 22, 12, 7 and 3 %, not in the order of the PTU columns.
  EXPECT_EQ(kody, (std::vector<int>{22, 81, 82, 7, 83, 3, 12, 84, 0, -1, -99, -2}));
  EXPECT_EQ(ListaStawekVAT::skrotKlawiszowy(10), 0) << "the tenth line on has no shortcut";
  p.WlaczeniePol(2);
  // Each entry is code, net and VAT. Codes 81 and 22 are both filled so that one amount loses its
  // line and the other keeps it when the button is pressed.
  p.WpiszKwoty({{81, d("10"), d("2.20")}, {22, d("100"), d("23")}});
  // The notice names the held amount by its rate, 22 %, which is code 81 here; code 22 is the 23 %
  // line and is not mentioned.
  ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Stawka 22%: netto 10,00, VAT 2,20", true}});
  p.przycisk()->activate();
  EXPECT_EQ(p.pozycje().size(), 8u);
  ASSERT_NE(p.przycisk(), nullptr) << "the button stays";
  EXPECT_FALSE(p.lScrollWidoczny) << "eight lines fit";
  EXPECT_EQ(wartosc(&p, k::NETTO22), d("100"));
  p.przycisk()->activate();
  EXPECT_EQ(wartosc(&p, k::NETTO81), d("10")) << "the hidden rate's amount comes back with it";
  EXPECT_EQ(wartosc(&p, k::VAT81), d("2.20"));
  // Both lines count in the total again: 100 + 23 + 10 + 2.20 = 135.20.
  EXPECT_EQ(p.RazemBrutto(), d("135.20"));
}

// Tests written with TEST_P run only for a suite that is instantiated, so each of the two fixtures
// needs its own line here.
KSIEGI_BOTH_BACKENDS(PolaZlozoneWEdytorzeTest);
KSIEGI_BOTH_BACKENDS(OkresPrzejsciowyTest);

}  // namespace
}  // namespace ksiegi::testy
