#include "runtime/sdl/damage.h"

#include <algorithm>

namespace keno::rt::sdl {
namespace {

// How far ahead the matching looks for an item that was inserted or removed: enough for the
// objects that come and go in one frame (a ball, an egg, a line of text), not a search of all.
constexpr std::size_t kLookAhead = 16;

bool SamePlacement(const Placed& a, const Placed& b) {
  return a.kind == b.kind && a.picture == b.picture && a.font == b.font && a.color == b.color &&
         a.source == b.source && a.where == b.where && a.text_length == b.text_length;
}

// Two rectangles are worth one redraw when they share pixels or their bounds waste nothing.
bool WorthJoining(const PixelRect& a, const PixelRect& b) {
  return !Intersect(a, b).Empty() || Bounds(a, b).Area() <= a.Area() + b.Area();
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

void PlacedList::Clear() {
  items_.clear();
  text_.clear();
}

void PlacedList::Add(const Placed& placed, std::string_view text) {
  Placed item = placed;
  item.text_offset = static_cast<std::uint32_t>(text_.size());
  item.text_length = static_cast<std::uint32_t>(text.size());
  text_.insert(text_.end(), text.begin(), text.end());
  items_.push_back(item);
}

std::string_view PlacedList::TextOf(const Placed& placed) const {
  return std::string_view(text_.data() + placed.text_offset, placed.text_length);
}

bool PlacedList::Same(std::size_t i, const PlacedList& other, std::size_t j) const {
  const Placed& a = items_[i];
  const Placed& b = other.items_[j];
  return SamePlacement(a, b) && TextOf(a) == other.TextOf(b);
}

void FindDamage(const PlacedList& before, const PlacedList& after, std::vector<PixelRect>& damage) {
  const auto old_items = before.items();
  const auto new_items = after.items();
  const auto add = [&damage](const Placed& placed) {
    if (!placed.covers.Empty()) damage.push_back(placed.covers);
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < old_items.size() && j < new_items.size()) {
    if (before.Same(i, after, j)) {
      ++i;
      ++j;
      continue;
    }
    // The nearest resumption: old items dropped before the next match, or new ones inserted.
    std::size_t dropped = 0;
    std::size_t inserted = 0;
    for (std::size_t k = 1; k <= kLookAhead && dropped == 0 && inserted == 0; ++k) {
      if (i + k < old_items.size() && before.Same(i + k, after, j)) dropped = k;
      if (j + k < new_items.size() && before.Same(i, after, j + k)) inserted = k;
    }
    if (dropped > 0) {
      for (; dropped > 0; --dropped) add(old_items[i++]);
    } else if (inserted > 0) {
      for (; inserted > 0; --inserted) add(new_items[j++]);
    } else {
      add(old_items[i++]);
      add(new_items[j++]);
    }
  }
  for (; i < old_items.size(); ++i) add(old_items[i]);
  for (; j < new_items.size(); ++j) add(new_items[j]);
}

void Coalesce(std::vector<PixelRect>& damage, std::size_t most, long long most_area) {
  if (damage.empty()) return;
  const auto collapse = [&damage] {
    PixelRect all;
    for (const PixelRect& rect : damage) all = Bounds(all, rect);
    damage.assign(1, all);
  };
  const auto area = [&damage] {
    long long sum = 0;
    for (const PixelRect& rect : damage) sum += rect.Area();
    return sum;
  };
  // Many small pieces cost more to join one by one than to redraw as one.
  if (area() > most_area || damage.size() > 8 * most) return collapse();
  const auto join = [&damage](std::size_t a, std::size_t b) {
    damage[a] = Bounds(damage[a], damage[b]);
    damage[b] = damage.back();
    damage.pop_back();
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t a = 0; a < damage.size(); ++a) {
      for (std::size_t b = a + 1; b < damage.size(); ++b) {
        if (!WorthJoining(damage[a], damage[b])) continue;
        join(a, b);
        joined = true;
        --b;
      }
    }
  }
  // Too many left: join the two whose bounds waste the fewest pixels, until few enough.
  while (damage.size() > most) {
    std::size_t best_a = 0;
    std::size_t best_b = 1;
    long long least = -1;
    for (std::size_t a = 0; a < damage.size(); ++a) {
      for (std::size_t b = a + 1; b < damage.size(); ++b) {
        const long long waste =
            Bounds(damage[a], damage[b]).Area() - damage[a].Area() - damage[b].Area();
        if (least < 0 || waste < least) {
          least = waste;
          best_a = a;
          best_b = b;
        }
      }
    }
    join(best_a, best_b);
  }
  if (area() > most_area) collapse();
}

}  // namespace keno::rt::sdl
