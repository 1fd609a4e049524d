// Changing the accounting month and year: the quick months around the turn of a year, the window's
// height with "Załóż nowy rok", the month change that reopens the company and the year change that
// first closes the windows (and changes nothing when the user declines), the closed-period line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirmaOkresow.h"
#include "ksiegi/periods/ZmienMiesiac.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/UiError.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::host;
using platform::ScriptedDialogs;
using platform::Window;

// Fixture for the window that changes the accounting period. The calls made to the main program
// are read from wywolania, so a test can tell a reopened company from a change of year.
class ZmienMiesiacTest : public FirmaOkresow {
 protected:
  // Puts the caption and the enabled state into one text, so a single comparison of lists covers
  // the order, the names and the availability of the quick months.
  std::vector<std::string> szybkie(const ZmienMiesiac& okno) {
    std::vector<std::string> podpisy;
    for (const auto* p : okno.aMiesiac())
      podpisy.push_back(p->caption() + (p->isEnabled() ? "" : " (nieczynny)"));
    return podpisy;
  }
  // A list window of the main window, open while the period changes.
  Window& otwarteOkno() {
    // The main window takes ownership. Tests keep the reference and ask it after the change
    // whether the window was destroyed.
    Window& w =
        platform::GOkno().adopt(std::make_unique<Window>(nullptr, platform::Size{600, 400}, "Dziennik"));
    w.show();
    return w;
  }
  // Runs the window as the user would: the step works it.
  void uruchom(const std::function<void(Window&)>& krok, int* zmiany = nullptr) {
    // The window lives only inside this call, so whatever a test wants to know about it has to be
    // checked in the step or copied out of it.
    okna().then("Zmiana okresu księgowego", krok);
    ZmienMiesiac okno;
    // The counter shows whether the block given by the caller ran. It is attached before show(),
    // since the change happens while the window is being worked.
    if (zmiany) okno.bZmianaOkresu = [zmiany] { ++*zmiany; };
    okno.show();
  }
};

TEST_P(ZmienMiesiacTest, QuickMonthsKeepDecemberOfThePreviousYearAtHand) {
  utworzRok(2025);
  // The last three buttons are the current month and the two before it. The first is December of
  // the previous year, unless that is already among the three; then it is the month before them.
  // In May that gives December, March, April, May; in February it gives November to February.
  const struct {
    int miesiac;
    std::vector<std::string> przyciski;
  } przypadki[] = {
      {5, {"Grudzień 2024", "Marzec 2025", "Kwiecień 2025", "Maj 2025"}},
      {2, {"Listopad 2024", "Grudzień 2024", "Styczeń 2025", "Luty 2025"}},
      {4, {"Grudzień 2024", "Luty 2025", "Marzec 2025", "Kwiecień 2025"}},
      {12, {"Grudzień 2024", "Październik 2025", "Listopad 2025", "Grudzień 2025"}},
  };
  for (const auto& p : przypadki) {
    // The months follow today's date, not the accounting period, which stays at March 2024
    // throughout.
    dzis(2025, p.miesiac, 10);
    ZmienMiesiac okno;
    EXPECT_EQ(szybkie(okno), p.przyciski) << "w miesiącu " << p.miesiac;
  }
  // In January the last three are November, December and January, so the first button steps back
  // to October. Its cargo carries the year and the month that the button will apply.
  dzis(2025, 1, 10);  // 2024 has data, 2025 too; nothing of 2026 is offered, but October of 2024 is
  ZmienMiesiac okno;
  EXPECT_EQ(okno.aMiesiac()[0]->cargo, platform::Value(platform::Array{2024, 10}));
}

