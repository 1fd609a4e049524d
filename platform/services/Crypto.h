// Cryptography of the e-invoice service (its published API asks for it): SHA-256, Base64, random bytes,
// AES-256 and RSA-OAEP with SHA-256, all through OpenSSL, which stays out of this header.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::crypto {

// Byte strings in and out; nothing here throws but CryptoError, which says in Polish what failed.
struct CryptoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Sha256(std::string_view bytes);  // the 32 bytes of the digest
// The same over bytes given piece by piece (a file larger than memory should hold).
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;
  void update(std::string_view bytes);
  std::string digest();  // once, at the end
 private:
  void* context_;
};
std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);  // nothing on a text that is not Base64
std::string RandomBytes(size_t count);
// CRC-8 with the polynomial 0x07 and the initial value 0 (the check digits of an invoice's system number).
unsigned char Crc8(std::string_view bytes);

// AES-256-CBC with PKCS#7 padding: a key of 32 bytes and an IV of 16.
std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);
// AES-256-GCM: the output is the 12-byte nonce, the cipher text and the 16-byte tag; decryption
// answers nothing when the tag does not match (a wrong key or altered bytes).
std::string AesGcmEncrypt(std::string_view key, std::string_view plain);
std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view sealed);

// RSAES-OAEP with SHA-256 and MGF1-SHA-256 under the public key of an X.509 certificate given as its
// DER bytes.
std::string RsaOaepEncrypt(std::string_view certificateDer, std::string_view plain);
// The same undone with a private key in PEM (unencrypted PKCS#8 or PKCS#1); nothing when it fails.
std::optional<std::string> RsaOaepDecrypt(std::string_view privateKeyPem, std::string_view cipher);

// A new RSA key of 2048 bits and a self-signed certificate of it for the common name: what a service
// of tests publishes as its keys.
struct KeyAndCertificate {
  std::string privateKeyPem;
  std::string certificateDer;
};
KeyAndCertificate NewSelfSignedKey(std::string_view commonName);

}  // namespace platform::crypto
