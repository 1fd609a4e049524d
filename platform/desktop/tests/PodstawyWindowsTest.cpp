// The windows of Podstawy on the desktop, on both backends, reached by name as any caller reaches them
// (the desktop knows no deliverable): the rate download behind its wait window, against a rate service
// of the test on 127.0.0.1, whose Anuluj is clicked while the download runs; the contractor move behind
// its progress window, whose close box cancels it; and the country chooser, a drop-down Podstawy fills.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "DesktopTesting.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/TestUser.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {
namespace {

using namespace desktop_testing;

// The central bank's rate interface as it answers: the dollar of 5 January 2024 in its published JSON;
// the pound never answers (a service that hangs); anything else has no data.
LocalHttpServer::Response RateService(const LocalHttpServer::Request& request) {
  if (request.target.find("/gbp/") != std::string::npos) return {200, "", "text/plain", true};
  if (request.target == "/api/exchangerates/rates/a/usd/2024-01-05") {
    return {200,
            R"({"table":"A","currency":"dolar amerykański","code":"USD","rates":[{"no":"004/A/NBP/2024",)"
            R"("effectiveDate":"2024-01-05","mid":3.9850}]})",
            "application/json; charset=utf-8", false};
  }
  return {404, "404 NotFound - Not Found - Brak danych", "text/plain; charset=utf-8", false};
}

// What the user does whenever Qt handles events (a timer of no interval is a turn of the event loop):
// the step runs until it answers true.
class UserAtTheScreen {
 public:
  explicit UserAtTheScreen(std::function<bool()> step) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this, step = std::move(step)] {
      if (step()) timer_.stop();
    });
    timer_.start();
  }
  bool done() const { return !timer_.isActive(); }

 private:
  QTimer timer_;
};

class PodstawyWindowsTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    host().KatalogProgramu = root() + "program/";
    std::filesystem::create_directories(host().KatalogProgramu);
    // The accounting year's folder, where the contractor move looks through the year's tables.
    std::filesystem::create_directories(root() + "2024");
    host().oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>();
    ClassRegistry::callClassMethod("Waluta", "resetCache");
  }
  void TearDown() override {
    GOkno().closeAll();
    Settle();
    DataTest::TearDown();
  }
  // The program's rate settings pointing at the service of the test.
  void useRateService(const LocalHttpServer& server) {
    IniFile ini(host().KatalogProgramu + "Ustawienia.ini");
    ini.load();
    ini.set("Aktualizacja", "AdresNBPApi", server.url());
    ini.set("Aktualizacja", "KursyZrodlo", server.url());
    ini.save();
  }
  static Value rate(const char* currency) {
    ClassRegistry::callClassMethod("Waluta", "musiIstniec", {Value(currency)});
    return ClassRegistry::callClassMethod("Kursy", "pobierz",
                                          {Value(currency), Value(Date::fromYmd(2024, 1, 5)), Value(),
                                           Value(), ClassRegistry::create("KursyNBP")});
  }
  static void append(const std::string& table, const platform::testing::Pola& fields) {
    platform::testing::DopiszWiersz(table, fields);
  }
  static std::vector<std::string> shortNames(const std::string& table) {
    std::vector<std::string> names;
    KontekstZbioru keep;
    EXPECT_TRUE(keep.otworz(table));
    for (GoTop(); !Eof(); Skip()) names.push_back(AllTrim(FieldC(kolumny::KLIENT::NAZWA_SKR)));
    return names;
  }
};

TEST_P(PodstawyWindowsTest, RateDownloadIsCancelledFromItsWaitWindowWhileItRuns) {
  LocalHttpServer server(RateService);
  useRateService(server);
  TestUser counting;  // counts the turns of the wait; its events go on to the desktop
  int pumpsAtClick = -1;
  UserAtTheScreen user([&] {
    auto* wait = dynamic_cast<OknoOczekiwania*>(GOkno().active());
    WindowView* view = wait ? Desktop().viewOf(*wait) : nullptr;
    if (server.requests().empty() || !view || !view->frame()->isVisible()) return false;
    EXPECT_TRUE(LooksLike(*view->content(), "oczekiwanie"));
    pumpsAtClick = counting.pumps();
    Click(*view, "Anuluj");
    return true;
  });
  const Value cancelled = rate("GBP");
  ASSERT_TRUE(user.done()) << "the wait window never showed";
  EXPECT_EQ(counting.pumps(), pumpsAtClick) << "the wait ends on the click, with no step after it";
  EXPECT_EQ(cancelled.asArray()[0].toNumber(), Decimal()) << "no rate, and no step back to an earlier day";
  EXPECT_EQ(server.requests().size(), 1u);
  Settle();
  EXPECT_TRUE(GOkno().windows().empty()) << "the lookup's wait window is gone";

  const Value dollar = rate("USD");
  EXPECT_EQ(dollar.asArray()[0].toNumber(), Decimal::parse("3.985"));
  EXPECT_EQ(AllTrim(dollar.asArray()[1].toText()), "004/A/NBP/2024");
}

