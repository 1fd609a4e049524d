// NIPKOD and NIPKLIENTABEZKODU: the tax number of a contractor by its short name, for list columns of rows
// whose own snapshot lacks it. The caller's work area is selected again on every path.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/FunctionRegistry.h"

namespace ksiegi {

namespace {

std::string poleKlienta(const std::string& skrot, const platform::Column& kolumna) {
  if (skrot.empty()) return {};
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) return {};
  return platform::FieldC(kolumna);
}

}  // namespace

std::string NipKod(const std::string& skrot) { return poleKlienta(skrot, kolumny::KLIENT::NIP_KOD); }
std::string NipKlientaBezKodu(const std::string& skrot) {
  return platform::AllTrim(poleKlienta(skrot, kolumny::KLIENT::NIP));
}

namespace {

const platform::FunctionRegistrar kFunkcje{{
    {"NipKod", 1, 1, [](const platform::Args& a) -> platform::Value { return NipKod(a[0].toText()); }},
    {"NipKlientaBezKodu", 1, 1,
     [](const platform::Args& a) -> platform::Value { return NipKlientaBezKodu(a[0].toText()); }},
}};

}  // namespace

}  // namespace ksiegi
