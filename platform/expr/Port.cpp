// The ports declared by the loaded libraries, for the check that each resolves.
#include "platform/expr/Port.h"

#include <mutex>

#include "platform/expr/NameTable.h"

namespace platform {

namespace {

struct Declared {
  std::mutex mutex;
  std::vector<PortDeclaration> ports;
};

Declared& declared() {
  static Declared instance;
  return instance;
}

bool same(const PortDeclaration& a, const PortDeclaration& b) {
  return a.kind == b.kind && NameKey(a.className) == NameKey(b.className) &&
         NameKey(a.member) == NameKey(b.member) && a.signature == b.signature;
}

}  // namespace

std::string PortDeclaration::text() const { return className + ":" + member + " " + signature.text(); }

void DeclarePort(PortDeclaration declaration) {
  auto& all = declared();
  std::lock_guard lock(all.mutex);
  for (const auto& port : all.ports) {
    if (same(port, declaration)) return;  // the header is in several libraries
  }
  all.ports.push_back(std::move(declaration));
}

std::vector<PortDeclaration> DeclaredPorts() {
  auto& all = declared();
  std::lock_guard lock(all.mutex);
  return all.ports;
}

}  // namespace platform
