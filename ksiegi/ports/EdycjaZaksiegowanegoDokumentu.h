// The entry editor of a posted document (a DZIENNIK row) as the other deliverables reach it by name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi::ports::EdycjaZaksiegowanegoDokumentu {

inline constexpr std::string_view klasa = "EdycjaZaksiegowanegoDokumentu";

// The editor on that row of that work area, as EdycjaWpisu takes them.
inline const platform::ConstructorPort<std::shared_ptr<platform::OknoEdycji>(
    std::optional<std::string> tytul, std::optional<int> obszar, std::optional<long long> rekord)>
    nowy{klasa};

}  // namespace ksiegi::ports::EdycjaZaksiegowanegoDokumentu
