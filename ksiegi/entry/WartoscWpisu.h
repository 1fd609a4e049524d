// A value of the entry editor kept outside its fields (an identifier, a member the setters fill) seen as
// a field, so that the form binds its column as it binds a field (OknoEdycji::powiaz): loading, the
// change test and saving follow from that one binding. It is no part of the window and shows nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "platform/ui/Control.h"

namespace ksiegi {

class WartoscWpisu : public platform::Control {
 public:
  WartoscWpisu(std::function<platform::Value()> pobierz, std::function<void(const platform::Value&)> ustaw)
      : Control(nullptr, {}, std::nullopt), pobierz_(std::move(pobierz)), ustaw_(std::move(ustaw)) {}
  std::string className() const override { return "WartoscWpisu"; }
  platform::Value PobierzDana() const override { return pobierz_(); }
  void UstawDana(const platform::Value& wartosc) override { ustaw_(wartosc); }

 private:
  std::function<platform::Value()> pobierz_;
  std::function<void(const platform::Value&)> ustaw_;
};

}  // namespace ksiegi
