// INI files: a change touches only its own line; encodings and line ends survive a round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/IniFile.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PelnyDysk.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

// Exercises IniFile on text given directly and on files in a temporary folder, mostly by reading
// the saved file back and comparing its bytes. Changes made by set and remove stay in memory until
// save, while update reads, changes and writes the file as one step under a lock. The sample here
// gathers the awkward cases: both comment signs, spaces around the equals sign, an empty value, a
// line with no equals sign, and CRLF line ends.
const std::string kUstawienia =
    "; Ustawienia firmy\r\n"
    "[ImportowanieDokumentow]\r\n"
    "ImportujVAT = Tak\r\n"
    "  # wyłączone na prośbę klienta\r\n"
    "ImportujPKPIR=\r\n"
    "\r\n"
    "[Aktualizacja]\r\n"
    "Kursy=Nie\r\n"
    "dziwny wiersz bez znaku równości\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(IniFileTest, ReadsValuesAndTellsAbsentFromEmpty) {
  IniFile ini;
  ini.loadText(kUstawienia);
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "ImportujVAT"), "Tak");
  // find tells an empty value from an absent key; get gives an empty text for both.
  EXPECT_EQ(ini.find("ImportowanieDokumentow", "ImportujPKPIR"), std::optional<std::string>(""));
  EXPECT_EQ(ini.find("ImportowanieDokumentow", "Brak"), std::nullopt);
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "Brak"), "");
  EXPECT_EQ(ini.get("aktualizacja", "KURSY"), "Nie");
  EXPECT_EQ(ini.browse(), (std::vector<std::string>{"ImportowanieDokumentow", "Aktualizacja"}));
  // Keys come back in file order and spelling, without the comment line, though the section was
  // asked for in lower case.
  EXPECT_EQ(ini.keys("importowaniedokumentow"), (std::vector<std::string>{"ImportujVAT", "ImportujPKPIR"}));
}

TEST_F(IniFileTest, PolishNamesMatchWithoutRegardToCase) {
  IniFile ini;
  ini.loadText("[Dokument 1]\nData księgowania=2024-01-31\n");
  // The Ę has to match ę, so folding ASCII letters alone would not find this key.
  EXPECT_EQ(ini.get("DOKUMENT 1", "DATA KSIĘGOWANIA"), "2024-01-31");
}

TEST_F(IniFileTest, ChangesKeepEveryOtherLineAndTheOrder) {
  folder.write("Ustawienia.ini", kUstawienia);
  IniFile ini(folder.file("Ustawienia.ini"));
  ASSERT_TRUE(ini.load());
  // Only the value is new, but the line is rewritten without its spaces: "ImportujVAT = Tak"
  // becomes "ImportujVAT=Nie".
  ini.set("importowaniedokumentow", "IMPORTUJVAT", "Nie");    // changed in place, spelling kept
  // The new key goes above the blank line that closes the section, not below it, so the gap before
  // the next section stays.
  ini.set("ImportowanieDokumentow", "DomyslnaKolumna", "7");  // after the section's last entry
  ini.set("Nowa sekcja", "Klucz", "wartość");                 // a new section at the end
  ini.remove("Aktualizacja", "Kursy");
  // Removing a key that is not there changes nothing and is no error.
  ini.remove("Aktualizacja", "NieMaTakiego");
  ASSERT_TRUE(ini.save()) << ini.error();
  EXPECT_EQ(folder.read("Ustawienia.ini"),
            "; Ustawienia firmy\r\n"
            "[ImportowanieDokumentow]\r\n"
            "ImportujVAT=Nie\r\n"
            "  # wyłączone na prośbę klienta\r\n"
            "ImportujPKPIR=\r\n"
            "DomyslnaKolumna=7\r\n"
            "\r\n"
            "[Aktualizacja]\r\n"
            "dziwny wiersz bez znaku równości\r\n"
            "\r\n"
            "[Nowa sekcja]\r\n"
            "Klucz=wartość\r\n");
}

