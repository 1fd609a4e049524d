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
    std::string haslo;        // empty unless OK was accepted
    bool zapamietaj = false;  // the offline window's "Zapamiętaj hasło"
  };
  // The address is the web application where the user manages certificates and tokens.
  static Certyfikat certyfikat(const std::string& adresAplikacji);
  // The offline certificate, its key and password to sign an offline invoice's code with; the password
  // field holds the one remembered, and the box "Zapamiętaj hasło" comes ticked when there is one.
  static Certyfikat certyfikatOffline(const std::string& adresAplikacji, const std::string& zapamietaneHaslo);
  // The qualified signature's PKCS#12 file and its password; nothing on cancel.
  static std::optional<KsefLibrary::PlikPodpisu> podpisKwalifikowany();
  // The token as typed, remembered through Dorv when the box is ticked; "" on cancel.
  static std::string token(const std::string& adresAplikacji);
};

}  // namespace dorv
