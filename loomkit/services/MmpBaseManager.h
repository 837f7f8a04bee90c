#pragma once

#include <string>

#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

// Base of the attribution providers that the attribution manager fans its calls out to.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(const std::string& eventName) {}
    virtual void SetConsent(bool consent) {}
};

}  // namespace Mirafen::Loomkit
