// The update packages window over a program folder of the test's own, the console's information
// windows, and the start and exit hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/services/Aplikacja.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaOkna.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Przegladarka.h"
#include "serwer/APPSYS.h"
#include "serwer/InformacjeAplikacji.h"
#include "serwer/Uaktualnienia.h"

namespace serwer {
namespace {

namespace fs = std::filesystem;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::TempFolder;

using Wiersze = std::vector<std::vector<std::string>>;

class UaktualnieniaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    poprzedni_ = platform::host().KatalogProgramu;
    platform::host().KatalogProgramu = program_.path();
    fs::create_directories(program_.file("Uaktualnienie"));
  }
  void TearDown() override { platform::host().KatalogProgramu = poprzedni_; }
  void pakiet(const std::string& nazwa, uintmax_t bajty) const {
    const std::string plik = program_.file("Uaktualnienie/" + nazwa);
    std::ofstream(plik, std::ios::binary).close();
    fs::resize_file(plik, bajty);
  }
  // What the list shows: version, kind, size; the date only whether there is one.
  static Wiersze pokazane(const Uaktualnienia& okno) {
    Wiersze wiersze;
    for (const auto& komorki : okno.oUaktualnienia->cells()) {
      wiersze.push_back({komorki[0].toText(), komorki[1].toText(), komorki[2].toText(),
                         komorki[3].isDate() && !komorki[3].asDate().isEmpty() ? "data" : ""});
    }
    return wiersze;
  }

  TempFolder program_;
  std::string poprzedni_;
};

TEST_F(UaktualnieniaTest, PackedFilesAndInstallersAreListedWithTheirVersionAndSize) {
  pakiet("Uaktualnienie24.3.1.zip", 1572864);
  pakiet("Uaktualnienie2025.1.EXE", 1048576 * 12 + 524288);
  pakiet("Uaktualnienie24.3.1.txt", 10);  // neither kind
  pakiet("Inny24.3.1.zip", 10);           // not the prefix
  Uaktualnienia okno;
  Wiersze wiersze = pokazane(okno);
  std::sort(wiersze.begin(), wiersze.end());
  EXPECT_EQ(wiersze, (Wiersze{{"2025.01.00", "Instalator", " 12.50MB", "data"},
                              {"24.03.01", "Spakowane pliki", "  1.50MB", "data"}}));
}

TEST_F(UaktualnieniaTest, AnEmptyFolderShowsOneEmptyRow) {
  Uaktualnienia okno;
  EXPECT_EQ(pokazane(okno), (Wiersze{{"", "", "  0.00MB", ""}}));
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz usunąć uaktualnienie?", true}});
  okno.usun();
  EXPECT_EQ(pokazane(okno).size(), 1u) << "the empty row names no file";
}

TEST_F(UaktualnieniaTest, APackageIsDeletedOnlyOnYesAndTheListIsReadAgain) {
  pakiet("Uaktualnienie24.3.1.zip", 1024);
  Uaktualnienia okno;
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz usunąć uaktualnienie?", false}});
    okno.usun();
  }
  EXPECT_TRUE(fs::exists(program_.file("Uaktualnienie/Uaktualnienie24.3.1.zip")));
  EXPECT_EQ(pokazane(okno).front()[0], "24.03.01");
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz usunąć uaktualnienie?", true}});
    okno.button("Usuń").press();
  }
  EXPECT_FALSE(fs::exists(program_.file("Uaktualnienie/Uaktualnienie24.3.1.zip")));
  EXPECT_EQ(pokazane(okno), (Wiersze{{"", "", "  0.00MB", ""}}));
}

TEST(AplikacjaTest, AVersionIsItsNumbersWithTwoDigitsAfterTheFirst) {
  const struct {
    const char* tekst;
    const char* wersja;
  } przypadki[] = {{"24.3.1", "24.03.01"}, {"2024.10.05", "2024.10.05"},
                   {"24_3", "24.03.00"},   {"24.3.1.7", "24.03.01"},
                   {"beta", ""},           {"007.2", "7.02.00"}};
  for (const auto& p : przypadki)
    EXPECT_EQ(platform::Aplikacja::normalizujNumerWersji(p.tekst, "C2", 3), p.wersja) << p.tekst;
}

TEST(AplikacjaTest, ARestartEndsTheRunOnlyWhereTheRunCanEnd) {
  EXPECT_FALSE(platform::Aplikacja::restart()) << "a headless run is never restarted";
  int zakonczone = 0;
  platform::Aplikacja::ustawZakonczenie([&zakonczone] { ++zakonczone; });
  EXPECT_TRUE(platform::Aplikacja::restart());
  EXPECT_EQ(zakonczone, 1);
  EXPECT_TRUE(platform::Aplikacja::restartZadany());
  platform::Aplikacja::ustawZakonczenie({});
}

TEST(InformacjeTest, EachHelpEntryMakesANewWindow) {
  const auto pierwsze = LicencjeOpenSource();
  const auto drugie = LicencjeOpenSource();
  EXPECT_NE(pierwsze.get(), drugie.get());
  EXPECT_EQ(pierwsze->title(), "Licencje open source");
  EXPECT_EQ(PolitykaPrywatnosci()->title(), "Polityka prywatności");
  pierwsze->button("Zamknij").press();
  EXPECT_TRUE(pierwsze->isDestroyed());
}

// The window positions kept in the user's settings; a file that cannot be written is reported by the
// exit hook, which goes on.
class HakiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* poprzedni = std::getenv("XDG_CONFIG_HOME");
    if (poprzedni) poprzedni_ = poprzedni;
    ::setenv("XDG_CONFIG_HOME", konfiguracja_.path().c_str(), 1);
  }
  void TearDown() override {
    if (poprzedni_) {
      ::setenv("XDG_CONFIG_HOME", poprzedni_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  TempFolder konfiguracja_;
  std::optional<std::string> poprzedni_;
};

TEST_F(HakiTest, TheExitHookWritesTheKeptPositions) {
  platform::UstawieniaOkna::zapamietaj("GlowneOknoProgramu", {10, 20, 800, 600});
  APPEXIT();
  EXPECT_TRUE(fs::exists(konfiguracja_.file("ksiegi/Okna.ini")));
  EXPECT_EQ(platform::UstawieniaOkna::odczytaj("GlowneOknoProgramu"),
            (platform::PolozenieOkna{10, 20, 800, 600}));
}

TEST_F(HakiTest, AFailureToWriteThePositionsIsReportedAndTheExitGoesOn) {
  // a file where the settings' folder should be
  std::ofstream(konfiguracja_.file("ksiegi"), std::ios::binary) << "plik";
  platform::UstawieniaOkna::zapamietaj("GlowneOknoProgramu", {1, 2, 300, 200});
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_NO_THROW(APPEXIT());
  const auto wpisy = platform::Diagnostyka::ostatnieWpisy();
  ASSERT_FALSE(wpisy.empty());
  EXPECT_NE(wpisy.back().find("Nie można zapisać położenia okien w pliku"), std::string::npos)
      << wpisy.back();
  fs::remove(konfiguracja_.file("ksiegi"));
  APPEXIT();  // the positions were kept for another try
  EXPECT_EQ(platform::UstawieniaOkna::odczytaj("GlowneOknoProgramu"),
            (platform::PolozenieOkna{1, 2, 300, 200}));
}

}  // namespace
}  // namespace serwer
