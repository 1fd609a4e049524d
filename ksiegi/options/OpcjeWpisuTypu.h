// The import defaults of one kind of document, income or cost: the preferred and default account, where
// the transaction type, VAT markings and event description come from, the date rules, and the book
// column and VAT register a document gets when its file does not say. Kept in Ustawienia.ini under keys
// prefixed with the type's name, beside the general options of OpcjeWpisu.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {
class IniFile;
}

namespace ksiegi {

class OpcjeWpisuTypu : public platform::Object {
 public:
  // The section of Ustawienia.ini that holds the entry and import options.
  static constexpr std::string_view kSekcja = "ImportowanieDokumentow";

  // The defaults of the type: cost (column 14, register 5) or income (column 7, register 1).
  explicit OpcjeWpisuTypu(bool lKoszt = true);
  std::string className() const override { return "OpcjeWpisuTypu"; }

  int nKontoKsiegowe = 0;  // 0 none
  std::string cPreferowaneKonto;
  bool lDomyslneKontoWazniejszeOdKontaDokumentu = false;
  std::string cOznaczenieVATZKontaKsiegowego;
  std::string cDataKsiegowania;
  std::string cMiesiacZaliczeniaDoVAT;
  std::string cDataZdarzeniaGospodarczego;
  std::string cTypTransakcji;  // a source, or "typ transakcji " followed by a code
  std::string cOpisZdarzeniaGospodarczego;
  std::string cOpisZdarzeniaGospodarczegoZrodlo;
  int nKolumna = 0;
  int nRejestr = 0;
  std::string cWprowadzanieKolumny;
  std::string cWprowadzanieRejestru;

  // A new object with the cost defaults; nothing is copied.
  OpcjeWpisuTypu StworzKopie() const;
  // Resets to the type's defaults and reads the type's keys: the old unprefixed layout first, then the
  // prefixed keys over it. An absent or empty key leaves the member as it was.
  OpcjeWpisuTypu& CzytajZINI(const platform::IniFile& oIni, bool lKoszt);
  // Writes the type's prefixed keys (and removes its old booking key); the caller saves the file.
  const OpcjeWpisuTypu& ZapiszDoINI(platform::IniFile& oIni, bool lKoszt) const;
  // Removes the keys of the old layout but the unprefixed "OznaczenieVATZKontaKsiegowego".
  static void UsunNieuzywaneZINI(platform::IniFile& oIni);

  // The numeric value of a text's leading digits (a sign allowed): "12" 12, "12a" 12, "abc" 0.
  static int liczba(std::string_view tekst);

 private:
  void UstawPodstawowe(bool lKoszt = true);
  void CzytajZINICzesc(const platform::IniFile& oIni, std::string_view cPrefiks);
  static std::string NazwaTypu(bool lKoszt);
};

}  // namespace ksiegi
