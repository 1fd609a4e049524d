// Polish numerals: hundreds, tens and units by group of three digits, each group followed by its
// scale word (tysiąc, milion ...) in the form the group's number asks for.
#include "platform/print/KwotaSlownie.h"

#include <array>
#include <stdexcept>

namespace platform {

namespace {

// Indexed by the number itself. The empty word at 0 is skipped by dopisz, so 100 gives "sto" with
// nothing after it.
constexpr std::array<const char*, 20> kJednosci = {
    "",           "jeden",      "dwa",          "trzy",        "cztery",
    "pięć",       "sześć",      "siedem",       "osiem",       "dziewięć",
    "dziesięć",   "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
    "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
// Tens 0 and 1 stay empty because trzyCyfry takes remainders below 20 whole from kJednosci.
constexpr std::array<const char*, 10> kDziesiatki = {"",
                                                     "",
                                                     "dwadzieścia",
                                                     "trzydzieści",
                                                     "czterdzieści",
                                                     "pięćdziesiąt",
                                                     "sześćdziesiąt",
                                                     "siedemdziesiąt",
                                                     "osiemdziesiąt",
                                                     "dziewięćdziesiąt"};
constexpr std::array<const char*, 10> kSetki = {"",          "sto",        "dwieście", "trzysta",
                                                "czterysta", "pięćset",    "sześćset", "siedemset",
                                                "osiemset",  "dziewięćset"};

// The index is the power of a thousand. Seven groups hold the largest 64-bit number, which has 20
// digits, so slownie loses no digits.
const std::array<FormyWaluty, 7> kRzedy = {{{"", "", ""},
                                            {"tysiąc", "tysiące", "tysięcy"},
                                            {"milion", "miliony", "milionów"},
                                            {"miliard", "miliardy", "miliardów"},
                                            {"bilion", "biliony", "bilionów"},
                                            {"biliard", "biliardy", "biliardów"},
                                            {"trylion", "tryliony", "trylionów"}}};

const FormyWaluty kZloty = {"złoty", "złote", "złotych"};

// Puts one blank between words and none before the first; skipping empty words avoids double
// blanks.
void dopisz(std::string& tekst, std::string_view slowo) {
  if (slowo.empty()) return;
  if (!tekst.empty()) tekst += ' ';
  tekst += slowo;
}

// 1 to 999 in words.
void trzyCyfry(std::string& tekst, unsigned n) {
  dopisz(tekst, kSetki[n / 100]);
  // 342 gives "trzysta", then 42 as "czterdzieści" and "dwa"; 115 gives "sto", then 15 as the
  // single word "piętnaście".
  const unsigned reszta = n % 100;
  if (reszta < 20) {
    dopisz(tekst, kJednosci[reszta]);
  } else {
    dopisz(tekst, kDziesiatki[reszta / 10]);
    dopisz(tekst, kJednosci[reszta % 10]);
  }
}

// Splits the number into groups of three digits, lowest first, and words them from the highest
// down. 1002000 becomes the groups 0, 2, 1 and reads "jeden milion dwa tysiące"; the zero group
// adds neither digits nor a scale word.
std::string slownie(unsigned long long n) {
  if (n == 0) return "zero";
  std::array<unsigned, kRzedy.size()> grupy{};
  for (unsigned& g : grupy) {
    g = static_cast<unsigned>(n % 1000);
    n /= 1000;
  }
  std::string tekst;
  // The index is unsigned, so it is tested before it is lowered; a plain i >= 0 test would never
  // end.
  for (size_t i = grupy.size(); i-- > 0;) {
    if (grupy[i] == 0) continue;
    trzyCyfry(tekst, grupy[i]);
    if (i > 0) dopisz(tekst, FormaPoLiczbie(grupy[i], kRzedy[i]));
  }
  return tekst;
}

}  // namespace

// The result refers into `formy`, so it must not outlive the forms passed in. 22 takes kilka,
// while 12 and 112 take wiele, because the last two digits are checked as well as the last one.
const std::string& FormaPoLiczbie(unsigned long long liczba, const FormyWaluty& formy) {
  if (liczba == 1) return formy.jeden;
  const unsigned long long jednosci = liczba % 10;
  const unsigned long long nastki = liczba % 100;
  if (jednosci >= 2 && jednosci <= 4 && !(nastki >= 12 && nastki <= 14)) return formy.kilka;
  return formy.wiele;
}

std::string LiczbaSlownie(long long liczba) {
  // Negated as unsigned, since the lowest long long has no positive counterpart and negating it as
  // signed would overflow.
  const unsigned long long modul =
      liczba < 0 ? 0ULL - static_cast<unsigned long long>(liczba) : static_cast<unsigned long long>(liczba);
  return (liczba < 0 ? "minus " : "") + slownie(modul);
}

std::string KwotaSlownie(const Decimal& kwota, const FormyWaluty& waluta) {
  // Below 10^16 the amount times 100 stays below 10^18, which a long long holds. The limit is
  // tested on the rounded amount, so one that only rounds up to 10^16 is refused too.
  static const Decimal kGranica = Decimal::parse("10000000000000000");
  const Decimal zaokraglona = Zaokraglij(kwota, 2).abs();
  if (zaokraglona >= kGranica) {
    throw std::out_of_range("Kwota " + kwota.toString(2, ',') + " jest zbyt duża, by zapisać ją słownie");
  }
  // The whole amount is counted in hundredths, so both parts come from one integer: 123.45 gives
  // 12345, then 123 and 45.
  const auto wszystkie = static_cast<unsigned long long>((zaokraglona * Decimal(100)).toLongLong());
  const unsigned long long calosc = wszystkie / 100;
  const unsigned setne = static_cast<unsigned>(wszystkie % 100);
  // An amount that rounds to nothing, such as -0.004, gets no "minus".
  std::string tekst = (kwota.sign() < 0 && wszystkie != 0) ? "minus " : "";
  tekst += slownie(calosc);
  // The currency's form follows the whole units alone: 2.50 gives "dwa złote 50/100".
  dopisz(tekst, FormaPoLiczbie(calosc, waluta));
  tekst += ' ';
  tekst += static_cast<char>('0' + setne / 10);
  tekst += static_cast<char>('0' + setne % 10);
  tekst += "/100";
  return tekst;
}

std::string KwotaSlownie(const Decimal& kwota, std::string_view waluta) {
  if (waluta.empty() || waluta == "PLN") return KwotaSlownie(kwota, kZloty);
  const std::string nazwa(waluta);
  // A code or foreign name is not declined, so the same word serves as all three forms.
  return KwotaSlownie(kwota, FormyWaluty{nazwa, nazwa, nazwa});
}

}  // namespace platform
