// The page templates of the IFT-1/IFT-1R forms of versions 17 and 18, carried by the library and
// registered with the frame's template reader as it loads.
#include "platform/forms/REPLIKATOR.h"

namespace dektar {
namespace {

const platform::SzablonStrony kSzablony[] = {
    {
        "DEKTAR-17-1",
#include "dektar/current/szablony/DEKTAR-17-1.inc"
    },
    {
        "DEKTAR-17-2",
#include "dektar/current/szablony/DEKTAR-17-2.inc"
    },
    {
        "DEKTAR-17-3",
#include "dektar/current/szablony/DEKTAR-17-3.inc"
    },
    {
        "DEKTAR-17-4",
#include "dektar/current/szablony/DEKTAR-17-4.inc"
    },
    {
        "DEKTAR-17-5",
#include "dektar/current/szablony/DEKTAR-17-5.inc"
    },
    {
        "DEKTAR-17-6",
#include "dektar/current/szablony/DEKTAR-17-6.inc"
    },
    {
        "DEKTAR-17-7",
#include "dektar/current/szablony/DEKTAR-17-7.inc"
    },
    {
        "DEKTAR-17-8",
#include "dektar/current/szablony/DEKTAR-17-8.inc"
    },
    {
        "DEKTAR-17-9",
#include "dektar/current/szablony/DEKTAR-17-9.inc"
    },
    {
        "DEKTAR-18-1",
#include "dektar/current/szablony/DEKTAR-18-1.inc"
    },
    {
        "DEKTAR-18-2",
#include "dektar/current/szablony/DEKTAR-18-2.inc"
    },
    {
        "DEKTAR-18-3",
#include "dektar/current/szablony/DEKTAR-18-3.inc"
    },
    {
        "DEKTAR-18-4",
#include "dektar/current/szablony/DEKTAR-18-4.inc"
    },
    {
        "DEKTAR-18-5",
#include "dektar/current/szablony/DEKTAR-18-5.inc"
    },
    {
        "DEKTAR-18-6",
#include "dektar/current/szablony/DEKTAR-18-6.inc"
    },
    {
        "DEKTAR-18-7",
#include "dektar/current/szablony/DEKTAR-18-7.inc"
    },
    {
        "DEKTAR-18-8",
#include "dektar/current/szablony/DEKTAR-18-8.inc"
    },
    {
        "DEKTAR-18-9",
#include "dektar/current/szablony/DEKTAR-18-9.inc"
    },
};

}  // namespace
}  // namespace dektar