TEST_P(ZmienMiesiacTest, QuickMonthOfAYearWithoutDataIsDisabledAndAnEnabledOneAppliesItsOwnPeriod) {
  dzis(2025, 2, 10);  // 2025 has no folder
  int zmiany = 0;
  uruchom(
      [&](Window& w) {
        auto& okno = dynamic_cast<ZmienMiesiac&>(w);
        EXPECT_EQ(szybkie(okno),
                  (std::vector<std::string>{"Listopad 2024", "Grudzień 2024", "Styczeń 2025 (nieczynny)",
                                            "Luty 2025 (nieczynny)"}));
        // Pressing a disabled button is an error in the toolkit, so this proves more than the
        // caption does.
        EXPECT_THROW(w.button("Luty 2025").press(), platform::UiError);
        // July is entered on purpose: the quick button has to apply its own November and ignore
        // what the fields hold.
        w.field("Miesiąc księgowy").enter("7");
        w.button("Listopad 2024").press();
      },
      &zmiany);
  EXPECT_EQ(host().MiesiacKsiegowy, 11);
  EXPECT_EQ(host().RokKsiegowy, 2024);
  // November 2024 lies in the accounting year, so the company is only reopened and no change of
  // year is called for.
  EXPECT_EQ(wywolania, (std::vector<std::string>{"WybierzTaFirme()"}));
  EXPECT_EQ(zmiany, 1);
}

TEST_P(ZmienMiesiacTest, NewYearIsOfferedAroundTheTurnOfTheYear) {
  // The case that creates 2025 must stay last. The folder remains for the rest of the loop, and
  // before the case of March 2025 it would make 2025 the latest year and take the offer away.
  const struct {
    int dzisRok, dzisMiesiac;
    bool dalszyRok;
    bool oferowany;
  } przypadki[] = {
      {2024, 11, false, false},  // the latest year is this year: not before December
      {2024, 12, false, true},
      {2025, 3, false, true},   // the latest year is before this calendar year
      {2024, 12, true, false},  // a year after this calendar year has data
  };
  for (const auto& p : przypadki) {
    dzis(p.dzisRok, p.dzisMiesiac, 5);
    if (p.dalszyRok) utworzRok(2025);
    ZmienMiesiac okno;
    const bool jest = okno.drawingArea().children().end() !=
                      std::find_if(okno.drawingArea().children().begin(), okno.drawingArea().children().end(),
                                   [](const auto& c) { return c->caption() == "Załóż nowy rok"; });
    EXPECT_EQ(jest, p.oferowany) << p.dzisRok << "-" << p.dzisMiesiac;
    // The button needs a row of its own: the window grows by 33 when the new year is offered.
    EXPECT_EQ(okno.currentSize().height, p.oferowany ? 228 : 195);
  }
}

// The order is what matters: the wizard object is created while this window is still open, and it
// is started only after the window has gone.
TEST_P(ZmienMiesiacTest, NewYearButtonHandsOverToTheWizard) {
  dzis(2024, 12, 5);
  std::vector<std::string> kroki;
  struct Kreator : platform::Object {
    std::string className() const override { return "NowyRok"; }
  };
  const platform::ClassRegistrar nowyRok{
      platform::ClassDef("NowyRok")
          .creates([&](const platform::Args&) {
            kroki.push_back(platform::GOkno().windows().empty() ? "new bez okna" : "new z oknem");
            return std::make_shared<Kreator>();
          })
          .method("kreator", [&](platform::Object&, const platform::Args&) -> platform::Value {
            kroki.push_back(platform::GOkno().windows().empty() ? "kreator bez okna" : "kreator z oknem");
            return {};
          })};
  uruchom([](Window& w) { w.button("Załóż nowy rok").press(); });
  EXPECT_EQ(kroki, (std::vector<std::string>{"new z oknem", "kreator bez okna"}));
  // Handing over to the wizard is not itself a change of period, so neither call to the main
  // program is made.
  EXPECT_TRUE(wywolania.empty());
}

