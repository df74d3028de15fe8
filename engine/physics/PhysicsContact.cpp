/*
 * Takes both bodies from the shapes once, when built, but asks them for their nodes anew at each
 * call.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/physics/PhysicsShape.h"

namespace engine {

PhysicsContact::PhysicsContact(EventCode code, PhysicsShape* a, PhysicsShape* b)
    : code_(code), a_(a), b_(b), bodyA_(a->getBody()), bodyB_(b->getBody()) {}

Node* PhysicsContact::getNodeA() const { return bodyA_->getNode(); }

Node* PhysicsContact::getNodeB() const { return bodyB_->getNode(); }

}  // namespace engine
