// The published invoice structures the writer and the reader know.
#pragma once

namespace dorv {

// An earlier structure leaves out or words differently what it did not know.
enum class Struktura { FA1, FA2, FA3 };

}  // namespace dorv
