/*
 * Fetches a picture over HTTP for a list row and swaps it in when the reply arrives. Request
 * writes a new number into the node's tag and sends the same number along with the callback;
 * Deliver goes on only if the two still match. Other code must therefore leave the tag of such a
 * node alone while a reply is pending.
 */
#include "UI/FriendPicture.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "BuildSettings.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kScheme = "https://";

std::string Lower(std::string text) {
  // The parameter is unsigned because std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Neither a colon nor an at sign passes, which is how a port or user information makes an address
// fail.
bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

/// Numbers each request, so that a reply for a node that has been asked for another picture since
/// (a list row refilled with another friend) is dropped.
int nextRequest = 0;
}  // namespace

void FriendPicture::Deliver(const engine::WeakRef<engine::Node>& icon, int request,
                            const engine::HttpResponse& response) {
  engine::Node* parent = icon.get();
  if (parent == nullptr || parent->getTag() != request || !response.succeeded) return;
  engine::Sprite* picture = MakeSprite(response.tag, response.body);
  if (picture == nullptr) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_RECORD, "FriendPicture::Request %s does not decode",
                                              response.tag.c_str());
    return;
  }
  MySingleton<MyDebug>::GetInstance()->Log(LOG_FRIEND, "Friend Picture Load Tag = %s", response.tag.c_str());
  const engine::Size box = parent->getContentSize();
  picture->setPosition(engine::Vec2(box.width / 2, box.height / 2));
  const engine::Size size = picture->getContentSize();
  // The size checks keep the divisions away from zero. The smaller ratio fits the whole picture: a
  // 200 by 50 picture in a 100 by 100 box gets min(0.5, 2) = 0.5 and shows as 100 by 25.
  if (box.width > 0 && box.height > 0 && size.width > 0 && size.height > 0)
    picture->setScale(std::min(box.width / size.width, box.height / size.height));
  parent->removeAllChildren();
  parent->addChild(picture);
}

bool FriendPicture::IsAllowedAddress(const std::string& url, const std::string& hosts) {
  // Eight is the length of kScheme. A shorter address yields a shorter piece, which fails the
  // comparison.
  if (Lower(url.substr(0, 8)) != kScheme) return false;
  const size_t start = 8;
  const size_t end = url.find_first_of("/?#", start);
  const std::string host = Lower(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
  if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return false;
  std::string list = Lower(hosts);
  std::replace(list.begin(), list.end(), ',', ' ');
  for (size_t at = 0; at < list.size();) {
    // A missing blank gives npos, which min turns into the end of the list. Neighbouring
    // separators give empty pieces, which cannot match because the host is not empty.
    const size_t next = std::min(list.find(' ', at), list.size());
    if (list.compare(at, next - at, host) == 0 && next - at == host.size()) return true;
    at = next + 1;
  }
  return false;
}

bool FriendPicture::IsAllowedAddress(const std::string& url) {
  return IsAllowedAddress(url, BuildSettings::kFacebookPictureHosts);
}

int FriendPicture::Request(const std::string& url, const std::string& tag, engine::Node* icon) {
  if (icon == nullptr) return 0;
  // Going from INT_MAX back to 1 avoids signed overflow and keeps 0 free to mean that there was no
  // icon.
  nextRequest = nextRequest == INT_MAX ? 1 : nextRequest + 1;
  // Tagged before the address is judged, so a reply still pending for the row's former picture is
  // dropped even when this call sends nothing.
  icon->setTag(nextRequest);
  if (url.empty()) return nextRequest;  // a friend without a picture keeps the row's default one
  if (!IsAllowedAddress(url)) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_RECORD, "FriendPicture::Request refused address of %s",
                                              tag.c_str());
    return nextRequest;
  }
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Get;
  request.url = url;
  request.tag = tag;
  request.maxResponseBytes = kMaxBytes;
  // The weak reference lets the row be destroyed while the request runs. The number is captured by
  // value because nextRequest moves on with later requests.
  engine::WeakRef<engine::Node> target(icon);
  request.callback = [target, serial = nextRequest](const engine::HttpResponse& response) {
    Deliver(target, serial, response);
  };
  engine::HttpClient::getInstance()->send(std::move(request));
  return nextRequest;
}

engine::Sprite* FriendPicture::MakeSprite(const std::string& tag, const std::string& body) {
  // Checked here as well, so a body that did not come through Request is held to the same cap.
  if (body.size() > kMaxBytes) return nullptr;
  return engine::Sprite::createWithPng("FriendPicture:" + tag, body);
}
