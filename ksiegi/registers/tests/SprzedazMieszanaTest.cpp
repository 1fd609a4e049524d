// The taxed-sales share and the annual input-VAT correction of a year, their posting through the entry
// editor (a stand-in that records its setters) and their window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/SprzedazMieszana.h"
#include "ksiegi/registers/settlements/SprzedazMieszana.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Opcje.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/Przegladarka.h"

namespace ksiegi::testy {
namespace {

namespace e = ports::EdycjaWpisu;

// The entry editor as the posting sees it: every setter recorded in the order sent.
class EdytorNagrywajacy : public platform::OknoEdycji {
 public:
  std::string className() const override { return "EdycjaWpisu"; }
  void TworzPola() override {}
  void WypelnijPola() override {}
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
  // Static because ksieguj creates the editors itself and hands none back. One list for all
  // editors also shows the order between them.
  static inline std::vector<std::string> wywolania;
};

// The member edytor_ registers the recording editor under the entry editor's class name, so
// ksieguj, which creates its editor by name, gets the recorder in these tests. The helpers write
// sales and purchases as DZIENNIK rows of a given year, from which the share and the corrections
// are calculated.
class SprzedazMieszanaTest : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    // The list outlives a test, so calls recorded by an earlier one would otherwise stand in front
    // of this one's.
    EdytorNagrywajacy::wywolania.clear();
  }
  void TearDown() override {
    platform::GOkno().closeAll();  // the editors the posting left open
    FirmaRejestrow::TearDown();
  }
  // The amount columns decide the kind of sale: NETTO22 counts as taxed, NETTOZWOL counts in the
  // total alone. inne adds columns that change how the row is treated.
  void sprzedaz(int rok, const char* numer, Kolumny kwoty, Kolumny inne = {}) {
    Kolumny k{{"NUMER_DOK", numer},
              {"REJESTR", "1"},
              {"MIES_VAT", "5"},
              {"ROK_VAT", std::to_string(rok)},
              {"DATA", std::to_string(rok) + "-05-10"}};
    k.insert(k.end(), kwoty.begin(), kwoty.end());
    k.insert(k.end(), inne.begin(), inne.end());
    dopisz("DZIENNIK", k, rok);
  }
  // The register number decides which of the two corrections the VAT falls into, and it also makes
  // the document number: register 3 gives "Z3".
  void zakup(int rok, const char* rejestr, const char* netto, const char* vat) {
    dopisz("DZIENNIK",
           {{"NUMER_DOK", std::string("Z") + rejestr},
            {"REJESTR", rejestr},
            {"MIES_VAT", "6"},
            {"ROK_VAT", std::to_string(rok)},
            {"NETTO22", netto},
            {"VAT22", vat}},
           rok);
  }
  // A year of 2023 with taxed sales 50001 of 100000, forecast 80 %.
  void rok2023() {
    // The two columns hold different numbers, so a forecast read from WSP_SPVATA would show as 100
    // instead of 80.
    dopisz("FIRMA", {{"WSP_SPVAT", "80"}, {"WSP_SPVATA", "100"}}, 2023);
    // Just over half of 100000, so that rounding up (51) and rounding to the nearest (50) give
    // different results.
    sprzedaz(2023, "S/1", {{"NETTO22", "50001.00"}, {"VAT22", "11500.23"}});
    sprzedaz(2023, "S/2", {{"NETTOZWOL", "49999.00"}});
    // The flag keeps this sale out of both sums. Counted in, it would make 57001 of 107000, that
    // is 53.27 %, and the share would come out as 54.
    sprzedaz(2023, "S/3", {{"NETTO22", "7000.00"}}, {{"NSP_OGOL", "T"}});
    zakup(2023, "3", "1000.00", "230.00");
    zakup(2023, "6", "100.00", "23.00");
  }

