// The certificate store: paths, storing over a stored file, removing, and the order of the look-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "dorv/client/DorvCertyfikaty.h"
#include "platform/services/Biuro.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

// Three separate folders stand for the program's root, the office and the user's own files, so a
// path shows at once which store it came from.
class DorvCertyfikatyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host().KatalogKorzenia = korzen_.path();
    platform::biuro().KatalogBiura = biuro_.path();
    zrodla_.write("a.crt", "CERT A");
    zrodla_.write("b.crt", "CERT B");
  }
  // The office's values are put back by hand, because a source firm or user left set would change
  // the look-up order in the next test.
  void TearDown() override { platform::biuro() = {}; }
  platform::HostScope zakres_;
  platform::TempFolder korzen_, biuro_, zrodla_;
};

TEST_F(DorvCertyfikatyTest, Sciezki) {
  EXPECT_EQ(DorvCertyfikaty::sciezkaCertyfikatu(), korzen_.path() + "Certyfikaty/Uwierzytelnienie.crt");
  // The user is trimmed and put before the name with a hyphen. The extension may come with or
  // without its dot, as this call and the next show.
  EXPECT_EQ(DorvCertyfikaty::sciezkaCertyfikatu("Offline", ".key", "  jan "),
            korzen_.path() + "Certyfikaty/jan-Offline.key");
  EXPECT_EQ(DorvCertyfikaty::sciezkaCertyfikatu("Offline", "key", std::nullopt, true),
            biuro_.path() + "Certyfikaty/Offline.key");
}

TEST_F(DorvCertyfikatyTest, ZapisIUsuniecie) {
  ScriptedDialogs cicho;
  cicho.strict();
  // An empty source means remove. With nothing stored, that already holds and counts as success.
  EXPECT_TRUE(DorvCertyfikaty::zapisz({}, {}, {}, {}, "")) << "nothing stored, nothing to remove";
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, {}, zrodla_.file("a.crt")));
  const std::string zapisany = DorvCertyfikaty::wczytaj("Uwierzytelnienie", "crt");
  ASSERT_EQ(zapisany, korzen_.path() + "Certyfikaty/Uwierzytelnienie.crt");
  EXPECT_EQ(korzen_.read("Certyfikaty/Uwierzytelnienie.crt"), "CERT A");
  struct stat s {};
  ASSERT_EQ(::stat(zapisany.c_str(), &s), 0);
  // The mask keeps just the permission bits. The key material is readable by its owner alone, and
  // the folder, at 0700, cannot be entered by others.
  EXPECT_EQ(s.st_mode & 0777, 0600U);
  ASSERT_EQ(::stat((korzen_.path() + "Certyfikaty").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700U);
  // Source and target are the same file here. A plain remove-then-copy would destroy it, so this
  // case has to be recognised before anything is written.
  EXPECT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, {}, zapisany))
      << "its own path keeps it";
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, {}, zrodla_.file("b.crt")));
  EXPECT_EQ(korzen_.read("Certyfikaty/Uwierzytelnienie.crt"), "CERT B");
  EXPECT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, {}, ""));
  EXPECT_EQ(DorvCertyfikaty::wczytaj("Uwierzytelnienie", "crt"), "");
}

TEST_F(DorvCertyfikatyTest, BrakZrodlaZostawiaZapisany) {
  // A good file is stored first, so that each failed attempt below can show that it is still there
  // unchanged.
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Offline", "key", {}, {}, zrodla_.file("a.crt")));
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Nie można zapisać certyfikatu - plik źródłowy nie istnieje: " + zrodla_.file("brak.key")}});
    EXPECT_FALSE(DorvCertyfikaty::zapisz("Offline", "key", {}, {}, zrodla_.file("brak.key")));
  }
  EXPECT_EQ(korzen_.read("Certyfikaty/Offline.key"), "CERT A");
  // A folder passes a mere test for existence. It has to be refused like a missing file, before
  // the stored key is touched.
  std::filesystem::create_directories(zrodla_.file("katalog.key"));
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można zapisać certyfikatu - plik źródłowy nie istnieje"}});
    EXPECT_FALSE(DorvCertyfikaty::zapisz("Offline", "key", {}, {}, zrodla_.file("katalog.key")));
  }
  EXPECT_EQ(korzen_.read("Certyfikaty/Offline.key"), "CERT A") << "a failed copy keeps the stored file";
}

TEST_F(DorvCertyfikatyTest, KolejnoscWyszukiwania) {
  EXPECT_EQ(DorvCertyfikaty::pobierz("Uwierzytelnienie", "crt"), "");
  // Stored in the office's folder alone, through the fourth argument. The look-up ignores that
  // folder until gFirmaZrodlo is set, as the next steps show.
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, true, zrodla_.file("a.crt")));
  EXPECT_TRUE(std::filesystem::exists(biuro_.path() + "Certyfikaty")) << "the office's folder is made";
  EXPECT_EQ(DorvCertyfikaty::pobierz("Uwierzytelnienie", "crt"), "") << "not served from an office";
  platform::biuro().gFirmaZrodlo = "BIURO";
  EXPECT_EQ(DorvCertyfikaty::pobierz("Uwierzytelnienie", "crt"),
            biuro_.path() + "Certyfikaty/Uwierzytelnienie.crt");
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", {}, {}, zrodla_.file("a.crt")));
  // Three copies now exist: the office's, the common one and jan's. With no current user the
  // common one wins over the office's, and jan's is not considered.
  ASSERT_TRUE(DorvCertyfikaty::zapisz("Uwierzytelnienie", "crt", "jan", {}, zrodla_.file("b.crt")));
  EXPECT_EQ(DorvCertyfikaty::pobierz("Uwierzytelnienie", "crt"),
            korzen_.path() + "Certyfikaty/Uwierzytelnienie.crt");
  // With the user set, his own file comes before the common one. The whole order is user, common,
  // office.
  platform::biuro().cUzytkownik = "jan";
  EXPECT_EQ(DorvCertyfikaty::pobierz("Uwierzytelnienie", "crt"),
            korzen_.path() + "Certyfikaty/jan-Uwierzytelnienie.crt");
}

}  // namespace
}  // namespace dorv
