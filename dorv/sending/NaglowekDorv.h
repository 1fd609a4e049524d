// The e-invoice state of one stock document's header, found by its key for every read and write: each
// write finds the row, waits for its lock, writes and lets it go, so no lock is held across a call to
// the system or a wait.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/data/Column.h"

namespace dorv {

class NaglowekDorv {
 public:
  NaglowekDorv(int rok, std::string symbol, int miesiac, long long numer);

  using Pola = std::vector<std::pair<const platform::Column*, platform::Value>>;

  struct Stan {
    bool jest = false;  // the key found a row
    std::string faktura;
    std::string sesRef;
    std::string refNum;
    std::string dorvRef;
    std::string dorvTyp;
    std::string dorvHash;
    std::string dorvKod;
    std::string dorvOpis;
    bool zarejestrowana() const { return !dorvRef.empty(); }
    bool offline() const { return dorvTyp == "OFF"; }
  };
  // The fields trimmed; an empty state when the row is gone.
  Stan czytaj() const;

  // Writes the fields under the row's lock, all or none in one transaction; false (nothing written,
  // nothing shown) when the row is gone. A write that fails leaves the row as it was: it is told, false.
  bool zapisz(const Pola& pola) const;
  // As zapisz, but only while the session reference still is the one read before: false, with nothing
  // written, when another sender has written its own meanwhile (or the row is gone).
  bool zapiszGdySesja(const std::string& sesjaPrzeczytana, const Pola& pola) const;
  // The message of a write of this document's state that failed, with its reason.
  std::string bladZapisu(const std::string& powod) const;

  // "FA 12/03/2025"; without the month part for month 0: "FA 12/2025".
  std::string etykieta() const;
  // The invoice's own year folder, where its kept files go.
  std::string katalogRoku() const;

  int rok() const { return rok_; }

  // A status code as the header keeps it: three digits with leading zeros.
  static std::string kod(long kod);
  // 200 to 299 finished, 400 to 499 failed; anything else still in processing.
  static bool koncowy(long kod) { return (kod >= 200 && kod <= 299) || (kod >= 400 && kod <= 499); }
  static bool odrzucony(long kod) { return kod >= 400 && kod <= 499; }

 private:
  bool zapiszWiersz(const std::string* sesjaPrzeczytana, const Pola& pola) const;

  int rok_;
  std::string symbol_;
  int miesiac_;
  long long numer_;
};

}  // namespace dorv