  // Each handler turns its call into one line of text, so a whole posting can be compared as a
  // list. The method names and argument types have to agree with those the port declares.
  platform::ClassRegistrar edytor_{
      platform::ClassDef(e::klasa)
          .creates(e::nowy,
                   [](const std::optional<std::string>& tytul, std::optional<int>, std::optional<long long>) {
                     // Creation is recorded too, with the title, and so marks where the calls of
                     // one editor end and those of the next begin.
                     EdytorNagrywajacy::wywolania.push_back("new " + tytul.value_or(""));
                     return std::make_shared<EdytorNagrywajacy>();
                   })
          .method(e::ustawKontrahenta,
                  [](EdytorNagrywajacy&, const std::string& s, std::optional<bool> o) {
                    // An omitted flag is recorded as T, the same as an explicit true.
                    EdytorNagrywajacy::wywolania.push_back("ustawKontrahenta " + s +
                                                           (o.value_or(true) ? " T" : " F"));
                  })
          .method(e::ustawKwoty,
                  [](EdytorNagrywajacy&, const platform::Value& kwoty, const platform::Value&) {
                    // The amounts arrive as an array of rows, of which the first three items of
                    // the first row are kept: rate, net and VAT, as in "22 0 -6.67".
                    const auto& w = kwoty.asArray().at(0).asArray();
                    EdytorNagrywajacy::wywolania.push_back("ustawKwoty " + w.at(0).toText() + " " +
                                                           w.at(1).toText() + " " + w.at(2).toText());
                  })
          .method(e::ustawTypTransakcji,
                  [](EdytorNagrywajacy&, int t) {
                    EdytorNagrywajacy::wywolania.push_back("ustawTypTransakcji " + std::to_string(t));
                  })
          .method(e::ustawRejestr,
                  [](EdytorNagrywajacy&, int r) {
                    EdytorNagrywajacy::wywolania.push_back("ustawRejestr " + std::to_string(r));
                  })
          .method(e::ustawNumerDokumentu,
                  [](EdytorNagrywajacy&, const std::string& n) {
                    EdytorNagrywajacy::wywolania.push_back("ustawNumerDokumentu " + n);
                  })
          .method(e::moznaZmienicRodzajRejestru,
                  [](EdytorNagrywajacy&, std::optional<bool> m) {
                    EdytorNagrywajacy::wywolania.push_back(std::string("moznaZmienicRodzajRejestru ") +
                                                           (m.value_or(true) ? "T" : "F"));
                  })
          .method(e::ustawKolumnePKPiR,
                  [](EdytorNagrywajacy&, int k) {
                    EdytorNagrywajacy::wywolania.push_back("ustawKolumnePKPiR " + std::to_string(k));
                  })
          .method(e::moznaZmienicKolumnePKPiR,
                  [](EdytorNagrywajacy&, std::optional<bool> m) {
                    EdytorNagrywajacy::wywolania.push_back(std::string("moznaZmienicKolumnePKPiR ") +
                                                           (m.value_or(true) ? "T" : "F"));
                  })
          .method(e::wlaczeniePol,
                  [](EdytorNagrywajacy&) { EdytorNagrywajacy::wywolania.push_back("wlaczeniePol"); })};
};

TEST_P(SprzedazMieszanaTest, ShareOfTaxedSalesIsRoundedUpAndLeavesVatJpkAsItWas) {
  rok2023();
  // Given a known value first, so that a change left behind by the calculation shows in the check
  // below.
  firma().VatJPK = false;
  // By name, as the company option page asks.
  const auto s = ports::SprzedazMieszana::nowy(std::nullopt, true);
  EXPECT_EQ(ports::SprzedazMieszana::obliczUdzial(*s), 51) << "50001 of 100000: 50.001 up to 51";
  EXPECT_FALSE(firma().VatJPK);
  // The port returns a more general type. The cast reaches the fields obliczUdzial has filled, and
  // it throws std::bad_cast if the name led to another class. No year was passed, so nRok shows
  // the one chosen by default.
  auto& obliczenia = dynamic_cast<SprzedazMieszana&>(*s);
  EXPECT_EQ(obliczenia.nRok, 2023);
  EXPECT_EQ(obliczenia.nSprzedazOpodatkowana, 50001);
  EXPECT_EQ(obliczenia.nSprzedazOgolem, 100000) << "the row not counted in all sales left out";
  EXPECT_EQ(obliczenia.nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, 80);
  // A whole share stays; a year without sales is 100.
  sprzedaz(2024, "S/9", {{"NETTO22", "50.00"}});
  // 50.00 of 100.00 is exactly 50 %, where rounding up must not add a point.
  sprzedaz(2024, "S/8", {{"NETTOZWOL", "50.00"}});
  EXPECT_EQ(SprzedazMieszana(2024).obliczUdzial(), 50);
  // No sale is entered for 2022, so the total to divide by is zero and the result has to come from
  // a case of its own.
  EXPECT_EQ(SprzedazMieszana(2022).obliczUdzial(), 100);
}

