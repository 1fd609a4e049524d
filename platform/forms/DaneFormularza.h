// FormData, the open form's field texts in one array shared by the form frame and the form versions:
// element i (from 1) holds the text of one field of a page or of the ORD-ZU attachment, at the places
// each form version fixes. Also the frame's functions that prepare and size it.
#pragma once

#include <string>
#include <vector>

namespace platform {

class DaneFormularza {
 public:
  int size() const { return static_cast<int>(teksty_.size()); }
  // Element i, 1 to size(); out of range throws std::out_of_range (a form version's fault).
  std::string& operator[](int i);
  const std::string& operator[](int i) const;
  // n elements: the first ones kept, the added ones empty texts.
  void resize(int n) { teksty_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  void clear() { teksty_.clear(); }
  const std::vector<std::string>& teksty() const { return teksty_; }
  void przypisz(std::vector<std::string> teksty) { teksty_ = std::move(teksty); }

 private:
  std::vector<std::string> teksty_;
};

// The frame's preparation of FormData for a save: every element is a text already, so there is nothing
// left to convert.
void FORMDATAPREPARETOSAVE();
// FormData of exactly n elements, whatever it held (an empty array too); added elements are empty texts.
void FORMDATARESIZE(int n);

}  // namespace platform
