// The e-declaration base of the form frame: a declaration built from an open form by a form version's
// subclass (header, payer, positions, groups, attachments, through the adders below), written as the
// XML document of the published schema, described to the sending window and, once sent, shown again
// as its form. Its class methods are the frame's converters between the form's texts and the schema's
// (NIP, dates, country and tax-office codes, purpose of filing).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/forms/edeklaracje/EDEKLARACJAGRUPA.h"
#include "platform/forms/edeklaracje/EDEKLARACJANAGLOWEK.h"
#include "platform/forms/edeklaracje/EDEKLARACJAPODMIOTDOWOLNY.h"
#include "platform/forms/edeklaracje/EDEKLARACJAZALACZNIK.h"
#include "platform/services/XmlDocument.h"

namespace platform {

class WierszeInterfejsu;

class EDEKLARACJA : public Object, public std::enable_shared_from_this<EDEKLARACJA> {
 public:
  std::string className() const override { return "EDEKLARACJA"; }

  std::shared_ptr<EDEKLARACJANAGLOWEK> oNaglowek;
  std::shared_ptr<EDEKLARACJAPODMIOTDOWOLNY> oPodmiot;
  // A position, or (grupa set) a group of positions, in the order added.
  struct Wpis {
    EDeklaracjaPozycja pozycja;
    std::shared_ptr<EDEKLARACJAGRUPA> grupa;
  };
  std::vector<Wpis> aPozycje;
  std::vector<std::shared_ptr<EDEKLARACJAZALACZNIK>> aZalaczniki;
  std::string cPouczenie, cOswiadczenie;
  bool lMoznaPodpisacDanymi = false;
  bool lMoznaPodpisacDanymiWOgole = false;
  bool lUrzadSkarbowyZFirmyLubWlasciciela = true;
  std::shared_ptr<XmlDocument> oXMLDocument;  // after StworzXML, or given for a sent declaration

  // Builds the declaration from the open form (the subclasses, which call the base's last).
  virtual EDEKLARACJA& Stworz() { return *this; }
  // Writes oXMLDocument: "Deklaracja" with the subclass's namespaces, the header, "Podmiot1", what
  // StworzPoPodmiocieXML adds, "PozycjeSzczegolowe", "Pouczenia" and "Zalaczniki". Answers the root.
  virtual XmlNode StworzXML();
  virtual void StworzPoPodmiocieXML(XmlNode& rodzic) {}
  // The sending window's list text and pane of rows.
  virtual std::string PobierzKodNazwe();
  virtual void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze);
  // The preview of a sent declaration as its form (the reference number, status and the signature's
  // three values the sending window gives).
  virtual bool MoznaObejrzecFormularz() { return false; }
  virtual void ObejrzyjFormularz(const Value& numerReferencyjny, const Value& status, const Value& podpis1,
                                 const Value& podpis2, const Value& podpis3) {}
  virtual void WypelnijFormularzPodgladu() {}
  // Opens the frame's sending window on this declaration (held by a shared pointer).
  void Aktywuj();

  // Adders; the third argument (required) is the frame's and changes nothing here.
  void DodajPozycje(std::string kod, std::string tekst, bool wymagana = true,
                    EDEKLARACJAGRUPA* grupa = nullptr);
  void DodajPozycjeKwote2(std::string kod, const Value& kwota, bool wymagana = true,
                          EDEKLARACJAGRUPA* grupa = nullptr);
  void DodajPozycjeKwote2Nieujemna(std::string kod, const Value& kwota, bool wymagana = true,
                                   EDEKLARACJAGRUPA* grupa = nullptr);
  // A whole amount, rounded half up.
  void DodajPozycjeKwoteCNieujemna(std::string kod, const Value& kwota, bool wymagana = true,
                                   EDEKLARACJAGRUPA* grupa = nullptr);
  // A yes/no choice: "1" yes, "2" no, as the value's number.
  void DodajPozycjeWyborTakNie(std::string kod, const Value& wartosc);
  EDEKLARACJAGRUPA& DodajGrupe(std::string kod);
  void DodajZalacznik(std::shared_ptr<EDEKLARACJAZALACZNIK> zalacznik);
  EDEKLARACJAZALACZNIK* ZnajdzZalacznik(std::string_view klasa) const;
  // The text the declaration holds under that position: in its built positions, else in its document.
  std::optional<std::string> PrzywrocPozycje(std::string_view kod,
                                             const EDEKLARACJAGRUPA* grupa = nullptr) const;
  // A schema date (YYYY-MM-DD) as the form's date text (DDMMYYYY); "" for none.
  static std::string PrzywrocDate(std::string_view tekst, std::string_view = {});

  // Converters of the frame.
  static std::string PrzygotujNIP(std::string_view nip);          // digits and letters only, no "PL"
  static std::string PrzygotujDate(std::string_view data);        // a form's date text as YYYY-MM-DD
  static std::string PrzygotujKodKraju(std::string_view kraj);    // a code or a country's name -> code
  static std::string PrzygotujKodUrzedu(std::string_view urzad);  // "1471", "1471 ..." or a name -> code
  static std::string ZdekodujKodKraju(std::string_view kod);      // the country's name, or the code
  static std::string ZdekodujKodUrzedu(std::string_view kod);     // the office's name, or the code
  static std::string ZdekodujCelZlozenia(std::string_view kod);
  static bool SprawdzCelZlozenia(std::string_view kod);
  static bool SprawdzKodUrzedu(std::string_view kod);  // a known office
  // The signer of a sent declaration's signed XML. Declarations here are not signed: all empty.
  static void PobierzDanePodpisuZXMLPodpisanego(const Value&, const Value&, const Value&, std::string& imie,
                                                std::string& nazwisko, Date& data);
  // Puts the previewed declaration's signer (FormEdeklaracjaPodpis*) into the form's position pozycja.
  static void WpiszDoPodgladuEdeklaracjiDanePodpisuPit11(int pozycja, int pozycjaRodzaju, int osobaFizyczna,
                                                         std::pair<int, int> nazwa);

  static constexpr std::string_view kNieznanyUrzad = "Nie udało się rozpoznać urzędu skarbowego";

 protected:
  // The namespace declarations of the root ("xmlns", "xmlns:etd" ...), in order.
  virtual std::vector<std::pair<std::string, std::string>> przestrzenieNazw() const { return {}; }
  // Forgets the positions and attachments of an earlier build, so that building again replaces them.
  void usunPozycje() {
    aPozycje.clear();
    aZalaczniki.clear();
  }

 private:
  void dodaj(std::string kod, std::string tekst, EDEKLARACJAGRUPA* grupa);
};

}  // namespace platform
