// The lump-sum sums over all the person's businesses, on both backends: another company of the
// accounting office read for the same partner (found by NIP and PESEL however they are written, never by
// the name alone), the company open read once whatever its folder is called, the folders, year and
// company put back on every way out, the remembered choice; on the server the option is locked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/lists/lump-sum/DzialalnosciOsoby.h"
#include "ksiegi/lists/lump-sum/EwidencjaPrzychodowSumy.h"
#include "ksiegi/lists/lump-sum/tests/FirmaRyczaltu.h"
#include "platform/services/Biuro.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEZAZNACZENIA.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;

class DzialalnosciOsobyTest : public FirmaRyczaltu {
 protected:
  void SetUp() override {
    FirmaRyczaltu::SetUp();
    if (IsSkipped()) return;
    stawki();
    // A company record of its own, so that the walk takes the company open for a company folder.
    dopisz("FIRMA", {{"RYCZALT", "T"}, {"PKPIR", "F"}}, 2024);
    wspolnik(katalog(), "Kowalski", "Jan", "526-025-02-74", "80010112345");
    sprzedaz("FV/1", "K_7", "1000.00", 3);
  }
  void TearDown() override {
    if (!IsSkipped()) platform::biuro() = {};
    FirmaRyczaltu::TearDown();
  }
  // A partner with the whole business in every month, in the company under that root folder.
  void wspolnik(const std::string& korzen, const std::string& nazwisko, const std::string& imie,
                const std::string& nip, const std::string& pesel) {
    Kolumny k{{"NAZWISKO", nazwisko}, {"IMIE", imie}, {"NIP", nip}, {"PESEL", pesel}};
    for (int m = 1; m <= 12; ++m)
      k.emplace_back(std::string("UDZIAL") + (m < 10 ? "0" : "") + std::to_string(m), "100");
    dopisz("WSPOLNIK", k, 2024, korzen);
  }
  // Another lump-sum company of the office, its partner and a sale of March at 17 %.
  void innaFirma(const std::string& biuro, const std::string& nazwa, const std::string& nazwisko,
                 const std::string& imie, const std::string& nip, const std::string& pesel,
                 const std::string& kwota) {
    const std::string korzen = biuro + nazwa + "/";
    fs::create_directories(korzen + "2024");
    {
      platform::HostScope tam;
      platform::host().KatalogKorzenia = korzen;
      platform::host().KatalogDanych = korzen + "2024/";
      dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}, {"STAWKAR4", "12.5"}, {"STAWKAR6", "8.5"}});
    }
    dopisz("FIRMA", {{"RYCZALT", "T"}, {"PKPIR", "F"}}, 2024, korzen);
    wspolnik(korzen, nazwisko, imie, nip, pesel);
    dopisz("DZIENNIK",
           {{"NUMER_DOK", "INNA/1"},
            {"UID", "U-" + nazwa},
            {"NAZWA_SKR", "BETA"},
            {"KSIEGA", "1"},
            {"K_7", kwota},
            {"BRUTTO", kwota},
            {"REJESTR", "0"},
            {"KONTO", "0"},
            {"DATA", "2024-03-10"},
            {"DATA_ZDAR", "2024-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"}},
           2024, korzen);
  }
  // An office folder of its own, which holds a link to the company open, and the program's "Dane"
  // another: the walk meets the company open twice under other names.
  std::string biuro(const std::string& nazwa) {
    std::string b = katalog() + nazwa + "/";
    fs::create_directories(b);
    fs::create_directory_symlink(fs::path(katalog()).parent_path(), b + "moja");
    std::error_code blad;
    fs::create_directory_symlink(fs::path(katalog()).parent_path(), platform::host().KatalogProgramu + "Dane",
                                 blad);
    platform::biuro().KatalogBiura = b;
    return b;
  }
};

