// The XML dispatch and the staging of field-value lists, on both backends, against recording stand-ins
// of the readers outside the import (the JPK reader and converter, the INVOIC XML reader, the
// e-invoice module, the other programs' export readers): each root element goes to its reader alone,
// an unknown one to the JPK and e-invoice readers and then to the exports' readers until one stages;
// an e-invoice file is named by its number and kept under it only when staged; each document of a list
// is one row (its own also when the rows of the same document are reused), known ones not staged again,
// a bad list stopping at its document with the file named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "dorv/ports/Dorv.h"
#include "dorv/ports/FakturaImportu.h"
#include "ksiegi/import/text/ImportXml.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/INVOIC_XML.h"
#include "platform/ports/JPK.h"
#include "platform/ports/KonwersjaJPK.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
namespace cz = ports::CzytnikiImportu;
namespace k = kolumny::IMPORT;
using platform::Array;
using platform::DialogKind;
using platform::ScriptedDialogs;

// One field of a document as the readers give it: a two-element array of the field's name and its
// value.
Value para(const char* nazwa, Value wartosc) { return Array{Value(nazwa), std::move(wartosc)}; }
// The net is worked out from the gross at 23%: 123 / 123 * 100 = 100, and 246 gives 200. The date
// of 5 March matches the one in the e-invoice file names used below.
Value faktura(const std::string& numer, const char* kwota) {
  return Array{
      para("NUMER_DOK", Value(numer)),    para("NAZWA_SKR", Value("NOWAK")),
      para("NIP", Value("PL7010005518")), para("DATA", Value(Date::fromYmd(2024, 3, 5))),
      para("KWOTA", Value(d(kwota))),     para("NETTO22", Value(d(kwota) / Decimal(123) * Decimal(100)))};
}

// What the readers were asked, in order, and what they answer.
struct Czytniki {
  // Static, because the readers below are lambdas without access to an object. The values
  // therefore outlive a test, and the fixture's SetUp resets them.
  static inline std::vector<std::string> wywolane;
  static inline Value lista;            // the JPK reader's and the e-invoice's list
  // Compared with the reader's method name, so an empty text means that no export reader stages
  // anything.
  static inline std::string stagujacy;  // the export reader that stages its file (1 document)

  // A reader object of the JPK reader or an invoice of the e-invoice module: both answer the list.
  class Obiekt : public platform::Object {
   public:
    // One class serves both modules, told apart by the name it is made with: "JPK" or "FA_VAT_3".
    explicit Obiekt(std::string klasa) : klasa_(std::move(klasa)) {}
    std::string className() const override { return klasa_; }

   private:
    std::string klasa_;
  };

  // Registers the eight export readers under one class with the same body. Each notes its name in
  // the order of the calls and answers 0, "not staged", unless it is the one chosen in stagujacy.
  // That one stages a row in the window it was given, since these readers return a count and not a
  // list.
  static platform::ClassDef eksporty() {
    platform::ClassDef c(cz::klasaXml);
    for (const cz::Czytnik* e :
         {&cz::importujSkyShop, &cz::importujFakturownia, &cz::importujSage, &cz::importujOptima,
          &cz::importujRaks, &cz::importujRaksR3, &cz::importujWapro, &cz::importujXml01}) {
      // Copied into the lambda, which is called long after the loop variable is gone.
      const std::string nazwa = e->method();
      c.classMethod(*e, [nazwa](const std::shared_ptr<platform::Plan>& okno, const std::string&) {
        wywolane.push_back(nazwa);
        if (nazwa != stagujacy) return 0;
        auto& plan = dynamic_cast<PlanImportowania&>(*okno);
        plan.recAppend("E/1", "NOWAK");
        plan.fieldPut("NUMER_DOK", Value("E/1"));
        // The row counts only when unlocking it succeeded, so a row refused there is answered as
        // 0.
        return plan.recUnlock(&plan.oOpcjeWpisu) ? 1 : 0;
      });
    }
    return c;
  }

