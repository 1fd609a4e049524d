// The company's mark file.
#include "platform/host/CompanyMark.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/services/IniFile.h"

namespace platform {

namespace {
const char* const kSection = "Firma";
}  // namespace

const char* CompanyMark::fileName() { return "ksiegi-firma.ini"; }

std::optional<CompanyMark> CompanyMark::read(const std::string& root) {
  const std::string path = root + fileName();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  IniFile file(path);
  if (!file.load()) throw std::runtime_error("Nie można odczytać pliku " + path + ": " + file.error());
  CompanyMark mark;
  mark.id = file.get(kSection, "Identyfikator");
  mark.schema = file.get(kSection, "Schemat");
  mark.finished = file.get(kSection, "Zalozona") == "tak";
  if (mark.id.empty()) throw std::runtime_error("Plik " + path + " nie opisuje firmy (brak identyfikatora)");
  return mark;
}

CompanyMark CompanyMark::made(std::string schema) {
  std::random_device random;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    static const char kHex[] = "0123456789abcdef";
    const unsigned int bits = random();
    for (int j = 0; j < 8; ++j) id += kHex[(bits >> (4 * j)) & 0xF];
  }
  return {id, std::move(schema), false};
}

void CompanyMark::write(const std::string& root) const {
  IniFile file(root + fileName());
  file.load();
  file.set(kSection, "Identyfikator", id);
  file.set(kSection, "Schemat", schema);
  file.set(kSection, "Zalozona", finished ? "tak" : "nie");
  if (!file.save()) throw std::runtime_error("Nie można zapisać pliku " + file.path() + ": " + file.error());
}

std::string CompanyMark::claim(const std::string& root) const { return "ksiegi " + id + " " + root; }

std::string CompanyMark::claimedId(const std::string& claim) {
  const std::vector<std::string> parts = Split(claim, " ");
  return parts.size() >= 2 && parts[0] == "ksiegi" ? parts[1] : std::string();
}

std::string CompanyMark::claimedFolder(const std::string& claim) {
  const std::string prefix = "ksiegi " + claimedId(claim) + " ";
  return StartsWith(claim, prefix) ? claim.substr(prefix.size()) : std::string();
}

}  // namespace platform
