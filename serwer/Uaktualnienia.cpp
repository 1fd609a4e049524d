// The update packages window.
#include "serwer/Uaktualnienia.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Aplikacja.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace fs = std::filesystem;

namespace serwer {

using platform::Array;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

constexpr const char* kPrzedrostek = "Uaktualnienie";  // of every package's name
enum Element { Plik = 0, Wersja, Rozmiar, Data, Rodzaj };

std::string Katalog() { return platform::host().KatalogProgramu + "Uaktualnienie/"; }

// The file's creation date where the file system keeps one, else the date of its last change.
platform::Date DataUtworzenia(const std::string& sciezka) {
  struct statx opis {};
  if (::statx(AT_FDCWD, sciezka.c_str(), 0, STATX_BTIME | STATX_MTIME, &opis) != 0) return {};
  const long long sekundy =
      (opis.stx_mask & STATX_BTIME) != 0 ? opis.stx_btime.tv_sec : opis.stx_mtime.tv_sec;
  std::tm czas{};
  const time_t t = sekundy;
  localtime_r(&t, &czas);
  return platform::Date::fromYmd(czas.tm_year + 1900, czas.tm_mon + 1, czas.tm_mday);
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Uaktualnienia").creates([] { return std::make_shared<Uaktualnienia>(); })};

}  // namespace

Uaktualnienia::Uaktualnienia() : OknoModalne(Size{400, 535}, "Uaktualnienia programu") {
  create();
  auto& area = drawingArea();
  oUaktualnienia = &area.add<platform::Przegladarka>(Point{10, 45}, Size{380, 480});
  oUaktualnienia->aArray = pobierz();
  auto& lista = *oUaktualnienia;
  const auto element = [&lista](Element e) {
    const Value w = lista.wiersz();
    return w.isArray() ? w.asArray().at(e) : Value();
  };
  lista.addColumn([element] { return Value(platform::AllTrim(element(Wersja).toText())); }, 10, "Wersja");
  lista.addColumn([element] { return Value(platform::AllTrim(element(Rodzaj).toText())); }, 15, "Typ");
  lista.addColumn(
      [element] {
        const platform::Decimal mb =
            element(Rozmiar).isNumber() ? element(Rozmiar).asNumber() : platform::Decimal();
        return Value(platform::PadLeft(mb.toString(2), 6) + "MB");
      },
      8, "Rozmiar", "N");
  lista.addColumn([element] { return element(Data); }, 10, "Data", "D");
  lista.create();
  lista.update();
  const struct {
    int x;
    const char* napis;
    int ikona;
    std::function<void()> akcja;
  } przyciski[] = {{40, "Pobierz", 34, [] { platform::Aplikacja::SprawdzWersje(); }},
                   {150, "Usuń", 12, [this] { usun(); }},
                   {260, "Zamknij", 24, [this] { destroy(); }}};
  for (const auto& p : przyciski) {
    auto& przycisk = area.add<platform::PrzyciskZIkona>(Point{p.x, 10}, Size{100, 25}, p.napis, p.ikona);
    przycisk.activate = p.akcja;
    przycisk.create();
  }
}

Array Uaktualnienia::pobierz() {
  Array wiersze;
  std::error_code ec;
  for (fs::directory_iterator it(Katalog(), ec), koniec; !ec && it != koniec; it.increment(ec)) {
    const std::string nazwa = it->path().filename().string();
    // "Uaktualnienie*.???": the prefix, then an extension of three characters
    if (!nazwa.starts_with(kPrzedrostek) || nazwa.size() < 18 || nazwa[nazwa.size() - 4] != '.') continue;
    const std::string rozszerzenie = platform::Upper(nazwa.substr(nazwa.size() - 3));
    const char* rodzaj = rozszerzenie == "ZIP"   ? "Spakowane pliki"
                         : rozszerzenie == "EXE" ? "Instalator"
                                                 : nullptr;
    std::error_code blad;
    const auto bajty = it->file_size(blad);
    if (rodzaj == nullptr || blad) continue;
    const std::string wersja = nazwa.substr(13, nazwa.size() - 17);
    wiersze.emplace_back(Array{Value(nazwa),
                               Value(platform::Aplikacja::normalizujNumerWersji(wersja, "C2", 3)),
                               Value(platform::Decimal(static_cast<long long>(bajty)) / 1024 / 1024),
                               Value(DataUtworzenia(it->path().string())), Value(std::string(rodzaj))});
  }
  if (wiersze.empty()) {
    wiersze.emplace_back(Array{Value(std::string()), Value(std::string()), Value(0), Value(platform::Date()),
                               Value(std::string())});
  }
  return wiersze;
}

void Uaktualnienia::usun() {
  if (!platform::Pytanie("Czy chcesz usunąć uaktualnienie?")) return;
  const Value w = oUaktualnienia->wiersz();
  const std::string plik = w.isArray() ? w.asArray().at(Plik).toText() : std::string();
  // The empty row names no file; a name is the folder's own, never a path elsewhere.
  if (!plik.empty() && plik.find('/') == std::string::npos) {
    std::error_code ec;
    fs::remove(Katalog() + plik, ec);
  }
  oUaktualnienia->aArray = pobierz();
  oUaktualnienia->refreshAll();
}

}  // namespace serwer
