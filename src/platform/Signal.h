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
    const int id = ++lastId_;
    observers_->push_back({id, std::move(observer)});
    std::weak_ptr<List> list = observers_;
    return TSubscription([list, id] {
      if (auto alive = list.lock()) std::erase_if(*alive, [id](const Entry& e) { return e.id == id; });
    });
  }

  // Tells every observer subscribed now, in the order they subscribed. An
  // observer that subscribes or cancels meanwhile takes effect next time.
  void Raise(Args... args) const {
    if (observers_->empty()) return;
    const List now = *observers_;
    for (const Entry& entry : now) entry.observer(args...);
  }

 private:
  struct Entry {
    int id;
    Observer observer;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<List> observers_ = std::make_shared<List>();
  int lastId_ = 0;
};
