// The certificate code of an offline invoice: the link has the published shape, its signature verifies
// with the certificate's public key over the link without "https://" (RSASSA-PSS with 32 bytes of salt,
// or ECDSA P-256 as r || s), and a key that cannot sign it is refused with a Polish reason.
#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

#include "dorv/client/KodCertyfikatu.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "platform/services/Crypto.h"
#include "platform/services/HostContext.h"
#include "platform/testing/KsefStandInCA.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

namespace crypto = platform::crypto;
using platform::KsefStandInCA;

// The published example's hash, in Base64 as the invoice side gives it, and in Base64URL as the link has it.
const std::string kSkrotUrl = "UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE";
// A 32-byte hash takes 43 Base64 characters and one '='. The URL form drops the '=' and writes '-'
// where this one has '+'.
const std::string kSkrot = "UtQp9Gpc51y+u3xApZjIjgkpZ01js+J8KflSPW8WzIE=";
const std::string kAdresTestowy = "https://qr-test.ksef.mf.gov.pl";

// The tests use the two PEM texts separately, so a key can be paired with the certificate of
// another one.
struct Klucz {
  std::string kluczPem;  // unencrypted PKCS#8
  std::string certyfikatPem;
};

// Takes ownership of bio. BIO_get_mem_data gives a pointer into the BIO's own buffer, so the text
// is copied before BIO_free releases it.
std::string tekstBio(BIO* bio) {
  char* dane = nullptr;
  const long dlugosc = BIO_get_mem_data(bio, &dane);
  std::string tekst(dane, static_cast<size_t>(dlugosc));
  BIO_free(bio);
  return tekst;
}

// A self-signed certificate of a new key with the serial number given in hex.
Klucz wystaw(EVP_PKEY* klucz, const char* numerHex) {
  // Takes ownership of klucz and frees it at the end, so a caller passes a freshly generated key
  // and must not use it afterwards.
  X509* cert = X509_new();
  BIGNUM* numer = nullptr;
  // With numer null, BN_hex2bn allocates the number itself, hence the BN_free after the
  // conversion.
  BN_hex2bn(&numer, numerHex);
  BN_to_ASN1_INTEGER(numer, X509_get_serialNumber(cert));
  BN_free(numer);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>("Offline 1111111111"), -1, -1, 0);
  // Issuer equal to subject, together with signing by the certificate's own key, makes it
  // self-signed.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  X509_set_pubkey(cert, klucz);
  // Signing comes after the serial, dates, names and public key are set, because the signature
  // covers them; a field changed later would invalidate it.
  X509_sign(cert, klucz, EVP_sha256());
  BIO* klucze = BIO_new(BIO_s_mem());
  // A null cipher writes the key unencrypted. Tests that need a password encrypt this text with
  // zaszyfrujKlucz.
  PEM_write_bio_PKCS8PrivateKey(klucze, klucz, nullptr, nullptr, 0, nullptr, nullptr);
  BIO* certyfikaty = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(certyfikaty, cert);
  Klucz wynik{tekstBio(klucze), tekstBio(certyfikaty)};
  X509_free(cert);
  EVP_PKEY_free(klucz);
  return wynik;
}

// Restores the '+', '/' and padding that the link leaves out: the 86 characters of a 64-byte
// signature get "==" to reach 88. Text that does not decode becomes an empty signature, which
// cannot verify.
std::string zBase64Url(std::string tekst) {
  for (char& c : tekst) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  while (tekst.size() % 4 != 0) tekst += '=';
  return crypto::FromBase64(tekst).value_or("");
}

