// The bank-transfer editor of the suite's transfer module (outside the system), as the entry editor
// opens it after saving a document paid by transfer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"
#include "platform/ui/Window.h"

namespace platform::ports::EdycjaPrzelewu {

inline constexpr std::string_view klasa = "EdycjaPrzelewu";

inline const ConstructorPort<std::shared_ptr<Window>(std::optional<std::string> tytul)> nowy{klasa};
inline const InstanceMethodPort<void(Date data)> ustawDate{klasa, "ustawDate"};
inline const InstanceMethodPort<void(Decimal kwota)> ustawKwote{klasa, "ustawKwote"};
inline const InstanceMethodPort<void(std::string tytulem)> ustawTytulem{klasa, "ustawTytulem"};
// Without a contractor: the company.
inline const InstanceMethodPort<void(std::optional<std::string> kontrahent)> ustawOdbiorce{klasa,
                                                                                           "ustawOdbiorce"};
inline const InstanceMethodPort<void(std::optional<std::string> kontrahent)> ustawZleceniodawce{
    klasa, "ustawZleceniodawce"};
// The split payment: the VAT amount and the tax number it is paid for.
inline const InstanceMethodPort<void(Decimal vat, std::string nip)> ustawPodzielonaPlatnosc{
    klasa, "ustawPodzielonaPlatnosc"};

}  // namespace platform::ports::EdycjaPrzelewu
