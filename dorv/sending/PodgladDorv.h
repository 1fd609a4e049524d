// The one-invoice window: the e-invoice of one stock document with its state (reference, system
// number, result code and description, the file's hash), its preview (a PDF of the invoice with its
// verification code) beside the XML as text, and the buttons that
// save the file, send it, ask for its confirmation and print its receipt. It writes nothing itself:
// every change of the document's state is WysylkaDorv's; the window re-reads and shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dorv/sending/DorvWizualizacja.h"
#include "platform/core/Date.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class POLETEKSTOWE;
class PrzyciskZIkona;
}  // namespace platform

namespace dorv {

class PodgladDorv : public platform::OknoModalne {
 public:
  static constexpr const char* kTytul = "Krajowy System e-Faktur";

  // The document's key and the caller's block, run once when the window closes or cannot open.
  PodgladDorv(int rok, std::string symbol, int miesiac, long long numer,
              std::function<void()> blokPonowienia = {});
  ~PodgladDorv() override;
  std::string className() const override { return "PodgladDorv"; }

  // Checks the document, chooses its XML file (the copy under its number, the file under its hash, or
  // one built into a temporary file), builds the window and runs it modally. False, with the reason
  // shown, when no window was opened.
  bool init();

  // Saves the XML into a folder the user picks, under the system number (or the temporary file's name).
  bool zapisz();
  void wyslij();
  // Asks the system about the sent invoice; references not given: the window's own.
  void potwierdz(const std::optional<std::string>& sesja = {},
                 const std::optional<std::string>& faktura = {});
  void upo();
  // Wyślij, Potwierdź and UPO as the document's state allows.
  void odswiezPrzyciski();
  // The preview drawn again with the current system number (or "OFFLINE") and its code.
  void odswiezPodglad();
  // Closes the window: the temporary file goes and the caller's block runs.
  void destroy() override;

  int nRok;
  std::string cSymbol;
  int nMiesiac;
  long long nNumer;
  platform::Date dDataFakt;
  std::string cFaktura;
  std::string cPlik;         // the temporary file an invoice built here is written into
  std::string cXmlFileName;  // the file shown, saved and sent
  std::string cHash;         // of that file; "" when it does not exist
  std::string cReferenceNumber;
  std::string cSessionNumber;
  std::string cDorvReferenceNumber;
  std::string cDorvHash;
  std::string cDorvTyp;
  std::unique_ptr<DorvWizualizacja> oDorvWizualizacja;  // while the window is open

 private:
  void koniec();  // the caller's block, once
  void pokaz(platform::POLETEKSTOWE* pole, const std::string& tekst);

  std::function<void()> blokPonowienia_;
  bool lRemoveXmlFile_ = false;
  bool zakonczono_ = false;
  platform::POLETEKSTOWE* oReferenceNumber_ = nullptr;
  platform::POLETEKSTOWE* oDorvReferenceNumber_ = nullptr;
  platform::POLETEKSTOWE* oProcessingCode_ = nullptr;
  platform::POLETEKSTOWE* oHash_ = nullptr;
  platform::POLETEKSTOWE* oProcessingDescription_ = nullptr;
  platform::PrzyciskZIkona* wyslijP_ = nullptr;
  platform::PrzyciskZIkona* potwierdzP_ = nullptr;
  platform::PrzyciskZIkona* upoP_ = nullptr;
};

}  // namespace dorv