  // The registrations are members and not statics, so they are made when a test creates its
  // Czytniki. A test that imports XML has to create one before its first import.
  platform::ClassRegistrar jpk{
      platform::ClassDef(std::string(platform::ports::JPK::klasa))
          .classMethod(platform::ports::JPK::wczytajZPliku,
                       [](const std::string& plik, bool) -> std::shared_ptr<platform::Object> {
                         wywolane.emplace_back("JPK");
                         // The reader knows its files by their content, whatever their root's case.
                         const std::string t = platform::Upper(czytaj(plik));
                         // Null tells the dispatch that the file is not a JPK, so it goes on to
                         // the next reader. The text is compared in capitals, so "<Jpk>" is
                         // accepted as well.
                         if (t.find("<JPK") == std::string::npos) return nullptr;
                         return std::make_shared<Obiekt>("JPK");
                       })
          .method(platform::ports::JPK::importuj, [](Obiekt&) { return lista; })};
  platform::ClassRegistrar dorv{
      platform::ClassDef(std::string(dorv::ports::Dorv::klasa))
          .classMethod(dorv::ports::Dorv::wczytajZPliku,
                       [](const std::string& plik, std::optional<bool>) -> std::shared_ptr<platform::Object> {
                         wywolane.emplace_back("Dorv");
                         // Looks for the word anywhere in the file, not in the root alone. That is
                         // how a root of fa:Dokument with a Faktura inside is still read, while
                         // "<Cos/>" is refused.
                         if (czytaj(plik).find("Faktura") == std::string::npos) return nullptr;
                         return std::make_shared<Obiekt>("FA_VAT_3");
                       })
          .classMethod(dorv::ports::Dorv::parsujNazwePliku,
                       [](const std::string& plik) -> std::optional<std::string> {
                         const std::string numer = fs::path(plik).stem().string();
                         // The shape is checked before the date is cut out, because substr would
                         // throw on a name shorter than 11 characters. The extension is compared
                         // in lower case, so ".XML" passes.
                         if (platform::Lower(fs::path(plik).extension().string()) != ".xml" ||
                             !PlanImportowania::numerDorvPoprawny(numer))
                           return std::nullopt;
                         // The first part and its hyphen take 11 characters, so in
                         // "5260250274-20240305-..." the day starts at position 11 and is 8 long.
                         const std::string dzien = numer.substr(11, 8);
                         // A day counts as real only if it comes back the same after parsing and
                         // formatting: 20240305 does, 20240231 does not.
                         if (platform::FormatujDate(platform::ParsujDate(dzien), "RRRRMMDD") != dzien)
                           return std::nullopt;
                         return numer;
                       })};
  platform::ClassRegistrar fa{platform::ClassDef(std::string(dorv::ports::FakturaImportu::klasa))
                                  .method(dorv::ports::FakturaImportu::importuj,
                                          [](Obiekt&, const std::optional<std::string>& numer,
                                             const std::optional<Date>& data) -> Value {
                                            // A list set to something else, such as the number 0,
                                            // is answered as an empty list.
                                            Array dokumenty = lista.isArray() ? lista.asArray() : Array{};
                                            for (Value& dokument : dokumenty) {
                                              Array pary = dokument.asArray();
                                              // The date goes in front first and the number in
                                              // front of it afterwards, so each document starts
                                              // with DORV_REF, then DORV_DATA, then its own
                                              // fields. An e-invoice without a number in its file
                                              // name gets neither.
                                              if (data)
                                                pary.insert(pary.begin(), para("DORV_DATA", Value(*data)));
                                              if (numer)
                                                pary.insert(pary.begin(), para("DORV_REF", Value(*numer)));
                                              dokument = pary;
                                            }
                                            return dokumenty;
                                          })};
  platform::ClassRegistrar invoic{
      platform::ClassDef(std::string(platform::ports::INVOIC_XML::klasa))
          .classMethod(platform::ports::INVOIC_XML::importuj, [](const std::string& plik) -> Value {
            wywolane.emplace_back("INVOIC_XML");
            // An empty value means that the file is not an INVOIC document. Otherwise the answer
            // is the pairs of a single document, without a list around them as the JPK reader
            // gives.
            if (platform::XmlDocument::getRootElementName(plik) != "Document-Invoice") return {};
            return faktura("INV/1", "123");
          })};
  // The real dispatch, registered under the name the import calls it by. The other registrations
  // of this struct only record and answer.
  platform::ClassRegistrar dyspozycja{
      platform::ClassDef(std::string(cz::klasa)).classMethod(cz::importujXml, &ImportXml::xml)};
  platform::ClassRegistrar czytnikiEksportow{eksporty()};

