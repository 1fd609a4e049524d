// The edit-window base: a form over one row of a work area. The subclass builds the fields
// (TworzPola), loads the row (WypelnijPola), tells whether anything changed (SaZmiany), validates
// (PolaWypelnione, which reports the bad field through NieprawidlowePole) and writes (ZapiszZmiany).
//
// Life of an editor: the most derived class's constructor sets its members, then calls Init last.
// Rekord 0 is a new row, which Ok appends (recAppend) and makes current before ZapiszZmiany; above 0
// that row; below 0 a read-only preview of row -Rekord. Ok runs the append and ZapiszZmiany in one
// transaction: a save that answers false or throws leaves neither a half-written row nor an appended
// empty one. A cancelled window (Anuluj, the close box) saves nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Column.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/Slots.h"
#include "platform/ui/Window.h"

namespace platform {

class Button;
class Field;
class PROSTAPRZEGLADARKA;
class PROSTYPRZYCISK;
class PrzyciskZIkona;

// How a bound field shows its column: each way left empty passes the value through. Texts compare
// without their trailing blanks (a stored text is padded); przytnij compares them trimmed both sides.
struct Przeliczenie {
  std::function<Value(const Value&)> doPola;     // the stored value as the field shows it
  std::function<Value(const Value&)> doKolumny;  // the field's value as the column stores it
  bool przytnij = false;
  // The field equal to the stored value as it shows it (doPola) is no change either: a date the row
  // lacks, which the form shows as the row's other dates give it, is no change.
  bool jakPole = false;
  std::function<bool()> porownuj = {};  // the change test takes the field only while this answers true
};

// A value the form keeps over several columns of the row (a date as its day and month, a compound
// field's amounts), or reads together with the row's other columns: it loads, compares and writes
// them itself, in its turn among the bindings.
struct PowiazanieWlasne {
  std::function<void()> wczytaj;    // from the current row
  std::function<bool()> zmienione;  // differs from the current row
  std::function<void()> zapisz;     // into the current (locked) row
};

class OknoEdycji : public Window {
 public:
  OknoEdycji();
  ~OknoEdycji() override;
  std::string className() const override { return "OknoEdycji"; }

  // Keeps the work area and the row, adds the OK and Anuluj buttons (Przycisk[1], [2]), builds the
  // form and, for a stored row, loads it with the row current. With no work area and WewnetrznyZbior
  // set by TworzPola, the editor opens that table itself (closed with the window). When the table or
  // the row cannot be had, the user is told and the window ends (status() 0).
  void Init(std::string cTitle, int nWorkArea, long long nRecNo, PROSTAPRZEGLADARKA* oBrowser = nullptr);

  // The protocol the subclass supplies.
  virtual void TworzPola() = 0;
  virtual void WypelnijPola() { wypelnijPowiazane(); }
  // By default: a bound field differs from its column of the stored row, or, without bindings, a field
  // of the form changed since the row was loaded.
  virtual bool SaZmiany();
  virtual bool PolaWypelnione() = 0;
  // By default: the bound columns of the current row, written under its lock (zablokujDoZapisu).
  virtual bool ZapiszZmiany();
  // Appends the new row to WorkSpace, current and locked; false when it could not.
  virtual bool recAppend();

  // Confirms: validation, then (for a new row, or a changed stored one) the save; the window ends
  // when both succeed, or stays for the next entry (wprowadzKolejny). False keeps it open; an error
  // thrown by either is told to the user, not passed on.
  bool Ok();
  // Cancels: runs naAnuluj, then ends the window without saving.
  void Anuluj();
  // Shows the text as a failure box and puts the focus on the field (by its Pole slot or itself).
  bool NieprawidlowePole(std::string_view text, int field);
  bool NieprawidlowePole(std::string_view text, Control& field);

  // Declares that the field shows that column of the row; the handle must outlive the window.
  void powiaz(Control& field, const Column& column, Przeliczenie przeliczenie = {});
  void powiaz(PowiazanieWlasne powiazanie);
  void wypelnijPowiazane();         // every bound field from the current row of the selected area
  void zapiszPowiazane();           // every bound column of the current (locked) row from its field
  bool powiazaneZmienione() const;  // a bound field differs from its column in the current row
  bool maPowiazania() const { return !bindings_.empty(); }
  // Locks the current row of a stored document before it is written. When another user holds it, has
  // deleted it or has changed it since the form loaded it, tells the user that the changes cannot be
  // saved, and why, and answers false: the window stays open with the user's input. A new row (appended
  // by Ok, locked already) passes.
  bool zablokujDoZapisu();

