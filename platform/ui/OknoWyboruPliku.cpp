// The chooser's window and its checks.
#include "platform/ui/OknoWyboruPliku.h"

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace platform {

namespace fs = std::filesystem;

OknoWyboruPliku::OknoWyboruPliku(std::string tytul, Rodzaj rodzaj, Filtry filtry, const std::string& katalog,
                                 Window* owner)
    : OknoModalne({560, 150}, std::move(tytul), owner),
      rodzaj_(rodzaj),
      filtry_(std::move(filtry)),
      katalog_(katalog) {
  create();
  auto& area = drawingArea();
  area.add<Napis>(Point{10, 100}, rodzaj_ == Rodzaj::Katalog ? "Katalog" : "Plik");
  sciezka_ = &area.add<POLETEKSTOWE>(Point{90, 100}, Size{450, 20}, 4000);
  sciezka_->create();
  sciezka_->UstawDana(katalog_);
  std::vector<std::string> opisy;
  for (const auto& [opis, wzorce] : filtry_) {
    std::string t = opis;
    opisy.push_back(t.append(" (").append(wzorce).append(")"));
  }
  if (rodzaj_ == Rodzaj::Pliki) opisy.push_back("kilka plików rozdziel średnikiem");
  if (!opisy.empty()) area.add<Napis>(Point{90, 75}, Join(opisy, ", "));
  auto& ok = area.add<PROSTYPRZYCISK>(Point{330, 15}, Size{100, 25}, "OK");
  ok.activate = [this] { zatwierdz(); };
  auto& anuluj = area.add<PROSTYPRZYCISK>(Point{440, 15}, Size{100, 25}, "Anuluj");
  anuluj.activate = [this] { destroy(); };
  focus(sciezka_);
}

bool OknoWyboruPliku::pasuje(const std::string& plik, const std::string& wzorce) {
  const std::string nazwa = Lower(fs::path(plik).filename().string());
  for (const std::string& w : Split(wzorce, ";")) {
    const std::string wzor = Lower(AllTrim(w));
    if (wzor == "*.*" || wzor == "*") return true;
    if (StartsWith(wzor, "*") && EndsWith(nazwa, wzor.substr(1))) return true;
    if (wzor == nazwa) return true;
  }
  return false;
}

void OknoWyboruPliku::zatwierdz() {
  std::vector<std::string> sciezki;
  for (const std::string& s :
       Split(sciezka_->PobierzDana().toText(), rodzaj_ == Rodzaj::Pliki ? ";" : "\n")) {
    std::string t = AllTrim(s);
    if (t.empty()) continue;
    // A relative name is taken in the folder the chooser started in.
    if (fs::path(t).is_relative() && !katalog_.empty()) t = (fs::path(katalog_) / t).string();
    sciezki.push_back(t);
  }
  if (sciezki.empty()) {
    Niepowodzenie(rodzaj_ == Rodzaj::Katalog ? "Nie wskazano katalogu." : "Nie wskazano pliku.");
    return;
  }
  for (const std::string& s : sciezki) {
    std::error_code blad;
    const bool jest = rodzaj_ == Rodzaj::Katalog ? fs::is_directory(s, blad) : fs::is_regular_file(s, blad);
    if (!jest) {
      Niepowodzenie((rodzaj_ == Rodzaj::Katalog ? "Nie ma katalogu " : "Nie ma pliku ") + s + ".");
      return;
    }
    if (rodzaj_ != Rodzaj::Katalog && !filtry_.empty()) {
      bool zgodny = false;
      for (const auto& f : filtry_) zgodny = zgodny || pasuje(s, f.second);
      if (!zgodny) {
        Niepowodzenie("Plik " + s + " nie jest żadnego z rodzajów do wyboru.");
        return;
      }
    }
  }
  wybrane_ = std::move(sciezki);
  destroy();
}

std::vector<std::string> OknoWyboruPliku::wybierz(std::string tytul, Rodzaj rodzaj, Filtry filtry,
                                                  const std::string& katalog, Window* owner) {
  OknoWyboruPliku okno(std::move(tytul), rodzaj, std::move(filtry), katalog, owner);
  okno.show();
  return okno.wybrane();
}

}  // namespace platform
