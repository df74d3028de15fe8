// The confirmation every spend of game money or diamonds in the lobby goes through: a notice of the
// message box, built from a row of "Data/Notify.json" with the cost filled into its title and text,
// whose confirming button runs the spend. The spend repeats its own checks when it runs, since the
// wallet may have changed while the box was open.
#pragma once

#include <functional>
#include <initializer_list>

#include "Base/SafeFormat.h"
#include "Mgr/NoticeData.h"

namespace engine {
class Node;
}

class UISpendConfirm {
 public:
  /// Notify rows of the spends: a skill upgrade (title: the skill's name; text: the next level,
  /// the money and the diamonds), a shop product for money and one for diamonds (title: the price;
  /// text: the item's name and the number granted).
  static constexpr NotifyType kNotifySkillUpgrade = 26;
  static constexpr NotifyType kNotifyBuyWithMoney = 27;
  static constexpr NotifyType kNotifyBuyWithDiamond = 28;

  /// Pushes the notice of row `type`, its title and text filled with the arguments (SafeFormat).
  /// The confirming button (the second of a two-button panel, else the first) runs `confirm`; the
  /// other button does nothing. `owner` is the screen `confirm` calls into: the notice is dropped
  /// once it has gone. A row the table lacks raises no notice (the table's warning 105).
  static void Ask(NotifyType type, engine::Node* owner, std::initializer_list<SafeFormat::Arg> titleArgs,
                  std::initializer_list<SafeFormat::Arg> textArgs, std::function<void()> confirm);
};
