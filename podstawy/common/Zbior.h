// A table opened as a work area for the length of one operation: closed on every path, and the area
// selected before it is selected again afterwards.
#pragma once

#include <string_view>

#include "platform/data/DataLayer.h"

namespace podstawy {

class Zbior {
 public:
  explicit Zbior(std::string_view aliasLubSciezka)
      : poprzedni_(platform::Wybrany()), obszar_(platform::OtworzZbior(aliasLubSciezka)) {}
  ~Zbior() { zamknij(); }
  Zbior(const Zbior&) = delete;
  Zbior& operator=(const Zbior&) = delete;

  bool otwarty() const { return obszar_ > 0; }
  int obszar() const { return obszar_; }
  void wybierz() const { platform::Wybierz(obszar_); }
  void zamknij() {
    if (obszar_ > 0) {
      platform::Wybierz(obszar_);
      platform::ZamknijZbior();
      obszar_ = 0;
    }
    platform::Wybierz(poprzedni_);
  }

 private:
  int poprzedni_;
  int obszar_;
};

}  // namespace podstawy
