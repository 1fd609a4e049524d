// The entry editor's variants, its skip and delete buttons and its OCR fill, on both backends: a hidden
// editor saves into its own table or leaves nothing behind, a preview writes nothing, the import walk's
// buttons ask once and close the editor unsaved, and a recognised purchase or sale fills the form
// through the setters (a stand-in service answers recorded recognitions).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "ksiegi/entry/EdycjaWpisuWarianty.h"
#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/EdycjaDziennika.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/UslugaOCR.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::RozpoznanyDokument;
using platform::ScriptedDialogs;
using platform::Value;
namespace k = kolumny::WPISY;
namespace d = ports::EdycjaWpisuDyskretna;
using Filtry = std::vector<std::pair<std::string, std::string>>;

// Counts the rows of one table for the accounting year 2024 by walking the cursor to its end; a
// query that returns false counts as 0. The table name is joined into the query text and only the
// year is a parameter, so callers pass literal table names.
long long wierszeTabeli(const char* tabela) {
  platform::KontekstZbioru q;
  long long n = 0;
  if (q.zapytanie(std::string("FROM ") + tabela + " WHERE ROK={1}", {2024})) {
    while (q.nastepny()) ++n;
  }
  return n;
}

// A document every check lets through.
void wypelnij(platform::OknoEdycji& ed, const std::string& numer) {
  // The cast is to a reference, so a window that is not an EdycjaWpisu throws std::bad_cast and
  // fails the test at once.
  auto& w = dynamic_cast<EdycjaWpisu&>(ed);
  w.ustawKontrahenta("NOWAK");
  w.ustawNumerDokumentu(numer);
  w.ustawKonto(Value(201));
  w.ustawOpis("Usługa");
  w.WlaczeniePol();
  w.ustawKwote(Decimal(80));
}

// Each test runs once per backend, with the backend as its parameter. The OCR service and the file
// picker are static to UslugaOCR, so what one test installs would still be there for the next one
// unless it is cleared here.
class EdycjaWpisuWariantyTest : public FirmaWpisow {
 protected:
  // The picker installed by the purchase test captures a local path by reference. Left in place
  // after that test it would refer to a destroyed object, so both hooks are cleared before the
  // company is torn down.
  void TearDown() override {
    platform::UslugaOCR::ustaw(nullptr);
    platform::UslugaOCR::wybierzPlik = nullptr;
    FirmaWpisow::TearDown();
  }
};

