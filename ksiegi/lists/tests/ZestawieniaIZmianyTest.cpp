// The journal's summaries, the other-actions menu with the bulk changes of marked documents, and the
// contractor tax-number lookups, on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FirmaDziennika.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/Expression.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PlikiDoWydruku.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/Window.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace ksiegi {

using platform::testing::DopiszWiersz;
// Both lookups are declared here by hand, so the signatures must stay in step with their
// definitions or the tests stop linking.
std::string NipKod(const std::string& skrot);
std::string NipKlientaBezKodu(const std::string& skrot);
}  // namespace ksiegi

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

class Zestawienia : public FirmaDziennika {};

// Each row's KSIEGA picks the total it lands in: 7 and 8 count as income, 13 as cost, 16 as
// off-balance, while 0 and 9 count nowhere. The rows that must be left out carry 999, so counting
// one by mistake shows at once.
TEST_P(Zestawienia, GeneralSummaryByThePlaceInTheBook) {
  dokument("FV 1", {{kolumny::DZIENNIK::KSIEGA, 7},
                    {kolumny::DZIENNIK::REJESTR, 1},
                    {kolumny::DZIENNIK::NETTO22, Decimal(100)},
                    {kolumny::DZIENNIK::VAT22, Decimal(23)},
                    {kolumny::DZIENNIK::BRUTTO, Decimal(123)},
                    {kolumny::DZIENNIK::KONTO, 700}});
  dokument("FZ 1", {{kolumny::DZIENNIK::KSIEGA, 13},
                    {kolumny::DZIENNIK::REJESTR, 5},
                    {kolumny::DZIENNIK::NETTO22, Decimal(50)},
                    {kolumny::DZIENNIK::VAT22, Decimal::parse("11.50")},
                    {kolumny::DZIENNIK::BRUTTO, Decimal::parse("61.50")},
                    {kolumny::DZIENNIK::KONTO, 400}});
  dokument("X 0", {{kolumny::DZIENNIK::KSIEGA, 0},
                   {kolumny::DZIENNIK::BRUTTO, Decimal(999)},
                   {kolumny::DZIENNIK::KONTO, 400}});
  dokument("X 9", {{kolumny::DZIENNIK::KSIEGA, 9},
                   {kolumny::DZIENNIK::BRUTTO, Decimal(999)},
                   {kolumny::DZIENNIK::KONTO, 400}});
  // KSIEGA is 7, the same as FV 1, so nothing but the FP mark keeps this row out; counted, it
  // would lift the gross income from 123 to 1122.
  dokument("FP", {{kolumny::DZIENNIK::KSIEGA, 7},
                  {kolumny::DZIENNIK::OZN_VAT, "FP"},
                  {kolumny::DZIENNIK::BRUTTO, Decimal(999)},
                  {kolumny::DZIENNIK::KONTO, 400}});
  // No net or VAT is given, which lets the test see the net total being taken from the gross: 200
  // for both.
  dokument("P 16", {{kolumny::DZIENNIK::KSIEGA, 16},
                    {kolumny::DZIENNIK::BRUTTO, Decimal(200)},
                    {kolumny::DZIENNIK::KONTO, 0}});
  // An unposted document sits in WPISY, not DZIENNIK. Its 10 joins the income when the unposted
  // ones are asked for: 123 + 10 = 133.
  DopiszWiersz("WPISY", {{kolumny::WPISY::NUMER_DOK, "W 1"},
                         {kolumny::WPISY::KSIEGA, 8},
                         {kolumny::WPISY::BRUTTO, Decimal(10)}});
  auto& d = dziennik();
  {
    // Answering no keeps W 1 out, so the window must show 123 and not 133.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "uwzględnić dokumenty jeszcze nie zaksięgowane", false}});
    okna().then("Zestawienie", [](platform::Window& w) {
      EXPECT_EQ(w.field("Przychód").PobierzDana().toNumber(), Decimal(123));
      w.button("OK").press();
    });
    d.zestawienie();
  }
  const auto z = d.policzZestawienie(false);
  EXPECT_EQ(z.przychody.brutto, Decimal(123));
  EXPECT_EQ(z.przychody.netto, Decimal(100));
  EXPECT_EQ(z.przychody.vat, Decimal(23));
  EXPECT_EQ(z.koszty.brutto, Decimal::parse("61.50"));
  EXPECT_EQ(z.koszty.vat, Decimal::parse("11.50"));
  EXPECT_EQ(z.pozaBilansowe.brutto, Decimal(200));
  EXPECT_EQ(z.pozaBilansowe.netto, Decimal(200)) << "outside VAT the gross counts as net";
  // Income less costs: gross 123 - 61.50 = 61.50, net 100 - 50 = 50. The off-balance 200 does not
  // enter it.
  EXPECT_EQ(z.dochod.brutto, Decimal::parse("61.50"));
  EXPECT_EQ(z.dochod.netto, Decimal(50));
  EXPECT_EQ(d.policzZestawienie(true).przychody.brutto, Decimal(133)) << "with the unposted document";

  // The two vectors run in parallel: the flag at an index switches on the condition whose value
  // stands at the same index of the filter. Part of a number is enough in slot 13, as "FZ" passes
  // FZ 1.
  std::vector<bool> zaz(26, false);
  zaz[13] = true;
  auto f = d.Filtr;
  f[13] = "FZ";
  d.aktualizujFiltr(zaz, f);
  const auto tylkoZakup = d.policzZestawienie(false);
  EXPECT_EQ(tylkoZakup.przychody.brutto, Decimal());
  EXPECT_EQ(tylkoZakup.koszty.brutto, Decimal::parse("61.50")) << "only the rows the filter passes";
}

