// The certificate code (KOD II) of an invoice issued offline: a link naming the company, the issuer's
// certificate and the invoice's hash, its path signed with the private key of that certificate, in the
// form the system's published verification service reads.
#pragma once

#include <string>
#include <string_view>

namespace dorv {

class KodCertyfikatu {
 public:
  // "<adresQr>/certificate/Nip/<nip>/<nip>/<serial>/<hash>/<signature>": the company is both the context
  // and the seller; the serial in upper-case hex of its bytes; the hash (given in Base64) and the
  // signature in Base64URL without padding. The signed text is the link without "https://": RSASSA-PSS
  // (SHA-256, MGF1 SHA-256, 32 bytes of salt) for an RSA key of at least 2048 bits, ECDSA on P-256 as
  // r || s of 32 bytes each. The key is PEM (encrypted PKCS#8 under the password, or not), the
  // certificate PEM or DER. Throws platform::crypto::CryptoError with a Polish text when either cannot
  // be read, the password is wrong, the key is not the certificate's or of another kind, or the hash is
  // not a SHA-256 in Base64.
  static std::string zbuduj(std::string_view adresQr, std::string_view nip, std::string_view skrotBase64,
                            std::string_view certyfikat, std::string_view kluczPem, const std::string& haslo);

  // Base64URL without the trailing "=".
  static std::string base64Url(std::string_view bajty);
};

}  // namespace dorv
