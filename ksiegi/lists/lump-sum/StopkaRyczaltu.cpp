// The lump-sum register view's footer totals by one aggregate query.
#include "ksiegi/lists/lump-sum/StopkaRyczaltu.h"

#include <string>

#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

namespace {

constexpr int kPierwszaKolumna = 7;
constexpr int kOstatniaKolumna = 16;

std::string kolumna(int numer, const char* przyrostek = "") {
  return "COALESCE([K_" + std::to_string(numer) + przyrostek + "],0)";
}

// Whether some column of the row (or of its partner's shares) holds an amount.
std::string rozbity(const char* przyrostek) {
  std::string w = "(";
  for (int i = kPierwszaKolumna; i <= kOstatniaKolumna; ++i)
    w += (i == kPierwszaKolumna ? "" : " OR ") + kolumna(i, przyrostek) + "<>0";
  return w + ")";
}

// The rate's book value of a row split into the rate columns, as FunkcjeKsiegowe::wartoscKsiegowa
// reads it: the row's own column, else its partner's share.
std::string wartosc(int kod) {
  const int numer = podstawy::STAWKARYCZALTUBAZADOCOMBO(kod) + 6;
  return "(CASE WHEN " + rozbity("") + " THEN " + kolumna(numer) + " WHEN " + rozbity("_WSP") + " THEN " +
         kolumna(numer, "_WSP") + " ELSE 0 END)";
}

// Rows only their own cells answer to the grosz: a cost share, or no rate column at all (the value is
// the document's, worked out from its VAT amounts).
std::string wlasneKomorki() {
  return "(COALESCE([BEZKUP_P],0)<>0 OR NOT (" + rozbity("") + " OR " + rozbity("_WSP") + "))";
}

}  // namespace

StopkaRyczaltu::StopkaRyczaltu(platform::PROSTAPRZEGLADARKA& przegladarka)
    : StopkaZapytaniem(przegladarka, wlasneKomorki()) {}

void StopkaRyczaltu::sumuj(const std::vector<int>& kody) {
  std::string w;
  for (int kod : kody) w += (w.empty() ? "(" : "+") + wartosc(kod);
  StopkaZapytaniem::sumuj(w.empty() ? "0" : w + ")");
}

}  // namespace ksiegi
