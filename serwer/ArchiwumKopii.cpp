// The backup archive over libzip.
#include "serwer/ArchiwumKopii.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/Codepage.h"
#include "platform/services/Crypto.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

constexpr size_t kKawalek = 1 << 16;

std::string Hex(const std::string& bajty) {
  static constexpr char kCyfry[] = "0123456789abcdef";
  std::string wynik;
  wynik.reserve(bajty.size() * 2);
  for (const unsigned char c : bajty) {
    wynik += kCyfry[c >> 4];
    wynik += kCyfry[c & 15];
  }
  return wynik;
}

std::string ZipBlad(zip_t* archiwum) { return zip_strerror(archiwum); }

struct ZamknijZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZamknijZip>;

struct ZamknijWpis {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string Uszkodzone(const std::string& plik, const std::string& powod) {
  return "Plik " + plik + " nie jest poprawną kopią bezpieczeństwa (" + powod + "). Niczego nie przywrócono.";
}

// libzip writes an archive under a temporary name beside it ("<name>.XXXXXX") and renames it last: a
// backup killed then leaves that file, a copy of the company's data, which the next one removes.
void UsunPozostalosciZapisu(const std::string& czesc) {
  const fs::path sciezka(czesc);
  const std::string przedrostek = sciezka.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(sciezka.parent_path(), ec), koniec; !ec && it != koniec; it.increment(ec)) {
    const std::string nazwa = it->path().filename().string();
    if (nazwa.size() == przedrostek.size() + 6 && nazwa.starts_with(przedrostek) &&
        std::all_of(nazwa.begin() + static_cast<std::ptrdiff_t>(przedrostek.size()), nazwa.end(),
                    [](unsigned char c) { return std::isalnum(c) != 0; })) {
      std::error_code usun;
      fs::remove(it->path(), usun);
    }
  }
}

}  // namespace

void Utrwal(const std::string& sciezka) {
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    if (fd >= 0) ::close(fd);
    throw BladKopii("Nie można zapisać pliku kopii " + sciezka + " na dysku.");
  }
  ::close(fd);
}

std::string Sha256Pliku(const std::string& sciezka, uint64_t& rozmiar) {
  std::ifstream in(sciezka, std::ios::binary);
  if (!in) throw BladKopii("Nie można odczytać pliku " + sciezka + ".");
  platform::crypto::Sha256Stream skrot;
  std::string bufor(kKawalek, '\0');
  rozmiar = 0;
  while (in) {
    in.read(bufor.data(), static_cast<std::streamsize>(bufor.size()));
    const auto n = static_cast<size_t>(in.gcount());
    skrot.update(std::string_view(bufor.data(), n));
    rozmiar += n;
  }
  if (in.bad()) throw BladKopii("Nie można odczytać pliku " + sciezka + ".");
  return Hex(skrot.digest());
}

std::string Manifest::tekst() const {
  std::string t = "Opis: " + opis + "\nWersja: " + wersja + "\nCzas: " + czas + "\nFirma: " + firma +
                  "\nDane: " + dane + "\n";
  for (const Plik& p : pliki)
    t += "Plik: " + p.sha256 + " " + std::to_string(p.rozmiar) + " " + p.nazwa + "\n";
  return t;
}

std::optional<Manifest> Manifest::czytaj(const std::string& tekst) {
  Manifest m;
  std::istringstream in(tekst);
  std::string wiersz;
  std::set<std::string> naglowki;
  while (std::getline(in, wiersz)) {
    const size_t dwukropek = wiersz.find(": ");
    if (dwukropek == std::string::npos) return std::nullopt;
    const std::string klucz = wiersz.substr(0, dwukropek);
    const std::string wartosc = wiersz.substr(dwukropek + 2);
    if (klucz == "Plik") {
      std::istringstream p(wartosc);
      Plik plik;
      p >> plik.sha256 >> plik.rozmiar;
      if (!p || p.get() != ' ') return std::nullopt;
      std::getline(p, plik.nazwa);
      if (plik.sha256.size() != 64 || plik.nazwa.empty()) return std::nullopt;
      m.pliki.push_back(std::move(plik));
      continue;
    }
    if (!naglowki.insert(klucz).second) return std::nullopt;
    if (klucz == "Opis") {
      m.opis = wartosc;
    } else if (klucz == "Wersja") {
      m.wersja = wartosc;
    } else if (klucz == "Czas") {
      m.czas = wartosc;
    } else if (klucz == "Firma") {
      m.firma = wartosc;
    } else if (klucz == "Dane") {
      m.dane = wartosc;
    } else {
      return std::nullopt;
    }
  }
  if (naglowki.size() != 5 || (m.dane != "FolderyLat" && m.dane != "PostgreSQL")) return std::nullopt;
  return m;
}

