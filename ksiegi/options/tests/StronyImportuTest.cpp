// The import option pages in the options window: the rows each company gets (their number is the
// pages' Count), loading and saving the options of Ustawienia.ini, the options of rows not shown kept
// as stored, and two processes of one company saving at the same moment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ksiegi/options/OpcjeImportowania.h"
#include "ksiegi/options/OpcjeImportowaniaWprowadzanieKontrahentow.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {
namespace {

using platform::host;
using platform::Value;

// The group is looked up by this exact name; with any other text Stworz finds nothing and otworz()
// throws.
constexpr const char* kGrupa = "Importowanie dokumentów";

// Tests write a settings file into a temporary folder, open the options window on it, change
// fields, press OK and read the file again. The host's root folder, year and company steer which
// rows the pages build, so a test sets them before opening the window.
class StronyImportuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().KatalogKorzenia = folder_.path();
    // The year 2026 is the first with the row for a missing DORV, so that row is shown unless a
    // test sets an earlier year.
    host().RokKsiegowy = 2026;
    host().oFirma = std::make_shared<platform::Firma>();
    firma().wVat = true;
  }
  // Runs before the members are destroyed, so the windows close while the host settings and the
  // folder still exist.
  void TearDown() override { platform::GOkno().closeAll(); }

  platform::Firma& firma() { return *host().oFirma; }
  // The section header is added here, so callers pass just key lines, each ended with \r\n.
  void plik(const std::string& sekcja) {
    folder_.write("Ustawienia.ini", "[ImportowanieDokumentow]\r\n" + sekcja);
  }
  std::string klucz(const std::string& nazwa) const {
    // The file is loaded afresh at every call, so the answer is what is on disk now and not what a
    // page holds in memory.
    platform::IniFile ini(OpcjeWpisu::sciezka());
    ini.load();
    return ini.get("ImportowanieDokumentow", nazwa);
  }
  platform::OKNOEDYCJIOPCJI& otworz() {
    platform::OKNOEDYCJIOPCJI* okno = platform::OKNOEDYCJIOPCJI::Stworz(kGrupa);
    if (!okno) throw std::runtime_error("brak grupy opcji");
    return *okno;
  }
  // The order of pages in the group matters: the general page is at 0 and the contractors' page at
  // 1. A changed order makes the reference cast throw std::bad_cast.
  static OpcjeImportowania& ogolna(platform::OKNOEDYCJIOPCJI& okno) {
    return dynamic_cast<OpcjeImportowania&>(*okno.strony().at(0));
  }
  static OpcjeImportowaniaWprowadzanieKontrahentow& kontrahenci(platform::OKNOEDYCJIOPCJI& okno) {
    return dynamic_cast<OpcjeImportowaniaWprowadzanieKontrahentow&>(*okno.strony().at(1));
  }

  platform::TempFolder folder_;

 private:
  platform::HostScope zakres_;
};

// One company and the numbers of rows it should get: wierszePanelu for a single document panel,
// wierszeStrony for the whole general page, which contains two such panels.
struct Firmy {
  const char* opis;
  bool wVat;
  bool rejestryNVat;
  bool pkpir;
  bool powrotNaPkpir;
  int rok;
  int wierszePanelu;
  int wierszeStrony;
};

// The sums show where rows come from: 9 fixed, 2 for VAT, 1 for the tax book, 1 from 2026 on, and
// two panels. A panel has 8 rows, 4 more with VAT and 2 more with the tax book. A VAT payer with a
// tax book in 2026 gets 9 + 2 + 1 + 1 + 28 = 41.
const Firmy kFirmy[] = {
    {"VAT payer, tax book, 2025", true, false, true, false, 2025, 14, 9 + 2 + 1 + 2 * 14},
    {"VAT payer, tax book, 2026", true, false, true, false, 2026, 14, 9 + 2 + 1 + 1 + 2 * 14},
    {"outside VAT, tax book, 2026", false, false, true, false, 2026, 10, 9 + 1 + 1 + 2 * 10},
    {"outside VAT keeping VAT registers, lump sum, 2026", false, true, false, false, 2026, 12,
     9 + 2 + 1 + 2 * 12},
    {"outside VAT, lump sum, 2025", false, false, false, false, 2025, 8, 9 + 2 * 8},
    {"lump sum back to the tax book, VAT payer", true, false, false, true, 2025, 14, 9 + 2 + 1 + 2 * 14},
};

