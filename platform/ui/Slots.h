// Numbered slots of controls as the windows keep them (`Pole`, `Dodatek`, `Przycisk`): counted from
// 1, so that field 25 of a form is Pole[25]; an empty slot holds nullptr. The slots do not own.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiError.h"

namespace platform {

class Control;

template <class T = Control>
class Slots {
 public:
  void resize(int count) { items_.resize(count > 0 ? count : 0, nullptr); }
  int size() const { return static_cast<int>(items_.size()); }
  void append(T* item) { items_.push_back(item); }

  // Slot 1..size(); out of range is a programmer's error reported as UiError.
  T*& operator[](int index) {
    check(index);
    return items_[index - 1];
  }
  T* operator[](int index) const {
    check(index);
    return items_[index - 1];
  }
  bool has(int index) const { return index >= 1 && index <= size() && items_[index - 1] != nullptr; }

  // The control of slot index as its own class; UiError when the slot is empty or of another class.
  template <class U>
  U& get(int index) const {
    U* item = has(index) ? dynamic_cast<U*>(items_[index - 1]) : nullptr;
    if (!item) throw UiError("Brak pola numer " + std::to_string(index) + " oczekiwanej klasy");
    return *item;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void check(int index) const {
    if (index < 1 || index > size())
      throw UiError("Numer pola " + std::to_string(index) + " poza zakresem 1.." + std::to_string(size()));
  }
  std::vector<T*> items_;
};

}  // namespace platform
