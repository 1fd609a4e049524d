// A small key-value cache of answers that are dear to compute or fetch, forgotten after a lifetime.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// Items live `seconds` from when they were set (the clock of Clock.h, so tests move time instead of
// waiting). An unknown or expired key answers Nil; expired items are dropped as they are met. Safe
// from any thread. Values are kept as given: a cached array is shared with whoever set it.
class Cache {
 public:
  explicit Cache(int seconds) : lifetime_(seconds) {}

  Value getItem(std::string_view key);
  void setItem(std::string_view key, const Value& value);
  void clearItem(std::string_view key);
  void clear();

 private:
  struct Item {
    Value value;
    std::chrono::system_clock::time_point expires;
  };
  std::chrono::seconds lifetime_;
  std::map<std::string, Item, std::less<>> items_;
  std::mutex mutex_;
};

}  // namespace platform