  static std::string czytaj(const std::string& plik) {
    std::ifstream we(plik, std::ios::binary);
    std::stringstream t;
    t << we.rdbuf();
    return t.str();
  }
};

class ImportXmlTest : public FirmaImportu {
 protected:
  // The default list has three documents, J/1, J/2 and one without any pair, hence the 3 expected
  // wherever the JPK or e-invoice reader takes the file.
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    Czytniki::wywolane.clear();
    Czytniki::stagujacy.clear();
    Czytniki::lista = Array{faktura("J/1", "123"), faktura("J/2", "246"), Array{}};
  }
  // The name is taken with its extension, since a copy keeps the extension as the file had it,
  // capitals included.
  std::string kopia(const std::string& nazwa) const {
    return platform::host().KatalogDanych + "Dorv/" + nazwa;
  }
};

// Runs a table of files through the import and compares the readers called, the rows staged and
// the result of a second import. The e-invoice case has to stay last: nothing clears its rows
// afterwards, and the checks at the end read J/1 from them.
TEST_P(ImportXmlTest, EachRootElementGoesToItsReader) {
  Czytniki czytniki;
  const std::string numer = "5260250274-20240305-0100801D2B5E-26";
  struct Przypadek {
    const char* opis;
    std::string nazwa;
    std::string tresc;
    int staged;
    std::vector<std::string> wywolane;
    std::string stagujacy = {};
  };
  // The full order of the offer. Whole vectors are compared, so a reader asked twice, left out or
  // asked out of turn fails the case. INVOIC_XML comes between the export readers, just before
  // importujXml01.
  const std::vector<std::string> wszystkie = {
      "JPK",           "Dorv",           "importujSkyShop", "importujFakturownia",
      "importujSage",  "importujOptima", "importujRaks",    "importujRaksR3",
      "importujWapro", "INVOIC_XML",     "importujXml01"};
  // A case that names no export reader leaves that member empty, so every export reader answers 0.
  // The expected calls end with the reader that took the file, as in the fallback case, where the
  // e-invoice module is not asked once the JPK reader has read "<Jpk>".
  const std::vector<Przypadek> przypadki = {
      {"JPK: three documents, one without a pair", "jpk.xml", "<JPK><Naglowek/></JPK>", 3, {"JPK"}},
      {"a root of another case goes to the fallback, where the JPK reader still reads it",
       "jpk-male.xml",
       "<Jpk><Naglowek/></Jpk>",
       3,
       {"JPK"}},
      {"INVOIC XML", "invoic.xml", "<Document-Invoice/>", 1, {"INVOIC_XML"}},
      {"an export's root goes to its reader alone", "optima.xml", "<ROOT/>", 0, {"importujOptima"}},
      {"WAPRO", "wapro.xml", "<MAGIK_EKSPORT/>", 0, {"importujWapro"}},
      {"a root no reader takes is offered to every reader once", "nieznany.xml", "<Cos/>", 0, wszystkie},
      {"the first export's reader that stages the file ends the offer",
       "fakturownia.xml",
       "<Cos><invoice/></Cos>",
       1,
       {"JPK", "Dorv", "importujSkyShop", "importujFakturownia"},
       "importujFakturownia"},
      {"an e-invoice with a namespace prefix the module reads is staged without its file's number",
       "inna-faktura.xml",
       "<fa:Dokument xmlns:fa=\"urn:x\"><Faktura/></fa:Dokument>",
       3,
       {"JPK", "Dorv"}},
      {"an e-invoice named by its number, the extension in capitals: each document its reader splits it "
       "into staged",
       numer + ".XML",
       "<Faktura><Fa/></Faktura>",
       3,
       {"Dorv"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Several cases answer the same J/1 and J/2, which would be known from the case before if its
    // rows stayed.
    wyczyscImport();
    Czytniki::wywolane.clear();
    Czytniki::stagujacy = p.stagujacy;
    ScriptedDialogs dialogi;
    const std::string sciezka = plik(p.nazwa, p.tresc);
    EXPECT_EQ(plan_->importuj(sciezka, true), p.staged);
    EXPECT_EQ(Czytniki::wywolane, p.wywolane);
    EXPECT_EQ(staged(), p.staged);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    // The same file again stages nothing.
    Czytniki::wywolane.clear();
    // Holds for the refused files as well: they staged nothing the first time and stage nothing
    // now.
    EXPECT_EQ(plan_->importuj(sciezka, true), 0);
    EXPECT_EQ(staged(), p.staged);
  }
  {
    Czytniki::wywolane.clear();
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Plik „zepsuty.xml” nie jest prawidłowym plikiem XML."}});
    // The Naglowek element is not closed, so the file fails as XML before its root can pick a
    // reader.
    EXPECT_EQ(plan_->importuj(plik("zepsuty.xml", "<JPK><Naglowek></JPK>"), true), 0);
    EXPECT_TRUE(Czytniki::wywolane.empty()) << "a file that is no XML goes to no reader";
  }
  EXPECT_TRUE(fs::exists(kopia(numer + ".XML"))) << "the staged e-invoice kept under its name";
  EXPECT_EQ(tekst("J/1", k::DORV_REF), numer) << "its documents know its number";
  // Both dates are 5 March 2024 but from different sources: DORV_DATA from the 20240305 in the
  // file name, DATA from the reader's list.
  EXPECT_EQ(tekst("J/1", k::DORV_DATA), tekst("J/1", k::DATA)) << "and its date, 5 March";
}

TEST_P(ImportXmlTest, AnEInvoiceNotNamedByItsNumberIsRefusedAndNotKept) {
  Czytniki czytniki;
  // Each name fails on a different rule. The second is as long as a valid one, 9+1+8+1+12+1+3 = 35
  // characters without the extension against 10+1+8+1+12+1+2 = 35, so checking the length alone
  // would let it through. The third has the right shape and fails on its day, 31 February.
  const std::vector<std::string> nazwy = {
      "faktura.xml",
      "526025027-20240305-0100801D2B5E-26A.xml",      // 39 characters, a first part of 9
      "5260250274-20240231-0100801D2B5E-26.xml",      // no such day
      "5260250274-20240305-0100801D2B5E-26(1).xml"};  // a copy's suffix
  for (const std::string& nazwa : nazwy) {
    SCOPED_TRACE(nazwa);
    const std::string sciezka = plik(nazwa, "<Faktura><Fa/></Faktura>");
    // The expected message holds the full path, so the script is built anew for each name, after
    // the file is written.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można zaimportować faktury z pliku " + sciezka +
                                                             ".\r\n\r\nFakturę Dorv można zaimportować tylko "
                                                             "jeżeli nazwa pliku zawiera numer Dorv"}});
    EXPECT_EQ(plan_->importuj(sciezka, true), 0);
    dialogi.finish();
    EXPECT_FALSE(fs::exists(kopia(nazwa)));
  }
  EXPECT_EQ(staged(), 0);
}

