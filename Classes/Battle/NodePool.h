// Pooled nodes of one kind by key (a row id or an orb type). The pool holds the single reference
// each node's factory returned; a free node (one without a parent) is handed out again before a new
// one is built, and the pool never shrinks while its scene lives.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "Battle/ReusableNode.h"

template <class Key, class T>
class NodePool {
 public:
  /// The first free node of the key in pool order, or else a new one from `make()` appended to the
  /// key's entry; `*created` tells which. A factory that yields null adds nothing and gives null.
  template <class Factory>
  T* GetFree(Key key, Factory&& make, bool* created = nullptr) {
    if (created) *created = false;
    auto found = entries.find(key);
    if (found != entries.end())
      for (T* node : found->second)
        if (node->IsFree()) return node;
    T* fresh = make();
    if (!fresh) return nullptr;
    entries[key].push_back(fresh);
    if (created) *created = true;
    return fresh;
  }
  /// Appends a node built ahead of need; a null node is skipped.
  void Append(Key key, T* node) {
    if (node) entries[key].push_back(node);
  }
  bool Has(Key key) const { return entries.count(key) != 0; }
  size_t Size(Key key) const {
    auto found = entries.find(key);
    return found == entries.end() ? 0 : found->second.size();
  }
  size_t Total() const {
    size_t total = 0;
    for (const auto& [key, nodes] : entries) total += nodes.size();
    return total;
  }
  /// Hands every node's reference over to `out` and empties the pool.
  void TakeAll(std::vector<ReusableNode*>& out) {
    for (auto& [key, nodes] : entries) out.insert(out.end(), nodes.begin(), nodes.end());
    entries.clear();
  }

 private:
  std::map<Key, std::vector<T*>> entries;
};
