/*
 * Works the cache through Insert, Find and size() at small capacities, then uses it to check that
 * text keys are told apart by hash and equality together.
 */
#include "runtime/sdl/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/sdl/text_key.h"

namespace keno::rt::sdl {
namespace {

TEST(LruCache, ForgetsTheEntryUsedLongestAgo) {
  LruCache<std::string, int> cache(2);
  cache.Insert("a", 1);
  cache.Insert("b", 2);
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent
  // The cache holds two entries, so a third key pushes one out; without the Find above, that would
  // be "a", the older insertion.
  cache.Insert("c", 3);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(LruCache, InsertingAKeyAgainReplacesItsValue) {
  LruCache<std::string, int> cache(2);
  cache.Insert("a", 1);
  cache.Insert("a", 5);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.Find("a"), 5);
}

TEST(LruCache, DestroysWhatItForgets) {
  auto owned = std::make_shared<int>(7);
  std::weak_ptr<int> watch = owned;
  LruCache<int, std::shared_ptr<int>> cache(1);
  // The move leaves the cache as sole owner, so the weak pointer expires only if the evicted value
  // is really destroyed.
  cache.Insert(1, std::move(owned));
  cache.Insert(2, std::make_shared<int>(8));
  EXPECT_TRUE(watch.expired());
}

TEST(TextKey, FontColourAndTextAllTellTextsApart) {
  LruCache<TextKey, int, TextKeyHash> cache(8);
  const TextKey base{1, PackColor(Color::Hex(0xFFFFFF)), "500"};
  cache.Insert(base, 1);
  // Each variant changes one field, so a comparison that skipped it could find the base's entry.
  TextKey other_font = base;
  other_font.font = 2;
  TextKey other_colour = base;
  other_colour.rgba = PackColor(Color::Hex(0xFFFF00));
  TextKey other_text = base;
  other_text.text = "501";
  EXPECT_NE(cache.Find(base), nullptr);
  EXPECT_EQ(cache.Find(other_font), nullptr);
  EXPECT_EQ(cache.Find(other_colour), nullptr);
  EXPECT_EQ(cache.Find(other_text), nullptr);
}

}  // namespace
}  // namespace keno::rt::sdl