// Three steps on one file, whose order matters: an import that stages nothing, one that stages but
// cannot write its copy, and one refused because the second step has already staged the number.
TEST_P(ImportXmlTest, AnEInvoiceCopyStaysOnlyForAStagedInvoice) {
  Czytniki czytniki;
  const std::string numer = "5260250274-20240305-0100801D2B5E-26";
  const std::string sciezka = plik(numer + ".xml", "<Faktura><Fa/></Faktura>");
  // An invoice its schema refuses (the first version's) stages nothing: no copy is left.
  Czytniki::lista = Value(Decimal(0));
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importuj(sciezka, true), 0);
  EXPECT_FALSE(fs::exists(kopia(numer + ".xml")));
  // A copy that cannot be written is told, and the invoice is staged all the same.
  Czytniki::lista = Array{faktura("F/1", "123")};
  // An ordinary file takes the place of the folder, so no copy can be created beneath it. The
  // existing folder has to go first, as its name must be free.
  const std::string folder = platform::host().KatalogDanych + "Dorv";
  fs::remove_all(folder);
  std::ofstream(folder) << "nie folder";
  {
    ScriptedDialogs zapis(
        {{DialogKind::Niepowodzenie, "Kopia faktury " + numer + ".xml nie została zapisana"}});
    EXPECT_EQ(plan_->importuj(sciezka, true), 1);
  }
  // Puts the folder back, because the last step writes its own copy there.
  fs::remove(folder);
  fs::create_directories(folder);
  // A file kept before (the download's) stays whatever the import gives.
  std::ofstream(kopia(numer + ".xml")) << "<Faktura>pobrana</Faktura>";
  // The kept file differs in content from the imported one, so the comparison after this shows
  // both an overwritten and a deleted copy.
  EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "known by its number";
  EXPECT_EQ(Czytniki::czytaj(kopia(numer + ".xml")), "<Faktura>pobrana</Faktura>");
}

