// Entries found by a case-insensitive name, as the language names its classes and functions. A name
// registered again shadows the earlier entry until the newer one is removed, so a test can stand in for
// a deliverable's class and a deliverable unloaded takes its entries with it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string NameKey(std::string_view name);  // upper case

template <class Entry>
class NameTable {
 public:
  void add(std::string_view name, std::shared_ptr<const Entry> entry) {
    std::lock_guard lock(mutex_);
    entries_[NameKey(name)].push_back(std::move(entry));
  }
  // Removes that very entry (not a newer one that shadows it).
  void remove(std::string_view name, const Entry* entry) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(NameKey(name));
    if (it == entries_.end()) return;
    auto& stack = it->second;
    for (auto e = stack.begin(); e != stack.end(); ++e) {
      if (e->get() == entry) {
        stack.erase(e);
        break;
      }
    }
    if (stack.empty()) entries_.erase(it);
  }
  std::shared_ptr<const Entry> find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(NameKey(name));
    return it == entries_.end() ? nullptr : it->second.back();
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::shared_ptr<const Entry>>> entries_;
};

}  // namespace platform
