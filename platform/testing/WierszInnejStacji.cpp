#include "platform/testing/WierszInnejStacji.h"

#include <chrono>
#include <thread>

namespace platform::testing {

WierszInnejStacji::WierszInnejStacji(const std::function<bool(KontekstZbioru&)>& zajmij)
    : ChildProcess([zajmij](ChildLink& lacze) {
        KontekstZbioru obszar;  // holds the row's lock while the child sleeps
        if (!zajmij(obszar)) return 1;
        lacze.ready();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return 0;
      }) {}

}  // namespace platform::testing
