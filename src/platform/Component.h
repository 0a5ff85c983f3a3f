#pragma once
// Base of every object that the program names and that owns others.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScopedValue.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event: a callable that takes the sender. Empty means unassigned.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A component belongs to its owner, which destroys what it owns in reverse
// order of creation (children before the parents they were created after).
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Component(int index) const { return components_[static_cast<std::size_t>(index)]; }
  TComponent* FindComponent(const std::string& name) const;

  // True while a stored layout builds the form this component belongs to:
  // a control that fits itself to its text does so once, in Loaded, rather
  // than for every font and caption the layout passes through.
  bool Loading() const { return loading_; }

  // Held by whatever builds components from a stored layout: while it lives,
  // the components made with owner as their owner are made loading.
  class TLoadingScope : TScopedValue<bool> {
   public:
    explicit TLoadingScope(TComponent& owner) : TScopedValue(owner.loading_, true) {}
  };
  // Ends the loading of a component made in such a scope: Loaded runs once
  // the whole layout is in place. Does nothing to a component not loading.
  void EndLoading();

 protected:
  // Destroys the owned components now, last created first.
  void DestroyComponents();
  // Called when the layout has been loaded, on each component in order.
  virtual void Loaded() {}

 private:
  TComponent* owner_;
  bool loading_ = false;
  std::string name_;
  std::vector<TComponent*> components_;
};
