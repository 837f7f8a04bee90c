/*
 * Drives the rating prompt through its shipped template: it is instantiated hidden, shown, and
 * tapped by object path like a player would. Results are read from four places: which windows are
 * active, the completions the popup reported, the flags stored through ADataManager, and the
 * addresses opened. The stored flags decide whether a later Show opens the prompt, so the
 * table-driven tests rebuild the world, wipe the preferences and clear the completions before each
 * row. The last test instead checks the windows' texts in two languages.
 */
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/I18nElement.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/services/MFRatePopup.h"
#include "tests/loomkit/services/SettingsFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFRatePopup;

// The HUD's prompt: the shipped template in the scene, inactive until shown, with what it reported.
class RatePopupTest : public settings_test::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Set here because the store address the popup opens ends in this identifier.
        engine::Application::SetIdentifier("com.mirafen.test");
    }
    // Instantiates the template and records what the popup reports. When the template can't be
    // loaded the failure is recorded with the log and null is returned, leaving the popup field
    // unchanged.
    MFRatePopup* Place() {
        auto original = engine::Resources::Load<engine::Template>("Loomkit/RatePopup");
        EXPECT_TRUE(original) << log().Dump();
        if (!original) return nullptr;
        engine::GameObject* go = engine::Instantiate(original);
        popup = go->GetComponent<MFRatePopup>();
        popup->onComplete.Add([this](bool rated) { completions.push_back(rated); });
        return popup;
    }
    // Boots the SDK and places the prompt; the prompt stays hidden.
    void Start() {
        Boot();
        Place();
        Step();
    }
    engine::GameObject* Part(const std::string& path) {
        // The path is relative to the popup's root; a path that isn't found gives null.
        engine::Transform* t = popup->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool Visible(const std::string& path) {
        engine::GameObject* go = Part(path);
        // Looks at the whole parent chain, so a window that is active itself still counts as
        // hidden while the popup is closed.
        return go && go->activeInHierarchy();
    }
    bool open() const { return popup->gameObject().activeSelf(); }
    // The index counts from 0 while the objects are named from 1: TapStar(3) taps Star4.
    void TapStar(int index) { Tap(Part("StarsWindow/Stars/Star" + std::to_string(index + 1))); }
    // Stars drawn full, as 1 and 0 from the first.
    std::string FullStars() {
        auto full = engine::Resources::Load<engine::Sprite>("Sprites/UI/Star");
        std::string out;
        for (int i = 1; i <= 5; ++i)
            out += Part("StarsWindow/Stars/Star" + std::to_string(i))
                               ->GetComponent<engine::ui::Image>()
                               ->sprite() == full
                       ? '1'
                       : '0';
        return out;
    }
    // A flag that was never stored reads as not done.
    static bool Done() { return ADataManager::GetBool(MFRatePopup::RATE_POPUP_DONE, false); }

    MFRatePopup* popup = nullptr;
    // One entry per report, in order: true for a rating given, false for a prompt closed without
    // one.
    std::vector<bool> completions;
};

TEST_F(RatePopupTest, StaysHiddenUntilShown) {
    Start();
    EXPECT_FALSE(open());
    EXPECT_FALSE(ADataManager::HasKey(MFRatePopup::RATE_POPUP_SHOWN));
    popup->Show();
    Step();
    EXPECT_TRUE(open());
    EXPECT_TRUE(Visible("StarsWindow"));
    EXPECT_FALSE(Visible("ImprovementWindow"));
    EXPECT_TRUE(ADataManager::GetBool(MFRatePopup::RATE_POPUP_SHOWN, false));
    EXPECT_EQ(FullStars(), "11111") << "the template opens on five stars";
    // Reads the raw preference as well, so a change in the name under which the flag is stored
    // shows up here.
    EXPECT_TRUE(engine::Prefs::HasKey("RATE_POPUP_SHOWN1"));
}