TEST_F(StronyImportuTest, EachPageBuildsTheRowsItsCountSays) {
  for (const Firmy& f : kFirmy) {
    SCOPED_TRACE(f.opis);
    // Count() is static and reads the host and its company, so these must be set before it is
    // asked.
    firma().wVat = f.wVat;
    host().RejestryNVat = f.rejestryNVat;
    firma().pkpir = f.pkpir;
    firma().powrotNaPkpir = f.powrotNaPkpir;
    host().RokKsiegowy = f.rok;
    EXPECT_EQ(OpcjeImportowaniaTypu::Count(), f.wierszePanelu);
    EXPECT_EQ(OpcjeImportowania::Count(), f.wierszeStrony);
    EXPECT_EQ(OpcjeImportowania::PKPiR(), f.pkpir || f.powrotNaPkpir);

    platform::Window okno(nullptr, {700, 560}, "Opcje");
    auto& strona = okno.drawingArea().add<OpcjeImportowania>();
    // tworzPola takes the height by reference and moves it down by 30 for every row built. With 41
    // rows it falls from 3000 to 1770, and the difference gives the number of rows actually made.
    int nY = 3000;
    strona.tworzPola(nY);
    EXPECT_EQ(3000 - nY, 30 * OpcjeImportowania::Count());
    // Keeping VAT registers is enough for the VAT rows even when the company is no VAT payer. In
    // the same way a return to the tax book counts as having one.
    const bool vat = f.wVat || f.rejestryNVat;
    // A row that is not built leaves its member null, so code that uses these fields has to allow
    // for null.
    EXPECT_EQ(strona.oImportujVAT != nullptr, vat);
    EXPECT_EQ(strona.oJPKFAtransakcjaNiePodlega != nullptr, vat);
    EXPECT_EQ(strona.oImportujPKPIR != nullptr, f.pkpir || f.powrotNaPkpir);
    EXPECT_EQ(strona.oUzupelniajBrakujacyDORV != nullptr, f.rok >= 2026);
    EXPECT_EQ(strona.oKoszt->oRejestr != nullptr, vat);
    EXPECT_EQ(strona.oKoszt->oTypTransakcji != nullptr, vat);
    EXPECT_EQ(strona.oKoszt->oKolumna != nullptr, f.pkpir || f.powrotNaPkpir);

    platform::Window innaStrona(nullptr, {700, 560}, "Opcje");
    auto& panel = innaStrona.drawingArea().add<OpcjeImportowaniaWprowadzanieKontrahentow>();
    int y = 100;
    panel.tworzPola(y);
    // Only the difference counts; the starting height has no meaning here.
    EXPECT_EQ(100 - y, 30 * OpcjeImportowaniaWprowadzanieKontrahentow::Count());
  }
}

TEST_F(StronyImportuTest, PanelsProposeTheirTypesDefaultsAndOfferEveryTransactionType) {
  platform::Window okno(nullptr, {700, 560}, "Opcje");
  auto& strona = okno.drawingArea().add<OpcjeImportowania>();
  int nY = 3000;
  strona.tworzPola(nY);
  EXPECT_EQ(strona.oPrzychod->oKolumna->PobierzDana(), Value(7));
  EXPECT_EQ(strona.oPrzychod->oRejestr->PobierzDana(), Value(1));
  EXPECT_EQ(strona.oKoszt->oKolumna->PobierzDana(), Value(14));
  EXPECT_EQ(strona.oKoszt->oRejestr->PobierzDana(), Value(5));

  const platform::PoleZwijane& typ = *strona.oKoszt->oTypTransakcji;
  const std::vector<std::string>& pozycje = typ.items();
  // Four general choices come first, then one entry for every code from 0 to ostatniKod()
  // inclusive, hence the + 1.
  ASSERT_EQ(pozycje.size(), 4u + platform::PoleTypuTransakcji::ostatniKod() + 1);
  EXPECT_EQ(pozycje.at(4), platform::PoleTypuTransakcji::typTransakcji(0));
  EXPECT_EQ(platform::PoleTypuTransakcji::typTransakcji(platform::PoleTypuTransakcji::ostatniKod() + 1), "");
  strona.oKoszt->oTypTransakcji->UstawDana("typ transakcji 0");
  // items() counts from 0 and position() from 1, so code 0 is at index 4 and at position 5.
  EXPECT_EQ(typ.position(), 5) << "code 0 is the first named type";
  // The stored words are not the shown ones, and one stored value is the beginning of another: "z
  // konta" and "z konta ksiegowego" mean different entries. They have to be matched whole.
  strona.oKoszt->oTypTransakcji->UstawDana("z konta");
  EXPECT_EQ(typ.text(), "z danych kontrahenta lub z konta księgowego");
  strona.oKoszt->oTypTransakcji->UstawDana("z konta ksiegowego");
  EXPECT_EQ(typ.text(), "z konta księgowego");
}

