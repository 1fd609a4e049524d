// The deliverables loaded as the host loads them: every port one of them declares resolves to a
// registered member taking the declared arguments, but for the classes whose provider is not built yet
// or lies outside the system, each listed with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/NameTable.h"
#include "platform/expr/Port.h"
#include "platform/host/Deliverables.h"

namespace platform {
namespace {

// Provider not loaded: its class is absent, its ports wait for it.
const std::map<std::string, std::string> kNotProvided = {
    {"PORTALAPI", "poza systemem: klient portalu"},
    {"DORVIMPORT", "Dorv: import z systemu e-faktur jeszcze niezarejestrowany pod nazwą"},
    {"JPK", "poza systemem: pliki JPK"},
    {"KONWERSJAJPK", "poza systemem: konwerter plików JPK CSV"},
    {"INVOIC_XML", "poza systemem: czytnik faktur INVOIC XML"},
    {"EDYCJAPRZELEWU", "poza systemem: moduł przelewów"},
    {"EDYCJAPRZELEWUPODATKI", "poza systemem: moduł przelewów"},
    {"EDYCJAKASY", "poza systemem: moduł kasowy"},
    {"PLANFAKTUR", "poza systemem: moduł magazynowy"},
    {"PLANDOKUMENTOWMAGAZYNU", "poza systemem: moduł magazynowy"},
    {"FAKTURAUZUPELNIJ", "poza systemem: moduł magazynowy"},
    {"KARTOTEKATOWAROWCELOWYCH", "poza systemem: moduł magazynowy"},
    {"NUMERACJAFAKTUR", "poza systemem: moduł magazynowy"},
    {"KARTOTEKATOWAROWINTERNETOWYCHZMIEN", "poza systemem: moduł magazynowy"},
    {"KARTOTEKATOWAROW", "poza systemem: moduł magazynowy"},
    {"NUMERACJAFAKTURRR", "poza systemem: moduł magazynowy"},
    {"NUMERACJAPARAGONOW", "poza systemem: moduł magazynowy"},
    {"PLANEWIDENCJIKSIEGOWYCH", "poza systemem: katalog ewidencji"},
    {"EDEKLARACJAVIUDOV1", "poza systemem: e-deklaracja VIU-DO"},
    {"EDEKLARACJAVIUDOV2", "poza systemem: e-deklaracja VIU-DO"},
};

// Class registered, member not yet.
const std::map<std::string, std::string> kMembersNotProvided = {};

TEST(Ports, EveryDeclaredPortResolvesOnceTheDeliverablesAreLoaded) {
  const auto lib = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib";
  std::ostringstream errors;
  LoadDeliverables(lib.string(), {}, errors);
  ASSERT_EQ(errors.str(), "");

  const auto ports = DeclaredPorts();
  ASSERT_FALSE(ports.empty());
  std::set<std::string> declared;
  for (const auto& port : ports) {
    SCOPED_TRACE(port.text());
    const std::string key = NameKey(port.className);
    declared.insert(key);
    const bool waits = kNotProvided.count(key) > 0;
    if (!ClassRegistry::hasClass(port.className)) {
      EXPECT_TRUE(waits) << "no loaded deliverable registers the class";
      continue;
    }
    EXPECT_FALSE(waits) << "the class is registered now: take it off the list of classes not provided";
    const auto registered = ClassRegistry::signature(port.className, port.member, port.kind);
    const std::string member = key + ":" + NameKey(port.member);
    if (kMembersNotProvided.count(member)) {
      declared.insert(member);
      EXPECT_FALSE(registered)
          << "the member is registered now: take it off the list of members not provided";
      continue;
    }
    ASSERT_TRUE(registered) << "the class does not register the member";
    EXPECT_EQ(registered->text(), port.signature.text());
    EXPECT_EQ(*registered, port.signature);
  }
  for (const auto& [klasa, why] : kNotProvided) {
    EXPECT_TRUE(declared.count(klasa)) << klasa << " is declared by no port any longer";
  }
  for (const auto& [member, why] : kMembersNotProvided) {
    EXPECT_TRUE(declared.count(member)) << member << " is declared by no port any longer";
  }
}

}  // namespace
}  // namespace platform
