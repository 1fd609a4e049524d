// The documents' printout form: its head, its fields and its printing.
#include "ksiegi/proofs/FormularzWydruku.h"

#include <utility>

#include "platform/core/Text.h"
#include "platform/print/WygladWydruku.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace {

// The company's name, address and NIP, the parts it has.
std::string wystawca() {
  std::string wynik;
  if (const auto& firma = platform::host().oFirma) {
    for (const std::string& czesc :
         {firma->nazwa, firma->adres, firma->NIP.empty() ? std::string() : "NIP " + firma->NIP}) {
      if (platform::AllTrim(czesc).empty()) continue;
      wynik += (wynik.empty() ? "" : ", ") + platform::AllTrim(czesc);
    }
  }
  return wynik;
}

}  // namespace

FormularzWydruku::FormularzWydruku(std::string tytul)
    : tytul_(std::move(tytul)),
      szablon_("<wydruk tytul=\"{Tytul}\" orientacja=\"pionowa\"><naglowek>{Tytul}</naglowek>") {
  kontekst_.UstawWartosc("Tytul", platform::Value(tytul_));
  pole("Wystawca", "Wystawca", platform::Value(wystawca()));
}

void FormularzWydruku::pole(const std::string& etykieta, const std::string& nazwa, platform::Value wartosc) {
  kontekst_.UstawWartosc(nazwa, std::move(wartosc));
  szablon_ += "<pole etykieta=\"" + etykieta + "\">{" + nazwa + "}</pole>";
}

bool FormularzWydruku::drukuj(const std::string& zrodlo, const std::string& plikPdf) const {
  platform::WygladWydruku wyglad;
  if (!wyglad.WczytajZTekstu(szablon_ + "</wydruk>", zrodlo)) {
    platform::Niepowodzenie(wyglad.blad());
    return false;
  }
  return plikPdf.empty() ? wyglad.drukuj(kontekst_, tytul_) : wyglad.zapisz(kontekst_, plikPdf);
}

}  // namespace ksiegi
