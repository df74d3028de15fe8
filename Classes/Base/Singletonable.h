// Base of every singleton: the five lifecycle steps the group runners walk, empty and silent here.
#pragma once

class Singletonable {
 public:
  Singletonable(const Singletonable&) = delete;
  Singletonable& operator=(const Singletonable&) = delete;
  virtual ~Singletonable() = default;

  virtual void Create() {}
  virtual void Load() {}
  virtual void Bind() {}
  virtual void Start() {}
  virtual void Destroy() {}

 protected:
  Singletonable() = default;
  /// The trace every overriding step writes first: "<className>::<step>" under the lifecycle category.
  static void TraceStep(const char* className, const char* step);
};
