// libjpeg's errors turned into a jump back to the caller's setjmp, and its warnings kept quiet: a file
// that is no readable picture is a false answer, never an exit of the program.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace ksiegi {

struct BladJpeg {
  jpeg_error_mgr mgr{};
  std::jmp_buf skok{};

  // The library's error manager for a (de)compress struct, set to jump to skok.
  jpeg_error_mgr* menedzer() {
    jpeg_std_error(&mgr);
    mgr.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<BladJpeg*>(info->err)->skok, 1); };
    mgr.output_message = [](j_common_ptr /*info*/) {};
    return &mgr;
  }
};

}  // namespace ksiegi
