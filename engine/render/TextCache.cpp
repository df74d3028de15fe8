/*
 * Keeps drawn texts by key and owns their cairo surfaces: keep takes a surface over, and a
 * replacing keep, clear or the destructor destroys it.
 */
#include "engine/render/TextCache.h"

namespace engine {

TextCache* TextCache::getInstance() {
  static TextCache instance;
  return &instance;
}

TextCache::~TextCache() {
  clear();
  if (scratch_) cairo_destroy(scratch_);
  if (scratchSurface_) cairo_surface_destroy(scratchSurface_);
}

cairo_t* TextCache::scratch() {
  if (!scratch_) {
    scratchSurface_ = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    scratch_ = cairo_create(scratchSurface_);
  }
  cairo_new_path(scratch_);
  cairo_identity_matrix(scratch_);
  return scratch_;
}

const TextCache::Drawn* TextCache::find(const std::string& key) const {
  const auto kept = texts_.find(key);
  return kept == texts_.end() ? nullptr : &kept->second;
}

const TextCache::Drawn* TextCache::keep(const std::string& key, Drawn drawn) {
  // A full cache is emptied before the insert, even for a key it already holds, so records
  // returned earlier by find or keep must not be used afterwards.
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
