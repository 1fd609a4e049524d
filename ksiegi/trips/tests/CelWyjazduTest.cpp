// The trip-purpose field on both backends: a purpose picked from the catalogue or typed as the
// catalogue lacks it, one longer than its column refused; the catalogue kept from the field's browser (a
// purpose added, one already there refused, one deleted) while a trip keeps its own text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/POLECELUWYJAZDU.h"
#include "ksiegi/trips/dictionary/CELE.h"
#include "ksiegi/trips/tests/IleWierszy.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/UiError.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using E = EdycjaPodrozySluzbowej;

class CelWyjazduTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    DopiszWiersz("CELE", {{kolumny::CELE::OPIS, "Targi"}});
    DopiszWiersz("CELE", {{kolumny::CELE::OPIS, "Szkolenie"}});
    podroz_ = std::make_shared<E>("Nowa podróż służbowa", 0, 0);
  }
  void TearDown() override {
    podroz_.reset();
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  POLECELUWYJAZDU& cel() { return podroz_->Pole.get<POLECELUWYJAZDU>(E::Cel); }
  platform::Window& lista() {
    cel().otworzListe();
    platform::Window* okno = platform::GOkno().active();
    EXPECT_NE(okno, nullptr);
    EXPECT_EQ(okno->title(), "Cel podróży");
    return *okno;
  }
  static int celow() { return ile("FROM CELE", {}); }
  std::shared_ptr<E> podroz_;
};

TEST_P(CelWyjazduTest, APurposeIsPickedFromTheCatalogueOrKeptAsTyped) {
  lista().button("Wybierz").press();  // the first in the catalogue's order
  EXPECT_EQ(cel().PobierzDana(), Value("Szkolenie"));
  cel().enter("Spotkanie z klientem");
  EXPECT_EQ(cel().PobierzDana(), Value("Spotkanie z klientem")) << "a purpose the catalogue lacks";
  EXPECT_THROW(cel().type(std::string(51, 'x')), platform::UiError) << "PODROZ keeps 50 characters";
  EXPECT_EQ(cel().PobierzDana(), Value("Spotkanie z klientem"));
  EXPECT_EQ(celow(), 2) << "typing adds nothing to the catalogue";
}

TEST_P(CelWyjazduTest, TheCatalogueIsKeptFromTheFieldsBrowser) {
  platform::Window& okno = lista();
  okno.button("Nowy").press();
  auto* nowy = dynamic_cast<platform::OknoEdycji*>(platform::GOkno().active());
  ASSERT_NE(nowy, nullptr);
  EXPECT_EQ(nowy->title(), "Nowy cel podróży");
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Cel podróży „Targi” już jest w katalogu"}});
    nowy->Pole.get<platform::Field>(1).enter("Targi");
    EXPECT_FALSE(nowy->Ok());
  }
  nowy->Pole.get<platform::Field>(1).enter("Audyt");
  EXPECT_TRUE(nowy->Ok());
  EXPECT_EQ(celow(), 3);
  okno.destroy();

  // A trip names "Audyt", the first in order, and it is deleted from the catalogue after the question:
  // the trip keeps its text.
  cel().enter("Audyt");
  platform::Window& znowu = lista();
  ASSERT_NE(cel().Przegladarka, nullptr);
  EXPECT_EQ(cel().Przegladarka->rows().size(), 3u);
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "Czy usunąć cel podróży „Audyt” z katalogu?", true}});
    d.strict();
    znowu.button("Usuń").press();
  }
  EXPECT_EQ(celow(), 2);
  EXPECT_FALSE(platform::XqlExists("FROM CELE WHERE OPIS={1}", {"Audyt"}));
  EXPECT_EQ(cel().PobierzDana(), Value("Audyt"));
}

KSIEGI_BOTH_BACKENDS(CelWyjazduTest);

}  // namespace
}  // namespace ksiegi::testy
