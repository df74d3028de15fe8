// The shop screen (UI index 15): the shop's products three to a page, each with the number it
// grants, its bonus, its price and two controls that buy it through the shop manager. A product
// sold for money or diamonds that the player can pay is confirmed through the message box first;
// a store product is confirmed by the store's own purchase dialog. The screen shows itself only
// once the store has answered the shop's item-information request.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UIBase.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ListView;
}  // namespace engine

struct ShopData;

class UIWaitShop : public UIBase {
 public:
  static constexpr int kUIIndex = 15;
  static constexpr int kSlotsPerPage = 3;

  static UIWaitShop* create();

  /// Marks the products as not built.
  void InitData() override;
  /// Adds the shop's sheet, loads the layout, binds the close button and shows the shop.
  void InitUI() override;
  /// Showing fills the products first when the store has answered; the screen is visible only when
  /// shown with its products built. Tells the lobby the visibility just set.
  void Show(bool show) override;
  /// Fills the product widgets once, after the store's item information has arrived.
  void InitProductUI();
  bool IsProductBuilt() const { return productBuilt; }

  /// The close button, on a touch that ends on it (no sound).
  void UITouchEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A product's controls, on a touch that ends on them: buys the product of the sender's tag
  /// (its shop index), asking first when it costs money or diamonds the player holds.
  void UITouchEventShop(engine::Ref* sender, engine::Widget::TouchEventType type);

  /// The price text as the shop shows it: a text holding "NT" is cut before its first ".".
  static std::string ShownPrice(const std::string& price);

 protected:
  UIWaitShop() = default;

 private:
  friend class UIBase;
  /// Whether buying the row takes game money or diamonds that the player holds, so that it is
  /// asked first.
  static bool NeedsConfirm(const ShopData& row);
  void Confirm(const ShopData& row);

  engine::Button* closeButton = nullptr;
  engine::ListView* listView = nullptr;
  bool productBuilt = false;
};