TEST_P(ZmienMiesiacTest, MonthChangeReopensTheCompanyAndRunsTheBlockOnlyWhenThePeriodChanged) {
  int zmiany = 0;
  // OK on an unchanged period still reopens the company, but the caller's block must not run.
  uruchom([](Window& w) { w.button("OK").press(); }, &zmiany);
  EXPECT_EQ(wywolania, (std::vector<std::string>{"WybierzTaFirme()"}));
  EXPECT_EQ(zmiany, 0) << "the same period";
  uruchom(
      [](Window& w) {
        // The field takes the name of a month as well as its number.
        w.field("Miesiąc księgowy").enter("Czerwiec");
        w.button("OK").press();
      },
      &zmiany);
  EXPECT_EQ(host().MiesiacKsiegowy, 6);
  EXPECT_EQ(wywolania, (std::vector<std::string>{"WybierzTaFirme()", "WybierzTaFirme()"}));
  EXPECT_EQ(zmiany, 1);
  uruchom([](Window& w) { w.button("Anuluj").press(); }, &zmiany);
  EXPECT_EQ(wywolania.size(), 2u) << "Anuluj changes nothing";
}

TEST_P(ZmienMiesiacTest, YearChangeWithoutOpenWindowsAsksNothing) {
  ScriptedDialogs dialogi;
  // No question is expected, so one about closing windows would count against the test.
  dialogi.strict();
  int zmiany = 0;
  uruchom(
      [](Window& w) {
        w.field("Rok księgowy").enter("2023");
        EXPECT_EQ(w.field("Miesiąc księgowy").PobierzDana(), platform::Value(12))
            << "an earlier year: December";
        w.button("OK").press();
      },
      &zmiany);
  // Another year goes through a different call than another month, and that call replaces the
  // reopening instead of adding to it.
  EXPECT_EQ(wywolania, (std::vector<std::string>{"ZmianaRokuKsiegowego(2023)"}));
  EXPECT_EQ(host().RokKsiegowy, 2023);
  EXPECT_EQ(host().MiesiacKsiegowy, 12);
  EXPECT_EQ(zmiany, 1);
}

TEST_P(ZmienMiesiacTest, YearChangeClosesTheOpenWindowsWhenTheUserAgrees) {
  Window& dziennik = otwarteOkno();
  // Agreeing is what lets the change go on; the question is asked only because a list window is
  // open.
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie,
        "Przed zmianą roku księgowego należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?", true}});
  uruchom([](Window& w) {
    w.field("Rok księgowy").enter("2023");
    w.button("OK").press();
  });
  EXPECT_TRUE(dziennik.isDestroyed());
  EXPECT_EQ(wywolania, (std::vector<std::string>{"ZmianaRokuKsiegowego(2023)"}));
}

// Declining to close the windows leaves the year and the month as they were.
TEST_P(ZmienMiesiacTest, DecliningToCloseTheWindowsChangesNeitherYearNorMonth) {
  Window& dziennik = otwarteOkno();
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Przed zmianą roku księgowego", false}});
  int zmiany = 0;
  // Starts as true, so the false checked below can only come from zmien().
  bool zmieniono = true;
  uruchom(
      [&](Window& w) {
        // Both year and month are altered, to show that declining leaves neither of them half
        // changed.
        w.field("Rok księgowy").enter("2023");
        w.field("Miesiąc księgowy").enter("8");
        zmieniono = dynamic_cast<ZmienMiesiac&>(w).zmien();
      },
      &zmiany);
  EXPECT_FALSE(zmieniono);
  EXPECT_EQ(host().RokKsiegowy, 2024);
  EXPECT_EQ(host().MiesiacKsiegowy, 3);
  EXPECT_TRUE(wywolania.empty());
  EXPECT_EQ(zmiany, 0);
  EXPECT_FALSE(dziennik.isDestroyed());
}