// Feeds hand-made lists through the JPK reader's answer and checks the returned count, the numbers
// in the table, the locks and the message. The rows are compared in the table's order, so
// documents staged in another order would fail too.
TEST_P(ImportXmlTest, FieldValueListsStageOneRowADocument) {
  Czytniki czytniki;
  struct Przypadek {
    const char* opis;
    Value lista;
    int staged;
    std::vector<std::string> numery;
    std::string blad = {};
  };
  // The list with this document uses it twice and expects two rows: without a number, the second
  // does not count as a repeat of the first.
  const Value bezNumeru =
      Array{para("NUMER_DOK", Value()), para("NAZWA_SKR", Value("NOWAK")), para("KWOTA", Value(d("10")))};
  // The amount comes after the unknown field on purpose. Finding 10 in the row of A/2 shows that
  // the fields after a skipped one are still written.
  const Value dwaNumery = Array{para("NUMER_DOK", Value("A/1")), para("NAZWA_SKR", Value("NOWAK")),
                                para("NUMER_DOK", Value("A/2")), para("POLE_BEZ_KOLUMNY", Value("x")),
                                para("KWOTA", Value(d("10")))};
  // In the list that breaks off, B/3 is well formed but stands after the bad document, so it must
  // not be staged, while B/1 stays. The bad document holds a bare text where a pair belongs, and
  // the message counts documents from 1, hence "dokument 2".
  const std::vector<Przypadek> przypadki = {
      {"nothing", Value(), 0, {}},
      {"an empty list", Array{}, 0, {}},
      {"the number 0 a refusing schema gives", Value(Decimal(0)), 0, {}},
      {"a number without a value: a new row, the field not written",
       Array{bezNumeru, bezNumeru},
       2,
       {"", ""}},
      {"two numbers: the second names the row; an unknown field skipped", Array{dwaNumery}, 1, {"A/2"}},
      {"a bad second document stops the list, the first staged",
       Array{faktura("B/1", "123"), Array{Value("NUMER_DOK")}, faktura("B/3", "123")},
       1,
       {"B/1"},
       "jpk-zly.xml”, dokument 2: czytnik podał pole bez nazwy lub bez wartości."},
      {"a list that is no list", Value("tekst"), 0, {}, "czytnik nie podał listy dokumentów"},
  };
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    wyczyscImport();
    Czytniki::lista = p.lista;
    std::vector<std::pair<DialogKind, std::string>> oczekiwane;
    if (!p.blad.empty()) oczekiwane.emplace_back(DialogKind::Niepowodzenie, "");
    ScriptedDialogs dialogi;
    // Each case its own file: a file's content makes the UIDs of its documents.
    ++n;
    // The cases with a message share the name jpk-zly.xml, which the expected text quotes. The
    // number and description in the content still make each file different from the others.
    const std::string sciezka = plik(p.blad.empty() ? "jpk-" + std::to_string(n) + ".xml" : "jpk-zly.xml",
                                     "<JPK>" + std::to_string(n) + std::string(p.opis) + "</JPK>");
    EXPECT_EQ(plan_->importuj(sciezka, true), p.staged);
    std::vector<std::string> numery;
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      numery.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
      // Taking the lock on every row shows that the import released it, also after a list that
      // broke off halfway.
      EXPECT_TRUE(platform::RecLock()) << "no row left locked";
      platform::RecUnlock();
    }
    EXPECT_EQ(numery, p.numery);
    if (numery == std::vector<std::string>{"A/2"}) {
      EXPECT_EQ(kwota("A/2", k::KWOTA), d("10"));
    }
    if (p.blad.empty()) {
      EXPECT_TRUE(dialogi.asked().empty());
    } else {
      // One message for the whole list, not one for each document left unstaged. Only a fragment
      // of the text is compared.
      ASSERT_EQ(dialogi.asked().size(), 1U);
      EXPECT_NE(dialogi.asked()[0].request.text.find(p.blad), std::string::npos)
          << dialogi.asked()[0].request.text;
    }
  }
}

