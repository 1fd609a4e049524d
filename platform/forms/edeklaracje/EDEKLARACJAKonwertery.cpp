// The frame's converters between a form's texts and an e-declaration's: countries by the company's
// country table KRAJ, tax offices by the frame's list of offices.
#include <map>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KRAJ.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"

namespace platform {

namespace {

// Converts single values between a form's texts and those of an e-declaration: dates, countries,
// tax offices, the purpose of filing and the NIP. Offices are looked up in a map built on the
// first call and kept, countries in KRAJ on each lookup. A country that is not found comes back as
// its own text, while an unknown office gives an empty code or a fallback text.
const std::map<std::string, std::string>& urzedy() {
  static const std::map<std::string, std::string> lista = [] {
    std::map<std::string, std::string> m;
    // The included file supplies the initializer itself, so its content has to be a string literal
    // expression.
    const std::string_view dane =
#include "platform/forms/edeklaracje/data/urzedy_skarbowe.inc"
        ;
    for (const std::string& linia : Split(dane, "\n")) {
      if (linia.empty() || linia[0] == '#') continue;
      const auto czesci = Split(linia, "|");
      // A line that does not split into exactly two parts at "|" is skipped; a code that occurs
      // again replaces the earlier name.
      if (czesci.size() == 2) m[czesci[0]] = czesci[1];
    }
    return m;
  }();
  return lista;
}

// An empty text does not count as digits.
bool cyfry(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// The name of the country of that code in KRAJ; "" when the table has none.
std::string nazwaKraju(const std::string& kod) {
  KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM KRAJ WHERE KRAJ={1}", {kod})) return {};
  return AllTrim(FieldC(kolumny::KRAJ::NAZWA));
}

// The code of the country of that name in KRAJ (letter case aside); "" when there is none.
std::string kodKraju(const std::string& nazwa) {
  KontekstZbioru tabela;
  if (!tabela.otworz("KRAJ", 0, 0)) return {};
  const std::string szukana = Upper(nazwa);
  // Reads the table row by row and stops at the first match; the name is trimmed and both sides
  // are in upper case.
  for (; !Eof(); Skip(1))
    if (Upper(AllTrim(FieldC(kolumny::KRAJ::NAZWA))) == szukana) return AllTrim(FieldC(kolumny::KRAJ::KRAJ));
  return {};
}

// True for an empty text as well, so the caller tests the length first.
bool litery(std::string_view t) {
  for (char c : t)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace

std::string EDEKLARACJA::PrzygotujNIP(std::string_view nip) {
  std::string wynik;
  for (char c : AllTrim(nip))
    if (c != '-' && c != ' ') wynik += c;
  // The prefix is tested after dashes and blanks are gone and in any letter case: "pl 12-34"
  // becomes "pl1234" and then "1234".
  if (StartsWith(Upper(wynik), "PL")) wynik = wynik.substr(2);
  return wynik;
}

std::string EDEKLARACJA::PrzygotujDate(std::string_view data) {
  const std::string t = AllTrim(data);
  Date d;
  // Eight digits are read as day, month, year: "31122023" gives day 31, month 12, year 2023.
  // Digits that form no date, such as "31022023", give the default Date; any other shape goes to
  // ParsujDate.
  if (t.size() == 8 && cyfry(t))
    d = Date::tryFromYmd(std::stoi(t.substr(4, 4)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(0, 2)))
            .value_or(Date());
  else
    d = ParsujDate(t);
  return d.toIso();
}

std::string EDEKLARACJA::PrzywrocDate(std::string_view tekst, std::string_view) {
  const Date d = ParsujDate(AllTrim(tekst));
  return FormatujDate(d, "DDMMRRRR");
}

std::string EDEKLARACJA::PrzygotujKodKraju(std::string_view kraj) {
  const std::string t = AllTrim(kraj);
  if (t.empty()) return {};
  // Two letters are taken as a code without asking KRAJ, so "pl" gives "PL". Anything else is
  // looked up as a name and, when not found, returned trimmed.
  if (t.size() == 2 && litery(t)) return Upper(t);
  const std::string kod = kodKraju(t);
  return kod.empty() ? t : kod;
}

std::string EDEKLARACJA::ZdekodujKodKraju(std::string_view kod) {
  const std::string t = Upper(AllTrim(kod));
  if (t.empty()) return {};
  const std::string nazwa = nazwaKraju(t);
  return nazwa.empty() ? t : nazwa;
}

std::string EDEKLARACJA::PrzygotujKodUrzedu(std::string_view urzad) {
  const std::string t = AllTrim(urzad);
  // Accepts the code alone or followed by a blank and more text: "1234 Urząd" gives "1234",
  // "12345" does not pass. The length test comes first and keeps t[4] within the text. The code is
  // not checked against the list here; SprawdzKodUrzedu does that.
  if (t.size() >= 4 && cyfry(t.substr(0, 4)) && (t.size() == 4 || t[4] == ' ')) return t.substr(0, 4);
  // Without a leading code the whole text has to equal an office's name, letter case aside.
  for (const auto& [kod, nazwa] : urzedy())
    if (Upper(nazwa) == Upper(t)) return kod;
  return {};
}

std::string EDEKLARACJA::ZdekodujKodUrzedu(std::string_view kod) {
  std::string t = AllTrim(kod);
  if (const auto it = urzedy().find(t); it != urzedy().end()) return it->second;
  // A four-digit code missing from the list is shown as itself, other text as kNieznanyUrzad.
  if (t.size() == 4 && cyfry(t)) return t;
  return std::string(kNieznanyUrzad);
}

bool EDEKLARACJA::SprawdzKodUrzedu(std::string_view kod) { return urzedy().count(AllTrim(kod)) > 0; }

std::string EDEKLARACJA::ZdekodujCelZlozenia(std::string_view kod) {
  const std::string t = AllTrim(kod);
  if (t == "1") return "złożenie deklaracji";
  if (t == "2") return "korekta deklaracji";
  return "nieznany cel złożenia";
}

bool EDEKLARACJA::SprawdzCelZlozenia(std::string_view kod) {
  const std::string t = AllTrim(kod);
  return t == "1" || t == "2";
}

void EDEKLARACJA::PobierzDanePodpisuZXMLPodpisanego(const Value&, const Value&, const Value&,
                                                    std::string& imie, std::string& nazwisko, Date& data) {
  imie.clear();
  nazwisko.clear();
  data = Date();
}

void EDEKLARACJA::WpiszDoPodgladuEdeklaracjiDanePodpisuPit11(int pozycja, int, int, std::pair<int, int>) {
  FormHost& f = formHost();
  if (!f.FMapa) return;
  // The trimming also removes the joining blank when one of the two names is empty.
  f.FMapa->P(pozycja, AllTrim(f.FormEdeklaracjaPodpisImie + " " + f.FormEdeklaracjaPodpisNazwisko));
}

}  // namespace platform
