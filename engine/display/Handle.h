#pragma once

#include <memory>

namespace maros {

class Tweenable;

// A weak reference to a display object. Parents own their children; every other holder keeps a
// Handle. An object that has been removed from the tree is dead for every handle at once, even
// while some frame still holds it alive for the rest of a callback.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& object) : object_(object) {}
    template <class U>
    Handle(const Handle<U>& other) : object_(other.weak()) {}

    // The object, or null once it has been removed or destroyed.
    T* get() const {
        T* object = object_.lock().get();
        return (object != nullptr && !object->isRemoved()) ? object : nullptr;
    }
    // Keeps the object alive for the caller's scope; null when dead.
    std::shared_ptr<T> lock() const {
        std::shared_ptr<T> object = object_.lock();
        return (object && !object->isRemoved()) ? object : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // Callers check alive() first: a dead handle gives null.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    const std::weak_ptr<T>& weak() const { return object_; }
    // What transitions take as their target.
    std::weak_ptr<Tweenable> tweenTarget() const { return object_; }

    void reset() { object_.reset(); }
    bool operator==(const Handle& other) const {
        return !object_.owner_before(other.object_) && !other.object_.owner_before(object_);
    }

  private:
    std::weak_ptr<T> object_;
};

}  // namespace maros