TEST_P(EdycjaWpisuWariantyTest, HiddenEditorsSaveIntoTheirTableOrLeaveNothing) {
  ScriptedDialogs dialogi;
  // Both counts are taken before any editor exists, so the later checks compare differences and do
  // not depend on what the company already holds.
  const long long wpisy = wierszeTabeli("WPISY");
  const long long dziennik = wierszeTabeli("DZIENNIK");

  auto doDziennika = d::nowy("Księgowanie", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(doDziennika->lUkryj);
  wypelnij(*doDziennika, "H/1");
  EXPECT_TRUE(d::zapiszIZamknij(*doDziennika));
  EXPECT_EQ(wierszeTabeli("DZIENNIK"), dziennik + 1) << "posted at once";

  auto doWpisow =
      d::nowyBezKsiegowania("Księgowanie", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(doWpisow->lUkryj) << "hidden though its own constructor sets only the table";
  wypelnij(*doWpisow, "H/2");
  EXPECT_TRUE(d::zapiszIZamknij(*doWpisow));
  // The baseline is older than both saves. One more row therefore proves two things: H/2 was
  // stored here, and H/1, posted above, left no row in WPISY.
  EXPECT_EQ(wierszeTabeli("WPISY"), wpisy + 1);

  // No contractor: the checks refuse, nothing is saved and no window stays.
  auto odmowa = d::nowyBezKsiegowania("Księgowanie", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  // The member function is called this time instead of the port's free function, so the cast is
  // needed to reach both it and the setters.
  auto& w = dynamic_cast<EdycjaWpisuDyskretna&>(*odmowa);
  w.ustawNumerDokumentu("H/3");
  w.ustawKonto(Value(201));
  EXPECT_FALSE(w.zapiszIZamknij());
  // Status 0 means a closed window and 1 an open one. A refused save must still close, because
  // nobody could see a hidden editor left open.
  EXPECT_EQ(w.status(), 0);
  // The count is still the one reached after H/2, so the refused H/3 added no row.
  EXPECT_EQ(wierszeTabeli("WPISY"), wpisy + 1);
  EXPECT_FALSE(dialogi.asked().empty()) << "the checks' own message was shown";
}

TEST_P(EdycjaWpisuWariantyTest, PreviewWritesNothingAndPostedDocumentIsRewrittenInPlace) {
  ScriptedDialogs dialogi;
  {
    // The document is posted by a hidden editor in its own block, so that editor is gone before
    // the row is looked up and opened again.
    EdycjaWpisuDyskretna ed;
    wypelnij(ed, "P/1");
    ASSERT_TRUE(ed.zapiszIZamknij());
  }
  // The record number is kept outside the block while the query's context ends with it. The
  // editors below need the number together with a separately opened journal area.
  long long rekord = 0;
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "P/1"}));
    rekord = platform::XqlRecNo();
  }
  // This context lends its area to all three editors below. It is declared before them, so it is
  // destroyed after them and the area outlives its users.
  platform::KontekstZbioru dziennik;
  ASSERT_TRUE(dziennik.otworz("DZIENNIK"));

  auto podglad = ports::EdycjaDziennika::nowy("Podgląd zaksięgowanego dokumentu", dziennik.obszar(), rekord);
  auto& p = dynamic_cast<EdycjaDziennika&>(*podglad);
  EXPECT_TRUE(p.lPodglad);
  p.ustawOpis("zmieniony w podglądzie");
  // Ok() reports success although a preview stores nothing, so the return value alone proves
  // little. The stored row has to be read again.
  EXPECT_TRUE(p.Ok());
  // The editor may leave another area or row current, and FieldC reads the current one. Selecting
  // the journal and going back to the record makes the check read the intended row.
  dziennik.wybierz();
  ASSERT_TRUE(platform::GoTo(rekord));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::OPIS)), "Usługa");

  EdycjaDziennikaZMozliwosciaOdksiegowania zOdksiegowaniem("Podgląd", dziennik.obszar(), rekord);
  EXPECT_TRUE(zOdksiegowaniem.lPodglad);
  EXPECT_TRUE(zOdksiegowaniem.lMozliwoscOdksiegowania);
  // This variant is checked for its flags alone and closed explicitly before the next editor opens
  // on the same area and record.
  zOdksiegowaniem.destroy();

  EdycjaZaksiegowanegoDokumentu edycja("Edycja zaksięgowanego dokumentu", dziennik.obszar(), rekord);
  EXPECT_TRUE(edycja.lEdycjaZaksiegowanegoDokumentu);
  // The same setter as in the preview is used on the same record. The different outcome, a stored
  // description, therefore comes from the variant and not from how the text was entered.
  edycja.ustawOpis("poprawiony");
  EXPECT_TRUE(edycja.Ok());
  dziennik.wybierz();
  ASSERT_TRUE(platform::GoTo(rekord));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::OPIS)), "poprawiony") << "rewritten in place";
}

TEST_P(EdycjaWpisuWariantyTest, DeletingADocumentByItsUidTakesItsAttachmentsWithIt) {
  // One question is scripted, and its text carries the document number. It is answered yes, so the
  // deletion goes ahead.
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony dokument Z/9", true}});
  dialogi.strict();
  EdycjaWpisuDyskretnaBezKsiegowania ed;
  wypelnij(ed, "Z/9");
  // The UID is copied while the editor is open, because the attachment folder and the deletion
  // below both need it after the save.
  const std::string uid = ed.cUID;
  ASSERT_TRUE(ed.zapiszIZamknij());
  const std::string identyfikator = EdycjaWpisu::identyfikatorDokumentuFunkcja("Z/9", uid);
  const auto folder =
      std::filesystem::path(platform::OknoZZalacznikami::folder("Dokument ksiegowy", identyfikator));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "faktura.pdf") << "%PDF-1.4\n";
  // This must hold before the deletion. Otherwise the closing check that no attachments exist
  // would pass even if the folder had never been recognised.
  ASSERT_TRUE(platform::OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, identyfikator));

  podstawy::FunkcjeKsiegowe::usunDokumentKsiegowyWgUID("WPISY", 2024, uid, {});
  // Z/9 is the one document of 2024 in WPISY here, so the expected count is an absolute zero and
  // not a difference.
  EXPECT_EQ(wierszeTabeli("WPISY"), 0);
  EXPECT_FALSE(platform::OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, identyfikator));
}

