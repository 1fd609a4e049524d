// The contribution account: 60000002026001 and the NIP, after the check digits.
#include "podstawy/contractors/NRS.h"

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/ArgumentyKlas.h"
#include "podstawy/contractors/RachunekPodatnika.h"

namespace podstawy {

namespace {
const RachunekPodatnika& rodzaj() {
  static const RachunekPodatnika kRodzaj("0060000002026001", "NRS");
  return kRodzaj;
}
}  // namespace

std::string NRS::generuj(std::string_view nip) { return rodzaj().generuj(nip); }
std::string NRS::pobierz(std::optional<std::string> zapisany, std::optional<std::string> nip) {
  return rodzaj().pobierz(std::move(zapisany), std::move(nip));
}
std::string NRS::doZapisu(std::optional<std::string> wpisany, std::optional<std::string> nip) {
  return rodzaj().doZapisu(std::move(wpisany), std::move(nip));
}

namespace {
using platform::Args;
using platform::Value;
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("NRS")
        .classMethod("generuj", [](const Args& a) -> Value { return NRS::generuj(a[0].toText()); })
        .classMethod(
            "pobierz",
            [](const Args& a) -> Value { return NRS::pobierz(TekstLubBrak(a[0]), TekstLubBrak(a[1])); })
        .classMethod("doZapisu", [](const Args& a) -> Value {
          return NRS::doZapisu(TekstLubBrak(a[0]), TekstLubBrak(a[1]));
        })};
}  // namespace

}  // namespace podstawy
