// Expiry is checked on every read against the injectable clock.
#include "platform/services/Cache.h"

#include "platform/core/Clock.h"

namespace platform {

Value Cache::getItem(std::string_view key) {
  std::lock_guard guard(mutex_);
  const auto found = items_.find(key);
  if (found == items_.end()) return {};
  if (Clock::now() >= found->second.expires) {
    items_.erase(found);
    return {};
  }
  return found->second.value;
}

void Cache::setItem(std::string_view key, const Value& value) {
  std::lock_guard guard(mutex_);
  items_.insert_or_assign(std::string(key), Item{value, Clock::now() + lifetime_});
}

void Cache::clearItem(std::string_view key) {
  std::lock_guard guard(mutex_);
  const auto found = items_.find(key);
  if (found != items_.end()) items_.erase(found);
}

void Cache::clear() {
  std::lock_guard guard(mutex_);
  items_.clear();
}

}  // namespace platform
