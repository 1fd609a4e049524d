// The form base: formatters, parsers and the build, load, check, save and hash of one document.
#include "dorv/schemas/DorvFormularz.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/schemas/FA_VAT.h"
#include "dorv/schemas/SchematyFaktur.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/OdczytPliku.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/contractors/KodKraju.h"

namespace dorv {

namespace fs = std::filesystem;
using platform::Decimal;

namespace {
std::string przytnij(std::string_view tekst, size_t znaki) {
  return platform::AllTrim(platform::Utf8Substr(platform::AllTrim(tekst), 0, znaki));
}

bool cyfra(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The runtime's Val: a sign, digits and a point with digits, read from the start; nothing else counts.
Decimal wartoscTekstu(std::string_view tekst) {
  const std::string t = platform::AllTrim(tekst);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  while (i < t.size() && cyfra(t[i])) ++i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && cyfra(t[i])) ++i;
  }
  return Decimal::tryParse(t.substr(0, i)).value_or(Decimal());
}

}  // namespace

DorvFormularz::DorvFormularz()
    : oXml(std::make_shared<platform::XmlDocument>()), nameSpace("http://crd.gov.pl/wzor/") {}

std::string DorvFormularz::formatujTekst(std::string_view tekst) { return przytnij(tekst, 256); }
std::string DorvFormularz::formatujTekst20(std::string_view tekst) { return przytnij(tekst, 20); }
std::string DorvFormularz::formatujTekst50(std::string_view tekst) { return przytnij(tekst, 50); }
std::string DorvFormularz::formatujTekst512(std::string_view tekst) { return przytnij(tekst, 512); }

std::string DorvFormularz::formatujDate(const platform::Date& data) { return data.toIso(); }

std::string DorvFormularz::formatujKraj(std::string_view kraj) {
  std::string kod = platform::AllTrim(podstawy::KodKraju::kod(platform::AllTrim(kraj)));
  // Poland by its name is known even to a company whose country table is empty.
  if (kod.empty() && podstawy::KodKraju::toPolska(kraj)) return "PL";
  return kod;
}

std::string DorvFormularz::formatujPrefiks(std::string_view prefiks) {
  return platform::Upper(platform::AllTrim(prefiks));
}

std::string DorvFormularz::formatujKwote(const Decimal& kwota, int miejsca) {
  return platform::Zaokraglij(kwota, miejsca).toString(miejsca);
}

std::string DorvFormularz::formatujCene(const Decimal& cena) {
  return formatujKwote(cena, std::clamp(platform::host().MagazynIMPP, 2, 8));
}

std::string DorvFormularz::formatujIlosc(const Decimal& ilosc, int miejsca) {
  return formatujKwote(ilosc, miejsca);
}

std::string DorvFormularz::formatujNip(std::optional<std::string_view> nip) {
  const std::string tekst = nip ? std::string(*nip) : platform::FieldC("NIP");
  return platform::AllTrim(platform::Replace(tekst, "-", ""));
}

std::string DorvFormularz::formatujWybor1(bool wybor) { return wybor ? "1" : "0"; }
std::string DorvFormularz::formatujWybor2(bool wybor) { return wybor ? "1" : "2"; }

std::string DorvFormularz::formatuj(const platform::Value& wartosc) {
  if (wartosc.isDate()) return formatujDate(wartosc.asDate());
  if (wartosc.isNumber()) return formatujKwote(wartosc.asNumber());
  if (wartosc.isLogical()) return formatujWybor1(wartosc.asLogical());
  if (wartosc.isText()) return formatujTekst(wartosc.asText());
  return wartosc.toText();
}

std::optional<platform::Date> DorvFormularz::parsujDate(std::string_view tekst) {
  const std::string t = platform::AllTrim(tekst);
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!cyfra(t[i])) return std::nullopt;
  return platform::Date::tryFromYmd(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)),
                                    std::stoi(t.substr(8, 2)));
}

std::optional<Decimal> DorvFormularz::parsujKwote(const platform::Value& wartosc) {
  if (wartosc.isNumber()) {
    if (wartosc.asNumber().isZero()) return std::nullopt;
    return wartosc.asNumber();
  }
  if (!wartosc.isText() || wartosc.asText().empty()) return std::nullopt;
  return wartoscTekstu(wartosc.asText());
}

std::optional<Decimal> DorvFormularz::parsujLiczbe(const platform::Value& wartosc) {
  return parsujKwote(wartosc);
}

bool DorvFormularz::parsujWybor1(std::string_view tekst) { return tekst == "1"; }
bool DorvFormularz::parsujWybor2(std::string_view tekst) { return tekst == "1"; }

void DorvFormularz::parsujAdres(std::string& adres, std::string& kod, std::string& miejscowosc,
                                std::string& kraj) {
  kod.clear();
  miejscowosc.clear();
  kraj.clear();
  if (adres.empty()) return;
  const auto kodPocztowy = [&](size_t i) {
    return adres[i] == ' ' && cyfra(adres[i + 1]) && cyfra(adres[i + 2]) && adres[i + 3] == '-' &&
           cyfra(adres[i + 4]) && cyfra(adres[i + 5]) && cyfra(adres[i + 6]) && adres[i + 7] == ' ';
  };
  for (size_t i = 0; i + 8 <= adres.size(); ++i) {
    if (!kodPocztowy(i)) continue;
    kod = platform::AllTrim(adres.substr(i, 7));
    const auto miejsce = podstawy::KodKraju::parsujKraj(platform::AllTrim(adres.substr(i + 7)));
    std::string ulica = platform::AllTrim(adres.substr(0, i + 1));
    if (platform::EndsWith(ulica, ",")) ulica = platform::AllTrim(ulica.substr(0, ulica.size() - 1));
    adres = ulica;
    miejscowosc = miejsce[0];
    kraj = miejsce[1];
    return;
  }
  const auto calosc = podstawy::KodKraju::parsujKraj(adres);
  adres = calosc[0];
  kraj = calosc[1];
}

