// The import of documents: staged rows of IMPORT written through one writer (each field under fixed
// rules, the row completed, amounts matched to the rate positions), entered into the books through the
// entry editor's setters, and the lookups of the contractor and the account they share with the editor's
// OCR fill. A staged document is one lock and one transaction: a document that fails or is already
// known leaves nothing behind.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class Transakcja;
class OknoEdycji;
struct RozpoznanyDokument;
}  // namespace platform

namespace ksiegi {

class OpcjeWpisuTypu;

// A document the writer could not stage; the message names the file and the document.
class BladImportu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a tax summary: a rate in percent (-1 exempt, -2 not subject), its net and VAT.
struct LiniaPodsumowania {
  platform::Decimal nRate;
  platform::Decimal nNet;
  platform::Decimal nVat;
};

class PlanImportowania {
 public:
  // Opens IMPORT as the work area and reads the entry and import options.
  PlanImportowania();
  ~PlanImportowania();
  PlanImportowania(const PlanImportowania&) = delete;
  PlanImportowania& operator=(const PlanImportowania&) = delete;

  int WorkSpace = 0;
  OpcjeWpisu oOpcjeWpisu;
  void wybierz() const;  // selects the work area of IMPORT

  // --- Staging. A reader names its file once (its content makes the UID of a document without one),
  // then per document: recAppend, fieldPut..., the completion, rozbijNIP, recUnlock.
  void zrodlo(std::string_view nazwaPliku, std::string_view zawartosc);
  void recAppend(const std::string& numer, const std::string& nazwaSkr);
  PlanImportowania& replaceDefault();
  // Throws BladImportu (the document dropped whole) for a number too wide for its field.
  void fieldPut(std::string_view nazwa, const platform::Value& wartosc);
  void rozbijNIP();
  void uzupelnijLubPoprawDorv();
  // True when the document is staged; false when its UID or e-invoice number is known already (staged,
  // entered or posted): then nothing of it is kept.
  bool recUnlock(const OpcjeWpisu* opcje);
  // Drops the document being staged (its row appended or changed is rolled back).
  void porzuc();
  // Whether a document is being staged (between recAppend and recUnlock).
  bool wToku() const { return transakcja_ != nullptr; }
  static platform::Value formaPlatnosci(const platform::Value& forma);
  static int TlumaczImportKontrahenta(std::string_view tryb);
  static bool pkpir();

  // --- Completion of the row being staged.
  PlanImportowania& uzupelnijBrakujaceDaty();
  void uzupelnijBrakujaceKonto();
  // Amounts of a tax summary matched to the rate positions of the document's date; lines of one rate
  // are summed.
  void pobierzKwoty(const std::vector<LiniaPodsumowania>& linie);
  // The same from an INI section's keys "NETTO-<rate>" and "VAT-<rate>".
  void pobierzKwotyZSekcji(const std::vector<std::pair<std::string, std::string>>& klucze);

  // --- OCR intake: each document the recognition service finds in the file staged, its file (or the
  // part holding it) stored as its attachment; the number staged, 0 when the service is not ready.
  // The caller's UID goes to the first document without one of its own.
  int importujOcr(const std::string& plik, const std::string& uid = {}, int uidSync = 0,
                  const std::string& rodzaj = {});
  bool importujOcrLedgerEntry(const platform::RozpoznanyDokument& wynik, const OpcjeWpisu& opcje,
                              bool zalacznik);

  // --- Entering. A hidden run over every staged row (or the marked record numbers); a row is entered
  // once: claimed under its lock and refused when its UID is in the books already.
  struct Pozostaly {
    std::string numer;
    std::string powod;
  };
  struct WynikWprowadzania {
    int wprowadzone = 0;
    std::vector<Pozostaly> pozostale;
  };
  // The contractor question's answer for the run: ask, add every missing one, or take the incidental.
  enum class Kontrahenci { Pytaj, DodajWszystkich, JakoIncydentalnych };
  WynikWprowadzania wprowadzWszystkie(std::optional<std::vector<long long>> zaznaczone = std::nullopt);
  WynikWprowadzania wprowadzWybrany();
  // The run's notice: what was entered and each row left staged, with why.
  static std::string komunikat(const WynikWprowadzania& wynik);
  bool lKsiegujOdRazuGdyUkryty = true;

  // --- Removing without entering. usun: the current row (after a question unless bezPytania), true when
  // it went. wyczysc: every row after one question; a row another user holds ends it, saying how many
  // stay; the number removed.
  bool usun(bool bezPytania = false);
  long long wyczysc();

  // --- Lookups (no window needed).
  // The catalogue's contractor of the document: by tax number (one indexed query; a blocked one only
  // when all are), by short name, by full name as short name, by full name, as the company's settings
  // allow; "" when none.
  static std::string znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip,
                                       const std::string& nazwaSkr, const std::string& nazwaPel);
  // The account of the chart of the accounting year to book the document on; nothing when none.
  static std::optional<int> znajdzKonto(const OpcjeWpisu& opcje, const std::string& nazwaSkr, int konto,
                                        int kolumna, int rejestr, int typ, const std::string& opis,
                                        std::optional<bool> koszt = {});
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisu& opcje, const OpcjeWpisuTypu& typu,
                                                    int konto, const std::string& nazwaSkr, int& kolumna,
                                                    int& rejestr);
  // The account when the chart of the accounting year has it, else 0.
  static int kontoJezeliIstnieje(int konto);

 private:
  struct Pole {
    char typ;
    int dlugosc;
    int miejsca;
  };
  const Pole* pole(std::string_view nazwa) const;
  std::string uidZeZrodla() const;
  std::string uidZWiersza() const;
  [[noreturn]] void odrzuc(const std::string& powod);
  // Enters the current row; an empty text when entered, else why it stays.
  std::string wprowadzWiersz(Kontrahenci& kontrahenci);
  std::string dodajKontrahenta();
  bool wprowadzanieZaimportowanegoDokumentu(const std::string& kontrahent, int konto, bool jakoIncydentalny,
                                            std::string& powod);

  std::vector<std::pair<std::string, Pole>> aStruct_;
  std::unique_ptr<platform::Transakcja> transakcja_;
  bool nowyWiersz_ = false;
  std::string plik_;
  std::string skrotPliku_;
  int miejsce_ = 0;
  std::string numer_;
  std::string uidPodany_;
  std::string dorvPodany_;
  std::shared_ptr<platform::OknoEdycji> edytor_;
};

}  // namespace ksiegi
