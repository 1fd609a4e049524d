// XAdES-BES enveloped signatures of XML documents (the e-invoice service's authentication request asks
// for one), made and checked through xmlsec on OpenSSL, which stay out of this header.
#pragma once

#include <string>
#include <string_view>

namespace platform::xades {

// The signer: a private key in PEM (PKCS#8, encrypted under the password or not) with its certificate in
// PEM, or a PKCS#12 file's bytes holding both under the password.
struct SigningKey {
  std::string privateKeyPem;
  std::string certificatePem;
  std::string pkcs12;
  std::string password;
};

// Signs the document as a whole (an enveloped signature, RSA or ECDSA with SHA-256, exclusive
// canonicalization) with the signing time and the signer's certificate as signed properties, the
// certificate in KeyInfo. Throws platform::crypto::CryptoError with a Polish text when the key cannot be
// read (a wrong password), does not match its certificate, or the document is not XML.
std::string Sign(std::string_view xml, const SigningKey& key);

struct Verification {
  bool valid = false;
  std::string signerCertificateDer;  // of a valid signature
  std::string error;                 // why it is not valid, in Polish
};
// Valid when the document's one signature covers the whole document and its signed properties, its
// value and digests match, the signed properties name the certificate of KeyInfo, and that certificate
// chains to the trusted CA (PEM) and is valid now.
Verification Verify(std::string_view xml, std::string_view trustedCaPem);

}  // namespace platform::xades
