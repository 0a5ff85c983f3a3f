/*
 * Holds the pictures in a hash, with a queue of the same keys in the order they were kept and a
 * running total of bytes. The three change together: eviction takes its next key from the queue
 * and its sizes from the pictures, so an update to one alone would break the limit.
 */
#include "platform/services/KeptTexts.h"

#include "platform/services/DisplayChanges.h"

bool KeptTexts::Key::operator==(const Key &other) const {
  // The hash leaves out ratio, format, direction and hints, so keys differing only in those are
  // told apart here.
  return fontHash == other.fontHash && pen == other.pen && background == other.background && size == other.size &&
         offset == other.offset && ratio == other.ratio && format == other.format && direction == other.direction &&
         hints == other.hints && text == other.text && font == other.font;
}

KeptTexts::KeptTexts() { DropOnDisplayChanges(watcher_, [this] { Invalidate(); }); }

void KeptTexts::Invalidate() {
  drawnOnce_.clear();
  pictures_.clear();
  order_.clear();
  bytes_ = 0;
  ratio_ = 0;
}

// The ratio is in every key already; pictures of another one would only
// take room until they were pushed out.
void KeptTexts::SeeRatio(qreal ratio) {
  if (ratio_ != 0 && ratio != ratio_) Invalidate();
  ratio_ = ratio;
}

const QImage *KeptTexts::Find(const Key &key) {
  SeeRatio(key.ratio);
  const auto it = pictures_.constFind(key);
  return it == pictures_.constEnd() ? nullptr : &*it;
}

bool KeptTexts::DrawnBefore(const Key &key) {
  const size_t hash = qHash(key, 0);
  // A hit also forgets the hash, so repeated calls for one key answer false, true, false.
  if (drawnOnce_.remove(hash)) return true;
  if (drawnOnce_.size() >= kMostDrawnOnce) drawnOnce_.clear();
  drawnOnce_.insert(hash);
  return false;
}

void KeptTexts::Keep(const Key &key, const QImage &picture) {
  const qsizetype bytes = picture.sizeInBytes();
  // A key queued twice would be looked up again after its picture had been erased.
  if (bytes > kMostBytesEach || pictures_.contains(key)) return;
  SeeRatio(key.ratio);
  while (bytes_ + bytes > kMostBytes && !order_.empty()) {
    const auto it = pictures_.constFind(order_.front());
    bytes_ -= it->sizeInBytes();
    pictures_.erase(it);
    order_.pop_front();
  }
  pictures_.insert(key, picture);
  order_.push_back(key);
  bytes_ += bytes;
}
