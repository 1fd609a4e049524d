// The certificate-file field: a typed or chosen path is taken only for a whole PEM block of the field's
// label (a key's label may name its algorithm or encryption); anything else is refused with the reason
// and the field keeps its path; the program's own path is taken as given.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLECERTYFIKATU.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

constexpr const char* kCertyfikat = "-----BEGIN CERTIFICATE-----\nMIIBAA==\n-----END CERTIFICATE-----\n";

TEST(POLECERTYFIKATU, OnlyAWholeBlockOfTheFieldsLabelIsTaken) {
  TempFolder katalog;
  struct Przypadek {
    const char* opis;
    const char* tresc;  // nullptr: no file
    const char* etykieta;
    const char* powod;  // "" taken
  } przypadki[] = {
      {"a certificate", kCertyfikat, "CERTIFICATE", ""},
      {"text before the block, CRLF line ends",
       "Subject: Jan\r\n-----BEGIN CERTIFICATE-----\r\nAA==\r\n"
       "-----END CERTIFICATE-----\r\n",
       "CERTIFICATE", ""},
      {"a private key", "-----BEGIN PRIVATE KEY-----\nAA==\n-----END PRIVATE KEY-----\n", "PRIVATE KEY", ""},
      {"an encrypted key",
       "-----BEGIN ENCRYPTED PRIVATE KEY-----\nAA==\n-----END ENCRYPTED PRIVATE KEY-----\n", "PRIVATE KEY",
       ""},
      {"an RSA key", "-----BEGIN RSA PRIVATE KEY-----\nAA==\n-----END RSA PRIVATE KEY-----", "PRIVATE KEY",
       ""},
      {"a certificate where a key goes", kCertyfikat, "PRIVATE KEY",
       "nie jest kluczem prywatnym w formacie PEM"},
      {"a key where a certificate goes", "-----BEGIN PRIVATE KEY-----\nAA==\n-----END PRIVATE KEY-----\n",
       "CERTIFICATE", "nie jest certyfikatem w formacie PEM"},
      {"a block cut short", "-----BEGIN CERTIFICATE-----\nMIIBAA==\n", "CERTIFICATE",
       "nie jest certyfikatem"},
      {"a label that only ends alike", "-----BEGIN XCERTIFICATE-----\nAA==\n-----END XCERTIFICATE-----\n",
       "CERTIFICATE", "nie jest certyfikatem"},
      {"binary DER", "\x30\x82\x01\x0a\x02\x82", "CERTIFICATE", "nie jest certyfikatem"},
      {"an empty file", "", "CERTIFICATE", "nie jest certyfikatem"},
      {"no file", nullptr, "CERTIFICATE", "Nie ma pliku"},
  };
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string plik = katalog.file("plik" + std::to_string(++n) + ".pem");
    if (p.tresc) std::ofstream(plik, std::ios::binary) << p.tresc;
    const std::string powod = POLECERTYFIKATU::SprawdzPlik(plik, p.etykieta);
    if (*p.powod) {
      EXPECT_NE(powod.find(p.powod), std::string::npos) << powod;
      EXPECT_NE(powod.find(plik), std::string::npos) << "the reason names the file";
    } else {
      EXPECT_EQ(powod, "");
    }
  }
}

class POLECERTYFIKATUWOknie : public ::testing::Test {
 protected:
  POLECERTYFIKATUWOknie() {
    certyfikat = katalog.file("jan.crt");
    std::ofstream(certyfikat) << kCertyfikat;
    tekst = katalog.file("notatka.txt");
    std::ofstream(tekst) << "zwykły tekst\n";
  }
  TempFolder katalog;
  std::string certyfikat, tekst;
  Window okno{nullptr, {600, 100}, "Użytkownik"};
  POLECERTYFIKATU& pole =
      okno.drawingArea().add<POLECERTYFIKATU>(Point{100, 10}, Size{550, 20}, std::string("CERTIFICATE"));
  // The field's button, then the path typed in the chooser and OK.
  void wybierz(const std::string& plik) {
    auto okna = std::make_shared<ModalScript>();
    FrontEndScope zakres(okna);
    okna->then("Wybierz certyfikat", [&](Window& w) {
      w.fieldBeside("Plik").type(plik);
      w.button("OK").press();
    });
    pole.otworzListe();
  }
};

TEST_F(POLECERTYFIKATUWOknie, ATypedFileThatIsNoCertificateIsRefusedAndThePathKept) {
  pole.enter(certyfikat);
  EXPECT_EQ(pole.PobierzDana(), Value(certyfikat));
  EXPECT_THROW(pole.enter(tekst), UiError);
  EXPECT_EQ(pole.PobierzDana(), Value(certyfikat));
  pole.enter("");  // cleared: no file
  EXPECT_EQ(pole.PobierzDana(), Value(""));
  pole.UstawDana(Value(tekst));  // the program's own path, as stored
  EXPECT_EQ(pole.PobierzDana(), Value(tekst));
}

TEST_F(POLECERTYFIKATUWOknie, TheButtonChoosesAFileInTheChooserAndRefusesOneThatIsNoCertificate) {
  pole.enter(certyfikat);
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "nie jest certyfikatem w formacie PEM"}});
    wybierz(tekst);
  }
  EXPECT_EQ(pole.PobierzDana(), Value(certyfikat));
  const std::string drugi = katalog.file("drugi.pem");
  std::ofstream(drugi) << kCertyfikat;
  wybierz(drugi);
  EXPECT_EQ(pole.PobierzDana(), Value(drugi));
}

}  // namespace
}  // namespace platform
