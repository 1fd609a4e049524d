// Unpacking with libzip, entry by entry, each checked before a byte of it is written.
#include "ksiegi/import/RozpakowanieZip.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace ksiegi {

namespace fs = std::filesystem;

namespace {

struct ZamknijArchiwum {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZamknijWpis {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Why the entry's name may not be unpacked; "" when it may.
std::string zlaNazwa(const std::string& nazwa) {
  if (nazwa.empty()) return "pusta nazwa";
  if (nazwa.front() == '/' || nazwa.front() == '\\' || (nazwa.size() > 1 && nazwa[1] == ':'))
    return "ścieżka bezwzględna";
  for (const auto& czesc : fs::path(nazwa)) {
    if (czesc == "..") return "ścieżka poza archiwum";
  }
  if (nazwa.find('\\') != std::string::npos && nazwa.find("..") != std::string::npos)
    return "ścieżka poza archiwum";
  return {};
}

}  // namespace

RozpakowanieZip::RozpakowanieZip(const std::string& archiwum) : RozpakowanieZip(archiwum, Granice{}) {}

RozpakowanieZip::RozpakowanieZip(const std::string& archiwum, const Granice& granice) {
  std::string wzor = (fs::temp_directory_path() / "ksiegi-zip.XXXXXX").string();
  if (mkdtemp(wzor.data()) == nullptr) throw BladArchiwum("Nie można utworzyć katalogu tymczasowego.");
  katalog_ = wzor;
  try {
    rozpakuj(archiwum, granice);
  } catch (...) {
    std::error_code pomin;
    fs::remove_all(katalog_, pomin);
    throw;
  }
}

RozpakowanieZip::~RozpakowanieZip() {
  std::error_code pomin;
  fs::remove_all(katalog_, pomin);
}

void RozpakowanieZip::rozpakuj(const std::string& archiwum, const Granice& granice) {
  const std::string nazwaArchiwum = fs::path(archiwum).filename().string();
  const auto odmowa = [&](const std::string& wpis, const std::string& powod) {
    return BladArchiwum("Archiwum " + nazwaArchiwum + " nie zostało zaimportowane: " + powod +
                        (wpis.empty() ? std::string() : " (" + wpis + ")") + ".");
  };
  // The user sees which archive it was: it may be one of many dropped, or one inside another.
  const BladArchiwum nieRozpakowane("Archiwum nie może być rozpakowane lub brak plików w archiwum\r\n\r\n" +
                                    nazwaArchiwum);
  int blad = 0;
  std::unique_ptr<zip_t, ZamknijArchiwum> zip(zip_open(archiwum.c_str(), ZIP_RDONLY, &blad));
  if (!zip) throw nieRozpakowane;
  const zip_int64_t wpisy = zip_get_num_entries(zip.get(), 0);
  if (wpisy > granice.pliki) throw odmowa("", "zbyt wiele plików w archiwum");
  std::uintmax_t razem = 0;
  // Two entries of one path would leave the later one alone on the disk: the first unseen.
  std::set<fs::path> sciezki;
  std::array<char, 65536> bufor{};
  for (zip_int64_t i = 0; i < wpisy; ++i) {
    const char* n = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
    const std::string nazwa = n ? n : "";
    if (const std::string powod = zlaNazwa(nazwa); !powod.empty()) throw odmowa(nazwa, powod);
    zip_uint8_t system = 0;
    zip_uint32_t atrybuty = 0;
    if (zip_file_get_external_attributes(zip.get(), static_cast<zip_uint64_t>(i), 0, &system, &atrybuty) ==
            0 &&
        system == ZIP_OPSYS_UNIX && S_ISLNK((atrybuty >> 16) & 0xFFFF))
      throw odmowa(nazwa, "dowiązanie");
    const fs::path cel = fs::path(katalog_) / nazwa;
    if (nazwa.back() == '/') {
      fs::create_directories(cel);
      continue;
    }
    if (!sciezki.insert(cel.lexically_normal()).second) throw odmowa(nazwa, "powtórzona nazwa pliku");
    fs::create_directories(cel.parent_path());
    std::unique_ptr<zip_file_t, ZamknijWpis> wpis(
        zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
    if (!wpis) throw nieRozpakowane;
    std::ofstream plik(cel, std::ios::binary);
    zip_int64_t przeczytane = 0;
    // Counted as written, not as the archive declares it.
    while ((przeczytane = zip_fread(wpis.get(), bufor.data(), bufor.size())) > 0) {
      razem += static_cast<std::uintmax_t>(przeczytane);
      if (razem > granice.bajty) throw odmowa(nazwa, "po rozpakowaniu przekracza dopuszczalny rozmiar");
      plik.write(bufor.data(), przeczytane);
    }
    if (przeczytane < 0) throw odmowa(nazwa, "uszkodzony plik w archiwum");
    // The last bytes reach the disk only when the file is closed: a full disk shows there.
    plik.close();
    if (!plik) throw odmowa(nazwa, "rozpakowany plik nie może zostać zapisany");
    pliki_.push_back(cel.string());
  }
  if (pliki_.empty()) throw nieRozpakowane;
}

}  // namespace ksiegi
