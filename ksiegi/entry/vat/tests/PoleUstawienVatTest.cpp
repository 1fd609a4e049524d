// The VAT settings field on its own: the layout by the document's sides, the bad-debt mark and the
// register's deduction class; the getters of a side the document lacks; the sale date pulls the other
// dates and both VAT months along, a month changed by the user rebuilds the VAT lines and carries to the
// other side, the question about different VAT months before 2017, and the bad-debt date only in the
// sales register with its mark.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/vat/PoleUstawienVat.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PrzyciskInfo.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

using platform::Control;
using platform::Date;
using platform::DialogKind;
using platform::Point;
using platform::ScriptedDialogs;
using platform::Value;

// A VAT-rate field that counts its rebuilds.
class LiczacePole : public PoleKwotProste {
 public:
  using PoleKwotProste::PoleKwotProste;
  // Only counts the call and builds no lines, so a test can tell whether the settings field asked
  // for a rebuild and how many times.
  void UtworzStawkiVAT() override { ++przebudowy; }
  int przebudowy = 0;
};

// Common setup: a settings field linked to a counting rate field in one window. A test drives the
// layout by changing rejestr, zlyDlug or the field's lSprzedaz and lZakup, then calling
// ustawWidocznosc(); changing a member alone moves nothing.
class PoleUstawienVatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The year goes with booking month 3 from pole(): together they give the VAT months a new
    // field starts with, 1 March 2024.
    platform::host().RokKsiegowy = 2024;
    platform::host().oFirma = firma;
  }
  // Each call adds another field to the same drawing area, so loops take the old one out with
  // usun() before asking for the next. The callbacks capture this and read rejestr and zlyDlug at
  // the time of the call, which lets a test change them after the field is built. They and the
  // link to the rate field are set before create().
  PoleUstawienVat& pole() {
    auto& p = okno.drawingArea().add<PoleUstawienVat>(platform::Point{395, 400}, platform::Size{390, 112});
    p.bMiesiacKsiegowy = [] { return 3; };
    p.bRodzajRejestru = [this] { return rejestr; };
    p.bZlyDlug = [this] { return zlyDlug; };
    p.oPoleStawekVAT = &stawki;
    p.create();
    return p;
  }
  platform::HostScope zachowany;
  // SetUp hands this same object to the host, so what a test later writes through firma, such as
  // the shares or the exempt sales, reaches the fields it builds afterwards.
  std::shared_ptr<platform::Firma> firma = std::make_shared<platform::Firma>();
  platform::Window okno{nullptr, {800, 600}, "VAT"};
  // Must stay declared after okno: members are initialised in the order of declaration, and this
  // reference is made from the window's drawing area.
  LiczacePole& stawki = okno.drawingArea().add<LiczacePole>(RodzajPolaZlozonego::StawkiVAT, platform::Point{},
                                                            platform::Size{405, 320});
  // The starting state is register 1, the sales register, without the bad-debt mark.
  int rejestr = 1;
  bool zlyDlug = false;
};

// Where an input stands, or that it is hidden; a shown input's label stands at the x given.
struct Miejsce {
  std::optional<Point> pole;  // none: hidden
  // Stays 0 for inputs in the left column and for the bad-debt date; the purchase inputs of a
  // two-sided document stand in the right column, with their labels at 200.
  int xNapisu = 0;
};
// Turns a control's state into text, so that one comparison covers visibility, place and enabling
// and a failure shows both sides in words. A hidden control gives "ukryte" alone, whatever its
// position or enabled state.
std::string opis(const Control& c) {
  std::ostringstream o;
  if (!c.isVisible()) return "ukryte";
  o << "(" << c.position().x << ", " << c.position().y << ")" << (c.isEnabled() ? "" : " wyłączone");
  return o.str();
}
// The expected counterpart of the text above. It never writes " wyłączone", so a shown input that
// is disabled does not match even when its place is right.
std::string opis(const Miejsce& m) {
  if (!m.pole) return "ukryte";
  std::ostringstream o;
  o << "(" << m.pole->x << ", " << m.pole->y << ")";
  return o.str();
}

