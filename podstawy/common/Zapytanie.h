// A data-layer query that is always closed: the query area goes away with the object, also when a
// read of its row throws, so the caller's work area is selected again on every path.
#pragma once

#include <string_view>

#include "platform/data/DataLayer.h"

namespace podstawy {

class Zapytanie {
 public:
  Zapytanie(std::string_view zapytanie, const platform::Params& parametry = {})
      : otwarte_(platform::Xql(zapytanie, parametry)) {}
  ~Zapytanie() { zamknij(); }
  Zapytanie(const Zapytanie&) = delete;
  Zapytanie& operator=(const Zapytanie&) = delete;

  bool znaleziono() const { return otwarte_; }
  // Steps through the matching rows; the first call stays on the first row.
  bool nastepny() { return otwarte_ && platform::XqlNext(); }
  void zamknij() {
    if (otwarte_) platform::XqlClose();
    otwarte_ = false;
  }

 private:
  bool otwarte_;
};

}  // namespace podstawy
