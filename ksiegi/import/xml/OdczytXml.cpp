// Codes compared exactly, letter case included and untrimmed, as the exports write them.
#include "ksiegi/import/xml/OdczytXml.h"

#include <array>
#include <utility>

#include "ksiegi/import/Konwersje.h"
#include "platform/core/Text.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi::xml {

using platform::Decimal;

std::string tekst(const platform::XmlNode& w, std::string_view sciezka) {
  return w.selectTextValue(sciezka).value_or("");
}

bool pusty(std::string_view t) { return t.find_first_not_of(" \t\r\n") == std::string_view::npos; }

Decimal liczba(const platform::XmlNode& w, std::string_view sciezka) {
  return tekst::Valex(tekst(w, sciezka));
}

platform::Date data(const platform::XmlNode& w, std::string_view sciezka) {
  return platform::ParsujDate(tekst(w, sciezka));
}

std::string kodStawki(std::string_view t) {
  const Decimal dokladna = tekst::Valex(t);
  // Rounded, a foreign rate such as 5.5 % or 4.8 % named another country's rate, or a home one.
  if (dokladna.rounded(0) != dokladna) return podstawy::StawkiVAT::StrTrim(dokladna);
  const Decimal p = dokladna.rounded(0);
  // No rate is that high: kept whole, so that the staging names it, never wrapped to another.
  if (p.abs() > Decimal(1000)) return p.toString(0);
  const long long n = p.toLongLong();
  return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

std::string kodStawkiLubSlowo(std::string_view t) {
  std::string s = platform::Lower(platform::AllTrim(std::string(t)));
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "zw" || s == "zwol") return "ZWOL";
  if (s == "np") return "NP";
  // A comma is the decimal mark ("5,5", "23,00"), not the number's end: 5,5 % is no 5 %.
  const size_t poczatek = t.find_first_not_of(" \t");
  if (poczatek == std::string_view::npos ||
      std::string_view("0123456789+-.").find(t[poczatek]) == std::string_view::npos)
    return std::string(t);
  return kodStawki(t);
}

std::string adres(const std::string& ulica, const std::string& dom, const std::string& lokal) {
  return platform::AllTrim(ulica + " " + dom + (lokal.empty() ? std::string() : "/" + lokal));
}

bool* znacznikProcedury(PlikXmlDokument& d, std::string_view kod) {
  const std::array<std::pair<std::string_view, bool*>, 14> kKody = {{{"SW", &d.lSW},
                                                                     {"EE", &d.lEE},
                                                                     {"WSTO_EE", &d.lWSTO_EE},
                                                                     {"IED", &d.lIED},
                                                                     {"TP", &d.lTP},
                                                                     {"TT_WNT", &d.lTT_WNT},
                                                                     {"TT_D", &d.lTT_D},
                                                                     {"MR_T", &d.lMR_T},
                                                                     {"MR_UZ", &d.lMR_UZ},
                                                                     {"I_42", &d.lI_42},
                                                                     {"I_63", &d.lI_63},
                                                                     {"B_SPV", &d.lB_SPV},
                                                                     {"B_SPV_DOSTAWA", &d.lB_SPV_DOSTAWA},
                                                                     {"B_SPV_PROWIZJA", &d.lB_SPV_PROWIZJA}}};
  for (const auto& [k, m] : kKody)
    if (kod == k) return m;
  return nullptr;
}

bool* znacznikGtu(PlikXmlDokument& d, std::string_view kod) {
  if (kod.size() != 6 || !kod.starts_with("GTU_") || kod[4] < '0' || kod[4] > '1' || kod[5] < '0' ||
      kod[5] > '9')
    return nullptr;
  const int n = (kod[4] - '0') * 10 + (kod[5] - '0');
  return n >= 1 && n <= 13 ? &d.lGTU[n - 1] : nullptr;
}

}  // namespace ksiegi::xml
