// OpenSSL's EVP interface behind the few operations the e-invoice service needs; every handle is held
// by a unique_ptr so that no path leaks it.
#include "platform/services/Crypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace platform::crypto {

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

void require(bool ok, const char* what) {
  if (!ok) throw CryptoError(std::string("Błąd szyfrowania: ") + what);
}

// One pass of an EVP cipher; false when the final block does not decrypt (bad padding).
bool runCipher(const EVP_CIPHER* type, bool encrypt, std::string_view key, std::string_view iv,
               std::string_view input, std::string& output) {
  Cipher ctx(EVP_CIPHER_CTX_new());
  require(ctx != nullptr, "brak pamięci");
  require(key.size() == 32, "klucz AES musi mieć 32 bajty");
  require(EVP_CipherInit_ex(ctx.get(), type, nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) == 1,
          "inicjalizacja AES");
  output.resize(input.size() + 32);
  int written = 0;
  int last = 0;
  require(
      EVP_CipherUpdate(ctx.get(), bytes(output), &written, bytes(input), static_cast<int>(input.size())) == 1,
      "AES");
  if (EVP_CipherFinal_ex(ctx.get(), bytes(output) + written, &last) != 1) return false;
  output.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return true;
}

KeyContext oaepContext(EVP_PKEY* key, bool encrypt) {
  KeyContext ctx(EVP_PKEY_CTX_new(key, nullptr));
  require(ctx != nullptr, "brak pamięci");
  require((encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) == 1, "RSA");
  require(EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) == 1, "RSA-OAEP");
  require(EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) == 1, "RSA-OAEP SHA-256");
  require(EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) == 1, "RSA-OAEP MGF1");
  return ctx;
}

}  // namespace

std::string Sha256(std::string_view data) {
  std::string digest(32, '\0');
  unsigned int length = 0;
  require(EVP_Digest(data.data(), data.size(), bytes(digest), &length, EVP_sha256(), nullptr) == 1,
          "SHA-256");
  return digest;
}

Sha256Stream::Sha256Stream() : context_(EVP_MD_CTX_new()) {
  require(context_ != nullptr &&
              EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(context_), EVP_sha256(), nullptr) == 1,
          "SHA-256");
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context_)); }

void Sha256Stream::update(std::string_view data) {
  require(EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context_), data.data(), data.size()) == 1, "SHA-256");
}

std::string Sha256Stream::digest() {
  std::string digest(32, '\0');
  unsigned int length = 0;
  require(EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(context_), bytes(digest), &length) == 1, "SHA-256");
  return digest;
}

std::string Base64(std::string_view data) {
  std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(bytes(text), bytes(data), static_cast<int>(data.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || c == '=';
    if (!ok) return std::nullopt;
  }
  std::string data(text.size() / 4 * 3 + 1, '\0');
  const int length = EVP_DecodeBlock(bytes(data), bytes(text), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  size_t size = static_cast<size_t>(length);
  // EVP_DecodeBlock counts the padding as zero bytes.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  data.resize(size);
  return data;
}

std::string RandomBytes(size_t count) {
  std::string data(count, '\0');
  require(RAND_bytes(bytes(data), static_cast<int>(count)) == 1, "losowanie");
  return data;
}

unsigned char Crc8(std::string_view data) {
  unsigned crc = 0;
  for (unsigned char c : data) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80U) != 0 ? ((crc << 1U) ^ 0x07U) & 0xFFU : (crc << 1U) & 0xFFU;
  }
  return static_cast<unsigned char>(crc);
}

std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  require(iv.size() == 16, "wektor AES musi mieć 16 bajtów");
  std::string out;
  require(runCipher(EVP_aes_256_cbc(), true, key, iv, plain, out), "AES");
  return out;
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  if (iv.size() != 16 || key.size() != 32) return std::nullopt;
  std::string out;
  if (!runCipher(EVP_aes_256_cbc(), false, key, iv, cipher, out)) return std::nullopt;
  return out;
}

