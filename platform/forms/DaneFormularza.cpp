// The form values array and its frame functions.
#include "platform/forms/DaneFormularza.h"

#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/core/ZapisWartosci.h"
#include "platform/forms/FormHost.h"

namespace platform {

std::string& DaneFormularza::operator[](int i) {
  if (i < 1 || i > size())
    throw std::out_of_range("FormData nie ma elementu " + std::to_string(i) + " (ma " +
                            std::to_string(size()) + ")");
  return teksty_[static_cast<size_t>(i - 1)];
}

const std::string& DaneFormularza::operator[](int i) const { return const_cast<DaneFormularza&>(*this)[i]; }

namespace {

constexpr std::string_view kZnacznik = "FORMDATA/";

std::vector<std::string> teksty(std::string_view zapis) {
  Value v;
  try {
    v = BIN2VAR(zapis);
  } catch (const ZapisWartosciError& blad) {
    throw FormDataError(std::string("zapis formularza jest uszkodzony: ") + blad.what());
  }
  if (!v.isArray()) throw FormDataError("zapis formularza nie jest tablicą pól");
  std::vector<std::string> wynik;
  wynik.reserve(v.asArray().size());
  // An element kept empty may come back as no text at all.
  for (const Value& e : v.asArray()) wynik.push_back(e.isText() ? e.asText() : std::string());
  return wynik;
}

}  // namespace

std::string ZAPISZFORMDATA(const std::vector<std::string>& teksty, std::string_view formularz,
                           std::string_view wersja) {
  Array a;
  a.reserve(teksty.size());
  for (const std::string& t : teksty) a.emplace_back(t);
  return std::string(kZnacznik) + std::string(formularz) + "/" + std::string(wersja) + "\n" +
         VAR2BIN(Value(std::move(a)));
}

std::vector<std::string> ODCZYTAJFORMDATA(std::string_view zapis, std::string_view formularz,
                                          std::string_view) {
  if (AllTrim(std::string(zapis)).empty()) return {};
  if (JestZapisemWartosci(zapis)) return teksty(zapis);
  if (!zapis.starts_with(kZnacznik)) throw FormDataError("to nie jest zapis formularza");
  const size_t koniecWiersza = zapis.find('\n');
  if (koniecWiersza == std::string_view::npos) throw FormDataError("zapis formularza jest uszkodzony");
  const std::string_view naglowek = zapis.substr(kZnacznik.size(), koniecWiersza - kZnacznik.size());
  const std::string_view nazwa = naglowek.substr(0, naglowek.find('/'));
  if (nazwa != formularz)
    throw FormDataError("to zapis formularza " + std::string(nazwa) + ", nie " + std::string(formularz));
  return teksty(zapis.substr(koniecWiersza + 1));
}

void FORMDATAPREPARETOSAVE() {}

void FORMDATARESIZE(int n) { formHost().FormData.resize(n); }

}  // namespace platform
