// The timer thread over a condition variable, so that clearing the interval wakes it at once.
#include "platform/services/Watek.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/services/Diagnostyka.h"

namespace platform {

struct Watek::Stan {
  std::mutex mutex;
  std::condition_variable zmiana;
  bool wyczyszczony = false;
  bool zakonczony = false;
  int przebiegi = 0;
};

Watek::Watek(int interwalSetne, std::function<void()> zadanie) : stan_(std::make_shared<Stan>()) {
  if (interwalSetne <= 0) throw std::invalid_argument("Interwał wątku musi być dodatni");
  std::thread([stan = stan_, interwal = std::chrono::milliseconds(10LL * interwalSetne),
               zadanie = std::move(zadanie)] {
    std::unique_lock lock(stan->mutex);
    while (!stan->zmiana.wait_for(lock, interwal, [&stan] { return stan->wyczyszczony; })) {
      ++stan->przebiegi;
      lock.unlock();
      try {
        zadanie();
      } catch (const std::exception& e) {
        Diagnostyka::raportujBlad(e);
      }
      lock.lock();
    }
    stan->zakonczony = true;
    stan->zmiana.notify_all();
  }).detach();
}

Watek::~Watek() { wyczyscInterwal(); }

void Watek::wyczyscInterwal() {
  std::lock_guard lock(stan_->mutex);
  stan_->wyczyszczony = true;
  stan_->zmiana.notify_all();
}

bool Watek::czekaj(int setne) {
  std::unique_lock lock(stan_->mutex);
  return stan_->zmiana.wait_for(lock, std::chrono::milliseconds(10LL * setne),
                                [this] { return stan_->zakonczony; });
}

int Watek::przebiegi() const {
  std::lock_guard lock(stan_->mutex);
  return stan_->przebiegi;
}

}  // namespace platform
