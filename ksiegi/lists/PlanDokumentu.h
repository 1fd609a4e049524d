// The document list with a detail panel (the journal, the documents being entered, the duplicates):
// rows are document rows of one table (cTabela). Adds the panel of sixteen read-only fields that follow
// the current row, the column texts of the tax-book column, the lump-sum rate and the partner, the row
// colours of marked rows and of documents outside the income (grey text), deleting the row in the
// list's own table, and the other-actions menu with the bulk changes of marked rows.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace platform {
class Control;
class Napis;
class OknoModalne;
class PlanZaznaczanie;
class PRZYCISKOZNACZENDODATKOWYCHVAT;
class RAMKA;
class XBPCUSTOMMENU;
}  // namespace platform

namespace ksiegi {

class PlanDokumentu : public PlanDokumentuZaksiegowanego {
 public:
  std::string className() const override { return "PlanDokumentu"; }

  // As the base's init, with 130 more kept free for the panel (distance 10 when not given).
  bool init(platform::Window* parent, platform::Size size, std::string title, std::optional<int> distance,
            int windowNumber);
  void UaktualnijZbiornik();  // fills the panel from the current row
  void setInputFocus() override;
  void drawingAreaResize(platform::Size size) override;
  // Deletes the current row of cTabela: bezPytania skips the question; wiele: one of a series.
  virtual void Usun(bool bezPytania = false, bool wiele = false);

  // Column texts of the current row.
  std::string kolumnaKsiazki();
  std::string stawkaRyczaltu(const std::optional<podstawy::StawkiRyczaltu>& stawki);
  std::string wspolnik();
  // Marked rows (blue), the book-value rule (red), documents outside the income (grey text).
  platform::Value colorBlock(const std::function<platform::Value()>& poprzedni = {}) override;

  // The "Inne" menu at the button, built anew on each press.
  void inne(platform::Control& przycisk);
  // The marked rows' VAT marking and transaction type / sub-register, each under its own lock.
  bool edytujWiele();
  bool edytujEwidencjeWielu();
  // Writes into the current row; the rows that could not be locked are listed in niezablokowane.
  void edytujWieleZapisz(const std::string& oznaczenie, std::optional<int> typFaktury,
                         const platform::PRZYCISKOZNACZENDODATKOWYCHVAT* znaki = nullptr);
  void edytujEwidencjeWieluZapisz(std::optional<int> numer);

  platform::RAMKA* Zbiornik = nullptr;
  std::array<platform::Control*, 17> PoleZbiornika{};  // slots 1 to 16; 0 unused
  platform::Napis* Dodatek = nullptr;

 protected:
  virtual void dodajDoInne(platform::XBPCUSTOMMENU& menu);
  // The entry editor opened on a new document filled from the current row's (nothing at the end).
  void klonujBiezacy();
  bool zaznaczonyWiersz() const;  // the current row is marked (lists that mark rows)
  long long liczbaZaznaczonych() const;
  // Rows of the last bulk change that another user held: named to the user after the walk.
  std::vector<std::string> niezablokowane_;
  void zglosNiezablokowane();
  // The OK and "Anuluj" buttons put on a dialog changing the marked rows, and the dialog shown. OK, after
  // the question, takes the row writer zapis gives from the dialog's fields and runs it on each marked row.
  void pokazZmianeWielu(platform::OknoModalne& okno, platform::PlanZaznaczanie& zaznaczanie,
                        const std::string& pytanie, const std::function<std::function<void()>()>& zapis);
};

}  // namespace ksiegi
