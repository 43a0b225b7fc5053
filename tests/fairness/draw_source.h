#pragma once

// Where the fairness checks get their rounds from: the real game, or a stand-in draw with a
// planted fault that the checks must catch.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/random.h"

namespace keno::fairness {

// How the player marks the spots of every round.
enum class Pick { kQuick, kFixed };

struct Plan {
  int spots = 10;
  Pick pick = Pick::kQuick;
  std::uint64_t seed = 1;
};

// The fixed marks of a spot count: the top row from the left, as many a player marks them.
inline std::vector<int> FixedMarks(int spots) {
  std::vector<int> marks;
  for (int k = 1; k <= spots; ++k) marks.push_back(k);
  return marks;
}

// What one round showed: its marks, its balls in draw order, and what the game counted.
struct RoundRecord {
  std::vector<int> marks;
  std::array<int, 20> balls{};
  int hits = 0;
  int cracked = 0;  // eggs cracked in the round, 0..3
  double paid = 0;  // credits won on a bet of one credit
};

using EachRound = std::function<void(const RoundRecord&)>;

class DrawSource {
 public:
  virtual ~DrawSource() = default;
  // Plays `rounds` rounds one after the other, handing each to `each` once it has ended.
  virtual void Play(std::int64_t rounds, const EachRound& each) = 0;
};

// A draw that follows the game's rules outside the game, with a fault planted in it.
// It exists to prove that the checks catch what they claim to catch.
class FaultyDraw final : public DrawSource {
 public:
  enum class Fault {
    // None: the game's own rules, for comparison.
    kNone,
    // The draw refuses every number in the draw list, so the numbers a quick pick left there
    // cannot come out as the early balls (the old rule).
    kQuickPickExcluded,
    // Each number is an 8-bit random value taken modulo 80, so 1..16 come a third more often.
    kModuloBias,
    // The generator is seeded again from a clock that ticks once every five rounds, so the rounds
    // of one tick repeat each other.
    kReseededFromClock,
    // An egg may be laid on a marked number, where it can never crack.
    kEggsOnMarkedNumbers,
  };

  FaultyDraw(Fault fault, const Plan& plan) : fault_(fault), plan_(plan), random_(plan.seed) {
    if (plan.pick == Pick::kFixed) marks_ = FixedMarks(plan.spots);
  }

  void Play(std::int64_t rounds, const EachRound& each) override {
    for (std::int64_t r = 0; r < rounds; ++r) each(PlayRound());
  }

 private:
  RoundRecord PlayRound() {
    if (fault_ == Fault::kReseededFromClock) random_.Seed(plan_.seed + rounds_ / 5);
    ++rounds_;
    std::array<int, 21> z{};  // the draw list, slots 1..20
    if (plan_.pick == Pick::kQuick) QuickPick(z);
    RoundRecord round;
    round.marks = marks_;
    const std::array<int, 3> eggs = LayEggs();
    for (int slot = 1; slot <= 20; ++slot) {
      int p = 0;
      do {
        p = Number();
      } while (Refused(z, slot, p));
      z[static_cast<size_t>(slot)] = p;
      round.balls[static_cast<size_t>(slot - 1)] = p;
      round.hits += IsMarked(p);
      // A drawn marked number is a hit, not a drawn number: an egg on it stays whole.
      round.cracked += !IsMarked(p) && std::count(eggs.begin(), eggs.end(), p) > 0;
    }
    return round;
  }

  int Number() {
    if (fault_ == Fault::kModuloBias) return static_cast<int>((random_.Next() >> 56) % 80) + 1;
    return static_cast<int>(random_.Int(1, 80));
  }
  bool IsMarked(int p) const { return std::find(marks_.begin(), marks_.end(), p) != marks_.end(); }

  bool Refused(const std::array<int, 21>& z, int slot, int p) const {
    const int last = fault_ == Fault::kQuickPickExcluded ? 20 : slot - 1;
    return std::find(z.begin() + 1, z.begin() + 1 + last, p) != z.begin() + 1 + last;
  }

  // Quick pick stores its j-th number in slot j of the draw list, which the draw then finds.
  void QuickPick(std::array<int, 21>& z) {
    marks_.clear();
    while (static_cast<int>(marks_.size()) < plan_.spots) {
      const int p = Number();
      if (IsMarked(p)) continue;
      marks_.push_back(p);
      z[marks_.size()] = p;
    }
  }

  std::array<int, 3> LayEggs() {
    std::array<int, 3> eggs{};
    for (size_t i = 0; i < eggs.size();) {
      const int p = Number();
      const bool refused_mark = fault_ != Fault::kEggsOnMarkedNumbers && IsMarked(p);
      if (refused_mark || std::find(eggs.begin(), eggs.begin() + i, p) != eggs.begin() + i)
        continue;
      eggs[i++] = p;
    }
    return eggs;
  }

  Fault fault_;
  Plan plan_;
  rt::Random random_;
  std::vector<int> marks_;
  std::int64_t rounds_ = 0;
};

}  // namespace keno::fairness
