// The internal-proof number text, registered by name for the deletion of documents in Podstawy.
#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"

#include "ksiegi/ports/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/WzorNumeru.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

int NumerDowoduWewnetrznego::preferowanaNumeracja() {
  const auto& firma = platform::host().oFirma;
  return firma ? firma->sposobNumeracjiDowodowWewnetrznych : 1;
}

bool NumerDowoduWewnetrznego::formatZawieraMiesiac() { return preferowanaNumeracja() == 1; }

std::string NumerDowoduWewnetrznego::format() { return WzorNumeru::format(preferowanaNumeracja()); }

std::string NumerDowoduWewnetrznego::zrob(std::optional<int> rok, std::optional<int> miesiac,
                                          std::optional<int> numer) {
  return podstawy::FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, false);
}

int NumerDowoduWewnetrznego::wyodrebnij(const std::string& tekst, char czesc, const std::string& wzor) {
  return WzorNumeru::wyodrebnij(tekst, czesc, wzor);
}

int NumerDowoduWewnetrznego::numer(const std::string& tekst, const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'N', wzor.value_or(format()));
}

int NumerDowoduWewnetrznego::miesiac(const std::string& tekst, const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'M', wzor.value_or(format()));
}

int NumerDowoduWewnetrznego::rok(const std::string& tekst, const std::optional<std::string>& wzor) {
  return wyodrebnij(tekst, 'R', wzor.value_or(format()));
}

std::optional<std::array<int, 3>> NumerDowoduWewnetrznego::parsuj(const std::string& numerDokumentu) {
  for (const std::string prefiks : {"Dowód wewnętrzny nr ", "DW "}) {
    if (numerDokumentu.compare(0, prefiks.size(), prefiks) != 0) continue;
    const std::string reszta = platform::AllTrim(numerDokumentu.substr(prefiks.size()));
    if (reszta.empty()) return std::nullopt;
    const std::string wzor = format();
    return std::array<int, 3>{rok(reszta, wzor), miesiac(reszta, wzor), numer(reszta, wzor)};
  }
  return std::nullopt;
}

namespace {
using N = NumerDowoduWewnetrznego;
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::NumerDowoduWewnetrznego::klasa)
        .classMethod(ports::NumerDowoduWewnetrznego::parsuj, &N::parsuj)
        .classMethod("format", &N::format)
        .classMethod("formatZawieraMiesiac", &N::formatZawieraMiesiac)
        .classMethod("preferowanaNumeracja", &N::preferowanaNumeracja)
        .classMethod("zrob", &N::zrob)};
}  // namespace

}  // namespace ksiegi
