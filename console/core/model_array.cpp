#include "console/model_array.h"

#include <cstdint>

namespace con {

void ModelArray::Allocate(double upperBound, double columns) {
  double rows = SubscriptOf(upperBound) + 1;
  // Fewer than no rows (or a bound that is not a number) cannot be had.
  if (!(rows >= 0) || !(columns >= 0)) CriticalError(1);
  if (rows == 0 || columns == 0) {
    columns_ = columns > 0 ? static_cast<std::size_t>(columns) : 1;
    return;
  }
  // The size is worked out in double first, so that no request wraps around.
  double elements = rows * columns;
  if (elements * sizeof(float) > static_cast<double>(PTRDIFF_MAX)) CriticalError(1);
  std::size_t count = static_cast<std::size_t>(elements);
  data_ = static_cast<float*>(std::calloc(count, sizeof(float)));
  if (data_ == nullptr) CriticalError(1);
  size_ = count;
  columns_ = static_cast<std::size_t>(columns);
}

float& ModelArray::OutOfRange() {
  RaiseError(9);
  sink_ = size_ ? data_[0] : 0.0f;
  return sink_;
}

float& ModelArray2D::OutOfRange2D(std::size_t row, std::size_t entry) {
  RaiseError(9);
  std::size_t i = row * columns_ + entry;
  sink_ = i < size_ ? data_[i] : 0.0f;
  return sink_;
}

}  // namespace con