// Each case builds a fresh field, sets its sides, register and mark, lays it out once and compares
// every input with its label. Rows are 30 units apart and y grows upwards, so 90 is the top row of
// a four-row frame and 0 its bottom row.
TEST_F(PoleUstawienVatTest, SubFieldsAreLaidOutByTheSidesTheMarkAndTheDeductionClass) {
  struct Przypadek {
    const char* opis;
    bool sprzedaz, zakup;
    int rejestr;
    bool znak;
    Miejsce sprzedazy, obowiazku, dostawy, otrzymania, naliczony, zlegoDlugu, procent;
    int wspolczynnik;  // 0 no share label, 1 the taxed-sales share, 2 the exempt-activities one
  };
  // An empty {} means the input and its label are hidden. With both sides the two dates share row
  // 90, at x 95 and 280. The bad-debt mark adds a row at 30, so the rows above it move up by 30
  // inside the frame, 90 becoming 120, while the percent stays at 0.
  const std::vector<Przypadek> przypadki = {
      {"both sides",
       true,
       true,
       1,
       false,
       {Point{95, 90}},
       {Point{95, 60}},
       {Point{110, 30}},
       {Point{280, 90}, 200},
       {Point{310, 30}, 200},
       {},
       {Point{95, 0}},
       0},
      {"both sides, the bad-debt date on a row of its own: the frame grows a row downwards",
       true,
       true,
       1,
       true,
       {Point{95, 120}},
       {Point{95, 90}},
       {Point{110, 60}},
       {Point{280, 120}, 200},
       {Point{310, 60}, 200},
       {Point{280, 30}},
       {Point{95, 0}},
       0},
      {"sales", true, false, 1, false, {Point{95, 90}}, {Point{95, 60}}, {Point{110, 30}}, {}, {}, {}, {}, 0},
      {"sales with the bad-debt mark",
       true,
       false,
       1,
       true,
       {Point{95, 90}},
       {Point{95, 60}},
       {Point{110, 30}},
       {},
       {},
       {Point{280, 0}},
       {},
       0},
      {"the mark outside the sales register keeps no date",
       true,
       false,
       3,
       true,
       {Point{95, 90}},
       {Point{95, 60}},
       {Point{110, 30}},
       {},
       {},
       {},
       {},
       1},
      {"purchases",
       false,
       true,
       2,
       false,
       {},
       {},
       {},
       {Point{95, 90}},
       {Point{110, 60}},
       {},
       {Point{95, 30}},
       0},
      {"purchases of mixed activities",
       false,
       true,
       3,
       false,
       {},
       {},
       {},
       {Point{95, 90}},
       {Point{110, 60}},
       {},
       {Point{95, 30}},
       1},
      {"purchases of exempt activities",
       false,
       true,
       4,
       false,
       {},
       {},
       {},
       {Point{95, 90}},
       {Point{110, 60}},
       {},
       {Point{95, 30}},
       2},
      {"neither side", false, false, 1, false, {}, {}, {}, {}, {}, {}, {}, 0},
  };
  // Two different shares, so that the caption checked after the loop shows which one is taken: of
  // 100 and 76 it is 76.
  firma->WSP_SPVAT = 100;
  firma->WSP_SPVATA = 76;
  for (const Przypadek& c : przypadki) {
    SCOPED_TRACE(c.opis);
    auto& p = pole();
    // The register and the mark are read through the callbacks, so they have to be in place before
    // ustawWidocznosc() chooses the rows.
    rejestr = c.rejestr;
    zlyDlug = c.znak;
    p.lSprzedaz = c.sprzedaz;
    p.lZakup = c.zakup;
    p.ustawWidocznosc();
    // Checks an input together with its label: the label is visible exactly when the input is, and
    // stands on the same row at the x given by the case.
    const auto sprawdz = [](const platform::Napis& napis, const Control& pole, const Miejsce& m,
                            const char* co) {
      EXPECT_EQ(opis(pole), opis(m)) << co;
      EXPECT_EQ(napis.isVisible(), m.pole.has_value()) << co << ": its label";
      if (m.pole) {
        EXPECT_EQ(napis.position(), (Point{m.xNapisu, m.pole->y})) << co << ": its label";
      }
    };
    sprawdz(*p.oDataSprzedazyNapis, *p.oDataSprzedazy, c.sprzedazy, "sale date");
    sprawdz(*p.oDataObowiazkuPodatkowegoNapis, *p.oDataObowiazkuPodatkowego, c.obowiazku, "tax-point date");
    sprawdz(*p.oMiesiacZaliczeniaDoVatDostawyNapis, *p.oMiesiacZaliczeniaDoVatDostawy, c.dostawy,
            "sales month");
    sprawdz(*p.oDataOtrzymaniaNapis, *p.oDataOtrzymania, c.otrzymania, "receipt date");
    sprawdz(*p.oMiesiacZaliczeniaDoVatOtrzymaniaNapis, *p.oMiesiacZaliczeniaDoVatOtrzymania, c.naliczony,
            "purchase month");
    sprawdz(*p.oDataZlyDlugNapis, *p.oDataZlyDlug, c.zlegoDlugu, "bad-debt date");
    sprawdz(*p.oOdliczenieVATNapis, *p.oOdliczenieVAT, c.procent, "percent");
    EXPECT_EQ(p.oNieZaliczajDoKup->isVisible(), c.zakup);
    EXPECT_EQ(p.oNieZaliczajDoKup->isEnabled(), c.zakup);
    // The share labels follow the register and not the sides: register 3 shows the taxed-sales
    // share even in the sales-only case, register 4 the exempt one, and the other registers here
    // neither.
    EXPECT_EQ(p.oOdliczenieWspolczynnikVATNapis->isVisible(), c.wspolczynnik == 1);
    EXPECT_EQ(p.oOdliczenieWspolczynnikVATPrzycisk->isVisible(), c.wspolczynnik == 1);
    EXPECT_EQ(p.oBrakOdliczeniaWspolcznnikVATNapis->isVisible(), c.wspolczynnik == 2);
    EXPECT_FALSE(p.oNazwaUslugi->isVisible()) << "the VAT settings never offer the service name";
    EXPECT_FALSE(p.oNazwaUslugi->isEnabled());
    EXPECT_FALSE(p.oUwzgledniajWSprzedazyOgolem->isVisible()) << "a company without exempt sales";
    okno.drawingArea().usun(p);
  }
  // No layout is run on this field: the captions, the starting months and the 100 percent are
  // already there once it is built.
  auto& p = pole();
  EXPECT_EQ(p.oOdliczenieWspolczynnikVATNapis->caption(),
            "Odliczenie VAT związane z czynnościami opodatkowanymi 76.00 %")
      << "the smaller of the two shares";
  EXPECT_EQ(p.oBrakOdliczeniaWspolcznnikVATNapis->caption(),
            "Odliczenie VAT związane z czynnościami zwolnionymi 0.00 %");
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 3, 1)) << "the booking month";
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(p.oOdliczenieVAT->PobierzDana(), Value(100));
}

