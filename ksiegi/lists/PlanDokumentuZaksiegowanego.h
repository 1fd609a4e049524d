// The base of every list window whose rows are accounting documents (the journal, the register and book
// views): it rebuilds its rows when the books or the shown sub-register changed since its last build,
// returns to the row an edit or a delete began on, previews, edits and deletes the source document of a
// row of a work table (found again by its UID in the row's own year), and paints red a tax-book row
// whose book value does not add up over its book columns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"
#include "platform/ui/Plan.h"
#include "podstawy/documents/Ewidencje.h"

namespace platform {
class PrzyciskZIkona;
class RAMKAPRZYCISKOW;
}  // namespace platform

namespace ksiegi {

class PlanDokumentuZaksiegowanego : public platform::Plan {
 public:
  std::string className() const override { return "PlanDokumentuZaksiegowanego"; }

  // As Plan::init; the shown sub-register taken from Ewidencje.
  bool init(platform::Window* parent, platform::Size size, std::string title, std::optional<int> distance,
            int windowNumber);
  // Installs the row colours (colorBlock over the browser's earlier block), then shows the window.
  void show() override;
  // The read-only preview of the current row; odksiegowanie: one that offers un-posting.
  void podglad(bool odksiegowanie = false);
  // Edits / deletes the source document of the current row in the table (DZIENNIK or WPISY). po runs when
  // the editor closes; usunDokument answers whether the document was deleted.
  void edytujDokument(std::string_view tabela = "DZIENNIK", const std::function<void()>& po = {});
  bool usunDokument(std::string_view tabela = "DZIENNIK");
  // The refresh rule: a changed sub-register or books-modification stamp rebuilds the rows.
  void setInputFocus() override;
  // The common tail of every rebuild (a subclass's filtruj ends with it).
  virtual void filtruj();
  // The book-value rule; poprzedni: the browser's block from before show().
  virtual platform::Value colorBlock(const std::function<platform::Value()>& poprzedni = {});

  podstawy::SelektorEwidencji numerEwidencji;

  // The button's shortcut: function key f.
  static void klawisz(platform::PrzyciskZIkona& przycisk, int f);
  // "Ewidencja" (F11), the choice of the sub-register shown: only while sub-registers are in use.
  static void dodajPrzyciskEwidencji(platform::RAMKAPRZYCISKOW& ramka);

  // The title with the label of the sub-register shown, when there is one worth naming.
  static std::string zEwidencja(std::string tytul, const podstawy::SelektorEwidencji& ewidencja);
  std::string zEwidencja(std::string tytul) const { return zEwidencja(std::move(tytul), numerEwidencji); }

 protected:
  // A notice over the list shown or hidden, the list moved 30 down or up with it; nothing when it is
  // so already.
  void pokazInformacje(platform::Control& informacja, bool widoczna);
  // The list's browser over the work table of that name, its area the window's WorkSpace (0 when it
  // could not be opened).
  void utworzPrzegladarke(platform::Point miejsce, const std::string& tabela, int wiersze);
  // The list's browser over the work area a build gave, that area the window's WorkSpace. False when the
  // build failed (it has told the user why): the list keeps the rows it showed.
  bool pokazObszar(int obszar);
  // The list's area selected as it is when a cell block runs (a rebuild gives the list a new one): true
  // at its end.
  bool naKoncuObszaru() const;
  // The background that marks a tax-book row whose book value does not add up; nothing when it does.
  static std::optional<long long> tloWartosciKsiegowej();

  // Of the rows of an open query over a list row's document UID, walked from the current one, the record
  // number of the row it stands for: the one with its number and storno mark (none: a list without the
  // mark), else the first with its number; 0 when none has its number.
  static long long wierszDokumentu(const std::string& numer, std::optional<bool> storno);

  std::string cDataOdswiezenia;
  bool lOdswiezPrzyZmianieDokumentowKsiegowych = true;
  long long nUtrzymujRekord = 0;

 private:
  // The record number of the source document of the current row in the table of its year; 0 after
  // the failure box. Also answers the list row's record number and the document's year.
  long long znajdzZrodlo(std::string_view tabela, bool edycja, long long& wierszListy, int& rok);
};

// A list window made and initialised for its registration by name; nothing when its init refused.
template <class Okno, class... Argumenty>
std::shared_ptr<Okno> otworzOkno(Argumenty&&... argumenty) {
  auto okno = std::make_shared<Okno>();
  if (!okno->init(std::forward<Argumenty>(argumenty)...)) return nullptr;
  return okno;
}

}  // namespace ksiegi
