// The frame's shared state.
#include "platform/forms/FormHost.h"

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"

namespace platform {

Kolor GRAMAKERGBCOLOR(int r, int g, int b) { return {r, g, b}; }

FormHost& formHost() {
  static FormHost stan;
  return stan;
}

FormHostScope::FormHostScope() : saved_(formHost()) { formHost() = FormHost(); }
FormHostScope::~FormHostScope() { formHost() = saved_; }

}  // namespace platform
