// The factory every scene layer class shares: a scene holding one new layer as its only child.
#pragma once

#include <new>
#include <utility>

#include "engine/scene/Scene.h"

/// A layer class befriends this struct; its CreateScene() is Create<LayerClass>(), or AddLayer on a
/// scene of its own (the battle's carries a physics world).
struct SceneLayerFactory {
  /// Allocates the layer without throwing, constructed from `args`, and runs its init (which
  /// announces the scene). On success the layer is autoreleased, added to `scene` and returned; a
  /// layer whose init fails is deleted and null is returned, leaving `scene` bare.
  template <class Layer, class... Args>
  static Layer* AddLayer(engine::Scene* scene, Args&&... args) {
    Layer* layer = new (std::nothrow) Layer(std::forward<Args>(args)...);
    if (layer == nullptr) return nullptr;
    if (!layer->init()) {
      layer->release();
      return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer);
    return layer;
  }

  /// A new scene with a new layer, or bare when the layer failed.
  template <class Layer>
  static engine::Scene* Create() {
    engine::Scene* scene = engine::Scene::create();
    AddLayer<Layer>(scene);
    return scene;
  }
};
