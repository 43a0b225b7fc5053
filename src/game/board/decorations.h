#pragma once

#include <string_view>

#include "game/game.h"

namespace keno {

// The result badge, on show from a round's settlement until the next Start touch, quick pick or
// erase. With `theme` 2 it wears the alien look.
class Crown : public GameObject {
 public:
  static constexpr std::string_view kKind = "Crown";

 protected:
  void OnCreate() override;
};

// A presence fact: a settled round's result is on show while its badge stands.
bool ResultOnShow(const rt::Screen& screen);

// The fly-by launched by some Start touches; its creator sets its flight, it removes itself once
// wholly off the screen. Not drawn while motion is calm.
class Pterodactyl : public GameObject {
 public:
  static constexpr std::string_view kKind = "Pterodactyl";
  static constexpr double kSettlementSpeed = 15;

 protected:
  void OnCreate() override;
  void OnLeftScreen() override;
  void OnDraw(rt::DrawList& draw) override;
};

// A spider that wanders in a straight line, at a direction and speed drawn once, and comes back
// in at the opposite edge whenever it leaves the screen. Not drawn while motion is calm (it
// still walks: where it is belongs to the game, whatever the eye is shown).
class Spider : public GameObject {
 public:
  static constexpr std::string_view kKind = "Spider";
  static constexpr double kMinSpeed = 2;
  static constexpr double kSpeedRange = 4;  // speeds in [2, 6)

 protected:
  void OnCreate() override;
  void OnLeftScreen() override;
  void OnDraw(rt::DrawList& draw) override;
};

// The flashing bonus sign, hidden while a round runs.
class BonusFlash : public GameObject {
 public:
  static constexpr std::string_view kKind = "BonusFlash";

 protected:
  void OnCreate() override;
  void OnStep() override;
};

// The animated line telling of the egg bonus.
class BonusText : public GameObject {
 public:
  static constexpr std::string_view kKind = "BonusText";

 protected:
  void OnCreate() override;
};

}  // namespace keno