DorvFormularz& DorvFormularz::wczytaj(std::shared_ptr<platform::XmlDocument> dokument) {
  oXml = std::move(dokument);
  kodFormularza = oXml->selectTextValue("/Faktura/Naglowek/KodFormularza").value_or("");
  kodSystemowy = oXml->selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy").value_or("");
  wersjaSchemy = oXml->selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy").value_or("");
  const auto wariant =
      parsujLiczbe(oXml->selectTextValue("/Faktura/Naglowek/WariantFormularza").value_or(""));
  wariantFormularza = wariant ? wariant->toString() : "0";
  return *this;
}

void DorvFormularz::zbuduj() {
  platform::OknoOczekiwania czekaj("Trwa tworzenie pliku Dorv");
  oXml = std::make_shared<platform::XmlDocument>();
  oXml->setIndent(true);
  wypelnijXml();
}

bool DorvFormularz::sprawdz(bool cicho, std::string& komunikat) {
  komunikat.clear();
  std::optional<platform::OknoOczekiwania> czekaj;
  if (!cicho) czekaj.emplace("Trwa sprawdzanie poprawności danych");
  const auto odpowiedz = [&](bool wynik) {
    czekaj.reset();
    if (!cicho) {
      if (wynik)
        platform::PowiadomienieZMozliwosciaUkrycia(komunikat);
      else
        platform::Niepowodzenie(komunikat);
    }
    return wynik;
  };
  if (schema.empty()) {
    komunikat = "Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie " + kodFormularza;
    return odpowiedz(false);
  }
  const std::string sciezka = SchematyFaktur::sciezka(schema);
  if (sciezka.empty()) {
    const std::string wRdzeniu = (fs::path(platform::host().KatalogRdzenia) / "Dorv" / schema).string();
    komunikat = "Brak pliku \"" + wRdzeniu + "\" struktury dokumentu XML dla typu dokumentu o kodzie " +
                kodFormularza;
    return odpowiedz(false);
  }
  if (!zbudowany()) {
    komunikat = "Struktura nie może być sprawdzona";
    return odpowiedz(false);
  }
  // The option only chooses the wording: the document is always checked.
  const bool poprawny = oXml->schemaValidate(sciezka);
  if (!poprawny)
    komunikat = "Struktura pliku XML nie jest prawidłowa";
  else if (ustawieniaFaktur().spradzajPoprawnoscDokumentowXml)
    komunikat = "Struktura pliku XML jest prawidłowa";
  else
    komunikat =
        "Wyłączono sprawdzanie poprawności schematu w Administracja\\Ustawienia\\Opcje -> "
        "Administracja\\Ogólne\\Sprawdzaj poprawność dokumentów XML";
  return odpowiedz(poprawny);
}

std::string DorvFormularz::plikNumeru(const std::string& katalogRoku, std::string_view numer) {
  return (fs::path(katalogRoku) / "Dorv" / (platform::AllTrim(numer) + ".xml")).string();
}

std::string DorvFormularz::katalogRoku() const { return platform::host().KatalogDanych; }

// The invoice kept already: under its system number, else (issued offline) under its hash; "" when
// neither file is there.
std::string DorvFormularz::plikZachowany() const {
  std::error_code blad;
  if (!platform::AllTrim(cDorvRef).empty()) {
    std::string plik = plikNumeru(katalogRoku(), cDorvRef);
    if (fs::is_regular_file(plik, blad)) return plik;
  }
  if (!platform::AllTrim(cDorvHash).empty()) {
    std::string plik = Dorv::plikHash(cDorvHash, katalogRoku());
    if (fs::is_regular_file(plik, blad)) return plik;
  }
  return {};
}

std::optional<std::string> DorvFormularz::zapisz(const std::optional<std::string>& sciezka) {
  if (!zbudowany()) {
    const std::string zachowany = plikZachowany();
    if (!zachowany.empty()) {
      if (!sciezka) return platform::CzytajPlikWCalosci(zachowany).value_or("");
      fs::copy_file(zachowany, *sciezka, fs::copy_options::overwrite_existing);
      return std::nullopt;
    }
    // A kept invoice whose file is missing is built again rather than lost.
    zbuduj();
  }
  if (!sciezka) return oXml->save();
  if (!oXml->save(*sciezka)) throw std::runtime_error(oXml->error());
  return oXml->save();
}

std::string DorvFormularz::hash() {
  if (!zbudowany()) {
    const std::string zachowany = plikZachowany();
    if (!zachowany.empty()) return FA_VAT::obliczHash(platform::CzytajPlikWCalosci(zachowany).value_or(""));
    zbuduj();
  }
  return FA_VAT::obliczHash(oXml->save());
}

}  // namespace dorv
