// The attachments base, mixed into an edit window: the files attached to a document, filed in the
// company's root data folder under the document's kind and identifier
// ("<KatalogKorzenia>Zalaczniki/<kind>/<identifier>/"), and re-filed when the identifier changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

class OknoEdycji;

class OknoZZalacznikami {
 public:
  virtual ~OknoZZalacznikami() = default;

  // Adds the attachments button to the window; identifier gives the document's current identifier.
  void dodajZalaczniki(OknoEdycji& okno, const Value& unused, std::string kind, bool perDocument,
                       std::function<std::string()> identifier);
  int nRok = 0;  // the year of the attachments

  void pokazZalacznik();                        // opens the attachments; failures are ignored
  bool saZalaczniki() const;                    // the document has attachments
  std::vector<std::string> zalaczniki() const;  // their files, sorted
  // Stores a copy of the file as an attachment of the document; false when it could not.
  bool dodajZalacznik(const std::string& path);
  std::string ZalacznikPDF() const;    // the stored PDF attachment, "" when none
  std::string zalacznikObraz() const;  // the stored image attachment, "" when none
  // Re-files the attachments filed under the old identifier under the current one; false on failure.
  bool zmianaIdentyfikatora(const std::string& oldIdentifier);

  static bool czyIstniejaZalaczniki(std::string_view kind, bool perDocument, std::string_view identifier);
  static bool usunWszystkieZalaczniki(std::string_view kind, bool perDocument, std::string_view identifier);
  // The folder of a document's attachments; "" while the company's root folder is unknown.
  static std::string folder(std::string_view kind, std::string_view identifier);

 private:
  std::string currentFolder() const;
  std::string firstWithExtension(const std::vector<std::string>& extensions) const;

  std::string kind_;
  std::function<std::string()> identifier_;
};

}  // namespace platform
