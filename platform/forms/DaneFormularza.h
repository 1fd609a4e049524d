// FormData, the open form's field texts in one array shared by the form frame and the form versions:
// element i (from 1) holds the text of one field of a page or of the ORD-ZU attachment, at the places
// each form version fixes. Also the frame's functions that prepare and size it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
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

// The frame's stored form data: the texts of a form as one stored text, marked with the form's name and
// version ("FORMDATA/DEKTAR/16" and the value serialisation of the array). Read back, a form of another
// version of the same name gives its texts (the caller sizes them); a bare serialised array (what a
// version stored before the mark) reads too; an empty text is an empty array. Another form's text, or a
// text that is no stored form data, throws FormDataError saying why.
class FormDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
std::string ZAPISZFORMDATA(const std::vector<std::string>& teksty, std::string_view formularz,
                           std::string_view wersja);
std::vector<std::string> ODCZYTAJFORMDATA(std::string_view zapis, std::string_view formularz,
                                          std::string_view wersja);

// The frame's preparation of FormData for a save: every element is a text already, so there is nothing
// left to convert.
void FORMDATAPREPARETOSAVE();
// FormData of exactly n elements, whatever it held (an empty array too); added elements are empty texts.
void FORMDATARESIZE(int n);

}  // namespace platform