TEST_F(IniFileTest, Windows1250FileIsReadAndWrittenBackInWindows1250) {
  // "[Firma]\r\nNazwa=Zakład Łódź\r\n" in Windows-1250.
  folder.write("cp1250.ini",
               "[Firma]\r\nNazwa=Zak\xB3"
               "ad \xA3\xF3"
               "d\x9F\r\n");
  // Nothing names the encoding, so load has to tell it from the bytes: \xB3 straight after a "k"
  // cannot be UTF-8.
  IniFile ini(folder.file("cp1250.ini"));
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.get("FIRMA", "Nazwa"), "Zakład Łódź");
  // Windows-1250 has ń, as \xF1, so the file can stay in its own encoding.
  ini.set("Firma", "Miasto", "Gdańsk");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(folder.read("cp1250.ini"),
            "[Firma]\r\nNazwa=Zak\xB3"
            "ad \xA3\xF3"
            "d\x9F\r\nMiasto=Gda\xF1sk\r\n");
}

TEST_F(IniFileTest, AValueWindows1250CannotHoldTurnsTheFileIntoUtf8RatherThanLosingIt) {
  folder.write("cp1250.ini",
               "[Firma]\nNazwa=\xA3\xF3"
               "d\x9F\n");
  IniFile ini(folder.file("cp1250.ini"));
  ASSERT_TRUE(ini.load());
  // Windows-1250 has no Cyrillic letters, so keeping the old encoding would lose this value.
  ini.set("Firma", "Kontrahent", "Київ");
  ASSERT_TRUE(ini.save());
  IniFile again(folder.file("cp1250.ini"));
  ASSERT_TRUE(again.load());
  // The old value must still read correctly, which shows that the whole file was converted and not
  // just the new line.
  EXPECT_EQ(again.get("Firma", "Nazwa"), "Łódź");
  EXPECT_EQ(again.get("Firma", "Kontrahent"), "Київ");
}

TEST_F(IniFileTest, Utf8WithByteOrderMarkAndUnixLineEndsAreKept) {
  const std::string bytes = "\xEF\xBB\xBF[Sekcja]\nKlucz=żółw\n";
  folder.write("utf8.ini", bytes);
  IniFile ini(folder.file("utf8.ini"));
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.get("Sekcja", "Klucz"), "żółw");
  ASSERT_TRUE(ini.save());
  // With no change made, the saved bytes must equal the loaded ones, mark and bare line feeds
  // included.
  EXPECT_EQ(folder.read("utf8.ini"), bytes);
}

TEST_F(IniFileTest, MissingFileLoadsEmptyAndSaveMakesIt) {
  IniFile ini(folder.file("Pytania.ini"));
  // A failed load still leaves the object usable: the set and save below make the file, with CRLF
  // as the line end of a new one.
  EXPECT_FALSE(ini.load());
  EXPECT_FALSE(ini.error().empty());
  ini.set("Odpowiedzi", "klucz", "Tak");
  ASSERT_TRUE(ini.save()) << ini.error();
  EXPECT_EQ(folder.read("Pytania.ini"), "[Odpowiedzi]\r\nklucz=Tak\r\n");
}

TEST_F(IniFileTest, SaveIntoAMissingFolderFailsAndSaysSo) {
  IniFile ini;
  ini.set("A", "b", "c");
  // This object was given no path, so a plain save has nowhere to write; the next call names one,
  // but save does not make the missing folder.
  EXPECT_FALSE(ini.save());
  EXPECT_FALSE(ini.save(folder.file("brak/plik.ini")));
  EXPECT_NE(ini.error().find("brak/plik.ini"), std::string::npos);
}

// A full disk (Ustawienia.ini of the root data folder, shared by every user): neither save nor update is
// taken for done, the file stays whole as it was, and nothing of the failed write is left beside it.
TEST_F(IniFileTest, OnAFullDiskTheOldFileStaysWholeAndNoSaveIsReportedDone) {
  folder.write("Ustawienia.ini", kUstawienia);
  IniFile ini(folder.file("Ustawienia.ini"));
  ASSERT_TRUE(ini.load());
  ini.set("Aktualizacja", "Kursy", std::string(200, 'x'));
  {
    // The limit is the size of the old file. The changed text is 197 bytes longer, 200 letters in
    // place of "Nie", so it cannot fit. The block ends the full disk before the file is read back.
    const testing::PelnyDysk pelny(kUstawienia.size());
    EXPECT_FALSE(ini.save());
    EXPECT_NE(ini.error().find("Nie można zapisać pliku " + folder.file("Ustawienia.ini")), std::string::npos)
        << ini.error();
    EXPECT_FALSE(IniFile(folder.file("Ustawienia.ini")).update([](IniFile& plik) {
      plik.set("Aktualizacja", "Kursy", std::string(200, 'y'));
      return true;
    }));
  }
  EXPECT_EQ(folder.read("Ustawienia.ini"), kUstawienia);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // The lock file may stay behind after update; any other extra name would be a remnant of the
    // failed write.
    if (entry.path().extension() != ".lock")
      files.push_back(entry.path().filename().string());  // update's lock
  }
  EXPECT_EQ(files, std::vector<std::string>{"Ustawienia.ini"});
}