// Rows are grouped by KONTO and come out in ascending account order, although 700 is entered
// first. Account 400 gives 5 + 7 = 12: B counts despite its KSIEGA of 0, unlike in the general
// summary, and the 100 marked FP does not. Account 700 has no KONTA row, so its name is empty.
TEST_P(Zestawienia, SummaryByAccount) {
  DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, 400}, {kolumny::KONTA::NAZWA, "Zakupy"}});
  dokument("A", {{kolumny::DZIENNIK::KONTO, 700}, {kolumny::DZIENNIK::BRUTTO, Decimal(10)}});
  dokument("B", {{kolumny::DZIENNIK::KONTO, 400},
                 {kolumny::DZIENNIK::BRUTTO, Decimal(5)},
                 {kolumny::DZIENNIK::KSIEGA, 0}});
  dokument("C", {{kolumny::DZIENNIK::KONTO, 400}, {kolumny::DZIENNIK::BRUTTO, Decimal(7)}});
  dokument("FP", {{kolumny::DZIENNIK::KONTO, 400},
                  {kolumny::DZIENNIK::BRUTTO, Decimal(100)},
                  {kolumny::DZIENNIK::OZN_VAT, "FP"}});
  auto& d = dziennik();
  // The cursor is put on a chosen row first, so that the check after the summary can tell whether
  // the pass over the journal restored it.
  naWierszu("B");
  const auto konta = d.policzWgKont();
  ASSERT_EQ(konta.size(), 2u);
  EXPECT_EQ(konta[0].konto, 400);
  EXPECT_EQ(konta[0].nazwa, "Zakupy");
  EXPECT_EQ(konta[0].brutto, Decimal(12));
  EXPECT_EQ(konta[1].konto, 700);
  EXPECT_EQ(konta[1].nazwa, "");
  // FieldC reads from the selected area, so the journal's own area has to be selected before its
  // current row is read.
  platform::Wybierz(d.WorkSpace);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)), "B") << "the row is kept";
  // The journal is closed and taken again as `e`; the reference `d` must not be used from here on.
  zamknijDziennik();
  std::vector<bool> zaz(26, false);
  zaz[13] = true;
  auto& e = dziennik();
  auto f = e.Filtr;
  f[13] = "NIC TAKIEGO";
  e.aktualizujFiltr(zaz, f);
  // The filter matches no row, so the summary has to end in the failure message. This script lives
  // to the end of the test, which is why it is declared right before the last call.
  ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Brak danych"}});
  e.zestawienieWgKontKsiegowych();
}

