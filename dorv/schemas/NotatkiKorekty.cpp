// Splitting a correction's notes.
#include "dorv/schemas/NotatkiKorekty.h"

#include "platform/core/Text.h"

namespace dorv {

std::array<std::string, 2> NotatkiKorekty::dekoduj(std::string_view notatki) {
  static constexpr std::string_view kBylo = "Było:";
  static constexpr std::string_view kWinno = "Winno być:";
  std::string_view przed = notatki;
  std::string_view po;
  for (size_t i = notatki.find(kWinno); i != std::string_view::npos; i = notatki.find(kWinno, i + 1))
    if (i == 0 || notatki[i - 1] == '\n') {
      przed = notatki.substr(0, i);
      po = notatki.substr(i + kWinno.size());
      break;
    }
  std::string bylo = platform::AllTrim(przed);
  if (platform::StartsWith(bylo, kBylo)) bylo = platform::AllTrim(bylo.substr(kBylo.size()));
  return {bylo, platform::AllTrim(po)};
}

}  // namespace dorv
