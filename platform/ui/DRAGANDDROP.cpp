// The drop rule of a browser: which files it takes.
#include "platform/ui/DRAGANDDROP.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/core/Text.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace platform {

namespace fs = std::filesystem;

void DRAGANDDROP::allowDrop(PROSTAPRZEGLADARKA& browser, const std::vector<std::string>& rozszerzenia,
                            Akcja akcja) {
  browser.ustawCelUpuszczania(std::make_shared<const DRAGANDDROP>(rozszerzenia, std::move(akcja)));
}

DRAGANDDROP::DRAGANDDROP(const std::vector<std::string>& rozszerzenia, Akcja akcja)
    : akcja_(std::move(akcja)) {
  // ".pdf", "pdf" and "PDF" are all stored as "PDF", the form przyjmuje compares with.
  for (const std::string& r : rozszerzenia)
    rozszerzenia_.push_back(Upper(StartsWith(r, ".") ? r.substr(1) : r));
}

bool DRAGANDDROP::przyjmuje(const std::vector<std::string>& pliki) const {
  return std::all_of(pliki.begin(), pliki.end(), [this](const std::string& plik) {
    // extension() returns the last part with its dot, so "skan.tar.gz" is judged as "GZ". A name
    // without an extension is refused before substr(1), which would throw on an empty string.
    const std::string rozszerzenie = fs::path(plik).extension().string();
    return !rozszerzenie.empty() && std::find(rozszerzenia_.begin(), rozszerzenia_.end(),
                                              Upper(rozszerzenie.substr(1))) != rozszerzenia_.end();
  });
}

bool DRAGANDDROP::upusc(const std::vector<std::string>& pliki) const {
  if (!przyjmuje(pliki)) return false;
  // Calling an empty std::function throws, so a rule without an action accepts the files and does
  // nothing more.
  if (akcja_) akcja_(pliki);
  return true;
}

}  // namespace platform
