// The named values a print template is filled from: single values, and lists of records for the
// template's tables (a receipt's documents, a note's items).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

class XmlNode;

class KontekstWydruku {
 public:
  // A name holds one thing: setting it again, as a value or a list, replaces what it held.
  void UstawWartosc(const std::string& nazwa, Value wartosc);
  void UstawWartosc(const std::string& nazwa, std::vector<KontekstWydruku> lista);
  // Each element a record of its child elements' texts under their local names (the "Dokument"
  // elements of a receipt: {Lp}, {NumerFaktury} ...).
  void UstawWartosc(const std::string& nazwa, const std::vector<XmlNode>& elementy);

  // nullptr when the name holds no value (or holds a list).
  const Value* wartosc(std::string_view nazwa) const;
  const std::vector<KontekstWydruku>* lista(std::string_view nazwa) const;

 private:
  std::map<std::string, Value, std::less<>> wartosci_;
  std::map<std::string, std::vector<KontekstWydruku>, std::less<>> listy_;
};

}  // namespace platform
