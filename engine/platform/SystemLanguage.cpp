/*
 * Turns a locale name into a language, and a language into its English name. The locale is
 * lower-cased and cut at the first of "_-.@"; its head is looked up in a table, and the tail is
 * ignored, so "pt_BR.UTF-8" is decided by "pt" alone. Only a head of "zh" sends the tail
 * "_tw.utf-8" to a search for script or region. Names come from an array indexed by the enum's
 * value, so that array and the enum have to change together.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// One spelling of a language; several rows may share a language, as "no", "nb" and "nn" do for
// Norwegian. Codes are written in lower case, since they are compared with lower-cased input and
// an upper-case one would not match.
struct LanguageRow {
    const char* code;  // ISO 639 code as locales spell it
    SystemLanguage language;
};

// Chinese is resolved separately, by script or region.
constexpr LanguageRow kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Indexed by the enum's value, so the order must be that of SystemLanguage: Afrikaans is 0, and
// the two Chinese variants and Hindi come after Vietnamese, not in alphabetical place.
constexpr const char* kNames[] = {"Afrikaans",
                                  "Arabic",
                                  "Basque",
                                  "Belarusian",
                                  "Bulgarian",
                                  "Catalan",
                                  "Chinese",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Estonian",
                                  "Faroese",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hebrew",
                                  "Hungarian",
                                  "Icelandic",
                                  "Indonesian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Latvian",
                                  "Lithuanian",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Romanian",
                                  "Russian",
                                  "SerboCroatian",
                                  "Slovak",
                                  "Slovenian",
                                  "Spanish",
                                  "Swedish",
                                  "Thai",
                                  "Turkish",
                                  "Ukrainian",
                                  "Vietnamese",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Hindi",
                                  "Unknown"};
// Unknown is the last enumerator, so its value plus one is the length needed. This catches a
// missing or extra name, but not two names in swapped order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(SystemLanguage::Unknown) + 1);

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of 0x80 and up become where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A mark of Traditional wins when both kinds are present: "-hant_cn" gives ChineseTraditional. The
// searches are case-sensitive, so the text must be lower-cased before.
SystemLanguage Chinese(const std::string& rest) {
    // rest holds what follows the language: "_tw.utf-8", "-hant", "_cn", "@..."
    if (rest.find("hant") != std::string::npos || rest.find("_tw") != std::string::npos ||
        rest.find("_hk") != std::string::npos || rest.find("_mo") != std::string::npos ||
        rest.find("-tw") != std::string::npos || rest.find("-hk") != std::string::npos)
        return SystemLanguage::ChineseTraditional;
    if (rest.find("hans") != std::string::npos || rest.find("_cn") != std::string::npos ||
        rest.find("_sg") != std::string::npos || rest.find("-cn") != std::string::npos)
        return SystemLanguage::ChineseSimplified;
    // Plain "zh" or "zh.utf-8" names neither script nor region, so the variant stays open.
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string lower = Lower(locale);
    size_t end = lower.find_first_of("_-.@");
    std::string code = lower.substr(0, end);
    // Without a separator substr(end) would throw, as npos lies past the end of the text.
    std::string rest = end == std::string::npos ? std::string() : lower.substr(end);
    if (code == "zh") return Chinese(rest);
    // Whole codes are compared, so "fil" does not pass as "fi"; "C" and an empty name match no
    // row.
    for (const LanguageRow& row : kLanguages)
        if (code == row.code) return row.language;
    return SystemLanguage::Unknown;
}

const char* SystemLanguageName(SystemLanguage language) {
    // A negative value turns into a huge size_t, so the one upper bound covers both ends.
    auto i = static_cast<size_t>(language);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unknown";
}

}  // namespace engine
