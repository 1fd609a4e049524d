// The open company as the host holds it: its record of the accounting year (FIRMA) in oFirma, its
// settings (USTAW, one row per setting) in oUstawieniaFirmy, and the year in use. Reading them again
// is what the main program does when it reopens the company for another month or year.
#pragma once

#include <optional>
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

// Reads FIRMA of RokKsiegowy into host().oFirma (with Ryczalt and Vat_KW) and every USTAW row into a
// new host().oUstawieniaFirmy attached to USTAW. A company without its record gets an empty one.
void WczytajDaneFirmy();

// Makes that year the accounting year of the open company, as the host does on start: creates its
// folder when it has none, points KatalogDanych at it and reads the company again. The month is left.
// Throws std::runtime_error with a Polish message when the folder cannot be made.
void UstawRokKsiegowy(int rok);

}  // namespace platform