// Every shown sub-field lies inside the frame, none over another, whatever rows the document needs: a
// frame given more rows than it holds grows downwards and keeps its top edge where it was built.
TEST_F(PoleUstawienVatTest, EveryRowLiesInsideTheFrameAndNoneOverAnother) {
  // Gives sales documents the taxed-and-total box as well, so the combinations include those that
  // need more rows than the frame was built with.
  firma->sprzedazZwolniona = true;
  for (const bool sprzedaz : {false, true}) {
    for (const bool zakup : {false, true}) {
      for (const int r : {1, 2, 3, 4}) {
        for (const bool znak : {false, true}) {
          for (const bool usluga : {false, true}) {
            SCOPED_TRACE(std::string(sprzedaz ? "sales " : "") + (zakup ? "purchases " : "") + "register " +
                         std::to_string(r) + (znak ? ", bad-debt mark" : "") +
                         (usluga ? ", service name" : ""));
            auto& p = pole();
            rejestr = r;
            zlyDlug = znak;
            p.lSprzedaz = sprzedaz;
            p.lZakup = zakup;
            // The layout does not show the service name by itself; it only finds room for it when
            // it is already visible, so it is shown first.
            if (usluga) p.oNazwaUslugi->show();
            p.ustawWidocznosc();
            const platform::Size rozmiar = p.currentSize();
            // The position is the bottom edge, so a frame that grows must also move down: with one
            // more row it stands at 370 with height 142, and 370 + 142 is still 512.
            EXPECT_EQ(p.position().y + rozmiar.height, 400 + 112) << "the top edge stays";
            std::vector<const Control*> widoczne;
            for (const auto& c : p.children()) {
              if (c->isVisible()) widoczne.push_back(c.get());
            }
            for (const Control* c : widoczne) {
              EXPECT_GE(c->position().y, 0) << c->caption() << " " << opis(*c);
              EXPECT_LE(c->position().y + c->currentSize().height, rozmiar.height) << c->caption();
              for (const Control* d : widoczne) {
                // Only controls with exactly the same y count as being on one row; the control
                // itself is skipped.
                if (d == c || d->position().y != c->position().y) continue;
                // On a row, one ends before the next begins.
                const Control* lewy = c->position().x < d->position().x ? c : d;
                // With equal x the strict comparison picks d as the left one and c as the right,
                // so two inputs starting at the same place fail the width check below.
                const Control* prawy = lewy == c ? d : c;
                if (dynamic_cast<const platform::Napis*>(lewy)) continue;  // a label is as wide as its text
                EXPECT_LE(lewy->position().x + lewy->currentSize().width, prawy->position().x)
                    << lewy->caption() << " " << opis(*lewy) << " / " << prawy->caption() << " "
                    << opis(*prawy);
              }
            }
            okno.drawingArea().usun(p);
          }
        }
      }
    }
  }
}

