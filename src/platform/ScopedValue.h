#pragma once
// A value set for as long as a scope lives: however the scope is left, a
// failure included, the value it replaced is put back.

#include <utility>

template <typename T>
class TScopedValue {
 public:
  TScopedValue(T& slot, T value) : slot_(slot), replaced_(std::exchange(slot, std::move(value))) {}
  ~TScopedValue() { slot_ = std::move(replaced_); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

 private:
  T& slot_;
  T replaced_;
};