TEST_P(EdycjaWpisuWariantyTest, SkipAndDeleteAskOnceAndCloseUnsaved) {
  // The counters live outside the blocks and carry over from one to the next. The first block must
  // leave both at 0 for the later expectations of 1 to hold.
  int pominiete = 0;
  int usuniete = 0;
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz pominąć dokument?", false}});
    dialogi.strict();
    EdycjaWpisu w;
    w.show();
    // The button count is taken before any callback is registered. Three registrations then give
    // two more buttons, since the repeated naPomin reuses the existing one.
    const int przyciski = w.Przycisk.size();
    // The first callback adds 100 and the second adds 1, so the total shows which of them ran: 1
    // for the second alone, 100 for the first alone, 101 for both.
    w.naPomin([&] { pominiete += 100; });
    w.naPomin([&] { ++pominiete; });
    w.naUsun([&] { ++usuniete; });
    EXPECT_EQ(w.Przycisk.size(), przyciski + 2) << "one button each";
    EXPECT_EQ(w.oUsun->position().x, w.oPomin->position().x + 110);
    w.button("Pomiń").press();
    EXPECT_EQ(w.status(), 1) << "no: the editor stays";
    EXPECT_EQ(pominiete, 0);
  }
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz pominąć dokument?", true}});
    dialogi.strict();
    EdycjaWpisu w;
    w.show();
    w.naPomin([&] { pominiete += 100; });
    w.naPomin([&] { ++pominiete; });
    w.button("Pomiń").press();
    EXPECT_EQ(w.status(), 0);
    EXPECT_EQ(pominiete, 1) << "the second block runs";
  }
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz usunąć dokument?", true}});
    dialogi.strict();
    // Taken before the form is filled. The form is then made complete enough to be saved, so an
    // unchanged count shows that closing by delete really skips the save.
    const long long wpisy = wierszeTabeli("WPISY");
    EdycjaWpisu w;
    w.show();
    wypelnij(w, "D/1");
    w.naUsun([&] { ++usuniete; });
    w.button("Usuń").press();
    EXPECT_EQ(w.status(), 0);
    // The callback registered in the first block was never pressed, so this 1 comes from the press
    // just above.
    EXPECT_EQ(usuniete, 1);
    EXPECT_EQ(wierszeTabeli("WPISY"), wpisy) << "nothing saved";
  }
}

// Answers the recognitions recorded for it, or fails as a broken service does.
class UslugaNagrana : public platform::UslugaOCR {
 public:
  std::vector<RozpoznanyDokument> dokumenty;
  bool awaria = false;
  std::vector<std::string> pliki;
  bool jestZainicjalizowany() const override { return true; }
  std::vector<RozpoznanyDokument> recognize(const std::string& plik, const std::string& rodzaj,
                                            const std::string& uid) override {
    // The path is recorded before the failure is raised, so a call that throws is still visible to
    // the test.
    pliki.push_back(plik);
    if (awaria) throw std::runtime_error("usługa OCR nie odpowiada");
    // Returns a copy of the list whatever the file, kind or UID, so one instance can answer
    // several editors with the same documents.
    return dokumenty;
  }
};

