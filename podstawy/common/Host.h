// The open company and its settings, as the functions of Podstawy reach them through the host.
#pragma once

#include <stdexcept>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"

namespace podstawy {

// Asking about a company's documents with no company open is a programmer's error.
inline const platform::Firma& firma() {
  const auto& f = platform::host().oFirma;
  if (!f) throw std::logic_error("Brak otwartej firmy (oFirma)");
  return *f;
}

inline const platform::UstawieniaFirmy& ustawieniaFirmy() {
  const auto& u = platform::host().oUstawieniaFirmy;
  if (!u) throw std::logic_error("Brak ustawień otwartej firmy (oUstawieniaFirmy)");
  return *u;
}

inline int rokKsiegowy() { return platform::host().RokKsiegowy; }

}  // namespace podstawy
