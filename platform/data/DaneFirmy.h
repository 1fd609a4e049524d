// The open company as the host holds it: its record of the accounting year (FIRMA) in oFirma, its
// settings (USTAW, one row per setting) in oUstawieniaFirmy, and the year in use. Reading them again
// is what the main program does when it reopens the company for another month or year.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/services/UstawieniaFirmy.h"

namespace platform {

// The settings store of the open company: the table USTAW (KLUCZ, TYP C/N/D/L, WARTOSC as text).
class UstawieniaWTabeli : public UstawieniaFirmy::Magazyn {
 public:
  std::optional<Value> odczytaj(std::string_view nazwa) override;
  // Writes the setting's row (appending it the first time); a NIL value removes it.
  void zapisz(std::string_view nazwa, const Value& wartosc) override;
};

// Reads FIRMA of RokKsiegowy into host().oFirma (a VAT payer by WVAT, with Ryczalt, Vat_KW, Ryczalt_KW,
// RejestryNVat and the numbering TypNumeracji, NumeracjaMiesiaca) and every USTAW row into a new
// host().oUstawieniaFirmy attached to USTAW. A company without its record gets an empty one. A table
// that cannot be opened throws DataError with the reason in Polish, the host left as it was.
void WczytajDaneFirmy();

// Writes the company record of RokKsiegowy: opens FIRMA, takes the row's lock without waiting, runs
// write on the current row (FieldPut) and stores it. A year without a record gets a new one holding
// the company as read (PKPIR, RYCZALT, WVAT) and no mixed sales (SP_ZWOL "N", WSP_SPVPPS "T", WSP_SPVAT and
// WSP_SPVATA 100) before write. False with the reason in blad, nothing written, when another user holds
// the row or the table cannot be written.
bool ZapiszRekordFirmy(const std::function<void()>& write, std::string& blad);

// Stores host().TypNumeracji and NumeracjaMiesiaca in the company record of the year (as above).
bool ZapiszNumeracje(std::string& blad);

// Makes that year the accounting year of the open company, as the host does on start: creates its
// folder when it has none, points KatalogDanych at it and reads the company again. The month is left.
// Throws std::runtime_error with a Polish message when the folder cannot be made or the company not
// read; the year, KatalogDanych and the company read before are then kept.
void UstawRokKsiegowy(int rok);

}  // namespace platform
