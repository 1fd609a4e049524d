// The portal's client of the hosting program (outside the books) as the import uses it: the invoices
// issued in the portal and the documents entered there, as data in the import format, and what the
// portal is told of its documents. The host installs one (ustaw); without one the portal is not
// offered. Tests install a stand-in answering recorded data.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Date.h"

namespace ksiegi {

class KlientPortalu {
 public:
  virtual ~KlientPortalu() = default;
  virtual bool jestZalogowany() = 0;
  // "" when there is nothing; an error of the client is thrown.
  virtual std::string GetDocuments(platform::Date od, platform::Date doDnia) = 0;
  virtual std::string GetLedgerEntries() = 0;
  // The portal's document of that identifier: removed, or marked as not to be posted with the notes;
  // false when the portal did not take it.
  virtual bool usunDokument(long long uidSync) = 0;
  virtual bool oznaczNiePodlegajacyKsiegowaniu(long long uidSync, const std::string& notatki) = 0;
  // The content the portal keeps under the key written whole into the file; false when it was not.
  virtual bool GetBinaryData(const std::string& plik, const std::string& klucz) { return false; }

  static std::shared_ptr<KlientPortalu> biezacy() { return biezacy_; }
  static void ustaw(std::shared_ptr<KlientPortalu> klient) { biezacy_ = std::move(klient); }

 private:
  static inline std::shared_ptr<KlientPortalu> biezacy_;
};

}  // namespace ksiegi
