/*
 * Forwards typed reads and writes straight to the engine's preferences, giving derived components
 * a short way to reach them. The default passed to a read goes along unchanged, and no value is
 * cached here.
 */
#include "loomkit/core/Module.h"

#include "engine/prefs/Prefs.h"

namespace Mirafen::Loomkit {

int Module::GetInt(std::string_view name, int def) {
    return engine::Prefs::GetInt(name, def);
}
void Module::SetInt(std::string_view name, int value) {
    engine::Prefs::SetInt(name, value);
}
float Module::GetFloat(std::string_view name, float def) {
    return engine::Prefs::GetFloat(name, def);
}
void Module::SetFloat(std::string_view name, float value) {
    engine::Prefs::SetFloat(name, value);
}
std::string Module::GetString(std::string_view name, std::string_view def) {
    return engine::Prefs::GetString(name, def);
}
void Module::SetString(std::string_view name, std::string_view value) {
    engine::Prefs::SetString(name, value);
}

}  // namespace Mirafen::Loomkit
