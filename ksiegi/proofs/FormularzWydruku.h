// The form the documents' printouts share (an internal proof, an accounting note, a correction note):
// a portrait page headed by the title, the company as the issuer, then the document's labelled fields
// and what else its template holds. A template holds what it prints as it stands: the texts go in
// through the context, never into the template itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/print/KontekstWydruku.h"

namespace ksiegi {

class FormularzWydruku {
 public:
  explicit FormularzWydruku(std::string tytul);

  // A field labelled etykieta, its value under nazwa in the context.
  void pole(const std::string& etykieta, const std::string& nazwa, platform::Value wartosc);
  // The template after the fields: its placeholders name values set through kontekst.
  void dopisz(std::string_view szablon) { szablon_ += szablon; }
  platform::KontekstWydruku& kontekst() { return kontekst_; }

  // Through the printer set-up, or written to plikPdf when given; false (the user told why) when the
  // template does not read, named zrodlo in the message.
  bool drukuj(const std::string& zrodlo, const std::string& plikPdf) const;

 private:
  std::string tytul_;
  std::string szablon_;
  platform::KontekstWydruku kontekst_;
};

}  // namespace ksiegi
