// What the printouts of a UPO receipt share, whatever its version: the receipt held as an XML document,
// its documents numbered and their date-times made readable, the template of the core folder filled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/print/KontekstWydruku.h"
#include "platform/services/XmlDocument.h"

namespace dorv {

class UpoDorv : public platform::Object {
 public:
  explicit UpoDorv(std::shared_ptr<platform::XmlDocument> xml) : oXML(std::move(xml)) {}

  std::shared_ptr<platform::XmlDocument> oXML;

  // The receipt's text as a document (empty when it is no XML).
  static std::shared_ptr<platform::XmlDocument> wczytaj(const std::string& tekst);
  // "2026-02-03T10:15:30.517+01:00" read as "2026-02-03 10:15:30": every T a blank, 19 characters kept.
  static std::string dataCzas(std::string tekst);

 protected:
  // The Dokument elements of the receipt, each given its Lp and the date-times named rewritten.
  std::vector<platform::XmlNode> dokumenty(const std::vector<std::string>& daty) const;
  std::string wartosc(const std::string& sciezka) const;  // below Potwierdzenie
  // The template "Wydruki/<plik>" of the core folder (the library's own copy when the folder has none)
  // filled and printed under the name given.
  static void drukujSzablon(const std::string& plik, const platform::KontekstWydruku& kontekst,
                            const std::string& nazwa);
};

}  // namespace dorv
