// The fonts shipped in the resources: present under the names the app opens, each with its
// licence file, and holding every character of the app's own texts and of the question bank.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <utf8.h>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/ResourcePicture.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

class Fonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// Code points of a UTF-8 text, without line breaks, tabs and other control characters.
std::set<char32_t> codePoints(const std::string& text) {
    std::set<char32_t> points;
    auto it = text.begin();
    while (it != text.end()) {
        const char32_t c = utf8::next(it, text.end());
        if (c >= 0x20 && c != 0x7F) {
            points.insert(c);
        }
    }
    return points;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The app's own texts: every line of the committed text list that is not a comment.
std::string appTexts() {
    std::ifstream in(fs::path(MAROS_SOURCE_DIR) / "tests" / "tools" / "app_texts.txt");
    std::string all;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            all += line;
            all += '\n';
        }
    }
    return all;
}

// The question bank's editable tables, when they are in the repository.
std::string questionBankTexts() {
    std::string all;
    const fs::path dir = fs::path(MAROS_SOURCE_DIR) / "assets" / "testdb";
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".tsv") {
                all += readAll(entry.path());
            }
        }
    }
    return all;
}

std::string missingGlyphs(TTF_Font* font, const std::set<char32_t>& points) {
    std::string missing;
    for (char32_t c : points) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            std::string glyph;
            utf8::append(c, std::back_inserter(glyph));
            missing += " " + glyph + "(" + code + ")";
        }
    }
    return missing;
}

struct FontCase {
    const char* file;     // below the resource folder, as the app opens it
    const char* licence;  // the copyright file shipped beside it
    bool questionBank;    // the font shows question-bank texts too
};

const FontCase kFonts[] = {
    {"Jiyucho.ttf", "fonts/KleeOne-copyright.txt", false},
    {"fonts/BIZUDPGothic-Regular.ttf", "fonts/BIZUDPGothic-copyright.txt", true},
    {"fonts/BIZUDPGothic-Bold.ttf", "fonts/BIZUDPGothic-copyright.txt", true},
};

TEST_F(Fonts, ArePresentWithTheirLicences) {
    for (const FontCase& font : kFonts) {
        SCOPED_TRACE(font.file);
        const fs::path path = ResourcePicture::resourceDir() / font.file;
        ASSERT_TRUE(fs::exists(path)) << path;
        TTF_Font* opened = TTF_OpenFont(path.c_str(), 36);
        EXPECT_NE(opened, nullptr) << TTF_GetError();
        if (opened != nullptr) {
            TTF_CloseFont(opened);
        }
        const fs::path licence = ResourcePicture::resourceDir() / font.licence;
        ASSERT_TRUE(fs::exists(licence)) << licence;
        EXPECT_NE(readAll(licence).find("License"), std::string::npos)
            << licence << " holds no licence text";
    }
}

TEST_F(Fonts, HoldEveryCharacterOfTheAppsTexts) {
    const std::set<char32_t> own = codePoints(appTexts());
    ASSERT_FALSE(own.empty()) << "the app's text list is empty";
    const std::set<char32_t> bank = codePoints(questionBankTexts());
    for (const FontCase& font : kFonts) {
        SCOPED_TRACE(font.file);
        TTF_Font* opened = TTF_OpenFont((ResourcePicture::resourceDir() / font.file).c_str(), 36);
        ASSERT_NE(opened, nullptr) << TTF_GetError();
        EXPECT_EQ(missingGlyphs(opened, own), "") << "app texts need these characters";
        if (font.questionBank) {
            EXPECT_EQ(missingGlyphs(opened, bank), "") << "question bank needs these characters";
        }
        TTF_CloseFont(opened);
    }
}

// The check itself must notice a character that a font lacks: Klee One has no Hangul.
TEST_F(Fonts, ReportCharactersAFontLacks) {
    TTF_Font* klee = TTF_OpenFont((ResourcePicture::resourceDir() / "Jiyucho.ttf").c_str(), 36);
    ASSERT_NE(klee, nullptr) << TTF_GetError();
    EXPECT_EQ(missingGlyphs(klee, codePoints("合格")), "");
    EXPECT_NE(missingGlyphs(klee, codePoints("\xED\x95\x9C")), "");
    TTF_CloseFont(klee);
}

}  // namespace
}  // namespace maros
