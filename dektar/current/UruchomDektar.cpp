// The form library's entry point.
#include "dektar/current/UruchomDektar.h"

#include <memory>

#include "platform/expr/FunctionRegistry.h"
#include "platform/forms/FormHost.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"

namespace dektar {

using namespace platform;

const char* UruchomDektar::funkcjaWersji(int rok) {
  if (rok >= 2025) return "URUCHOMDEKTARV18";
  if (rok >= 2024) return "URUCHOMDEKTARV17";
  if (rok >= 2020) return "URUCHOMDEKTARV16";
  if (rok >= 2019) return "URUCHOMDEKTARV15";
  if (rok >= 2018) return "URUCHOMDEKTARV14";
  return "URUCHOMDEKTARV13";
}

bool UruchomDektar::uruchom(Window* rodzic, const Value& miesiac, const Value& pracownik,
                            const Value& tylkoPodglad) {
  FormHost& f = formHost();
  const Value okno = rodzic != nullptr ? Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), rodzic))
                                       : Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), &GOkno()));
  const Value podglad = tylkoPodglad.isNil() ? Value(false) : tylkoPodglad;
  if (!f.JestFormularz) f.FormTylkoPodglad = podglad.toLogical();
  return FunctionRegistry::call(funkcjaWersji(host().RokKsiegowy),
                                {okno, miesiac.isNil() ? Value(host().MiesiacKsiegowy) : miesiac,
                                 pracownik.isNil() ? Value(1) : pracownik, podglad})
      .toLogical();
}

}  // namespace dektar
