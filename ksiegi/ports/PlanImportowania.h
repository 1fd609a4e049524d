// The document import as the lists reach it by name: its window, and the attachments of the marked rows
// of a document list in the import's attachment store, printed as one PDF or copied into a folder the
// user chooses.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace ksiegi::ports::PlanImportowania {

inline constexpr std::string_view klasa = "PlanImportowania";

// The import window, opened from the list of documents being entered ("Wczytaj").
inline const platform::ConstructorPort<std::shared_ptr<platform::Plan>()> nowy{klasa};

// The list window whose marked rows are walked.
inline const platform::ClassMethodPort<void(std::shared_ptr<platform::Plan> lista)> drukujZalaczniki{
    klasa, "drukujZalaczniki"};
inline const platform::ClassMethodPort<void(std::shared_ptr<platform::Plan> lista)> zapiszZalaczniki{
    klasa, "zapiszZalaczniki"};

}  // namespace ksiegi::ports::PlanImportowania
