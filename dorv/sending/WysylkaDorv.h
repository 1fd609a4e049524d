// The work on one stock document towards the national e-invoice system: its invoice built and checked,
// the file sent in an online session, the system waited for until a final status, the UPO fetched.
// Each step writes the document header's e-invoice state as it goes, so a document is never sent twice:
// the session and the hash of the exact file go into the header before the file goes, and a sending
// that ended without an answer is first looked for in that session by its hash.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dorv/schemas/FA_VAT.h"

namespace dorv {

class WysylkaDorv {
 public:
  // The schema object of the document's invoice, of the structure valid today, built and checked (a
  // failed check is shown and the object given all the same); an offline invoice whose kept file exists
  // is given unbuilt, to be sent unchanged. Nothing, with a message shown, when no invoice can be made.
  static std::unique_ptr<FA_VAT> stworz(int rok, const std::string& symbol, int miesiac, long long numer);

  struct Wyslana {
    std::string sesja;    // the session's reference number
    std::string faktura;  // the invoice's reference number in the session
  };
  // Sends the saved invoice file in an online session; nothing when it stopped (the reason shown). A
  // document already handed over is not sent again: its references are given for potwierdz to ask.
  static std::optional<Wyslana> wyslij(int rok, const std::string& symbol, int miesiac, long long numer,
                                       const std::string& plik);

  struct Wynik {
    std::string numer;  // the system number; "" when none came
    long kod = 0;       // the last status code; 0 when no answer came
    std::string opis;
  };
  // Waits for the session and then the invoice to reach a final status, writing each answer into the
  // header, the number (with a copy of the file under it) when it comes. Nothing when a reference is
  // missing or the client is not authenticated.
  static std::optional<Wynik> potwierdz(int rok, const std::string& symbol, int miesiac, long long numer,
                                        const std::string& plik, const std::string& sesja,
                                        const std::string& faktura);

  // Fetches the UPO of an invoice, keeps it beside the invoice and prints it; missing references come
  // from the current OBROTYD row.
  static void upo(std::optional<std::string> sesja = std::nullopt,
                  std::optional<std::string> faktura = std::nullopt);

  // Fetches the UPO of an invoice registered just now and keeps it beside the invoice.
  static void zachowajUpo(int rok, const std::string& sesja, const std::string& faktura);

  // The whole sending of one document as its windows do it: built, saved, sent, confirmed, its UPO
  // kept; resumed from what the header holds. Nothing when it stopped (the reason shown).
  static std::optional<Wynik> wyslijIPotwierdz(int rok, const std::string& symbol, int miesiac,
                                               long long numer);

  // The file of a UPO kept beside its invoice in the year folder given.
  static std::string plikUpo(const std::string& katalogRoku, const std::string& numer);
};

}  // namespace dorv
