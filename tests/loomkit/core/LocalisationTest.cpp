/*
 * Checks how a language is chosen, how a key becomes text and how a language change spreads. The
 * first boot turns the device language into a saved code, and later boots read that code instead.
 * Lookups go through the game table, then the base table, and end at the key itself. Live texts
 * register an element with the language manager, which refreshes them before it calls its
 * listeners. Tests that need their own tables write them before booting.
 */
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "loomkit/core/I18nElement.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/I18nResourcesManager.h"
#include "loomkit/core/LangSelector.h"
#include "loomkit/core/MFDataManager.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using engine::SystemLanguage;
using Mirafen::Loomkit::I18nElement;
using Mirafen::Loomkit::I18nManager;
using Mirafen::Loomkit::LangSelector;

class Localisation : public loomkit_test::LoomkitFixture {
protected:
    // Tables EN and FR; the French base table fills what the French game table lacks.
    void WriteTables() {
        // The keys cover different lookup results: HELLO is in both languages, ONLY_EN is absent
        // from French and BLANK is present but empty. In French, a has a different text in each
        // table, which shows the one that wins, and b exists only in the base table.
        WriteResource("I18n/EN.json",
                      R"({"LVL": "LVL", "HELLO": "Hello", "ONLY_EN": "English only", "BLANK": ""})");
        WriteResource("I18n/FR.json", R"({"LVL": "NIV", "HELLO": "Bonjour", "a": "a du jeu", "BLANK": ""})");
        WriteResource("I18nBase/FR.json", R"({"a": "a de base", "b": "b de base"})");
    }
    void Boot(SystemLanguage device = SystemLanguage::English) {
        // Must precede BootHub: the language code is already saved when the boot returns, before
        // any frame.
        engine::Application::SetSystemLanguage(device);
        BootHub();
        ASSERT_TRUE(hub());
        i18n = hub()->i18nManager();
        ASSERT_TRUE(i18n);
    }
    engine::ui::Text* TranslatedText(const std::string& key) {
        if (!canvas) canvas = engine::ui::CreateCanvas("Canvas");
        auto* text = engine::ui::CreateText(key, &canvas->transform(), key);
        // Added after the text exists, because an element that finds no text does not register. It
        // is handed no key, so it has to take it from the object it sits on, and it translates at
        // once, without waiting for a frame.
        text->gameObject().AddComponent<I18nElement>();
        return text;
    }

    I18nManager* i18n = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(Localisation, TheFirstLaunchSavesTheCodeOfTheDeviceLanguage) {
    struct Case {
        SystemLanguage device;
        const char* code;
    };
    // Several languages share a code: Catalan and Basque read as ES, Ukrainian and Belarusian as
    // RU. One without a code of its own, such as Hindi, falls back to EN.
    for (auto c : {Case{SystemLanguage::French, "FR"}, Case{SystemLanguage::Spanish, "ES"},
                   Case{SystemLanguage::Catalan, "ES"}, Case{SystemLanguage::Basque, "ES"},
                   Case{SystemLanguage::Ukrainian, "RU"}, Case{SystemLanguage::Belarusian, "RU"},
                   Case{SystemLanguage::Hindi, "EN"}, Case{SystemLanguage::Unknown, "EN"},
                   Case{SystemLanguage::Hebrew, "IW"}, Case{SystemLanguage::ChineseTraditional, "ZH"}}) {
        RecreateWorld();
        // A code saved by the previous case would win over the device language.
        Mirafen::Loomkit::ADataManager::DeleteAll(true);
        engine::Resources::ClearCache();
        Boot(c.device);
        EXPECT_EQ(hub()->dataManager()->GetLanguage(), c.code) << engine::SystemLanguageName(c.device);
    }
    // A later launch keeps the saved code whatever the device says.
    Relaunch();
    Boot(SystemLanguage::German);
    // ZH is left over from the last case of the loop, so adding a case after that one changes this
    // value.
    EXPECT_EQ(hub()->dataManager()->GetLanguage(), "ZH");
}

// A saved language without a table shows the keys themselves, silently; its flag is the English one.
TEST_F(Localisation, ASavedLanguageWithoutATableShowsTheKeysSilently) {
    WriteTables();
    Boot(SystemLanguage::Spanish);
    EXPECT_EQ(hub()->dataManager()->GetLanguage(), "ES");
    // The manager reports EN here while the saved code stays ES. Lookups still don't use the
    // English table: HELLO gives the key, not "Hello".
    EXPECT_EQ(i18n->GetLanguage(), "EN");
    EXPECT_EQ(i18n->GetString("HELLO"), "HELLO");
    EXPECT_EQ(i18n->GetString("NOT_IN_ANY_TABLE"), "NOT_IN_ANY_TABLE");
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Error)) << log().Dump();
    auto flag = i18n->GetCurrentSprite();
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->path, "Sprites/I18n/EN");
}

TEST_F(Localisation, ASavedLanguageNoTableKnowsReadsEnglishWithOneLine) {
    WriteTables();
    const std::string huge(2'500'000, 'Q');
    // Stored directly, past the data manager, and before Boot, so the boot finds a saved value and
    // ignores the French device. Unlike ES above, this unknown code does make lookups use the
    // English table.
    engine::Prefs::SetString("LANGUAGE1", huge);
    Boot(SystemLanguage::French);
    EXPECT_EQ(i18n->GetLanguage(), "EN");
    EXPECT_EQ(i18n->GetString("HELLO"), "Hello");
    EXPECT_EQ(i18n->GetString("LVL"), "LVL");
    EXPECT_EQ(log().Count("Saved value LANGUAGE1"), 1) << log().Dump();
    for (auto& line : log().lines())
        EXPECT_LT(line.text.size(), 400u) << "the saved text is cut short in the log";
    i18n->SetLanguage("FR");
    EXPECT_EQ(i18n->GetString("HELLO"), "Bonjour");
    // The valid code has replaced the bad one, so there is nothing more to complain about.
    EXPECT_EQ(log().Count("Saved value LANGUAGE1"), 1);
}

