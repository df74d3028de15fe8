/*
 * Decodes a base64 RSA public key once and checks purchase texts against it with OpenSSL.
 * SetPublicKey leaves either no key text, a text that gave no usable key, or a ready key; Verify
 * answers the first two with NoKey and BadKey before it looks at the signature.
 */
#include "Mgr/PurchaseVerifier.h"

#include <openssl/x509.h>

#include <cctype>
#include <optional>
#include <vector>

#include "BuildSettings.h"

namespace {
/// The bytes of a base64 text, blanks and line breaks ignored; nullopt for anything else malformed.
std::optional<std::vector<unsigned char>> decodeBase64(const std::string& text) {
  std::string packed;
  // The characters are taken as unsigned because std::isspace is undefined for negative values
  // other than EOF.
  for (unsigned char c : text)
    if (!std::isspace(c)) packed += static_cast<char>(c);
  if (packed.empty() || packed.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> bytes(packed.size() / 4 * 3);
  const int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(packed.data()), static_cast<int>(packed.size()));
  if (length < 0) return std::nullopt;
  // The decoder counts the padding as zero bytes.
  size_t padding = 0;
  // "QUI=" decodes to three bytes, the last of them standing for the one padding sign, so two
  // bytes remain.
  for (auto c = packed.rbegin(); c != packed.rend() && *c == '=' && padding < 2; ++c) ++padding;
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}
}  // namespace

PurchaseVerifier::PurchaseVerifier() { SetPublicKey(BuildSettings::kStorePublicKey); }

void PurchaseVerifier::SetPublicKey(const std::string& base64Key) {
  // The old key goes first, so a new text that fails to decode cannot leave it in use.
  key.reset();
  hasKeyText = !base64Key.empty();
  if (!hasKeyText) return;
  const std::optional<std::vector<unsigned char>> der = decodeBase64(base64Key);
  if (!der) return;
  const unsigned char* at = der->data();
  key.reset(d2i_PUBKEY(nullptr, &at, static_cast<long>(der->size())));
  // d2i_PUBKEY moves the pointer past what it has read; stopping short of the end means extra
  // bytes follow the key, and such a key is dropped like one that is not RSA.
  if (key && (at != der->data() + der->size() || !EVP_PKEY_is_a(key.get(), "RSA"))) key.reset();
}

PurchaseVerifier::Result PurchaseVerifier::Verify(const std::string& text, const std::string& base64Signature) const {
  if (!hasKeyText) return Result::NoKey;
  if (!key) return Result::BadKey;
  const std::optional<std::vector<unsigned char>> signature = decodeBase64(base64Signature);
  if (!signature) return Result::BadSignature;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // OpenSSL returns 1 for success and 0 or a negative value otherwise, hence the comparison with
  // exactly 1. The text is hashed byte for byte, so it must arrive just as it was signed, before
  // any reformatting.
  const bool verified =
      context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
      EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
  return verified ? Result::Verified : Result::BadSignature;
}
