// Where printouts go: to the user's print command with the file as one argument, or kept in the
// company's "Wydruki" under the title and time with a notice; a failing command is reported and the
// printout kept; lists of files and texts printed; the set-up kept in the user's own settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PdfText.h"
#include "platform/core/Clock.h"
#include "platform/print/Drukarka.h"
#include "platform/print/PdfPages.h"
#include "platform/print/UstawieniaDrukarki.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PelnyDysk.h"
#include "platform/testing/PlikiDoWydruku.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TemporaryFolderAs.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

class DrukarkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", folder_.file("config").c_str(), 1);
    host().KatalogKorzenia = folder_.file("firma/");
    fs::create_directories(host().KatalogKorzenia);
    const auto moment = std::chrono::system_clock::from_time_t(1709630130);  // 5 March 2024, 9:15:30 UTC
    Clock::set([moment] { return moment; });
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &local);
    stamp_ = text;
  }
  void TearDown() override {
    Clock::reset();
    ::unsetenv("XDG_CONFIG_HOME");
  }

  // A print command that copies what it is given into the folder "drukarka" (or fails with a message).
  void setCommand(const std::string& body) {
    const std::string script = folder_.file("drukuj.sh");
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    ::chmod(script.c_str(), 0755);
    fs::create_directories(folder_.file("drukarka"));
    std::string error;
    ASSERT_TRUE((UstawieniaDrukarki{"'" + script + "' -P biuro"}.zapisz(error))) << error;
  }
  std::string kept(const std::string& name) const { return host().KatalogKorzenia + "Wydruki/" + name; }
  std::string pdf(const std::string& name) {
    std::string path = folder_.file(name);
    std::ofstream(path) << "%PDF-1.4 " << name;
    return path;
  }

  HostScope hostScope_;
  TempFolder folder_;
  std::string stamp_;
};

TEST_F(DrukarkaTest, WithoutACommandThePrintoutIsKeptUnderItsTitleAndTime) {
  ScriptedDialogs dialogs({{DialogKind::Powiadomienie,
                            "Wydruk zapisano w pliku " + kept("Zestawienie_marzec " + stamp_ + ".pdf")},
                           {DialogKind::Powiadomienie, kept("Zestawienie_marzec " + stamp_ + " (2).pdf")}});
  dialogs.strict();
  const std::string first = PlikTymczasowyWydruku();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(OddajWydruk(first, "Zestawienie/marzec"));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(kept("Zestawienie_marzec " + stamp_ + ".pdf")));
  EXPECT_TRUE(OddajWydruk(PlikTymczasowyWydruku(), "Zestawienie/marzec"));  // the same second: not over it
  EXPECT_TRUE(fs::exists(kept("Zestawienie_marzec " + stamp_ + " (2).pdf")));
}

TEST_F(DrukarkaTest, CommandGetsTheFileAsOneArgumentAndNothingIsKept) {
  setCommand("[ \"$1\" = -P ] && [ \"$2\" = biuro ] && cp \"$3\" \"" + folder_.file("drukarka") + "/\"");
  const std::string odd = pdf("a b $(touch zlamane) `touch zlamane`.pdf");
  ScriptedDialogs dialogs;
  dialogs.strict();
  EXPECT_TRUE(DrukujPlik(odd, "Załącznik"));
  EXPECT_TRUE(fs::exists(folder_.file("drukarka/a b $(touch zlamane) `touch zlamane`.pdf")));
  EXPECT_FALSE(fs::exists("zlamane"));
  EXPECT_FALSE(fs::exists(folder_.file("zlamane")));
  EXPECT_TRUE(fs::exists(odd));  // the caller's file stays
  EXPECT_FALSE(fs::exists(kept("")));
}

TEST_F(DrukarkaTest, FailingCommandIsReportedAndThePrintoutKept) {
  setCommand("echo 'lp: brak drukarki biuro' >&2; exit 3");
  const std::string file = PlikTymczasowyWydruku();
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie,
                            "zakończyło się kodem 3. lp: brak drukarki biuro Wydruk zapisano w pliku " +
                                kept("Rejestr " + stamp_ + ".pdf")}});
  dialogs.strict();
  EXPECT_FALSE(OddajWydruk(file, "Rejestr"));
  EXPECT_TRUE(fs::exists(kept("Rejestr " + stamp_ + ".pdf")));
}