// A recognised purchase: SPRZEDAZ is empty. The sale test starts from this document and overrides
// the fields that differ. The number is 60 characters long on purpose, to exceed the column.
RozpoznanyDokument zakup() {
  RozpoznanyDokument r;
  r.pola = {{"NAZWA_PEL", Value("Jan Nowak Handel")},
            {"ADRES", Value("ul. Polna 1")},
            {"KOD", Value("00-950")},
            {"MIASTO", Value("Warszawa")},
            {"NIP_KOD", Value("PL")},
            {"NIP", Value("7010005518")},
            {"SPRZEDAZ", Value("")},
            {"OPIS", Value("Zakup materiałów biurowych")},
            {"NUMER_DOK", Value(std::string(60, '7'))},
            {"DATA", Value(Date::fromYmd(2024, 3, 2))},
            {"DATA_OTRZ", Value(Date::fromYmd(2024, 3, 5))},
            {"NETTO22", Value(Decimal(100))},
            // as printed on the scan: read as the amount, not as 0
            {"VAT22", Value("23,00 zł")},
            {"NETTO0", Value(Decimal(10))},
            {"UID", Value("OCRUID0001")},
            {"DORV_TYP", Value("OFF")},
            {"DORV_REF", Value("7010005518-20240302-0A1B2C3D4E-5F")}};
  // One marking is set and the other carries an empty value. The editor is expected to take over
  // GTU_12 and leave TP out.
  r.oznaczenia = {{"GTU_12", Value(true)}, {"TP", Value()}};
  return r;
}

TEST_P(EdycjaWpisuWariantyTest, OcrFillsAPurchaseThroughTheSetters) {
  // The test keeps its own shared pointer, so it can read the recorded paths after the service has
  // been handed over.
  auto usluga = std::make_shared<UslugaNagrana>();
  usluga->dokumenty = {zakup()};
  platform::UslugaOCR::ustaw(usluga);
  // The backend's number is part of the file name, so the runs on the two backends do not write
  // and remove the same file.
  const auto plik = std::filesystem::temp_directory_path() /
                    ("ocr-" + std::to_string(static_cast<int>(GetParam())) + ".pdf");
  std::ofstream(plik) << "%PDF-1.4\n";
  platform::UslugaOCR::wybierzPlik = [&](std::string_view tytul, const Filtry& filtry) -> std::string {
    EXPECT_EQ(tytul, "Wybierz plik do rozpoznania OCR");
    EXPECT_EQ(filtry.size(), 4U);
    return plik.string();
  };
  // The editor holds its own UID: a different recognised one is refused and the fill goes on.
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nieprawidłowa zamiana UID"}});
  dialogi.strict();
  EdycjaWpisu w;
  w.show();
  // Remembered before the fill, to show afterwards that the recognised OCRUID0001 did not replace
  // it.
  const std::string uid = w.cUID;
  ASSERT_TRUE(w.ocr());
  ASSERT_EQ(usluga->pliki.size(), 1U);
  EXPECT_EQ(usluga->pliki[0], plik.string());
  EXPECT_EQ(w.kontrahent(), "NOWAK") << "found by its tax number";
  EXPECT_EQ(w.nip(), "PL7010005518");
  // The expected width is read from the data dictionary and not written as a number, so the check
  // follows the column if its length changes.
  const auto szerokosc = static_cast<size_t>(platform::XdlLength("WPISY", k::NUMER_DOK.name()));
  EXPECT_EQ(w.numerDokumentu(), std::string(szerokosc, '7')) << "cut to the column";
  EXPECT_EQ(w.cNumerDokumentu, w.numerDokumentu()) << "a file from the dialog: through the setter";
  EXPECT_EQ(w.dataDokumentu(), Date::fromYmd(2024, 3, 2));
  EXPECT_EQ(w.dataOtrzymania(), Date::fromYmd(2024, 3, 5)) << "the later of receipt and document date";
  EXPECT_EQ(w.miesiacZaliczeniaDoVAT("O"), 3);
  EXPECT_EQ(w.opis(), "Zakup materiałów biurowych");
  EXPECT_EQ(w.rodzajRejestru(), 5) << "the cost options' register";
  // Net 100 plus VAT 23 plus the zero-rated net 10 gives 133. Had the printed text \"23,00 zł\"
  // been read as 0, the total would be 110.
  EXPECT_EQ(w.razem(), Decimal(133));
  EXPECT_EQ(w.cUID, uid);
  EXPECT_EQ(w.typDorv(), "") << "a new e-invoice number clears the type given with it";
  EXPECT_EQ(w.numerDorv(), "7010005518-20240302-0A1B2C3D4E-5F");
  // Asserted first because the next line dereferences it.
  ASSERT_TRUE(w.aOznaczeniaDodatkoweVAT);
  EXPECT_EQ(*w.aOznaczeniaDodatkoweVAT, std::vector<std::string>{"GTU_12"});
  EXPECT_EQ(w.zalaczniki().size(), 1U) << "the picked file is attached";
  std::filesystem::remove(plik);
}