TEST_F(IniFileTest, DefaultsAnswerOnlyForAbsentKeys) {
  auto defaults = std::make_shared<IniFile>();
  defaults->loadText("[*]\nWaluta=PLN\nKurs=1\n");
  IniFile ini;
  ini.loadText("[*]\nWaluta=EUR\nOpis=\n");
  ini.withDefault(defaults);
  EXPECT_EQ(ini.get("*", "Waluta"), "EUR");
  EXPECT_EQ(ini.get("*", "Kurs"), "1");
  // An empty value counts as present, so the defaults are not consulted for it.
  EXPECT_EQ(ini.find("*", "Opis"), std::optional<std::string>(""));
}

TEST_F(IniFileTest, LineBreaksInNamesOrValuesAreRefused) {
  IniFile ini;
  // A line break would split the value over two lines of the file, and an equals sign in a key
  // would blur where the key ends on the next reading.
  EXPECT_THROW(ini.set("A", "b", "dwa\r\nwiersze"), std::invalid_argument);
  EXPECT_THROW(ini.set("A", "b=c", "x"), std::invalid_argument);
  // A refused set must leave no trace, not even the header of section A.
  EXPECT_EQ(ini.text(), "");
}

TEST_F(IniFileTest, UpdatesOfTwoProcessesAtOnceAllSurvive) {
  // Each process adds its own keys one update at a time while the other does the same: a read and
  // write that were not one step would lose some of the other's keys.
  constexpr int kKeys = 150;
  const std::string path = folder.file("Ustawienia.ini");
  folder.write("Ustawienia.ini", "[Inna]\r\nZostaje=tak\r\n");
  auto addKeys = [path](const std::string& prefix) {
    for (int i = 0; i < kKeys; ++i) {
      // A new object each time carries nothing over from the last round, so the other process's
      // keys survive only if update itself reads the file again under its lock.
      IniFile ini(path);
      const bool done = ini.update([&](IniFile& file) {
        file.set("ImportowanieDokumentow", prefix + std::to_string(i), "tak");
        return true;
      });
      if (!done) return 1;
    }
    return 0;
  };
  testing::ChildProcess child([&](testing::ChildLink& link) {
    // The parent starts its own loop only after this, so that the two runs overlap instead of
    // following one another.
    link.ready();
    return addKeys("Dziecko");
  });
  ASSERT_TRUE(child.waitReady());
  EXPECT_EQ(addKeys("Rodzic"), 0);
  // The child's result is that of addKeys: 0 when all its updates succeeded, 1 at the first that
  // failed.
  EXPECT_EQ(child.wait(), 0);

  IniFile ini(path);
  ASSERT_TRUE(ini.load());
  // 150 keys from each side make 300; a smaller count would mean that one process overwrote the
  // other's work.
  EXPECT_EQ(ini.keys("ImportowanieDokumentow").size(), 2u * kKeys);
  EXPECT_EQ(ini.get("Inna", "Zostaje"), "tak");
}

TEST_F(IniFileTest, UpdateWritesOnlyWhatTheChangeAsksFor) {
  const std::string path = folder.file("Pytania.ini");
  IniFile ini(path);
  // False from the change means that there is nothing to write, which is a success and not a
  // failure.
  EXPECT_TRUE(ini.update([](IniFile&) { return false; }));
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing to write: no file made";
  EXPECT_TRUE(ini.update([](IniFile& file) {
    file.set("Odpowiedzi", "a", "Tak");
    return true;
  })) << ini.error();
  EXPECT_EQ(folder.read("Pytania.ini"), "[Odpowiedzi]\r\na=Tak\r\n");

  IniFile nowhere(folder.file("brak/Pytania.ini"));
  bool ran = false;
  // The assignment both records that the change ran and returns true. It must not run, since the
  // folder for the file and its lock does not exist.
  EXPECT_FALSE(nowhere.update([&](IniFile&) { return ran = true; }));
  EXPECT_FALSE(ran) << "a file that cannot be locked is not changed";
  EXPECT_NE(nowhere.error().find("brak/Pytania.ini"), std::string::npos) << nowhere.error();
}

}  // namespace
}  // namespace platform
