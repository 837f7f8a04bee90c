#pragma once

namespace Mirafen::Loomkit {

// Creates the hub from the template "MFManager" once per process, before the first scene loads.
class MFBootstrapper {
public:
    static void ExecuteMFManager();
};

}  // namespace Mirafen::Loomkit
