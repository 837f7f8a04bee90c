#pragma once

#include <string_view>

namespace engine {

// The device's language, as the game's localisation chooses from it on the first launch.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

// Maps a POSIX locale name ("fr_FR.UTF-8", "zh_TW", "sr@latin", "C") to a language; anything not
// recognised is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The language's English name ("SerboCroatian", "ChineseSimplified", "Unknown").
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
