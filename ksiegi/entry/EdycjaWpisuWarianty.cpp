// The entry editor's variants: each sets its switches, then the editor is built with them.
#include "ksiegi/entry/EdycjaWpisuWarianty.h"

#include "ksiegi/ports/EdycjaDziennika.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {

using platform::Date;
using platform::PROSTAPRZEGLADARKA;

namespace {

// Prepares the switches of the entry editor's variants before the shared EdycjaWpisu constructor
// runs, so the form is built with them already set. Public constructors start from an empty or
// small Flagi value; the protected ones accept a derived variant's value and add the parent's
// switch to it. The registrars at the end tie class names and port factories to the two templates
// that construct the windows. They are namespace-scope constants, so registration happens during
// static initialisation.
EdycjaWpisu::Flagi podglad(EdycjaWpisu::Flagi f = {}) {
  f.lPodglad = true;
  return f;
}

// The target set is filled in only when it arrives empty, so a derived variant's choice survives:
// "WPISY" passes through unchanged, while an empty name becomes "DZIENNIK". The hidden switch is
// set in either case.
EdycjaWpisu::Flagi ukryty(EdycjaWpisu::Flagi f) {
  f.lUkryj = true;
  if (f.WewnetrznyZbior.empty()) f.WewnetrznyZbior = "DZIENNIK";
  return f;
}

}  // namespace

