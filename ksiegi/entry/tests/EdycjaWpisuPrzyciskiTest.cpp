// The entry form's own buttons, on both backends: the printout (F5) with the amounts after deductions,
// the OCR fill reached by name, the choice of the numbered sub-register, and a preview's payments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/PrzyciskZaplat.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/UslugaOCR.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

// Helpers for tests that press the form's buttons. One fills a purchase without saving it, one
// reads finished printouts back as text, and one finds a control by its type where the form offers
// no member for it.
class EdycjaWpisuPrzyciskiTest : public FirmaWpisow {
 protected:
  // Leaves an open, unsaved purchase of 100 net and 23 VAT, 123 gross, which are the amounts the
  // printout test looks for. The caller presses OK if it wants the row written.
  static void zakup(EdycjaWpisu& e, const std::string& numer) {
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::Konto).enter("402");
    pole(e, PoleWpisu::NumerDokumentu).enter(numer);
    // The register is set after the account, since entering an account may bring its own register
    // with it. The refresh that follows has to come before the amounts are typed.
    e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
    e.WlaczeniePol();
    ustawPozycje(e, k::NETTO22, "100");
    ustawPozycje(e, k::VAT22, "23");
  }
  // The text of the printouts kept in the company's folder, in the order they were made.
  std::vector<std::string> wydruki() {
    std::vector<std::filesystem::path> pliki;
    // Before the first printout the folder may not exist, and iterating a missing directory would
    // throw; the result is then an empty list.
    if (std::filesystem::exists(root() + "Wydruki")) {
      for (const auto& p : std::filesystem::directory_iterator(root() + "Wydruki")) pliki.push_back(p.path());
    }
    // A directory is listed in no particular order, so the paths are sorted by name to give a
    // stable sequence.
    std::sort(pliki.begin(), pliki.end());
    std::vector<std::string> teksty;
    for (const auto& plik : pliki) {
      std::string tekst;
      // The single quotes keep a path with spaces in one piece. Error output is merged into the
      // text, so a failed conversion shows up in the message of the failing expectation.
      FILE* pdf = ::popen(("pdftotext -layout -enc UTF-8 '" + plik.string() + "' - 2>&1").c_str(), "r");
      char bufor[4096];
      // Reads blocks of up to 4096 bytes until nothing more comes. If the pipe could not be
      // opened, the loop ends at once and the text stays empty.
      for (size_t n; pdf && (n = std::fread(bufor, 1, sizeof bufor, pdf)) > 0;) tekst.append(bufor, n);
      if (pdf) ::pclose(pdf);
      teksty.push_back(tekst);
    }
    return teksty;
  }
  // Searches depth first and returns the first control of type T, testing each child before its
  // own children. The control stays owned by its parent; null means there is none below w.
  template <class T>
  static T* znajdz(const platform::Control& w) {
    for (const auto& c : w.children()) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
      if (auto* t = znajdz<T>(*c)) return t;
    }
    return nullptr;
  }
};

TEST_P(EdycjaWpisuPrzyciskiTest, PrintoutShowsTheAmountsAfterDeductionsAndLeavesTheViewAsItWas) {
  ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Wydruk zapisano w pliku"},
                           {DialogKind::Powiadomienie, "Wydruk zapisano w pliku"}});
  dialogi.strict();
  EdycjaWpisu e;
  zakup(e, "ZK/7");
  // The views the box switched the compound fields to, as its block ran.
  auto& poOdliczeniach = e.Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::PoOdliczeniach);
  std::vector<bool> widoki;
  // The form's own handler is copied into przelacz before the new one replaces it, and is called
  // after the state is noted. Without that call the box would change but the form would no longer
  // react to it.
  poOdliczeniach.selected = [&, przelacz = poOdliczeniach.selected] {
    widoki.push_back(poOdliczeniach.checked());
    if (przelacz) przelacz();
  };

  // The box starts unchecked, so printing checks it, prints and unchecks it, which gives the two
  // recorded entries true and false.
  e.key(platform::KlawiszF(5));
  EXPECT_EQ(widoki, (std::vector<bool>{true, false})) << "printed after deductions, then back";
  EXPECT_FALSE(poOdliczeniach.checked());
  const auto teksty = wydruki();
  ASSERT_EQ(teksty.size(), 1u);
  for (const char* t : {"Dokument księgowy ZK/7", "NOWAK", "Jan Nowak Handel", "100,00", "23,00", "123,00"}) {
    EXPECT_NE(teksty[0].find(t), std::string::npos) << t << " in:\n" << teksty[0];
  }

  // Checking the box by hand adds the third entry. The button then adds none, because the view is
  // already the one to print.
  poOdliczeniach.check(true);
  e.button("Drukuj").press();
  EXPECT_EQ(widoki, (std::vector<bool>{true, false, true})) << "a view already after deductions stays";
  EXPECT_TRUE(poOdliczeniach.checked());
  EXPECT_EQ(wydruki().size(), 2u);
  dialogi.finish();
  EXPECT_EQ(wpisy(), 0) << "printing saves nothing";
}