  void show() override;  // a hidden editor (lUkryj) is never shown
  void destroy() override;
  void delayDestroy() { delayDestroy_ = true; }  // a successful Ok leaves the window to a later block
  void wprowadzKolejny() { ustawWprowadzKolejny(true); }
  void ustawWprowadzKolejny(bool next) { nextEntry_ = next; }
  void wylaczPrzyciskiPoruszania() { Poruszanie = false; }
  // A small button (icon, hint) in the row of small buttons at the window's lower left.
  PROSTYPRZYCISK& dodajMalyPrzycisk(int icon, std::string hint = {});
  // Lays out the button row (right-aligned at the bottom) and the small buttons (left).
  virtual void organizujPrzyciski();
  // The editor was opened on a stored row and shall save it as a new one (cloning).
  void jakoNowy() { Rekord = 0; }
  bool isPreview() const { return Rekord < 0; }
  PROSTAPRZEGLADARKA* browser() const { return browser_; }

  Slots<Control> Pole;     // the form fields, by the numbers the subclass gives them
  Slots<Control> Dodatek;  // further controls (labels) the subclass keeps
  Slots<Button> Przycisk;  // the button row: 1 OK, 2 Anuluj, then the subclass's own
  std::vector<PROSTYPRZYCISK*> maleprzyciski;
  int WorkSpace = 0;
  long long Rekord = 0;
  std::string WewnetrznyZbior;    // a table the editor opens itself when it gets no work area
  bool lUkryj = false;            // a hidden editor, driven by code
  bool KluczPowtarzalny = false;  // the next entry keeps the key field (Pole[PozycjaKlucza])
  bool MoznaWprowadzicKolejny = false;
  int PozycjaKlucza = 0;
  int PierwszePole = 0;  // the field that has the focus when the form opens
  Size Rozmiar{600, 400};
  std::string helpLink;
  bool Poruszanie = true;  // the buttons that move to the previous and next row are offered
  Block bNaOk;             // runs after a successful save
  Block naAnuluj;          // runs when the window is cancelled

 protected:
  void onCloseBox() override { Anuluj(); }
  // Runs once a save has committed, before bNaOk: what follows a save and waits on the user (a notice,
  // another editor) runs here, never while the save's locks are held.
  virtual void poZapisie() {}
  // Runs when a save that reached ZapiszZmiany did not commit (it answered false, threw, or the commit
  // failed), after the rollback and before the user is told: what the subclass holds for the commit
  // (a numbering section) is let go on every way out.
  virtual void poNieudanymZapisie() {}
  // Enters the network section and holds it until the save ends, committed or not: no other writer
  // checks a number before this row is visible, and none waits on a save that failed. False: not entered.
  bool trzymajSekcjeDoKoncaZapisu(std::string_view sekcja);
  // Lets it go sooner, before a message that waits on the user.
  void opuscSekcjeZapisu() { sekcjaZapisu_.reset(); }
  // Brings the form to a new document when the window stays for the next entry (Rekord is 0 by
  // then). By default every field takes its value as built; the key field keeps its own after it.
  virtual void przygotujKolejny();
  std::vector<Field*> fields() const;

 private:
  void finishAfterSave();
  void closeOwnTable();

  PROSTAPRZEGLADARKA* browser_ = nullptr;
  std::unique_ptr<WSekcjiSieciowej> sekcjaZapisu_;
  int ownArea_ = 0;  // the table the editor opened itself
  bool delayDestroy_ = false;
  bool nextEntry_ = false;
  std::vector<std::pair<Field*, Value>> initial_;  // the form as built, for the next entry
  // The stored row as the form loaded it (OdczytanyRekord): a save over another user's change is refused.
  std::vector<std::optional<Value>> loaded_;
  struct Binding {
    Control* field;  // nullptr: a value that binds its columns itself (wlasne)
    const Column* column;
    Przeliczenie przeliczenie;
    PowiazanieWlasne wlasne;
  };
  std::vector<Binding> bindings_;
};

// The message of a save refused because the row is held, or was deleted, by another user.
std::string OdmowaZapisuZmian();

}  // namespace platform
