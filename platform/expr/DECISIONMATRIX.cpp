// The rule table: reading a rule file into rules of condition cells and outputs, and applying them to
// input pairs or to the current row of a work area.
#include "platform/expr/DECISIONMATRIX.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/core/PlikiRdzenia.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/expr/NameTable.h"

namespace platform {

namespace {

// One alternative of a cell: a value, or a range with either end open.
struct Przedzial {
  std::optional<Value> od;  // a single value has od == doo
  std::optional<Value> doo;
};

// A default cell fits any value. Otherwise the alternatives are tried as an "or", and zaprzeczona
// turns round the result of the whole list, not of one alternative.
struct Komorka {
  bool dowolna = true;
  bool zaprzeczona = false;
  std::vector<Przedzial> przedzialy;
};

// The expression's names, bound to slots of the matrix's own list: a variable or (execute) a column of
// the selected work area, decided when evaluated.
class Nazwy final : public FieldScope {
 public:
  // Keeps a reference to the matrix's list, so the expressions of all rules in a file number their
  // names in one common slot space.
  explicit Nazwy(std::vector<std::string>& lista) : lista_(lista) {}
  int bind(std::string_view alias, std::string_view name) override {
    const std::string a = NameKey(alias);
    // An alias other than an empty one or FIELD is refused. Past this check any name gets a slot,
    // even one that exists nowhere; that shows up only in WierszMacierzy::field, when the
    // expression is evaluated.
    if (!a.empty() && a != "FIELD") return -1;
    const std::string key = NameKey(name);
    auto it = std::find(lista_.begin(), lista_.end(), key);
    if (it != lista_.end()) return static_cast<int>(it - lista_.begin());
    lista_.push_back(key);
    return static_cast<int>(lista_.size()) - 1;
  }

 private:
  std::vector<std::string>& lista_;
};

// Resolves slots back to names and values during execute. It refers to the live variable map, so a
// value stored by one SET is seen by the expressions evaluated after it.
class WierszMacierzy final : public Row {
 public:
  WierszMacierzy(const std::vector<std::string>& nazwy, const std::map<std::string, Value>& zmienne)
      : nazwy_(nazwy), zmienne_(zmienne) {}
  const Value& field(int slot, Value& scratch) const override {
    const std::string& nazwa = nazwy_[static_cast<size_t>(slot)];
    auto it = zmienne_.find(nazwa);
    // A variable hides a column of the same name, because the map is asked first.
    if (it != zmienne_.end()) return it->second;
    if (Wybrany() != 0 && IsFieldVar(nazwa)) {
      scratch = FieldGet(nazwa);
      return scratch;
    }
    throw ExpressionError("Reguła odwołuje się do nieznanej nazwy " + nazwa);
  }

