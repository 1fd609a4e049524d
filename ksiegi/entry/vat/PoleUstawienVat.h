// The VAT settings field of the entry editor (its field 26): the dates and VAT months of the document's
// sales side and purchase side, the bad-debt date and the deduction settings, laid out, shown and
// enabled by the sides the document has; the date rules that pull the VAT months along, and the check
// of different VAT months before 2017.
#pragma once

#include <optional>

#include "ksiegi/entry/UstawieniaVat.h"

namespace platform {
class Napis;
class PrzyciskInfo;
}  // namespace platform

namespace ksiegi {

// The bad-debt date is offered, read and stored only where it is kept: a sales-register document with
// the bad-debt mark. A side the document lacks reads as an empty date or 0, whatever its inputs hold.
// The box "Uwzględniaj w sprzedaży opodatkowanej i ogółem" always exists (the editor loads and writes
// NSP_OGOL through it, so a stored mark is kept) but is shown only to a company with exempt sales.
class PoleUstawienVat : public UstawieniaVat {
 public:
  PoleUstawienVat(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);

  void ustawDateDoZlegoDlugu(const platform::Date& d) override;
  platform::Date pobierzDateDoZlegoDlugu() const override;
  platform::Date pobierzDateSprzedazy() const override;
  platform::Date pobierzDateObowiazkuPodatkowego() const override;
  platform::Date pobierzDateOtrzymania() const override;
  // The document's own VAT month: its register's side (the sales side in the sales register, else the
  // purchase side) when that side has one, else the other side's.
  int pobierzMiesiac() const override;
  int pobierzRok() const override;
  int pobierzMiesiacDostawy() const override;
  int pobierzRokDostawy() const override;
  int pobierzMiesiacOtrzymania() const override;
  int pobierzRokOtrzymania() const override;
  bool waliduj() override;
  // Lays the sub-fields out again only when the sides, the kept bad-debt date, the deduction class of
  // the register or the shown service name changed since the last call.
  void ustawWidocznosc() override;
  // Disables the inputs for good: later layouts keep them disabled, all but the bad-debt date.
  PoleUstawienVat& disable();
  PoleUstawienVat& enable() { return *this; }

  // The date rules (a user's change of each input).
  void zmianaDatySprzedazy();
  void zmianaDatyObowiazkuPodatkowego();
  void zmianaDatyOtrzymania();

  // 1 purchases tied to taxed and exempt activities, 2 to exempt ones only, else 3.
  static int rodzajOdliczenia(int rejestr);
  int liczbaUkladow() const { return nUkladow_; }  // layouts done: a call with nothing changed does none

  std::optional<bool> lOstatniaSprzedaz;
  std::optional<bool> lOstatniZakup;
  std::optional<bool> lOstatniZlyDlug;
  bool lOstatniaNazwaUslugi = false;
  bool lDisabled = false;
  int nOdliczenieVATRodzaj = 0;

  platform::Napis* oDataSprzedazyNapis = nullptr;
  platform::Napis* oDataObowiazkuPodatkowegoNapis = nullptr;
  platform::Napis* oMiesiacZaliczeniaDoVatDostawyNapis = nullptr;
  platform::Napis* oDataZlyDlugNapis = nullptr;
  platform::Napis* oDataOtrzymaniaNapis = nullptr;
  platform::Napis* oMiesiacZaliczeniaDoVatOtrzymaniaNapis = nullptr;
  platform::Napis* oOdliczenieVATNapis = nullptr;
  platform::Napis* oOdliczenieWspolczynnikVATNapis = nullptr;
  platform::PrzyciskInfo* oOdliczenieWspolczynnikVATPrzycisk = nullptr;
  platform::Napis* oBrakOdliczeniaWspolcznnikVATNapis = nullptr;
  platform::Napis* oNazwaUslugiNapis = nullptr;  // the service name's own label

 protected:
  void onCreate() override;

 private:
  bool zlyDlugPrzechowywany() const;  // the bad-debt date is kept: sales register and the mark
  bool miesiacSprzedazy() const;      // the document's VAT month is the sales side's
  bool zlyDlug() const { return bZlyDlug && bZlyDlug(); }
  void uklad(int rodzaj, bool z);   // lays out, shows and enables; z: the bad-debt date is kept
  bool sprzedazZwolniona_ = false;  // the company's, read at create
  platform::Point polozenie_;       // where it was built and its size then: its top edge stays there
  platform::Size rozmiar_;
  int nUkladow_ = 0;
};

}  // namespace ksiegi
