// The module class of the e-invoice library: owns the one client object (oDorv2Api), names the
// environments, keeps the registry of invoice schema classes, the remembered token and the names of
// the invoice files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dorv/client/Dorv2Api.h"
#include "platform/core/Date.h"

namespace platform {
class XmlDocument;
}

namespace dorv {

class Dorv {
 public:
  // The public variable oDorv2Api: absent (nothing) until the module starts, then the one client.
  static std::optional<std::shared_ptr<Dorv2Api>>& oDorv2Api();

  // Module hooks: start (creates the client), re-initialisation (replaces it and makes the new one
  // ready quietly; errors go to the diagnostics only), end (ends the authenticated session when the
  // company setting DORV_AW asks for it).
  static void inicjalizujZmienne();
  static void inicjalizuj();
  static void zakoncz();

  static std::string environmentShort();  // " ", "D" or "T" of DORV_SRO
  static std::string environmentToUrl(std::optional<std::string> host = {});

  // The registry of form families: the schema class (its registered name) for a family named by its
  // name or form code, found by system code, else by namespace, else valid on the date (today).
  static std::optional<std::string> formularz(const std::string& rodzina,
                                              const std::optional<std::string>& kodSystemowy = {},
                                              const std::optional<platform::Date>& data = {},
                                              const std::optional<std::string>& przestrzenNazw = {},
                                              std::optional<bool> cicho = {});
  static std::string kod(const std::string& rodzina);
  static std::vector<std::string> listaFormularzy();
  static std::vector<std::string> kodySystemowe(const std::string& rodzina);
  // An invoice XML (text or a loaded document) in an object of the schema class its system code, else its
  // namespace, else today names; nothing when no class fits. A file likewise; one that cannot be read
  // gives a Polish failure message (also when quiet) and nothing.
  static std::shared_ptr<platform::Object> wczytaj(const std::string& xml, std::optional<bool> cicho = {});
  static std::shared_ptr<platform::Object> wczytaj(std::shared_ptr<platform::XmlDocument> dokument,
                                                   std::optional<bool> cicho = {});
  static std::shared_ptr<platform::Object> wczytajZPliku(const std::string& sciezka,
                                                         std::optional<bool> cicho = {});
  // On the current record of a stock document's header: may it be deleted.
  static bool czyMoznaUsunacWarunkowo();

  // The remembered authorization token, enciphered in the company setting DORVTKN; nothing when none.
  static std::optional<std::string> token();
  // Stores it (an empty token removes it); false after a Polish failure message, memory and table
  // unchanged.
  static bool ustawToken(const std::string& token);

  // The invoice kept under its hash, and its offline code, in the year folder given (the open year's
  // when none): only the name, nothing is tested or made.
  static std::string plikHash(const std::string& hash, const std::optional<std::string>& katalogRoku = {});
  static std::string plikPodpisuOffline(const std::string& hash,
                                        const std::optional<std::string>& katalogRoku = {});
  struct NazwaPliku {
    std::string numer;  // the system number: the name without folder and extension
    std::string data;   // its date part, YYYYMMDD
  };
  static std::optional<NazwaPliku> parsujNazwePliku(const std::string& sciezka);
};

}  // namespace dorv