// A recognition service that records the files it is given and recognises nothing.
class UslugaZapisujaca : public platform::UslugaOCR {
 public:
  // Reports itself ready, so the form goes on to recognition instead of showing the failure
  // message.
  bool jestZainicjalizowany() const override { return true; }
  std::vector<platform::RozpoznanyDokument> recognize(const std::string& plik, const std::string&,
                                                      const std::string&) override {
    // Notes the path without opening the file, and the empty result leaves the form nothing to
    // fill in.
    pliki.push_back(plik);
    return {};
  }
  std::vector<std::string> pliki;
};

TEST_P(EdycjaWpisuPrzyciskiTest, OcrButtonRunsTheOcrFillOrSaysTheServiceIsMissing) {
  // The service and the file picker are static and would stay set for later tests. A destructor
  // resets them even when an ASSERT leaves the test early.
  struct Przywroc {
    ~Przywroc() {
      platform::UslugaOCR::ustaw(nullptr);
      platform::UslugaOCR::wybierzPlik = nullptr;
    }
  } przywroc;
  EdycjaWpisu e;
  e.show();
  // The buttons are reached by index, so the list is checked before the first one, the OCR button,
  // is taken.
  ASSERT_FALSE(e.maleprzyciski.empty());
  platform::Button& ocr = *e.maleprzyciski[0];
  EXPECT_EQ(ocr.hint(), "Naciśnij jeśli chcesz odczytać dokument przy użyciu systemu OCR");
  {
    // No service has been set yet, so this press must end in the failure message.
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Odczyt dokumentu przy użyciu systemu OCR nie jest dostępny."}});
    dialogi.strict();
    ocr.press();
    dialogi.finish();
  }
  auto usluga = std::make_shared<UslugaZapisujaca>();
  platform::UslugaOCR::ustaw(usluga);
  // Stands in for the file dialog. The file need not exist, because the fake service above just
  // records its path.
  platform::UslugaOCR::wybierzPlik = [](std::string_view, const auto&) {
    return std::string("/tmp/skan.pdf");
  };
  ScriptedDialogs dialogi;
  dialogi.strict();
  ocr.press();
  EXPECT_EQ(usluga->pliki, std::vector<std::string>{"/tmp/skan.pdf"}) << "the picked file is recognised";
}

TEST_P(EdycjaWpisuPrzyciskiTest, SubRegisterChosenByItsButtonIsSavedWithTheDocument) {
  // The row has to exist before the choice is offered: its number and description make up the
  // label "1 - Sklep" picked below.
  DopiszWiersz("EWID", {{kolumny::EWID::NR_EWID, 1}, {kolumny::EWID::OPIS, "Sklep"}});
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  // The answer is prepared before the button is pressed, because the dialog opens and closes
  // within that press.
  okna->then("Zmień ewidencję", [](platform::Window& w) {
    znajdz<podstawy::PoleNumeruEwidencji>(w)->pick("1 - Sklep");
    w.button("OK").press();
  });
  ScriptedDialogs dialogi;
  dialogi.strict();
  EdycjaWpisu e;
  zakup(e, "ZK/8");
  ASSERT_GE(e.maleprzyciski.size(), 2u);
  e.maleprzyciski[1]->press();
  EXPECT_EQ(e.numerEwidencji, 1);
  // Choosing 1 moves the earlier number, 0, into ostatniNumerEwidencji.
  EXPECT_EQ(e.ostatniNumerEwidencji, 0) << "the one it had before";
  e.button("OK").press();
  ASSERT_EQ(e.status(), 0);
  EXPECT_EQ(kolumna("ZK/8", k::NR_EWID), "1");
}