TEST_P(PodstawyWindowsTest, ContractorMoveShowsItsProgressAndItsCloseBoxCancels) {
  append("KLIENT",
         {{kolumny::KLIENT::NAZWA_SKR, Value("ABC")}, {kolumny::KLIENT::NAZWA_PEL, Value("ABC Sp. z o.o.")}});
  append("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, Value("INCYDENT")}});
  append("DZIENNIK",
         {{kolumny::DZIENNIK::NAZWA_SKR, Value("ABC")}, {kolumny::DZIENNIK::NUMER_DOK, Value("FV/1/2024")}});
  const auto move = [] {
    return ClassRegistry::callClassMethod("Kontrahent", "zmienNaZastrzezonego",
                                          {Value("ABC"), Value("INCYDENT"), Value(true), Value(true)})
        .toLogical();
  };
  {
    // The user waits for the last step, then closes the window: the whole move is taken back.
    UserAtTheScreen user([] {
      auto* progress = dynamic_cast<OknoPostepu*>(GOkno().active());
      if (!progress || progress->done() < progress->steps()) return false;
      WindowView& view = ViewOf(*progress);
      EXPECT_EQ(view.content()->findChild<QProgressBar*>()->value(), progress->steps());
      EXPECT_TRUE(LooksLike(*view.content(), "postep"));
      view.frame()->close();
      return true;
    });
    EXPECT_FALSE(move());
    EXPECT_TRUE(user.done());
  }
  EXPECT_EQ(shortNames("DZIENNIK"), std::vector<std::string>{"ABC"});
  Settle();
  EXPECT_TRUE(GOkno().windows().empty());
  int steps = 0;
  {
    UserAtTheScreen watcher([&steps] {
      if (auto* progress = dynamic_cast<OknoPostepu*>(GOkno().active()))
        steps = static_cast<int>(progress->done());
      return false;
    });
    EXPECT_TRUE(move());
  }
  EXPECT_GT(steps, 1) << "the window showed the steps as they went";
  EXPECT_EQ(shortNames("DZIENNIK"), std::vector<std::string>{"INCYDENT"});
}

TEST_P(PodstawyWindowsTest, CountryIsChosenFromTheListPodstawyFills) {
  OknoModalne window({300, 120}, "Kraj kontrahenta");
  window.create();
  window.drawingArea().add<Napis>(Point{10, 70}, "Kraj");
  auto& countries = window.drawingArea().add<PoleZwijane>(Point{80, -10}, Size{150, 100});
  int chosen = 0;
  countries.itemSelected = [&] { ++chosen; };
  ClassRegistry::callClassMethod("KodKraju", "dodajDoPolaZwijanego",
                                 {Value(std::shared_ptr<Object>(&countries, [](Object*) {}))});
  std::string taken;
  auto& ok = window.drawingArea().add<PrzyciskZIkona>(Point{95, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    taken = countries.text();
    window.destroy();
  };
  {
    WhenShown user([&countries](QWidget&) {
      auto& combo = WidgetOf<QComboBox>(countries);
      EXPECT_EQ(combo.count(), static_cast<int>(countries.items().size()));
      EXPECT_EQ(combo.currentText(), "  ") << "the domestic entry first";
      combo.setFocus();
      QTest::keyClicks(&combo, "DE");
      EXPECT_TRUE(LooksLike(*ViewOf(*countries.window()).content(), "kraje"));
      Click(ViewOf(*countries.window()), "OK");
    });
    window.show();
  }
  EXPECT_EQ(taken, "DE");
  EXPECT_GE(chosen, 1) << "the pick went through the model";
  EXPECT_TRUE(window.isDestroyed());
}

KSIEGI_BOTH_BACKENDS(PodstawyWindowsTest);

}  // namespace
}  // namespace platform
