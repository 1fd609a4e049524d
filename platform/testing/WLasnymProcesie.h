// Work measured in a forked process of its own, so that no earlier run's heap serves it: what it
// answers comes back as text, an exception's message is thrown again in the caller.
#pragma once

#include <functional>
#include <string>

namespace platform::testing {

std::string WLasnymProcesie(const std::function<std::string()>& praca);

}  // namespace platform::testing
