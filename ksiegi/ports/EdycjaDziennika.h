// The read-only views of the entry editor over a posted document row, as the list windows open them by
// name: the plain preview, and the preview that offers to un-post the document shown.
#pragma once

#include <string_view>

#include "ksiegi/ports/EdycjaWpisu.h"

namespace ksiegi::ports::EdycjaDziennika {

inline constexpr std::string_view klasa = "EdycjaDziennika";
inline constexpr std::string_view klasaZOdksiegowaniem = "EdycjaDziennikaZMozliwosciaOdksiegowania";

// The preview of that row of that work area, with the arguments of EdycjaWpisu.
inline const EdycjaWpisu::Nowy nowy{klasa};
inline const EdycjaWpisu::Nowy nowyZOdksiegowaniem{klasaZOdksiegowaniem};

}  // namespace ksiegi::ports::EdycjaDziennika
