#pragma once
// A value shared by exactly two parties, a caller and a thread that may
// outlive it. Each lets go once; one atomic flag decides that the one who
// lets go second frees it, so it is freed exactly once whoever comes last.

#include <atomic>
#include <utility>

namespace dv {

template <class T>
class HandOver {
 public:
  template <class... Args>
  static HandOver* Create(Args&&... args) {
    return new HandOver(std::forward<Args>(args)...);
  }
  HandOver(const HandOver&) = delete;
  HandOver& operator=(const HandOver&) = delete;

  T& Value() { return value_; }

  // Once per party. After it, that party must not touch the value again.
  void Release() {
    if (released_.exchange(true, std::memory_order_acq_rel)) delete this;
  }

 private:
  template <class... Args>
  explicit HandOver(Args&&... args) : value_(std::forward<Args>(args)...) {}
  ~HandOver() = default;

  T value_;
  std::atomic<bool> released_{false};
};

// Lets go of one party's share when the scope ends, however it ends.
template <class T>
class HandOverShare {
 public:
  explicit HandOverShare(HandOver<T>* box) : box_(box) {}
  ~HandOverShare() {
    if (box_) box_->Release();
  }
  HandOverShare(const HandOverShare&) = delete;
  HandOverShare& operator=(const HandOverShare&) = delete;
  T& operator*() const { return box_->Value(); }
  T* operator->() const { return &box_->Value(); }

 private:
  HandOver<T>* box_;
};

}  // namespace dv
