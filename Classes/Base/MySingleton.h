// The one instance of a service class: built on the first GetInstance() and destroyed at process exit.
#pragma once

/// T has Singletonable among its bases and a protected default constructor, so that this template is
/// the only way to build it. Neither constructor nor destructor runs a lifecycle step.
template <class T>
class MySingleton : public T {
 public:
  static T* GetInstance() {
    static MySingleton<T> instance;
    return &instance;
  }

 private:
  MySingleton() = default;
};