bool BezpiecznaNazwaWpisu(const std::string& nazwa) {
  if (nazwa.empty() || nazwa.size() > 1024 || !platform::IsValidUtf8(nazwa)) return false;
  size_t poczatek = 0;
  while (true) {
    const size_t koniec = std::min(nazwa.find('/', poczatek), nazwa.size());
    const std::string_view czesc(nazwa.data() + poczatek, koniec - poczatek);
    if (czesc.empty() || czesc == "." || czesc == "..") return false;
    for (const unsigned char c : czesc) {
      if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    if (koniec == nazwa.size()) return true;
    poczatek = koniec + 1;
  }
}

ZapisArchiwum::ZapisArchiwum(std::string plik) : plik_(std::move(plik)) {}

ZapisArchiwum::~ZapisArchiwum() {
  if (gotowe_) return;
  std::error_code ec;
  fs::remove(plik_ + ".part", ec);
}

void ZapisArchiwum::dodaj(const std::string& nazwa, const std::string& sciezka) {
  // A name the restore would refuse is refused here, with the file to rename: else the copy's own check
  // fails it as not matching the data.
  if (!BezpiecznaNazwaWpisu(nazwa)) {
    throw BladKopii("Nazwa pliku " + platform::ToUtf8Guess(sciezka) +
                    " zawiera znaki, których kopia nie może zapisać (spoza UTF-8, sterujące lub „\\”), albo "
                    "jest zbyt długa. Zmień nazwę pliku i wykonaj kopię ponownie.");
  }
  Manifest::Plik p;
  p.nazwa = nazwa;
  p.sha256 = Sha256Pliku(sciezka, p.rozmiar);
  pliki_.push_back(std::move(p));
  wpisy_.emplace_back(nazwa, sciezka);
}

void ZapisArchiwum::zakoncz(Manifest manifest) {
  const std::string czesc = plik_ + ".part";
  std::error_code ec;
  fs::remove(czesc, ec);
  UsunPozostalosciZapisu(czesc);
  int blad = 0;
  zip_t* surowe = zip_open(czesc.c_str(), ZIP_CREATE | ZIP_EXCL, &blad);
  if (!surowe) throw BladKopii("Nie można utworzyć pliku kopii " + czesc + ".");
  Zip archiwum(surowe);
  auto dodajZrodlo = [&](const std::string& nazwa, zip_source_t* zrodlo) {
    if (!zrodlo) throw BladKopii("Nie można dodać do kopii pliku " + nazwa + ": " + ZipBlad(surowe));
    if (zip_file_add(surowe, nazwa.c_str(), zrodlo, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(zrodlo);
      throw BladKopii("Nie można dodać do kopii pliku " + nazwa + ": " + ZipBlad(surowe));
    }
  };
  for (const auto& [nazwa, sciezka] : wpisy_)
    dodajZrodlo(nazwa, zip_source_file(surowe, sciezka.c_str(), 0, -1));
  manifest.pliki = pliki_;
  const std::string tekst = manifest.tekst();  // lives until zip_close has read it
  dodajZrodlo(kNazwaManifestu, zip_source_buffer(surowe, tekst.data(), tekst.size(), 0));
  if (zip_close(surowe) != 0)
    throw BladKopii("Nie można zapisać pliku kopii " + czesc + ": " + ZipBlad(surowe));
  static_cast<void>(archiwum.release());  // zip_close has freed it
  Utrwal(czesc);
  // Read back whole before it is called a copy: a file changed while it was packed, or bytes the disk
  // lost, fail the backup instead of the restore.
  try {
    OdczytArchiwum(czesc).sprawdzWszystko();
  } catch (const BladKopii&) {
    throw BladKopii("Zapisana kopia " + czesc + " nie zgadza się z danymi.");
  }
  if (::rename(czesc.c_str(), plik_.c_str()) != 0)
    throw BladKopii("Nie można nadać kopii nazwy " + plik_ + ".");
  Utrwal(fs::path(plik_).parent_path().string());
  gotowe_ = true;
}

OdczytArchiwum::OdczytArchiwum(const std::string& plik) : plik_(plik) {
  int blad = 0;
  Zip archiwum(zip_open(plik.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &blad));
  if (!archiwum) throw BladKopii(Uszkodzone(plik, "nie można go otworzyć jako archiwum"));
  const zip_int64_t liczba = zip_get_num_entries(archiwum.get(), 0);
  if (liczba < 1) throw BladKopii(Uszkodzone(plik, "archiwum jest puste"));
  std::vector<std::string> nazwy;
  for (zip_int64_t i = 0; i < liczba; ++i) {
    const char* nazwa = zip_get_name(archiwum.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!nazwa) throw BladKopii(Uszkodzone(plik, "wpis bez nazwy"));
    nazwy.emplace_back(nazwa);
  }
  // The manifest is written last: an archive cut before it, or made otherwise, is no copy.
  if (nazwy.back() != kNazwaManifestu) throw BladKopii(Uszkodzone(plik, "brak opisu kopii"));
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archiwum.get(), static_cast<zip_uint64_t>(liczba - 1), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE) || stat.size > (1U << 26))
    throw BladKopii(Uszkodzone(plik, "opis kopii jest uszkodzony"));
  std::unique_ptr<zip_file_t, ZamknijWpis> wpis(
      zip_fopen_index(archiwum.get(), static_cast<zip_uint64_t>(liczba - 1), 0));
  std::string tekst(stat.size, '\0');
  if (!wpis || zip_fread(wpis.get(), tekst.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
    throw BladKopii(Uszkodzone(plik, "opis kopii jest uszkodzony"));
  wpis.reset();
  auto manifest = Manifest::czytaj(tekst);
  if (!manifest) throw BladKopii(Uszkodzone(plik, "opis kopii jest uszkodzony"));
  manifest_ = std::move(*manifest);
  // The entries are exactly the manifest's, each once, every name safe to unpack.
  nazwy.pop_back();
  if (nazwy.size() != manifest_.pliki.size()) throw BladKopii(Uszkodzone(plik, "brak części plików"));
  std::set<std::string> widziane;
  for (size_t i = 0; i < nazwy.size(); ++i) {
    const std::string& nazwa = manifest_.pliki[i].nazwa;
    if (nazwy[i] != nazwa || !widziane.insert(nazwa).second)
      throw BladKopii(Uszkodzone(plik, "wpis " + nazwy[i] + " nie zgadza się z opisem kopii"));
    const bool zrzut = nazwa == kZrzutSQL && manifest_.dane == "PostgreSQL";
    if (!BezpiecznaNazwaWpisu(nazwa) || !(nazwa.starts_with("Dane/") || zrzut))
      throw BladKopii(Uszkodzone(plik, "niedozwolona nazwa wpisu " + nazwa));
  }
  if ((manifest_.dane == "PostgreSQL") != widziane.contains(kZrzutSQL))
    throw BladKopii(Uszkodzone(plik, "brak części plików"));
}

void OdczytArchiwum::rozpakuj(const std::string& katalog) const { czytajWpisy(&katalog); }

void OdczytArchiwum::sprawdzWszystko() const { czytajWpisy(nullptr); }

void OdczytArchiwum::czytajWpisy(const std::string* katalog) const {
  int blad = 0;
  Zip archiwum(zip_open(plik_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &blad));
  if (!archiwum) throw BladKopii(Uszkodzone(plik_, "nie można go otworzyć jako archiwum"));
  std::string bufor(kKawalek, '\0');
  for (size_t i = 0; i < manifest_.pliki.size(); ++i) {
    const Manifest::Plik& p = manifest_.pliki[i];
    fs::path cel;
    std::ofstream out;
    if (katalog) {
      cel = fs::path(*katalog) / p.nazwa;
      std::error_code ec;
      fs::create_directories(cel.parent_path(), ec);
      out.open(cel, std::ios::binary | std::ios::trunc);
      if (!out) throw BladKopii("Nie można zapisać pliku " + cel.string() + ". Niczego nie przywrócono.");
    }
    std::unique_ptr<zip_file_t, ZamknijWpis> wpis(zip_fopen_index(archiwum.get(), i, 0));
    if (!wpis) throw BladKopii(Uszkodzone(plik_, "nie można odczytać wpisu " + p.nazwa));
    platform::crypto::Sha256Stream skrot;
    uint64_t rozmiar = 0;
    while (true) {
      const zip_int64_t n = zip_fread(wpis.get(), bufor.data(), bufor.size());
      if (n < 0) throw BladKopii(Uszkodzone(plik_, "wpis " + p.nazwa + " jest uszkodzony"));
      if (n == 0) break;
      rozmiar += static_cast<uint64_t>(n);
      if (rozmiar > p.rozmiar) break;
      const std::string_view kawalek(bufor.data(), static_cast<size_t>(n));
      skrot.update(kawalek);
      if (katalog) out.write(kawalek.data(), n);
    }
    if (rozmiar != p.rozmiar || Hex(skrot.digest()) != p.sha256)
      throw BladKopii(Uszkodzone(plik_, "wpis " + p.nazwa + " różni się od opisu kopii"));
    if (!katalog) continue;
    out.flush();
    if (!out) throw BladKopii("Nie można zapisać pliku " + cel.string() + ". Niczego nie przywrócono.");
    out.close();
    Utrwal(cel.string());
  }
}

}  // namespace serwer
