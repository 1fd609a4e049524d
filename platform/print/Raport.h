// What a report printout is: its title block (the company, the period, the filter in force), its
// columns and its page orientation. The rows come later, one at a time, to WydrukRaportu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/FormatKomorki.h"
#include "platform/print/PdfPages.h"

namespace platform {

// The company as a printout heads it.
struct FirmaNaWydruku {
  std::string nazwa;
  std::string adres;  // one line
  std::string nip;
  // The open company (host().oFirma); empty when none is open.
  static FirmaNaWydruku biezaca();
};

struct KolumnaRaportu {
  KolumnaRaportu(std::string naglowek, double szerokosc, FormatKomorki format = FormatKomorki::Tekst,
                 bool sumowana = false)
      : naglowek(std::move(naglowek)), szerokosc(szerokosc), format(format), sumowana(sumowana) {}

  std::string naglowek;  // "\n" (or the browsers' "\r") between the heading's lines
  double szerokosc;      // relative: the columns share the page's width in these proportions
  FormatKomorki format;
  bool sumowana;                         // totalled in the group subtotals and the report's totals
  std::optional<Wyrownanie> wyrownanie;  // default: amounts and numbers to the right, the rest left

  Wyrownanie wyrownanieKomorek() const;
};

struct Raport {
  std::string tytul;
  std::string okres;                    // "marzec 2024", "01.03.2024 - 31.03.2024"; "" prints no period line
  std::string filtr;                    // the filter in force, in words; "" prints no filter line
  std::optional<FirmaNaWydruku> firma;  // none: the open company's
  Orientacja orientacja = Orientacja::Pionowa;
  std::vector<KolumnaRaportu> kolumny;
};

}  // namespace platform