TEST_F(DrukarkaTest, CommandThatDoesNotExistIsNamed) {
  std::string error;
  ASSERT_TRUE(UstawieniaDrukarki{"nie-ma-takiej-drukarki -d X"}.zapisz(error)) << error;
  ScriptedDialogs dialogs(
      {{DialogKind::Niepowodzenie, "„nie-ma-takiej-drukarki -d X” nie zostało znalezione"}});
  dialogs.strict();
  EXPECT_FALSE(DrukujPlik(pdf("x.pdf"), "X"));
}

TEST_F(DrukarkaTest, WithoutACompanyNothingIsLost) {
  host().KatalogKorzenia.clear();
  const std::string file = PlikTymczasowyWydruku();
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "Wydruk pozostał w pliku " + file}});
  dialogs.strict();
  EXPECT_FALSE(OddajWydruk(file, "Rejestr"));
  EXPECT_TRUE(fs::exists(file));
  fs::remove(file);
}

// Pages of 150 lines, whose PDF is some tens of kilobytes.
void wiersze(PdfPages& pages) {
  for (int i = 1; i <= 150; ++i) {
    pages.add({{{"wiersz " + std::to_string(i) + " zażółć gęślą jaźń", 0, pages.width(), Wyrownanie::DoLewej,
                 Styl::Zwykly}}});
  }
}

std::vector<std::string> files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The faults these pin: on a full disk a copy of a printout cut short was kept and reported saved.
TEST_F(DrukarkaTest, OnAFullDiskNothingIsReportedSavedAndNoBrokenFileIsLeft) {
  const testing::TemporaryFolderAs tmp(folder_.file("tmp"));
  const std::string gotowy = folder_.file("gotowy.pdf");
  {
    PdfPages pages(Orientacja::Pionowa, "Firma", "Rejestr", "Rejestr");
    wiersze(pages);
    ASSERT_TRUE(pages.finish(gotowy)) << pages.error();
  }
  constexpr rlim_t kMiejsce = 8192;
  ASSERT_GT(fs::file_size(gotowy), 2 * kMiejsce);
  {
    SCOPED_TRACE("the PDF writer");
    PdfPages pages(Orientacja::Pionowa, "Firma", "Rejestr", "Rejestr");
    wiersze(pages);
    const testing::PelnyDysk pelny(kMiejsce);
    EXPECT_FALSE(pages.finish(folder_.file("przerwany.pdf")));
    EXPECT_FALSE(fs::exists(folder_.file("przerwany.pdf")));
  }
  {
    SCOPED_TRACE("a copy kept in Wydruki");
    ScriptedDialogs dialogs(
        {{DialogKind::Niepowodzenie, "Nie można zapisać wydruku w pliku " + kept("Rejestr ")}});
    dialogs.strict();
    const testing::PelnyDysk pelny(kMiejsce);
    EXPECT_FALSE(DrukujPlik(gotowy, "Rejestr"));
  }
  EXPECT_TRUE(files(kept("")).empty()) << files(kept("")).front();
  {
    SCOPED_TRACE("a printout made and kept");
    ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "Nie udało się przygotować wydruku „Tekst”"}});
    dialogs.strict();
    std::string tekst;
    for (int i = 1; i <= 300; ++i) tekst += "wiersz " + std::to_string(i) + " zażółć gęślą jaźń\n";
    const testing::PelnyDysk pelny(kMiejsce);
    EXPECT_FALSE(DrukujTekst(tekst, "Tekst"));
  }
  EXPECT_TRUE(files(kept("")).empty());
  EXPECT_TRUE(files(folder_.file("tmp")).empty()) << files(folder_.file("tmp")).front();
}

