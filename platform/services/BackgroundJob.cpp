// Worker threads are detached: a cancelled download is not stopped, it ends when its request ends.
#include "platform/services/BackgroundJob.h"

#include <exception>
#include <thread>

#include "platform/services/Diagnostyka.h"

namespace platform {

void StartDetachedThread(std::function<void()> body) {
  std::thread([body = std::move(body)] {
    try {
      body();
    } catch (const std::exception& error) {
      Diagnostyka::raportujBlad(error);
    } catch (...) {
      Diagnostyka::raportujBlad("Nieznany błąd w wątku roboczym");
    }
  }).detach();
}

}  // namespace platform
