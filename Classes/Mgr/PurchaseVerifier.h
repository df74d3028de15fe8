// Checks that a purchase text comes from the store: its signature, RSA PKCS#1 v1.5 over SHA-1 as the
// store signs, must verify against the store's public key, given as the base64 body of its PEM form
// (the build setting TIBOLO_STORE_PUBLIC_KEY).
#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>

class PurchaseVerifier {
 public:
  enum class Result {
    Verified,
    /// No key is set, so no purchase can be verified.
    NoKey,
    /// The key set does not decode to an RSA public key.
    BadKey,
    /// The signature is no base64 text, or does not verify.
    BadSignature,
  };

  /// Takes the build's key.
  PurchaseVerifier();

  /// Replaces the key; an empty text leaves none.
  void SetPublicKey(const std::string& base64Key);
  Result Verify(const std::string& text, const std::string& base64Signature) const;

 private:
  struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  };

  bool hasKeyText = false;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
};
