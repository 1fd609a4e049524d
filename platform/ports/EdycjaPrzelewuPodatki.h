// The tax-transfer editor of the suite's transfer module (outside the system): a transfer to the tax
// office filled by the caller and shown to the user, who saves it there.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/expr/Port.h"
#include "platform/ui/Window.h"

namespace platform::ports::EDYCJAPRZELEWUPODATKI {

inline constexpr std::string_view klasa = "EDYCJAPRZELEWUPODATKI";

// The title, four arguments the callers leave empty, the form ("PRZELEWP").
inline const ConstructorPort<std::shared_ptr<Window>(std::string tytul, Value a, Value b, Value c, Value d,
                                                     std::string formularz)>
    nowy{klasa};
inline const InstanceMethodPort<void(std::string urzad)> ustawNazweOrganuPodatkowego{
    klasa, "ustawNazweOrganuPodatkowego"};
inline const InstanceMethodPort<void(Decimal kwota)> ustawKwote{klasa, "ustawKwote"};
// Name and address in three lines joined by "|".
inline const InstanceMethodPort<void(std::string zleceniodawca)> ustawNazweZleceniodawcy{
    klasa, "ustawNazweZleceniodawcy"};
inline const InstanceMethodPort<void(std::string nip)> ustawNIP{klasa, "ustawNIP"};
inline const InstanceMethodPort<void(std::string symbol)> ustawSymbol{klasa, "ustawSymbol"};
inline const InstanceMethodPort<void(std::string rachunek)> ustawNumerRachunkuZleceniodawcy{
    klasa, "ustawNumerRachunkuZleceniodawcy"};
inline const InstanceMethodPort<void(std::string pesel)> UstawPesel{klasa, "UstawPesel"};
// rodzaj "K" a quarter 1..4, "M" a month 1..12.
inline const InstanceMethodPort<void(int rok, std::string rodzaj, int numer)> ustawOkres{klasa, "ustawOkres"};

}  // namespace platform::ports::EDYCJAPRZELEWUPODATKI