// A change the main program could not make is told and leaves the program in the period it had: a
// month set ahead of the failure would have the next documents entered in a month nobody chose.
TEST_P(ZmienMiesiacTest, AFailedChangeKeepsTheYearAndTheMonth) {
  const struct {
    const char* opis;
    const char* rok;
    const char* wywolanie;
  } przypadki[] = {{"another year", "2023", "ZmianaRokuKsiegowego(2023)"},
                   {"another month of the year", "2024", "WybierzTaFirme()"}};
  // Makes the main program's calls fail with this reason. They are still recorded, so the test can
  // see that the attempt was made.
  niepowodzenie = "Nie można utworzyć folderu roku";
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The record is shared by both rounds and has to be emptied, or the second would also see the
    // call of the first.
    wywolania.clear();
    // The expected text stops at the colon, after which the message goes on to the reason.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można zmienić okresu księgowego: "}});
    int zmiany = 0;
    bool zmieniono = true;
    uruchom(
        [&](Window& w) {
          w.field("Rok księgowy").enter(p.rok);
          // August is asked for in both cases, so a month written before the call to the main
          // program would be found in the check for March.
          w.field("Miesiąc księgowy").enter("8");
          zmieniono = dynamic_cast<ZmienMiesiac&>(w).zmien();
        },
        &zmiany);
    EXPECT_FALSE(zmieniono);
    EXPECT_EQ(wywolania, (std::vector<std::string>{p.wywolanie}));
    EXPECT_EQ(host().RokKsiegowy, 2024);
    EXPECT_EQ(host().MiesiacKsiegowy, 3);
    EXPECT_EQ(zmiany, 0);
  }
}

TEST_P(ZmienMiesiacTest, ClosedPeriodLineFollowsClosingAndReopening) {
  uruchom([&](Window& w) {
    auto& okno = dynamic_cast<ZmienMiesiac&>(w);
    EXPECT_EQ(okno.oZamkniety().caption(), "Żaden okres księgowy nie jest zamknięty");
    EXPECT_TRUE(okno.oZamknijOkres().isEnabled());
    // With nothing closed there is nothing to reopen, so that button is off until a closing date
    // exists.
    EXPECT_FALSE(okno.oOtworzOkres().isEnabled());
    // Queued from within the running step, because the press of the button below works the second
    // window to its end before it returns.
    okna().then("Zamykanie okresu księgowego", [](Window& z) {
      z.field("Rok księgowy").enter("2023");
      z.field("Miesiąc księgowy").enter("12");
      z.button("OK").press();
    });
    w.button("Zamknij").press();
    EXPECT_EQ(zamkniecie(), Date::fromYmd(2023, 12, 31));
    // The line and the buttons have to be refreshed in the window that stayed open, without it
    // being shown again.
    EXPECT_EQ(okno.oZamkniety().caption(), "Zamknięty okres księgowy 2023 Grudzień");
    EXPECT_TRUE(okno.oZamknijOkres().isEnabled());
    EXPECT_TRUE(okno.oOtworzOkres().isEnabled());
    EXPECT_TRUE(w.isOpen()) << "closing the books leaves this window open";
    w.button("Otwórz").press();
    EXPECT_EQ(zamkniecie(), Date());
    EXPECT_EQ(okno.oZamkniety().caption(), "Żaden okres księgowy nie jest zamknięty");
    EXPECT_FALSE(okno.oOtworzOkres().isEnabled());
    w.button("Anuluj").press();
  });
  EXPECT_TRUE(okna().finished());
}

TEST_P(ZmienMiesiacTest, CreatedWithAYearChangesAtOnceWithoutShowing) {
  // Given a year and a month, the constructor makes the change itself, so the object comes back
  // already destroyed and must not be shown.
  auto okno = platform::ClassRegistry::createAs<ZmienMiesiac>("ZmienMiesiac", {2023, 4});
  EXPECT_TRUE(okno->isDestroyed());
  EXPECT_TRUE(okna().seen().empty());
  EXPECT_EQ(wywolania, (std::vector<std::string>{"ZmianaRokuKsiegowego(2023)"}));
  EXPECT_EQ(host().RokKsiegowy, 2023);
  // The month given is kept: the preset of December for an earlier year applies to a choice made
  // in the window, not here.
  EXPECT_EQ(host().MiesiacKsiegowy, 4);
}

KSIEGI_BOTH_BACKENDS(ZmienMiesiacTest);

}  // namespace
}  // namespace ksiegi::testy