// Covers both sides of the option: documents of one list must not take each other's rows, while a
// later list must still find the rows staged earlier.
TEST_P(ImportXmlTest, WithTheSameDocumentOptionTheDocumentsOfOneListKeepTheirRows) {
  // An e-invoice's reader splits off its amounts not subject to VAT into a document of the same number
  // and contractor: the main document took that row, and one of the two amounts was lost.
  Czytniki czytniki;
  plan_->oOpcjeWpisu.lImportujTenSamDokument = true;
  // Each document gets the same number and contractor, so the rows can be told apart only by the
  // fields passed in.
  const auto dokument = [](const std::vector<std::pair<const char*, Value>>& pola) {
    Array pary{para("NUMER_DOK", Value("F/1")), para("NAZWA_SKR", Value("NOWAK"))};
    for (const auto& [nazwa, wartosc] : pola) pary.push_back(para(nazwa, wartosc));
    return Value(pary);
  };
  // Sorted by amount, so the row of 50 comes before that of 123 whatever the order of staging. A
  // row reads as amount, NETTO_NP and description, such as "50.00|50.00|" while the description is
  // still empty.
  const auto wiersze = [] {
    std::vector<std::string> wynik;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1} ORDER BY KWOTA", {"F/1"})) {
      while (q.nastepny())
        wynik.push_back(platform::FieldN(k::KWOTA).toString(2) + "|" +
                        platform::FieldN(k::NETTO_NP).toString(2) + "|" +
                        platform::AllTrim(platform::FieldC(k::OPIS)));
    }
    return wynik;
  };
  Czytniki::lista = Array{dokument({{"KWOTA", Value(d("50"))}, {"NETTO_NP", Value(d("50"))}}),
                          dokument({{"KWOTA", Value(d("123"))}, {"NETTO22", Value(d("100"))}})};
  ScriptedDialogs dialogi;
  EXPECT_EQ(
      plan_->importuj(plik("5260250274-20240305-0100801D2B5E-26.xml", "<Faktura><Fa/></Faktura>"), true), 2);
  // Had the second document taken the first one's row, there would be a single row with the amount
  // of 123.
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"50.00|50.00|", "123.00|0.00|"}));
  // A list of another file fills the rows staged before, each document its own.
  Czytniki::lista = Array{dokument({{"OPIS", Value("pierwszy")}}), dokument({{"OPIS", Value("drugi")}})};
  // The result is 2 although no row is added: filled rows count as well. The new list carries
  // descriptions only, so the amounts of the first import must stay.
  EXPECT_EQ(plan_->importuj(plik("jpk.xml", "<JPK/>"), true), 2);
  // The documents take the rows in turn, "pierwszy" the first and "drugi" the second. If both
  // matched the same row, one description would be overwritten and the other row left empty.
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"50.00|50.00|pierwszy", "123.00|0.00|drugi"}));
  EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
}

