// The options of entering documents from imported files: posting at once, contractors missing from
// the catalogue, questioned VAT deductions, importing into the tax book and the VAT registers, JPK
// import, and the defaults of income and cost documents (OpcjeWpisuTypu). They live in one place only,
// the section ImportowanieDokumentow of Ustawienia.ini in the root data folder, shared by every user of
// the company: whoever needs them reads the file, and the option pages store what their user changed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ksiegi/options/OpcjeWpisuTypu.h"
#include "platform/core/Value.h"

namespace platform {
class IniFile;
}

namespace ksiegi {

class OpcjeWpisu : public platform::Object, public std::enable_shared_from_this<OpcjeWpisu> {
 public:
  OpcjeWpisu();  // the defaults; the file is not read
  std::string className() const override { return "OpcjeWpisu"; }

  bool lKsiegujWiele = true;
  std::optional<bool> lVatObnizony;  // none: ask each time
  std::string cDodawajKontrahentow = "pytaj";
  bool lSprawdzajZawszeNIPKontrahenta = true;
  bool lUzupelniajBrakujacyDORV = true;
  bool lImportujPKPIR = true;
  bool lImportujVAT = true;
  std::string cJPKVATNPN0Jako = "domyslne";
  std::string cJPKFAkursWgDnia = "poprzedzajacy date faktury lub sprzedazy";
  int nJPKFAtransakcjaNiePodlega = 0;  // 0 none chosen
  bool lImportujTenSamDokument = false;
  bool lUnikajKodPL = false;
  OpcjeWpisuTypu oPrzychod{false};
  OpcjeWpisuTypu oKoszt{true};

  // A new object with the defaults that carries over only lVatObnizony.
  OpcjeWpisu StworzKopie() const;
  // Reads every member from the section, so that the object holds exactly the file's state.
  OpcjeWpisu& CzytajZINI(const platform::IniFile& oIni);
  // Writes every member into the section and moves the old layout of the type keys away; the caller
  // saves the file.
  const OpcjeWpisu& ZapiszDoINI(platform::IniFile& oIni) const;
  // Whether a document of this account, book column and VAT register is a cost document: the register
  // decides before the column, the document's own values before the account's (read from the chart
  // of accounts of the accounting year); lDomyslnie (default false) when nothing decides.
  bool CzyKoszt(std::optional<int> nKonto = {}, std::optional<int> nKolumna = {},
                std::optional<int> nRejestr = {}, std::optional<bool> lDomyslnie = {}) const;

  // KatalogKorzenia followed by "Ustawienia.ini".
  static std::string sciezka();
  // A new object read from the file (the defaults when it does not exist).
  static OpcjeWpisu wczytaj();
  // Stores in the file, under its lock, what `zmienione` changed against `wczytane` (the options as a
  // page loaded them and as its user left them), over the file as it is now: what other users stored
  // meanwhile stays, whoever saves first. False with the reason in blad when the file cannot be read
  // or written.
  static bool zapiszZmiany(const OpcjeWpisu& wczytane, const OpcjeWpisu& zmienione, std::string& blad);

 private:
  static void ZapiszPytanieTakNie(platform::IniFile& oIni, std::string_view cKlucz,
                                  std::optional<bool> lOdpowiedz);
  static std::optional<bool> CzytajPytanieTakNie(const platform::IniFile& oIni, std::string_view cKlucz);
  // The register and column rules: an answer when one of them decides.
  std::optional<bool> wgRejestruIKolumny(std::optional<int> nKolumna, std::optional<int> nRejestr) const;
};

}  // namespace ksiegi
