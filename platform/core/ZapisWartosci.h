// The runtime's value serialisation (VAR2BIN, BIN2VAR): a value as one stored text and back, for the
// memo columns that keep a whole array and the files other programs write in it. The text is versioned
// UTF-8 (the data layer stores no other text) and gives back exactly the texts, numbers, dates,
// logicals, empties and nested arrays it got, and objects by their class and member names.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// A text that is not a serialised value, or a value that cannot be serialised (an object that does not
// keep itself).
class ZapisWartosciError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using SkladoweObiektu = std::vector<std::pair<std::string, Value>>;

// An object kept in a stored value by its class name and its members' names and values.
class ObiektZapisywalny {
 public:
  virtual ~ObiektZapisywalny() = default;
  virtual SkladoweObiektu skladowe() const = 0;
};

// Makes an object of its class again from the members stored (a member it does not know is skipped).
using OdtworzenieObiektu = std::function<std::shared_ptr<Object>(const SkladoweObiektu&)>;

// Registers the making of a class's objects for BIN2VAR for the registrar's lifetime (names compared
// without regard to case).
class RejestracjaOdtworzenia {
 public:
  RejestracjaOdtworzenia(const std::string& klasa, OdtworzenieObiektu odtworz);
  ~RejestracjaOdtworzenia();
  RejestracjaOdtworzenia(const RejestracjaOdtworzenia&) = delete;
  RejestracjaOdtworzenia& operator=(const RejestracjaOdtworzenia&) = delete;

 private:
  std::string klasa_;
};

// A value without objects is written in format 1, as it always was; one holding objects in format 2.
std::string VAR2BIN(const Value& wartosc);
// An object of a class that registered no making reads as NIL: a stored text never makes what the
// program does not know. Format 1 texts read as before.
Value BIN2VAR(std::string_view zapis);
// The text begins as VAR2BIN begins it (any version of the format).
bool JestZapisemWartosci(std::string_view zapis);

}  // namespace platform