TEST_P(Zestawienia, OtherActionsMenuFollowsTheMarking) {
  dokument("A", {{kolumny::DZIENNIK::REJESTR, 2}});
  auto& d = dziennik();
  // This is a static member, so its value is shared beyond this test; it is set before the menu is
  // opened.
  podstawy::Ewidencje::EwidencjeAktywne = false;
  // The step is queued before the button is pressed because the press itself runs the menu. The
  // bracketed number in a caption is the count of marked rows: at 0 the actions on marked rows are
  // disabled, while the printout by account needs no marks.
  okna().then("", [](platform::Window& w) {
    EXPECT_FALSE(w.button("Zmień ~oznaczenie wielu dokumentów [0]").isEnabled());
    EXPECT_FALSE(w.button("~Drukuj załączniki [0]").isEnabled());
    EXPECT_TRUE(w.button("Drukuj ~wg kont księgowych").isEnabled());
    w.close();
  });
  d.button("Inne").press();
}

// Registers 2, 3 and 5 count as one kind, purchases, and can be changed together; register 1 of S1
// cannot be mixed with them. The test goes through the two refusals, then a change of three rows
// of which one is locked.
TEST_P(Zestawienia, BulkMarkingChangeRefusesMixedRegistersAndNamesLockedRows) {
  dokument(
      "Z2",
      {{kolumny::DZIENNIK::REJESTR, 2}, {kolumny::DZIENNIK::TYP_FAKT, 0}, {kolumny::DZIENNIK::OZN_VAT, ""}});
  // Z5 will be the row under the cursor, so its RO and GTU_03 are what the window starts from. Z6
  // has a different mark, GTU_12, to show whether marks are replaced or merged.
  dokument("Z5", {{kolumny::DZIENNIK::REJESTR, 5},
                  {kolumny::DZIENNIK::TYP_FAKT, 0},
                  {kolumny::DZIENNIK::OZN_VAT, "RO"},
                  {kolumny::DZIENNIK::GTU_03, true}});
  dokument(
      "Z6",
      {{kolumny::DZIENNIK::REJESTR, 3}, {kolumny::DZIENNIK::TYP_FAKT, 0}, {kolumny::DZIENNIK::GTU_12, true}});
  dokument("S1", {{kolumny::DZIENNIK::REJESTR, 1}});
  auto& d = dziennik();
  {
    // With nothing marked the call is refused before a window opens, so no window step is scripted
    // here.
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "Proszę zaznaczyć przynajmniej jeden dokument"}});
    EXPECT_FALSE(d.edytujWiele());
  }
  naWierszu("Z2");
  d.Zaznacz();
  naWierszu("S1");
  d.Zaznacz();
  {
    ScriptedDialogs dialog({{DialogKind::Niepowodzenie, "dla różnych rejestrów VAT"}});
    EXPECT_FALSE(d.edytujWiele());
  }
  // The cursor is still on S1, so this takes the mark off S1 and leaves Z2 marked. With Z6 and Z5
  // added, the marked rows are all purchases.
  d.ZmienZaznaczenie();
  naWierszu("Z6");
  d.Zaznacz();
  // Z5 is marked last so that the cursor rests on it when the window opens; swapping it with Z6
  // would change the starting values checked below.
  naWierszu("Z5");
  d.Zaznacz();
  // Another user holds Z2: the others are written and the user is told which one was not.
  auto drugi = std::make_unique<platform::testing::ChildProcess>([](platform::testing::ChildLink& lacze) {
    // The lock is taken in a separate process, so to the test it belongs to another user. The
    // child holds it until released; a failed lock returns 1 without reporting ready.
    platform::KontekstZbioru q;
    q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("Z2")});
    if (!platform::RecLock()) return 1;
    lacze.ready();
    lacze.waitForParent();
    return 0;
  });
  // Without this wait the change could reach Z2 before the child has locked it, and Z2 would be
  // written.
  ASSERT_TRUE(drugi->waitReady());
  okna().then("Zmiana oznaczenia dokumentów", [](platform::Window& w) {
    EXPECT_FALSE(w.field("Rejestr VAT").isEnabled());
    // The cursor row is in register 5, yet the field shows 2, which stands for the purchase
    // registers together.
    EXPECT_EQ(w.field("Rejestr VAT").PobierzDana(), Value(2)) << "purchase registers are one kind";
    EXPECT_EQ(w.field("Ozn. dok.").PobierzDana(), Value("RO")) << "from the row under the cursor";
    w.field("Ozn. dok.").UstawDana("WEW");
    w.button("OK").press();
  });
  // The stamp is read before the change and the clock is then moved 9 seconds ahead, so a stamp
  // written during the change cannot equal the old one.
  const std::string stempel = podstawy::FunkcjeKsiegowe::dataOstatniejModyfikacji();
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 9));
  });
  {
    // The dialogs come in this order: consent first, then the message naming the skipped row. A
    // locked row does not make the call fail; it still returns true.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "zapisać oznaczenia dokumentu dla wszystkich", true},
                            {DialogKind::Niepowodzenie, "edytuje inny użytkownik: Z2."}});
    EXPECT_TRUE(d.edytujWiele());
  }
  // Releasing the child lets it leave its wait and give up the lock; exit code 0 confirms that it
  // had obtained the lock.
  drugi->release();
  EXPECT_EQ(drugi->wait(), 0);
  EXPECT_EQ(platform::AllTrim(kolumna("DZIENNIK", "Z5", "OZN_VAT")[0].toText()), "WEW");
  EXPECT_EQ(platform::AllTrim(kolumna("DZIENNIK", "Z6", "OZN_VAT")[0].toText()), "WEW");
  EXPECT_EQ(kolumna("DZIENNIK", "Z6", "GTU_03"), std::vector<Value>{Value(true)})
      << "the marks of the row under the cursor";
  // Z6 had GTU_12 before the change and has lost it, so the window's marks replace a row's own
  // marks and are not added to them.
  EXPECT_EQ(kolumna("DZIENNIK", "Z6", "GTU_12"), std::vector<Value>{Value(false)});
  EXPECT_EQ(platform::AllTrim(kolumna("DZIENNIK", "Z2", "OZN_VAT")[0].toText()), "");
  EXPECT_NE(podstawy::FunkcjeKsiegowe::dataOstatniejModyfikacji(), stempel) << "the lists reload";
}