// Which star the player taps, from how many stars the store page is offered.
TEST_F(RatePopupTest, HighRatingsGoToTheStoreAndLowOnesToTheFeedbackPanel) {
    struct Case {
        // A number of stars, whereas star below is an index from 0. With a minimum of 4, index 2
        // is three stars and goes to feedback, while index 3 is four stars and goes to the store.
        // A minimum of 0 or 1 sends even a single star to the store.
        int minValueForRedirect;
        int star;
        bool store;
    };
    const Case cases[] = {{4, 0, false}, {4, 2, false}, {4, 3, true},  {4, 4, true}, {1, 0, true},
                          {0, 0, true},  {0, 4, true},  {5, 3, false}, {5, 4, true}};
    // Without a handler for this scheme the store page can't open and the popup logs a failure
    // instead.
    AddUrlHandler("market");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.minValueForRedirect << " stars, star " << c.star + 1);
        // A rating completed in one row is stored and would keep the next row's prompt closed, so
        // the world, the preferences and the completions all start afresh.
        RecreateWorld();
        engine::Prefs::DeleteAll();
        completions.clear();
        Start();
        popup->minValueForRedirect = c.minValueForRedirect;
        // The list of opened addresses grows across rows, so each row compares with what was there
        // before its own tap.
        std::string urlsBefore = OpenedUrls();
        popup->Show();
        Step();
        TapStar(c.star);
        // Stars fill up to and including the tapped one: index 2 gives "111" followed by "00".
        EXPECT_EQ(FullStars(),
                  std::string(static_cast<size_t>(c.star + 1), '1') + std::string(4 - c.star, '0'));
        // A high rating finishes on the tap itself: store page, closed prompt, one completion and
        // the stored flag. A low one does none of that until the feedback panel is submitted.
        if (c.store) {
            EXPECT_EQ(OpenedUrls(), urlsBefore + "market://details?id=com.mirafen.test\n");
            EXPECT_FALSE(open());
            EXPECT_EQ(completions, std::vector<bool>{true});
            EXPECT_TRUE(Done());
            continue;
        }
        EXPECT_EQ(OpenedUrls(), urlsBefore) << "no store page for a low rating";
        EXPECT_TRUE(open());
        EXPECT_TRUE(Visible("ImprovementWindow"));
        EXPECT_FALSE(Visible("StarsWindow"));
        EXPECT_TRUE(completions.empty());
        EXPECT_FALSE(Done());
        // The feedback panel's button counts the rating as given.
        Tap(Part("ImprovementWindow/bImprovementSubmit"));
        EXPECT_FALSE(open());
        EXPECT_EQ(completions, std::vector<bool>{true});
        EXPECT_TRUE(Done());
        popup->Show();
        Step();
        EXPECT_FALSE(open()) << "a submitted rating never asks again";
    }
}

TEST_F(RatePopupTest, AHighRatingCountsEvenWhenTheStorePageCannotOpen) {
    // No market handler is added in this test, which is what makes opening the page fail.
    Start();
    popup->Show();
    Step();
    TapStar(4);
    EXPECT_TRUE(log().Contains("no handler for 'market:'")) << log().Dump();
    EXPECT_TRUE(
        log().Contains("[Loomkit] MFRatePopup : the store page market://details?id=com.mirafen.test"));
    EXPECT_FALSE(open());
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_TRUE(Done());
    EXPECT_EQ(OpenedUrls(), "");
    popup->Show();
    Step();
    EXPECT_FALSE(open()) << "the rating was given: the prompt does not ask again";
}

