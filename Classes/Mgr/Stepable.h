// Something the per-frame clock steps: Step(dt) answers false to be dropped from the clock's list.
#pragma once

class Stepable {
 public:
  virtual ~Stepable() = default;
  virtual bool Step(float dt) = 0;
};