TEST_P(EdycjaWpisuPrzyciskiTest, PreviewTellsTheDocumentsPayments) {
  // With DOKUMENT 0 this form of payment opens no transfer or cash editor after the save, so the
  // form ends at once with status 0.
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "gotówka"},
                            {kolumny::FZAPLATY::METODA, 0},
                            {kolumny::FZAPLATY::TERMIN, 0},
                            {kolumny::FZAPLATY::DOKUMENT, 0}});
  {
    ScriptedDialogs dialogi;
    dialogi.strict();
    EdycjaWpisu e;
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::Konto).enter("201");
    pole(e, PoleWpisu::NumerDokumentu).enter("FS/9");
    pole(e, PoleWpisu::Razem).enter("246");
    e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Należność");
    pole(e, PoleWpisu::FormaPlatnosci).enter("gotówka");
    pole(e, PoleWpisu::Zaplacono).enter("100");
    EXPECT_EQ(znajdz<PrzyciskZaplat>(e), nullptr) << "only a preview has the payments button";
    e.button("OK").press();
    ASSERT_EQ(e.status(), 0);
  }
  // The preview is built over the saved row: it gets an open work area and the record number found
  // by the document's number.
  const int obszar = otworzNa("FS/9");
  EdycjaWpisu::Flagi flagi;
  flagi.lPodglad = true;
  EdycjaWpisu podglad(flagi, "Podgląd", obszar, rekord("FS/9"), nullptr, std::nullopt);
  podglad.show();
  auto* zaplaty = znajdz<PrzyciskZaplat>(podglad);
  ASSERT_NE(zaplaty, nullptr);
  // The button starts at 140 and the paid amount at 160, which leaves 20 units between their left
  // edges.
  EXPECT_EQ(zaplaty->position().x, 140);
  EXPECT_EQ(podglad.Pole[PoleWpisu::Zaplacono]->position().x, 160) << "the paid amount makes room for it";
  EXPECT_EQ(podglad.Pole[PoleWpisu::Zaplacono]->currentSize().width, 70);
  EXPECT_FALSE(podglad.Pole[PoleWpisu::PoOdliczeniach]->isVisible())
      << "no view after deductions without un-posting";
  EXPECT_FALSE(podglad.Pole[PoleWpisu::PoOdliczeniach]->isEnabled());
  // The remaining amount is the total less what was paid: 246 - 100 = 146. The script is created
  // after show(), so it covers the press alone.
  ScriptedDialogs dialogi({{DialogKind::Powiadomienie,
                            "Dokument FS/9 (NOWAK)\r\n\r\nDo zapłaty: 246,00 zł\r\nZapłacono: 100,00 zł"
                            "\r\nPozostało: 146,00 zł"}});
  dialogi.strict();
  zaplaty->press();
  dialogi.finish();
}

TEST_P(EdycjaWpisuPrzyciskiTest, FormOpensOnTheVatTabForAVatPayerAndOnTheBookTabOtherwise) {
  for (const bool wVat : {true, false}) {
    SCOPED_TRACE(wVat);
    // Both switches are set before the form is built, and the checks run without show(), so they
    // pin what the constructor alone decides.
    firma().wVat = wVat;
    firma().wVatWogole = wVat;
    EdycjaWpisu e;
    EXPECT_EQ(e.oGrupaZakladek->aktywna(), wVat ? 1 : 2);
    EXPECT_FALSE(e.Pole[PoleWpisu::UstawieniaVat]->isVisible()) << "no VAT dates before a register";
    EXPECT_EQ(e.moznaZmienicRodzajRejestru, wVat) << "no VAT registers kept outside VAT";
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuPrzyciskiTest);

}  // namespace
}  // namespace ksiegi::testy