TEST_P(Zestawienia, TaxNumberLookupsLeaveTheCallersAreaSelected) {
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ALFA"},
                          {kolumny::KLIENT::NIP_KOD, "DE"},
                          {kolumny::KLIENT::NIP, " 123456789 "}});
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "BEZNIP"}});
  dokument("A", {});
  auto& d = dziennik();
  platform::Wybierz(d.WorkSpace);
  // The selected area is checked after each lookup separately, since code that goes on reading
  // journal fields would otherwise read another table. The number is compared untrimmed, so the
  // lookup itself must strip the spaces stored around it; the code is trimmed here first.
  const auto sprawdz = [&](const std::string& skrot, const std::string& kod, const std::string& nip) {
    EXPECT_EQ(platform::AllTrim(NipKod(skrot)), kod) << skrot;
    EXPECT_EQ(platform::Wybrany(), d.WorkSpace);
    EXPECT_EQ(NipKlientaBezKodu(skrot), nip) << skrot;
    EXPECT_EQ(platform::Wybrany(), d.WorkSpace);
  };
  sprawdz("ALFA", "DE", "123456789");
  // A client without a number, an unknown client and an empty short name all give empty text and
  // no error.
  sprawdz("BEZNIP", "", "");
  sprawdz("NIKT", "", "");
  sprawdz("", "", "");
  // The lookup must also be reachable by name from expressions evaluated at run time, not just
  // from C++.
  EXPECT_EQ(platform::Expression::compile("NipKlientaBezKodu('ALFA')").evaluate(), Value("123456789"));
}

