// Remembered answers in the company's Pytania.ini; a file that cannot be written is reported in the
// diagnostics log, and the question is then simply asked again next time.
#include "platform/services/ZapamietaneOdpowiedzi.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/Hash.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"

namespace platform {

namespace {

constexpr std::string_view kSection = "Odpowiedzi";

}  // namespace

std::string ZapamietaneOdpowiedzi::sciezka() {
  const std::string& root = host().KatalogKorzenia;
  return root.empty() ? std::string() : root + "Pytania.ini";
}

std::optional<bool> ZapamietaneOdpowiedzi::pobierz(std::string_view key) {
  const std::string path = sciezka();
  if (path.empty()) return std::nullopt;
  IniFile ini(path);
  ini.load();
  const auto value = ini.find(kSection, key);
  if (!value) return std::nullopt;
  if (*value == "Tak") return true;
  if (*value == "Nie") return false;
  return std::nullopt;
}

void ZapamietaneOdpowiedzi::zapamietaj(std::string_view key, bool answer) {
  const std::string path = sciezka();
  if (path.empty()) return;
  IniFile ini(path);
  const bool saved = ini.update([&](IniFile& file) {
    file.set(kSection, key, answer ? "Tak" : "Nie");
    return true;
  });
  if (!saved) Diagnostyka::raportujBlad("Nie zapamiętano odpowiedzi: " + ini.error());
}

void ZapamietaneOdpowiedzi::usun(std::string_view key) {
  const std::string path = sciezka();
  if (path.empty() || !std::filesystem::exists(path)) return;
  IniFile ini(path);
  const bool saved = ini.update([&](IniFile& file) {
    if (!file.has(kSection, key)) return false;
    file.remove(kSection, key);
    return true;
  });
  if (!saved) Diagnostyka::raportujBlad("Nie usunięto zapamiętanej odpowiedzi: " + ini.error());
}

std::string ZapamietaneOdpowiedzi::kluczTekstu(std::string_view prefix, std::string_view text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
  return std::string(prefix) + hex;
}

}  // namespace platform
