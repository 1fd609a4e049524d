// The attachments of documents: stored under the document's kind and identifier in the company's root
// folder, found again as PDF or image, re-filed when the document's identifier changes, removed whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/HostContext.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The smallest editor that can hold attachments: it has no fields and its validation and save just
// succeed. It keeps a reference to the test's string, and the block given to dodajZalaczniki reads
// it at each call, so a test can change the identifier after build().
class EdycjaZZalacznikami : public OknoEdycji, public OknoZZalacznikami {
 public:
  explicit EdycjaZZalacznikami(std::string& identifier) : identifier_(identifier) {}
  void TworzPola() override {}
  void WypelnijPola() override {}
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
  void build() {
    dodajZalaczniki(*this, {}, "Dokument ksiegowy", true, [this] { return identifier_; });
  }

 private:
  std::string& identifier_;
};

class AttachmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ksiegi-zal-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    host().KatalogKorzenia = dir_ + "/firma/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes a small file whose content is its own name and answers its path; the same name again
  // overwrites it.
  std::string file(const std::string& name) {
    std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is used.
    std::ofstream(path) << name;
    return path;
  }

  HostScope scope_;
  std::string dir_;
};

TEST_F(AttachmentsTest, StoredFilesFollowTheDocumentsIdentifier) {
  std::string identifier = "FV/1/2024-A1b2C3d4E5";
  EdycjaZZalacznikami editor(identifier);
  editor.build();
  ASSERT_EQ(editor.maleprzyciski.size(), 1u) << "the attachments button";
  EXPECT_FALSE(editor.saZalaczniki());

  ASSERT_TRUE(editor.dodajZalacznik(file("skan.pdf")));
  ASSERT_TRUE(editor.dodajZalacznik(file("skan.pdf")));  // the same name again is kept beside it
  ASSERT_TRUE(editor.dodajZalacznik(file("paragon.JPG")));
  EXPECT_EQ(editor.zalaczniki().size(), 3u);
  // Of the two PDFs the one stored later is found, under the name it was given beside the first.
  EXPECT_EQ(fs::path(editor.ZalacznikPDF()).filename(), "skan (2).pdf");
  // The upper-case extension still counts as an image.
  EXPECT_EQ(fs::path(editor.zalacznikObraz()).filename(), "paragon.JPG");
  EXPECT_TRUE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, identifier));
  EXPECT_FALSE(editor.dodajZalacznik(dir_ + "/nie-ma-takiego.pdf"));

  const std::string old = identifier;
  identifier = "FV/1/2024/K-A1b2C3d4E5";
  EXPECT_FALSE(editor.saZalaczniki()) << "nothing filed under the new identifier yet";
  // The identifier has to change first: the editor reads the new one through its block and is told
  // only the old one.
  ASSERT_TRUE(editor.zmianaIdentyfikatora(old));
  EXPECT_EQ(editor.zalaczniki().size(), 3u);
  EXPECT_FALSE(OknoZZalacznikami::czyIstniejaZalaczniki("Dokument ksiegowy", true, old));
  EXPECT_TRUE(editor.zmianaIdentyfikatora("NIC-0000000000")) << "nothing to re-file is no failure";

  ASSERT_TRUE(OknoZZalacznikami::usunWszystkieZalaczniki("Dokument ksiegowy", true, identifier));
  EXPECT_FALSE(editor.saZalaczniki());
}

TEST_F(AttachmentsTest, WithoutACompanyFolderNothingIsStored) {
  // SetUp has set the folder, so it is emptied here; storing, re-filing and removing must then
  // each answer false.
  host().KatalogKorzenia.clear();
  std::string identifier = "FV/2-0000000001";
  EdycjaZZalacznikami editor(identifier);
  editor.build();
  EXPECT_FALSE(editor.dodajZalacznik(file("skan.pdf")));
  EXPECT_FALSE(editor.zmianaIdentyfikatora("FV/3-0000000001"));
  EXPECT_FALSE(OknoZZalacznikami::usunWszystkieZalaczniki("Dokument ksiegowy", true, identifier));
}

}  // namespace
}  // namespace platform