TEST_F(RatePopupTest, WhenItShowsAgain) {
    struct Case {
        const char* name;
        // doneBefore and shownBefore are written into the stored flags, while closeFirst goes
        // through a real show and a tap on the close button.
        bool showOnce, doneBefore, shownBefore, closeFirst;
        bool showsAgain;
    };
    const Case cases[] = {
        {"a rating was submitted", false, true, false, false, false},
        {"shown once before, shows once", true, false, true, false, false},
        {"shown once before, may show again", false, false, true, false, true},
        {"closed without rating", false, false, false, true, true},
        {"closed, shows once", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateWorld();
        engine::Prefs::DeleteAll();
        completions.clear();
        // Both flags are stored before the popup exists, as an earlier launch would have left
        // them.
        ADataManager::SetBool(MFRatePopup::RATE_POPUP_DONE, c.doneBefore);
        ADataManager::SetBool(MFRatePopup::RATE_POPUP_SHOWN, c.shownBefore);
        Start();
        popup->showOnce = c.showOnce;
        // Closing reports false and leaves the done flag unset. The show itself has been recorded
        // though, which is why the "closed, shows once" row stays shut the second time.
        if (c.closeFirst) {
            popup->Show();
            Step();
            Tap(Part("StarsWindow/bStarClose"));
            EXPECT_FALSE(open());
            EXPECT_EQ(completions, std::vector<bool>{false});
            EXPECT_FALSE(Done());
        }
        popup->Show();
        Step();
        EXPECT_EQ(open(), c.showsAgain);
    }
}

TEST_F(RatePopupTest, ButtonsAreWiredOnceWhateverTheNumberOfShows) {
    Start();
    // The shows come without a close in between. If each one added its own button listeners, the
    // single tap below would report three times.
    for (int i = 0; i < 3; ++i) {
        popup->Show();
        Step();
    }
    Tap(Part("StarsWindow/bStarClose"));
    EXPECT_EQ(completions, std::vector<bool>{false});
    popup->Show();
    Step();
    // Two stars, which is below the template's own minimum for the store, so the feedback panel
    // opens and its button can be tapped.
    TapStar(1);
    Tap(Part("ImprovementWindow/bImprovementSubmit"));
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

TEST_F(RatePopupTest, OpeningStars) {
    struct Case {
        // The argument to Show; -1 hands the choice to the popup's initialValue. Both are star
        // indexes from 0, so Show(2) fills three stars whatever the field holds, a field of 0
        // fills one, and a field of -1 fills none.
        int fieldValue;
        int shown;
        const char* full;
    };
    for (Case c : {Case{4, 2, "11100"}, Case{0, 2, "11100"}, Case{4, -1, "11111"}, Case{0, -1, "10000"},
                   Case{-1, -1, "00000"}}) {
        RecreateWorld();
        engine::Prefs::DeleteAll();
        Start();
        popup->initialValue = c.fieldValue;
        popup->Show(c.shown);
        Step();
        EXPECT_EQ(FullStars(), c.full) << "field " << c.fieldValue << ", Show(" << c.shown << ")";
    }
}

// Each window template reads in English and in French: every text key has a translation in both tables.
TEST_F(RatePopupTest, EveryWindowTextIsTranslated) {
    for (const char* lang : {"EN", "FR"}) {
        RecreateWorld();
        Boot();
        hub()->i18nManager()->SetLanguage(lang);
        // Drops what booting and switching language wrote, so a missing translation found below
        // comes from the windows.
        log().Clear();
        int texts = 0;
        for (const char* path : {"Loomkit/RatePopup", "Loomkit/SettingsWindow"}) {
            engine::GameObject* root = engine::Instantiate(engine::Resources::Load<engine::Template>(path));
            ASSERT_TRUE(root) << path;
            // Every panel shown once, so each text translates itself.
            std::vector<engine::GameObject*> all;
            // The objects are gathered first and activated afterwards, so that no object's
            // start-up code runs in the middle of the walk.
            root->VisitDepthFirst(true, [&](const engine::GameObject& g) {
                all.push_back(const_cast<engine::GameObject*>(&g));
                return true;
            });
            for (engine::GameObject* g : all)
                g->SetActive(true);
            texts +=
                static_cast<int>(root->GetComponentsInChildren<Mirafen::Loomkit::I18nElement>(true).size());
        }
        // Guards against an empty pass: if the templates held no text elements, the log would have
        // no missing keys either.
        EXPECT_GE(texts, 20);
        EXPECT_FALSE(log().Contains("Couldn't find")) << lang << "\n" << log().Dump();
    }
}

}  // namespace
