// The file and folder chooser, headless: the paths typed are checked on OK (a missing one or one of
// another kind is said and the window stays), several files are separated by ";", a relative name is
// taken in the starting folder, and Anuluj chooses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/OknoWyboruPliku.h"

namespace platform {
namespace {

using Rodzaj = OknoWyboruPliku::Rodzaj;

TEST(OknoWyboruPliku, PatternsMatchByNameInAnyLetterCase) {
  struct Przypadek {
    const char* plik;
    const char* wzorce;
    bool pasuje;
  };
  for (const Przypadek& p :
       {Przypadek{"/a/FAKTURA.XML", "*.xml", true}, Przypadek{"/a/f.pdf", "*.ini;*.pdf", true},
        Przypadek{"/a/umowa.doc", "*.ini;*.pdf", false}, Przypadek{"/a/x", "*.*", true},
        Przypadek{"/a.pdf/x.txt", "*.pdf", false}}) {
    SCOPED_TRACE(p.plik);
    EXPECT_EQ(OknoWyboruPliku::pasuje(p.plik, p.wzorce), p.pasuje);
  }
}

TEST(OknoWyboruPliku, PathsAreCheckedOnOk) {
  TempFolder katalog;
  const std::string a = katalog.file("a.ini"), b = katalog.file("b.pdf"), c = katalog.file("c.doc");
  for (const auto& p : {a, b, c}) std::ofstream(p) << "x";
  struct Przypadek {
    const char* opis;
    Rodzaj rodzaj;
    std::vector<std::string> wpisy;  // typed one after another, OK after each; the last one taken
    std::vector<std::string> bledy;  // the failure boxes said before
    std::vector<std::string> wybrane;
  };
  const std::vector<Przypadek> przypadki = {
      {"one file", Rodzaj::Plik, {a}, {}, {a}},
      {"a relative name in the starting folder", Rodzaj::Plik, {"b.pdf"}, {}, {b}},
      {"a missing file said, then a good one",
       Rodzaj::Plik,
       {katalog.file("x.ini"), a},
       {"Nie ma pliku"},
       {a}},
      {"a kind outside the filters said", Rodzaj::Plik, {c, b}, {"nie jest żadnego z rodzajów"}, {b}},
      {"several files", Rodzaj::Pliki, {a + " ; " + b}, {}, {a, b}},
      {"nothing typed", Rodzaj::Plik, {"", a}, {"Nie wskazano pliku."}, {a}},
      {"a folder", Rodzaj::Katalog, {a, katalog.path()}, {"Nie ma katalogu"}, {katalog.path()}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::vector<ScriptedDialogs::Step> kroki;
    for (const auto& b : p.bledy) kroki.push_back({DialogKind::Niepowodzenie, b});
    ScriptedDialogs dialogi(kroki);
    auto okna = std::make_shared<ModalScript>();
    FrontEndScope zakres(okna);
    okna->then("Wybierz", [&](Window& w) {
      for (const auto& wpis : p.wpisy) {
        w.fieldBeside(p.rodzaj == Rodzaj::Katalog ? "Katalog" : "Plik").type(wpis);
        w.button("OK").press();
      }
    });
    const auto wybrane =
        OknoWyboruPliku::wybierz("Wybierz", p.rodzaj, {{"Pliki", "*.ini;*.pdf"}}, katalog.path());
    EXPECT_EQ(wybrane, p.wybrane);
  }
  auto okna = std::make_shared<ModalScript>();
  FrontEndScope zakres(okna);
  okna->then("Wybierz", [&](Window& w) {
    w.fieldBeside("Plik").type(a);
    w.button("Anuluj").press();
  });
  EXPECT_TRUE(OknoWyboruPliku::wybierz("Wybierz", Rodzaj::Plik).empty());
}

}  // namespace
}  // namespace platform
