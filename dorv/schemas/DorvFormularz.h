// The base of every e-invoice XML form: the document and the identity of its published structure, the
// formatters the writers put database values through, the parsers the readers take values back with,
// and one document's life: built, loaded, checked against its XSD, saved and hashed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/services/XmlDocument.h"

namespace dorv {

// Formatters never fail; parsers never fail either: an empty or unreadable text gives no value.
// Texts are trimmed of blanks, tabs and line ends before and after they are cut to their length.
class DorvFormularz : public platform::Object {
 public:
  DorvFormularz();
  ~DorvFormularz() override = default;
  DorvFormularz(const DorvFormularz&) = delete;
  DorvFormularz& operator=(const DorvFormularz&) = delete;

  // --- Formatters ---------------------------------------------------------------------------
  static std::string formatujTekst(std::string_view tekst);
  static std::string formatujTekst20(std::string_view tekst);
  static std::string formatujTekst50(std::string_view tekst);
  static std::string formatujTekst512(std::string_view tekst);
  static std::string formatujDate(const platform::Date& data);  // "2026-02-01"
  static std::string formatujKraj(std::string_view kraj);       // ISO 3166 code of a name or code
  // A tax prefix as the structure takes it, in capitals ("pl" typed is "PL"); empty stays empty.
  static std::string formatujPrefiks(std::string_view prefiks);
  static std::string formatujKwote(const platform::Decimal& kwota, int miejsca = 2);
  // A unit price at the places of stock prices (two at least, eight at most as the structure takes).
  static std::string formatujCene(const platform::Decimal& cena);
  static std::string formatujIlosc(const platform::Decimal& ilosc, int miejsca = 3);
  static std::string formatujNip(std::optional<std::string_view> nip = std::nullopt);  // no "-"
  static std::string formatujWybor1(bool wybor);                                       // "1" / "0"
  static std::string formatujWybor2(bool wybor);                                       // "1" / "2"
  static std::string formatuj(const platform::Value& wartosc);

  // --- Parsers ------------------------------------------------------------------------------
  static std::optional<platform::Date> parsujDate(std::string_view tekst);
  // Nothing for an empty text or the number 0; a text reads its leading number ("12.50zł" is 12.50).
  static std::optional<platform::Decimal> parsujKwote(const platform::Value& wartosc);
  static std::optional<platform::Decimal> parsujLiczbe(const platform::Value& wartosc);
  static bool parsujWybor1(std::string_view tekst);
  static bool parsujWybor2(std::string_view tekst);
  // Splits one address line at its first Polish postal code between blanks: the street before it, the
  // town after it; a known country name at the end goes to kraj.
  static void parsujAdres(std::string& adres, std::string& kod, std::string& miejscowosc, std::string& kraj);

  // --- One document -------------------------------------------------------------------------
  std::vector<platform::XmlNode> select(std::string_view sciezka) const { return oXml->select(sciezka); }
  std::string selectValue(std::string_view sciezka) const { return oXml->selectValue(sciezka); }
  std::optional<std::string> selectTextValue(std::string_view sciezka) const {
    return oXml->selectTextValue(sciezka);
  }
  // Takes over a loaded document and reads the structure's identity from its header.
  DorvFormularz& wczytaj(std::shared_ptr<platform::XmlDocument> dokument);
  void zbuduj();  // a new document, filled by the schema's writer
  // Validates against the structure's XSD in the core folder's "Dorv" folder; the verdict in words.
  bool sprawdz(bool cicho, std::string& komunikat);
  // Writes the invoice to the path: the kept file when the invoice is kept and not built, else the
  // document (built when needed). Without a path the document's text. Nothing when a file was copied.
  std::optional<std::string> zapisz(const std::optional<std::string>& sciezka = std::nullopt);
  std::string hash();  // the invoice hash of the text that is or would be sent
  bool zbudowany() const { return oXml && !oXml->isEmpty(); }

  // The kept invoice under its system number in a year folder ("<year folder>Dorv/<number>.xml").
  static std::string plikNumeru(const std::string& katalogRoku, std::string_view numer);

  std::shared_ptr<platform::XmlDocument> oXml;
  std::string cDorvRef;   // the number the national system gave the invoice; "" when none
  std::string cDorvHash;  // the stored invoice hash; "" when none
  std::string schema;
  std::string styleSheet;
  std::string nameSpace;
  std::string kodFormularza;
  std::string kodSystemowy;
  std::string wersjaSchemy;
  std::string wariantFormularza = "1";

 protected:
  virtual void wypelnijXml() = 0;
  // The year folder of the invoice's own document, where its kept files lie.
  virtual std::string katalogRoku() const;

 private:
  std::string plikZachowany() const;
};

}  // namespace dorv
