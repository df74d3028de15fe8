/*
 * Sells pets by single pull, ten-pull or ticket, for two summon types whose prices, tickets,
 * notices and animations stand in kOffers. A purchase is tested by Check, explained by Refuse or
 * confirmed through a notice, and then carried out by Summon, which charges, draws the pets,
 * refunds what did not hatch, saves and starts the animation. The timeline's last-frame callback
 * then finishes the display according to animationType. A swipe on the touch pad changes the type,
 * and ResetUI brings the particles and buy buttons in line with summonType.
 */
#include "UI/UIWaitSummon.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Base/SafeFormat.h"
#include "Data/MyNotifyDataMgr.h"
#include "Data/MyPetEggDataMgr.h"
#include "Data/PetBaseData.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PlayerPet.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/MoveToolButtonData.h"
#include "UI/UIPetFigure.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr int kLobbyIndex = 7;
constexpr int kFullNotice = 20;
constexpr int kNoMoneyNotice = 7;
constexpr int kNoDiamondNotice = 6;
constexpr float kResultScale = 0.8f;
const engine::Vec2 kParticlePosition(310.0f, 320.0f);

/// The animation names by SummonAnimationType, 1 to 8.
const char* const kAnimations[] = {
    "", "General_R", "General_L", "High_R", "High_L", "GeneralSummon", "HighSummon", "GeneralSummon10", "HighSummon10"};

MyPetKeep* petKeep() { return MySingleton<MyPetKeep>::GetInstance(); }
MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }
void PlayEffect(unsigned short id) { MySingleton<MyAudioMgr>::GetInstance()->PlayEffect(id, false); }
void SetShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}
}  // namespace

// Indexed by SummonType, so the normal row has to stay first and the high row second. In both rows
// the ten-pull costs exactly ten single pulls: 10000 against 1000, and 300 against 30.
const std::array<UIWaitSummon::Offer, 2> UIWaitSummon::kOffers = {{
    {1, 1000, 10000, PROP_SUMMON_TICKET, 15, 22, 0, "Particle/Bubble-p.plist", SummonAnim_GeneralSummon,
     SummonAnim_GeneralSummon10},
    {2, 30, 300, PROP_HIGH_SUMMON_TICKET, 16, 23, 54, "Particle/Bubble-y.plist", SummonAnim_HighSummon,
     SummonAnim_HighSummon10},
}};

UIWaitSummon* UIWaitSummon::create() { return CreateScreen<UIWaitSummon>(); }

void UIWaitSummon::InitData() {
  // A summon or swipe cannot be pending on a new screen, and empty particle pointers tell ResetUI
  // to create the effect on first use.
  swipeArmed = false;
  animationType = SummonAnim_None;
  particles = {};
}

void UIWaitSummon::InitUI() {
  UIPetFigure::LoadShareSheet();
  UIAddAniCsbWithRoot("WaitSummon", this, summonRoot, timeline);
  Park(0);
  if (timeline != nullptr) timeline->setLastFrameCallback([this] { OnSummonAnimLastFrame(); });

  auto onTouch = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEvent(sender, type); };
  // Hands back the button even when the layout lacks it, in which case the stored pointer is null.
  // UITouchEvent turns away a null sender, so such an entry can never match a touch.
  auto bind = [&](const char* name) {
    engine::Button* button = UISeekButton(summonRoot, name);
    if (button != nullptr) button->setTouchCallback(onTouch);
    return button;
  };
  TypeButtons& normal = buttons[Summon_Normal];
  TypeButtons& high = buttons[Summon_High];
  closeButton = bind("WaitSummon_Close");
  normal.buy = bind("WaitSummon_GeneralBuy");
  high.buy = bind("WaitSummon_HighBuy");
  normal.ten = bind("WaitSummon_GeneralBuy10");
  high.ten = bind("WaitSummon_HighBuy10");
  shopButton = bind("WaitSummon_Shop");
  normal.again = bind("WaitSummon_GeneralBuyAgain");
  high.again = bind("WaitSummon_HighBuyAgain");
  normal.tenAgain = bind("WaitSummon_GeneralBuy10Again");
  high.tenAgain = bind("WaitSummon_HighBuy10Again");
  okButton = bind("WaitSummon_OK");
  normal.ticket = bind("WaitSummon_GeneralCoupon");
  high.ticket = bind("WaitSummon_HighCoupon");
  normal.ticketAgain = bind("WaitSummon_GeneralCouponAgain");
  high.ticketAgain = bind("WaitSummon_HighCouponAgain");

  // A player who holds a normal ticket is offered the ticket button in place of the paid one from
  // the start.
  if (HasTicket(Summon_Normal)) {
    SetShown(normal.ticket, true);
    SetShown(normal.buy, false);
  }
  SwitchUI(Summon_Normal);
  touchPad = UISeekImageView(summonRoot, "WaitSummonTouch");
  if (touchPad != nullptr)
    touchPad->setTouchCallback(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { UITouchEventMove(sender, type); });
  UITextSetStringWithNumber(summonRoot, "WaitSummon_GeneralBuyNB", kOffers[Summon_Normal].singlePrice);
  UITextSetStringWithNumber(summonRoot, "WaitSummon_HighBuyNB", kOffers[Summon_High].singlePrice);
}

