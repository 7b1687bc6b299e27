// The embedded parameter list: one text of items, each followed by a comma, read one
// item at a time from the front.
#pragma once

#include <cstddef>
#include <string>

namespace con {

class DataList {
 public:
  DataList() = default;
  explicit DataList(std::string text) : text_(std::move(text)) {}

  // Each read returns 0 and moves the cursor past the item, or returns a runtime error
  // number: 4 (past the end), 2 (a bad character in a number), 6 (above the largest
  // single-precision value). On an error `out` is left unchanged.
  int ReadNumber(float& out);
  int ReadString(std::string& out);

  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace con