// The TEST_P cases above run through this instantiation; without it they would not be run on
// either backend.
KSIEGI_BOTH_BACKENDS(Zestawienia);

}  // namespace
}  // namespace ksiegi::testy

namespace ksiegi::testy {
namespace {

class ZalacznikiZaznaczonych : public FirmaDziennika {
 protected:
  // The id is the document's number, a dash and its UID, as in "FV 1-U1"; it must match the row or
  // the journal will not find the file. The content names its owner, so copies can be told apart,
  // and is not a readable PDF despite its start.
  void zalacznik(const std::string& id, const std::string& nazwa) {
    const std::string folder = platform::OknoZZalacznikami::folder("Dokument ksiegowy", id);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + nazwa) << "%PDF " << id << " " << nazwa;
  }
  // The menu's save of the marked rows' attachments (its button names how many rows), into that folder.
  void zapiszZalacznikiDo(const std::string& przycisk, const std::string& cel) {
    // Both steps capture their text by value because they run later, when the caller presses the
    // button and this method has already returned.
    okna()
        .then("", [przycisk](platform::Window& w) { w.button(przycisk).press(); })
        .then("Wybierz folder", [cel](platform::Window& w) {
          w.field("Folder").UstawDana(cel);
          w.button("OK").press();
        });
  }
  // The rows of those numbers marked, and the save of their attachments set to go into a new folder,
  // answered.
  std::string zaznaczIZapiszDo(std::initializer_list<const char*> numery) {
    // Call this after the documents are added and with no row marked yet: the caption is built
    // from the list's length, so two numbers give "[2]", and a leftover mark would make the
    // button's name differ. The caller presses "Inne" itself, under its own expected notice.
    std::string cel = katalog() + "kopie";
    std::filesystem::create_directories(cel);
    auto& d = dziennik();
    for (const char* numer : numery) {
      naWierszu(numer);
      d.Zaznacz();
    }
    zapiszZalacznikiDo("~Zapisz załączniki [" + std::to_string(numery.size()) + "]", cel);
    return cel;
  }
};

// FV 1 yields three files: skan.pdf, zdjecie.JPG, whose upper-case extension is accepted, and the
// invoice XML. FV 2 is marked too but adds nothing to the count.
TEST_P(ZalacznikiZaznaczonych, SavesTheMarkedDocumentsAttachmentsAndTheirInvoiceXml) {
  dokument("FV 1", {{kolumny::DZIENNIK::UID, "U1"}, {kolumny::DZIENNIK::DORV_REF, "KSEF-1"}});
  dokument("FV 2", {{kolumny::DZIENNIK::UID, "U2"}});
  dokument("FV 3", {{kolumny::DZIENNIK::UID, "U3"}});
  zalacznik("FV 1-U1", "skan.pdf");
  zalacznik("FV 1-U1", "zdjecie.JPG");
  zalacznik("FV 1-U1", "notatka.bmp");
  zalacznik("FV 3-U3", "faktura.png");
  // The XML is found through the row's DORV_REF: KSEF-1 leads to Dorv/KSEF-1.xml in the data
  // folder, outside the document's attachments.
  std::filesystem::create_directories(platform::host().KatalogDanych + "Dorv");
  std::ofstream(platform::host().KatalogDanych + "Dorv/KSEF-1.xml") << "<Faktura/>";
  const std::string cel = zaznaczIZapiszDo({"FV 1", "FV 2"});
  auto& d = dziennik();
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Zapisano 3 załączniki."}});
    d.button("Inne").press();
  }
  EXPECT_TRUE(std::filesystem::exists(cel + "/skan.pdf"));
  EXPECT_TRUE(std::filesystem::exists(cel + "/zdjecie.JPG"));
  EXPECT_TRUE(std::filesystem::exists(cel + "/KSEF-1.xml"));
  EXPECT_FALSE(std::filesystem::exists(cel + "/notatka.bmp")) << "only PDF, JPG, JPEG and PNG";
  EXPECT_FALSE(std::filesystem::exists(cel + "/faktura.png")) << "a row not marked";

