// The document record the readers of other programs' XML exports fill, in the vocabulary of a staged
// import row, with its VAT amount lines; one record per accounting document. Every reader's record is
// this one class: a reader leaves the members its format lacks at their defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

// One VAT amount line: the rate as the reader derived it (a number as text, or a code of the format
// for a slot without a percentage) and the line's book columns (-1: the file does not say).
struct PlikXmlDokumentKwota {
  PlikXmlDokumentKwota(std::string stawka, int kolumnaPKPiR = -1, int kolumnaRyczalt = -1)
      : cStawkaVAT(std::move(stawka)), nKolumnaPKPiR(kolumnaPKPiR), nKolumnaRyczalt(kolumnaRyczalt) {}
  std::string cStawkaVAT;
  platform::Decimal nNetto;
  platform::Decimal nVAT;
  int nKolumnaPKPiR;
  int nKolumnaRyczalt;
};

struct PlikXmlDokument {
  int nTyp = 0;
  bool lSprzedaz = false;
  int nNrEwid = 0;
  std::string cNumerDok;
  std::string cNazwaSkr;
  platform::Date dData;
  platform::Date dDataOtrz;
  platform::Date dDataSprz;  // WAPRO: the date of sale, staged as the delivery and sale dates
  platform::Date dDataKs;    // RAKS: the booking date, staged as its day and month
  std::string cOpis;
  std::string cUwagi;
  std::string cNotatki;
  int nRejestr = -1;
  int nKolumna = -1;
  int nRyczalt = -1;
  int nKonto = 0;
  std::optional<int> nTypTransakcji = 0;  // none: left to the options and the contractor
  std::string cFormaZaplaty;
  platform::Date dTerminZaplaty;
  bool lKorekta = false;
  std::string cWaluta;
  platform::Decimal nKurs = 1;
  std::string cNazwaPel;
  std::string cAdres;
  std::string cMiasto;
  std::string cKod;
  std::string cKraj;
  std::string cNIP;
  std::string cNIP_Kod;
  std::string cOznaczenieVat;
  bool lSW = false, lEE = false, lWSTO_EE = false, lIED = false, lTP = false, lTT_WNT = false, lTT_D = false,
       lMR_T = false, lMR_UZ = false, lI_42 = false, lI_63 = false, lB_SPV = false, lB_SPV_DOSTAWA = false,
       lB_SPV_PROWIZJA = false, lMPP = false;
  bool lGTU[13] = {};  // lGTU_01 to lGTU_13
  bool lFP = false;
  platform::Decimal nKwota;
  platform::Decimal nWartoscZaplacona;
  std::vector<PlikXmlDokumentKwota> aKwoty;
  std::string cIndeks;  // the order the reader hands its records over in, where it sorts them

  // Moves the lines whose column pair differs from the first line's into one new record of the same
  // header, inserted right after this one at `pozycja` (0-based); the caller's walk splits it in turn.
  static void RozbijJesliPotrzeba(std::vector<PlikXmlDokument>& dokumenty, size_t pozycja);
  // Every record of the list split until each holds lines of one column pair, the order kept.
  static void RozbijWszystkie(std::vector<PlikXmlDokument>& dokumenty);
  // The gross total of the lines, signs kept, never rounded; zKolumnami: the columns of the first line
  // become the document's and its register is left to the options (-1).
  void PodliczKwoty(bool zKolumnami);
  bool jakakolwiekKwota() const;
  // The line of that rate and column pair, appended with zero amounts when the record has none yet.
  PlikXmlDokumentKwota& kwota(const std::string& stawka, int kolumnaPKPiR = -1, int kolumnaRyczalt = -1);
};

// Each reader's record and line as its format names them.
using PlikOptimaDokument = PlikXmlDokument;
using PlikOptimaDokumentKwota = PlikXmlDokumentKwota;
using PlikFakturowniaDokument = PlikXmlDokument;
using PlikFakturowniaDokumentKwota = PlikXmlDokumentKwota;

}  // namespace ksiegi
