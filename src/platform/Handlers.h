#pragma once
// The handlers a stored layout binds to events by name, and the bound on how
// deeply bound handlers may run inside each other.

#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/Exceptions.h"

// Whatever names handlers for a layout's events (a form names its own).
class THandlerSource {
 public:
  // The handler of that name; throws EReadError when there is none.
  virtual TNotifyEvent MethodAddress(std::string_view name) const = 0;

 protected:
  ~THandlerSource() = default;
};

// A layout may bind a handler to an event that the handler raises again
// (a calendar's OnChange bound to FormCreate, which sets its date): a bound
// on the nesting turns what would overflow the stack into a failure. One
// count serves every form, as handlers of one form may raise another's
// events; whoever owns it outlives the handlers it bounds.
class THandlerNesting {
 public:
  static constexpr int kMaxDepth = 32;

  THandlerNesting() = default;
  THandlerNesting(const THandlerNesting&) = delete;
  THandlerNesting& operator=(const THandlerNesting&) = delete;

  // method, failing with Exception instead of running kMaxDepth levels deep.
  TNotifyEvent Bounded(TNotifyEvent method) {
    return [this, method = std::move(method)](TObject* sender) {
      if (depth_ >= kMaxDepth) throw Exception("Event handlers nested too deeply");
      ++depth_;
      struct Leave {
        int& depth;
        ~Leave() { --depth; }
      } leave{depth_};
      method(sender);
    };
  }

 private:
  int depth_ = 0;
};
