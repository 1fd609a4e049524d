// The OCR intake and the attachments of staged documents on both backends: each recognised document one
// row with its own UID and its part of the file stored as its attachment, the same file staged again
// staging nothing, names from the service kept inside the document's folder, and the mark of an
// attachment only where a file was stored.
#include <gtest/gtest.h>
#include <libheif/heif_cxx.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "UslugaOcrTestowa.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/ExpressionError.h"
#include "platform/services/UslugaOCR.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryFolderAs.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
namespace k = kolumny::IMPORT;

// The fixture puts a scripted recognition service in place of the real one and writes one small
// scan for it to be asked about. The answers come from what each test puts in usluga_->dokumenty,
// not from the bytes of the file, which therefore need not be a real PDF.
class OcrIZalacznikiTest : public FirmaImportu {
 protected:
  void SetUp() override {
    FirmaImportu::SetUp();
    // A skip raised by the base class does not stop this method by itself, so it returns here.
    // TearDown still runs after a skip, and taking down a service that was never set has to work
    // too.
    if (IsSkipped()) return;
    usluga_ = std::make_shared<UslugaTestowa>();
    platform::UslugaOCR::ustaw(usluga_);
    plik_ = katalog() + "skan.pdf";
    zapisz(plik_, "%PDF dwa dokumenty");
  }
  void TearDown() override {
    // The service is set through a static call and would outlast the test object, so it is taken
    // out before the base class takes the company down.
    platform::UslugaOCR::ustaw(nullptr);
    FirmaImportu::TearDown();
  }
  struct Wiersz {
    std::string numer, uid;
    bool zalacznik;
  };
  // Reads the staged rows back through a work area of its own. Order 0 is the natural order of the
  // records, so w[0] is the row staged first, and the tests rely on that. If the table cannot be
  // opened the list is empty, which the size checks of the callers catch.
  static std::vector<Wiersz> wiersze() {
    std::vector<Wiersz> out;
    platform::KontekstZbioru q;
    if (!q.otworz("IMPORT")) return out;
    platform::UstawPorzadek(0);
    for (platform::GoTop(); !platform::Eof(); platform::Skip())
      out.push_back({platform::AllTrim(platform::FieldC(k::NUMER_DOK)),
                     platform::AllTrim(platform::FieldC(k::UID)), platform::FieldL(k::ZALACZNIK)});
    return out;
  }
  // Lists the names stored in the attachment folder of one row, the folder being worked out from
  // the row's number and UID. The error code overload makes a missing folder an empty list instead
  // of an exception. Directory order is unspecified, so the tests compare at most one name.
  static std::vector<std::string> pliki(const Wiersz& w) {
    std::vector<std::string> out;
    const std::string folder = platform::OknoZZalacznikami::folder(
        ZalacznikiDokumentow::kRodzaj, ZalacznikiDokumentow::identyfikator(w.numer, w.uid));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    return out;
  }

  std::shared_ptr<UslugaTestowa> usluga_;
  std::string plik_;
};

