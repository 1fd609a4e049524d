// The preview of an internal proof, reached by name.
#include "ksiegi/proofs/windows/PodgladDowoduWewnetrznego.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodgladDowoduWewnetrznego")
        .creates([](const std::string& tytul, int obszar, long long rekord) {
          return std::make_shared<PodgladDowoduWewnetrznego>(tytul, obszar, rekord);
        })
        .method("drukuj", [](PodgladDowoduWewnetrznego& e) { return e.drukuj(); })};
}  // namespace

}  // namespace ksiegi