TEST_P(SprzedazMieszanaTest, CorrectionComparesThePurchaseVatOfTheForecastAndTheActualShare) {
  rok2023();
  // Built for a different year than the one calculated: the argument of obliczKorekte must replace
  // it, as nRok shows afterwards.
  SprzedazMieszana s(2024);
  // Fixed assets (register 3): R2(0.80 x 230.00) = 184.00 deducted, R2(0.51 x 230.00) = 117.30 due;
  // other purchases (register 6): 18.40 and R2(0.51 x 23.00) = 11.73.
  EXPECT_EQ(s.obliczKorekte(2023), platform::Decimal::parse("-73.37"));
  EXPECT_EQ(s.nRok, 2023);
  EXPECT_EQ(s.nVATNaliczonyOdNabyciaSrodkowTrwalych, 184);
  EXPECT_EQ(s.nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych, platform::Decimal::parse("117.30"));
  // A correction is the VAT due less the VAT deducted, so it is negative when the actual share
  // falls below the forecast: 117.30 - 184.00 = -66.70. With 11.73 - 18.40 = -6.67 for the other
  // purchases it makes the -73.37 returned.
  EXPECT_EQ(s.nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, platform::Decimal::parse("-66.70"));
  EXPECT_EQ(s.nVATNaliczonyOdPozostalychNabyc, platform::Decimal::parse("18.40"));
  EXPECT_EQ(s.nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc, platform::Decimal::parse("11.73"));
  EXPECT_EQ(s.nKorektaPodatkuNaliczonegoOdPozostalychNabyc, platform::Decimal::parse("-6.67"));
}

TEST_P(SprzedazMieszanaTest, PostingFillsOneEditorPerCorrectionInTheSettersOrder) {
  // Nothing has been calculated, so both corrections are still zero: ksieguj reports that and must
  // open no editor.
  SprzedazMieszana s(2023);
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "wynosi zero"}});
    s.ksieguj();
  }
  EXPECT_TRUE(EdytorNagrywajacy::wywolania.empty());
  // The corrections are set directly, so the posting is tested without any documents. Their
  // differing signs and amounts tell the two editors apart.
  s.nKorektaPodatkuNaliczonegoOdPozostalychNabyc = platform::Decimal::parse("-6.67");
  s.nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych = platform::Decimal::parse("12.5");
  s.ksieguj();
  // The setters for the correction of other purchases, which is posted first. The order is part of
  // the check, since the lists are compared element by element.
  const std::vector<std::string> jeden{"ustawKontrahenta Księgowanie VAT T",
                                       "ustawKwoty 22 0 -6.67",
                                       "ustawTypTransakcji 15",
                                       "ustawRejestr 5",
                                       "ustawNumerDokumentu Roczna korekta podatku VAT za 2023",
                                       "moznaZmienicRodzajRejestru F",
                                       "ustawKolumnePKPiR 0",
                                       "moznaZmienicKolumnePKPiR F",
                                       "wlaczeniePol"};
  std::vector<std::string> oczekiwane{"new Księgowanie rocznej korekty podatku naliczonego"};
  oczekiwane.insert(oczekiwane.end(), jeden.begin(), jeden.end());
  oczekiwane.push_back("new Księgowanie rocznej korekty podatku naliczonego");
  // Each text is copied, so jeden stays as it was. The fixed assets' editor differs in two calls:
  // the amount, and transaction type 14 in place of 15.
  for (std::string w : jeden) {
    if (w == "ustawKwoty 22 0 -6.67") w = "ustawKwoty 22 0 12.5";
    if (w == "ustawTypTransakcji 15") w = "ustawTypTransakcji 14";
    oczekiwane.push_back(w);
  }
  EXPECT_EQ(EdytorNagrywajacy::wywolania, oczekiwane);
}

TEST_P(SprzedazMieszanaTest, WindowSwitchesTheYearPrintsAndPosts) {
  rok2023();
  auto skrypt = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(skrypt);
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Pytanie, "za rok 2023?", true}});
  std::vector<std::string> widziane;
  // The window is modal and holds up the call that opens it, so its handler is queued beforehand
  // and runs while the window is open.
  skrypt->then("Roczna korekta podatku naliczonego za rok 2023", [&](platform::Window& w) {
    auto& rok = w.button("Za bieżący rok");
    auto& ok = w.button("OK");
    const int szerokosc = w.drawingAreaCurrentSize().width;
    EXPECT_EQ(rok.currentSize().width, 140);
    // Worked out from the middle of the drawing area: 235 to the left and 150 back to the right,
    // so OK starts 85 left of the centre whatever the width.
    EXPECT_EQ(ok.position().x, szerokosc / 2 - 235 + 150);
    const platform::Przegladarka* lista = nullptr;
    // The list is found by its type among the drawing area's children; if there were several, the
    // last would be taken.
    for (const auto& c : w.drawingArea().children())
      if (auto* p = dynamic_cast<const platform::Przegladarka*>(c.get())) lista = p;
    // A failure here leaves the handler alone, not the test, and the presses below are then not
    // made.
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->aArray.size(), 10u);
    // Rows count from zero, so this is the second cell of the fourth row: the share of 51 shown as
    // text with two decimals.
    EXPECT_EQ(lista->aArray.at(3).asArray().at(1), platform::Value("51.00%"));
    w.button("Księguj").press();
    // Copied straight after the posting, so the count at the end covers this one press and not the
    // later ones.
    widziane = EdytorNagrywajacy::wywolania;
    // One button switches both ways, and its caption names the year it would switch to, not the
    // one shown. The second press brings back 2023 before printing.
    rok.press();
    EXPECT_EQ(w.title(), "Roczna korekta podatku naliczonego za rok 2024");
    EXPECT_EQ(rok.caption(), "Za rok 2023");
    rok.press();
    EXPECT_EQ(w.title(), "Roczna korekta podatku naliczonego za rok 2023");
    w.button("Drukuj").press();
    ok.press();
  });
  const platform::Value okno = platform::FunctionRegistry::call("ROCZNAKOREKTAPODATKUNALICZONEGO", {});
  // Without this check a window that never opened would pass unnoticed, because the expectations
  // in the handler would not have run.
  EXPECT_TRUE(skrypt->finished());
  // wlaczeniePol is the last call made on an editor, so counting it counts the editors filled to
  // the end.
  EXPECT_EQ(std::count(widziane.begin(), widziane.end(), "wlaczeniePol"), 2)
      << "two corrections, two editors";
}