TEST_P(DzialalnosciOsobyTest, AnotherBusinessOfTheSamePersonAddsItsRevenue) {
  if (isSql()) GTEST_SKIP() << "the other businesses are company folders: on the server the option is locked";
  struct Przypadek {
    const char* nazwa;
    const char* nazwisko;
    const char* imie;
    const char* nip;
    const char* pesel;
    bool odczytana;
  };
  const Przypadek przypadki[] = {
      {"NIP written bare, the name without Polish letters in capitals", "KOWALSKI", "JAN", "5260250274",
       "80010112345", true},
      {"NIP written with blanks, the first name in capitals", "Kowalski", "JAN", "526 025 02 74",
       "80010112345", true},
      {"the same name and NIP, another PESEL", "Kowalski", "Jan", "5260250274", "90010112345", false},
      {"another NIP", "Kowalski", "Jan", "1111111111", "80010112345", false},
  };
  int i = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string b = biuro("biuro" + std::to_string(++i));
    innaFirma(b, "druga", p.nazwisko, p.imie, p.nip, p.pesel, "500.00");
    const std::string korzen = platform::host().KatalogKorzenia;
    const auto firma = platform::host().oFirma;
    auto okno = EwidencjaPrzychodowSumy::otworz(3, std::nullopt, false, 1);
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal(17)).toString(2), "1000.00");
    okno->obliczenia(1, true, true);
    EXPECT_EQ(okno->nLiczbaKatalogowZKtorychOdczytano, p.odczytana ? 2 : 1);
    EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal(17)).toString(2),
              p.odczytana ? "1500.00" : "1000.00")
        << "the company open read once";
    EXPECT_EQ(platform::host().KatalogKorzenia, korzen);
    EXPECT_EQ(platform::host().KatalogDanych, korzen + "2024/");
    EXPECT_EQ(platform::host().oFirma, firma) << "the company open chosen again";
    EXPECT_TRUE(platform::host().oFirma->ryczalt);
    platform::GOkno().closeAll();
    fs::remove_all(b + "druga");  // an office folder per case
  }
}

TEST_P(DzialalnosciOsobyTest, TheNameAloneNeverMergesTwoPeople) {
  if (isSql()) GTEST_SKIP() << "the other businesses are company folders: on the server the option is locked";
  // Neither NIP nor PESEL on either side: the same name is no proof of the same person.
  dopisz("WSPOLNIK", {{"NAZWISKO", "Nowak"}, {"IMIE", "Anna"}, {"UDZIAL03", "100"}}, 2024);
  innaFirma(biuro("biuro"), "druga", "NOWAK", "ANNA", "", "", "700.00");
  auto okno = EwidencjaPrzychodowSumy::otworz(3, std::nullopt, false, 2);
  ASSERT_TRUE(okno);
  okno->obliczenia(2, true, true);
  EXPECT_EQ(okno->nLiczbaKatalogowZKtorychOdczytano, 1);
}

TEST_P(DzialalnosciOsobyTest, TheRememberedChoiceTicksTheOptionAndReadsAllFromTheStart) {
  platform::biuro().FormAktualizujWszystkieDzialalnosci = true;
  if (!isSql()) innaFirma(biuro("biuro"), "druga", "Kowalski", "Jan", "5260250274", "80010112345", "500.00");
  auto okno = EwidencjaPrzychodowSumy::otworz(3, std::nullopt, false, 1);
  ASSERT_TRUE(okno);
  // On the server the option is locked: unticked, disabled, and the company open read alone.
  EXPECT_EQ(okno->oAktualizacjaWszystkichDzialalnosci->isEnabled(), !isSql());
  EXPECT_EQ(okno->oAktualizacjaWszystkichDzialalnosci->checked(), !isSql());
  EXPECT_EQ(okno->nLiczbaKatalogowZKtorychOdczytano, isSql() ? 1 : 2);
  EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal(17)).toString(2),
            isSql() ? "1000.00" : "1500.00");
  if (isSql()) return;
  okno->oAktualizacjaWszystkichDzialalnosci->check(false);
  ASSERT_TRUE(platform::biuro().FormAktualizujWszystkieDzialalnosci.has_value());
  EXPECT_FALSE(*platform::biuro().FormAktualizujWszystkieDzialalnosci) << "the box's choice remembered";
  EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal(17)).toString(2), "1000.00");
}

