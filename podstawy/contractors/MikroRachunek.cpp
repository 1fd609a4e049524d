// The tax micro-account: 101000712222, the NIP and two zeros, after the check digits.
#include "podstawy/contractors/MikroRachunek.h"

#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/RachunekPodatnika.h"

namespace podstawy {

namespace {
const RachunekPodatnika& rodzaj() {
  static const RachunekPodatnika kRodzaj("00101000712222", kolumny::WSPOLNIK::MIKRO_R);
  return kRodzaj;
}
}  // namespace

std::string MikroRachunek::generuj(std::string_view nip) { return rodzaj().generuj(nip); }
std::string MikroRachunek::pobierz(std::optional<std::string> zapisany, std::optional<std::string> nip) {
  return rodzaj().pobierz(std::move(zapisany), std::move(nip));
}
std::string MikroRachunek::doZapisu(std::optional<std::string> wpisany, std::optional<std::string> nip) {
  return rodzaj().doZapisu(std::move(wpisany), std::move(nip));
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("MikroRachunek")
                                                .classMethod("generuj", &MikroRachunek::generuj)
                                                .classMethod("pobierz", &MikroRachunek::pobierz)
                                                .classMethod("doZapisu", &MikroRachunek::doZapisu)};
}  // namespace

}  // namespace podstawy
