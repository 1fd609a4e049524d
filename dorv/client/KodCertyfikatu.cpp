// KOD II signed through OpenSSL, which stays out of the header.
#include "dorv/client/KodCertyfikatu.h"

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

#include "platform/services/Crypto.h"

namespace dorv {

namespace crypto = platform::crypto;

namespace {

// Builds the signed certificate link with OpenSSL, whose objects are held in unique_ptr types that
// free them on every way out, exceptions included. zbuduj checks the hash, reads the certificate
// and key, and makes sure that they belong together and that the key is of an accepted kind. Then
// it composes the address and signs it without its scheme. Each failure becomes a CryptoError, so
// no partial link is ever returned.
template <auto Free>
struct Zwolnij {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Bio = std::unique_ptr<BIO, Zwolnij<BIO_free>>;
using Klucz = std::unique_ptr<EVP_PKEY, Zwolnij<EVP_PKEY_free>>;
using Certyfikat = std::unique_ptr<X509, Zwolnij<X509_free>>;
using KontekstPodpisu = std::unique_ptr<EVP_MD_CTX, Zwolnij<EVP_MD_CTX_free>>;
using PodpisEc = std::unique_ptr<ECDSA_SIG, Zwolnij<ECDSA_SIG_free>>;

Bio bio(std::string_view bajty) { return Bio(BIO_new_mem_buf(bajty.data(), static_cast<int>(bajty.size()))); }

// OpenSSL calls this when the key is encrypted. It wants the length as the result and needs no
// terminating zero; a password longer than the buffer is cut to fit.
int podajHaslo(char* bufor, int rozmiar, int, void* haslo) {
  const auto* dane = static_cast<const std::string*>(haslo);
  const int dlugosc = std::min(rozmiar, static_cast<int>(dane->size()));
  std::copy_n(dane->data(), dlugosc, bufor);
  return dlugosc;
}

// PEM is tried first, then the same bytes as DER. The DER reader moves the pointer it is given,
// hence the local copy p.
Certyfikat czytajCertyfikat(std::string_view tresc) {
  Certyfikat c(PEM_read_bio_X509(bio(tresc).get(), nullptr, nullptr, nullptr));
  if (c == nullptr) {
    const auto* p = reinterpret_cast<const unsigned char*>(tresc.data());
    c.reset(d2i_X509(nullptr, &p, static_cast<long>(tresc.size())));
  }
  if (c == nullptr) throw crypto::CryptoError("Nie można odczytać certyfikatu KSeF");
  return c;
}

// Two digits per byte keep leading zeros: the bytes 01 A3 give "01A3".
std::string numerSeryjny(X509* certyfikat) {
  const ASN1_INTEGER* numer = X509_get0_serialNumber(certyfikat);
  const unsigned char* bajty = ASN1_STRING_get0_data(numer);
  static constexpr char kCyfry[] = "0123456789ABCDEF";
  std::string hex;
  for (int i = 0; i < ASN1_STRING_length(numer); ++i) {
    hex += kCyfry[bajty[i] >> 4];
    hex += kCyfry[bajty[i] & 0x0F];
  }
  return hex;
}

std::string podpisz(EVP_PKEY* klucz, std::string_view tekst) {
  KontekstPodpisu ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* parametry = nullptr;
  const bool rsa = EVP_PKEY_is_a(klucz, "RSA") == 1;
  if (ctx == nullptr || EVP_DigestSignInit(ctx.get(), &parametry, EVP_sha256(), nullptr, klucz) != 1 ||
      (rsa && (EVP_PKEY_CTX_set_rsa_padding(parametry, RSA_PKCS1_PSS_PADDING) != 1 ||
               EVP_PKEY_CTX_set_rsa_pss_saltlen(parametry, 32) != 1 ||
               EVP_PKEY_CTX_set_rsa_mgf1_md(parametry, EVP_sha256()) != 1))) {
    throw crypto::CryptoError("Nie można przygotować podpisu kodu certyfikatu");
  }
  const auto* dane = reinterpret_cast<const unsigned char*>(tekst.data());
  size_t dlugosc = 0;
  // The first call only asks for the largest possible length. The second one writes the signature
  // and sets the true length, which for ECDSA can be shorter, so the text is cut to it afterwards.
  if (EVP_DigestSign(ctx.get(), nullptr, &dlugosc, dane, tekst.size()) != 1)
    throw crypto::CryptoError("Nie można podpisać kodu certyfikatu");
  std::string podpis(dlugosc, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(podpis.data()), &dlugosc, dane,
                     tekst.size()) != 1) {
    throw crypto::CryptoError("Nie można podpisać kodu certyfikatu");
  }
  podpis.resize(dlugosc);
  if (rsa) return podpis;
  // ECDSA comes as DER; the shorter fixed form r || s is the one the system recommends.
  const auto* p = reinterpret_cast<const unsigned char*>(podpis.data());
  const PodpisEc sig(d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(podpis.size())));
  // Each number is padded with zeros in front to 32 bytes. An r of 31 bytes gets one zero byte, so
  // s always starts at byte 32.
  std::string rs(64, '\0');
  if (sig == nullptr ||
      BN_bn2binpad(ECDSA_SIG_get0_r(sig.get()), reinterpret_cast<unsigned char*>(rs.data()), 32) != 32 ||
      BN_bn2binpad(ECDSA_SIG_get0_s(sig.get()), reinterpret_cast<unsigned char*>(rs.data()) + 32, 32) != 32) {
    throw crypto::CryptoError("Nie można podpisać kodu certyfikatu");
  }
  return rs;
}

// Runs before the signing because podpisz writes r and s into 32 bytes each, which suits P-256 but
// not a larger curve. OpenSSL knows that curve as "prime256v1".
void sprawdzRodzaj(EVP_PKEY* klucz) {
  if (EVP_PKEY_is_a(klucz, "RSA") == 1) {
    if (EVP_PKEY_get_bits(klucz) < 2048)
      throw crypto::CryptoError("Klucz RSA certyfikatu KSeF jest krótszy niż 2048 bitów");
    return;
  }
  char krzywa[64] = {};
  size_t dlugosc = 0;
  if (EVP_PKEY_is_a(klucz, "EC") == 1 &&
      EVP_PKEY_get_utf8_string_param(klucz, OSSL_PKEY_PARAM_GROUP_NAME, krzywa, sizeof krzywa, &dlugosc) ==
          1 &&
      std::string_view(krzywa, dlugosc) == "prime256v1") {
    return;
  }
  throw crypto::CryptoError("Klucz certyfikatu KSeF nie jest kluczem RSA ani ECDSA P-256");
}

}  // namespace

