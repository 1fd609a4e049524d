// Invoice numbers under the company's format of the year.
#include "podstawy/stock/NumerFaktury.h"

#include <cctype>
#include <utility>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace podstawy {

namespace {
// Turns a year's number format into invoice numbers and reads the parts back out of them.
// ustawienia fetches the format and the numbering kind of a year, zrob replaces the format's
// tokens with values, and wyodrebnij goes the other way by pairing the pieces of the format with
// the pieces of the number. numer, miesiac, rok and trzeciCzlon go through wyodrebnij, and indeks
// joins such parts into a zero-padded key. No state is kept here between calls, so the methods
// need no set order, but a number has to be read under the format that made it.
struct Ustawienia {
  std::string format = NumerFaktury::kFormatRoczny;
  int numeracja = 0;
};

Ustawienia ustawienia(std::optional<int> rok) {
  // The default year is taken here, before the block below changes the host's RokKsiegowy.
  const int r = rok.value_or(platform::host().RokKsiegowy);
  Ustawienia u;
  {
    // The year's table is looked for without making its folder.
    platform::HostScope zakres;
    auto& h = platform::host();
    h.RokKsiegowy = r;
    h.KatalogDanych = h.KatalogKorzenia + std::to_string(r) + "/";
    if (!platform::TableExists("FIRMA")) return u;
  }
  platform::KontekstZbioru obszar;
  // Without a row for the year u keeps its initial values, the yearly format and numbering 0.
  if (!obszar.zapytanie("FROM FIRMA WHERE ROK={1}", {r})) return u;
  u.format = platform::FieldC(kolumny::FIRMA::FORMAT_FA);
  u.numeracja = static_cast<int>(platform::FieldN(kolumny::FIRMA::TYP_NUMER).toLongLong());
  // The numbering kind has to be read before this step, because it picks the substitute for a
  // blank FORMAT_FA: 0 the yearly format, 1 the monthly one, any other value an empty format.
  if (platform::AllTrim(u.format).empty()) {
    u.format = u.numeracja == 0   ? NumerFaktury::kFormatRoczny
               : u.numeracja == 1 ? NumerFaktury::kFormatMiesieczny
                                  : "";
  }
  return u;
}

// Replaces every occurrence from left to right and goes on behind the inserted text, so a
// replacement that itself contains co is not searched again. co must not be empty, or the search
// would match at each position without end.
void zamien(std::string& tekst, const std::string& co, const std::string& na) {
  for (size_t p = tekst.find(co); p != std::string::npos; p = tekst.find(co, p + na.size()))
    tekst.replace(p, co.size(), na);
}

// The width counts digits only and the sign goes in front of them: -5 at width 2 gives "-05". A
// longer number is not cut: 123456 at width 5 stays "123456".
std::string zZerami(long long liczba, int szerokosc) {
  std::string t = std::to_string(liczba < 0 ? -liczba : liczba);
  if (static_cast<int>(t.size()) < szerokosc) t.insert(0, static_cast<size_t>(szerokosc) - t.size(), '0');
  return liczba < 0 ? "-" + t : t;
}

bool separator(char c) { return c == '/' || c == '-'; }

struct Odcinek {
  size_t poczatek;
  std::string tekst;
};
// Cuts the text at the separators and notes where each piece begins: "12/03/2024" gives "12" at 0,
// "03" at 3 and "2024" at 6. There is always at least one piece, and two separators in a row leave
// an empty one between them, so the pieces keep their places.
std::vector<Odcinek> odcinki(const std::string& tekst) {
  std::vector<Odcinek> wynik{{0, ""}};
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (separator(tekst[i]))
      wynik.push_back({i + 1, ""});
    else
      wynik.back().tekst += tekst[i];
  }
  return wynik;
}

// Stops at the first character that is not a digit, so "12A" gives 12, and a text that is empty or
// starts with a letter gives 0.
long long liczbaZPoczatku(const std::string& tekst) {
  long long n = 0;
  for (char c : tekst) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Tells token letters from literal characters, one letter at a time and in either case; wyodrebnij
// uses it to judge what follows a token.
bool czyToken(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u == 'N' || u == 'M' || u == 'R' || u == 'Y' || u == 'C';
}
}  // namespace

void NumerFaktury::odczytajUstawienia(std::optional<int> rok) { ustawienia(rok); }

std::string NumerFaktury::format(std::optional<int> rok) { return ustawienia(rok).format; }

int NumerFaktury::preferowanaNumeracja(std::optional<int> rok) { return ustawienia(rok).numeracja; }

bool NumerFaktury::formatZawieraMiesiac(std::optional<int> rok) {
  const std::string f = format(rok);
  return f.find("MM") != std::string::npos || f.find("mm") != std::string::npos;
}