// Follows liczbaUkladow(), the count of layouts really carried out: a repeated call with the same
// sides, register and mark must leave it and the user's input alone, while a change in them raises
// it by one.
TEST_F(PoleUstawienVatTest, ALayoutWithNothingChangedDoesNothingAndALostPurchaseSideResetsItsDeduction) {
  auto& p = pole();
  rejestr = 2;
  p.lSprzedaz = false;
  p.ustawWidocznosc();
  // One layout in all, so building the field does not count as one.
  EXPECT_EQ(p.liczbaUkladow(), 1);
  p.oOdliczenieVAT->enter("50");
  p.oNieZaliczajDoKup->check(true);
  // The field's whole description is taken before and after the second call, so a change to any
  // part it describes shows up, not just one to the two inputs typed above.
  std::ostringstream przed;
  p.describe(przed);
  p.ustawWidocznosc();
  std::ostringstream po;
  p.describe(po);
  EXPECT_EQ(p.liczbaUkladow(), 1) << "nothing changed: no layout";
  EXPECT_EQ(po.str(), przed.str());
  EXPECT_EQ(p.oOdliczenieVAT->PobierzDana(), Value(50));

  // The purchase side goes away while it holds 50 percent and a ticked box. The layout puts both
  // back, to 100 and unticked, so they cannot be carried into a sales document.
  rejestr = 1;
  p.lSprzedaz = true;
  p.lZakup = false;
  p.ustawWidocznosc();
  EXPECT_EQ(p.liczbaUkladow(), 2);
  EXPECT_EQ(p.oOdliczenieVAT->PobierzDana(), Value(100)) << "a sales document deducts nothing of its own";
  EXPECT_FALSE(p.oNieZaliczajDoKup->PobierzDana().toLogical());
  EXPECT_FALSE(p.oOdliczenieVAT->isEnabled());
  // The bad-debt mark alone lays out again.
  zlyDlug = true;
  p.ustawWidocznosc();
  EXPECT_EQ(p.liczbaUkladow(), 3);
  EXPECT_EQ(opis(*p.oDataZlyDlug), "(280, 0)");
  EXPECT_FALSE(p.oOdliczenieVAT->isVisible());
  EXPECT_GE(p.oOdliczenieVAT->position().y, 0) << "hidden, and still not below the frame";
}

// All values are set once while the field has both sides. The cases then change only the side
// flags and the register, without a layout, so the getters must decide by the flags themselves and
// not by what is visible.
TEST_F(PoleUstawienVatTest, ASideTheDocumentLacksReadsEmptyWhateverItsInputsHold) {
  auto& p = pole();
  p.UstawDateSprzedazy(Date::fromYmd(2024, 3, 15));
  p.UstawDateObowiazkuPodatkowego(Date::fromYmd(2024, 3, 15));
  p.UstawDateOtrzymania(Date::fromYmd(2024, 4, 2));
  p.UstawDateZaliczeniaDoVatSprzedazy(Date::fromYmd(2024, 3, 1));
  p.UstawDateZaliczeniaDoVatZakupow(Date::fromYmd(2024, 4, 1));
  struct Przypadek {
    bool sprzedaz, zakup;
    int rejestr;
    Date sprzedazy, obowiazku, otrzymania;
    int dostawy, otrzymaniaMsc, miesiac;
  };
  // Sales values fall in March and purchase values in April, so the month returned tells which
  // side was used: with both sides, register 6 gives 4 and register 1 gives 3.
  const Date s = Date::fromYmd(2024, 3, 15);
  const Date o = Date::fromYmd(2024, 4, 2);
  // The document's own month: the purchase side's in a purchase register; in the sales register the sales
  // side's, also with both sides (as a posting without a window has them).
  for (const Przypadek& c :
       {Przypadek{true, true, 6, s, s, o, 3, 4, 4}, Przypadek{true, true, 1, s, s, o, 3, 4, 3},
        Przypadek{true, false, 1, s, s, {}, 3, 0, 3}, Przypadek{false, true, 2, {}, {}, o, 0, 4, 4},
        Przypadek{false, false, 1, {}, {}, {}, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "sprzedaż " << c.sprzedaz << ", zakup " << c.zakup << ", rejestr "
                                    << c.rejestr);
    rejestr = c.rejestr;
    p.lSprzedaz = c.sprzedaz;
    p.lZakup = c.zakup;
    EXPECT_EQ(p.pobierzDateSprzedazy(), c.sprzedazy);
    EXPECT_EQ(p.pobierzDateObowiazkuPodatkowego(), c.obowiazku);
    EXPECT_EQ(p.pobierzDateOtrzymania(), c.otrzymania);
    EXPECT_EQ(p.pobierzMiesiacDostawy(), c.dostawy);
    // A missing side gives year 0 together with month 0, never a year without a month.
    EXPECT_EQ(p.pobierzRokDostawy(), c.dostawy ? 2024 : 0);
    EXPECT_EQ(p.pobierzMiesiacOtrzymania(), c.otrzymaniaMsc);
    EXPECT_EQ(p.pobierzRokOtrzymania(), c.otrzymaniaMsc ? 2024 : 0);
    EXPECT_EQ(p.pobierzMiesiac(), c.miesiac);
    EXPECT_EQ(p.pobierzRok(), c.miesiac ? 2024 : 0);
    // These two getters return the stored month even for a missing side, unlike
    // pobierzMiesiacDostawy() and pobierzMiesiacOtrzymania(), which return 0 then.
    EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 3, 1)) << "held whatever the side";
    EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 4, 1));
  }
}

