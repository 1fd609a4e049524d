// The value serialisation. Format 1: "VAR2BIN/1\n", then one value: U nil, L0/L1 a logical,
// N<decimal>; a number, D<YYYYMMDD or nothing>; a date, C<bytes>:<text> a text, A<count>:<values> an
// array. Format 2 ("VAR2BIN/2\n") adds O<bytes>:<class><count>:, then each member as its name
// (C without the letter: <bytes>:<name>) and its value. A later format keeps the readers of the
// earlier ones, so stored values stay readable.
#include "platform/core/ZapisWartosci.h"

#include <cctype>
#include <charconv>
#include <map>
#include <mutex>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {

namespace {

constexpr std::string_view kZnacznik = "VAR2BIN/";
constexpr std::string_view kNaglowek1 = "VAR2BIN/1\n";
constexpr std::string_view kNaglowek2 = "VAR2BIN/2\n";

struct Odtworzenia {
  std::mutex mutex;
  std::map<std::string, OdtworzenieObiektu> klasy;  // by the class name in upper case
};
Odtworzenia& odtworzenia() {
  static Odtworzenia o;
  return o;
}
std::string wielkie(std::string_view tekst) {
  std::string w(tekst);
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return w;
}

bool maObiekt(const Value& v) {
  if (v.isObject()) return true;
  if (!v.isArray()) return false;
  for (const Value& e : v.asArray())
    if (maObiekt(e)) return true;
  return false;
}

void zapiszTekst(std::string_view t, std::string& out) {
  out += std::to_string(t.size()) + ':';
  out += t;
}

void zapisz(const Value& v, std::string& out) {
  switch (v.type()) {
    case Value::Type::Nil:
      out += 'U';
      return;
    case Value::Type::Logical:
      out += v.asLogical() ? "L1" : "L0";
      return;
    case Value::Type::Number:
      out += 'N' + v.asNumber().toString() + ';';
      return;
    case Value::Type::Date: {
      const Date& d = v.asDate();
      out += 'D' + (d.isEmpty() ? std::string() : d.toDtos()) + ';';
      return;
    }
    case Value::Type::Text:
      out += 'C' + std::to_string(v.asText().size()) + ':' + v.asText();
      return;
    case Value::Type::Array: {
      const Array& a = v.asArray();
      out += 'A' + std::to_string(a.size()) + ':';
      for (const Value& e : a) zapisz(e, out);
      return;
    }
    case Value::Type::Object: {
      const auto* obiekt = dynamic_cast<const ObiektZapisywalny*>(v.asObject().get());
      if (!obiekt) break;
      out += 'O';
      zapiszTekst(v.asObject()->className(), out);
      const SkladoweObiektu skladowe = obiekt->skladowe();
      out += std::to_string(skladowe.size()) + ':';
      for (const auto& [nazwa, wartosc] : skladowe) {
        zapiszTekst(nazwa, out);
        zapisz(wartosc, out);
      }
      return;
    }
  }
  throw ZapisWartosciError("VAR2BIN: obiektu nie da się zapisać");
}

class Czytnik {
 public:
  Czytnik(std::string_view t, bool obiekty) : t_(t), obiekty_(obiekty) {}

