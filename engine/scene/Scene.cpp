/*
 * Builds the root node and the full-screen layer, both sized to the director's visible size in
 * init; a scene that owns a physics world also drives it from its own scheduled update.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/physics/PhysicsWorld.h"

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

Scene* Scene::createWithPhysics() {
  auto* scene = new Scene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->physicsWorld_ = std::make_unique<PhysicsWorld>(scene);
  scene->autorelease();
  return scene;
}

Scene::Scene() = default;

// The world goes first, so the children's bodies leave a live world.
Scene::~Scene() { physicsWorld_.reset(); }

void Scene::onEnter() {
  Node::onEnter();
  // A scene without a world schedules nothing here.
  if (physicsWorld_) scheduleUpdate(kPhysicsUpdatePriority);
}

void Scene::update(float dt) {
  // The flag is read on every update, so switching automatic stepping off or on needs no
  // rescheduling.
  if (physicsWorld_ && physicsWorld_->isAutoStep()) physicsWorld_->step(dt);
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
