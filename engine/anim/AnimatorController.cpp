/*
 * Looks up states and parameters by name and builds controllers from JSON. Reader goes through the
 * data in a fixed order: parameters, clips, states, then transitions, because each step checks its
 * names against what the earlier ones kept. A bad entry is logged and left out, so a flawed
 * document still gives a usable controller; null comes back only when the text does not parse or
 * the top level is not an object.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Returns the first match or -1. The index is also the one Animator uses for its own list of
// states, which is built in the same order.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 both without states and for an unknown default name; Animator::SetController tells the
// two apart by looking at the states, and falls back to the first state in the second case.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return FindState(defaultState);
}

namespace anim {
namespace {
using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// A value that is not a string equals none of the names, so it ends in false without a type check.
// On failure out is left as it was.
bool ReadType(const nlohmann::json& j, Type& out) {
    if (j == "bool")
        out = Type::Bool;
    else if (j == "float")
        out = Type::Float;
    else if (j == "int")
        out = Type::Int;
    else if (j == "trigger")
        out = Type::Trigger;
    else
        return false;
    return true;
}

// Names are matched exactly, including case, and out changes only on success.
bool ReadMode(const nlohmann::json& j, Mode& out) {
    static const std::pair<const char*, Mode> names[] = {
        {"if", Mode::If},     {"ifNot", Mode::IfNot},   {"greater", Mode::Greater},
        {"less", Mode::Less}, {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}};
    for (auto& [name, mode] : names)
        if (j == name) {
            out = mode;
            return true;
        }
    return false;
}

// Keeps conditions to the field that Animator::Holds reads for their mode: the flag for If and
// IfNot, the int for Equals and NotEqual, either number for Greater and Less. A float parameter
// therefore cannot be tested for equality.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

// Serves a single Read, since clips_ gathers the clips of one document. The resolver is held by
// reference and has to outlive the reader.
class Reader {
public:
    Reader(std::string context, const ClipResolver& resolver)
        : ctx_(std::move(context)), resolver_(resolver) {}

    std::shared_ptr<AnimatorController> Read(const nlohmann::json& data) {
        if (!data.is_object()) {
            Log::Error(ctx_ + ": an animator controller must be a JSON object");
            return nullptr;
        }
        auto c = std::make_shared<AnimatorController>();
        // A missing name, or one that is not a string, is passed over without a message.
        if (auto n = data.find("name"); n != data.end() && n->is_string()) c->name = n->get<std::string>();
        ReadParameters(data, *c);
        ReadClips(data);
        ReadStates(data, *c);
        // Transitions are read once every state is known, so they may point forward.
        if (auto s = data.find("states"); s != data.end() && s->is_array()) {
            // Walks the data and the kept states side by side, as ReadStates may have skipped
            // entries. With A, a second A and B in the data, the kept states are A and B: the
            // first A matches, the second is compared with B and passed over, then B matches. So a
            // duplicate's transitions never reach the state it copies.
            size_t kept = 0;
            for (const auto& js : *s) {
                if (kept >= c->states.size()) break;
                if (!js.is_object() || !js.contains("name") || js["name"] != c->states[kept].name) continue;
                if (auto t = js.find("transitions"); t != js.end())
                    ReadTransitions(*t, *c, c->states[kept].transitions,
                                    "state '" + c->states[kept].name + "'");
                ++kept;
            }
        }
        if (auto a = data.find("anyState"); a != data.end())
            ReadTransitions(*a, *c, c->anyStateTransitions, "any state");
        // On an error defaultState stays unset, which defaultStateIndex reads as the first state.
        if (auto d = data.find("defaultState"); d != data.end()) {
            if (d->is_string() && c->FindState(d->get<std::string>()) >= 0) {
                c->defaultState = d->get<std::string>();
            } else {
                Log::Error(ctx_ + ": default state " + d->dump() +
                           " is not one of its states; the first state is used");
            }
        }
        // Only a warning: the empty controller is still returned, and an Animator given it stays
        // idle.
        if (c->states.empty()) Log::Warning(ctx_ + ": the controller has no state");
        return c;
    }

private:
    void ReadParameters(const nlohmann::json& data, AnimatorController& c) {
        auto p = data.find("parameters");
        if (p == data.end()) return;
        if (!p->is_array()) {
            Log::Error(ctx_ + ": \"parameters\" must be an array");
            return;
        }
        for (const auto& jp : *p) {
            AnimatorParameter param;
            // The order of the tests matters: looking up a missing key in a const JSON object is
            // undefined, so contains comes before each lookup.
            bool ok = jp.is_object() && jp.contains("name") && jp["name"].is_string() &&
                      jp.contains("type") && ReadType(jp["type"], param.type);
            if (ok) param.name = jp["name"].get<std::string>();
            // Names must be unique because lookups stop at the first match, which would leave a
            // second parameter of that name out of reach.
            if (ok && (param.name.empty() || c.FindParameter(param.name) >= 0)) ok = false;
            if (!ok) {
                Log::Error(ctx_ + ": parameter " + jp.dump() +
                           " needs a unique name and a type (bool, float, int or trigger); skipped");
                continue;
            }
            if (auto d = jp.find("default"); d != jp.end()) {
                // A float takes whole numbers too, but an int refuses 2.0 because JSON holds it as
                // a floating-point number. A trigger accepts no default. A misfit costs only the
                // default; the parameter itself is kept.
                bool fits = (param.type == Type::Bool && d->is_boolean()) ||
                            (param.type == Type::Float && d->is_number()) ||
                            (param.type == Type::Int && d->is_number_integer());
                if (!fits) {
                    Log::Error(ctx_ + ": parameter '" + param.name +
                               "' has a default of the wrong type; 0 used");
                } else if (param.type == Type::Bool) {
                    param.defaultBool = d->get<bool>();
                } else if (param.type == Type::Float) {
                    param.defaultFloat = d->get<float>();
                } else {
                    param.defaultInt = d->get<int>();
                }
            }
            c.parameters.push_back(std::move(param));
        }
    }

    void ReadClips(const nlohmann::json& data) {
        auto cl = data.find("clips");
        if (cl == data.end()) return;
        if (!cl->is_array()) {
            Log::Error(ctx_ + ": \"clips\" must be an array");
            return;
        }
        for (size_t i = 0; i < cl->size(); ++i) {
            // The context carries the position in the data, which can differ from the position in
            // clips_ once a clip has been left out.
            auto clip = ClipFromJson((*cl)[i], ctx_ + " clip " + std::to_string(i));
            if (clip) clips_.push_back(std::move(clip));
        }
    }

    // Clips from the document win over the resolver, so a controller can replace a shared clip by
    // using its name. The resolver is optional; without one an unknown name gives null.
    std::shared_ptr<const AnimationClip> FindClip(const std::string& name) {
        for (auto& c : clips_)
            if (c->name == name) return c;
        if (resolver_) return resolver_(name);
        return nullptr;
    }

    void ReadStates(const nlohmann::json& data, AnimatorController& c) {
        auto s = data.find("states");
        if (s == data.end()) return;
        if (!s->is_array()) {
            Log::Error(ctx_ + ": \"states\" must be an array");
            return;
        }
        for (const auto& js : *s) {
            if (!js.is_object() || !js.contains("name") || !js["name"].is_string() ||
                js["name"].get<std::string>().empty() || c.FindState(js["name"].get<std::string>()) >= 0) {
                // The dump is cut to 80 characters since a state may contain a whole clip.
                Log::Error(ctx_ + ": state " + js.dump().substr(0, 80) + " needs a unique name; skipped");
                continue;
            }
            AnimatorState st;
            st.name = js["name"].get<std::string>();
            // A clip is either a name or an inline object. Inline ones are not added to clips_, so
            // other states cannot refer to them by name. If no clip results, the state is still
            // kept, and transitions can lead to it.
            if (auto cl = js.find("clip"); cl != js.end()) {
                if (cl->is_string()) {
                    st.clip = FindClip(cl->get<std::string>());
                    if (!st.clip)
                        Log::Error(ctx_ + ": state '" + st.name + "' names clip '" + cl->get<std::string>() +
                                   "', which does not exist; the state plays nothing");
                } else {
                    st.clip = ClipFromJson(*cl, ctx_ + " state '" + st.name + "'");
                }
            }
            if (auto sp = js.find("speed"); sp != js.end()) {
                // A value that is not a number becomes -1, so it takes the same error path as a
                // negative speed.
                float v = sp->is_number() ? sp->get<float>() : -1.f;
                if (!std::isfinite(v) || v < 0)
                    Log::Error(ctx_ + ": state '" + st.name +
                               "' speed must be a number of 0 or more; 1 used");
                else
                    st.speed = v;
            }
            c.states.push_back(std::move(st));
        }
    }

    // Needs the full list of states and parameters in c. Once ok turns false the remaining fields
    // are not read and the whole transition is dropped, never kept in part.
    void ReadTransitions(const nlohmann::json& list, const AnimatorController& c,
                         std::vector<AnimatorTransition>& out, const std::string& from) {
        if (!list.is_array()) {
            Log::Error(ctx_ + ": transitions of " + from + " must be an array");
            return;
        }
        for (const auto& jt : list) {
            std::string where = ctx_ + ": transition of " + from + " " + jt.dump();
            if (!jt.is_object() || !jt.contains("to") || !jt["to"].is_string() ||
                c.FindState(jt["to"].get<std::string>()) < 0) {
                Log::Error(where + " does not lead to a known state; skipped");
                continue;
            }
            AnimatorTransition t;
            t.to = jt["to"].get<std::string>();
            bool ok = true;
            if (auto h = jt.find("hasExitTime"); h != jt.end()) {
                ok = h->is_boolean();
                if (ok) t.hasExitTime = h->get<bool>();
            }
            if (auto e = jt.find("exitTime"); ok && e != jt.end()) {
                ok = e->is_number() && std::isfinite(e->get<float>()) && e->get<float>() >= 0;
                if (ok) {
                    t.exitTime = e->get<float>();
                    // An exit time alone is enough: {"to": "Run", "exitTime": 0.9} waits for 90
                    // percent of the clip. An explicit "hasExitTime": false is respected, and the
                    // transition then needs a condition.
                    if (!jt.contains("hasExitTime")) t.hasExitTime = true;
                }
            }
            if (auto s = jt.find("canTransitionToSelf"); ok && s != jt.end()) {
                ok = s->is_boolean();
                if (ok) t.canTransitionToSelf = s->get<bool>();
            }
            if (auto conds = jt.find("conditions"); ok && conds != jt.end()) {
                ok = conds->is_array();
                // Stops at the first bad condition; those already added to t are discarded with
                // it.
                for (size_t i = 0; ok && i < conds->size(); ++i)
                    ok = ReadCondition((*conds)[i], c, t);
            }
            // With nothing to test, Animator::Holds would be true at every update and the state
            // would be left at once. Testing ok as well leaves malformed entries to the message
            // below.
            if (ok && t.conditions.empty() && !t.hasExitTime) {
                Log::Error(where + " has neither a condition nor an exit time; skipped");
                continue;
            }
            if (!ok) {
                Log::Error(where +
                           " is malformed (conditions need a known parameter and a mode that fits its "
                           "type); skipped");
                continue;
            }
            out.push_back(std::move(t));
        }
    }

    // Adds to t only when everything fits, and logs nothing itself; the caller reports the whole
    // transition.
    bool ReadCondition(const nlohmann::json& jc, const AnimatorController& c, AnimatorTransition& t) {
        if (!jc.is_object() || !jc.contains("parameter") || !jc["parameter"].is_string()) return false;
        AnimatorCondition cond;
        cond.parameter = jc["parameter"].get<std::string>();
        int p = c.FindParameter(cond.parameter);
        if (p < 0) return false;
        Type type = c.parameters[p].type;
        // Bools and triggers default to "if".
        if (auto m = jc.find("mode"); m != jc.end()) {
            if (!ReadMode(*m, cond.mode)) return false;
        } else if (type != Type::Bool && type != Type::Trigger) {
            return false;
        }
        if (!ModeFits(cond.mode, type)) return false;
        // The threshold may have a fraction even for an int parameter: "greater" with 2.5 first
        // holds at 3.
        if (auto th = jc.find("threshold"); th != jc.end()) {
            if (!th->is_number()) return false;
            cond.threshold = th->get<float>();
        }
        t.conditions.push_back(std::move(cond));
        return true;
    }

    std::string ctx_;
    const ClipResolver& resolver_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};
}  // namespace

std::shared_ptr<AnimatorController> ControllerFromJson(const nlohmann::json& data, std::string_view context,
                                                       const ClipResolver& resolver) {
    // The temporary reader lives until the end of this statement, so its reference to resolver
    // stays valid throughout Read.
    return Reader(std::string(context), resolver).Read(data);
}

std::shared_ptr<AnimatorController> ControllerFromText(std::string_view text, std::string_view context,
                                                       const ClipResolver& resolver) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // which is tested next.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error(std::string(context) + ": animator controller is not valid JSON");
        return nullptr;
    }
    return ControllerFromJson(data, context, resolver);
}

}  // namespace anim
}  // namespace engine
