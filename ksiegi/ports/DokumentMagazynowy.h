// A stock or sales document as another part of the suite hands it to the entry editor: the header the
// stock document already holds, which the editor's form takes over. It travels by name as one array of
// its values in the order below.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/expr/CodeBlock.h"
#include "platform/expr/Conversion.h"

namespace ksiegi::ports {

struct DokumentMagazynowy {
  std::string symbol;  // "FA ", "PZ ", ...
  std::string numer;   // the stock document's own number
  std::string kontrahent;
  platform::Date data;
  platform::Date dataFaktury;
  bool faktura = false;
  std::string numerFaktury;
  std::optional<platform::Decimal> zaplacono;
  std::string formaPlatnosci;
  platform::Date terminPlatnosci;
  std::string nip;
  std::string nipKod;
  std::optional<int> typTransakcji;
  platform::Date dataDostawy;
  std::string waluta;
  platform::Decimal kurs{1};
  std::string tabela;
  platform::Date dataTabeli;
  std::optional<platform::Decimal> doZaplaty;
  std::function<void()> naKoniec;  // run once when the editor ends
  bool edytowalny = false;         // contractor and number stay editable
};

}  // namespace ksiegi::ports

namespace platform {

template <>
struct Conversion<ksiegi::ports::DokumentMagazynowy> : ConversionBase {
  using D = ksiegi::ports::DokumentMagazynowy;
  static std::string typeName() { return "dokument magazynowy (tablica 21 wartości)"; }

  static D from(const Value& v) {
    if (!v.isArray() || v.asArray().size() != kWartosci) ThrowMismatch(typeName(), v);
    const Array& a = v.asArray();
    size_t i = 0;
    const auto nast = [&a, &i]<class T>(T& pole) {
      pole = conversion::Element<T>(a[i], i);
      ++i;
    };
    const auto data = [&a, &i](Date& pole) {
      pole = a[i].isNil() ? Date() : conversion::Element<Date>(a[i], i);
      ++i;
    };
    D d;
    nast(d.symbol);
    nast(d.numer);
    nast(d.kontrahent);
    data(d.data);
    data(d.dataFaktury);
    nast(d.faktura);
    nast(d.numerFaktury);
    nast(d.zaplacono);
    nast(d.formaPlatnosci);
    data(d.terminPlatnosci);
    nast(d.nip);
    nast(d.nipKod);
    nast(d.typTransakcji);
    data(d.dataDostawy);
    nast(d.waluta);
    nast(d.kurs);
    nast(d.tabela);
    data(d.dataTabeli);
    nast(d.doZaplaty);
    nast(d.naKoniec);
    nast(d.edytowalny);
    return d;
  }

  static Value to(const D& d) {
    const auto data = [](const Date& x) { return x.isEmpty() ? Value() : Value(x); };
    return Value(Array{d.symbol,
                       d.numer,
                       d.kontrahent,
                       data(d.data),
                       data(d.dataFaktury),
                       d.faktura,
                       d.numerFaktury,
                       Converted<std::optional<Decimal>>::to(d.zaplacono),
                       d.formaPlatnosci,
                       data(d.terminPlatnosci),
                       d.nip,
                       d.nipKod,
                       Converted<std::optional<int>>::to(d.typTransakcji),
                       data(d.dataDostawy),
                       d.waluta,
                       d.kurs,
                       d.tabela,
                       data(d.dataTabeli),
                       Converted<std::optional<Decimal>>::to(d.doZaplaty),
                       Converted<std::function<void()>>::to(d.naKoniec),
                       d.edytowalny});
  }

 private:
  static constexpr size_t kWartosci = 21;
};

}  // namespace platform