std::string AesGcmEncrypt(std::string_view key, std::string_view plain) {
  require(key.size() == 32, "klucz AES musi mieć 32 bajty");
  const std::string nonce = RandomBytes(12);
  Cipher ctx(EVP_CIPHER_CTX_new());
  require(ctx != nullptr, "brak pamięci");
  require(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1,
          "AES-GCM");
  std::string out(plain.size() + 16, '\0');
  int written = 0;
  int last = 0;
  require(
      EVP_EncryptUpdate(ctx.get(), bytes(out), &written, bytes(plain), static_cast<int>(plain.size())) == 1,
      "AES-GCM");
  require(EVP_EncryptFinal_ex(ctx.get(), bytes(out) + written, &last) == 1, "AES-GCM");
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  std::string tag(16, '\0');
  require(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag.data()) == 1, "AES-GCM");
  return nonce + out + tag;
}

std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view sealed) {
  if (key.size() != 32 || sealed.size() < 28) return std::nullopt;
  const std::string_view nonce = sealed.substr(0, 12);
  const std::string_view cipher = sealed.substr(12, sealed.size() - 28);
  std::string tag(sealed.substr(sealed.size() - 16));
  Cipher ctx(EVP_CIPHER_CTX_new());
  require(ctx != nullptr, "brak pamięci");
  require(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1,
          "AES-GCM");
  std::string out(cipher.size() + 16, '\0');
  int written = 0;
  int last = 0;
  require(
      EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(cipher), static_cast<int>(cipher.size())) == 1,
      "AES-GCM");
  require(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1, "AES-GCM");
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return out;
}

std::string RsaOaepEncrypt(std::string_view certificateDer, std::string_view plain) {
  const unsigned char* p = bytes(certificateDer);
  Certificate certificate(d2i_X509(nullptr, &p, static_cast<long>(certificateDer.size())));
  require(certificate != nullptr, "nieprawidłowy certyfikat klucza publicznego");
  Key key(X509_get_pubkey(certificate.get()));
  require(key != nullptr, "certyfikat bez klucza publicznego");
  KeyContext ctx = oaepContext(key.get(), true);
  size_t length = 0;
  require(EVP_PKEY_encrypt(ctx.get(), nullptr, &length, bytes(plain), plain.size()) == 1, "RSA-OAEP");
  std::string out(length, '\0');
  require(EVP_PKEY_encrypt(ctx.get(), bytes(out), &length, bytes(plain), plain.size()) == 1, "RSA-OAEP");
  out.resize(length);
  return out;
}

std::optional<std::string> RsaOaepDecrypt(std::string_view privateKeyPem, std::string_view cipher) {
  Bio bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
  Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (key == nullptr) return std::nullopt;
  KeyContext ctx = oaepContext(key.get(), false);
  size_t length = 0;
  if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, bytes(cipher), cipher.size()) != 1) return std::nullopt;
  std::string out(length, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), bytes(out), &length, bytes(cipher), cipher.size()) != 1)
    return std::nullopt;
  out.resize(length);
  return out;
}

KeyAndCertificate NewSelfSignedKey(std::string_view commonName) {
  Key key(EVP_RSA_gen(2048));
  require(key != nullptr, "generowanie klucza RSA");
  Certificate certificate(X509_new());
  require(certificate != nullptr, "brak pamięci");
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 365L * 24 * 3600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  const std::string cn(commonName);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, bytes(cn), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "podpis certyfikatu");

  KeyAndCertificate out;
  unsigned char* der = nullptr;
  const int derLength = i2d_X509(certificate.get(), &der);
  require(derLength > 0, "zapis certyfikatu");
  out.certificateDer.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(derLength));
  OPENSSL_free(der);
  Bio bio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_PKCS8PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "zapis klucza");
  char* pem = nullptr;
  const long pemLength = BIO_get_mem_data(bio.get(), &pem);
  out.privateKeyPem.assign(pem, static_cast<size_t>(pemLength));
  return out;
}

}  // namespace platform::crypto
