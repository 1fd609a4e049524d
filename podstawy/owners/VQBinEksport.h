// The data sequence of an annual-settlement statement file: values appended in order and read back in
// order behind a cursor, each read with or without a test of its type.
#pragma once

#include "platform/core/Value.h"

namespace podstawy {

// Reading past the end still moves the cursor and answers nothing; a typed read consumes a value of
// the wrong type and answers its default. Reading never changes the values.
class VQBinEksport : public platform::Object {
 public:
  explicit VQBinEksport(const platform::Value& dane = {});
  std::string className() const override { return "VQBinEksport"; }

  const platform::Value& Dane() const { return dane_; }  // the sequence itself, not a copy
  // An array replaces the sequence and starts reading over; anything else changes nothing.
  platform::Value Dane(const platform::Value& dane);
  void Zapisz(const platform::Value& wartosc);
  bool CzyCosDoCzytania() const;
  platform::Value Czytaj();
  std::string CzytajC();
  platform::Decimal CzytajN();
  bool CzytajL();

 private:
  platform::Value dane_;  // always an array
  size_t kursor_ = 0;     // values read so far
};

// The version index (0 to 15) of a statement file's version number.
int VQWERSJANADUZA(const platform::Decimal& wersja);

}  // namespace podstawy