TEST_P(DzialalnosciOsobyTest, NoOtherBusinessReadTurnsTheRememberedChoiceOff) {
  platform::biuro().FormAktualizujWszystkieDzialalnosci = true;
  okna_->then("", [&](platform::Window& w) { w.button("OK").press(); });
  {
    ScriptedDialogs dialogi;
    if (!isSql()) dialogi.expect({DialogKind::Powiadomienie, "Nie pobrano danych z wielu działalności."});
    EXPECT_TRUE(EwidencjaPrzychodowSumy::otworz(3, std::nullopt, true, 1));
  }
  // On the server the choice stays as remembered: the option is only locked there.
  ASSERT_TRUE(platform::biuro().FormAktualizujWszystkieDzialalnosci.has_value());
  EXPECT_EQ(*platform::biuro().FormAktualizujWszystkieDzialalnosci, isSql());
}

TEST_P(DzialalnosciOsobyTest, AllPartnersTogetherNeverTakeInAnotherCompanysRevenue) {
  // "wszyscy" names no person to look for: another client of the office stays out of the sums, whatever
  // choice is remembered, and the choice stays for the next partner.
  platform::biuro().FormAktualizujWszystkieDzialalnosci = true;
  if (!isSql()) innaFirma(biuro("biuro"), "obca", "Nowak", "Anna", "1111111111", "90010112345", "500.00");
  for (const bool pokaz : {false, true}) {
    SCOPED_TRACE(pokaz ? "the window shown" : "computed hidden, as for the annual return");
    if (pokaz) okna_->then("", [&](platform::Window& w) { w.button("OK").press(); });
    ScriptedDialogs dialogi;
    dialogi.strict();
    auto okno = EwidencjaPrzychodowSumy::otworz(3, std::nullopt, pokaz, 0);
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->nWspolnik, 0);
    EXPECT_EQ(okno->nLiczbaKatalogowZKtorychOdczytano, 1);
    EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal(17)).toString(2), "1000.00");
    ASSERT_TRUE(platform::biuro().FormAktualizujWszystkieDzialalnosci.has_value());
    EXPECT_EQ(*platform::biuro().FormAktualizujWszystkieDzialalnosci, true);
    platform::GOkno().closeAll();
  }
}

TEST_P(DzialalnosciOsobyTest, TheSwitchPutsTheHostBackOnEveryWayOut) {
  const auto przed = platform::host();
  const std::string inna = katalog() + "inna/";
  fs::create_directories(inna + "2024");
  for (const bool blad : {false, true}) {
    SCOPED_TRACE(blad ? "an error while the other business is current" : "a normal end");
    try {
      DzialalnosciOsoby::Przelaczenie tam(inna);
      EXPECT_EQ(platform::host().KatalogKorzenia, inna);
      EXPECT_EQ(platform::host().KatalogDanych, inna + "2024/");
      tam.wybierzFirme();
      EXPECT_NE(platform::host().oFirma, przed.oFirma);
      if (blad) throw std::runtime_error("błąd");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(platform::host().KatalogKorzenia, przed.KatalogKorzenia);
    EXPECT_EQ(platform::host().KatalogDanych, przed.KatalogDanych);
    EXPECT_EQ(platform::host().RokKsiegowy, przed.RokKsiegowy);
    EXPECT_EQ(platform::host().oFirma, przed.oFirma);
    EXPECT_EQ(platform::host().oUstawieniaFirmy, przed.oUstawieniaFirmy);
  }
}

KSIEGI_BOTH_BACKENDS(DzialalnosciOsobyTest);

}  // namespace
}  // namespace ksiegi::testy
