// The VAT settings of a document on the entry form (its field 26): sale, tax-point and receipt dates,
// the VAT months of the output and the input side, the service name, the bad-debt date, the deductible
// percent and two boxes. A plain stand-in of the real field, over the same members the editor
// addresses; its VAT months are held as their first days. The sub-fields are built by create (the real
// field builds its own there), so the callbacks are set before it. The real field derives from it (its
// members are virtual, its sub-controls the ones the editor reaches) and is installed with
// UstawTworceUstawienVat.
#pragma once

#include <functional>
#include <string>

#include "ksiegi/entry/PoleZlozone.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/ui/RAMKA.h"

namespace platform {
class POLEDATY;
class POLETEKSTOWE;
class POLEZLOTOWKI;
class POLEZAZNACZENIA;
}  // namespace platform

namespace ksiegi {

class UstawieniaVat : public platform::RAMKA {
 public:
  UstawieniaVat(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar);
  std::string className() const override { return "PoleUstawienVat"; }

  // A date puts itself into every date and both VAT months; any other value changes nothing.
  virtual void ustawDana(const platform::Value& data);
  virtual void UstawDateSprzedazy(const platform::Date& d);
  virtual void UstawDateObowiazkuPodatkowego(const platform::Date& d);
  virtual void UstawDateOtrzymania(const platform::Date& d);
  virtual void UstawDateZaliczeniaDoVatSprzedazy(const platform::Date& d);
  virtual void UstawDateZaliczeniaDoVatZakupow(const platform::Date& d);
  virtual void ustawDateDoZlegoDlugu(const platform::Date& d);

  virtual platform::Date pobierzDateSprzedazy() const;
  virtual platform::Date pobierzDateObowiazkuPodatkowego() const;
  virtual platform::Date pobierzDateOtrzymania() const;
  virtual platform::Date pobierzDateDoZlegoDlugu() const;
  virtual platform::Date pobierzDateZaliczeniaDoVatSprzedazy() const;
  virtual platform::Date pobierzDateZaliczeniaDoVatZakupow() const;
  // The document's one VAT month: the output side's in the sales register, else the input side's.
  virtual int pobierzMiesiac() const;
  virtual int pobierzRok() const;
  virtual int pobierzMiesiacDostawy() const;
  virtual int pobierzRokDostawy() const;
  virtual int pobierzMiesiacOtrzymania() const;
  virtual int pobierzRokOtrzymania() const;

  // Asks about different VAT months of the two sides before 2017; false for No.
  virtual bool waliduj();
  virtual void ustawWidocznosc() {}

  std::function<int()> bMiesiacKsiegowy;  // the booking month, read by create
  std::function<int()> bRodzajRejestru;
  std::function<bool()> bZlyDlug;                  // the document carries the bad-debt mark
  PoleZlozone* oPoleStawekVAT = nullptr;           // its rates follow the VAT months
  std::function<platform::Date()> bDataDokumentu;  // for the 2017 test
  bool lSprzedaz = false;
  bool lZakup = false;

  platform::POLEDATY* oDataSprzedazy = nullptr;
  platform::POLEDATY* oDataObowiazkuPodatkowego = nullptr;
  platform::POLEDATY* oDataOtrzymania = nullptr;
  platform::POLEDATY* oMiesiacZaliczeniaDoVatDostawy = nullptr;
  platform::POLEDATY* oMiesiacZaliczeniaDoVatOtrzymania = nullptr;
  platform::POLEDATY* oDataZlyDlug = nullptr;
  platform::POLETEKSTOWE* oNazwaUslugi = nullptr;
  platform::POLEZLOTOWKI* oOdliczenieVAT = nullptr;  // deductible VAT, percent
  platform::POLEZAZNACZENIA* oNieZaliczajDoKup = nullptr;
  platform::POLEZAZNACZENIA* oUwzgledniajWSprzedazyOgolem = nullptr;

 protected:
  void onCreate() override;  // builds the sub-fields
};

// Makes the VAT settings field of the form: by the maker installed, else this plain one.
using TworcaUstawienVat = std::function<UstawieniaVat&(platform::Control& rodzic, platform::Point polozenie,
                                                       platform::Size rozmiar)>;
UstawieniaVat& UtworzUstawieniaVat(platform::Control& rodzic, platform::Point polozenie,
                                   platform::Size rozmiar);
TworcaUstawienVat UstawTworceUstawienVat(TworcaUstawienVat tworca);  // answers the one it replaces

}  // namespace ksiegi