EdycjaDziennika::EdycjaDziennika(std::string cTitle, int nWorkArea, long long nRecNo,
                                 PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData)
    : EdycjaWpisu(podglad(), std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

// For derived variants: podglad() works on the flags it is handed, so a switch such as
// lMozliwoscOdksiegowania is kept and the preview switch is added to it.
EdycjaDziennika::EdycjaDziennika(Flagi flagi, std::string cTitle, int nWorkArea, long long nRecNo,
                                 PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData)
    : EdycjaWpisu(podglad(std::move(flagi)), std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

EdycjaDziennikaZMozliwosciaOdksiegowania::EdycjaDziennikaZMozliwosciaOdksiegowania(
    std::string cTitle, int nWorkArea, long long nRecNo, PROSTAPRZEGLADARKA* oBrowser)
    : EdycjaDziennika(
          [] {
            // The lambda runs while the base's arguments are evaluated, before the object exists,
            // so it must not touch members.
            Flagi f;
            f.lMozliwoscOdksiegowania = true;
            return f;
          }(),
          std::move(cTitle), nWorkArea, nRecNo, oBrowser, std::nullopt) {}

EdycjaWpisuDyskretna::EdycjaWpisuDyskretna(std::string cTitle, int nWorkArea, long long nRecNo,
                                           PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData)
    : EdycjaWpisu(ukryty({}), std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

EdycjaWpisuDyskretna::EdycjaWpisuDyskretna(Flagi flagi, std::string cTitle, int nWorkArea, long long nRecNo,
                                           PROSTAPRZEGLADARKA* oBrowser, std::optional<Date> dData)
    : EdycjaWpisu(ukryty(std::move(flagi)), std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

// Nothing is taken from Ok() itself; the outcome is read from status() afterwards, so the order
// matters. Once false is returned the window has been destroyed, and the caller should not go on
// using it as an open editor.
bool EdycjaWpisuDyskretna::zapiszIZamknij() {
  Ok();
  if (status() == 1) {
    // The checks refused the document: nothing was saved and the hidden window goes.
    destroy();
    return false;
  }
  return true;
}

EdycjaWpisuDyskretnaBezKsiegowania::EdycjaWpisuDyskretnaBezKsiegowania(std::string cTitle, int nWorkArea,
                                                                       long long nRecNo,
                                                                       PROSTAPRZEGLADARKA* oBrowser,
                                                                       std::optional<Date> dData)
    : EdycjaWpisuDyskretna(
          [] {
            // Set before the parent constructor calls ukryty(), whose "DZIENNIK" default therefore
            // does not apply.
            Flagi f;
            f.WewnetrznyZbior = "WPISY";
            return f;
          }(),
          std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

EdycjaZaksiegowanegoDokumentu::EdycjaZaksiegowanegoDokumentu(std::string cTitle, int nWorkArea,
                                                             long long nRecNo, PROSTAPRZEGLADARKA* oBrowser,
                                                             std::optional<Date> dData)
    : EdycjaWpisu(
          [] {
            // Neither preview nor hidden is set here: the form stays editable, and with this
            // switch tabelaNotatek() answers "DZIENNIK" and the save takes its posted-document
            // branches.
            Flagi f;
            f.lEdycjaZaksiegowanegoDokumentu = true;
            return f;
          }(),
          std::move(cTitle), nWorkArea, nRecNo, oBrowser, dData) {}

namespace {

// The one way every variant is made by name: title, work area and row, as the list windows pass them.
template <class T>
std::shared_ptr<platform::OknoEdycji> nowy(const std::optional<std::string>& tytul, std::optional<int> obszar,
                                           std::optional<long long> rekord) {
  // Without a title the other two arguments are dropped as well: area 3 and row 17 with no title
  // still give the constructor's defaults, 0 and 0. With a title, a missing area or row becomes 0.
  if (tytul) return std::make_shared<T>(*tytul, obszar.value_or(0), rekord.value_or(0));
  return std::make_shared<T>();
}

// The hidden variants by name take the constructor's five: title, work area, row, browser and date.
template <class T>
std::shared_ptr<platform::OknoEdycji> nowyUkryty(const std::optional<std::string>& tytul,
                                                 std::optional<int> obszar, std::optional<long long> rekord,
                                                 const std::optional<platform::Value>& przegladarka,
                                                 std::optional<Date> data) {
  // Stays null when no browser is given, when the value is not an object, or when the object is of
  // another class, since dynamic_cast then yields null. The raw pointer does not extend the
  // browser's lifetime.
  PROSTAPRZEGLADARKA* p = nullptr;
  if (przegladarka && przegladarka->isObject())
    p = dynamic_cast<PROSTAPRZEGLADARKA*>(przegladarka->asObject().get());
  // Each missing argument is replaced on its own, unlike in nowy(): area 3 and row 17 are still
  // used when the title is absent.
  return std::make_shared<T>(tytul.value_or("Wprowadzanie dokumentu"), obszar.value_or(0), rekord.value_or(0),
                             p, data);
}

// The parent is named by a string, so the compiler does not check it against the C++ base class;
// the two must be kept in step by hand.
const platform::ClassRegistrar kDziennik{platform::ClassDef(ports::EdycjaDziennika::klasa)
                                             .inherits("EdycjaWpisu")
                                             .creates(ports::EdycjaDziennika::nowy, &nowy<EdycjaDziennika>)};
const platform::ClassRegistrar kDziennikZOdksiegowaniem{
    platform::ClassDef(ports::EdycjaDziennika::klasaZOdksiegowaniem)
        .inherits("EdycjaDziennika")
        .creates(ports::EdycjaDziennika::nowyZOdksiegowaniem,
                 &nowy<EdycjaDziennikaZMozliwosciaOdksiegowania>)};
// The save-and-close method is bound here as well, so it can be reached through the port by name.
const platform::ClassRegistrar kDyskretna{
    platform::ClassDef(ports::EdycjaWpisuDyskretna::klasa)
        .inherits("EdycjaWpisu")
        .creates(ports::EdycjaWpisuDyskretna::nowy, &nowyUkryty<EdycjaWpisuDyskretna>)
        .method(ports::EdycjaWpisuDyskretna::zapiszIZamknij, &EdycjaWpisuDyskretna::zapiszIZamknij)};
const platform::ClassRegistrar kDyskretnaBezKsiegowania{
    platform::ClassDef(ports::EdycjaWpisuDyskretna::klasaBezKsiegowania)
        .inherits("EdycjaWpisuDyskretna")
        .creates(ports::EdycjaWpisuDyskretna::nowyBezKsiegowania,
                 &nowyUkryty<EdycjaWpisuDyskretnaBezKsiegowania>)};
const platform::ClassRegistrar kZaksiegowany{
    platform::ClassDef(ports::EdycjaZaksiegowanegoDokumentu::klasa)
        .inherits("EdycjaWpisu")
        .creates(ports::EdycjaZaksiegowanegoDokumentu::nowy, &nowy<EdycjaZaksiegowanegoDokumentu>)};

}  // namespace

}  // namespace ksiegi
