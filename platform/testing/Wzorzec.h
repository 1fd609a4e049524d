// A golden file: what a run printed, held to the file it must equal; KSIEGI_GOLDEN=write writes the file
// afresh from the run.
#pragma once

#include <filesystem>
#include <string>

#include "platform/testing/TestCompany.h"

namespace platform::testing {

// The file a script's run on a backend must equal: NAME.Postgres.expected or NAME.FolderyLat.expected
// where the backends print differently by design, else NAME.expected.
std::filesystem::path PlikWzorca(const std::filesystem::path& skrypt, Backend backend);

// The test fails unless the text equals the file. Writing the file fails the test too, so that a run
// writing the files is never taken for a passed one.
void PorownajZWzorcem(const std::string& wypis, const std::filesystem::path& wzorzec);

}  // namespace platform::testing
