#include "console/model_array.h"

#include <cstdint>
#include <cstdlib>

#include "errors.h"
#include "runtime.h"

namespace con {

void Subscript::OutOfRange() const {
  RaiseError(kSubscriptOutOfRange);
  failed_ = true;
}

DynamicModelArray2D::DynamicModelArray2D(Single rowUpper, std::size_t columnUpper)
    : columns_(columnUpper + 1) {
  const double rows = std::nearbyint(static_cast<double>(rowUpper)) + 1;
  // Fewer than no rows (or a bound that is not a number) cannot be had.
  if (!(rows >= 0)) CriticalError(kCriticalArrayStorage);
  if (rows == 0) return;
  // The size is worked out in double first, so that no request wraps around.
  const double elements = rows * static_cast<double>(columns_);
  if (elements * sizeof(Single) > static_cast<double>(PTRDIFF_MAX)) CriticalError(kCriticalArrayStorage);
  // calloc: zero bytes are the model quantity 0, and untouched pages cost no memory.
  elements_ = static_cast<Single*>(std::calloc(static_cast<std::size_t>(elements), sizeof(Single)));
  if (elements_ == nullptr) CriticalError(kCriticalArrayStorage);
  rows_ = static_cast<std::size_t>(rows);
}

DynamicModelArray2D::~DynamicModelArray2D() { std::free(elements_); }

Single& DynamicModelArray2D::OutOfRange(const Subscript& row, const Subscript& entry, bool rowOk,
                                        bool entryOk) {
  (rowOk ? entry : row).OutOfRange();
  const std::size_t r = rowOk ? row.Index() : 0;
  const std::size_t e = entryOk ? entry.Index() : 0;
  sink_ = rows_ != 0 ? elements_[r * columns_ + e] : Single();
  return sink_;
}

}  // namespace con
