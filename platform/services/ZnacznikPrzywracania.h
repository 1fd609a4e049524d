// A restore of a company's copy is unpacked beside its root data folder ("<root>.przywracanie/") and
// marked ready there before it changes anything of the company. While the mark is there the company may
// be half restored: only the server console, which finishes the restore, may work on it.
#pragma once

#include <string>

namespace platform {

// The folder a restore unpacks into, ending with '/'; root with or without its trailing '/'.
std::string KatalogPrzywracania(const std::string& root);
// The mark's file in that folder.
std::string ZnacznikPrzywracania(const std::string& root);
// Whether a restore of the company was marked ready and not finished.
bool PrzywracanieNiedokonczone(const std::string& root);

}  // namespace platform
