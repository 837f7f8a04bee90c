#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "loomkit/core/Module.h"

namespace Mirafen::Loomkit {

// One live component per type T (T derives from ISingleton<T>). A second one removes itself; destroying
// the first clears Instance, also while the application quits.
template <class T>
class ISingleton : public Module {
public:
    static T* Instance() { return instance_.get(); }
    void ResetInstance() { instance_.reset(); }

protected:
    void Awake() override {
        Module::Awake();
        if (instance_) {
            // At once, so the duplicate never starts; a derived hook checks alive() after this call.
            engine::DestroyImmediate(this);
            return;
        }
        instance_ = static_cast<T*>(this);
    }

    void OnDestroy() override {
        Module::OnDestroy();
        if (instance_.get() == static_cast<T*>(this)) ResetInstance();
    }

private:
    // A weak handle: an instance from a world that is gone reads as none.
    static inline engine::Ref<T> instance_;
};

}  // namespace Mirafen::Loomkit