void UIWaitSummon::Show(bool show) {
  setVisible(show);
  MyUIMgr* ui = MySingleton<MyUIMgr>::GetInstance();
  MoveToolButtonData move{kUIIndex, show};
  ui->RunUI(kLobbyIndex, UIRun_MoveToolButton, &move, nullptr);
  // The lobby's roles get the opposite of this screen's visibility: hidden while it is open, shown
  // again when it closes.
  bool roles = !show;
  ui->RunUI(kLobbyIndex, UIRun_ShowRole, &roles, nullptr);
  if (!show) return;
  // Every opening starts over on the normal type. The type is chosen before ResetUI, which works
  // from summonType, and Park(0) drops whatever frame the last visit ended on.
  SwitchUI(Summon_Normal);
  ResetUI();
  Park(0);
}

// Playing a range that starts and ends on the same frame, without looping, holds the layout still
// on that frame.
void UIWaitSummon::Park(int frame) {
  if (timeline != nullptr) timeline->playRange(frame, frame, false);
}

// Asks whether one ticket could be taken away, without taking it.
bool UIWaitSummon::HasTicket(SummonType type) {
  return bag()->AddNumberCheck(static_cast<PropType>(kOffers[type].ticket), -1);
}

void UIWaitSummon::ResetUI() {
  const SummonType shown = summonType;
  const SummonType other = shown == Summon_Normal ? Summon_High : Summon_Normal;
  // The effect is created only when the type has none, so repeated resets do not stack particles
  // on the pad. The other type's effect is removed and its pointer cleared, which lets it be
  // created anew after the next swipe.
  if (particles[shown] == nullptr && touchPad != nullptr) {
    particles[shown] = engine::ParticleSystem::create(kOffers[shown].particle);
    particles[shown]->setPosition(kParticlePosition);
    particles[shown]->resetSystem();
    touchPad->addChild(particles[shown]);
  }
  if (particles[other] != nullptr) {
    particles[other]->removeFromParent();
    particles[other] = nullptr;
  }
  // Only one of the four buttons touched here ends up visible: the shown type's ticket button if a
  // ticket is held, otherwise its buy button.
  const bool ticket = HasTicket(shown);
  SetShown(buttons[shown].ticket, ticket);
  SetShown(buttons[shown].buy, !ticket);
  SetShown(buttons[other].ticket, false);
  SetShown(buttons[other].buy, false);
}

void UIWaitSummon::UITouchEventMove(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type == engine::Widget::TouchEventType::Began) {
    swipeArmed = true;
    return;
  }
  // Moved events keep coming during one touch. swipeArmed is set when the touch begins and cleared
  // after the first swipe, so a long drag switches the type once and not back and forth.
  if (type != engine::Widget::TouchEventType::Moved || !swipeArmed) return;
  const auto* pad = static_cast<const engine::Widget*>(sender);
  const float dx = pad->getTouchMovePosition().x - pad->getTouchBeganPosition().x;
  // A movement of exactly kSwipeDistance is still not a swipe; it has to be exceeded, to the right
  // or to the left.
  if (dx <= kSwipeDistance && dx >= -kSwipeDistance) return;
  // Read before SwitchUI, because the animation is chosen by the type being left. With two types
  // both directions lead to the other one, and only the animation differs. The buttons and
  // particles follow in ResetUI, once the animation reaches its last frame.
  const bool normal = summonType == Summon_Normal;
  if (dx > kSwipeDistance)
    PlaySummonAnimation(normal ? SummonAnim_GeneralR : SummonAnim_HighR);
  else
    PlaySummonAnimation(normal ? SummonAnim_GeneralL : SummonAnim_HighL);
  SwitchUI(normal ? Summon_High : Summon_Normal);
  swipeArmed = false;
}