// The fault this pins: a printout killed half-way left its temporary file for ever. The next printout
// removes what dead printouts left; a running one's file, and files not of printouts, stay.
TEST_F(DrukarkaTest, TheTemporaryFileOfAPrintoutKilledHalfWayGoesWithTheNextPrintout) {
  const testing::TemporaryFolderAs tmp(folder_.file("tmp"));
  std::ofstream(folder_.file("tmp/ksiegi-wydruk-notatki.pdf")) << "nie wydruk";
  const auto drukujacy = [] {
    return std::make_unique<testing::ChildProcess>([](testing::ChildLink& link) {
      if (PlikTymczasowyWydruku().empty()) return 1;
      link.ready();
      link.waitForParent();
      return 0;
    });
  };
  auto zabity = drukujacy();
  ASSERT_TRUE(zabity->waitReady());
  const std::vector<std::string> poZabitym = files(folder_.file("tmp"));
  ASSERT_EQ(poZabitym.size(), 2u);
  zabity->kill();
  auto dzialajacy = drukujacy();
  ASSERT_TRUE(dzialajacy->waitReady());
  std::vector<std::string> teraz = files(folder_.file("tmp"));
  EXPECT_EQ(teraz.size(), 2u) << "the killed one's file went with the running one's start";
  for (const std::string& plik : poZabitym) {
    if (plik != "ksiegi-wydruk-notatki.pdf") {
      EXPECT_EQ(std::count(teraz.begin(), teraz.end(), plik), 0) << plik;
    }
  }
  const std::string moj = PlikTymczasowyWydruku();
  EXPECT_EQ(files(folder_.file("tmp")).size(), 3u) << "the running one's file stays";
  dzialajacy->release();
  EXPECT_EQ(dzialajacy->wait(), 0);
  fs::remove(moj);
}

