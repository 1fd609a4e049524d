// The book views' footer totals by one aggregate query.
#include "ksiegi/lists/tax-book/StopkaKsiegi.h"

#include <initializer_list>

#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace {

std::string kolumna(const std::string& nazwa) { return "COALESCE([" + nazwa + "],0)"; }

std::string suma(std::initializer_list<const char*> kolumny) {
  std::string t;
  for (const char* k : kolumny) t += (t.empty() ? "(" : "+") + kolumna(k);
  return t + ")";
}

// The columns a document's amount is split into (FunkcjeKsiegowe's own list).
const std::string& rozbity() {
  static const std::string w = "(" + kolumna("K_7") + "<>0 OR " + kolumna("K_8") + "<>0 OR " +
                               kolumna("K_10") + "<>0 OR " + kolumna("K_11") + "<>0 OR " + kolumna("K_13") +
                               "<>0 OR " + kolumna("K_14") + "<>0 OR " + kolumna("K_16") + "<>0)";
  return w;
}

bool wpisywany(int kod) {
  return kod == 7 || kod == 8 || kod == 10 || kod == 11 || kod == 13 || kod == 14 || kod == 16;
}

// Rows only their own cells answer to the grosz: a currency's amounts in the registers, a cost share.
constexpr const char* kWlasneKomorki =
    "(([TYP_FAKT] IN (21,22,23) AND [REJESTR]<>0) OR COALESCE([BEZKUP_P],0)<>0)";

}  // namespace

StopkaKsiegi::StopkaKsiegi(platform::PROSTAPRZEGLADARKA& przegladarka)
    : StopkaZapytaniem(przegladarka, kWlasneKomorki) {}

bool StopkaKsiegi::liczonaZapytaniem() const { return !podstawy::FunkcjeKsiegowe::ryczalt(); }

std::string StopkaKsiegi::wartosc(int kod, bool bezK16) {
  // The whole document: the net of a register row with amounts (every amount outside the rates
  // included), else its gross.
  const std::string netto = "(" +
                            suma({"NETTO22", "NETTO12", "NETTO07", "NETTO03", "NETTO81", "NETTO82", "NETTO83",
                                  "NETTO84", "NETTO0", "NETTOZWOL", "BEZODL", "NETTO_NP"}) +
                            "-" + kolumna("VAT_NIEODA") + ")";
  const std::string vat = suma({"VAT22", "VAT12", "VAT07", "VAT03", "VAT81", "VAT82", "VAT83", "VAT84"});
  // A sum of amounts in cents compared as the engine holds it: nothing below half a grosz is an amount.
  const std::string calosc = "(CASE WHEN [REJESTR]<>0 AND (ABS(" + netto + ")>=0.005 OR ABS(" + vat +
                             ")>=0.005) THEN " + netto + " ELSE " + kolumna("BRUTTO") + " END)";
  const std::string k = std::to_string(kod);
  if (wpisywany(kod)) {
    if (kod == 16 && bezK16) return "0";
    return "(CASE WHEN " + rozbity() + " THEN " + kolumna("K_" + k) + " WHEN [KSIEGA]=" + k + " THEN " +
           calosc + " ELSE 0 END)";
  }
  return "(CASE WHEN [KSIEGA]=" + k + " THEN " + calosc + "-(CASE WHEN " + rozbity() + " THEN " +
         kolumna("K_16") + " ELSE 0 END) ELSE 0 END)";
}

}  // namespace ksiegi
