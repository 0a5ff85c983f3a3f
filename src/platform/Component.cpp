/*
 * Links each component into its owner's list on construction and out of it on destruction, so an
 * owned component may be deleted on its own before its owner.
 */
#include "platform/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (!owner_) return;
  owner_->components_.push_back(this);
  loading_ = owner_->loading_;  // made by the layout while it loads
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) std::erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  const auto it = std::find_if(components_.begin(), components_.end(),
                               [&](const TComponent* c) { return c->Name() == name; });
  return it == components_.end() ? nullptr : *it;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();  // its destructor unlinks it
}

void TComponent::EndLoading() {
  if (!loading_) return;
  // Cleared first, so that Loaded already sees Loading() as false.
  loading_ = false;
  Loaded();
}
