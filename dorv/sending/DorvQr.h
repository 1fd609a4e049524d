// The verification QR code of one stock document's invoice, for its printouts: the invoice link
// ("Basic", labelled with the system number, or "OFFLINE" before there is one) or, for an invoice issued
// offline, the certificate code ("Certificate", labelled "CERTYFIKAT") kept in a file beside the
// invoice, so that every printout of the invoice shows the same code. The certificate code is signed
// once per invoice with the offline certificate the user gives in a dialog; the key's password may be
// remembered for the program's run, in memory only.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/print/PdfPages.h"

namespace dorv {

class DorvQr : public platform::Object {
 public:
  // Missing key values come from the current OBROTYD row; type "Basic" unless given; the hash from the
  // header when not given; wymus makes the link code of an invoice neither sent nor issued offline.
  DorvQr(std::optional<int> rok = std::nullopt, const std::optional<std::string>& symbol = std::nullopt,
         std::optional<int> miesiac = std::nullopt, std::optional<long long> numer = std::nullopt,
         const std::optional<std::string>& typ = std::nullopt,
         const std::optional<std::string>& hash = std::nullopt, std::optional<bool> wymus = std::nullopt);
  std::string className() const override { return "DorvQr"; }

  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0;
  long long nNumer = 0;
  std::string cDorvNumber;  // for callers; the class leaves it alone

  const std::string& content() const { return cContent_; }
  const std::string& label() const { return cLabel_; }
  bool canPrint() const { return !cContent_.empty(); }
  // The code `rozmiar` points wide at x of the printout's body, its label below; false when there is
  // no code.
  bool print(platform::PdfPages& strony, double x, double rozmiar) const;

  // The invoice link code of an invoice file; "" without a client.
  static std::string generujKodWeryfikacjiFaktury(const std::string& plik, const platform::Date& data);

  // The offline signing dialog: the certificate code of the invoice hash, signed with the certificate,
  // key and password given ("" when the library gave none, its failure shown); nothing when the dialog
  // ended without all three.
  static std::optional<std::string> wygenerujKodQRcertyfikatuOffline(const std::string& hash);
  // Forgets the remembered password, as at the program's start.
  static void initClass();

 private:
  std::string cLabel_;
  std::string cContent_;
};

}  // namespace dorv