  // The earlier marks are dropped so that FV 2 alone is marked and the caption reads [1].
  d.Przegladarka->clearMarks();
  naWierszu("FV 2");
  d.Zaznacz();  // a document without attachments
  zapiszZalacznikiDo("~Zapisz załączniki [1]", cel);
  ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Brak załączników do zapisania."}});
  d.button("Inne").press();
}

// Two marked documents' attachments of one name are both saved, the later under a numbered name: the
// notice counts no file another overwrote.
TEST_P(ZalacznikiZaznaczonych, AttachmentsOfOneNameFromTwoDocumentsAreBothSaved) {
  dokument("FV 1", {{kolumny::DZIENNIK::UID, "U1"}});
  dokument("FV 2", {{kolumny::DZIENNIK::UID, "U2"}});
  zalacznik("FV 1-U1", "skan.pdf");
  zalacznik("FV 2-U2", "skan.pdf");
  const std::string cel = zaznaczIZapiszDo({"FV 1", "FV 2"});
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Zapisano 2 załączniki."}});
    dziennik().button("Inne").press();
  }
  const auto tresc = [](const std::string& plik) {
    std::ifstream we(plik);
    return std::string(std::istreambuf_iterator<char>(we), std::istreambuf_iterator<char>());
  };
  // The contents are compared as well as the names, to show which document kept the plain name: FV
  // 1 did, and FV 2 received the number.
  EXPECT_EQ(tresc(cel + "/skan.pdf"), "%PDF FV 1-U1 skan.pdf");
  EXPECT_EQ(tresc(cel + "/skan (2).pdf"), "%PDF FV 2-U2 skan.pdf");
}

