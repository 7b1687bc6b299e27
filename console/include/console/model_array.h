// Model arrays: single-precision values with lower bound 0, zero-filled. A subscript that
// is a model quantity is converted to the nearest integer, ties to even. An out-of-range
// subscript raises error 9; an assignment through it is skipped and a read yields the
// element at the lowest index.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace con {

void RaiseError(int number);
[[noreturn]] void CriticalError(int number);

// Nearest integer, ties to even, as a double (no overflow for any float).
inline double SubscriptOf(double index) { return std::nearbyint(index); }

class ModelArray {
 public:
  ModelArray() = default;
  // Elements 0 to upperBound (rounded ties to even). An upper bound of -1 gives an array
  // without elements; below that, or when the storage cannot be had, the critical error 1.
  explicit ModelArray(double upperBound) { Allocate(upperBound, 1); }
  ~ModelArray() { std::free(data_); }
  ModelArray(const ModelArray&) = delete;
  ModelArray& operator=(const ModelArray&) = delete;

  std::size_t Size() const { return size_; }

  float& operator[](int i) {
    if (static_cast<std::size_t>(i) < size_) return data_[i];
    return OutOfRange();
  }
  float& operator()(double index) {
    double r = SubscriptOf(index);
    if (r >= 0 && r < static_cast<double>(size_)) return data_[static_cast<std::size_t>(r)];
    return OutOfRange();
  }

 protected:
  // Rows 0 to the rounded upper bound, `columns` elements in each row.
  void Allocate(double upperBound, double columns);
  float& OutOfRange();

  float* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t columns_ = 1;
  float sink_ = 0;
};

// Two dimensions: rows 0 to rowUpper, entries 0 to columnUpper in each row.
class ModelArray2D : private ModelArray {
 public:
  ModelArray2D(double rowUpper, double columnUpper) {
    Allocate(rowUpper, SubscriptOf(columnUpper) + 1);
  }
  std::size_t Rows() const { return columns_ ? size_ / columns_ : 0; }
  std::size_t Columns() const { return columns_; }

  float& operator()(double row, double entry) {
    double r = SubscriptOf(row), c = SubscriptOf(entry);
    std::size_t rows = Rows();
    bool rowOk = r >= 0 && r < static_cast<double>(rows);
    bool colOk = c >= 0 && c < static_cast<double>(columns_);
    if (rowOk && colOk)
      return data_[static_cast<std::size_t>(r) * columns_ + static_cast<std::size_t>(c)];
    return OutOfRange2D(rowOk ? static_cast<std::size_t>(r) : 0, colOk ? static_cast<std::size_t>(c) : 0);
  }
  float& operator()(int row, int entry) {
    if (static_cast<std::size_t>(row) < Rows() && static_cast<std::size_t>(entry) < columns_)
      return data_[static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(entry)];
    return (*this)(static_cast<double>(row), static_cast<double>(entry));
  }

 private:
  float& OutOfRange2D(std::size_t row, std::size_t entry);
};

}  // namespace con