  Value wartosc(int glebokosc = 0) {
    if (glebokosc > 64) blad("zbyt głęboko zagnieżdżone tablice");
    switch (znak()) {
      case 'U':
        return Value();
      case 'L': {
        const char c = znak();
        if (c != '0' && c != '1') blad("zła wartość logiczna");
        return Value(c == '1');
      }
      case 'N': {
        const std::string_view s = doSrednika();
        try {
          return Value(Decimal::parse(s));
        } catch (const std::exception&) {
          blad("zła liczba");
        }
      }
      case 'D': {
        const std::string_view s = doSrednika();
        if (s.empty()) return Value(Date());
        const Date d = Date::fromDtos(s);
        if (s.size() != 8 || d.isEmpty()) blad("zła data");
        return Value(d);
      }
      case 'C':
        return Value(tekst());
      case 'O': {
        if (!obiekty_) blad("nieznany rodzaj wartości");
        const std::string klasa = tekst();
        const size_t n = liczba();
        if (n > t_.size() - p_) blad("obiekt urwany");
        SkladoweObiektu skladowe;
        for (size_t i = 0; i < n; ++i) {
          std::string nazwa = tekst();
          skladowe.emplace_back(std::move(nazwa), wartosc(glebokosc + 1));
        }
        OdtworzenieObiektu odtworz;
        {
          auto& o = odtworzenia();
          const std::lock_guard<std::mutex> lock(o.mutex);
          if (const auto it = o.klasy.find(wielkie(klasa)); it != o.klasy.end()) odtworz = it->second;
        }
        if (!odtworz) return Value();
        std::shared_ptr<Object> obiekt = odtworz(skladowe);
        return obiekt ? Value(std::move(obiekt)) : Value();
      }
      case 'A': {
        const size_t n = liczba();
        if (n > t_.size() - p_) blad("tablica urwana");
        Array a;
        a.reserve(n);
        for (size_t i = 0; i < n; ++i) a.push_back(wartosc(glebokosc + 1));
        return Value(std::move(a));
      }
      default:
        blad("nieznany rodzaj wartości");
    }
  }
  bool koniec() const { return p_ == t_.size(); }

 private:
  [[noreturn]] void blad(const char* co) const {
    throw ZapisWartosciError(std::string("BIN2VAR: ") + co + " (znak " + std::to_string(p_) + ")");
  }
  std::string tekst() {
    const size_t n = liczba();
    if (n > t_.size() - p_) blad("tekst urwany");
    std::string s(t_.substr(p_, n));
    p_ += n;
    return s;
  }
  char znak() {
    if (p_ >= t_.size()) blad("zapis urwany");
    return t_[p_++];
  }
  std::string_view doSrednika() {
    const size_t k = t_.find(';', p_);
    if (k == std::string_view::npos) blad("zapis urwany");
    const std::string_view s = t_.substr(p_, k - p_);
    p_ = k + 1;
    return s;
  }
  size_t liczba() {
    const size_t k = t_.find(':', p_);
    if (k == std::string_view::npos) blad("zapis urwany");
    size_t n = 0;
    const auto [koniecLiczby, ec] = std::from_chars(t_.data() + p_, t_.data() + k, n);
    if (ec != std::errc() || koniecLiczby != t_.data() + k || k == p_) blad("zła długość");
    p_ = k + 1;
    return n;
  }

  std::string_view t_;
  bool obiekty_;
  size_t p_ = 0;
};

}  // namespace

RejestracjaOdtworzenia::RejestracjaOdtworzenia(const std::string& klasa, OdtworzenieObiektu odtworz)
    : klasa_(wielkie(klasa)) {
  auto& o = odtworzenia();
  const std::lock_guard<std::mutex> lock(o.mutex);
  o.klasy[klasa_] = std::move(odtworz);
}

RejestracjaOdtworzenia::~RejestracjaOdtworzenia() {
  auto& o = odtworzenia();
  const std::lock_guard<std::mutex> lock(o.mutex);
  o.klasy.erase(klasa_);
}

std::string VAR2BIN(const Value& wartosc) {
  std::string out(maObiekt(wartosc) ? kNaglowek2 : kNaglowek1);
  zapisz(wartosc, out);
  return out;
}

Value BIN2VAR(std::string_view zapis) {
  const bool wersja2 = zapis.starts_with(kNaglowek2);
  if (!wersja2 && !zapis.starts_with(kNaglowek1)) {
    if (JestZapisemWartosci(zapis)) throw ZapisWartosciError("BIN2VAR: nieznana wersja zapisu");
    throw ZapisWartosciError("BIN2VAR: to nie jest zapis wartości");
  }
  Czytnik c(zapis.substr(kNaglowek1.size()), wersja2);
  Value v = c.wartosc();
  if (!c.koniec()) throw ZapisWartosciError("BIN2VAR: dane po końcu wartości");
  return v;
}

bool JestZapisemWartosci(std::string_view zapis) { return zapis.starts_with(kZnacznik); }

}  // namespace platform
