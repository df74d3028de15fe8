#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

Layer* Layer::create() {
  auto* layer = new Layer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace engine
