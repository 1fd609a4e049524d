// The test CA of the e-invoice stand-in: the root it trusts, and the certificates it issues for
// signing the authentication request (a person's with the tax number in serialNumber, an organisation's
// seal with it in organizationIdentifier) and for its TLS on 127.0.0.1.
#pragma once

#include <string>

namespace platform {

class KsefStandInCA {
 public:
  struct Wystawiony {
    std::string kluczPem;  // unencrypted PKCS#8
    std::string certyfikatPem;
  };

  // The process's CA, made on first use (keys of 2048 bits take a good part of a second).
  static const KsefStandInCA& glowne();
  explicit KsefStandInCA(const std::string& nazwa);  // another, whose certificates the stand-in refuses

  const std::string& certyfikatPem() const { return certyfikat_.certyfikatPem; }
  // serialNumber "TINPL-<nip>", given name and surname.
  Wystawiony osoba(const std::string& nip, const std::string& imie, const std::string& nazwisko) const;
  // organizationIdentifier "VATPL-<nip>".
  Wystawiony pieczec(const std::string& nip, const std::string& nazwa) const;
  // For 127.0.0.1 and localhost.
  Wystawiony serwer() const;

  static std::string zaszyfrujKlucz(const std::string& kluczPem, const std::string& haslo);  // PKCS#8
  static std::string pkcs12(const Wystawiony& wystawiony, const std::string& haslo);

 private:
  Wystawiony certyfikat_;
};

}  // namespace platform
