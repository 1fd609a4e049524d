// Starting by name.
#include "platform/host/Uruchom.h"

#include <memory>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/host/Logowanie.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/UiError.h"

namespace platform {

bool MoznaUruchomic(const std::string& name) {
  return ClassRegistry::hasClass(name) || FunctionRegistry::hasFunction(name);
}

void Uruchom(const std::string& name, const std::vector<Value>& args,
             const std::function<void(const std::string&)>& powiedz) {
  const auto say = [&powiedz](const std::string& text) {
    if (powiedz) powiedz(text);
  };
  // The logged-in user's permission first: a refusal is told and nothing starts.
  std::string odmowa;
  if (ClassRegistry::hasClass(name)) {
    odmowa = OdmowaOkna(name);
  } else if (FunctionRegistry::hasFunction(name)) {
    const Window* okno = GOkno().active();
    odmowa = OdmowaWywolania(okno ? okno->className() : std::string(), name);
  }
  if (!odmowa.empty()) return Niepowodzenie(odmowa);
  if (ClassRegistry::hasClass(name)) {
    std::shared_ptr<Object> object = ClassRegistry::create(name, args);
    auto window = std::dynamic_pointer_cast<Window>(object);
    if (!window) return say("> " + (object ? object->className() : name));
    Window& w = GOkno().adopt(window);
    say("> " + w.className() + " „" + w.title() + "”");
    if (!w.isOpen() && !w.isDestroyed()) w.show();
  } else if (FunctionRegistry::hasFunction(name)) {
    // As the expression language writes it ("= .T."): the scripts check a started function's value.
    say("= " + FunctionRegistry::call(name, args).debugString());
  } else {
    throw UiError("Nieznana klasa ani funkcja: " + Shortened(name));
  }
}

}  // namespace platform
