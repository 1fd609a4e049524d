// The visibility rule of the payer's name fields.
#include "dektar/current/WidocznoscDektaru.h"

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/PoleFormularza.h"

namespace dektar {

using namespace platform;

void WidocznoscDektaru::ustaw() {
  FORMMAPA& mapa = *formHost().FMapa;
  const bool osobaFizyczna = mapa.W(8) == Value(Decimal(2));
  const int typy[2][3] = {{0, -2, -2}, {-2, 0, 4}};
  for (int sub = 1; sub <= 3; ++sub)
    if (PoleFormularza* pole = mapa.WezCPole(9, sub)) pole->ustawTyp(typy[osobaFizyczna ? 1 : 0][sub - 1]);
}

}  // namespace dektar