// Printing the marked documents' attachments gathers them into one PDF, document by document and by
// name within one: a PDF's pages, an image a page, and a page naming each file it cannot show (another
// kind, a broken PDF), which the notice names too; a row not marked is left out. Nothing marked with
// attachments prints nothing and says so.
TEST_P(ZalacznikiZaznaczonych, PrintsTheMarkedDocumentsAttachmentsAsOnePdf) {
  for (const char* numer : {"FV 1", "FV 2", "FV 3", "FV 4", "FV 5"}) {
    // The fourth character of the number is its digit, so "FV 1" gets the UID "U1"; this holds for
    // one-digit numbers only.
    dokument(numer, {{kolumny::DZIENNIK::UID, std::string("U") + numer[3]}});
  }
  const auto plik = [](const std::string& id, const std::string& nazwa) {
    const std::string folder = platform::OknoZZalacznikami::folder("Dokument ksiegowy", id);
    std::filesystem::create_directories(folder);
    return folder + "/" + nazwa;
  };
  platform::testing::MakePdf(plik("FV 1-U1", "faktura.pdf"),
                             {"Faktura FV 1 strona 1", "Faktura FV 1 strona 2"});
  std::ofstream(plik("FV 1-U1", "notatka.txt")) << "uwagi";
  platform::testing::MakePng(plik("FV 2-U2", "skan.png"));
  platform::testing::MakeJpeg(plik("FV 3-U3", "zdjecie.JPG"));
  // The helper's text content serves here as the PDF that cannot be read.
  zalacznik("FV 3-U3", "zepsuty.pdf");
  platform::testing::MakePdf(plik("FV 4-U4", "obca.pdf"), {"Nie zaznaczony"});
  auto& d = dziennik();
  for (const char* numer : {"FV 1", "FV 2", "FV 3"}) {
    naWierszu(numer);
    d.Zaznacz();
  }
  okna().then("", [](platform::Window& w) { w.button("~Drukuj załączniki [3]").press(); });
  std::string wydruk;
  {
    ScriptedDialogs dialog(
        {{DialogKind::Powiadomienie,
          "\nPominięto pliki, których nie można wydrukować: notatka.txt (nieobsługiwany rodzaj "
          "pliku); zepsuty.pdf (nie można odczytać pliku PDF)."}});
    dialog.strict();
    d.button("Inne").press();
    // The printout's path is taken from the notice itself, which must name exactly one file. It is
    // read inside this block because the recorded dialogs go away with the script.
    const auto nazwane = platform::testing::PrintoutsNamed(dialog.asked().at(0).request.text);
    ASSERT_EQ(nazwane.size(), 1u) << dialog.asked().at(0).request.text;
    wydruk = nazwane[0];
  }
  EXPECT_EQ(std::filesystem::path(wydruk).parent_path(), std::filesystem::path(katalog() + "Wydruki"));
  // Pages 1 and 2 are faktura.pdf, 3 stands in for notatka.txt, 4 is skan.png, 5 is zdjecie.JPG
  // and 6 stands in for zepsuty.pdf, which makes six, with images on 4 and 5.
  EXPECT_EQ(platform::testing::PdfPageCount(wydruk), 6);
  EXPECT_EQ(platform::testing::PdfImagePages(wydruk), (std::vector<int>{4, 5}));
  const std::string tekst = platform::testing::PdfText(wydruk);
  // Each search starts where the last match ended, so the order is checked too. A form feed closes
  // each page: the three in a row end page 3 and the two image pages, which carry no text.
  size_t od = 0;
  for (const char* kolejny : {"Faktura FV 1 strona 1", "\fFaktura FV 1 strona 2", "\f", "„notatka.txt”",
                              "\f\f\f", "„zepsuty.pdf”", "\f"}) {
    const size_t gdzie = tekst.find(kolejny, od);
    ASSERT_NE(gdzie, std::string::npos) << kolejny << " in:\n" << tekst;
    od = gdzie + std::string_view(kolejny).size();
  }
  EXPECT_EQ(tekst.find("Nie zaznaczony"), std::string::npos);

  d.Przegladarka->clearMarks();
  naWierszu("FV 5");
  d.Zaznacz();
  okna().then("", [](platform::Window& w) { w.button("~Drukuj załączniki [1]").press(); });
  {
    ScriptedDialogs dialog({{DialogKind::Powiadomienie, "Brak plików do wydrukowania (Załączniki)."}});
    dialog.strict();
    d.button("Inne").press();
  }
  // The folder still holds the first printout alone, so the refused one left no file behind.
  size_t wydruki = 0;
  for (const auto& e : std::filesystem::directory_iterator(katalog() + "Wydruki"))
    wydruki += e.is_regular_file();
  EXPECT_EQ(wydruki, 1u);
}

// The middle form goes with a last digit of 2 to 4 unless the last two digits are 12 to 14: 102
// takes it, 112 does not. The singular is for 1 alone, so 21 and 101 take the third form, as do 0
// and 5.
TEST(OdmianaZalacznika, FollowsTheNumber) {
  const std::pair<long long, const char*> przypadki[] = {
      {1, "załącznik"},     {2, "załączniki"},   {4, "załączniki"},   {22, "załączniki"},
      {32, "załączniki"},   {102, "załączniki"}, {0, "załączników"},  {5, "załączników"},
      {11, "załączników"},  {12, "załączników"}, {14, "załączników"}, {21, "załączników"},
      {101, "załączników"}, {112, "załączników"}};
  for (const auto& [n, forma] : przypadki) EXPECT_EQ(ZalacznikiDokumentow::ODMIENZALACZNIK(n), forma) << n;
}

// OdmianaZalacznika is a plain TEST without a database, so it runs once and is not listed for the
// backends.
KSIEGI_BOTH_BACKENDS(ZalacznikiZaznaczonych);

}  // namespace
}  // namespace ksiegi::testy
