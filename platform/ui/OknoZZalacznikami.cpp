// The attachments of documents, kept as files in the company's root data folder.
#include "platform/ui/OknoZZalacznikami.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Text.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A document number may hold "/" and other characters a file name cannot.
std::string safeName(std::string_view text) {
  std::string out = AllTrim(text);
  for (char& c : out) {
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|') {
      c = '_';
    }
  }
  return out.empty() ? "_" : out;
}

// target, or target with " (2)", " (3)" ... before the extension when taken.
fs::path freeName(const fs::path& target) {
  if (!fs::exists(target)) return target;
  for (int n = 2;; ++n) {
    fs::path candidate = target.parent_path() / (target.stem().string() + " (" + std::to_string(n) + ")" +
                                                 target.extension().string());
    if (!fs::exists(candidate)) return candidate;
  }
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return out;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file()) out.push_back(entry.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string OknoZZalacznikami::folder(std::string_view kind, std::string_view identifier) {
  const std::string& root = host().KatalogKorzenia;
  if (root.empty()) return {};
  return (fs::path(root) / "Zalaczniki" / safeName(kind) / safeName(identifier)).string();
}

std::string OknoZZalacznikami::currentFolder() const {
  return identifier_ ? folder(kind_, identifier_()) : std::string();
}

void OknoZZalacznikami::dodajZalaczniki(OknoEdycji& okno, const Value&, std::string kind, bool,
                                        std::function<std::string()> identifier) {
  kind_ = std::move(kind);
  identifier_ = std::move(identifier);
  auto& button = okno.dodajMalyPrzycisk(0, "Załączniki");
  button.tabStop = false;
  button.activate = [this] { pokazZalacznik(); };
}

void OknoZZalacznikami::pokazZalacznik() {
  // Nothing to draw headless; the list is what a viewer would show.
  Diagnostyka::trace("Załączniki: " + std::to_string(zalaczniki().size()));
}

std::vector<std::string> OknoZZalacznikami::zalaczniki() const { return filesIn(currentFolder()); }

bool OknoZZalacznikami::saZalaczniki() const { return !zalaczniki().empty(); }

bool OknoZZalacznikami::dodajZalacznik(const std::string& path) {
  const std::string target = currentFolder();
  if (target.empty()) return false;
  std::error_code ec;
  fs::create_directories(target, ec);
  if (!ec) fs::copy_file(path, freeName(fs::path(target) / fs::path(path).filename()), ec);
  if (ec) {
    Diagnostyka::raportujBlad("Nie można dołączyć pliku " + path + ": " + ec.message());
    return false;
  }
  return true;
}

std::string OknoZZalacznikami::firstWithExtension(const std::vector<std::string>& extensions) const {
  for (const std::string& file : zalaczniki()) {
    const std::string extension = Lower(fs::path(file).extension().string());
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) return file;
  }
  return {};
}

std::string OknoZZalacznikami::ZalacznikPDF() const { return firstWithExtension({".pdf"}); }

std::string OknoZZalacznikami::zalacznikObraz() const {
  return firstWithExtension({".jpg", ".jpeg", ".png", ".tif", ".tiff", ".bmp", ".gif"});
}

bool OknoZZalacznikami::zmianaIdentyfikatora(const std::string& oldIdentifier) {
  const std::string from = folder(kind_, oldIdentifier);
  const std::string to = currentFolder();
  if (from.empty() || to.empty()) return false;
  if (from == to) return true;
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;  // nothing was filed under the old identifier
  fs::create_directories(to, ec);
  for (const std::string& file : filesIn(from)) {
    if (ec) break;
    fs::rename(file, freeName(fs::path(to) / fs::path(file).filename()), ec);
  }
  if (!ec) fs::remove(from, ec);
  if (ec) {
    Diagnostyka::raportujBlad("Nie można przenieść załączników z " + from + " do " + to + ": " +
                              ec.message());
    return false;
  }
  return true;
}

bool OknoZZalacznikami::czyIstniejaZalaczniki(std::string_view kind, bool, std::string_view identifier) {
  return !filesIn(folder(kind, identifier)).empty();
}

bool OknoZZalacznikami::usunWszystkieZalaczniki(std::string_view kind, bool, std::string_view identifier) {
  const std::string target = folder(kind, identifier);
  if (target.empty()) return false;
  std::error_code ec;
  fs::remove_all(target, ec);
  if (ec) {
    Diagnostyka::raportujBlad("Nie można usunąć załączników " + target + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace platform
