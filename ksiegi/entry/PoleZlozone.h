// The one interface through which the entry editor's compound fields (the VAT amounts and the tax-book
// columns or lump-sum rates) plug into its form: the editor never knows their classes, they never call
// the editor by name. The library installs the makers of the real fields (PoleStawekVAT, PoleKolumnPKPiR,
// PoleKolumnRyczaltu) as it loads; without a maker the form makes plain ones (PoleKwotProste) that read
// and write their columns one to one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/data/Column.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Field;
}  // namespace platform

namespace ksiegi {

// One row of amounts handed to a compound field: a rate code (VAT amounts) or a book column or
// lump-sum rate code (book columns), with its amounts (the VAT amounts' second is the VAT).
struct WierszKwot {
  int kod = 0;
  platform::Decimal kwota;
  platform::Decimal vat;
};

// Every member reads or writes the current row of the selected work area where it says "row".
// Amounts are money (two places); a member a field has no use for keeps its default.
class PoleZlozone {
 public:
  virtual ~PoleZlozone() = default;
  virtual platform::Control& kontrolka() = 0;  // the control the form places

  // The compound-field protocol.
  virtual void WypelnijPola() = 0;                // loads the positions from the row
  virtual bool SaZmiany() const = 0;              // a position differs from the row
  virtual void ZapiszZmiany(bool wszystkie) = 0;  // resets its columns, then writes its positions
  virtual bool Wypelnione() const = 0;            // a position holds an amount
  virtual platform::Value PobierzDana(const platform::Column& kolumna) const = 0;  // NIL: none
  virtual void UstawDana(const platform::Column& kolumna, const platform::Value& wartosc) = 0;
  virtual void Sumuj() = 0;  // the total line, then bSumuj
  virtual void WpiszKwoty(const std::vector<WierszKwot>& wiersze) = 0;
  virtual void SetInputFocus() = 0;
  virtual void Disable() = 0;

  // Of the VAT amounts.
  virtual bool isEnabled() const = 0;
  virtual void WlaczeniePol(int rejestr) = 0;  // enables its positions for the register kind
  virtual void zeruj() = 0;                    // the total line to 0
  virtual platform::Decimal RazemBrutto() const = 0;
  virtual platform::Decimal RazemVat() const = 0;
  // Gross or net of the positions with that rate code, or of all.
  virtual platform::Decimal PobierzBrutto(std::optional<int> kod = {}) const = 0;
  virtual platform::Decimal PobierzNetto(std::optional<int> kod = {}) const = 0;
  virtual void UtworzStawkiVAT() {}
  bool OkresPrzejsciowy = false;  // the transition-period rates (slots 81 to 84) are shown

  // Of the book columns.
  virtual void UtworzKolumny(std::optional<int> rok = {}) {}
  virtual void ZmienKsiege(int kolumna) { kolumna_ = kolumna; }
  virtual void ustawRazem(const platform::Decimal& kwota) = 0;  // into the chosen column's position
  virtual bool CzyJestCoSumowac() const = 0;
  // True: the columns are written on save even when no amount looks split (the book amount then differs
  // from what the VAT amounts imply).
  virtual void ustawWymusZapis(bool wymus) {}
  virtual platform::Decimal suma() const = 0;  // the total line
  int nRejestr = 0;
  std::string cPESEL;  // the partner whose book takes the amounts

  // Shows the amounts after deductions (computed on a scratch row of the unsaved form) or the plain ones.
  virtual void pokazOdliczenia(bool poOdliczeniach) {}
  virtual bool poOdliczeniach() const { return false; }  // the view after deductions is on
  // A document in a foreign currency whose amounts are converted: the field says they are in złoty.
  virtual void pokazKwotyWZlotych(bool pokaz) {}
  // The input that holds that column's amount (the partner selector for PESEL), for a test or a script
  // to type into; nullptr when no position shows it now.
  virtual platform::Field* pole(const platform::Column& kolumna) const { return nullptr; }
  virtual void wyczysc() {}  // a new document: every amount empty, nothing kept from the last one
  // VAT amounts: highlights the amounts that matter for the JPK file by the decision matrix's input
  // pairs and answers the sides the document enters; both sides, colours untouched, when no matrix
  // answers.
  struct StronyJpk {
    bool lSprzedaz = true;
    bool lZakup = true;
  };
  virtual StronyJpk podswietlIstotnePola(const std::vector<std::pair<std::string, platform::Value>>& dane,
                                         int typTransakcji);

  int skrotKlawiszowy = 0;  // VAT amounts: the editor's key code for the field; the field reads it not

  std::function<void()> bSumuj;               // after summing
  std::function<platform::Decimal()> bRazem;  // book columns: the amount to book
  std::function<platform::Value()> bWaluta;   // VAT amounts: the document's currency
  std::function<bool()> bPodglad;             // a preview
  // VAT amounts: the date the rates are of, the transaction type and the contractor's country.
  std::function<platform::Date()> bData;
  std::function<int()> bTypTransakcji;
  std::function<std::string()> bKraj;
  // Runs the block with the unsaved form written into a scratch row current (the editor's zRekordem);
  // false when the form does not let it (the block did not run).
  std::function<bool(const std::string& tryb, const std::function<void()>& blok)> bZRekordem;

 protected:
  int kolumna_ = 0;
};

// What a compound field is made for, and on what.
enum class RodzajPolaZlozonego { StawkiVAT, KolumnyPKPiR, KolumnyRyczaltu };
// A maker places its field on the parent (rodzic.add<...>), which owns it.
using TworcaPolaZlozonego = std::function<PoleZlozone&(RodzajPolaZlozonego rodzaj, platform::Control& rodzic,
                                                       platform::Point polozenie, platform::Size rozmiar)>;

// Makes the field of that kind: by the maker installed, else a plain one.
PoleZlozone& UtworzPoleZlozone(RodzajPolaZlozonego rodzaj, platform::Control& rodzic,
                               platform::Point polozenie, platform::Size rozmiar);
// Installs a maker (an empty one brings the plain fields back); answers the one it replaces.
TworcaPolaZlozonego UstawTworcowPolZlozonych(TworcaPolaZlozonego tworca);

}  // namespace ksiegi
