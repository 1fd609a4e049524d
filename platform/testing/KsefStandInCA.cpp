// Certificates made with OpenSSL as a CA makes them: a random serial, a year of validity, the
// extensions a verifier looks at (basic constraints, key usage, key identifiers, the server's names).
#include "platform/testing/KsefStandInCA.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Issues X.509 certificates with fresh RSA keys and hands them around as PEM text, so callers
// never hold OpenSSL objects. The constructor makes a self-signed root through wystaw and keeps
// its key and certificate. The osoba, pieczec and serwer methods call the same wystaw with that
// pair as issuer, differing in subject and in the Rodzaj that picks the extensions. The root must
// therefore exist before anything is issued from it. Two static helpers repack an issued key or
// pair under a password, and a failed step that is checked surfaces as std::runtime_error.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Pkcs12 = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;

// The message names only the step; OpenSSL's own reason stays in its error queue.
void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

// The pointer obtained here belongs to the BIO and has no terminating zero, so the bytes are
// copied by length while the BIO is still alive.
std::string bioText(BIO* bio) {
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  return {data, static_cast<size_t>(length)};
}

// Expects an unencrypted key: with no callback or passphrase given, OpenSSL would ask for one on
// the terminal. The BIO reads the string in place, so the string has to outlive it.
Key readKey(const std::string& pem) {
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  require(key != nullptr, "key");
  return key;
}

Certificate readCertificate(const std::string& pem) {
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Certificate certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  require(certificate != nullptr, "certificate");
  return certificate;
}

void extension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  require(made != nullptr, "extension");
  // Adding stores a copy at the end of the list (-1), which is why the original is still freed
  // below.
  X509_add_ext(certificate, made, -1);
  X509_EXTENSION_free(made);
}

enum class Rodzaj { CA, Podpis, Serwer };

// A certificate of a new key for the subject, signed by the issuer (itself when none).
KsefStandInCA::Wystawiony wystaw(const std::vector<std::pair<std::string, std::string>>& podmiot,
                                 Rodzaj rodzaj, const KsefStandInCA::Wystawiony* wystawca) {
  Key key(EVP_RSA_gen(2048));
  require(key != nullptr, "RSA key");
  Certificate certificate(X509_new());
  // The field counts from zero, so 2 means X.509 v3, the version that permits extensions.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[12];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the number within 12 bytes in DER, where a set bit would need a
  // leading zero byte: 0xC5 becomes 0x45.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
  BN_free(number);
  // Starting an hour in the past tolerates a verifier whose clock runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 365L * 24 * 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  for (const auto& [pole, wartosc] : podmiot) {
    // The lengths of -1 take the value up to its zero and append it, so the order of the pairs is
    // the order in the subject. A field name OpenSSL doesn't know, or a value outside the field's
    // limits such as a CN over 64 characters, throws here.
    require(
        X509_NAME_add_entry_by_txt(name, pole.c_str(), MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(wartosc.c_str()), -1, -1, 0) == 1,
        "subject");
  }
  // Without an issuer both stay empty, and the new certificate and key stand in for them below,
  // which makes it self-signed.
  Certificate issuer = wystawca != nullptr ? readCertificate(wystawca->certyfikatPem) : nullptr;
  Key issuerKey = wystawca != nullptr ? readKey(wystawca->kluczPem) : nullptr;
  X509* issuing = issuer != nullptr ? issuer.get() : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuing));
  // The subject identifier is a hash of the public key, so the key must be set already. It also
  // has to precede the authority identifier, which is copied from the issuer's: for a root that is
  // this same certificate.
  extension(certificate.get(), issuing, NID_subject_key_identifier, "hash");
  extension(certificate.get(), issuing, NID_authority_key_identifier, "keyid:always");
  switch (rodzaj) {
    case Rodzaj::CA:
      extension(certificate.get(), issuing, NID_basic_constraints, "critical,CA:TRUE");
      extension(certificate.get(), issuing, NID_key_usage, "critical,keyCertSign,cRLSign");
      break;
    case Rodzaj::Podpis:
      extension(certificate.get(), issuing, NID_basic_constraints, "CA:FALSE");
      extension(certificate.get(), issuing, NID_key_usage, "critical,digitalSignature,nonRepudiation");
      break;
    case Rodzaj::Serwer:
      extension(certificate.get(), issuing, NID_basic_constraints, "CA:FALSE");
      extension(certificate.get(), issuing, NID_key_usage, "critical,digitalSignature,keyEncipherment");
      extension(certificate.get(), issuing, NID_ext_key_usage, "serverAuth");
      extension(certificate.get(), issuing, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
      break;
  }
  // Signing comes last because the signature covers the subject, dates and extensions; a later
  // change would invalidate it.
  require(X509_sign(certificate.get(), issuerKey != nullptr ? issuerKey.get() : key.get(), EVP_sha256()) > 0,
          "signature");

  KsefStandInCA::Wystawiony wynik;
  Bio keyBio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_PKCS8PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key PEM");
  wynik.kluczPem = bioText(keyBio.get());
  Bio certBio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_X509(certBio.get(), certificate.get()) == 1, "certificate PEM");
  wynik.certyfikatPem = bioText(certBio.get());
  return wynik;
}

}  // namespace