// Checks the link's last segment against the rest of it without "https://", as the system does.
bool podpisPoprawny(const std::string& link, const std::string& certyfikatPem) {
  const size_t ukosnik = link.rfind('/');
  const std::string podpisany = link.substr(std::string("https://").size(), ukosnik - 8);
  std::string podpis = zBase64Url(link.substr(ukosnik + 1));
  BIO* bio = BIO_new_mem_buf(certyfikatPem.data(), static_cast<int>(certyfikatPem.size()));
  X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  // This pointer is borrowed from cert, so cert must outlive the last use of klucz.
  EVP_PKEY* klucz = X509_get0_pubkey(cert);
  if (EVP_PKEY_is_a(klucz, "EC") == 1) {
    // The link carries r and s as two plain 32-byte numbers. EVP_DigestVerify expects an ECDSA
    // signature in DER, so the halves are re-encoded first.
    if (podpis.size() != 64) return false;
    ECDSA_SIG* sig = ECDSA_SIG_new();
    const auto* b = reinterpret_cast<const unsigned char*>(podpis.data());
    // ECDSA_SIG_set0 takes over both numbers; ECDSA_SIG_free releases them with sig.
    ECDSA_SIG_set0(sig, BN_bin2bn(b, 32, nullptr), BN_bin2bn(b + 32, 32, nullptr));
    unsigned char* der = nullptr;
    // With der null, i2d_ECDSA_SIG allocates the output, which is why it is released with
    // OPENSSL_free once copied.
    const int dlugosc = i2d_ECDSA_SIG(sig, &der);
    podpis.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(dlugosc));
    OPENSSL_free(der);
    ECDSA_SIG_free(sig);
  }
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_PKEY_CTX* parametry = nullptr;
  // parametry is set here to a context owned by ctx. It can be configured only after this call,
  // and it is freed with ctx rather than on its own.
  EVP_DigestVerifyInit(ctx, &parametry, EVP_sha256(), nullptr, klucz);
  if (EVP_PKEY_is_a(klucz, "RSA") == 1) {
    EVP_PKEY_CTX_set_rsa_padding(parametry, RSA_PKCS1_PSS_PADDING);
    // RSA keys default to PKCS#1 v1.5 padding, so PSS, the salt length and the mask hash are all
    // set explicitly before verifying.
    EVP_PKEY_CTX_set_rsa_pss_saltlen(parametry, 32);
    EVP_PKEY_CTX_set_rsa_mgf1_md(parametry, EVP_sha256());
  }
  // The result is 1 for a match, while a mismatch or an error gives another value; comparing with
  // 1 turns both into false.
  const bool dobry =
      EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(podpis.data()), podpis.size(),
                       reinterpret_cast<const unsigned char*>(podpisany.data()), podpisany.size()) == 1;
  EVP_MD_CTX_free(ctx);
  X509_free(cert);
  return dobry;
}

TEST(KodCertyfikatu, LinkWPostaciOpublikowanejIPodpisSprawdzalny) {
  const auto osoba = KsefStandInCA::glowne().osoba("1111111111", "Jan", "Kowalski");
  struct Przypadek {
    const char* nazwa;
    Klucz klucz;
    const char* numer;  // the certificate's serial as the link must name it; "" takes it from the link
  };
  // The EC serial begins with "01" so that the test notices a dropped leading zero:
  // "1F20A5D352AE590" would not match.
  const Przypadek przypadki[] = {
      {"ECDSA P-256", wystaw(EVP_EC_gen("P-256"), "01F20A5D352AE590"), "01F20A5D352AE590"},
      {"RSA 2048 z CA", {osoba.kluczPem, osoba.certyfikatPem}, ""},
  };
  for (const auto& p : przypadki) {
    const std::string link =
        KodCertyfikatu::zbuduj(kAdresTestowy, "1111111111", kSkrot, p.klucz.certyfikatPem,
                               KsefStandInCA::zaszyfrujKlucz(p.klucz.kluczPem, "tajne"), "tajne");
    // The one tax number passed to zbuduj appears in the path twice.
    const std::string poczatek = kAdresTestowy + "/certificate/Nip/1111111111/1111111111/";
    ASSERT_TRUE(link.starts_with(poczatek)) << p.nazwa << ": " << link;
    const std::string reszta = link.substr(poczatek.size());
    // What is left is serial/hash/signature, so the first slash ends the serial.
    const size_t ukosnik = reszta.find('/');
    const std::string numer = reszta.substr(0, ukosnik);
    if (*p.numer != '\0') {
      EXPECT_EQ(numer, p.numer) << p.nazwa;
    }
    EXPECT_EQ(numer.find_first_not_of("0123456789ABCDEF"), std::string::npos) << p.nazwa << ": " << numer;
    // One character more than the hash is compared, so a hash followed by padding instead of the
    // slash would fail.
    EXPECT_EQ(reszta.substr(ukosnik + 1, kSkrotUrl.size() + 1), kSkrotUrl + "/") << p.nazwa;
    const std::string podpis = link.substr(link.rfind('/') + 1);
    EXPECT_EQ(podpis.find_first_of("+/="), std::string::npos) << p.nazwa << ": Base64URL, no padding";
    EXPECT_TRUE(podpisPoprawny(link, p.klucz.certyfikatPem)) << p.nazwa << ": " << link;
    // A link of another invoice's hash does not carry this signature.
    std::string podmieniony = link;
    // The slash after the serial is at poczatek.size() + ukosnik, so this replaces the first
    // character of the hash, 'U', with 'A'. The signature stays as it was and must stop verifying.
    podmieniony.replace(poczatek.size() + ukosnik + 1, 1, "A");
    EXPECT_FALSE(podpisPoprawny(podmieniony, p.klucz.certyfikatPem)) << p.nazwa;
  }
}

