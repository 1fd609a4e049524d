// The certificate-file field.
#include "platform/ui/POLECERTYFIKATU.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/OknoWyboruPliku.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// A PEM file is text of a few kilobytes: no more is read of a file that is not one.
constexpr std::streamsize kNajwiecej = std::streamsize{64} * 1024;

// The label of an encapsulation boundary ("-----BEGIN CERTIFICATE-----"); "" for another line.
std::string Etykieta(const std::string& linia, std::string_view granica) {
  const std::string l = AllTrim(linia);
  if (!l.starts_with(granica) || !l.ends_with("-----") || l.size() < granica.size() + 5) return {};
  return l.substr(granica.size(), l.size() - granica.size() - 5);
}

bool TejEtykiety(const std::string& etykieta, std::string_view oczekiwana) {
  return etykieta == oczekiwana || (etykieta.size() > oczekiwana.size() && etykieta.ends_with(oczekiwana) &&
                                    etykieta[etykieta.size() - oczekiwana.size() - 1] == ' ');
}

std::string Rodzaj(std::string_view etykietaPem) {
  return etykietaPem == "PRIVATE KEY" ? "kluczem prywatnym" : "certyfikatem";
}

}  // namespace

POLECERTYFIKATU::POLECERTYFIKATU(Control& parent, Point position, std::optional<Size> size,
                                 std::string etykietaPem)
    : CatalogueField(parent, position, size, {}, Kind::Text), etykietaPem_(std::move(etykietaPem)) {
  lista = [this] { wybierzPlik(); };
}

std::string POLECERTYFIKATU::SprawdzPlik(const std::string& sciezka, std::string_view etykietaPem) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sciezka, ec)) return "Nie ma pliku „" + sciezka + "”.";
  std::ifstream plik(sciezka, std::ios::binary);
  std::string tresc(static_cast<size_t>(kNajwiecej), '\0');
  plik.read(tresc.data(), kNajwiecej);
  tresc.resize(static_cast<size_t>(plik.gcount()));
  std::string etykieta;
  size_t poczatek = 0;
  while (poczatek < tresc.size()) {
    const size_t koniec = std::min(tresc.find('\n', poczatek), tresc.size());
    const std::string linia = tresc.substr(poczatek, koniec - poczatek);
    poczatek = koniec + 1;
    if (etykieta.empty()) {
      etykieta = Etykieta(linia, "-----BEGIN ");
      if (!etykieta.empty() && !TejEtykiety(etykieta, etykietaPem)) break;
    } else if (Etykieta(linia, "-----END ") == etykieta) {
      return {};
    }
  }
  return "Plik „" + sciezka + "” nie jest " + Rodzaj(etykietaPem) + " w formacie PEM.";
}

Value POLECERTYFIKATU::parse(std::string_view text) const {
  Value sciezka = CatalogueField::parse(text);
  if (!sciezka.asText().empty())
    if (const std::string powod = SprawdzPlik(sciezka.asText(), etykietaPem_); !powod.empty())
      throw UiError(powod);
  return sciezka;
}

void POLECERTYFIKATU::wybierzPlik() {
  const bool klucz = etykietaPem_ == "PRIVATE KEY";
  const std::string obecny = value_.toText();
  const std::string katalog =
      obecny.empty() ? std::string() : std::filesystem::path(obecny).parent_path().string();
  const auto wybrane = OknoWyboruPliku::wybierz(
      klucz ? "Wybierz klucz prywatny" : "Wybierz certyfikat", OknoWyboruPliku::Rodzaj::Plik,
      {{klucz ? "Klucze prywatne PEM" : "Certyfikaty PEM", klucz ? "*.key;*.pem" : "*.crt;*.cer;*.pem"},
       {"Wszystkie pliki", "*.*"}},
      katalog, window());
  if (wybrane.empty()) return;
  if (const std::string powod = SprawdzPlik(wybrane.front(), etykietaPem_); !powod.empty())
    return Niepowodzenie(powod);
  pick(Value(wybrane.front()));
}

}  // namespace platform
