// The backup archive: a ZIP file of the company's data files with, as its last entry, the manifest that
// describes the copy and gives every other entry's size and SHA-256. It is written under the name +
// ".part" and takes its own name only when whole, so a failed or killed backup never leaves a file that
// looks like a copy. Reading checks every entry's name against the manifest before anything is written,
// and every byte against its checksum as it is unpacked: a damaged, truncated or altered archive is
// refused with a Polish message (BladKopii).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace serwer {

// A backup or restore that cannot go on; what() is the Polish message for the user.
class BladKopii : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Manifest {
  struct Plik {
    std::string nazwa;   // the entry's name: "Dane/..." or "PostgreSQL/schemat.sql"
    std::string sha256;  // hexadecimal, lower case
    uint64_t rozmiar = 0;
  };
  std::string opis;
  std::string wersja;  // the console's version that made it
  std::string czas;    // "RRRR-MM-DD GG:MM:SS", local time
  std::string firma;   // the company's identifier
  std::string dane;    // "FolderyLat" or "PostgreSQL"
  std::vector<Plik> pliki;

  std::string tekst() const;
  // Nothing when the text is not a manifest.
  static std::optional<Manifest> czytaj(const std::string& tekst);
};

inline constexpr const char* kNazwaManifestu = "MANIFEST";
// The SQL server's part of a copy: the company's schema as pg_dump writes it.
inline constexpr const char* kZrzutSQL = "PostgreSQL/schemat.sql";

// Whether an entry's name may be unpacked: a relative path of '/'-separated parts, none empty, "." or
// "..", no backslash, no control character, valid UTF-8.
bool BezpiecznaNazwaWpisu(const std::string& nazwa);

class ZapisArchiwum {
 public:
  explicit ZapisArchiwum(std::string plik);
  ~ZapisArchiwum();  // an archive not finished is removed
  ZapisArchiwum(const ZapisArchiwum&) = delete;
  ZapisArchiwum& operator=(const ZapisArchiwum&) = delete;

  // The file's bytes under the entry's name; its checksum is taken now and the file must stay as it is
  // until zakoncz.
  void dodaj(const std::string& nazwa, const std::string& sciezka);
  // The manifest last, the archive written and synced, then renamed to its own name. Throws BladKopii.
  void zakoncz(Manifest manifest);

 private:
  std::string plik_;
  std::vector<std::pair<std::string, std::string>> wpisy_;  // name, path
  std::vector<Manifest::Plik> pliki_;
  bool gotowe_ = false;
};

// An archive opened for a restore: its manifest read and every entry's name checked, nothing written.
class OdczytArchiwum {
 public:
  // Throws BladKopii when the file is not a whole archive of a copy.
  explicit OdczytArchiwum(const std::string& plik);
  const Manifest& manifest() const { return manifest_; }
  // Every entry but the manifest into the folder (made), checked against the manifest as it goes.
  // Throws BladKopii at the first difference; what was unpacked stays for the caller to remove.
  void rozpakuj(const std::string& katalog) const;
  // Every entry read and checked against the manifest, nothing written. Throws BladKopii.
  void sprawdzWszystko() const;

 private:
  void czytajWpisy(const std::string* katalog) const;  // into the folder, or only checked
  std::string plik_;
  Manifest manifest_;
};

// What was written to the file, or the entries of the folder, reaches the disk: before a name says the
// file is whole. Throws BladKopii.
void Utrwal(const std::string& sciezka);

// SHA-256 of a file in hexadecimal, read a piece at a time; its size into rozmiar.
std::string Sha256Pliku(const std::string& sciezka, uint64_t& rozmiar);

}  // namespace serwer
