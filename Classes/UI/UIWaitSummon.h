// The summon screen (UI index 14): the player hatches pets from eggs. Two summon types, normal
// (game money, egg 1) and high (diamonds, egg 2), stand on two pages of one animated layout that a
// swipe switches; each type is bought singly, ten at a time (eleven pets) or singly with a summon
// ticket of that type. Every purchase is confirmed through the message box and checked again when
// confirmed; after a summon its again button buys the same once more without confirmation. The
// hatched pets show as their role animations with their rank stars inside the summon animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class ParticleSystem;
class Timeline;
}  // namespace engine

class PlayerPet;

class UIWaitSummon : public UIBase {
 public:
  static constexpr int kUIIndex = 14;
  static constexpr unsigned short kClickSound = 12;
  static constexpr unsigned short kSummonSound = 10;
  static constexpr unsigned short kTenSummonSound = 11;
  /// Pets a ten-pull hatches.
  static constexpr int kTenPullPets = 11;
  /// How far (design units) a touch on the pad must move sideways to switch the page.
  static constexpr float kSwipeDistance = 20.0f;

  enum SummonType : int32_t { Summon_Normal = 0, Summon_High = 1 };
  /// The named animations of the layout's timeline; 0 while none is pending.
  enum SummonAnimationType : int32_t {
    SummonAnim_None = 0,
    SummonAnim_GeneralR = 1,
    SummonAnim_GeneralL = 2,
    SummonAnim_HighR = 3,
    SummonAnim_HighL = 4,
    SummonAnim_GeneralSummon = 5,
    SummonAnim_HighSummon = 6,
    SummonAnim_GeneralSummon10 = 7,
    SummonAnim_HighSummon10 = 8,
  };
  /// How a summon is paid for.
  enum Purchase { Purchase_Single, Purchase_Ten, Purchase_Ticket };

  static UIWaitSummon* create();

  /// Shows or hides the screen, tells the lobby to raise its tool button and to hide (or show) its
  /// figures; every opening starts on the normal page at rest.
  void Show(bool show) override;
  void InitData() override;
  void InitUI() override;

