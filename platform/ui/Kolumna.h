// A column of a browser: what it shows of a row (a block evaluated with the row current), its width,
// heading (lines joined by "\r"), type letter and the further arguments the window's code gives.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace platform {

// What a column shows: a block, or the block BLOKPOLA makes of a field name (which keeps the name).
struct ColumnContent {
  ColumnContent() = default;
  template <class F>
    requires std::is_invocable_r_v<Value, F>
  ColumnContent(F f) : block(std::move(f)) {}  // NOLINT(google-explicit-constructor)
  std::function<Value()> block;
  std::string field;  // the column's field, when it shows one
};

class Kolumna {
 public:
  Kolumna(ColumnContent content, int width, std::string heading, std::string type, Value fifth, Value sixth)
      : content_(std::move(content)),
        width_(width),
        heading_(std::move(heading)),
        type_(std::move(type)),
        fifth_(std::move(fifth)),
        sixth_(std::move(sixth)) {}

  // The browser totals this column in its footer.
  Kolumna& kolumnaSumowana() {
    summed_ = true;
    return *this;
  }
  bool summed() const { return summed_; }
  bool hidden() const { return hidden_; }
  void hide() { hidden_ = true; }

  Value evaluate() const { return content_.block ? content_.block() : Value(); }
  const std::string& field() const { return content_.field; }
  int width() const { return width_; }
  const std::string& heading() const { return heading_; }
  const std::string& type() const { return type_; }
  const Value& fifth() const { return fifth_; }
  const Value& sixth() const { return sixth_; }

 private:
  ColumnContent content_;
  int width_;
  std::string heading_;
  std::string type_;
  Value fifth_;
  Value sixth_;
  bool summed_ = false;
  bool hidden_ = false;
};

}  // namespace platform
