// Model arrays: elements from index 0, zero-filled (texts empty) when created. The models
// use indices from 1. A subscript that is a model quantity is converted to the nearest
// whole number, ties to even (2.5 gives 2, 3.5 gives 4), and tested against the bounds.
// An index outside them raises error 9: an assignment through it is skipped, a read
// through it yields the element at the lowest index, the rest of the statement runs on,
// and the error dialog opens where the statement ends.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "console/single.h"
#include "console/statement.h"

namespace con {

class Subscript {
 public:
  Subscript(int index, int line = __builtin_LINE()) : index_(index), line_(line) {}
  Subscript(double index, int line = __builtin_LINE()) : index_(WholeOf(index)), line_(line) {}
  Subscript(Single index, int line = __builtin_LINE()) : Subscript(static_cast<double>(index), line) {}
  // A subscript that was out of range ends its statement, as a console operation does.
  ~Subscript() noexcept(false) {
    if (failed_) detail::EndFailedStatement(line_);
  }
  Subscript(const Subscript&) = delete;
  Subscript& operator=(const Subscript&) = delete;

  bool InRange(std::size_t upper) const { return index_ >= 0 && static_cast<std::size_t>(index_) <= upper; }
  std::size_t Index() const { return static_cast<std::size_t>(index_); }
  // Raises error 9 and makes this subscript end its statement.
  void OutOfRange() const;

 private:
  // The nearest whole number, ties to even; -1 for a value that is no index at all (not a
  // number, or beyond any array), which every bound test then refuses.
  static long long WholeOf(double index) {
    const double whole = std::nearbyint(index);
    return whole >= 0 && whole < 9.0e15 ? static_cast<long long>(whole) : -1;
  }

  long long index_;
  int line_;
  mutable bool failed_ = false;
};

// A model array of fixed size: elements 0 to Upper.
template <class Element, std::size_t Upper>
class Array {
 public:
  Element& operator()(const Subscript& index) {
    if (index.InRange(Upper)) return elements_[index.Index()];
    return OutOfRange(index);
  }
  const Element& operator()(const Subscript& index) const {
    if (index.InRange(Upper)) return elements_[index.Index()];
    return OutOfRange(index);
  }
  static constexpr std::size_t Size() { return Upper + 1; }

 private:
  Element& OutOfRange(const Subscript& index) const {
    index.OutOfRange();
    sink_ = elements_[0];
    return sink_;
  }
  std::array<Element, Upper + 1> elements_{};
  mutable Element sink_{};  // takes what an out-of-range element would
};

template <std::size_t Upper>
using ModelArray = Array<Single, Upper>;
template <std::size_t Upper>
using TextArray = Array<std::string, Upper>;

// Model arrays whose size is known only at run time (from the number of years): rows 0 to
// the upper bound converted to the nearest whole number, ties to even. An upper bound of
// -1 gives an array without elements; one below that, or a size whose storage cannot be
// had, ends the program with the critical error 1.
class DynamicModelArray2D {
 public:
  DynamicModelArray2D(Single rowUpper, std::size_t columnUpper);
  ~DynamicModelArray2D();
  DynamicModelArray2D(const DynamicModelArray2D&) = delete;
  DynamicModelArray2D& operator=(const DynamicModelArray2D&) = delete;

  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }

  Single& operator()(const Subscript& row, const Subscript& entry) {
    const bool rowOk = rows_ != 0 && row.InRange(rows_ - 1);
    const bool entryOk = entry.InRange(columns_ - 1);
    if (rowOk && entryOk) return elements_[row.Index() * columns_ + entry.Index()];
    return OutOfRange(row, entry, rowOk, entryOk);
  }

 private:
  Single& OutOfRange(const Subscript& row, const Subscript& entry, bool rowOk, bool entryOk);

  Single* elements_ = nullptr;
  std::size_t rows_ = 0;
  std::size_t columns_ = 1;
  Single sink_;
};

class DynamicModelArray {
 public:
  explicit DynamicModelArray(Single upper) : elements_(upper, 0) {}
  std::size_t Size() const { return elements_.Rows(); }
  Single& operator()(const Subscript& index) { return elements_(index, 0); }

 private:
  DynamicModelArray2D elements_;
};

}  // namespace con
