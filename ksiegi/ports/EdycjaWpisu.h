// The entry editor as the other deliverables reach it by name: opened on a row of a work area, and the
// attachments of the current document row deleted.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi::ports::EdycjaWpisu {

inline constexpr std::string_view klasa = "EdycjaWpisu";

// The editor on that row of that work area; without arguments on a new row of WPISY.
using Nowy = platform::ConstructorPort<std::shared_ptr<platform::OknoEdycji>(
    std::optional<std::string> tytul, std::optional<int> obszar, std::optional<long long> rekord)>;
inline const Nowy nowy{klasa};
// Deletes every attachment of the current document row.
inline const platform::ClassMethodPort<void()> usunZalaczniki{klasa, "usunZalaczniki"};

}  // namespace ksiegi::ports::EdycjaWpisu