// One PDF holds every file in order: a PDF's pages (its text still text), each image on a page of its
// own, and a page naming each file that cannot be shown (another kind, a broken one, a missing one),
// which the notice names too.
TEST_F(DrukarkaTest, FilesOfAListAreGatheredIntoOnePdfAndThoseNotShownNamed) {
  const std::string dwie = folder_.file("faktura.pdf"), png = folder_.file("skan.PNG"),
                    jpg = folder_.file("zdjecie.jpeg"), txt = folder_.file("notatka.txt"),
                    zly = pdf("uszkodzony.pdf"), pusty = folder_.file("pusty.jpg");
  testing::MakePdf(dwie, {"Faktura strona 1", "Faktura strona 2"});
  testing::MakePng(png);
  testing::MakeJpeg(jpg);
  std::ofstream(txt) << "tekst";
  std::ofstream(pusty) << "\xFF\xD8 nie obraz";
  const std::string file = kept("Załączniki " + stamp_ + ".pdf");
  ScriptedDialogs dialogs(
      {{DialogKind::Powiadomienie,
        "Wydruk zapisano w pliku " + file +
            "\nPominięto pliki, których nie można wydrukować: notatka.txt (nieobsługiwany rodzaj pliku); "
            "uszkodzony.pdf (nie można odczytać pliku PDF); ma.pdf (nie znaleziono pliku); pusty.jpg (nie "
            "można odczytać obrazu)."}});
  dialogs.strict();
  EXPECT_TRUE(DrukujPliki({dwie, png, jpg, txt, zly, "/nie/ma.pdf", pusty}, "Załączniki"));
  EXPECT_EQ(testing::PdfPageCount(file), 8);
  EXPECT_EQ(testing::PdfImagePages(file), (std::vector<int>{3, 4}));
  const std::vector<std::string> pages = PdfPagesText(file);
  ASSERT_EQ(pages.size(), 8u);
  EXPECT_NE(pages[0].find("Faktura strona 1"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Faktura strona 2"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[2].find_first_not_of(" \n"), std::string::npos) << pages[2];
  EXPECT_EQ(pages[3].find_first_not_of(" \n"), std::string::npos) << pages[3];
  const char* named[] = {"„notatka.txt”: nieobsługiwany rodzaj pliku", "„uszkodzony.pdf”: nie można odczytać",
                         "„ma.pdf”: nie znaleziono pliku", "„pusty.jpg”: nie można odczytać obrazu"};
  for (int i = 0; i < 4; ++i) EXPECT_NE(pages[4 + i].find(named[i]), std::string::npos) << pages[4 + i];
  for (const std::string& f : {dwie, png, jpg, txt, zly}) EXPECT_TRUE(fs::exists(f)) << f;  // the caller's
}

TEST_F(DrukarkaTest, FilesOfAListGoToTheCommandAsOnePdf) {
  setCommand("cp \"$3\" \"" + folder_.file("drukarka") + "/\"");
  const std::string a = folder_.file("1.pdf"), b = folder_.file("2.pdf");
  testing::MakePdf(a, {"Pierwszy"});
  testing::MakePdf(b, {"Drugi"});
  ScriptedDialogs dialogs;
  dialogs.strict();
  EXPECT_TRUE(DrukujPliki({a, b}, "Załączniki"));
  std::vector<std::string> printed;
  for (const auto& e : fs::directory_iterator(folder_.file("drukarka"))) printed.push_back(e.path().string());
  ASSERT_EQ(printed.size(), 1u);
  const std::vector<std::string> pages = PdfPagesText(printed[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Pierwszy"), std::string::npos);
  EXPECT_NE(pages[1].find("Drugi"), std::string::npos);
  EXPECT_FALSE(fs::exists(kept("")));
}

TEST_F(DrukarkaTest, WhatTheCommandGotIsSaidWhenAFileWasNotShown) {
  setCommand("cp \"$3\" \"" + folder_.file("drukarka") + "/\"");
  const std::string a = folder_.file("1.pdf");
  testing::MakePdf(a, {"Pierwszy"});
  ScriptedDialogs dialogs(
      {{DialogKind::Powiadomienie,
        "Pominięto pliki, których nie można wydrukować: ma.pdf (nie znaleziono pliku)."}});
  dialogs.strict();
  EXPECT_TRUE(DrukujPliki({a, "/nie/ma.pdf"}, "Załączniki"));
}

TEST_F(DrukarkaTest, EmptyListPrintsNothingAndSaysSo) {
  ScriptedDialogs dialogs({{DialogKind::Powiadomienie, "Brak plików do wydrukowania"}});
  dialogs.strict();
  EXPECT_FALSE(DrukujPliki({}, "Załączniki"));
  EXPECT_FALSE(fs::exists(kept("")));
}

TEST_F(DrukarkaTest, TextPrintsAsPagesOfItsLines) {
  std::string text = "Zestawienie zażółć gęślą jaźń\n    wcięcie zostaje\n";
  for (int i = 1; i <= 150; ++i) text += "wiersz " + std::to_string(i) + "\n";
  ScriptedDialogs dialogs({{DialogKind::Powiadomienie, "Wydruk zapisano"}});
  ASSERT_TRUE(DrukujTekst(text, "Tekst"));
  const std::vector<std::string> pages = PdfPagesText(kept("Tekst " + stamp_ + ".pdf"));
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Zestawienie zażółć gęślą jaźń"), std::string::npos);
  EXPECT_NE(pages[0].find("    wcięcie zostaje"), std::string::npos) << pages[0];
  EXPECT_NE(pages.back().find("wiersz 150"), std::string::npos);
  EXPECT_NE(
      pages.back().find("Strona " + std::to_string(pages.size()) + " z " + std::to_string(pages.size())),
      std::string::npos);
}

TEST_F(DrukarkaTest, SetUpIsKeptInTheUsersOwnFile) {
  EXPECT_EQ(UstawieniaDrukarki::sciezka(), folder_.file("config/ksiegi/Drukarka.ini"));
  EXPECT_EQ(UstawieniaDrukarki::wczytaj().polecenie, "");
  std::string error;
  ASSERT_TRUE(UstawieniaDrukarki{"  lp -d Biuro_2  "}.zapisz(error)) << error;
  EXPECT_EQ(UstawieniaDrukarki::wczytaj().polecenie, "lp -d Biuro_2");
  EXPECT_FALSE(UstawieniaDrukarki{"lp\nrm -rf /"}.zapisz(error));
  EXPECT_EQ(error, "Polecenie drukowania musi być jednym wierszem");
  EXPECT_EQ(UstawieniaDrukarki::wczytaj().polecenie, "lp -d Biuro_2");
}

}  // namespace
}  // namespace platform
