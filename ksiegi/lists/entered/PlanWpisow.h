// The list of documents being entered: the WPISY rows of the accounting year, saved but not yet posted.
// From here documents are entered, cloned, edited, marked, imported, printed, deleted and posted into
// the journal in bulk; a single PDF or JPEG file dropped on the list starts a new document with it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/PlanDokumentu.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

class PlanWpisow : public PlanDokumentu, public platform::PlanZaznaczanie {
 public:
  static constexpr const char* kTytul = "Wprowadzanie dokumentów księgowych";
  static constexpr const char* kPytanieKsiegowania =
      "Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?";

  std::string className() const override { return "PlanWpisow"; }

  // Builds the window, shows it and lists the shown sub-register on its last row. False when the base
  // refused the window.
  bool init(platform::Window* parent = nullptr);
  // Title and the shown sub-register's row filter; the browser to the last row.
  void filtruj() override;

  void nowy(const std::string& tytul = {}) override;
  void Edytuj(const std::string& tytul = {}) override;
  // The entry editor on a copy of the current row: a new document, saved as a new row.
  void klonuj(const std::string& tytul = {}) override;
  void usun();
  // The drop of files on the list: exactly one file starts a new document with it as its attachment.
  void utworzZPliku(const std::vector<std::string>& aPliki);
  bool drukuj();

  // The "Księguj" choice on the work area's current row: without marks the dialog of what to post, with
  // them the current row alone.
  void ksieguj(int obszar, std::optional<bool> zaznaczone = {});
  // Posts the rows the list shows that meet the criterion (an expression of the row); zaznaczone: the
  // user already confirmed, no progress window.
  void ksiegujDokumenty(const std::string& cKryterium, std::optional<bool> zaznaczone = {});
  // The "Księguj" button: the marked rows in one run after one question, else ksieguj.
  void ksiegujPrzycisk();

  // The last run's documents that stayed in WPISY, each with its reason.
  const std::vector<std::string>& niezaksiegowane() const { return nieZaksiegowane_; }

 private:
  struct DoZaksiegowania {
    long long rekord = 0;
    int miesiac = 0;
    int dzien = 0;
    std::string numer;
  };
  void dodajKolumny();
  // The footer's gross, net and VAT of the rows listed, by the engine; nothing: the rows are walked.
  std::optional<std::array<platform::Decimal, 3>> sumyKolumn() const;
  void dodajPrzyciski();
  void wyborKsiegowania();
  // The current row of the list as a row to post; nothing when a closed period's question says no.
  std::optional<DoZaksiegowania> wierszDoZaksiegowania();
  // Moves the rows into the journal inside the network section, each on its own; one message names
  // those that stayed.
  void przenies(std::vector<DoZaksiegowania> wiersze, bool postep);

  std::string cFiltrEwidencji_;         // the sub-register filter the work area has
  std::optional<int> ewidencjaFiltru_;  // the sub-register it keeps, none: all
  std::vector<std::string> nieZaksiegowane_;
  podstawy::StawkiRyczaltu aStawka{};
};

}  // namespace ksiegi