TEST_F(Localisation, LookupsPreferTheGameTableThenTheBaseTableThenShowTheKey) {
    WriteTables();
    Boot(SystemLanguage::French);
    struct Case {
        const char* key;
        const char* expected;
        bool logged;
    };
    // A key missing in French is not looked up in English: ONLY_EN shows itself and is logged. An
    // empty text also shows the key, but silently, because the entry exists.
    for (auto c :
         {Case{"HELLO", "Bonjour", false}, Case{"a", "a du jeu", false}, Case{"b", "b de base", false},
          Case{"ONLY_EN", "ONLY_EN", true}, Case{"BLANK", "BLANK", false}}) {
        // Cleared for each key so that a line from an earlier lookup can't satisfy the check.
        log().Clear();
        EXPECT_EQ(i18n->GetString(c.key), c.expected) << c.key;
        std::string line =
            std::string("[MFManager.i18nManager] Couldn't find the FR translation for \"") + c.key + "\"";
        EXPECT_EQ(log().Contains(line), c.logged) << c.key << "\n" << log().Dump();
    }
}

TEST_F(Localisation, TheShippedTablesCarryTheSameKeysInEveryLanguage) {
    Boot(SystemLanguage::French);
    const auto& tables = i18n->i18NResourcesManager->i18ns;
    // These stop the test before tables.at("EN") below could throw.
    ASSERT_TRUE(tables.count("EN"));
    ASSERT_TRUE(tables.count("FR"));
    for (auto& [code, table] : tables) {
        EXPECT_TRUE(table.count("LVL")) << code;
        // English is the yardstick: each of its keys must be in every table, while a key found
        // only in another language passes.
        for (auto& [key, text] : tables.at("EN"))
            EXPECT_TRUE(table.count(key)) << code << " lacks " << key;
    }
    EXPECT_EQ(i18n->GetString("LVL"), "NIV");
    EXPECT_EQ(i18n->GetString("SETTINGS"), "Paramètres");
}

TEST_F(Localisation, ALanguageChangeUpdatesEveryLiveTextBeforeItsListeners) {
    WriteTables();
    Boot();
    auto* level = TranslatedText("LVL");
    auto* hello = TranslatedText("HELLO");
    // Has the same key as hello, so the checks below compare component pointers; the text alone
    // would not tell which of the two left.
    auto* gone = TranslatedText("HELLO");
    EXPECT_EQ(level->text(), "LVL");
    EXPECT_EQ(hello->text(), "Hello");
    engine::Destroy(&gone->gameObject());
    Step();
    ASSERT_EQ(i18n->elements().size(), 2u) << "a destroyed text leaves the list";
    EXPECT_EQ(i18n->elements()[0].get()->GetComponent<engine::ui::Text>(), level);
    EXPECT_EQ(i18n->elements()[1].get()->GetComponent<engine::ui::Text>(), hello);

    std::vector<std::string> seenByListener;
    int calls = 0;
    i18n->onChange.Add([&] {
        ++calls;
        // Reads the texts at the moment of the call. Were listeners called first, this would hold
        // "LVL" and "Hello".
        seenByListener = {level->text(), hello->text()};
    });
    i18n->SetLanguage("FR");
    EXPECT_EQ(hub()->dataManager()->GetLanguage(), "FR");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenByListener, (std::vector<std::string>{"NIV", "Bonjour"}));
}

TEST_F(Localisation, AnElementWithoutATextIsLoggedAndNeverRegisters) {
    WriteTables();
    Boot();
    const size_t registered = i18n->elements().size();
    auto* bare = engine::GameObject::Create("bare");
    bare->AddComponent<I18nElement>();
    EXPECT_TRUE(log().Contains("Text component not found for translation"));
    EXPECT_EQ(i18n->elements().size(), registered);
    // A language change and a frame must also get by with the bare element still alive.
    i18n->SetLanguage("FR");
    Step();
}

TEST_F(Localisation, ALanguageButtonSwitchesOnceAndTellsItsCaller) {
    WriteTables();
    Boot();
    auto* canvasObject = engine::ui::CreateCanvas("Canvas");
    auto* button = engine::ui::CreateButton("bLang", &canvasObject->transform(), "");
    auto* icon = button->gameObject().GetComponent<engine::ui::Image>();
    auto* selector = button->gameObject().AddComponent<LangSelector>();
    // Both fields are set before Init, which puts the flag sprite on the icon.
    selector->bLang = button;
    selector->icon = icon;
    int chosen = 0, changes = 0;
    i18n->onChange.Add([&] { ++changes; });
    selector->Init("FR", [&] { ++chosen; });
    // The second Init must not stack another press handler: one press still gives one change and
    // one call of the callback.
    selector->Init("FR", [&] { ++chosen; });
    ASSERT_TRUE(icon->sprite());
    EXPECT_EQ(icon->sprite()->path, "Sprites/I18n/FR");
    button->Press();
    EXPECT_EQ(hub()->dataManager()->GetLanguage(), "FR");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(chosen, 1);
}

TEST_F(Localisation, TablesAreListedInLoadOrder) {
    WriteTables();
    Boot();
    std::vector<std::string> codes;
    for (auto& [code, table] : i18n->i18NResourcesManager->i18ns)
        codes.push_back(code);
    // FR appears once although it has both a game and a base table.
    EXPECT_EQ(codes, (std::vector<std::string>{"EN", "FR"}));
}

}  // namespace
