// The five variants of the entry editor: each fixes one or two switches before the editor is built, so
// the one form serves as a preview of a posted document (with or without un-posting), as a hidden
// editor that saves straight into the journal or into the documents being entered, and as the editor
// of a posted document. Each is registered by its own name.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"

namespace ksiegi {

class EdycjaDziennika : public EdycjaWpisu {
 public:
  explicit EdycjaDziennika(std::string cTitle = "Podgląd zaksięgowanego dokumentu", int nWorkArea = 0,
                           long long nRecNo = 0, platform::PROSTAPRZEGLADARKA* oBrowser = nullptr,
                           std::optional<platform::Date> dData = {});
  std::string className() const override { return "EdycjaDziennika"; }

 protected:
  EdycjaDziennika(Flagi flagi, std::string cTitle, int nWorkArea, long long nRecNo,
                  platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<platform::Date> dData);
};

class EdycjaDziennikaZMozliwosciaOdksiegowania : public EdycjaDziennika {
 public:
  // A fifth argument (the date) is not taken: the preview opens on the row's own.
  explicit EdycjaDziennikaZMozliwosciaOdksiegowania(std::string cTitle = "Podgląd zaksięgowanego dokumentu",
                                                    int nWorkArea = 0, long long nRecNo = 0,
                                                    platform::PROSTAPRZEGLADARKA* oBrowser = nullptr);
  std::string className() const override { return "EdycjaDziennikaZMozliwosciaOdksiegowania"; }
};

class EdycjaWpisuDyskretna : public EdycjaWpisu {
 public:
  explicit EdycjaWpisuDyskretna(std::string cTitle = "Wprowadzanie dokumentu", int nWorkArea = 0,
                                long long nRecNo = 0, platform::PROSTAPRZEGLADARKA* oBrowser = nullptr,
                                std::optional<platform::Date> dData = {});
  std::string className() const override { return "EdycjaWpisuDyskretna"; }
  // Confirms the hidden editor: true when the document was saved; false when the checks kept it
  // unsaved, and then no window is left behind.
  bool zapiszIZamknij();

 protected:
  EdycjaWpisuDyskretna(Flagi flagi, std::string cTitle, int nWorkArea, long long nRecNo,
                       platform::PROSTAPRZEGLADARKA* oBrowser, std::optional<platform::Date> dData);
};

class EdycjaWpisuDyskretnaBezKsiegowania : public EdycjaWpisuDyskretna {
 public:
  explicit EdycjaWpisuDyskretnaBezKsiegowania(std::string cTitle = "Wprowadzanie dokumentu",
                                              int nWorkArea = 0, long long nRecNo = 0,
                                              platform::PROSTAPRZEGLADARKA* oBrowser = nullptr,
                                              std::optional<platform::Date> dData = {});
  std::string className() const override { return "EdycjaWpisuDyskretnaBezKsiegowania"; }
};

class EdycjaZaksiegowanegoDokumentu : public EdycjaWpisu {
 public:
  explicit EdycjaZaksiegowanegoDokumentu(std::string cTitle = "Edycja zaksięgowanego dokumentu",
                                         int nWorkArea = 0, long long nRecNo = 0,
                                         platform::PROSTAPRZEGLADARKA* oBrowser = nullptr,
                                         std::optional<platform::Date> dData = {});
  std::string className() const override { return "EdycjaZaksiegowanegoDokumentu"; }
};

}  // namespace ksiegi