// Swaps the two characters that have a meaning of their own in an address. A 32-byte hash gives 44
// Base64 characters, the last being "=", so 43 remain.
std::string KodCertyfikatu::base64Url(std::string_view bajty) {
  std::string tekst = crypto::Base64(bajty);
  std::replace(tekst.begin(), tekst.end(), '+', '-');
  std::replace(tekst.begin(), tekst.end(), '/', '_');
  while (!tekst.empty() && tekst.back() == '=') tekst.pop_back();
  return tekst;
}

std::string KodCertyfikatu::zbuduj(std::string_view adresQr, std::string_view nip,
                                   std::string_view skrotBase64, std::string_view certyfikat,
                                   std::string_view kluczPem, const std::string& haslo) {
  const auto skrot = crypto::FromBase64(skrotBase64);
  if (!skrot || skrot->size() != 32)
    throw crypto::CryptoError("Nieprawidłowy skrót faktury: " + std::string(skrotBase64));
  const Certyfikat cert = czytajCertyfikat(certyfikat);
  // The callback takes a plain void pointer, so the constant password is copied into a variable
  // first.
  std::string podane = haslo;
  const Klucz klucz(PEM_read_bio_PrivateKey(bio(kluczPem).get(), nullptr, podajHaslo, &podane));
  if (klucz == nullptr)
    throw crypto::CryptoError("Nie można odczytać klucza prywatnego: nieprawidłowe hasło lub plik klucza");
  if (X509_check_private_key(cert.get(), klucz.get()) != 1)
    throw crypto::CryptoError("Klucz prywatny nie pasuje do certyfikatu KSeF");
  sprawdzRodzaj(klucz.get());
  const std::string adres = std::string(adresQr) + "/certificate/Nip/" + std::string(nip) + "/" +
                            std::string(nip) + "/" + numerSeryjny(cert.get()) + "/" + base64Url(*skrot);
  // The view shares the text of adres, which therefore must not change before the signature is
  // made.
  std::string_view podpisywany = adres;
  if (const auto dwukropek = podpisywany.find("://"); dwukropek != std::string_view::npos)
    podpisywany.remove_prefix(dwukropek + 3);
  while (!podpisywany.empty() && podpisywany.back() == '/') podpisywany.remove_suffix(1);
  return adres + "/" + base64Url(podpisz(klucz.get(), podpisywany));
}

}  // namespace dorv