KSIEGI_BOTH_BACKENDS(SprzedazMieszanaTest);

// The posting with the program's own entry editor: the editor stays open, filled, and saves the
// correction a bookkeeper completes with the account and the date.
class SprzedazMieszanaEdytorTest : public FirmaRejestrow {
 protected:
  // No recording class is registered here, so ksieguj creates the real editor, which needs the
  // options object and the VAT settings below to be in place before it opens.
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    firma().wVat = true;
    firma().wVatWogole = true;
    firma().NIP = "5260250274";
    // The same short name ksieguj passes to ustawKontrahenta, so the editor meets a contractor the
    // company already has.
    dopisz("KLIENT", {{"NAZWA_SKR", "Księgowanie VAT"}, {"NAZWA_PEL", "Księgowanie VAT"}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaRejestrow::TearDown();
  }
};

TEST_P(SprzedazMieszanaEdytorTest, TheCorrectionLeftOpenInTheEditorIsSaved) {
  SprzedazMieszana s(2023);
  // The fixed assets' correction stays zero and must get no editor, which is why a single one is
  // expected below.
  s.nKorektaPodatkuNaliczonegoOdPozostalychNabyc = platform::Decimal::parse("-6.67");
  {
    platform::ScriptedDialogs dialogi;
    s.ksieguj();
  }
  std::vector<EdycjaWpisu*> edytory;
  // ksieguj returns nothing, so the editor it left open is looked for among the main window's
  // windows.
  for (platform::Window* w : platform::GOkno().windows())
    if (auto* e = dynamic_cast<EdycjaWpisu*>(w)) edytory.push_back(e);
  ASSERT_EQ(edytory.size(), 1u) << "one correction, one editor left open";
  EdycjaWpisu& w = *edytory.front();
  EXPECT_EQ(w.title(), "Księgowanie rocznej korekty podatku naliczonego");
  {
    platform::ScriptedDialogs dialogi;
    dialogi.strict();
    w.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
    w.Pole.get<platform::Field>(PoleWpisu::DataDokumentu).enter("15.01.2024");
    w.button("OK").press();
  }
  EXPECT_EQ(w.status(), 0) << "saved and closed";
  platform::KontekstZbioru wpis;
  // Looked up in the current book year, not in 2023: the correction is an entry of the year it is
  // booked in, and the year corrected appears in its document number.
  ASSERT_TRUE(
      wpis.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}",
                     {platform::host().RokKsiegowy, std::string("Roczna korekta podatku VAT za 2023")}));
  ASSERT_TRUE(wpis.nastepny());
  EXPECT_EQ(platform::AllTrim(platform::FieldC("NAZWA_SKR")), "Księgowanie VAT");
  // These are the values the recorder sees as ustawRejestr 5, ustawTypTransakcji 15 and ustawKwoty
  // 22 0 -6.67. The rate 22 sends the net amount to NETTO22 and the tax to VAT22.
  EXPECT_EQ(platform::FieldN("REJESTR"), 5);
  EXPECT_EQ(platform::FieldN("TYP_FAKT"), 15);
  EXPECT_EQ(platform::FieldN("NETTO22"), 0);
  EXPECT_EQ(platform::FieldN("VAT22"), platform::Decimal::parse("-6.67"));
}

KSIEGI_BOTH_BACKENDS(SprzedazMieszanaEdytorTest);

}  // namespace
}  // namespace ksiegi::testy