// With the yearly default format, year 2024, number 12 and no third member the text becomes "
// 00012/2024/", and trimming and dropping the last slash leave "00012/2024".
std::string NumerFaktury::zrob(int rok, int miesiac, long long numer,
                               const std::optional<std::string>& trzeciCzlon,
                               std::optional<std::string> fmt) {
  std::string t = fmt ? *fmt : format(rok);
  // Longest tokens go first; starting with "NN" would split "NNNNN" into two numbers and a stray
  // letter. The year tokens below follow the same order, four letters before two.
  for (int szerokosc = 5; szerokosc >= 2; --szerokosc) {
    zamien(t, std::string(static_cast<size_t>(szerokosc), 'N'), zZerami(numer, szerokosc));
    zamien(t, std::string(static_cast<size_t>(szerokosc), 'n'), std::to_string(numer));
  }
  zamien(t, "MM", zZerami(miesiac, 2));
  zamien(t, "mm", std::to_string(miesiac));
  zamien(t, "RRRR", zZerami(rok, 4));
  zamien(t, "YYYY", zZerami(rok, 4));
  zamien(t, "RR", zZerami(rok % 100, 2));
  zamien(t, "YY", zZerami(rok % 100, 2));
  // The third member goes in last because it is free text: letters such as "RR" in it would
  // otherwise be replaced by the year.
  zamien(t, "CCCCCCCCC", platform::AllTrim(trzeciCzlon.value_or("")));
  t = platform::AllTrim(t);
  while (!t.empty() && t.back() == '/') t.pop_back();
  return t;
}

platform::Value NumerFaktury::wyodrebnij(std::optional<std::string> numer, const std::string& czesc,
                                         std::optional<std::string> fmt) {
  std::optional<int> rokWiersza;
  // An omitted number and an empty one both take the format of the row's year, but only the
  // omitted one is filled from FAKTURA; an empty one stays empty.
  if (!numer || numer->empty()) {
    if (platform::Wybrany() != 0 && platform::IsFieldVar(kolumny::OBROTYD::ROK))
      rokWiersza = static_cast<int>(platform::FieldN(kolumny::OBROTYD::ROK).toLongLong());
    if (!numer && platform::Wybrany() != 0 && platform::IsFieldVar(kolumny::OBROTYD::FAKTURA))
      numer = platform::FieldC(kolumny::OBROTYD::FAKTURA);
  }
  // Both texts are trimmed so that their positions agree: the default formats begin with blanks
  // that a finished number no longer has.
  const std::string f = platform::AllTrim(fmt ? *fmt : format(rokWiersza));
  const std::string t = platform::AllTrim(numer.value_or(""));
  std::string litera = platform::Upper(czesc);
  // Callers ask for the year as "R" whichever letters the format uses; a format with "YY" is
  // searched for the Y tokens, so an R beside them can be a literal.
  if (litera == "R" && f.find("YY") != std::string::npos) litera = "Y";
  const std::string fu = platform::Upper(f);
  std::vector<std::string> tokeny;
  if (litera == "Y")
    tokeny = {"YYYY", "YY"};
  else if (litera == "R")
    tokeny = {"RRRR", "RR"};
  else if (litera == "C")
    tokeny = {"CCCCCCCCC"};
  else if (litera == "M")
    tokeny = {"MM"};
  else if (litera == "N")
    tokeny = {"NNNNN", "NNNN", "NNN", "NN"};
  size_t p = std::string::npos, dlugosc = 0;
  // The tokens are listed from long to short, so the first hit also gives the token's full width.
  for (const auto& token : tokeny) {
    p = fu.find(token);
    if (p != std::string::npos) {
      dlugosc = token.size();
      break;
    }
  }
  std::string zebrane;
  if (p != std::string::npos) {
    const auto formatu = odcinki(fu);
    const auto numeru = odcinki(t);
    // Finds the piece of the format that holds the token; the piece with the same index in the
    // number is then read, however long the pieces before it have become.
    size_t k = 0;
    while (k + 1 < formatu.size() && formatu[k + 1].poczatek <= p) ++k;
    if (k < numeru.size()) {
      const std::string& wzor = formatu[k].tekst;
      const std::string& tekst = numeru[k].tekst;
      const size_t od = p - formatu[k].poczatek;
      const std::string dalej = wzor.substr(od + dlugosc);
      // Under "NNNNNFV" the number "123456FV" loses two closing characters and gives "123456", one
      // digit more than the token. Under "YYYYR" the R counts as a token letter, so just four
      // characters of "2024R" are read.
      bool tylkoStale = true;
      for (char c : dalej) tylkoStale = tylkoStale && !czyToken(c);
      if (od < tekst.size()) {
        // The part runs to the literal characters that close its piece; beside other tokens it keeps
        // its token's width.
        if (tylkoStale)
          zebrane = tekst.substr(
              od, tekst.size() - od > dalej.size() ? tekst.size() - od - dalej.size() : tekst.size() - od);
        else
          zebrane = tekst.substr(od, dlugosc);
      }
    }
  }
  if (litera == "C") return zebrane;
  long long wartosc = liczbaZPoczatku(zebrane);
  // Two-digit years are put in this century: 24 becomes 2024. A year that could not be read is 0
  // at this point and so comes out as 2000.
  if ((litera == "R" || litera == "Y") && wartosc >= 0 && wartosc <= 99) wartosc += 2000;
  return wartosc;
}