TEST_P(OcrIZalacznikiTest, EachDocumentOfAPdfIsStagedOnceWithItsPartAttached) {
  // The first document has a number and a file name that tries to climb out of its folder; the
  // second has neither. So the first must be stored as "poza.pdf", without the "../../", and the
  // second must take its number from the scan and its attachment name from the part, "czesc1.pdf".
  usluga_->dokumenty = {{{"NUMER_DOK", Value("FV/10")},
                         {"NIP", Value("7010005518")},
                         {"DATA", Value(Date::fromYmd(2024, 3, 11))},
                         {"NETTO22", Value(d("100"))},
                         {"VAT22", Value(d("23"))},
                         {"FILENAME", Value("../../poza.pdf")}},
                        {{"NAZWA_PEL", Value("Nowy Dostawca sp. z o.o.")},
                         {"DATA", Value(Date::fromYmd(2024, 3, 12))},
                         {"NETTO22", Value(d("10"))},
                         {"VAT22", Value(d("2.30"))}}};
  platform::ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importujOcr(plik_), 2);
  const auto w = wiersze();
  ASSERT_EQ(w.size(), 2U);
  EXPECT_EQ(w[0].numer, "FV/10");
  EXPECT_EQ(w[1].numer, "skan.pdf") << "a document without a number is named after its file";
  EXPECT_NE(w[0].uid, w[1].uid);
  for (const auto& r : w) EXPECT_TRUE(r.zalacznik) << r.numer;
  EXPECT_EQ(pliki(w[0]), std::vector<std::string>{"poza.pdf"})
      << "a name from the service stays in its folder";
  EXPECT_EQ(pliki(w[1]), std::vector<std::string>{"czesc1.pdf"});
  EXPECT_FALSE(fs::exists(katalog() + "czesc0.pdf")) << "no part is left behind";
  // The total is the sum of the amounts given: 100 + 23 = 123 for the first document. The second
  // comes to 10 + 2.30 = 12.30, so exactly one row matches.
  EXPECT_EQ(ile("FROM IMPORT WHERE OCR={1} AND KWOTA={2}", {true, d("123")}), 1);

  // The service gives the same two documents again, so a result of 0 shows that they were known
  // from the first run. The row count is checked as well, since a wrong count returned could hide
  // rows added.
  EXPECT_EQ(plan_->importujOcr(plik_), 0) << "the same PDF staged again stages nothing";
  EXPECT_EQ(staged(), 2);
}

TEST_P(OcrIZalacznikiTest, AmountsGivenAsPolishTextsAreStagedAsTheNumbersGivenAre) {
  usluga_->czesci = false;
  // The amounts come in several spellings: a dot for thousands with a decimal comma, a currency
  // after the number, a no-break space between thousands, and a plain decimal point. "1.234,56"
  // must become 1234.56 while "7.25" stays 7.25, so a dot cannot simply be dropped.
  usluga_->dokumenty = {{{"NUMER_DOK", Value("FV/20")},
                         {"NIP", Value("7010005518")},
                         {"DATA", Value(Date::fromYmd(2024, 3, 11))},
                         {"NETTO22", Value("1.234,56")},
                         {"VAT22", Value("283,95 zł")},
                         {"NETTO0", Value(d("10.5"))},
                         {"NETTOZWOL", Value("7.25")},
                         {"WARTOSC_Z", Value("1\u00a0536,26 PLN")},
                         {"WALUTA", Value("EUR")},
                         {"KURS", Value("4,3215")}}};
  {
    platform::ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importujOcr(plik_), 1);
  }
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {std::string("FV/20")}));
  ASSERT_FALSE(platform::Eof());
  // KWOTA is the sum of the parts: 1234.56 + 283.95 + 10.5 + 7.25 = 1536.26, the same as the value
  // given as text in WARTOSC_Z. The service names its fields NETTO22 and VAT22, but the columns
  // they land in are asked of StawkiVAT for the 23 rate on the document's date.
  const std::vector<std::pair<std::string, Decimal>> kwoty = {
      {"KWOTA", d("1536.26")},
      {podstawy::StawkiVAT::FieldNettoNazwa(Decimal(23), Date::fromYmd(2024, 3, 11)), d("1234.56")},
      {podstawy::StawkiVAT::FieldVATNazwa(Decimal(23), Date::fromYmd(2024, 3, 11)), d("283.95")},
      {"NETTO0", d("10.5")},
      {"NETTOZWOL", d("7.25")},
      {"WARTOSC_Z", d("1536.26")},
      {"KURS", d("4.3215")}};
  for (const auto& [kolumna, kwota] : kwoty) EXPECT_EQ(platform::FieldN(kolumna), kwota) << kolumna;
}

TEST_P(OcrIZalacznikiTest, AFileOfSeveralDocumentsWithoutPartsIsNotStoredAndTheRowsSaySo) {
  // Without parts there is no telling which pages belong to which of the two documents. Both rows
  // are still staged, and the failure box comes once for each, hence two scripted boxes of the
  // same text.
  usluga_->czesci = false;
  usluga_->dokumenty = {{{"NUMER_DOK", Value("A/1")}}, {{"NUMER_DOK", Value("A/2")}}};
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "nie może zostać utworzony"},
                                     {platform::DialogKind::Niepowodzenie, "nie może zostać utworzony"}});
  EXPECT_EQ(plan_->importujOcr(plik_), 2);
  for (const auto& r : wiersze()) {
    EXPECT_FALSE(r.zalacznik) << r.numer << ": no file was stored";
    EXPECT_TRUE(pliki(r).empty());
  }
}