TEST_F(PoleUstawienVatTest, TheTaxedAndTotalSalesBoxIsShownToACompanyWithExemptSalesOnASalesDocument) {
  for (bool zwolniona : {false, true}) {
    SCOPED_TRACE(zwolniona ? "sprzedaż zwolniona" : "bez sprzedaży zwolnionej");
    firma->sprzedazZwolniona = zwolniona;
    auto& p = pole();
    p.lZakup = false;
    p.oNazwaUslugi->show();  // as a transaction type with a service name shows it
    p.ustawWidocznosc();
    EXPECT_EQ(opis(*p.oUwzgledniajWSprzedazyOgolem), zwolniona ? "(0, 30)" : "ukryte");
    EXPECT_EQ(p.oNazwaUslugi->position(), (Point{80, 0})) << "the service name takes the last row";
    // Four rows fit in 112 units. Three sales rows, the box and the service name make five, hence
    // 112 + 30 = 142.
    EXPECT_EQ(p.currentSize().height, zwolniona ? 142 : 112) << "a fifth row grows the frame downwards";
    p.oNazwaUslugi->hide();
    p.lZakup = true;
    p.ustawWidocznosc();
    EXPECT_FALSE(p.oUwzgledniajWSprzedazyOgolem->isVisible()) << "not with a purchase side";
    // The box reads true although hidden, both for a company with exempt sales and for one
    // without, so being hidden does not mean being unticked.
    EXPECT_EQ(p.oUwzgledniajWSprzedazyOgolem->PobierzDana(), Value(true));
    okno.drawingArea().usun(p);
  }
}

// Disabling is remembered by the field and outlasts both enable() and later layouts: inputs of a
// side that appears afterwards come up disabled too. The bad-debt date is the exception, since its
// own showing enables it.
TEST_F(PoleUstawienVatTest, DisabledInputsStayDisabledThroughLayoutsButTheBadDebtDate) {
  auto& p = pole();
  p.lSprzedaz = false;
  p.ustawWidocznosc();
  p.disable();
  p.enable();
  EXPECT_FALSE(p.oDataOtrzymania->isEnabled()) << "enable gives nothing back";
  EXPECT_FALSE(p.oOdliczenieVAT->isEnabled());
  p.lSprzedaz = true;
  zlyDlug = true;
  p.ustawWidocznosc();
  EXPECT_TRUE(p.oDataSprzedazy->isVisible());
  EXPECT_FALSE(p.oDataSprzedazy->isEnabled()) << "newly shown, still disabled";
  EXPECT_FALSE(p.oMiesiacZaliczeniaDoVatDostawy->isEnabled());
  EXPECT_TRUE(p.oDataZlyDlug->isEnabled()) << "the bad-debt date is enabled when shown";
}

