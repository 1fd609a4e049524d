// XAdES signatures: what is signed verifies against its CA, and any change after signing, a foreign
// CA or a key that is not the certificate's is refused.
#include <gtest/gtest.h>

#include "platform/services/Crypto.h"
#include "platform/services/Xades.h"
#include "platform/testing/KsefStandInCA.h"

namespace platform {
namespace {

const std::string kDokument =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<AuthTokenRequest xmlns=\"http://ksef.mf.gov.pl/auth/token/2.0\">\n"
    "  <Challenge>20250901-CR-0000000001-00</Challenge>\n"
    "  <ContextIdentifier>\n    <Nip>5265877635</Nip>\n  </ContextIdentifier>\n"
    "  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>\n"
    "</AuthTokenRequest>\n";

const KsefStandInCA::Wystawiony& osoba() {
  static const auto wystawiony = KsefStandInCA::glowne().osoba("5265877635", "Jan", "Kowalski");
  return wystawiony;
}

xades::SigningKey kluczOsoby(const std::string& haslo = "tajne") {
  xades::SigningKey klucz;
  klucz.privateKeyPem = KsefStandInCA::zaszyfrujKlucz(osoba().kluczPem, "tajne");
  klucz.certificatePem = osoba().certyfikatPem;
  klucz.password = haslo;
  return klucz;
}

std::string zamien(std::string tekst, const std::string& co, const std::string& na) {
  const size_t gdzie = tekst.find(co);
  EXPECT_NE(gdzie, std::string::npos) << co;
  if (gdzie != std::string::npos) tekst.replace(gdzie, co.size(), na);
  return tekst;
}

TEST(XadesTest, PodpisanyDokumentPrzechodziAZmianaPoPodpisieNie) {
  const std::string podpisany = xades::Sign(kDokument, kluczOsoby());
  const std::string ca = KsefStandInCA::glowne().certyfikatPem();
  const auto dobry = xades::Verify(podpisany, ca);
  ASSERT_TRUE(dobry.valid) << dobry.error;
  EXPECT_FALSE(dobry.signerCertificateDer.empty());
  EXPECT_NE(podpisany.find("<xades:SigningCertificate>"), std::string::npos);

  const std::string czasPodpisu = podpisany.substr(podpisany.find("<xades:SigningTime>"), 39);
  struct Przypadek {
    const char* nazwa;
    std::string dokument;
  };
  const Przypadek zmienione[] = {
      {"inny NIP w treści", zamien(podpisany, "<Nip>5265877635</Nip>", "<Nip>1111111111</Nip>")},
      {"inny czas podpisu", zamien(podpisany, czasPodpisu, "<xades:SigningTime>2020-01-01T00:00:00Z")},
      {"dopisany element", zamien(podpisany, "</AuthTokenRequest>", "<Inny/></AuthTokenRequest>")},
      {"bez podpisu", kDokument},
      {"nie XML", "<AuthTokenRequest>"},
  };
  for (const auto& p : zmienione) {
    const auto wynik = xades::Verify(p.dokument, ca);
    EXPECT_FALSE(wynik.valid) << p.nazwa;
    EXPECT_FALSE(wynik.error.empty()) << p.nazwa;
    EXPECT_TRUE(wynik.signerCertificateDer.empty()) << p.nazwa;
  }
}

TEST(XadesTest, CertyfikatObcegoWystawcyNieJestZaufany) {
  const KsefStandInCA obce("Obce CA");
  const auto wystawiony = obce.osoba("5265877635", "Jan", "Kowalski");
  xades::SigningKey klucz;
  klucz.privateKeyPem = wystawiony.kluczPem;
  klucz.certificatePem = wystawiony.certyfikatPem;
  const std::string podpisany = xades::Sign(kDokument, klucz);
  EXPECT_TRUE(xades::Verify(podpisany, obce.certyfikatPem()).valid);
  const auto wynik = xades::Verify(podpisany, KsefStandInCA::glowne().certyfikatPem());
  EXPECT_FALSE(wynik.valid);
  EXPECT_NE(wynik.error.find("zaufanego"), std::string::npos) << wynik.error;
}

TEST(XadesTest, KluczePodpisu) {
  const auto pieczec = KsefStandInCA::glowne().pieczec("5265877635", "Firma sp. z o.o.");
  xades::SigningKey zPkcs12;
  zPkcs12.pkcs12 = KsefStandInCA::pkcs12(osoba(), "haslo12");
  zPkcs12.password = "haslo12";
  xades::SigningKey zlePkcs12 = zPkcs12;
  zlePkcs12.password = "inne";
  xades::SigningKey cudzyKlucz = kluczOsoby();
  cudzyKlucz.certificatePem = pieczec.certyfikatPem;
  xades::SigningKey niezaszyfrowany;
  niezaszyfrowany.privateKeyPem = pieczec.kluczPem;
  niezaszyfrowany.certificatePem = pieczec.certyfikatPem;
  struct Przypadek {
    const char* nazwa;
    xades::SigningKey klucz;
    const char* blad;  // nullptr: signs
  };
  const Przypadek przypadki[] = {
      {"zaszyfrowany PKCS#8 z hasłem", kluczOsoby(), nullptr},
      {"niezaszyfrowany klucz", niezaszyfrowany, nullptr},
      {"PKCS#12", zPkcs12, nullptr},
      {"złe hasło klucza", kluczOsoby("zle"), "hasło"},
      {"puste hasło klucza", kluczOsoby(""), "hasło"},
      {"złe hasło PKCS#12", zlePkcs12, "hasło"},
      {"klucz innego certyfikatu", cudzyKlucz, "nie pasuje"},
  };
  for (const auto& p : przypadki) {
    if (p.blad == nullptr) {
      const auto wynik =
          xades::Verify(xades::Sign(kDokument, p.klucz), KsefStandInCA::glowne().certyfikatPem());
      EXPECT_TRUE(wynik.valid) << p.nazwa << ": " << wynik.error;
      continue;
    }
    try {
      xades::Sign(kDokument, p.klucz);
      ADD_FAILURE() << p.nazwa << ": podpisany";
    } catch (const crypto::CryptoError& e) {
      EXPECT_NE(std::string(e.what()).find(p.blad), std::string::npos) << p.nazwa << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
