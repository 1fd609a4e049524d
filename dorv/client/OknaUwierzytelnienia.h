// The windows of the authentication gate: the choice of the way, the certificate window, the token
// window, and the qualified signature's file the library asks for. Each runs modally and answers what the
// user chose; an empty answer is a cancel.
#pragma once

#include <optional>
#include <string>

#include "dorv/client/KsefLibrary.h"

namespace dorv {

class OknaUwierzytelnienia {
 public:
  enum class Sposob { Brak, Podpis, Certyfikat, Token };
  static Sposob wybierzSposob();

  struct Certyfikat {
    std::string certyfikat;  // paths of the files
    std::string klucz;
    std::string haslo;  // empty unless OK was accepted
  };
  // The address is the web application where the user manages certificates and tokens.
  static Certyfikat certyfikat(const std::string& adresAplikacji);
  // The qualified signature's PKCS#12 file and its password; nothing on cancel.
  static std::optional<KsefLibrary::PlikPodpisu> podpisKwalifikowany();
  // The token as typed, remembered through Dorv when the box is ticked; "" on cancel.
  static std::string token(const std::string& adresAplikacji);
};

}  // namespace dorv
