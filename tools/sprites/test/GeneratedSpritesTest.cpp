/*
 * Decodes the PNG files already present in the build directory and checks their content, without
 * running the generator itself. Wanted supplies the names, SpriteFile maps each to a path and Load
 * turns it into RGBA bytes for the two tests. The sprites must be generated first, and
 * MIRAFEN_BINARY_DIR must point to the build directory unless the tests run from there.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SpriteFile(const std::string& path) {
    const char* bin = std::getenv("MIRAFEN_BINARY_DIR");
    return fs::path(bin ? bin : ".") / "generated/Resources" / (path + ".png");
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    bool ok = false;
};

// Asks for four channels whatever the file holds, so a pixel is always four bytes. On failure ok
// stays false and rgba stays empty.
Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(SpriteFile(path).c_str(), &p.w, &p.h, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<size_t>(p.w * p.h * 4));
    stbi_image_free(data);
    p.ok = true;
    return p;
}

// Every picture the game asks for by name: flags per language code, quest and reward icons by name, type
// icons per monster type, and the UI shapes.
std::vector<std::string> Wanted() {
    // A name added here is checked by both tests.
    std::vector<std::string> out;
    for (const char* code : {"AF", "AR", "BG", "CS", "DA", "DE", "EL", "EN", "ES", "ET", "FI", "FO",
                             "FR", "HU", "IN", "IS", "IT", "IW", "JA", "KO", "LT", "LV", "NL", "NO",
                             "PL", "PT", "RO", "RU", "SH", "SK", "SL", "SV", "TH", "TR", "VI", "ZH"})
        out.push_back(std::string("Sprites/I18n/") + code);
    for (const char* icon :
         {"Candy", "Cookie", "Xp", "BigXp", "Shield", "Boost", "BadgeWood", "BadgeWater", "BadgeEarth",
          "BadgeCrystal", "Adoption", "Skin", "Fight", "Box", "Training", "Evolution", "Ultimate", "Revive"})
        out.push_back(std::string("Sprites/Icons/") + icon);
    for (const char* type : {"WOOD", "WATER", "FIRE", "DARK", "LIGHT", "ULTIMATE"})
        out.push_back(std::string("Sprites/Types/") + type);
    for (const char* ui : {"WhiteSquare", "Circle", "ButtonRound", "ButtonRounded", "Gauge", "GaugeFrame"})
        out.push_back(std::string("Sprites/UI/") + ui);
    return out;
}

TEST(GeneratedSprites, EveryNamedPictureExistsAndShowsSomething) {
    for (const auto& name : Wanted()) {
        Picture p = Load(name);
        // ASSERT ends the test at the first picture that fails to load, since the checks below
        // need pixels; the EXPECT checks carry on to the next name.
        ASSERT_TRUE(p.ok) << name << " at " << SpriteFile(name);
        size_t opaque = 0, colours = 0;
        unsigned first = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            if (p.rgba[i + 3] > 128) ++opaque;
            // Packs red, green and blue without alpha, so a change in transparency alone does not
            // count as another colour.
            unsigned c = p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16;
            // The top left pixel is the reference: colours counts the pixels that differ from it,
            // not the number of distinct colours.
            if (i == 0)
                first = c;
            else if (c != first)
                ++colours;
        }
        size_t area = static_cast<size_t>(p.w * p.h);
        // For a 96 by 64 flag of 6144 pixels this asks for more than 614 opaque ones, and the
        // colour check below for more than 307 differing ones.
        EXPECT_GT(opaque, area / 10) << name << " is nearly empty";
        // Flags and icons are drawings, not flat fills; the UI shapes are white by design.
        if (name.rfind("Sprites/UI/", 0) != 0) {
            EXPECT_GT(colours, area / 20) << name << " is one flat colour";
        }
    }
}

TEST(GeneratedSprites, FlagsShareOneSizeAndUiShapesAreWhite) {
    for (const auto& name : Wanted()) {
        Picture p = Load(name);
        ASSERT_TRUE(p.ok) << name;
        if (name.rfind("Sprites/I18n/", 0) == 0) {
            EXPECT_EQ(p.w, 96) << name;
            EXPECT_EQ(p.h, 64) << name;
        }
    }
    // UI images are tinted by their widgets, so their centre must be white.
    for (const char* ui : {"Sprites/UI/WhiteSquare", "Sprites/UI/Circle", "Sprites/UI/Gauge"}) {
        Picture p = Load(ui);
        ASSERT_TRUE(p.ok) << ui;
        // Byte offset of the middle pixel: in a 64 by 64 picture (32 * 64 + 32) * 4 = 8320.
        size_t centre = static_cast<size_t>((p.h / 2 * p.w + p.w / 2) * 4);
        // The fourth byte is alpha, so the centre must be fully opaque as well as white.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(p.rgba[centre + k], 255) << ui;
    }
}

}  // namespace
