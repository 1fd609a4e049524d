// The page templates of the IFT-1/IFT-1R forms of versions 13 to 16, carried by the library and
// registered with the frame's template reader as it loads.
#include "platform/forms/REPLIKATOR.h"

namespace dektar {
namespace {

const platform::SzablonStrony kSzablony[] = {
    {
        "DEKTAR-13-1",
#include "dektar/older/szablony/DEKTAR-13-1.inc"
    },
    {
        "DEKTAR-13-2",
#include "dektar/older/szablony/DEKTAR-13-2.inc"
    },
    {
        "DEKTAR-14-1",
#include "dektar/older/szablony/DEKTAR-14-1.inc"
    },
    {
        "DEKTAR-14-2",
#include "dektar/older/szablony/DEKTAR-14-2.inc"
    },
    {
        "DEKTAR-15-1",
#include "dektar/older/szablony/DEKTAR-15-1.inc"
    },
    {
        "DEKTAR-15-2",
#include "dektar/older/szablony/DEKTAR-15-2.inc"
    },
    {
        "DEKTAR-16-1",
#include "dektar/older/szablony/DEKTAR-16-1.inc"
    },
    {
        "DEKTAR-16-2",
#include "dektar/older/szablony/DEKTAR-16-2.inc"
    },
};

}  // namespace
}  // namespace dektar
