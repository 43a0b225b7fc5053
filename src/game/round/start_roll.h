#pragma once

#include <string_view>

#include "game/game.h"
#include "rules/round_record.h"

namespace keno {

// The Start button. A touch starts a round; its timers then carry the round through its stages:
//   9 clear the previous round, 8 lay the eggs, 0 draw the balls, 1 settle, 4 count losses towards
//   the next interstitial, 7/3/5 the session summary and its interstitial.
class StartRoll : public GameObject {
 public:
  static constexpr std::string_view kKind = "StartRoll";

  enum Timer : int {
    kDraw = 0,
    kSettle = 1,
    kShowInterstitial = 3,
    kAdCadence = 4,
    kCloseSummary = 5,
    kOfferSummary = 7,
    kLay = 8,
    kClear = 9,
  };

  static constexpr int kEggSpacing = 10;

  // Whether a touch would start a round now.
  bool CanStart() const;
  // What a touch does: starts a round when one can start; says whether it did.
  bool Press();

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
  void OnTimer(int index) override;

 private:
  void StartRound();
  void LaunchPterodactyl();
  void WaitForSpinner();
  void ShowInterstitial();
  void Clear();
  void Lay();
  void Draw();
  void Settle();
  void CountLoss();
  // The settled round as the recall keeps it.
  RoundRecord MakeRecord() const;

  std::int64_t started_at_ = 0;  // the wall clock at the Start touch
  Cents credit_before_;          // the credit the round played from, after any top-up
};

}  // namespace keno