 private:
  const std::vector<std::string>& nazwy_;
  const std::map<std::string, Value>& zmienne_;
};

// Turns one end of a condition into a typed value. Empty text gives none, which the RULE code
// takes as an open end of a range or, for a single value, as an error. The tests run from the
// narrowest form to the widest: logical, date, number, then text.
std::optional<Value> Wartosc(const std::string& tekst) {
  if (tekst.empty()) return std::nullopt;
  const std::string u = Upper(tekst);
  if (u == ".T.") return Value(true);
  if (u == ".F.") return Value(false);
  // The shape is checked before parsing, and a text of this shape that yields an empty date still
  // goes on to the number and text tests.
  if (tekst.size() == 10 && tekst[4] == '-' && tekst[7] == '-') {
    Date d = ParsujDate(tekst);
    if (!d.isEmpty()) return Value(d);
  }
  if (auto n = Decimal::tryParse(tekst)) return Value(*n);
  // Stored in upper case, since Porownaj folds just its first argument.
  return Value(u);
}

// -1, 0, 1, or none when the two cannot be compared (other types).
std::optional<int> Porownaj(const Value& a, const Value& b) {
  // The order of arguments matters: a is the input value and b comes from a cell. Both must be of
  // the same kind, as no conversion between numbers, dates, logicals and texts is tried.
  if (a.isNumber() && b.isNumber()) {
    auto c = a.asNumber() <=> b.asNumber();
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.isDate() && b.isDate()) {
    auto c = a.asDate() <=> b.asDate();
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Logicals have no order here: unequal ones give 1, which is enough to fail the upper end of a
  // single value.
  if (a.isLogical() && b.isLogical()) return a.asLogical() == b.asLogical() ? 0 : 1;
  if (a.isText() && b.isText()) {
    const std::string x = Upper(AllTrim(a.asText()));
    const std::string& y = b.asText();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return std::nullopt;
}

// Tests one input against one cell. For 11..20 an input of 15 compares as 1 and -1 and is a hit,
// while 25 compares as 1 and 1 and is not.
bool Pasuje(const Komorka& k, const Value& v) {
  if (k.dowolna) return true;
  bool trafiona = false;
  if (!v.isNil()) {
    for (const Przedzial& p : k.przedzialy) {
      // An open end acts as a comparison that succeeds: 1 for the lower end, -1 for the upper. A
      // value of another type gives none and so misses this alternative.
      std::optional<int> dolna = p.od ? Porownaj(v, *p.od) : std::optional<int>(1);
      std::optional<int> gorna = p.doo ? Porownaj(v, *p.doo) : std::optional<int>(-1);
      if (dolna && gorna && *dolna >= 0 && *gorna <= 0) {
        trafiona = true;
        break;
      }
    }
  }
  // Negation as "not equal": for "!1,3" an input of 2 is no hit, and false != true lets it pass.
  // NIL and values of another type are no hits either, so a negated cell accepts them.
  return trafiona != k.zaprzeczona;
}

// The quoted texts of a REQUIRE line after its name.
std::vector<std::string> Teksty(const std::string& reszta,
                                const std::function<void(const std::string&)>& blad) {
  std::vector<std::string> teksty;
  size_t i = 0;
  while (i < reszta.size()) {
    if (reszta[i] == ' ' || reszta[i] == '\t') {
      ++i;
      continue;
    }
    if (reszta[i] != '"') blad("oczekiwano tekstu w cudzysłowie");
    size_t koniec = reszta.find('"', i + 1);
    if (koniec == std::string::npos) blad("niezamknięty tekst");
    teksty.push_back(reszta.substr(i + 1, koniec - i - 1));
    i = koniec + 1;
  }
  return teksty;
}

// Carries a finished message from the blad lambda out of the nested parsing to the handler at the
// end of loadText.
struct BladPliku {
  std::string tekst;
};

}  // namespace

// The cell at index i tests the input column at index i; loadText refuses a rule whose cell count
// differs from the INPUT line, and both matching loops index by that.
struct DECISIONMATRIX::Regula {
  std::vector<Komorka> komorki;
  std::vector<Wymaganie> wymagania;
  struct Akcja {
    bool dodaj = false;  // ADD into a cell, else SET a variable
    std::string zmienna;
    size_t wiersz = 0, kolumna = 0;  // from 1
    std::shared_ptr<Expression> wyrazenie;
  };
  std::vector<Akcja> akcje;
  int linia = 0;
};

// Defined here, where Regula is complete, because the header only declares it and the vector of
// rules needs the full type to be destroyed.
DECISIONMATRIX::DECISIONMATRIX() = default;
DECISIONMATRIX::~DECISIONMATRIX() = default;

// A file on disk wins over the built-in one of the same name. When neither is found, just the
// error text changes: loadText is not reached, so rules loaded before stay in place.
bool DECISIONMATRIX::load(const std::string& sciezka, bool wbudowany) {
  std::ifstream plik(sciezka, std::ios::binary);
  if (plik) {
    std::ostringstream tekst;
    tekst << plik.rdbuf();
    return loadText(tekst.str(), sciezka);
  }
  if (wbudowany) {
    if (auto tekst = WbudowanyPlikRdzenia(sciezka)) return loadText(*tekst, sciezka);
  }
  blad_ = "Brak pliku reguł " + sciezka;
  return false;
}

// Replaces the rules but leaves zmienne_ alone, so variables set before loading are kept. INPUT
// fixes the columns, each RULE opens a rule, and REQUIRE, SET and ADD lines attach to the latest
// one. The first error abandons the whole text.
bool DECISIONMATRIX::loadText(std::string_view tekst, std::string_view nazwa) {
  wejscia_.clear();
  reguly_.clear();
  blad_.clear();
  nazwy_.clear();
  std::istringstream in{std::string(tekst)};
  std::string linia;
  int nr = 0;
  // Captures nr by reference, so the message names the line being read at the moment of the error.
  auto blad = [&](const std::string& co) {
    throw BladPliku{"Błąd w pliku reguł " + std::string(nazwa) + ", wiersz " + std::to_string(nr) + ": " +
                    co};
  };
  try {
    while (std::getline(in, linia)) {
      ++nr;
      // The file is read in binary mode, so a CR LF ending leaves its CR here.
      if (!linia.empty() && linia.back() == '\r') linia.pop_back();
      const std::string t = AllTrim(linia);
      if (t.empty() || t[0] == '#') continue;
      const size_t spacja = t.find_first_of(" \t");
      const std::string slowo = Upper(t.substr(0, spacja));
      const std::string reszta = spacja == std::string::npos ? "" : AllTrim(t.substr(spacja));
      std::istringstream slowa(reszta);
      std::vector<std::string> w;
      // Words are split on white space, so a condition cell cannot contain a space.
      for (std::string s; slowa >> s;) w.push_back(s);
      if (slowo == "INPUT") {
        if (!wejscia_.empty() || !reguly_.empty()) blad("INPUT może wystąpić raz, przed regułami");
        if (w.empty()) blad("INPUT bez kolumn");
        for (const std::string& s : w) wejscia_.push_back(Upper(s));
      } else if (slowo == "RULE") {
        if (wejscia_.empty()) blad("RULE przed INPUT");
        if (w.size() != wejscia_.size())
          blad("reguła ma " + std::to_string(w.size()) + " warunków, a wejść jest " +
               std::to_string(wejscia_.size()));
        Regula r;
        r.linia = nr;
        for (std::string s : w) {
          Komorka k;
          // "-" keeps the defaults of Komorka, which accept any value.
          if (s != "-") {
            k.dowolna = false;
            if (s[0] == '!') {
              k.zaprzeczona = true;
              s = s.substr(1);
            }
            // "0,11..20" splits into "0" and "11..20". A lone "!" leaves nothing to split and is
            // caught below by the check for an empty list.
            std::istringstream alternatywy(s);
            for (std::string a; std::getline(alternatywy, a, ',');) {
              Przedzial p;
              // "2020-10-01.." gives a lower end and an empty upper text, hence an open end;
              // "..2020-09-30" gives the reverse. Bare ".." has neither end and is refused.
              size_t kropki = a.find("..");
              if (kropki == std::string::npos) {
                p.od = Wartosc(a);
                if (!p.od) blad("pusty warunek");
                p.doo = p.od;
              } else {
                p.od = Wartosc(a.substr(0, kropki));
                p.doo = Wartosc(a.substr(kropki + 2));
                if (!p.od && !p.doo) blad("przedział bez obu końców");
              }
              k.przedzialy.push_back(std::move(p));
            }
            if (k.przedzialy.empty()) blad("pusty warunek");
          }
          r.komorki.push_back(std::move(k));
        }
        reguly_.push_back(std::move(r));
      } else if (slowo == "REQUIRE" || slowo == "SET" || slowo == "ADD") {
        if (reguly_.empty()) blad(slowo + " poza regułą");
        Regula& r = reguly_.back();
        if (w.empty()) blad(slowo + " bez nazwy");
        const std::string cel = w[0];
        // Cut from the original text rather than joined from the words, so spacing inside quoted
        // texts survives.
        const std::string wyrazenie = AllTrim(reszta.substr(reszta.find(cel) + cel.size()));
        if (slowo == "REQUIRE") {
          r.wymagania.push_back({Upper(cel), Teksty(wyrazenie, blad)});
          // REQUIRE holds no expression, so it skips the compiling below.
          continue;
        }
        Regula::Akcja a;
        a.dodaj = slowo == "ADD";
        if (a.dodaj) {
          // For aTabela[2,5] the bracket is at 7 and the comma at 9 in a text of 12 characters, so
          // the row is the 1 character from 8 and the column the 1 character from 10. The target
          // is one word: a space after the comma would split it.
          size_t nawias = cel.find('[');
          size_t przecinek = cel.find(',');
          if (nawias == std::string::npos || przecinek == std::string::npos || cel.back() != ']')
            blad("oczekiwano ADD tablica[wiersz,kolumna] wyrażenie");
          a.zmienna = NameKey(cel.substr(0, nawias));
          // std::stoul throws for text that is no number or is too large; this turns it into an
          // error with the line.
          try {
            a.wiersz = std::stoul(cel.substr(nawias + 1, przecinek - nawias - 1));
            a.kolumna = std::stoul(cel.substr(przecinek + 1, cel.size() - przecinek - 2));
          } catch (...) {
            blad("niepoprawny numer komórki " + cel);
          }
          // execute subtracts 1 from these unsigned numbers, so 0 would wrap round.
          if (a.wiersz == 0 || a.kolumna == 0) blad("komórki liczy się od 1: " + cel);
        } else {
          a.zmienna = NameKey(cel);
        }
        if (wyrazenie.empty()) blad(slowo + " bez wyrażenia");
        Nazwy zakres(nazwy_);
        // tryCompile reports the cause itself and returns none; blad then adds the place in the
        // rule file.
        auto skompilowane = Expression::tryCompile(wyrazenie, zakres);
        if (!skompilowane) blad("niepoprawne wyrażenie " + wyrazenie.substr(0, 60));
        a.wyrazenie = std::make_shared<Expression>(std::move(*skompilowane));
        r.akcje.push_back(std::move(a));
      } else {
        blad("nieznane słowo " + slowo.substr(0, 30));
      }
    }
    if (wejscia_.empty()) blad("brak INPUT");
  } catch (const BladPliku& b) {
    // After an error no half-read rules remain: whatIsRequired then gives an empty list and
    // execute gives defaultValue.
    wejscia_.clear();
    reguly_.clear();
    blad_ = b.tekst;
    return false;
  }
  return true;
}

// Uses the same NameKey form as SET, ADD and the expressions, so all of them meet on one map key.
void DECISIONMATRIX::ustaw(std::string_view nazwa, Value wartosc) {
  zmienne_[NameKey(nazwa)] = std::move(wartosc);
}

Value DECISIONMATRIX::zmienna(std::string_view nazwa) const {
  auto it = zmienne_.find(NameKey(nazwa));
  return it == zmienne_.end() ? Value() : it->second;
}

// Works from the given pairs alone, without the variables or the work area. Names that are no
// input column are ignored, an input with no pair stays NIL, and of two pairs with the same name
// the first counts.
std::vector<DECISIONMATRIX::Wymaganie> DECISIONMATRIX::whatIsRequired(const Dane& dane) const {
  std::vector<Value> wartosci(wejscia_.size());
  for (size_t i = 0; i < wejscia_.size(); ++i) {
    for (const auto& [nazwa, wartosc] : dane) {
      if (NameKey(nazwa) == wejscia_[i]) {
        wartosci[i] = wartosc;
        break;
      }
    }
  }
  std::vector<Wymaganie> wynik;
  for (const Regula& r : reguly_) {
    bool pasuje = true;
    for (size_t i = 0; i < r.komorki.size() && pasuje; ++i) pasuje = Pasuje(r.komorki[i], wartosci[i]);
    if (!pasuje) continue;
    for (const Wymaganie& w : r.wymagania) {
      // Rows are merged by name: two fitting rules that require NETTO22 for different reasons give
      // one row with two reasons.
      auto it =
          std::find_if(wynik.begin(), wynik.end(), [&](const Wymaganie& x) { return x.nazwa == w.nazwa; });
      if (it == wynik.end()) {
        wynik.push_back({w.nazwa, {}});
        // Taken afresh, because push_back may have moved the elements.
        it = wynik.end() - 1;
      }
      for (const std::string& p : w.powody) {
        if (std::find(it->powody.begin(), it->powody.end(), p) == it->powody.end()) it->powody.push_back(p);
      }
    }
  }
  return wynik;
}

// The inputs are read once, before the first rule, so a SET can change what later expressions read
// but not which rules fit. If an action throws, the changes made by earlier actions stay.
Value DECISIONMATRIX::execute() {
  std::vector<Value> wartosci(wejscia_.size());
  if (Wybrany() != 0) {
    for (size_t i = 0; i < wejscia_.size(); ++i) {
      // An input that is not a column of the area stays NIL, even if a variable has that name.
      if (IsFieldVar(wejscia_[i])) wartosci[i] = FieldGet(wejscia_[i]);
    }
  }
  bool zastosowana = false;
  for (const Regula& r : reguly_) {
    bool pasuje = true;
    for (size_t i = 0; i < r.komorki.size() && pasuje; ++i) pasuje = Pasuje(r.komorki[i], wartosci[i]);
    if (!pasuje) continue;
    // Set on a fit, so a rule with no SET or ADD lines also makes the answer true.
    zastosowana = true;
    WierszMacierzy wiersz(nazwy_, zmienne_);
    for (const Regula::Akcja& a : r.akcje) {
      Value v = a.wyrazenie->evaluate(wiersz);
      if (!a.dodaj) {
        zmienne_[a.zmienna] = std::move(v);
        continue;
      }
      auto it = zmienne_.find(a.zmienna);
      const std::string gdzie =
          a.zmienna + "[" + std::to_string(a.wiersz) + "," + std::to_string(a.kolumna) + "]";
      // The order of these tests matters: each makes the access in the next one valid, from the
      // variable through the row to the column.
      if (it == zmienne_.end() || !it->second.isArray() || it->second.asArray().size() < a.wiersz ||
          !it->second.asArray()[a.wiersz - 1].isArray() ||
          it->second.asArray()[a.wiersz - 1].asArray().size() < a.kolumna)
        throw ExpressionError("Reguła z wiersza " + std::to_string(r.linia) + " dodaje do komórki " + gdzie +
                              ", której nie ma");
      // A reference into the array itself, so the caller who passed the array sees the sum.
      Value& komorka = it->second.asArray()[a.wiersz - 1].asArray()[a.kolumna - 1];
      // The cell must already hold a number, while the added value may also be NIL.
      if (!komorka.isNumber() || !(v.isNumber() || v.isNil()))
        throw ExpressionError("Reguła z wiersza " + std::to_string(r.linia) + " dodaje do komórki " + gdzie +
                              " wartość, która nie jest liczbą");
      komorka = komorka.asNumber() + v.toNumber();
    }
  }
  return zastosowana ? Value(true) : defaultValue;
}

}  // namespace platform