void UIWaitSummon::UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  PlayEffect(kClickSound);
  const TypeButtons& normal = buttons[Summon_Normal];
  const TypeButtons& high = buttons[Summon_High];
  if (sender == closeButton) return Show(false);
  if (sender == normal.buy) return ShowNormalSummonMsg();
  if (sender == high.buy) return ShowHighSummonMsg();
  if (sender == normal.ten) return ShowNormalTenSummonMsg();
  if (sender == high.ten) return ShowHighTenSummonMsg();
  if (sender == shopButton) return ConfirmGoToShop();
  // The "again" buttons call the confirm methods directly, the same ones ShowSummonMsg hands to
  // its notice, so a repeated pull is made without asking.
  if (sender == normal.again) return ConfirmNormalSummon();
  if (sender == high.again) return ConfirmHighSummon();
  if (sender == normal.tenAgain) return ConfirmNormalTenSummon();
  if (sender == high.tenAgain) return ConfirmHighTenSummon();
  if (sender == normal.ticket) return ShowNormalTicketSummonMsg();
  if (sender == high.ticket) return ShowHighTicketSummonMsg();
  if (sender == normal.ticketAgain) return ConfirmNormalTicketSummon();
  if (sender == high.ticketAgain) return ConfirmHighTicketSummon();
  if (sender == okButton) {
    // Leaves the result view for the resting frame of the current type: 0 for normal, 54 for high.
    Park(kOffers[summonType].restFrame);
    ResetUI();
  }
}

int UIWaitSummon::PriceOf(SummonType type, Purchase purchase) {
  return purchase == Purchase_Ten ? kOffers[type].tenPrice : kOffers[type].singlePrice;
}

UIWaitSummon::Shortfall UIWaitSummon::Check(SummonType type, Purchase purchase) const {
  const int owned = petKeep()->GetNumber();
  const int places = petKeep()->GetMax();
  // Room is tested before payment, so a player who lacks both is told about the room. With 50
  // places, a single or ticket pull passes at 49 pets and fails at 50; a ten-pull needs places for
  // all its pets beforehand.
  if (purchase == Purchase_Ten ? owned + kTenPullPets > places : owned >= places) return Shortfall_Room;
  if (purchase == Purchase_Ticket) return HasTicket(type) ? Shortfall_None : Shortfall_Ticket;
  const int price = PriceOf(type, purchase);
  const bool affordable = PaysWithMoney(type) ? player()->AddMoneyCheck(-price) : player()->AddDiamondCheck(-price);
  return affordable ? Shortfall_None : Shortfall_Price;
}

// True means the purchase must stop. A missing ticket stops it without a notice, while lack of
// room, money or diamonds pushes one.
bool UIWaitSummon::Refuse(SummonType type, Shortfall shortfall) {
  switch (shortfall) {
    case Shortfall_None:
      return false;
    case Shortfall_Room:
      ShowFullMsg();
      break;
    case Shortfall_Price:
      if (PaysWithMoney(type))
        ShowNoMoneyMsg();
      else
        ShowNoDiamondMsg();
      break;
    case Shortfall_Ticket:
      break;
  }
  return true;
}

