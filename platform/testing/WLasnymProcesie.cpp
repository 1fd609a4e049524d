#include "platform/testing/WLasnymProcesie.h"

#include "platform/testing/PracaWTle.h"

namespace platform::testing {

std::string WLasnymProcesie(const std::function<std::string()>& praca) { return PracaWTle(praca).wynik(); }

}  // namespace platform::testing