TEST_F(StronyImportuTest, TheReducedVatAnswerLoadsAndSavesByPosition) {
  // The positions stand for "pytaj", "tak" and "nie" in this order, and an empty value loads as
  // the first. An off-by-one between position and stored word would show in every case.
  const struct {
    const char* zapisane;
    int pozycja;
    int wybrana;
    const char* poZapisie;
  } przypadki[] = {{"", 1, 1, "pytaj"},
                   {"pytaj", 1, 2, "tak"},
                   {"tak", 2, 3, "nie"},
                   {"nie", 3, 1, "pytaj"},
                   {"nie", 3, 3, "nie"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.zapisane) + " then position " + std::to_string(p.wybrana));
    plik(std::string("VatObnizony=") + p.zapisane + "\r\n");
    auto& okno = otworz();
    platform::PoleZwijane& lista = *ogolna(okno).oVatObnizony;
    EXPECT_EQ(lista.position(), p.pozycja);
    // Picking is left out when the position is already right, so the last case checks that "nie"
    // survives a save in which nobody touched the list.
    if (lista.position() != p.wybrana) lista.pick(p.wybrana);
    okno.button("OK").press();
    EXPECT_FALSE(okno.isOpen());
    EXPECT_EQ(klucz("VatObnizony"), p.poZapisie);
  }
}

TEST_F(StronyImportuTest, ContractorsPageOffersTheIncidentalChoiceOnlyWithAnIncidentalContractor) {
  plik("DodawajKontrahentow=dodawaj wszystkich jako incydentalnych\r\nUnikajKodPL=tak\r\n");
  {
    auto& okno = otworz();
    auto& strona = kontrahenci(okno);
    EXPECT_EQ(strona.oDodawajKontrahentow->items().size(), 2u);
    // Without an incidental contractor the list has two entries and the stored third one cannot be
    // selected. Position 0 means no selection, which the save must not turn into an empty value.
    EXPECT_EQ(strona.oDodawajKontrahentow->position(), 0) << "a stored choice the list cannot show";
    EXPECT_TRUE(strona.oUnikajKodPL->checked());
    // Another option of the same page is changed, so the page really has something to save while
    // the choice it cannot show stays as stored.
    strona.oSprawdzajZawszeNIPKontrahenta->check(false);
    okno.button("OK").press();
    EXPECT_EQ(klucz("DodawajKontrahentow"), "dodawaj wszystkich jako incydentalnych") << "untouched: kept";
    EXPECT_EQ(klucz("SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona"), "nie");
  }
  // The file still holds the incidental choice from the block above. Naming the contractor adds
  // the third entry, and the same stored text now loads at position 3.
  host().cKontrahentIncydentalny = "INCYDENTALNY";
  {
    auto& okno = otworz();
    auto& strona = kontrahenci(okno);
    EXPECT_EQ(strona.oDodawajKontrahentow->items().size(), 3u);
    EXPECT_EQ(strona.oDodawajKontrahentow->position(), 3);
    okno.field("Dodawaj kontrahentów").enter("dodawaj niewprowadzonych automatycznie");
    okno.button("OK").press();
    // The list shows a longer text than the file keeps: "dodawaj niewprowadzonych automatycznie"
    // is stored as "dodawaj wszystkich".
    EXPECT_EQ(klucz("DodawajKontrahentow"), "dodawaj wszystkich");
  }
}

