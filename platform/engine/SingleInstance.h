#pragma once
// The single-instance rule of manager components. Called first in Awake:
//   if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
// A copy that finds another instance registered removes its object or itself, or takes the place,
// as the class's rule says. The instance is cleared when its component is destroyed.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {

enum class SecondCopy { RemovesObject, RemovesComponent, ReplacesInstance };

template <class T>
bool ClaimSingleInstance(Ref<T>& instance, T& self, SecondCopy rule) {
    if (instance && instance.get() != &self && rule != SecondCopy::ReplacesInstance) {
        if (rule == SecondCopy::RemovesObject)
            Destroy(&self.gameObject());
        else
            Destroy(&self);
        return false;
    }
    instance = &self;
    self.AddCleanup([&instance, &self] {
        if (instance.get() == &self) instance.reset();
    });
    return true;
}

}  // namespace engine
