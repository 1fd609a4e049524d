// Amounts and numbers of import files: read from the start of the text, never guessed from its middle.
#include "ksiegi/import/Konwersje.h"

#include <cctype>
#include <string>

#include "platform/core/Text.h"

namespace ksiegi::tekst {

namespace {

constexpr std::string_view kTwardaSpacja = "\xC2\xA0";
constexpr std::string_view kWaskaSpacja = "\xE2\x80\xAF";

}  // namespace

platform::Decimal Valex(std::string_view tekst) {
  // A spreadsheet's no-break space (or narrow one) groups thousands as a blank does.
  std::string twardeSpacje;
  if (tekst.find(kTwardaSpacja) != std::string_view::npos ||
      tekst.find(kWaskaSpacja) != std::string_view::npos) {
    twardeSpacje = platform::Replace(platform::Replace(tekst, kTwardaSpacja, " "), kWaskaSpacja, " ");
    tekst = twardeSpacje;
  }
  std::string liczba;
  size_t i = 0;
  while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) {
    liczba += tekst[i++];
    // Some programs print the sign apart from the number ("- 100,00"): it still signs it.
    while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  }
  // The decimal mark is the last of the points and commas when both kinds stand in the number
  // ("1.234,56", "1,234.56"), none when one kind stands more than once ("1.234.567"); the others group
  // thousands, as blanks do.
  size_t koniec = i;
  while (koniec < tekst.size() && (std::isdigit(static_cast<unsigned char>(tekst[koniec])) ||
                                   tekst[koniec] == '.' || tekst[koniec] == ',' || tekst[koniec] == ' '))
    ++koniec;
  const std::string_view cyfryIZnaki = tekst.substr(i, koniec - i);
  const size_t ostatni = cyfryIZnaki.find_last_of(".,");
  size_t dziesietny = std::string_view::npos;
  if (ostatni != std::string_view::npos) {
    const char znak = cyfryIZnaki[ostatni];
    const char inny = znak == '.' ? ',' : '.';
    if (cyfryIZnaki.find(inny) != std::string_view::npos || cyfryIZnaki.find(znak) == ostatni)
      dziesietny = i + ostatni;
  }
  bool cyfry = false;
  for (; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      liczba += c;
      cyfry = true;
    } else if (i == dziesietny) {
      liczba += '.';
    } else if ((c == '.' || c == ',' || c == ' ') && cyfry && i < dziesietny) {
      continue;  // a mark or a blank grouping thousands
    } else {
      break;
    }
  }
  if (!cyfry) return {};
  if (liczba.back() == '.') liczba.pop_back();
  return platform::Decimal::tryParse(liczba).value_or(platform::Decimal());
}

int Liczba(std::string_view tekst) {
  size_t i = 0;
  while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  bool minus = false;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) minus = tekst[i++] == '-';
  long long n = 0;
  for (; i < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[i])); ++i) {
    n = n * 10 + (tekst[i] - '0');
    if (n > 1'000'000'000) return 0;  // no register, column or account is that long
  }
  return static_cast<int>(minus ? -n : n);
}

}  // namespace ksiegi::tekst