void UIWaitSummon::ShowSummonMsg(SummonType type, Purchase purchase) {
  if (Refuse(type, Check(type, purchase))) return;
  // The columns are indexed by Purchase, so they must keep the order single, ten, ticket.
  static void (UIWaitSummon::*const confirms[2][3])() = {
      {&UIWaitSummon::ConfirmNormalSummon, &UIWaitSummon::ConfirmNormalTenSummon,
       &UIWaitSummon::ConfirmNormalTicketSummon},
      {&UIWaitSummon::ConfirmHighSummon, &UIWaitSummon::ConfirmHighTenSummon, &UIWaitSummon::ConfirmHighTicketSummon}};
  const Offer& offer = kOffers[type];
  const int notify = purchase == Purchase_Ticket ? offer.ticketNotice : offer.confirmNotice;
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(notify);
  // A ticket title is used as it stands, while a paid one is a format that takes the price, for
  // example 10000 for a normal ten-pull.
  const std::string title =
      purchase == Purchase_Ticket ? row->title : SafeFormat::Format(row->title, {PriceOf(type, purchase)});
  PushNotice(notify, title, confirms[type][purchase]);
}

void UIWaitSummon::PushNotice(int notify, const std::string& title, void (UIWaitSummon::*confirm)()) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(notify);
  NoticeData notice;
  notice.type = row->type;
  notice.showType = row->showType;
  notice.title = title;
  notice.text = row->description;
  // A null confirm makes a notice that merely informs, as ShowFullMsg does. Otherwise the callback
  // uses this screen, which is why the notice is given the screen as its owner.
  if (confirm != nullptr) {
    notice.secondCallback = [this, confirm](void*) { (this->*confirm)(); };
    notice.SetOwner(this);
  }
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

void UIWaitSummon::ShowFullMsg() {
  PushNotice(kFullNotice, MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kFullNotice)->title, nullptr);
}

// Agreeing to this notice opens the shop, just as the shop button does without asking.
void UIWaitSummon::ShowNoMoneyMsg() {
  PushNotice(kNoMoneyNotice, MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kNoMoneyNotice)->title,
             &UIWaitSummon::ConfirmGoToShop);
}

void UIWaitSummon::ShowNoDiamondMsg() {
  PushNotice(kNoDiamondNotice, MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(kNoDiamondNotice)->title,
             &UIWaitSummon::ConfirmGoToShop);
}

void UIWaitSummon::ConfirmGoToShop() {
  bool open = true;
  MySingleton<MyUIMgr>::GetInstance()->RunUI(kLobbyIndex, UIRun_ShowWaitShop, &open, nullptr);
}

// The amount is signed: negative takes from the player, positive gives back.
bool UIWaitSummon::Pay(SummonType type, int amount) {
  return PaysWithMoney(type) ? player()->AddMoney(amount) : player()->AddDiamond(amount);
}

// Charging and refunding share one path and differ only in sign, so both use the same amount and
// currency. A normal ten-pull is -10000 and its refund 10000; a ticket pull is -1 and 1 of the
// ticket item.
bool UIWaitSummon::Charge(SummonType type, Purchase purchase, bool refund) {
  const int sign = refund ? 1 : -1;
  if (purchase == Purchase_Ticket) return bag()->AddNumber(static_cast<PropType>(kOffers[type].ticket), sign);
  return Pay(type, sign * PriceOf(type, purchase));
}

// Add reports the new pet through its second argument. The pointer is passed on only if Add
// succeeded, so null means that nothing hatched.
PlayerPet* UIWaitSummon::Draw(SummonType type) {
  PlayerPet* pet = nullptr;
  const PetEggData* egg = MySingleton<MyPetEggDataMgr>::GetInstance()->GetData(kOffers[type].egg);
  return petKeep()->Add(egg, pet) ? pet : nullptr;
}

