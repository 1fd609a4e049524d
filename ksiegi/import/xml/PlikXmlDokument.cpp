// The records' own arithmetic: the split by book column and the totals.
#include "ksiegi/import/xml/PlikXmlDokument.h"

namespace ksiegi {

void PlikXmlDokument::RozbijJesliPotrzeba(std::vector<PlikXmlDokument>& dokumenty, size_t pozycja) {
  PlikXmlDokument& zrodlo = dokumenty[pozycja];
  if (zrodlo.aKwoty.size() <= 1) return;
  const int pkpir = zrodlo.aKwoty.front().nKolumnaPKPiR;
  const int ryczalt = zrodlo.aKwoty.front().nKolumnaRyczalt;
  std::vector<PlikXmlDokumentKwota> zostaja;
  std::vector<PlikXmlDokumentKwota> przeniesione;
  for (PlikXmlDokumentKwota& k : zrodlo.aKwoty)
    (k.nKolumnaPKPiR == pkpir && k.nKolumnaRyczalt == ryczalt ? zostaja : przeniesione)
        .push_back(std::move(k));
  zrodlo.aKwoty = std::move(zostaja);
  if (przeniesione.empty()) return;
  PlikXmlDokument nowy = zrodlo;  // the header; the lines are the moved ones alone
  nowy.aKwoty = std::move(przeniesione);
  dokumenty.insert(dokumenty.begin() + static_cast<std::ptrdiff_t>(pozycja) + 1, std::move(nowy));
}

void PlikXmlDokument::RozbijWszystkie(std::vector<PlikXmlDokument>& dokumenty) {
  // Each record split in a list of its own, so that an insertion never moves the records after it: a
  // file of ten thousand documents is split in one pass.
  std::vector<PlikXmlDokument> wynik;
  wynik.reserve(dokumenty.size());
  std::vector<PlikXmlDokument> czesci;
  for (PlikXmlDokument& d : dokumenty) {
    czesci.clear();
    czesci.push_back(std::move(d));
    for (size_t i = 0; i < czesci.size(); ++i) RozbijJesliPotrzeba(czesci, i);
    for (PlikXmlDokument& c : czesci) wynik.push_back(std::move(c));
  }
  dokumenty = std::move(wynik);
}

void PlikXmlDokument::PodliczKwoty(bool zKolumnami) {
  nKwota = 0;
  if (aKwoty.empty()) return;
  if (zKolumnami) {
    nKolumna = aKwoty.front().nKolumnaPKPiR;
    nRyczalt = aKwoty.front().nKolumnaRyczalt;
  }
  for (const PlikXmlDokumentKwota& k : aKwoty) nKwota += k.nNetto + k.nVAT;
  if (zKolumnami) nRejestr = -1;
}

bool PlikXmlDokument::jakakolwiekKwota() const {
  for (const PlikXmlDokumentKwota& k : aKwoty)
    if (!k.nNetto.isZero() || !k.nVAT.isZero()) return true;
  return false;
}

PlikXmlDokumentKwota& PlikXmlDokument::kwota(const std::string& stawka, int kolumnaPKPiR,
                                             int kolumnaRyczalt) {
  for (PlikXmlDokumentKwota& k : aKwoty)
    if (k.cStawkaVAT == stawka && k.nKolumnaPKPiR == kolumnaPKPiR && k.nKolumnaRyczalt == kolumnaRyczalt)
      return k;
  return aKwoty.emplace_back(stawka, kolumnaPKPiR, kolumnaRyczalt);
}

}  // namespace ksiegi