TEST_P(EdycjaWpisuWariantyTest, OcrFillsASaleAsksBeforeDiscardingAndLeavesTheFormOnFailure) {
  auto usluga = std::make_shared<UslugaNagrana>();
  RozpoznanyDokument sprzedaz = zakup();
  sprzedaz.pola["SPRZEDAZ"] = Value("1");
  // With no recognised UID there is nothing to refuse, so the scripts below list no message about
  // the UID, unlike the purchase test.
  sprzedaz.pola["UID"] = Value("");
  sprzedaz.pola["NUMER_DOK"] = Value("FS/1/2024");
  // The catalogue holds 7010005518, so a plain text comparison with this form would not find
  // NOWAK.
  sprzedaz.pola["NIP"] = Value("701-000-55-18");
  RozpoznanyDokument drugi = zakup();
  // A second document with its own number, so that filling the form from the wrong one would show.
  drugi.pola["NUMER_DOK"] = Value("DRUGI");
  usluga->dokumenty = {sprzedaz, drugi};
  platform::UslugaOCR::ustaw(usluga);
  platform::UslugaOCR::wybierzPlik = [](std::string_view, const Filtry&) {
    return std::string("/tmp/skan.pdf");
  };

  {
    // Typed but unsaved: declining keeps what was typed.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Plik zawierał więcej niż jeden dokument"},
                             {DialogKind::Pytanie, "które nie zostały zapisane", false}});
    dialogi.strict();
    EdycjaWpisu w;
    w.show();
    w.ustawNumerDokumentu("WPISANY");
    // Declining still returns true: the call was handled. False is kept for a missing file or
    // service, as the last block shows.
    EXPECT_TRUE(w.ocr());
    EXPECT_EQ(w.numerDokumentu(), "WPISANY");
  }
  {
    // Nothing was typed in this editor, so the question about unsaved data is not expected, just
    // the message about several documents.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Plik zawierał więcej niż jeden dokument"}});
    dialogi.strict();
    EdycjaWpisu w;
    w.show();
    // The small button is found by its hint and pressed, so this block also covers the link from
    // the button to the recognition.
    const auto ocr = std::find_if(w.maleprzyciski.begin(), w.maleprzyciski.end(), [](const auto* p) {
      return p->hint() == "Naciśnij jeśli chcesz odczytać dokument przy użyciu systemu OCR";
    });
    ASSERT_NE(ocr, w.maleprzyciski.end());
    (*ocr)->press();
    EXPECT_EQ(w.numerDokumentu(), "FS/1/2024") << "the first document is filled, as the message says";
    EXPECT_EQ(w.rodzajRejestru(), 1) << "the income options' register";
    EXPECT_EQ(w.kontrahent(), "NOWAK") << "a tax number written with dashes is found by its digits";
  }
  {
    usluga->awaria = true;
    // The exception's own text is expected as the message. No question about discarding is
    // scripted although a number was typed, so the recognition must fail before that question is
    // reached.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "usługa OCR nie odpowiada"}});
    dialogi.strict();
    EdycjaWpisu w;
    w.show();
    w.ustawNumerDokumentu("WPISANY");
    EXPECT_TRUE(w.ocr());
    EXPECT_EQ(w.numerDokumentu(), "WPISANY") << "the form stays as it was";
  }
  {
    // An empty path stands for a cancelled file dialog. The picker stays installed for the second
    // check, where the service is removed instead.
    platform::UslugaOCR::wybierzPlik = [](std::string_view, const Filtry&) { return std::string(); };
    ScriptedDialogs dialogi;
    dialogi.strict();
    EdycjaWpisu w;
    EXPECT_FALSE(w.ocr()) << "no file";
    platform::UslugaOCR::ustaw(nullptr);
    EXPECT_FALSE(w.ocr()) << "no service";
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuWariantyTest);

}  // namespace
}  // namespace ksiegi::testy
