// The printout texts of Szablony.xml.
#include "podstawy/settlements/Szablony.h"

#include <array>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/XmlDocument.h"

namespace podstawy {

namespace {

constexpr std::string_view kPlik = "Szablony.xml";

// The members in the file's order, with their element names.
std::array<std::pair<const char*, std::string Szablony::*>, 7> elementy() {
  // Both load and save walk this table, so a name changed here changes what is read as well as
  // what is written. A new text needs an entry here, a larger array size and its own line in the
  // registration below.
  return {{{"RWTytul", &Szablony::RWTytul},
           {"RWNaglowek", &Szablony::RWNaglowek},
           {"RWStopka", &Szablony::RWStopka},
           {"RNTytul", &Szablony::RNTytul},
           {"RNNaglowek", &Szablony::RNNaglowek},
           {"RNStopka", &Szablony::RNStopka},
           {"RPodpis", &Szablony::RPodpis}}};
}

}  // namespace

// The file name is appended to the folder without a separator, so the folder must end with one.
// The host's root folder is read even when a folder is given, because value_or evaluates its
// argument first.
Szablony::Szablony(std::optional<std::string> katalog)
    : cKatalog(std::move(katalog).value_or(platform::host().KatalogKorzenia)) {}

void Szablony::load() {
  const std::string plik = cKatalog + std::string(kPlik);
  platform::XmlDocument xml;
  std::error_code blad;
  // With the error code passed, a failed existence check gives false instead of throwing, and
  // loading is then not tried.
  const bool jest = std::filesystem::exists(plik, blad) && xml.loadFile(plik);
  for (const auto& [nazwa, pole] : elementy()) {
    // Each text is emptied first, so a missing file or element leaves it empty and not holding its
    // earlier value.
    this->*pole = {};
    if (!jest) continue;
    if (auto tekst = xml.selectTextValue("/Szablony/" + std::string(nazwa))) this->*pole = *tekst;
  }
}

bool Szablony::save() const {
  const std::string plik = cKatalog + std::string(kPlik);
  // The document is built from nothing, so elements of an existing file that are not in the table
  // are not carried over.
  platform::XmlDocument xml;
  xml.setIndent(true);
  platform::XmlNode korzen = xml.getRootElement().addChild("Szablony");
  // Only the written copy is trimmed: the members keep their outer blanks until the next load.
  for (const auto& [nazwa, pole] : elementy()) korzen.addChild(nazwa, platform::AllTrim(this->*pole));
  if (xml.save(plik)) return true;
  platform::Diagnostyka::raportujBlad("Nie można zapisać pliku " + plik);
  return false;
}

namespace {

// The registrar is a namespace-level constant, so its constructor registers the class during
// static initialization. The optional folder is passed on as it came, which leaves the default to
// the constructor.
const platform::ClassRegistrar kRejestracja{platform::ClassDef("Szablony")
                                                .creates([](std::optional<std::string> katalog) {
                                                  return std::make_shared<Szablony>(std::move(katalog));
                                                })
                                                .method("load", &Szablony::load)
                                                .method("save", &Szablony::save)
                                                .method("cKatalog", &Szablony::cKatalog)
                                                .method("RWTytul", &Szablony::RWTytul)
                                                .method("RWNaglowek", &Szablony::RWNaglowek)
                                                .method("RWStopka", &Szablony::RWStopka)
                                                .method("RNTytul", &Szablony::RNTytul)
                                                .method("RNNaglowek", &Szablony::RNNaglowek)
                                                .method("RNStopka", &Szablony::RNStopka)
                                                .method("RPodpis", &Szablony::RPodpis)};

}  // namespace

}  // namespace podstawy
