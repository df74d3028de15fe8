#include "engine/render/TextCache.h"

namespace engine {

TextCache* TextCache::getInstance() {
  static TextCache instance;
  return &instance;
}

const TextCache::Drawn* TextCache::find(const std::string& key) const {
  const auto kept = texts_.find(key);
  return kept == texts_.end() ? nullptr : &kept->second;
}

const TextCache::Drawn* TextCache::keep(const std::string& key, Drawn drawn) {
  if (texts_.size() >= kMaxTexts) clear();
  auto [at, added] = texts_.emplace(key, drawn);
  if (!added) {
    cairo_surface_destroy(at->second.surface);
    at->second = drawn;
  }
  return &at->second;
}

void TextCache::clear() {
  for (auto& [key, drawn] : texts_) cairo_surface_destroy(drawn.surface);
  texts_.clear();
}

}  // namespace engine