// Dates and months are entered as a user would, to follow what one input passes on to the others
// and whether the rate field is told to rebuild.
TEST_F(PoleUstawienVatTest, TheSaleDatePullsTheOtherDatesAndBothMonthsWithoutARebuild) {
  auto& p = pole();
  p.oDataSprzedazy->enter("15.03.2024");
  EXPECT_EQ(p.pobierzDateObowiazkuPodatkowego(), Date::fromYmd(2024, 3, 15));
  EXPECT_EQ(p.pobierzDateOtrzymania(), Date::fromYmd(2024, 3, 15));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(stawki.przebudowy, 0);
  // The sales month changed by the user: the lines are rebuilt once and the purchase month follows.
  p.oMiesiacZaliczeniaDoVatDostawy->enter("06.2024");
  EXPECT_EQ(stawki.przebudowy, 1);
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Date::fromYmd(2024, 6, 1));
  // The link between the months runs one way: the sales month carries to the purchase month, but
  // July entered here leaves the sales month at June. The rate lines are still rebuilt, for the
  // second time.
  p.oMiesiacZaliczeniaDoVatOtrzymania->enter("07.2024");
  EXPECT_EQ(stawki.przebudowy, 2);
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Date::fromYmd(2024, 6, 1)) << "the purchase side alone";
  // A side whose inputs are off is left alone.
  p.oDataOtrzymania->disable();
  p.oDataSprzedazy->enter("20.05.2024");
  EXPECT_EQ(p.pobierzDateOtrzymania(), Date::fromYmd(2024, 3, 15));
}

TEST_F(PoleUstawienVatTest, DifferentVatMonthsBefore2017AreAskedAbout) {
  struct Przypadek {
    Date sprzedaz, zakup;
    bool pyta;
  };
  auto& p = pole();
  p.lSprzedaz = true;
  p.lZakup = true;
  // The question needs both different months and one of them before 2017: March and April 2024
  // differ but are late enough, May 2016 twice does not differ, December 2016 with January 2017
  // meets both conditions.
  for (const Przypadek& c : {Przypadek{Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 4, 1), false},
                             Przypadek{Date::fromYmd(2016, 5, 1), Date::fromYmd(2016, 5, 1), false},
                             Przypadek{Date::fromYmd(2016, 12, 1), Date::fromYmd(2017, 1, 1), true}}) {
    SCOPED_TRACE(c.zakup.toIso());
    p.UstawDateZaliczeniaDoVatSprzedazy(c.sprzedaz);
    p.UstawDateZaliczeniaDoVatZakupow(c.zakup);
    // Each pair is validated with both answers. Where no question is expected the answer plays no
    // part and waliduj() must return true both times; otherwise it returns what was answered.
    for (bool tak : {true, false}) {
      ScriptedDialogs dialogi;
      if (c.pyta) dialogi.expect({DialogKind::Pytanie, "jest możliwe jedynie od stycznia 2017", tak});
      dialogi.strict();
      EXPECT_EQ(p.waliduj(), !c.pyta || tak);
      // After a refusal the focus goes to the sales month, where the user can correct it.
      if (c.pyta && !tak) {
        EXPECT_TRUE(p.oMiesiacZaliczeniaDoVatDostawy->hasFocus());
      }
    }
  }
  // The months are still December 2016 and January 2017 from the last case, so the missing
  // purchase side is the only reason no question comes.
  p.lZakup = false;
  ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_TRUE(p.waliduj()) << "one side: nothing to compare";
}

TEST_F(PoleUstawienVatTest, TheBadDebtDateOnlyInTheSalesRegisterWithTheMark) {
  auto& p = pole();
  const Date data = Date::fromYmd(2024, 2, 10);
  rejestr = 3;
  zlyDlug = true;
  p.ustawWidocznosc();
  // With the mark but in register 3 the date given here is not returned by the getter, so it is
  // given again below once the register is 1.
  p.ustawDateDoZlegoDlugu(data);
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().isEmpty());
  EXPECT_FALSE(p.oDataZlyDlug->isVisible());
  rejestr = 1;
  p.ustawWidocznosc();
  EXPECT_TRUE(p.oDataZlyDlug->isVisible());
  p.ustawDateDoZlegoDlugu(data);
  EXPECT_EQ(p.pobierzDateDoZlegoDlugu(), data);
  zlyDlug = false;
  // The getter looks at the mark at once, before any layout; the layout that follows is what
  // disables the input.
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().isEmpty());
  p.ustawWidocznosc();
  EXPECT_FALSE(p.oDataZlyDlug->isEnabled());
}

}  // namespace
}  // namespace ksiegi
