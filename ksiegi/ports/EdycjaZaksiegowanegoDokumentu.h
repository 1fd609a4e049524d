// The entry editor of a posted document (a DZIENNIK row) as the other deliverables reach it by name.
#pragma once

#include <string_view>

#include "ksiegi/ports/EdycjaWpisu.h"

namespace ksiegi::ports::EdycjaZaksiegowanegoDokumentu {

inline constexpr std::string_view klasa = "EdycjaZaksiegowanegoDokumentu";

// The editor on that row of that work area, with the arguments of EdycjaWpisu.
inline const EdycjaWpisu::Nowy nowy{klasa};

}  // namespace ksiegi::ports::EdycjaZaksiegowanegoDokumentu
