// The accounting-note number text, registered by name for the main program.
#include "ksiegi/notes/NumerNotyKsiegowej.h"

#include "ksiegi/proofs/WzorNumeru.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

int NumerNotyKsiegowej::preferowanaNumeracja() {
  const auto& firma = platform::host().oFirma;
  return firma ? firma->sposobNumeracjiNotKsiegowych : 1;
}

bool NumerNotyKsiegowej::formatZawieraMiesiac() { return preferowanaNumeracja() == 1; }

std::string NumerNotyKsiegowej::format() { return WzorNumeru::format(preferowanaNumeracja()); }

std::string NumerNotyKsiegowej::zrob(std::optional<int> rok, std::optional<int> miesiac,
                                     std::optional<int> numer) {
  return podstawy::FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer);
}

int NumerNotyKsiegowej::wyodrebnij(const std::optional<std::string>& tekst, char czesc,
                                   const std::optional<std::string>& wzor) {
  return WzorNumeru::wyodrebnij(tekst ? *tekst : platform::FieldC("NUMER_DOK"), czesc,
                                wzor.value_or(format()));
}

int NumerNotyKsiegowej::numer(const std::optional<std::string>& tekst,
                              const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'N', wzor);
}

int NumerNotyKsiegowej::miesiac(const std::optional<std::string>& tekst,
                                const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'M', wzor);
}

int NumerNotyKsiegowej::rok(const std::optional<std::string>& tekst, const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'R', wzor);
}

std::optional<std::array<int, 3>> NumerNotyKsiegowej::parsuj(const std::string& numerDokumentu) {
  const std::string prefiks = kPrefiks;
  if (numerDokumentu.compare(0, prefiks.size(), prefiks) != 0) return std::nullopt;
  const std::string reszta = platform::AllTrim(numerDokumentu.substr(prefiks.size()));
  if (reszta.empty()) return std::nullopt;
  const std::string wzor = format();
  return std::array<int, 3>{rok(reszta, wzor), miesiac(reszta, wzor), numer(reszta, wzor)};
}

namespace {
using N = NumerNotyKsiegowej;
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumerNotyKsiegowej")
                                                .classMethod("format", &N::format)
                                                .classMethod("formatZawieraMiesiac", &N::formatZawieraMiesiac)
                                                .classMethod("preferowanaNumeracja", &N::preferowanaNumeracja)
                                                .classMethod("zrob", &N::zrob)
                                                .classMethod("numer", &N::numer)
                                                .classMethod("miesiac", &N::miesiac)
                                                .classMethod("rok", &N::rok)
                                                .classMethod("parsuj", &N::parsuj)};
}  // namespace

}  // namespace ksiegi
