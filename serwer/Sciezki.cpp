// The console's folders.
#include "serwer/Sciezki.h"

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "serwer/UstawieniaSystemu.h"

namespace fs = std::filesystem;

namespace serwer {

bool DEFINICJE() {
  std::error_code ec;
  const fs::path biezacy = fs::current_path(ec);
  platform::host().KatalogProgramu = ec ? std::string() : platform::NormalizeFolder(biezacy.string());
  platform::host().KatalogKorzenia.clear();
  platform::host().KatalogRdzenia.clear();
  platform::host().KatalogDanych.clear();
  return ODSWIEZSCIEZKI();
}

bool ODSWIEZSCIEZKI() {
  auto& h = platform::host();
  std::error_code ec;
  bool dobry = !h.KatalogProgramu.empty() && fs::is_regular_file(h.KatalogProgramu + "Serwer", ec);
  if (!dobry) {
    const std::string zUstawien = UstawieniaSystemu::wczytaj().katalogProgramu;
    if (!zUstawien.empty() && fs::is_directory(zUstawien, ec)) {
      h.KatalogProgramu = platform::NormalizeFolder(zUstawien);
      fs::current_path(h.KatalogProgramu, ec);
      dobry = !ec;
    }
  }
  if (!dobry) {
    h.KatalogKorzenia.clear();
    h.KatalogRdzenia.clear();
    h.KatalogDanych.clear();
    return false;
  }
  h.KatalogKorzenia = h.KatalogProgramu + "Dane/";
  h.KatalogRdzenia = h.KatalogProgramu + "Reror/Serwer/";
  h.KatalogDanych = h.KatalogProgramu + "Dane/Serwer/";
  return true;
}

bool NazwaRoku(const std::string& nazwa) {
  const std::string t = platform::AllTrim(nazwa);
  const size_t cyfry = t.size() - (t.starts_with('-') ? 1 : 0);
  if (cyfry == 0 || cyfry > 9 || t.find_first_not_of("0123456789", t.size() - cyfry) != std::string::npos)
    return false;
  if (t == "-0") return false;
  return t[t.size() - cyfry] != '0' || cyfry == 1;
}

bool JestFolderRoku(const std::string& katalogKorzenia) {
  std::error_code ec;
  for (fs::directory_iterator it(katalogKorzenia, ec), end; !ec && it != end; it.increment(ec)) {
    if (NazwaRoku(it->path().filename().string())) return true;
  }
  return false;
}

}  // namespace serwer
