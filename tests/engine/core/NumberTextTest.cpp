/*
 * Checks both directions of number and text conversion: which texts ParseNumber takes, what it
 * leaves in its output when it refuses, and what FormatNumber and FormatFixed write. The first two
 * tests run fixed values through the calls. The last repeats a few conversions after switching the
 * numeric locale, which belongs to the whole process, so it puts the old one back before it checks
 * a result.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

using engine::FormatFixed;
using engine::FormatNumber;
using engine::ParseNumber;

TEST(NumberText, ParsesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"0.5", true, 0.5}, {"+1", true, 1},     {"-2.25", true, -2.25}, {"1e-5", true, 1e-5},
        {"3.", true, 3},    {".5", true, 0.5},   {"", false, 0},         {"1,5", false, 0},
        {"1.5 ", false, 0}, {" 1.5", false, 0},  {"+-1", false, 0},      {"abc", false, 0},
        {"0x10", false, 0}, {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a refused text that still wrote to the output would be noticed.
        double d = -99;
        EXPECT_EQ(ParseNumber(c.text, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
            float f = 0;
            EXPECT_TRUE(ParseNumber(c.text, f)) << c.text;
            EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
        } else {
            EXPECT_EQ(d, -99) << "left as it was: " << c.text;
        }
    }
    int i = 0;
    EXPECT_TRUE(ParseNumber("+42", i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(ParseNumber("4.2", i));
    // The value is too large for a 32-bit int and must be refused, not wrapped or clamped.
    EXPECT_FALSE(ParseNumber("99999999999", i));
    unsigned u = 7;
    EXPECT_FALSE(ParseNumber("-1", u));
    EXPECT_EQ(u, 7u);
    double mhz = 0;
    // The third argument lets text follow the number; without it the trailing space in "1.5 "
    // above is enough to fail.
    EXPECT_TRUE(ParseNumber("1800.5MHz", mhz, true));
    EXPECT_EQ(mhz, 1800.5);
}

TEST(NumberText, FormatsTheShortestTextThatReadsBackAndFixedDecimals) {
    for (float v : {0.1f, -2.f, 12.5f, 1e20f, 3.4028235e38f, 1e-7f, 0.f}) {
        float back = 0;
        ASSERT_TRUE(ParseNumber(FormatNumber(v), back)) << FormatNumber(v);
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(-2.f), "-2");
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
    // 2.5 lies exactly between 2 and 3, and the tie goes to the even digit; 0.75 with one decimal
    // becomes 0.8 by the same rule.
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    EXPECT_EQ(FormatFixed(-0.125, 3), "-0.125");
}

// A process whose locale writes decimal commas still reads and writes points. Runs where such a locale is
// installed.
TEST(NumberText, TheProcessLocaleChangesNothing) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string it returned, so the name is copied before
    // the loop.
    std::string saved = previous ? previous : "C";
    bool found = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            found = true;
            break;
        }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
    float f = 0;
    bool parsed = ParseNumber("0.75", f);
    std::string text = FormatNumber(0.75f);
    std::string fixed = FormatFixed(0.75, 1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(f, 0.75f);
    EXPECT_EQ(text, "0.75");
    EXPECT_EQ(fixed, "0.8");
}

}  // namespace