TEST_F(StronyImportuTest, OptionsOfRowsNotShownKeepTheirStoredValues) {
  // A lump-sum company outside VAT in 2025 gets the shortest page, without the rows for VAT, the
  // tax book or DORV. The file below fills the options of exactly such rows.
  firma().wVat = false;
  firma().pkpir = false;
  firma().ryczalt = true;
  host().RokKsiegowy = 2025;
  plik(
      "ImportujVAT=nie\r\nImportujPKPIR=nie\r\nUzupelniajBrakujacyDORV=nie\r\nJPK_FAtransakcjaNiePodlega="
      "12\r\n"
      "KosztTypTransakcji=z konta\r\nKosztMiesiacZaliczeniaDoVAT=dzisiejsza "
      "data\r\nKosztDomyslnyRejestr=7\r\n"
      "KosztWprowadzanieRejestru=zgodne z kontem ksiegowym\r\nKosztDomyslnaKolumna=13\r\n"
      "KosztWprowadzanieKolumny=zgodne z kontem ksiegowym\r\n");
  auto& okno = otworz();
  okno.field("Wprowadzając wiele dokumentów księguj od razu").enter("nie");
  // A change inside the cost panel makes the test stricter: the panel has something to save while
  // its hidden register, column and transaction options must keep their stored values.
  okno.field("Dokumenty kosztowe > Data księgowania").enter("na podstawie dzisiejszej daty");
  okno.button("OK").press();
  ASSERT_FALSE(okno.isOpen());
  EXPECT_EQ(klucz("KsięgujWiele"), "nie");
  EXPECT_EQ(klucz("KosztDataKsiegowania"), "dzisiejsza data");
  // This key was neither in the file nor touched on the page, and after the save it reads as the
  // default word.
  EXPECT_EQ(klucz("PrzychodDataKsiegowania"), "domyslne");
  for (const auto& [nazwa, wartosc] : std::vector<std::pair<std::string, std::string>>{
           {"ImportujVAT", "nie"},
           {"ImportujPKPIR", "nie"},
           {"UzupelniajBrakujacyDORV", "nie"},
           {"JPK_FAtransakcjaNiePodlega", "12"},
           {"KosztTypTransakcji", "z konta"},
           {"KosztMiesiacZaliczeniaDoVAT", "dzisiejsza data"},
           {"KosztDomyslnyRejestr", "7"},
           {"KosztWprowadzanieRejestru", "zgodne z kontem ksiegowym"},
           {"KosztDomyslnaKolumna", "13"},
           {"KosztWprowadzanieKolumny", "zgodne z kontem ksiegowym"}}) {
    EXPECT_EQ(klucz(nazwa), wartosc) << nazwa;
  }
}

TEST_F(StronyImportuTest, ShownRowsLoadAndSaveTheirOptions) {
  // The values are chosen apart from the defaults, for example cost register 6 where an empty file
  // gives 5, so a field that failed to load would be noticed.
  plik(
      "ImportujPKPIR=nie\r\nJPK_FAtransakcjaNiePodlega=4\r\nJPKFAkursWgDnia=poprzedzajacy date sprzedazy\r\n"
      "PrzychodKontoKsiegowe=701\r\nPrzychodTypTransakcji=typ transakcji 20\r\nKosztDomyslnyRejestr=6\r\n"
      "KosztOpisZdarzeniaGospodarczego=Zakup materiałów\r\n");
  auto& okno = otworz();
  OpcjeImportowania& strona = ogolna(okno);
  EXPECT_FALSE(strona.oImportujPKPIR->checked());
  EXPECT_EQ(strona.oJPKFAtransakcjaNiePodlega->PobierzDana(), Value(4));
  EXPECT_EQ(strona.oJPKFAkursWgDnia->text(), "dzień sprzedaży");
  EXPECT_EQ(strona.oPrzychod->oDomyslneKonto->PobierzDana(), Value(701));
  EXPECT_EQ(strona.oPrzychod->oTypTransakcji->text(), platform::PoleTypuTransakcji::typTransakcji(20));
  EXPECT_EQ(strona.oKoszt->oRejestr->PobierzDana(), Value(6));
  EXPECT_EQ(strona.oKoszt->oOpisZdarzeniaGospodarczego->PobierzDana(), Value("Zakup materiałów"));

  okno.field("Importuj do PKPiR").enter("tak");
  okno.field("Dokumenty kosztowe > Preferowany rejestr VAT").enter("2");
  okno.field("Dokumenty przychodowe > Transakcja").enter(platform::PoleTypuTransakcji::typTransakcji(3));
  okno.field("Wybierając \"nie podlega\"/\"stawka 0%\" preferuj").enter("stawka 0%");
  okno.button("OK").press();
  EXPECT_EQ(klucz("ImportujPKPIR"), "tak");
  EXPECT_EQ(klucz("KosztDomyslnyRejestr"), "2");
  EXPECT_EQ(klucz("PrzychodTypTransakcji"), "typ transakcji 3");
  // The shown "stawka 0%" is kept in the file as "n0". The three expectations after this one cover
  // options that were loaded and left alone.
  EXPECT_EQ(klucz("JPKVATNPN0Jako"), "n0");
  EXPECT_EQ(klucz("JPK_FAtransakcjaNiePodlega"), "4");
  EXPECT_EQ(klucz("KosztOpisZdarzeniaGospodarczego"), "Zakup materiałów");
  EXPECT_EQ(klucz("PrzychodKontoKsiegowe"), "701");
}

