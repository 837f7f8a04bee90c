/*
 * Registers the enum, records, components and assets declared in the header under their type and
 * field names, so that test JSON can refer to them by those names. Hooked and the two classes
 * derived from it report their Awake and Start calls as text lines in one list shared by the
 * process, which a test can read back in call order.
 */
#include "tests/engine/content/TestTypes.h"

#include <fstream>

#include "engine/core/TypeRegistry.h"

namespace contenttest {

// Water is 5 in the enum but third in this list, so a name's position is not its value.
ENGINE_REGISTER_ENUM(Element, Normal, Fire, Water);

ENGINE_REFLECT(Stats, ENGINE_FIELD(hp), ENGINE_FIELD(speed), ENGINE_FIELD(levels));
// The JSON key is "template", a C++ keyword that no member can be named after, so the member is
// called item.
ENGINE_REFLECT(Loot, ENGINE_FIELD(name), ENGINE_FIELD_AS(item, "template"));

ENGINE_REGISTER_COMPONENT(Mover, 0);
ENGINE_REFLECT(Mover, ENGINE_FIELD(speed));

ENGINE_REGISTER_COMPONENT(Kinds, 0);
ENGINE_REFLECT(Kinds, ENGINE_FIELD(b), ENGINE_FIELD(i), ENGINE_FIELD(big), ENGINE_FIELD(small),
               ENGINE_FIELD(f), ENGINE_FIELD(d), ENGINE_FIELD(s), ENGINE_FIELD(e), ENGINE_FIELD(v2),
               ENGINE_FIELD(v3), ENGINE_FIELD(v4), ENGINE_FIELD(q), ENGINE_FIELD(c), ENGINE_FIELD(obj),
               ENGINE_FIELD(tr), ENGINE_FIELD(mover), ENGINE_FIELD(anyComponent), ENGINE_FIELD(text),
               ENGINE_FIELD(tpl), ENGINE_FIELD(floats), ENGINE_FIELD(objs), ENGINE_FIELD(elements),
               ENGINE_FIELD(stats), ENGINE_FIELD(statsList), ENGINE_FIELD(loot));

ENGINE_REGISTER_COMPONENT(BaseThing, 0);
ENGINE_REFLECT(BaseThing, ENGINE_FIELD(baseValue));
ENGINE_REGISTER_COMPONENT(DerivedThing, 0);
ENGINE_REFLECT(DerivedThing, ENGINE_BASE(BaseThing), ENGINE_FIELD(ownValue));
ENGINE_REGISTER_COMPONENT(NeedsBase, 0);
ENGINE_REFLECT(NeedsBase, ENGINE_FIELD(thing));

ENGINE_REGISTER_COMPONENT(Secretive, 0);
ENGINE_REFLECT(Secretive, ENGINE_FIELD(_secret));

std::vector<std::string>& Journal::lines() {
    // Created on the first call and kept until the process ends; nothing here empties it between
    // tests.
    static std::vector<std::string> l;
    return l;
}

void Hooked::Awake() {
    // With label "a" and a partner named "b" this adds "Awake a partner=b"; without a partner,
    // "Awake a". The line therefore shows whether the reference was already set when Awake ran.
    Journal::lines().push_back("Awake " + label + (partner ? " partner=" + partner->name() : ""));
}
void Hooked::Start() {
    Journal::lines().push_back("Start " + label);
}

ENGINE_REGISTER_COMPONENT(Hooked, 0);
ENGINE_REFLECT(Hooked, ENGINE_FIELD(label), ENGINE_FIELD(partner));
ENGINE_REGISTER_COMPONENT(HookedEarly, -20);
ENGINE_REFLECT(HookedEarly, ENGINE_BASE(Hooked));
ENGINE_REGISTER_COMPONENT(HookedLate, 5);
ENGINE_REFLECT(HookedLate, ENGINE_BASE(Hooked));

ENGINE_REGISTER_ASSET(TestConfig);
ENGINE_REFLECT(TestConfig, ENGINE_FIELD(gameId), ENGINE_FIELD(sound), ENGINE_FIELD(interval),
               ENGINE_FIELD(element), ENGINE_FIELD(notes), ENGINE_FIELD(samples));
ENGINE_REGISTER_ASSET(OtherConfig);
ENGINE_REFLECT(OtherConfig, ENGINE_FIELD(value));

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing folders, so they must exist before it opens the file.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the text is written out before the caller loads it.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace contenttest