  /// The buttons' handler, on a touch that ends on a button.
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// The touch pad's handler: a sideways move of more than kSwipeDistance switches the page, at
  /// most once per touch.
  void UITouchEventMove(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// Stores the summon type and nothing else.
  void SwitchUI(SummonType type) { summonType = type; }
  /// The page of the current type at rest: its particle, and its buy or ticket button.
  void ResetUI();

  // Confirmations: room first (notice 20), then the price (notice 7 or 6, whose confirming button
  // opens the shop) or a ticket (silently nothing without one); then the confirmation notice.
  void ShowNormalSummonMsg() { ShowSummonMsg(Summon_Normal, Purchase_Single); }
  void ShowHighSummonMsg() { ShowSummonMsg(Summon_High, Purchase_Single); }
  void ShowNormalTenSummonMsg() { ShowSummonMsg(Summon_Normal, Purchase_Ten); }
  void ShowHighTenSummonMsg() { ShowSummonMsg(Summon_High, Purchase_Ten); }
  void ShowNormalTicketSummonMsg() { ShowSummonMsg(Summon_Normal, Purchase_Ticket); }
  void ShowHighTicketSummonMsg() { ShowSummonMsg(Summon_High, Purchase_Ticket); }

  // Purchases: the checks of the confirmation again, then the summon.
  void ConfirmNormalSummon() { Summon(Summon_Normal, Purchase_Single); }
  void ConfirmHighSummon() { Summon(Summon_High, Purchase_Single); }
  void ConfirmNormalTenSummon() { Summon(Summon_Normal, Purchase_Ten); }
  void ConfirmHighTenSummon() { Summon(Summon_High, Purchase_Ten); }
  void ConfirmNormalTicketSummon() { Summon(Summon_Normal, Purchase_Ticket); }
  void ConfirmHighTicketSummon() { Summon(Summon_High, Purchase_Ticket); }

  void ShowNoMoneyMsg();
  void ShowNoDiamondMsg();
  void ShowFullMsg();
  /// Opens the shop through the lobby shell.
  void ConfirmGoToShop();

  /// Stores the type; types 1 to 8 play their animation once (7 and 8 with sound 11).
  void PlaySummonAnimation(SummonAnimationType type);
  /// The timeline's last-frame callback: a page switch ends at rest on the new page, a single
  /// summon shows the again button that fits the bag; the animation type is then cleared.
  void OnSummonAnimLastFrame();

  SummonType GetSummonType() const { return summonType; }
  SummonAnimationType GetAnimationType() const { return animationType; }
  engine::Timeline* GetTimeline() const { return timeline; }
  /// The page particle under the touch pad, null while that page is not at rest.
  engine::ParticleSystem* GetParticle(SummonType type) const { return particles[type]; }

 private:
  friend class UIBase;
  UIWaitSummon() = default;

  /// What the two summon types differ in: the egg drawn from, the prices (money for normal,
  /// diamonds for high), the ticket item, the notify rows confirming a purchase and a ticket, the
  /// page's resting frame and particle, and the animations of a single summon and a ten-pull.
  struct Offer {
    uint16_t egg;
    int singlePrice;
    int tenPrice;
    int ticket;
    int confirmNotice;
    int ticketNotice;
    int restFrame;
    const char* particle;
    SummonAnimationType singleAnimation;
    SummonAnimationType tenAnimation;
  };
  static const std::array<Offer, 2> kOffers;
  /// What a check found missing.
  enum Shortfall { Shortfall_None, Shortfall_Room, Shortfall_Price, Shortfall_Ticket };
  /// The buttons of one type, by what they do.
  struct TypeButtons {
    engine::Button* buy = nullptr;
    engine::Button* ten = nullptr;
    engine::Button* again = nullptr;
    engine::Button* tenAgain = nullptr;
    engine::Button* ticket = nullptr;
    engine::Button* ticketAgain = nullptr;
  };

  static bool HasTicket(SummonType type);
  static bool PaysWithMoney(SummonType type) { return type == Summon_Normal; }
  static int PriceOf(SummonType type, Purchase purchase);
  Shortfall Check(SummonType type, Purchase purchase) const;
  /// The notice of a failed check; false when the check passed.
  bool Refuse(SummonType type, Shortfall shortfall);
  void ShowSummonMsg(SummonType type, Purchase purchase);
  /// Adds `amount` (negative to spend) to the type's currency; false when the wallet refused it.
  static bool Pay(SummonType type, int amount);
  /// Takes (or, with `refund`, gives back) the price or the ticket; false when the keep refused it.
  static bool Charge(SummonType type, Purchase purchase, bool refund);
  /// Charges first and draws only when the charge was taken. A pet that does not hatch gives back
  /// its share of a ten-pull's price (truncated), and a summon that hatches none gives back all it
  /// took and plays nothing.
  void Summon(SummonType type, Purchase purchase);
  /// Hatches one pet from the type's egg; null when the keep gives none.
  static PlayerPet* Draw(SummonType type);
  /// Shows the pet (or nothing) in a result slot: its role animation at scale 0.8 and its stars.
  void ShowPetInSlot(const std::string& figure, const std::string& star, const PlayerPet* pet);
  void PushNotice(int notify, const std::string& title, void (UIWaitSummon::*confirm)());
  /// Shows one of the again buttons of `type` (the ticket one while a ticket is left) and hides the
  /// single again buttons of both types.
  void ShowAgainButton(SummonType type);
  /// Parks the timeline on `frame`.
  void Park(int frame);

  engine::Button* closeButton = nullptr;
  engine::Button* okButton = nullptr;
  engine::Button* shopButton = nullptr;
  std::array<TypeButtons, 2> buttons{};
  engine::ImageView* touchPad = nullptr;
  engine::Layout* summonRoot = nullptr;
  engine::Timeline* timeline = nullptr;
  std::array<engine::ParticleSystem*, 2> particles{};
  bool swipeArmed = false;
  SummonType summonType = Summon_Normal;
  SummonAnimationType animationType = SummonAnim_None;
};
