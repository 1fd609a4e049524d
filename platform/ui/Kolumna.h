// A column of a browser: what it shows of a row (a block evaluated with the row current), its width,
// heading (lines joined by "\r"), type letter and the further arguments the window's code gives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {

// What a column shows: a block evaluated with the row current (BlokPola of platform/expr makes one of a
// field name or an expression text).
using ColumnContent = std::function<Value()>;

class Kolumna {
 public:
  // further: the arguments of addColumn after the type letter (the fifth, sixth ...), as given.
  Kolumna(ColumnContent content, int width, std::string heading, std::string type, std::vector<Value> further)
      : content_(std::move(content)),
        width_(width),
        heading_(std::move(heading)),
        type_(std::move(type)),
        further_(std::move(further)) {}

  // The browser totals this column in its footer.
  Kolumna& kolumnaSumowana() {
    summed_ = true;
    return *this;
  }
  bool summed() const { return summed_; }
  // The window's own total of a summed column (one query of the engine), used instead of walking the
  // rows; nothing answered means the rows are walked after all.
  Kolumna& sumaZapytaniem(std::function<std::optional<Decimal>()> suma) {
    suma_ = std::move(suma);
    return *this;
  }
  const std::function<std::optional<Decimal>()>& suma() const { return suma_; }
  bool hidden() const { return hidden_; }
  void hide() { hidden_ = true; }
  void unhide() { hidden_ = false; }

  Value evaluate() const { return content_ ? content_() : Value(); }
  const ColumnContent& content() const { return content_; }
  // A cell as a plain listing shows it: texts without their padding, dates as the books write them.
  static std::string tekst(const Value& value);
  int width() const { return width_; }
  const std::string& heading() const { return heading_; }
  const std::string& type() const { return type_; }
  // The n-th argument of addColumn (5 the first after the type letter); Nil when not given.
  Value argument(int n) const {
    return n >= 5 && n - 5 < static_cast<int>(further_.size()) ? further_[n - 5] : Value();
  }

 private:
  ColumnContent content_;
  int width_;
  std::string heading_;
  std::string type_;
  std::vector<Value> further_;
  bool summed_ = false;
  std::function<std::optional<Decimal>()> suma_;
  bool hidden_ = false;
};

}  // namespace platform