TEST_P(OcrIZalacznikiTest, APartThatCannotBeCopiedOverAnOlderFileOfItsNameIsReportedAndNotMarked) {
  // An older file is stored first under the number, UID and name that the recognised document will
  // also carry. The document's TEMPFILE names a file that this test never creates, so the copy has
  // no source. The row must then stay unmarked, although a file of the expected name does lie in
  // its folder.
  const std::string inny = katalog() + "inny.pdf";
  zapisz(inny, "%PDF inny dokument");
  ASSERT_TRUE(ZalacznikiDokumentow::dolaczZalacznik(inny, "FV/30", "ABC", "skan.pdf"));
  usluga_->czesci = false;
  usluga_->dokumenty = {{{"NUMER_DOK", Value("FV/30")},
                         {"UID", Value("ABC")},
                         {"FILENAME", Value("skan.pdf")},
                         {"TEMPFILE", Value(katalog() + "brak.pdf")}}};
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "nie może zostać utworzony"}});
    EXPECT_EQ(plan_->importujOcr(plik_), 1);
  }
  const auto w = wiersze();
  ASSERT_EQ(w.size(), 1U);
  EXPECT_FALSE(w[0].zalacznik) << "the stored file is another document's";
  // The content is compared, not just the name, because a failed copy could have emptied or
  // replaced the file and left the name in place.
  std::ifstream stary(
      platform::OknoZZalacznikami::folder(ZalacznikiDokumentow::kRodzaj,
                                          ZalacznikiDokumentow::identyfikator("FV/30", "ABC")) +
          "/skan.pdf",
      std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stary), {}), "%PDF inny dokument")
      << "the older file is kept, not lost";
}

TEST_P(OcrIZalacznikiTest, AttachmentsAreListedOnceAndTheWordFollowsTheNumber) {
  // No stored name is given here, so the attachment keeps the name of its source, "skan.pdf", as
  // the check on lista[0] below expects.
  ASSERT_TRUE(ZalacznikiDokumentow::dolaczZalacznik(plik_, "FV/1", "ABC"));
  std::vector<std::string> lista;
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    platform::testing::Dopisz({{k::NUMER_DOK, "FV/1"}, {k::UID, "ABC"}, {k::DORV_REF, "KSEF-1"}});
    fs::create_directories(platform::host().KatalogDanych + "Dorv");
    zapisz(platform::host().KatalogDanych + "Dorv/KSEF-1.xml", "<Faktura/>");
    ZalacznikiDokumentow::zapiszZalacznikiIteracja(lista);
    // The second call over the same row must add nothing, so the list ends with two entries and
    // not four.
    ZalacznikiDokumentow::zapiszZalacznikiIteracja(lista);
    // By name the step extends the caller's own array, as a list window's pop-up menu hands it on.
    const Value tablica{platform::Array{}};
    // The same array goes through three calls, the last one by the printing step. It still ends
    // with two entries, in the same order as the list filled directly, so both steps leave out
    // what is already there.
    for (const char* krok :
         {"zapiszZalacznikiIteracja", "zapiszZalacznikiIteracja", "drukujZalacznikiIteracja"})
      platform::ClassRegistry::callClassMethod("PlanImportowania", krok, {tablica});
    ASSERT_EQ(tablica.asArray().size(), 2U);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(tablica.asArray()[i].asText(), lista.at(i));
    EXPECT_THROW(platform::ClassRegistry::callClassMethod("PlanImportowania", "drukujZalacznikiIteracja",
                                                          {Value("skan.pdf")}),
                 platform::ExpressionError)
        << "a text is not a list to extend";
  }
  ASSERT_EQ(lista.size(), 2U) << "the attachment and the e-invoice XML, each once";
  EXPECT_EQ(fs::path(lista[0]).filename(), "skan.pdf");
  EXPECT_EQ(fs::path(lista[1]).filename(), "KSEF-1.xml");
  // Polish takes one form for 1, another for numbers ending in 2 to 4, and a third for the rest.
  // The teens go with the rest, so 12 takes the form of 5, while 22 takes the form of 2.
  const std::vector<std::pair<long long, std::string>> formy = {
      {1, "załącznik"}, {2, "załączniki"}, {5, "załączników"}, {12, "załączników"}, {22, "załączniki"}};
  for (const auto& [n, forma] : formy) EXPECT_EQ(ZalacznikiDokumentow::ODMIENZALACZNIK(n), forma) << n;
}

