#include "dorv/sending/ZapisPlikuWysylki.h"

#include <filesystem>
#include <stdexcept>

#include "platform/services/ZapisPliku.h"

namespace dorv {

void zapiszPlikWysylki(const std::string& sciezka, std::string_view tresc) {
  std::error_code brak;
  std::filesystem::create_directories(std::filesystem::path(sciezka).parent_path(), brak);
  std::string blad;
  if (!platform::ZapiszPlikWCalosci(sciezka, tresc, blad)) throw std::runtime_error(blad);
}

}  // namespace dorv
