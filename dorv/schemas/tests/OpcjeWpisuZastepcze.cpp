// The stand-in of Ksiegi's OpcjeWpisu, registered against the same ports the real class answers.
#include "OpcjeWpisuZastepcze.h"

#include "ksiegi/ports/OpcjeWpisu.h"
#include "platform/expr/ClassRegistry.h"

namespace dorv::testy {

// Registers two classes, "OpcjeWpisu" and "OpcjeWpisuTypu", whose methods answer from the one
// settings object handed out here by reference. That object lives as long as the process, so a
// value set by one test stays until something sets it back. The switches are read at each call, so
// a change also reaches options objects created earlier.
OpcjeImportuTestu& opcjeImportuTestu() {
  static OpcjeImportuTestu opcje;
  return opcje;
}

namespace {
namespace port = ksiegi::ports::OpcjeWpisu;

struct Opcje : platform::Object {
  std::string className() const override { return "OpcjeWpisu"; }
};
struct OpcjeTypu : platform::Object {
  explicit OpcjeTypu(int k) : kolumna(k) {}
  std::string className() const override { return "OpcjeWpisuTypu"; }
  int kolumna;
};

const platform::ClassRegistrar kOpcje{
    platform::ClassDef("OpcjeWpisu")
        .creates(port::nowe, [] { return std::shared_ptr<platform::Object>(std::make_shared<Opcje>()); })
        .method(port::CzytajZINI,
                [](Opcje& o) { return std::shared_ptr<platform::Object>(std::make_shared<Opcje>(o)); })
        .method(port::lImportujPKPIR, [](Opcje&) { return opcjeImportuTestu().pkpir; })
        .method(port::lImportujVAT, [](Opcje&) { return opcjeImportuTestu().vat; })
        .method(port::nJPKFAtransakcjaNiePodlega, [](Opcje&) { return opcjeImportuTestu().niePodlega; })
        .method(port::oPrzychod,
                [](Opcje&) {
                  // The column number is copied into a new object at each call: with the default 7
                  // handed out, setting kolumnaPrzychodu to 8 changes what the next call returns,
                  // not the object already held.
                  return std::shared_ptr<platform::Object>(
                      std::make_shared<OpcjeTypu>(opcjeImportuTestu().kolumnaPrzychodu));
                })
        .method(port::oKoszt, [](Opcje&) {
          return std::shared_ptr<platform::Object>(
              std::make_shared<OpcjeTypu>(opcjeImportuTestu().kolumnaKosztu));
        })};
const platform::ClassRegistrar kOpcjeTypu{
    platform::ClassDef("OpcjeWpisuTypu").method(port::nKolumna, [](OpcjeTypu& o) { return o.kolumna; })};
}  // namespace

}  // namespace dorv::testy