// The temporary folders the HEIC conversion makes.
std::set<std::string> foldery() {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path())) {
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    if (e.path().filename().string().rfind("ksiegi-heic.", 0) == 0) out.insert(e.path().string());
  }
  return out;
}

TEST_P(OcrIZalacznikiTest, AHeicPhotoIsRecognisedAsAJpegAndOneThatIsNoneIsNamed) {
  // The test on the other backend may convert at the same time.
  const platform::testing::TemporaryFolderAs tmp(katalog() + "tmp");
  const std::string zdjecie = katalog() + "zdjecie.heic";
  {
    // Draws a 32 by 24 picture, three bytes a pixel, and writes it as a real HEIC file. A row of
    // the plane may be longer than 32 * 3 = 96 bytes, so rows are reached through stride. The
    // colour value may pass 255 and wraps in the cast: x = 95, y = 23 gives 403, stored as 147.
    heif::Image obraz;
    obraz.create(32, 24, heif_colorspace_RGB, heif_chroma_interleaved_RGB);
    obraz.add_plane(heif_channel_interleaved, 32, 24, 8);
    int stride = 0;
    uint8_t* piksele = obraz.get_plane(heif_channel_interleaved, &stride);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 32 * 3; ++x) piksele[y * stride + x] = static_cast<uint8_t>(x * 4 + y);
    heif::Context kontekst;
    heif::Encoder koder(heif_compression_HEVC);
    kontekst.encode_image(obraz, koder);
    kontekst.write_to_file(zdjecie);
  }
  usluga_->czesci = false;
  usluga_->dokumenty = {{{"NETTO22", Value(d("100"))}, {"VAT22", Value(d("23"))}}};
  // The folders are compared as a set of paths before and after, so a folder left behind shows
  // even if another one went in the meantime.
  const auto przed = foldery();
  {
    platform::ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importujPlik(zdjecie), 1);
  }
  const auto w = wiersze();
  ASSERT_EQ(w.size(), 1U);
  EXPECT_EQ(w[0].numer, "zdjecie.jpg") << "numbered after the converted picture";
  EXPECT_TRUE(w[0].zalacznik);
  ASSERT_EQ(pliki(w[0]), std::vector<std::string>{"zdjecie.jpg"});
  std::ifstream zapisany(
      platform::OknoZZalacznikami::folder(ZalacznikiDokumentow::kRodzaj,
                                          ZalacznikiDokumentow::identyfikator(w[0].numer, w[0].uid)) +
          "/zdjecie.jpg",
      std::ios::binary);
  std::string naglowek(3, '\0');
  // A JPEG file starts with the bytes FF D8 FF, so three bytes are enough to tell that the picture
  // was converted and not just renamed to .jpg.
  zapisany.read(naglowek.data(), 3);
  EXPECT_EQ(naglowek, "\xFF\xD8\xFF") << "stored as a JPEG picture";
  EXPECT_EQ(foldery(), przed) << "the converted picture's folder is removed";

  // Only the ending says HEIC; the content is plain text. The import must name the failure, stage
  // no row, so that the count stays at the one from before, and leave no temporary folder even
  // though the conversion broke off.
  const std::string zepsute = katalog() + "zepsute.heic";
  zapisz(zepsute, "to nie jest zdjęcie");
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie, "Obraz HEIC nie może zostać odczytany"}});
    EXPECT_EQ(plan_->importujPlik(zepsute), 0);
  }
  EXPECT_EQ(staged(), 1);
  EXPECT_EQ(foldery(), przed);
}

// Parameterised tests run only once they are instantiated, so the fixture's tests depend on this
// line to be run on the two backends.
KSIEGI_BOTH_BACKENDS(OcrIZalacznikiTest);

}  // namespace
}  // namespace ksiegi::testy
