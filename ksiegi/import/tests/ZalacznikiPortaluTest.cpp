// The portal's attachments of the import format's documents on both backends, fetched from a stand-in
// of the portal: stored with the staged document, or recognised by OCR in the place of a document the
// portal holds without recognised data; a download or a recognition that fails leaves the document
// staged from its keys, and nothing fetched is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "UslugaOcrTestowa.h"
#include "ksiegi/import/KlientPortalu.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "ksiegi/import/text/ZalacznikiPortalu.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/OknoZZalacznikami.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
namespace k = kolumny::IMPORT;

// The portal: the content kept under each key; a key it lacks fails.
class PortalTestowy : public KlientPortalu {
 public:
  bool jestZalogowany() override { return true; }
  std::string GetDocuments(platform::Date, platform::Date) override { return {}; }
  std::string GetLedgerEntries() override { return {}; }
  bool usunDokument(long long) override { return true; }
  bool oznaczNiePodlegajacyKsiegowaniu(long long, const std::string&) override { return true; }
  bool GetBinaryData(const std::string& plik, const std::string& klucz) override {
    pobrane.push_back(klucz);
    const auto it = tresci.find(klucz);
    if (it == tresci.end()) return false;
    zapisz(plik, it->second);
    return true;
  }
  std::map<std::string, std::string> tresci;
  std::vector<std::string> pobrane;
};

class ZalacznikiPortaluTest : public FirmaImportu {
 protected:
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    portal_ = std::make_shared<PortalTestowy>();
    portal_->tresci = {{"K1", "%PDF skan"}, {"K2", "%PDF umowa"}};
    KlientPortalu::ustaw(portal_);
    usluga_ = std::make_shared<UslugaTestowa>();
    usluga_->czesci = false;
    usluga_->dokumenty = {
        {{"NUMER_DOK", Value("OCR/7")}, {"NAZWA_SKR", Value("NOWAK")}, {"KWOTA", Value(d("50"))}}};
    platform::UslugaOCR::ustaw(usluga_);
  }
  void TearDown() override {
    KlientPortalu::ustaw(nullptr);
    platform::UslugaOCR::ustaw(nullptr);
    FirmaImportu::TearDown();
  }
  // A portal's accounting document with these further keys.
  int importuj(const std::string& klucze, const std::string& typ = "Dokument księgowy") {
    const std::string dane = "[D1]\r\nTYP=" + typ +
                             "\r\nUID=U-1\r\nKONTRAHENT=NOWAK\r\nDATA=2024-03-10\r\nKWOTA=123\r\n"
                             "NETTO-23=100\r\nVAT-23=23\r\n" +
                             klucze;
    platform::ScriptedDialogs dialogi;
    return ports::CzytnikiImportu::importujIniDane(plan_, dane, "", true);
  }
  static std::vector<std::string> pliki(const std::string& numer, const std::string& uid) {
    std::vector<std::string> out;
    const std::string folder = platform::OknoZZalacznikami::folder(
        ZalacznikiDokumentow::kRodzaj, ZalacznikiDokumentow::identyfikator(numer, uid));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static constexpr const char* kDwie =
      "ZALACZNIK-1-PLIK=skan.pdf\r\nZALACZNIK-1-SKROT=K1\r\nZALACZNIK-2-PLIK=umowa.pdf\r\nZALACZNIK-2-SKROT="
      "K2\r\n";

  std::shared_ptr<PortalTestowy> portal_;
  std::shared_ptr<UslugaTestowa> usluga_;
};

TEST_P(ZalacznikiPortaluTest, ADocumentWithoutItsNumberIsRecognisedFromItsFirstAttachment) {
  for (const std::string numer : {"", "NUMER DOKUMENTU=skan.pdf\r\n"}) {
    SCOPED_TRACE(numer);
    wyczyscImport();
    EXPECT_EQ(importuj(numer + kDwie), 1);
    EXPECT_EQ(staged(), 1) << "nothing staged from the section's own keys";
    EXPECT_EQ(tekst("OCR/7", k::UID), "U-1");
    EXPECT_EQ(tekst("OCR/7", k::UID_SYNC), "1");
    const auto p = pliki("OCR/7", "U-1");
    EXPECT_NE(std::find(p.begin(), p.end(), "umowa.pdf"), p.end()) << "the second stored under OCR's number";
  }
}

TEST_P(ZalacznikiPortaluTest, ADocumentWithItsOwnNumberStoresItsAttachments) {
  EXPECT_EQ(importuj("NUMER DOKUMENTU=FV/1\r\n" + std::string(kDwie)), 1);
  EXPECT_EQ(tekst("FV/1", k::ZALACZNIK), ".T.");
  EXPECT_EQ(kwota("FV/1", k::NETTO22), d("100"));
  EXPECT_EQ(pliki("FV/1", "U-1"), (std::vector<std::string>{"skan.pdf", "umowa.pdf"}));
  EXPECT_EQ(portal_->pobrane, (std::vector<std::string>{"K1", "K2"}));
}