namespace {
long long liczbaCzesci(const std::optional<std::string>& tekst, const char* czesc,
                       const std::optional<std::string>& format) {
  const platform::Value v = NumerFaktury::wyodrebnij(tekst, czesc, format);
  return v.isNumber() ? v.asNumber().toLongLong() : 0;
}
}  // namespace

long long NumerFaktury::numer(const std::optional<std::string>& tekst,
                              const std::optional<std::string>& format) {
  return liczbaCzesci(tekst, "N", format);
}
long long NumerFaktury::miesiac(const std::optional<std::string>& tekst,
                                const std::optional<std::string>& format) {
  return liczbaCzesci(tekst, "M", format);
}
long long NumerFaktury::rok(const std::optional<std::string>& tekst,
                            const std::optional<std::string>& format) {
  return liczbaCzesci(tekst, "R", format);
}
std::string NumerFaktury::trzeciCzlon(std::optional<std::string> tekst, std::optional<std::string> format) {
  const platform::Value v = wyodrebnij(std::move(tekst), "C", std::move(format));
  return v.isText() ? v.asText() : std::string();
}

// A numeric year makes the key from the arguments: 2024, 3, 12 gives "20240300012" under monthly
// numbering and "20240000012" under yearly. Otherwise the row decides, and the month and number
// arguments are overwritten.
std::string NumerFaktury::indeks(const platform::Value& rokArg, std::optional<int> miesiacArg,
                                 std::optional<long long> numerArg) {
  long long r = 0, m = miesiacArg.value_or(0);
  std::optional<long long> n = numerArg;
  if (!rokArg.isNumber()) {
    const std::string faktura = platform::AllTrim(platform::FieldC(kolumny::OBROTYD::FAKTURA));
    const long long rokWiersza = platform::FieldN(kolumny::OBROTYD::ROK).toLongLong();
    // Eleven zeros, the length of a normal key of 4 + 2 + 5 digits.
    if (faktura.empty() || rokWiersza == 0) return "00000000000";
    // The settings are read once and their format is handed to the three readers, so the parts
    // come from one and the same format.
    const Ustawienia u = ustawienia(static_cast<int>(rokWiersza));
    r = rok(faktura, u.format);
    m = u.numeracja == 0 ? 0 : miesiac(faktura, u.format);
    n = numer(faktura, u.format);
  } else {
    r = rokArg.asNumber().toLongLong();
    if (preferowanaNumeracja(static_cast<int>(r)) == 0) m = 0;
  }
  std::string klucz = zZerami(r, 4) + zZerami(m, 2);
  if (n) klucz += zZerami(*n, 5);
  return klucz;
}

std::string NumerFaktury::doWyszukiwania(const std::string& numer) {
  return platform::Fill(platform::AllTrim(numer), 45);
}

namespace {
// The last three methods listed have their bodies in NumerFakturyKontrola.cpp; their registration
// is kept here with the rest.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("NumerFaktury")
        .classMethod("odczytajUstawienia", &NumerFaktury::odczytajUstawienia)
        .classMethod("format", &NumerFaktury::format)
        .classMethod("preferowanaNumeracja", &NumerFaktury::preferowanaNumeracja)
        .classMethod("formatZawieraMiesiac", &NumerFaktury::formatZawieraMiesiac)
        .classMethod("zrob", &NumerFaktury::zrob)
        .classMethod("wyodrebnij", &NumerFaktury::wyodrebnij)
        .classMethod("numer", &NumerFaktury::numer)
        .classMethod("miesiac", &NumerFaktury::miesiac)
        .classMethod("rok", &NumerFaktury::rok)
        .classMethod("trzeciCzlon", &NumerFaktury::trzeciCzlon)
        .classMethod("indeks", &NumerFaktury::indeks)
        .classMethod("doWyszukiwania", &NumerFaktury::doWyszukiwania)
        .classMethod("walidujFormat", &NumerFaktury::walidujFormat)
        .classMethod("sprawdzCzyMoznaZmienic", &NumerFaktury::sprawdzCzyMoznaZmienic)
        .classMethod("sprawdzCzyZachowanaCiaglosc", &NumerFaktury::sprawdzCzyZachowanaCiaglosc)};
}  // namespace

}  // namespace podstawy
