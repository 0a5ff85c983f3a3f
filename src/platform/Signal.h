#pragma once
// A change notification that any number of observers subscribe to. A
// control publishes what it holds (its state, through its getters) and
// raises a signal after each change; observers such as assistive technology
// read the state again when told. The control knows nothing of them.
//
// Subscribe returns a TSubscription: the observer stays subscribed for as
// long as it holds it, and either side may go first.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TSubscription {
 public:
  TSubscription() = default;
  explicit TSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  TSubscription(TSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  TSubscription& operator=(TSubscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  TSubscription(const TSubscription&) = delete;
  TSubscription& operator=(const TSubscription&) = delete;
  ~TSubscription() { Cancel(); }

  void Cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }
  // Whether it still holds a subscription.
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class TSignal {
 public:
  using Observer = std::function<void(Args...)>;

  TSignal() = default;
  TSignal(const TSignal&) = delete;
  TSignal& operator=(const TSignal&) = delete;

  [[nodiscard]] TSubscription Subscribe(Observer observer) {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), false});
    observers_->push_back(entry);
    std::weak_ptr<List> list = observers_;
    std::weak_ptr<Entry> subscribed = entry;
    return TSubscription([list, subscribed] {
      const auto gone = subscribed.lock();
      if (!gone) return;
      gone->cancelled = true;
      if (auto alive = list.lock()) std::erase(*alive, gone);
    });
  }

  // Tells every observer subscribed now, in the order they subscribed. One
  // that subscribes meanwhile is told next time; one cancelled meanwhile
  // (by an earlier observer, its owner gone, say) is not told.
  void Raise(Args... args) const {
    if (observers_->empty()) return;
    const List now = *observers_;
    for (const std::shared_ptr<Entry>& entry : now)
      if (!entry->cancelled) entry->observer(args...);
  }

 private:
  struct Entry {
    Observer observer;
    bool cancelled;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  std::shared_ptr<List> observers_ = std::make_shared<List>();
};
