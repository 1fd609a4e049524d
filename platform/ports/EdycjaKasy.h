// The cash-document editor of the suite's cash module (outside the system), as the entry editor opens it
// after saving a document paid in cash.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"
#include "platform/ui/Window.h"

namespace platform::ports::EdycjaKasy {

inline constexpr std::string_view klasa = "EdycjaKasy";

inline const ConstructorPort<std::shared_ptr<Window>(std::optional<std::string> tytul)> nowy{klasa};
inline const InstanceMethodPort<void(Decimal kwota)> ustawKwote{klasa, "ustawKwote"};
inline const InstanceMethodPort<void(std::string uwagi)> ustawUwagi{klasa, "ustawUwagi"};
inline const InstanceMethodPort<void(std::string kontrahent)> ustawKontrahenta{klasa, "ustawKontrahenta"};
inline const InstanceMethodPort<void(std::string numer)> ustawNumerDokumentu{klasa, "ustawNumerDokumentu"};
inline const InstanceMethodPort<void(Date data)> ustawDateDokumentu{klasa, "ustawDateDokumentu"};
// "KP" a cash receipt, "KW" a cash payment.
inline const InstanceMethodPort<void(std::string symbol)> ustawSymbol{klasa, "ustawSymbol"};

}  // namespace platform::ports::EdycjaKasy
