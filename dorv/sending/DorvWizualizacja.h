// The preview of an invoice XML file as a printed-looking PDF: the parties, the rows, the sums and the
// verification code (KOD I) labelled with the system number, or "OFFLINE" before there is one. The
// invoice's texts are printed as they stand, never read as markup. One temporary file per preview, named
// after the number, replaced by the next invoice shown and removed with the preview.
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace dorv {

class DorvWizualizacja : public platform::Object {
 public:
  DorvWizualizacja() = default;
  ~DorvWizualizacja() override;
  DorvWizualizacja(const DorvWizualizacja&) = delete;
  DorvWizualizacja& operator=(const DorvWizualizacja&) = delete;
  std::string className() const override { return "DorvWizualizacja"; }

  std::string cPath;     // the PDF now shown; "" when none
  std::string cXmlFile;  // what was shown last
  std::string cNrDorv;
  std::string cQrCode;

  // The same three values as last time leave the preview as it is.
  void showDorvInvoice(const std::string& plikXml, const std::string& nrDorv, const std::string& qrCode);
  void destroy();

 private:
  void deleteTempFile();

  std::string folder_;  // the preview's own temporary folder, made with its first file
};

}  // namespace dorv
