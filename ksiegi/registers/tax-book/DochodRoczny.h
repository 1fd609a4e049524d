// The window "Dochód roczny": the yearly income of the accounting year from January through a month,
// computed once, shown and printed.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class Przegladarka;
}

namespace ksiegi {

class DochodRoczny : public platform::OknoModalne {
 public:
  // Computes the income and builds the window; pokaz (default true) shows it.
  DochodRoczny(int miesiac, std::optional<int> numerEwidencji = {}, bool pokaz = true);
  std::string className() const override { return "DochodRoczny"; }

  const platform::Array& aDochodRoczny() const { return aDochodRoczny_; }
  platform::Przegladarka& przegladarka() const { return *przegladarka_; }

 private:
  int miesiac_;
  platform::Array aDochodRoczny_;
  platform::Przegladarka* przegladarka_ = nullptr;
};

// The printout of the eleven rows of the yearly income through the month.
bool DrukujDochodRoczny(int miesiac, const platform::Array& wiersze);

}  // namespace ksiegi
