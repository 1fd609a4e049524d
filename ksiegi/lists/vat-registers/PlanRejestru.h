// The VAT registers' list window "Rejestry VAT": the work table of the whole accounting year (every
// register together) narrowed to a month, a quarter or the criteria of the filter dialog, with the
// period bar, the VAT-rate columns of the month shown, the summary with its posting of the VAT not
// deducted, the JPK file and printing. The base of every VAT register view, which takes over its
// members and operations and builds its own window and period.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/lists/NumeracjaRejestru.h"
#include "ksiegi/lists/PlanDokumentu.h"
#include "ksiegi/lists/vat-registers/PasekOkresow.h"
#include "ksiegi/lists/vat-registers/StopkaRejestru.h"
#include "platform/core/Decimal.h"

namespace platform {
class Button;
class Control;
class PROSTAPRZEGLADARKA;
class PROSTYPRZYCISK;
class RAMKA;
class RAMKAPRZYCISKOW;
}  // namespace platform

namespace ksiegi {

struct OkresRejestru;
class WarunekRejestru;

class PlanRejestru : public PlanDokumentu, public NumeracjaRejestru {
 public:
  static constexpr int kKryteria = 14;
  static constexpr long long kKolorWybranego = PasekOkresow::kKolorWybranego;

  std::string className() const override { return "PlanRejestru"; }

  // Builds the window and shows the year's register for the accounting month (or its quarter when
  // that quarter is settled quarterly). False when the base refused the window.
  bool init(platform::Window* parent = nullptr);
  void drawingAreaResize(platform::Size size) override;

  // Without a month: the register built again and the filter applied; with one, that month (or with
  // kwartal its quarter) only filtered.
  virtual void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {});
  void filtruj() override { filtruj(std::nullopt, std::nullopt); }

  // The filter dialog "Wybierz filtr"; the filter built from the switches and values (the window's
  // own when not given) and applied.
  void UstawFiltr();
  void AktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik = {},
                       const std::optional<std::vector<platform::Value>>& filtr = {});
  // The condition AktualizujFiltr applied last, in both forms (its parameters in Filtr).
  const WarunekRejestru& warunek() const;

  // The summary "Sumy" of the rows shown.
  void Zestawienie();
  struct Sumy {
    platform::Array tabela;             // the register rows in use, each its label and 16 or 24 amounts
    platform::Array vat;                // the input VAT: 2 rows of a label and 3 amounts
    bool przejsciowe = false;           // some row has an amount in a transitional slot (81 to 84)
    platform::Decimal doZaksiegowania;  // the VAT not deducted, to the grosz
  };
  // The summary of the rows the list shows (its filter), the list's row kept; nothing after the
  // message naming a rule file that could not be read.
  std::optional<Sumy> policzSumy();
  void drukujSumy(const Sumy& sumy) const;
  // The amount to post: both rows' VAT not deducted, to the grosz.
  static platform::Decimal kwotaDoZaksiegowania(const platform::Array& vat);
  // The posting of the VAT not deducted: the menu of the summary's button, and the editor filled.
  void KsiegujMenu(platform::Control& przycisk, const platform::Decimal& kwota);
  void Ksieguj(const platform::Decimal& kwota, bool zDowodem);

  // The posted document of the row in the journal (the register is a copy).
  void Edytuj(const std::string& tytul = {}) override;
  void Usun(bool bezPytania = false, bool wiele = false) override;
  platform::Value jpk();
  virtual void Drukuj();

  const PasekOkresow& pasekOkresow() const { return pasek; }
  // The block of VAT-rate columns for the month Filtr[1], rebuilt when that month's rates differ.
  void UtworzStawkiVAT();

  std::vector<platform::Value> Filtr;  // criterion n at n - 1 (layout: AktualizujFiltr)
  std::vector<bool> Zaznacznik;        // its switches; 1 month and 2 quarter never both
  int nIloscKolumn = 0;                // the fixed columns the rate block leaves alone
  std::vector<std::pair<int, platform::Decimal>> aStawkiVAT;  // the rate list of the block
  std::string cTyp;                                           // the register kind; "" all registers
  std::string cOpcje;

 protected:
  bool potrzebnyWiekszyPasek() const { return PasekOkresow::potrzebnyWiekszy(); }
  void utworzPasek(bool miesiace = true, bool wszystkieKwartaly = false);
  // The window's button frame, created, opening with the preview (F3, that icon) and the edit (F4).
  platform::RAMKAPRZYCISKOW& utworzPrzyciski(int ikonaPodgladu);
  // "Transakcja": the kind of transaction of the row's register and invoice type.
  void dodajKolumneTransakcji();
  // "Kod", "NIP", "Kontrahent" and the contractor's name and address (hidden when ukryj).
  void dodajKolumnyKontrahenta(int szerokoscNip, bool ukryj);
  // The common last step of a view's filtering: the refresh stamp, the kept row or the last one, the
  // footer (the list base's, whatever the view's own filtruj).
  void zakonczFiltrowanie() { PlanDokumentuZaksiegowanego::filtruj(); }
  // The register of the period built anew into the browser's area, the index order kept. False when the
  // build failed (it has told the user why): the list keeps its rows, and the view its period.
  bool przebuduj(const std::function<int()>& buduj);
  // The period a build that worked shows: its mark on the bar, its criteria and the title "<tytul><name>".
  void ustawOkres(const OkresRejestru& okres, const std::string& tytul);
  std::optional<bool> lFiltrKwartaly;
  PasekOkresow pasek;
  // The footer's totals by the engine under the condition the rows are numbered by.
  StopkaRejestru stopka{[this] { return warunekSql(); }};

 private:
  std::shared_ptr<WarunekRejestru> warunek_;
};

// The rows of a view titled "<register> na <period>" printed under the register's name, the period
// and the year below it.
void drukujOkres(platform::PROSTAPRZEGLADARKA& przegladarka, const std::string& tytul);

}  // namespace ksiegi
