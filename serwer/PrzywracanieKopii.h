// Putting a copy back so that the company is never left half restored. The archive is checked and
// unpacked whole beside the root data folder ("<root>.przywracanie/") before anything of the company
// changes; then its manifest is written there as the mark that the copy is ready, and from that mark on
// the restore only goes forward: the schema on the SQL server replaced in one transaction, each database
// written over page by page in one transaction of its own (the files' locks stay with the running
// programs), every other file renamed into place, the files the copy lacks removed. A restore that fails
// or is killed past the mark is finished by Dokoncz (at the console's start and before the next backup
// or restore); one stopped before it leaves the company as it was.
#pragma once

#include <string>

#include "platform/data/DataSession.h"
#include "serwer/ArchiwumKopii.h"

namespace serwer {

class PrzywracanieKopii {
 public:
  PrzywracanieKopii(std::string root, platform::DataBackend dane);

  // The archive's manifest, its names checked; nothing written. Throws BladKopii.
  Manifest sprawdz(const std::string& plik) const;
  // Unpacks and checks the whole archive beside the data; the company is not touched. Throws BladKopii,
  // nothing left behind then.
  void przygotuj(const OdczytArchiwum& archiwum) const;
  // What przygotuj unpacked, given up.
  void porzuc() const;
  // The unpacked copy marked ready: from here on only going forward leaves the company whole, and no
  // host opens it until dokoncz has. Throws BladKopii, the unpacked copy given up then.
  void oznacz(const Manifest& manifest) const;
  // The unpacked copy marked ready and put in place. Throws BladKopii; the company is as it was when
  // the throw comes before the mark, else dokoncz finishes it.
  void przywroc(const Manifest& manifest) const;
  // Finishes a restore left past its mark; removes one left before it. False when there was none.
  bool dokoncz() const;

  std::string katalogPrzywracania() const;

 private:
  void zastosuj(const Manifest& manifest) const;
  void przywrocSchemat(const std::string& zrzut) const;

  std::string root_;  // ends with '/'
  platform::DataBackend dane_;
};

}  // namespace serwer