TEST_P(ZalacznikiPortaluTest, FailedDownloadsLeaveTheDocumentStagedFromItsKeys) {
  portal_->tresci.clear();
  for (const std::string numer : {"NUMER DOKUMENTU=FV/2\r\n", "NUMER DOKUMENTU=skan.pdf\r\n"}) {
    SCOPED_TRACE(numer);
    wyczyscImport();
    EXPECT_EQ(importuj(numer + kDwie), 1);
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    EXPECT_FALSE(platform::FieldL(k::ZALACZNIK)) << "nothing was stored";
    EXPECT_EQ(platform::FieldN(k::NETTO22), d("100"));
  }
}

TEST_P(ZalacznikiPortaluTest, AnAttachmentOcrDoesNotRecogniseIsKeptWithTheDocument) {
  platform::UslugaOCR::ustaw(nullptr);
  EXPECT_EQ(importuj("NUMER DOKUMENTU=skan.pdf\r\n" + std::string(kDwie)), 1);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.otworz("IMPORT"));
  EXPECT_TRUE(platform::FieldL(k::ZALACZNIK));
  EXPECT_EQ(pliki(platform::AllTrim(platform::FieldC(k::NUMER_DOK)), "U-1"),
            (std::vector<std::string>{"skan.pdf", "umowa.pdf"}));
}

TEST_P(ZalacznikiPortaluTest, NotesOfAFailedRecognitionSendTheAttachmentToOcr) {
  EXPECT_EQ(importuj("NUMER DOKUMENTU=FV/3\r\nNOTATKI=Błąd w trakcie przetwarzania OCR\r\n"
                     "ZALACZNIK-1-PLIK=skan.pdf\r\nZALACZNIK-1-SKROT=K1\r\n"),
            1);
  EXPECT_EQ(tekst("OCR/7", k::UID), "U-1");
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"FV/3"}), 0);
}

TEST_P(ZalacznikiPortaluTest, AStockDocumentIsMarkedOnlyWhenItsAttachmentCame) {
  struct Przypadek {
    bool pobrany;
    const char* zalacznik;
  };
  for (const auto& p : std::vector<Przypadek>{{true, ".T."}, {false, ".F."}}) {
    SCOPED_TRACE(p.pobrany);
    wyczyscImport();
    if (!p.pobrany) portal_->tresci.clear();
    EXPECT_EQ(importuj("NUMER FAKTURY=FM/1\r\nZALACZNIK-1-PLIK=skan.pdf\r\nZALACZNIK-1-SKROT=K1\r\n",
                       "Dokument magazynowy"),
              1);
    EXPECT_EQ(tekst("FM/1", k::ZALACZNIK), p.zalacznik);
  }
}

TEST_P(ZalacznikiPortaluTest, ASectionWithoutItsUidFetchesNothing) {
  platform::ScriptedDialogs dialogi;
  EXPECT_EQ(
      ports::CzytnikiImportu::importujIniDane(
          plan_,
          "[D1]\r\nTYP=Dokument księgowy\r\nNUMER DOKUMENTU=FV/9\r\nKONTRAHENT=NOWAK\r\nDATA=2024-03-10\r\n" +
              std::string(kDwie),
          "", true),
      1);
  EXPECT_TRUE(portal_->pobrane.empty());
  EXPECT_EQ(tekst("FV/9", k::ZALACZNIK), ".F.");
}

TEST(ZalacznikiPortalu, TheListEndsAtTheFirstIncompletePairAndNamesAreMadeSafe) {
  platform::IniFile ini;
  ini.loadText(
      "[D]\r\nZALACZNIK-1-PLIK=a.pdf\r\nZALACZNIK-1-SKROT=K1\r\nZALACZNIK-2-PLIK=b.pdf\r\n"
      "ZALACZNIK-2-SKROT=\r\nZALACZNIK-3-PLIK=c.pdf\r\nZALACZNIK-3-SKROT=K3\r\n");
  const auto pary = ZalacznikiPortalu::pary(ini, "D");
  ASSERT_EQ(pary.size(), 1u);
  EXPECT_EQ(pary[0].skrot, "K1");
  const std::string dluga(200, 'x');
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa(dluga + ".pdf", true), std::string(128, 'x') + ".pdf");
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa(dluga + ".pdf", false), dluga + ".pdf");
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa("../../etc/passwd", false), ".._.._etc_passwd");
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa("a:b*c?.pdf", false), "a_b_c_.pdf");
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa("..", false), "zalacznik");
  EXPECT_EQ(ZalacznikiPortalu::bezpiecznaNazwa("żółw.pdf", true), "żółw.pdf");
}

KSIEGI_BOTH_BACKENDS(ZalacznikiPortaluTest);

}  // namespace
}  // namespace ksiegi::testy