TEST_F(StronyImportuTest, AFileThatCannotBeWrittenIsToldAndTheWindowKeepsTheValues) {
  plik("ImportujPKPIR=tak\r\n");
  auto& okno = otworz();
  // The window was loaded from the real folder; from here on the path points to a subfolder that
  // does not exist, so the write fails.
  host().KatalogKorzenia = folder_.path() + "brak/";  // the folder went away meanwhile
  okno.field("Importuj do PKPiR").enter("nie");
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie, "Nie zapisano opcji importowania"}});
    okno.button("OK").press();
  }
  EXPECT_TRUE(okno.isOpen());
  EXPECT_FALSE(ogolna(okno).oImportujPKPIR->checked());
  // With the path restored, the same window saves the "nie" it kept, and klucz() looks in the
  // right folder again.
  host().KatalogKorzenia = folder_.path();
  okno.button("OK").press();
  EXPECT_FALSE(okno.isOpen());
  EXPECT_EQ(klucz("ImportujPKPIR"), "nie");
}

// Two processes of one company, both windows loaded before either saves: each stores only what its
// user changed, so the file ends with both changes whichever saved first.
TEST_F(StronyImportuTest, TwoProcessesSavingAtOnceKeepBothChanges) {
  // rodzic is the change made in this process, dziecko the one made in the child, and obie checks
  // the options read back after both have saved.
  struct Przypadek {
    const char* opis;
    std::function<void(platform::OKNOEDYCJIOPCJI&)> rodzic;
    std::function<void(platform::OKNOEDYCJIOPCJI&)> dziecko;
    std::function<void(const OpcjeWpisu&)> obie;  // both changes are in the file
  };
  const Przypadek przypadki[] = {
      {"different pages", [](platform::OKNOEDYCJIOPCJI& o) { o.field("Importuj do PKPiR").enter("nie"); },
       [](platform::OKNOEDYCJIOPCJI& o) {
         o.field("Identyfikując kontrahenta po nazwie, sprawdź numer NIP").enter("nie");
       },
       [](const OpcjeWpisu& o) {
         EXPECT_FALSE(o.lImportujPKPIR);
         EXPECT_FALSE(o.lSprawdzajZawszeNIPKontrahenta);
       }},
      {"one page, different options",
       [](platform::OKNOEDYCJIOPCJI& o) {
         o.field("Dokumenty kosztowe > Preferowany rejestr VAT").enter("3");
       },
       [](platform::OKNOEDYCJIOPCJI& o) {
         o.field("Kurs dla przeliczenia JPK_FA z dnia poprzedzającego").enter("dzień wystawienia faktury");
       },
       [](const OpcjeWpisu& o) {
         EXPECT_EQ(o.oKoszt.nRejestr, 3);
         EXPECT_EQ(o.cJPKFAkursWgDnia, "poprzedzajacy date faktury");
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The file is written anew for each case, so the second does not start from what the first one
    // saved.
    plik("DodawajKontrahentow=dodawaj wszystkich jako incydentalnych\r\n");
    auto& okno = otworz();
    p.rodzic(okno);
    platform::testing::ChildProcess dziecko([&](platform::testing::ChildLink& lacze) {
      // The child opens a window of its own and reports ready once it has loaded and edited it. By
      // then the parent's window is loaded too, so both hold the state from before either save.
      auto& swoje = otworz();
      p.dziecko(swoje);
      lacze.ready();
      lacze.waitForParent();
      swoje.button("OK").press();
      // The window closes only after a successful save, so exit code 1 tells the parent that the
      // child's save was refused.
      return swoje.isOpen() ? 1 : 0;
    });
    ASSERT_TRUE(dziecko.waitReady());
    // From here both processes press OK with no order between them, so either may be the first to
    // write.
    dziecko.release();
    okno.button("OK").press();
    EXPECT_FALSE(okno.isOpen());
    EXPECT_EQ(dziecko.wait(), 0);
    platform::GOkno().collect();

    // Read back from the file after both have finished. A save that wrote the whole loaded set of
    // options would undo the other process's change, and one of the two expectations would fail.
    const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
    EXPECT_EQ(opcje.cDodawajKontrahentow, "dodawaj wszystkich jako incydentalnych")
        << "a stored choice neither list could show";
    p.obie(opcje);
  }
}

}  // namespace
}  // namespace ksiegi
