// The statement data sequence and the version index, reachable by name (VQBinEksport():new(...),
// VQWERSJANADUZA(25)).
#include "podstawy/owners/VQBinEksport.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"

namespace podstawy {

using platform::Value;

VQBinEksport::VQBinEksport(const Value& dane) : dane_(platform::Array{}) { Dane(dane); }

Value VQBinEksport::Dane(const Value& dane) {
  if (dane.isArray()) {
    dane_ = dane;
    kursor_ = 0;
  }
  return dane_;
}

void VQBinEksport::Zapisz(const Value& wartosc) { dane_.asArray().push_back(wartosc); }

bool VQBinEksport::CzyCosDoCzytania() const { return kursor_ < dane_.asArray().size(); }

Value VQBinEksport::Czytaj() {
  ++kursor_;
  const platform::Array& a = dane_.asArray();
  return kursor_ <= a.size() ? a[kursor_ - 1] : Value();
}

std::string VQBinEksport::CzytajC() {
  const Value v = Czytaj();
  return v.isText() ? v.asText() : std::string();
}

platform::Decimal VQBinEksport::CzytajN() {
  const Value v = Czytaj();
  return v.isNumber() ? v.asNumber() : platform::Decimal(0);
}

bool VQBinEksport::CzytajL() {
  const Value v = Czytaj();
  return v.isLogical() && v.asLogical();
}

int VQWERSJANADUZA(const platform::Decimal& wersja) {
  using platform::Decimal;
  if (wersja <= Decimal(3)) return 0;
  if (wersja == Decimal(4)) return 1;
  if (wersja == Decimal(5)) return 2;
  if (wersja == Decimal(6)) return 3;
  static constexpr struct {
    int do_, indeks;
  } kProgi[] = {{10, 4},  {11, 5},  {14, 6},  {15, 7},  {18, 8}, {19, 9},
                {20, 10}, {21, 11}, {22, 12}, {24, 13}, {25, 14}};
  for (const auto& p : kProgi)
    if (wersja <= Decimal(p.do_)) return p.indeks;
  return 15;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("VQBinEksport")
        .creates([](const std::optional<Value>& dane) {
          return std::make_shared<VQBinEksport>(dane.value_or(Value()));
        })
        .method("Dane", [](VQBinEksport& o,
                           const std::optional<Value>& dane) { return dane ? o.Dane(*dane) : o.Dane(); })
        .method("Zapisz",
                [](VQBinEksport& o, const Value& v) {
                  o.Zapisz(v);
                  return Value();
                })
        .method("CzyCosDoCzytania", [](VQBinEksport& o) { return o.CzyCosDoCzytania(); })
        .method("Czytaj", [](VQBinEksport& o) { return o.Czytaj(); })
        .method("CzytajC", [](VQBinEksport& o) { return o.CzytajC(); })
        .method("CzytajN", [](VQBinEksport& o) { return o.CzytajN(); })
        .method("CzytajL", [](VQBinEksport& o) { return o.CzytajL(); })};

const platform::FunctionRegistrar kFunkcje{{{"VQWERSJANADUZA", &VQWERSJANADUZA}}};

}  // namespace

}  // namespace podstawy