// The JPK converter: a CSV naming a JPK form made into a new XML file each time (as it stamps it).
struct KonwerterJpk {
  // The path the converter writes to, static because its lambda captures nothing. The test sets it
  // before the import.
  static inline std::string xml;
  platform::ClassRegistrar c{platform::ClassDef(std::string(platform::ports::KonwersjaJPK::klasa))
                                 .classMethod(platform::ports::KonwersjaJPK::CSVNaXML,
                                              [](const std::string& plik) -> std::optional<std::string> {
                                                // No value means that the CSV names no JPK form, so
                                                // nothing is written.
                                                if (Czytniki::czytaj(plik).find("KodFormularza") ==
                                                    std::string::npos)
                                                  return std::nullopt;
                                                // The random number makes the XML differ from one
                                                // conversion to the next. The same CSV therefore
                                                // cannot be recognised by the converted file's
                                                // content, and the 0 of the second import has to
                                                // come from the CSV itself.
                                                std::ofstream(xml) << "<JPK>" << std::rand() << "</JPK>";
                                                return xml;
                                              })};
};

// The three answers differ in meaning: 3 is the count of staged documents, 0 a JPK whose documents
// are known, and no value a CSV for another reader. Treating the last two alike would stop an
// ordinary CSV here.
TEST_P(ImportXmlTest, AJpkCsvGoesThroughTheConverterWhoseFileIsRemoved) {
  KonwerterJpk konwerter;
  KonwerterJpk::xml = katalog() + "konwersja.xml";
  Czytniki czytniki;
  ScriptedDialogs dialogi;
  const std::string jpk = plik("jpk.csv", "KodFormularza,WariantFormularza\nJPK_FA,4\n");
  EXPECT_EQ(*ImportXml(*plan_).importujJpkCsv(jpk), 3);
  EXPECT_FALSE(fs::exists(KonwerterJpk::xml)) << "the converter's file removed";
  EXPECT_EQ(*ImportXml(*plan_).importujJpkCsv(jpk), 0) << "the same CSV again: its documents are known";
  // The file has to go also when nothing was staged, not just after a successful import.
  EXPECT_FALSE(fs::exists(KonwerterJpk::xml));
  EXPECT_EQ(ImportXml(*plan_).importujJpkCsv(plik("inny.csv", "NUMER_DOK,KWOTA\nX/1,10\n")), std::nullopt)
      << "a CSV that is no JPK goes on to the other CSV readers";
  EXPECT_EQ(staged(), 3);
}

// Tests written with TEST_P run only once they are instantiated, so without this line none of the
// above would run.
KSIEGI_BOTH_BACKENDS(ImportXmlTest);

}  // namespace
}  // namespace ksiegi::testy
