// The 16 x 16 letters of the HUD and menu text. Words are set by stepping
// 6, 11 or 17 pixels per character (16 on the HUD clock), so each glyph is
// centred in the width its step gives it.
#include "catalogue.h"
#include "palette.h"

namespace forge {

namespace {

Lettering CharacterLettering() {
    Lettering l = MenuLettering();
    l.size = 14.5f;
    l.stretch = 1.08f;
    l.tracking = 0;
    return l;
}

// The width a character gets on screen before the next one starts.
float StepOf(char c) {
    if (c == 'i' || c == '.' || c == '\'' || c == ':') return 6;
    if (c == 'm' || c == 'w' || (c >= '0' && c <= '9')) return 16;
    return 11;
}

Image DrawCharacterText(const std::string& text, float step, float stretch) {
    Image img(16, 16);
    Lettering style = CharacterLettering();
    style.stretch = stretch;
    float room = std::max(4.0f, step - 0.5f);
    float ink = std::min(MeasureLettering(text, style), room);
    float x = std::max(0.0f, (step - ink) * 0.5f);
    DrawLettering(img, text, style, std::floor(x), 12, room);
    return img;
}

}  // namespace

Image DrawHudCharacter(char c) {
    // Chunkier numbers for the clock.
    return DrawCharacterText(std::string(1, c), StepOf(c), c >= '0' && c <= '9' ? 1.25f : 1.08f);
}

void AddHudCharacters(std::vector<PictureRecipe>& out) {
    auto add = [&](const std::string& file, char c) {
        out.push_back({"ScrTex/Chars/" + file + ".dds", 16, 16, Key::kBlack, [c] { return DrawHudCharacter(c); }});
    };
    for (char d = '0'; d <= '9'; ++d) add(std::string(1, d), d);
    static const std::pair<const char*, char> kSigns[] = {
        {"asterik", '*'}, {"bkslash", '\\'}, {"fwslash", '/'}, {"period", '.'}, {"colon", ':'}, {"percent", '%'},
        {"+", '+'},       {"-", '-'},        {"!", '!'},       {",", ','},      {"'", '\''},    {";", ';'},
        {"[", '['},       {"]", ']'},        {"`", '`'},       {"=", '='},
    };
    for (const auto& [file, c] : kSigns) add(file, c);
    for (char l = 'a'; l <= 'z'; ++l) add(std::string(1, l), l);
    // Signs the game's own hint lines and notices write with: the arrow keys,
    // the dot between hints (a bullet, to be seen at this size), a question
    // and an aside.
    static const std::pair<const char*, const char*> kHintSigns[] = {
        {"up", "\u2191"}, {"down", "\u2193"}, {"left", "\u2190"}, {"right", "\u2192"},
        {"middot", "\u2022"}, {"question", "?"}, {"lparen", "("}, {"rparen", ")"},
    };
    for (const auto& [file, text] : kHintSigns) {
        std::string sign = text;
        out.push_back({"ScrTex/Chars/" + std::string(file) + ".dds", 16, 16, Key::kBlack,
                       [sign] { return DrawCharacterText(sign, 11, 1.08f); }});
    }
}

}  // namespace forge
