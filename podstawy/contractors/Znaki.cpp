// Character-level helpers of the identifier checks.
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

std::vector<std::string> ZnakiUtf8(std::string_view tekst) {
  std::vector<std::string> znaki;
  size_t i = 0;
  while (i < tekst.size()) {
    auto bajt = static_cast<unsigned char>(tekst[i]);
    size_t dlugosc = bajt < 0x80           ? 1
                     : (bajt >> 5) == 0x6  ? 2
                     : (bajt >> 4) == 0xE  ? 3
                     : (bajt >> 3) == 0x1E ? 4
                                           : 1;
    size_t j = 1;
    while (j < dlugosc && i + j < tekst.size() && (static_cast<unsigned char>(tekst[i + j]) & 0xC0) == 0x80)
      ++j;
    znaki.emplace_back(tekst.substr(i, j));
    i += j;
  }
  return znaki;
}

int WartoscCyfry(std::string_view znak) {
  return znak.size() == 1 && znak[0] >= '0' && znak[0] <= '9' ? znak[0] - '0' : -1;
}

bool JestCyfra(std::string_view znak) { return WartoscCyfry(znak) >= 0; }

long long WartoscTekstu(std::string_view tekst) {
  size_t i = 0;
  while (i < tekst.size() && tekst[i] == ' ') ++i;
  bool ujemna = false;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) ujemna = tekst[i++] == '-';
  long long wartosc = 0;
  for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9'; ++i) {
    if (wartosc > 99999999999999999LL) break;  // a number text this long is not an identifier part
    wartosc = wartosc * 10 + (tekst[i] - '0');
  }
  return ujemna ? -wartosc : wartosc;
}

std::string BezZnakow(std::string_view tekst, std::string_view usuwane) {
  std::string wynik;
  wynik.reserve(tekst.size());
  for (char c : tekst) {
    if (usuwane.find(c) == std::string_view::npos) wynik += c;
  }
  return wynik;
}

std::string BezPolskichZnakow(std::string_view tekst) {
  static constexpr std::string_view kPolskie[][2] = {
      {"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
      {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
      {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
  std::string wynik;
  for (const auto& znak : ZnakiUtf8(tekst)) {
    std::string_view zamiana = znak;
    for (const auto& para : kPolskie) {
      if (para[0] == znak) zamiana = para[1];
    }
    wynik += zamiana;
  }
  return wynik;
}

}  // namespace podstawy
