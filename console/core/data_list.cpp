// The embedded parameter list reader.
//
// A failed read leaves both the cursor and the target as they were: the item that caused
// the error is still the next one.
#include "data_list.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "errors.h"

namespace con {
namespace {

constexpr int kSignificant = 17;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Converts one number item [begin, end). Returns 0 or an error number.
int ParseNumber(const char* p, const char* end, float& out) {
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;

  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // Significant digits, at most 17, and the power of ten of the last one kept.
  char digits[kSignificant + 1];
  int count = 0;
  long scale = 0;  // value = digits x 10^scale
  bool seenPoint = false;
  for (; p < end; ++p) {
    if (IsDigit(*p)) {
      if (count == 0 && *p == '0') {
        if (seenPoint) --scale;  // a leading zero after the point
        continue;
      }
      if (count < kSignificant) {
        digits[count++] = *p;
        if (seenPoint) --scale;
      } else if (!seenPoint) {
        ++scale;  // a dropped integer digit still counts for the magnitude
      }
    } else if (*p == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }

  long exponent = 0;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    for (; p < end && IsDigit(*p); ++p) {
      // Far past any float; saturate instead of overflowing.
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  if (p != end) return kSyntaxError;

  double value = 0.0;
  if (count > 0) {
    // Rebuilt without a point, so the conversion does not depend on the locale.
    std::string text(digits, static_cast<std::size_t>(count));
    text += 'e';
    text += std::to_string(scale + exponent);
    value = std::strtod(text.c_str(), nullptr);
  }
  const float narrowed = static_cast<float>(value);
  if (std::isinf(narrowed)) return kOverflow;
  out = negative ? -narrowed : narrowed;
  return 0;
}

}  // namespace

int DataList::ReadNumber(float& out) {
  if (AtEnd()) return kOutOfData;
  std::size_t comma = text_.find(',', pos_);
  if (comma == std::string::npos) comma = text_.size();
  const char* begin = text_.data() + pos_;
  const char* end = text_.data() + comma;
  const char* q = begin;
  while (q < end && *q == ' ') ++q;
  if (q < end && *q == '"') return kSyntaxError;  // a quoted item is text
  const int error = ParseNumber(begin, end, out);
  if (error != 0) return error;
  pos_ = comma < text_.size() ? comma + 1 : comma;
  return 0;
}

int DataList::ReadString(std::string& out) {
  if (AtEnd()) return kOutOfData;
  std::size_t start = pos_;
  while (start < text_.size() && text_[start] == ' ') ++start;
  if (start < text_.size() && text_[start] == '"') {
    // Quoted: runs to the closing quote (commas inside belong to it); anything after the
    // closing quote up to the next comma is dropped. An unclosed quote runs to the end.
    const std::size_t close = text_.find('"', start + 1);
    if (close == std::string::npos) {
      out = text_.substr(start + 1);
      pos_ = text_.size();
      return 0;
    }
    out = text_.substr(start + 1, close - start - 1);
    const std::size_t comma = text_.find(',', close + 1);
    pos_ = comma == std::string::npos ? text_.size() : comma + 1;
    return 0;
  }
  std::size_t comma = text_.find(',', pos_);
  if (comma == std::string::npos) comma = text_.size();
  out = text_.substr(pos_, comma - pos_);
  pos_ = comma < text_.size() ? comma + 1 : comma;
  return 0;
}

}  // namespace con