const KsefStandInCA& KsefStandInCA::glowne() {
  // Initialised once even with several threads calling; if making it throws, the next call tries
  // again. The key differs in each process, so certificates saved from an earlier run don't verify
  // against this root.
  static const KsefStandInCA ca("Ksef stand-in test CA");
  return ca;
}

KsefStandInCA::KsefStandInCA(const std::string& nazwa)
    : certyfikat_(wystaw({{"C", "PL"}, {"O", "Testy"}, {"CN", nazwa}}, Rodzaj::CA, nullptr)) {}

KsefStandInCA::Wystawiony KsefStandInCA::osoba(const std::string& nip, const std::string& imie,
                                               const std::string& nazwisko) const {
  return wystaw({{"C", "PL"},
                 {"givenName", imie},
                 {"SN", nazwisko},
                 {"serialNumber", "TINPL-" + nip},
                 {"CN", imie + " " + nazwisko}},
                Rodzaj::Podpis, &certyfikat_);
}

KsefStandInCA::Wystawiony KsefStandInCA::pieczec(const std::string& nip, const std::string& nazwa) const {
  return wystaw({{"C", "PL"}, {"O", nazwa}, {"organizationIdentifier", "VATPL-" + nip}, {"CN", nazwa}},
                Rodzaj::Podpis, &certyfikat_);
}

KsefStandInCA::Wystawiony KsefStandInCA::serwer() const {
  return wystaw({{"C", "PL"}, {"CN", "127.0.0.1"}}, Rodzaj::Serwer, &certyfikat_);
}

std::string KsefStandInCA::zaszyfrujKlucz(const std::string& kluczPem, const std::string& haslo) {
  Key key = readKey(kluczPem);
  Bio bio(BIO_new(BIO_s_mem()));
  // The password goes in with its length, and the cipher argument is what makes the output
  // encrypted; wystaw passes null there.
  require(PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), EVP_aes_256_cbc(), haslo.data(),
                                        static_cast<int>(haslo.size()), nullptr, nullptr) == 1,
          "encrypted key");
  return bioText(bio.get());
}

std::string KsefStandInCA::pkcs12(const Wystawiony& wystawiony, const std::string& haslo) {
  Key key = readKey(wystawiony.kluczPem);
  Certificate certificate = readCertificate(wystawiony.certyfikatPem);
  // The zeros leave the algorithms and iteration counts to the library's defaults. No chain is
  // included, so the root has to reach the recipient separately. A key that doesn't match the
  // certificate makes this fail.
  Pkcs12 bundle(PKCS12_create(haslo.c_str(), "podpis", key.get(), certificate.get(), nullptr, 0, 0, 0, 0, 0));
  require(bundle != nullptr, "PKCS#12");
  unsigned char* der = nullptr;
  // Given a null pointer, the encoder allocates the buffer itself, to be released with
  // OPENSSL_free. The result is binary and may contain zero bytes, hence the copy by length.
  const int length = i2d_PKCS12(bundle.get(), &der);
  require(length > 0, "PKCS#12 DER");
  std::string wynik(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  return wynik;
}

}  // namespace platform