TEST(KodCertyfikatu, KluczNiezdatnyDoPodpisuOdmowiony) {
  const auto ec = wystaw(EVP_EC_gen("P-256"), "0A");
  const auto inny = wystaw(EVP_EC_gen("P-256"), "0B");
  const auto p384 = wystaw(EVP_EC_gen("P-384"), "0C");
  const auto rsa1024 = wystaw(EVP_RSA_gen(1024), "0D");
  // Encrypted with "tajne", so the rows below can vary the password, certificate or hash around
  // the same key.
  const std::string zaszyfrowany = KsefStandInCA::zaszyfrujKlucz(ec.kluczPem, "tajne");
  struct Przypadek {
    const char* nazwa;
    std::string skrot;
    std::string certyfikat;
    std::string klucz;
    std::string haslo;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"złe hasło", kSkrot, ec.certyfikatPem, zaszyfrowany, "inne", "nieprawidłowe hasło"},
      {"bez hasła", kSkrot, ec.certyfikatPem, zaszyfrowany, "", "nieprawidłowe hasło"},
      {"klucz innego certyfikatu", kSkrot, inny.certyfikatPem, zaszyfrowany, "tajne", "nie pasuje"},
      {"krzywa P-384", kSkrot, p384.certyfikatPem, p384.kluczPem, "", "ani ECDSA P-256"},
      {"RSA 1024", kSkrot, rsa1024.certyfikatPem, rsa1024.kluczPem, "", "2048"},
      {"nie certyfikat", kSkrot, "-----BEGIN CERTIFICATE-----\nAAAA\n", zaszyfrowany, "tajne", "certyfikatu"},
      {"skrót nie SHA-256", "QUJD", ec.certyfikatPem, zaszyfrowany, "tajne", "skrót faktury"},
      {"skrót nie Base64", "??", ec.certyfikatPem, zaszyfrowany, "tajne", "skrót faktury"},
  };
  for (const auto& p : przypadki) {
    try {
      KodCertyfikatu::zbuduj(kAdresTestowy, "1111111111", p.skrot, p.certyfikat, p.klucz, p.haslo);
      // Reached only when zbuduj did not throw. ADD_FAILURE does not end the test, so the
      // remaining rows still run.
      ADD_FAILURE() << p.nazwa << ": signed";
    } catch (const crypto::CryptoError& e) {
      EXPECT_NE(std::string(e.what()).find(p.komunikat), std::string::npos) << p.nazwa << ": " << e.what();
    }
  }
}

// Through the library: no session needed, the environment's own address, the company's tax number; a
// missing file is a failure that names it.
TEST(KodCertyfikatu, BibliotekaBezSesji) {
  // Declared before zakres and therefore destroyed after it, so the folder named in
  // KatalogProgramu still exists while zakres is alive.
  platform::TempFolder folder;
  platform::HostScope zakres;
  platform::host().KatalogProgramu = folder.path();
  const auto osoba = KsefStandInCA::glowne().osoba("5265877635", "Jan", "Kowalski");
  folder.write("offline.crt", osoba.certyfikatPem);
  folder.write("offline.key", KsefStandInCA::zaszyfrujKlucz(osoba.kluczPem, "tajne"));
  KsefLibrary biblioteka;
  ASSERT_EQ(biblioteka.SelectEnvironment(std::string(Srodowisko::demo().host), "5265877635"), kSukces);
  // The library writes into a buffer sized by the caller, and the rest stays spaces. They are
  // stripped before the signature check, because they would otherwise count as part of the last
  // segment.
  std::string link(2048, ' ');
  ASSERT_EQ(biblioteka.BuildCertificateVerificationUrl(kSkrot, folder.file("offline.crt"),
                                                       folder.file("offline.key"), "tajne", link),
            kSukces);
  EXPECT_TRUE(
      link.starts_with(std::string(Srodowisko::demo().adresQr) + "/certificate/Nip/5265877635/5265877635/"))
      << link;
  while (link.back() == ' ') link.pop_back();
  EXPECT_TRUE(podpisPoprawny(link, osoba.certyfikatPem));
  // brak.crt was not written to the folder, while the key file exists, so the message has to name
  // the certificate.
  EXPECT_EQ(biblioteka.BuildCertificateVerificationUrl(kSkrot, folder.file("brak.crt"),
                                                       folder.file("offline.key"), "tajne", link),
            kWyjatek);
  std::string opis(512, ' ');
  biblioteka.GetLastException(opis);
  EXPECT_NE(opis.find("brak.crt"), std::string::npos) << opis;
}

}  // namespace
}  // namespace dorv