void UIWaitSummon::Summon(SummonType type, Purchase purchase) {
  // The check is repeated here because things may have changed since the notice was pushed.
  if (Refuse(type, Check(type, purchase))) return;
  // Payment comes before the first draw, so a failed charge ends the summon with no pet handed
  // out.
  if (!Charge(type, purchase, false)) return;
  const Offer& offer = kOffers[type];
  const bool ten = purchase == Purchase_Ten;
  const int wanted = ten ? kTenPullPets : 1;
  int hatched = 0;
  for (int k = 1; k <= wanted; ++k) {
    const PlayerPet* pet = Draw(type);
    hatched += pet != nullptr;
    // A single pull uses the widget without a number, "WaitSummon_Demon"; the third pet of a
    // ten-pull goes to "WaitSummon_Demon3". An empty result is passed on too, so that the slot is
    // cleared.
    const std::string slot = ten ? std::to_string(k) : "";
    ShowPetInSlot("WaitSummon_Demon" + slot, "WaitSummon_DemonStar" + slot, pet);
  }
  if (hatched < wanted) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_CREATE_FAIL, "UIWaitSummon::Summon %d of %d pets hatched",
                                              hatched, wanted);
    // If nothing hatched, the whole price or the ticket goes back. A partial failure can happen
    // only in a ten-pull, so the share is taken from tenPrice: with 7 of 10 pets at 10000, 10000 *
    // 3 / 10 = 3000 is returned. The product is formed in 64 bits so that it cannot overflow, and
    // the division rounds down.
    if (hatched == 0)
      Charge(type, purchase, true);
    else
      Pay(type, static_cast<int>(static_cast<int64_t>(offer.tenPrice) * (wanted - hatched) / wanted));
  }
  // After a full refund there is nothing to save or to animate.
  if (hatched == 0) return;
  // The pets reach their file before the price reaches its own.
  KeepBase* paidFrom = purchase == Purchase_Ticket ? static_cast<KeepBase*>(bag()) : player();
  paidFrom->SaveAfter(*petKeep());
  PlaySummonAnimation(ten ? offer.tenAnimation : offer.singleAnimation);
  PlayEffect(kSummonSound);
}

void UIWaitSummon::ShowPetInSlot(const std::string& figure, const std::string& star, const PlayerPet* pet) {
  engine::ImageView* view = UISeekImageView(summonRoot, figure);
  if (view != nullptr) {
    // The slots are reused by later pulls, so the previous figure has to go before a new one is
    // added. With no pet the slot stays empty and its stars are hidden.
    view->removeAllChildren();
    view->setScale(kResultScale);
  }
  engine::ImageView* stars = UISeekImageView(summonRoot, star);
  SetShown(stars, pet != nullptr);
  if (pet == nullptr) return;
  UIPetFigure::AddLooped(view, pet->GetBase());
  if (stars != nullptr)
    stars->loadTexture(UIPetFigure::RankStarFrame(pet->GetRank()), engine::Widget::TextureResType::Plist);
}

void UIWaitSummon::PlaySummonAnimation(SummonAnimationType type) {
  // Stored before the timeline starts, because OnSummonAnimLastFrame decides by it what to do at
  // the end.
  animationType = type;
  // The range test also keeps SummonAnim_None and values past the table from being used as an
  // index into kAnimations.
  if (type < SummonAnim_GeneralR || type > SummonAnim_HighSummon10 || timeline == nullptr) return;
  timeline->play(kAnimations[type], false);
  // This sound comes on top of kSummonSound, which Summon plays after either kind of pull.
  if (type == SummonAnim_GeneralSummon10 || type == SummonAnim_HighSummon10) PlayEffect(kTenSummonSound);
}

void UIWaitSummon::ShowAgainButton(SummonType type) {
  // Looked up after the pull has been paid, so a player who just used the last ticket is offered
  // the paid button.
  const bool ticket = HasTicket(type);
  // Both types are cleared first, since the other type's button may still be visible from an
  // earlier pull.
  for (TypeButtons& group : buttons) {
    SetShown(group.again, false);
    SetShown(group.ticketAgain, false);
  }
  SetShown(ticket ? buttons[type].ticketAgain : buttons[type].again, true);
}

void UIWaitSummon::OnSummonAnimLastFrame() {
  switch (animationType) {
    case SummonAnim_GeneralR:
    case SummonAnim_GeneralL:
    case SummonAnim_HighR:
    case SummonAnim_HighL:
      ResetUI();
      break;
    case SummonAnim_GeneralSummon:
      ShowAgainButton(Summon_Normal);
      break;
    case SummonAnim_HighSummon:
      ShowAgainButton(Summon_High);
      break;
    // Ten-pulls end up here, so no "again" button is switched for them.
    default:
      break;
  }
  // Once cleared, a further last-frame call does nothing until PlaySummonAnimation sets a new
  // type.
  animationType = SummonAnim_None;
}
