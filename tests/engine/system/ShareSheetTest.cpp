/*
 * Tests the share sheet, the picture files it saves, and the neighbouring services for web pages,
 * reviews and the store. A fake home folder takes the place of the user's environment, so saved
 * pictures land in a temporary folder and the user-dirs file can be written by the test. The main
 * path captures a group as a JPEG, opens the sheet with it, then taps its buttons through the
 * driver and looks at the files that appear. Other tests call ShareSheet directly for the folder
 * lookup, the file names and the error reports.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/GroupCapture.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/driver/Driver.h"
#include "engine/system/Native.h"
#include "support/TestEngine.h"

namespace maros {
namespace {

namespace fs = std::filesystem;

// Points HOME and XDG_CONFIG_HOME at a temporary folder for one test.
class FakeHome {
  public:
    // Both old values are stored before either variable is overwritten, as the destructor has
    // nothing else to restore them from.
    FakeHome() : dir_("maros-home") {
        save("HOME", home_);
        save("XDG_CONFIG_HOME", config_);
        setenv("HOME", dir_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    }
    // The body runs before the members are destroyed, so the variables stop pointing at the
    // temporary folder while dir_ still exists.
    ~FakeHome() {
        restore("HOME", home_);
        restore("XDG_CONFIG_HOME", config_);
    }
    // Until this is called there is no user-dirs file, which is the fallback case. Opening the
    // stream truncates the file, so a second call replaces the earlier line instead of adding to
    // it.
    void userDirs(const std::string& line) {
        fs::create_directories(dir_.path() / "config");
        std::ofstream(dir_.path() / "config" / "user-dirs.dirs")
            << "# written by xdg-user-dirs-update\n"
            << line << "\n";
    }
    const fs::path& path() const { return dir_.path(); }

  private:
    // A variable that was not set leaves the slot empty, which is different from one set to an
    // empty string; restore then unsets it.
    static void save(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) {
            slot = value;
        }
    }
    static void restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    test::TempDir dir_;
    std::optional<std::string> home_;
    std::optional<std::string> config_;
};

class Sharing : public ::testing::Test {
  protected:
    // A diploma-like picture saved as the share story saves it.
    fs::path capture() {
        // The group is drawn only to produce the file; the tests work with the returned path from
        // here on.
        Handle<Group> view = engine->newGroup(nullptr);
        Handle<Rect> paper = engine->newRect(view.get(), 781, 1024, 1563, 2048);
        paper->setFillColor(0.95, 0.9, 0.8);
        Handle<Rect> seal = engine->newRect(view.get(), 781, 1024, 500, 500);
        seal->setFillColor(0.8, 0.15, 0.1);
        const fs::path file = engine.documents() / "screencapture.jpg";
        EXPECT_EQ(GroupCapture::saveJpeg(*engine, *view, file, 0.9), std::nullopt);
        return file;
    }
    Native& native() { return engine->native(); }

    // Declared before the engine, so the environment is already redirected when the engine is
    // built and stays so until the engine is gone.
    FakeHome home;
    test::TestEngine engine;
    Driver driver{*engine};
};

TEST_F(Sharing, TheSheetShowsThePictureAndSavesItIntoThePicturesFolder) {
    // $HOME stands literally in the file, and the code under test has to expand it. The Bilder
    // folder does not exist yet, so saving must create it.
    home.userDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
    EXPECT_TRUE(native().canShowPopup("share"));
    // Only some popup names are supported, and a caller is expected to ask first.
    EXPECT_FALSE(native().canShowPopup("mail"));
    const fs::path picture = capture();
    ASSERT_TRUE(native().showPopup(
        "share", {"MAROSEDILYQ＆A：ORVELTANE！！！", {picture}, {"https://example.org/maker"}}));
    // The driver's dump describes the open sheet, so the message and links can be checked without
    // reading pixels.
    const nlohmann::json dump = nlohmann::json::parse(driver.dumpJson());
    EXPECT_EQ(dump["share"]["message"], "MAROSEDILYQ＆A：ORVELTANE！！！");
    EXPECT_EQ(dump["share"]["links"][0], "https://example.org/maker");
    if (const char* dir = std::getenv("MAROS_SHOT_DIR")) {
        engine->savePng(fs::path(dir) / "share-sheet.png");
    }
    EXPECT_EQ(driver.run("tap shareSave"), std::nullopt);
    // The second save of the same picture must not replace the first; it takes the next free name,
    // screencapture-2.jpg.
    EXPECT_EQ(driver.run("tap shareSave"), std::nullopt);
    EXPECT_TRUE(fs::exists(home.path() / "Bilder" / "screencapture.jpg"));
    EXPECT_TRUE(fs::exists(home.path() / "Bilder" / "screencapture-2.jpg"));
    EXPECT_EQ(fs::file_size(home.path() / "Bilder" / "screencapture.jpg"), fs::file_size(picture));
    EXPECT_EQ(driver.run("expect text 保存しました"), std::nullopt);
    EXPECT_EQ(driver.run("tap shareClose"), std::nullopt);
    EXPECT_FALSE(native().shareSheetOpen());
    EXPECT_EQ(engine->stage().system().findByName("shareSheet"), nullptr);
}

TEST_F(Sharing, PicturesFolderFollowsTheUserDirsFileElseHomePictures) {
    EXPECT_EQ(ShareSheet::picturesFolder(), home.path() / "Pictures");
    // An absolute path is taken as written, including the space inside the quotes.
    home.userDirs("XDG_PICTURES_DIR=\"/srv/shared pictures\"");
    EXPECT_EQ(ShareSheet::picturesFolder(), fs::path("/srv/shared pictures"));
    home.userDirs("XDG_PICTURES_DIR=\"$HOME\"");  // disabled: the home folder itself
    EXPECT_EQ(ShareSheet::picturesFolder(), home.path() / "Pictures");
}

TEST(ShareFileNames, OnlySafeCharactersReachThePicturesFolder) {
    // Only the last path component counts, and characters outside the allowed set are dropped: "a
    // b;rm -rf $(x).jpeg" keeps a, b, rm, -rf and x, giving abrm-rfx, and jpeg becomes jpg. A
    // leading dot goes and the extension is put in lower case, so .hidden.PNG turns into
    // hidden.png. With no extension .jpg is added, and when nothing of the stem is left the name
    // is picture.
    const std::pair<const char*, const char*> cases[] = {
        {"/docs/screencapture.jpg", "screencapture.jpg"},
        {"../../etc/passwd", "passwd.jpg"},
        {"/x/.hidden.PNG", "hidden.png"},
        {"/x/日本語.jpg", "picture.jpg"},
        {"/x/a b;rm -rf $(x).jpeg", "abrm-rfx.jpg"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ShareSheet::safeFileName(input), expected) << input;
    }
}

TEST_F(Sharing, MissingPictureOrFolderIsReportedAndEscapeCloses) {
    // This sheet is used on its own, without being shown, to get at the error that savePicture
    // returns.
    ShareSheet sheet({"text", {engine.documents() / "absent.jpg"}, {}});
    Result<fs::path> saved = sheet.savePicture(home.path() / "Pictures");
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("is missing"), std::string::npos);
    // An empty folder path is also refused with a failed result.
    EXPECT_FALSE(sheet.savePicture(fs::path()));
    // A sheet without a readable picture still opens, and Escape closes it.
    ASSERT_TRUE(native().showPopup("share", {"text", {engine.documents() / "absent.jpg"}, {}}));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    // SDL only queues the key; the sheet closes when the next frame handles it.
    SDL_PushEvent(&escape);
    engine->frame(false);
    EXPECT_FALSE(native().shareSheetOpen());
}

TEST_F(Sharing, WebStoreAndPlatform) {
    // Headless runs record the address instead of starting a browser.
    EXPECT_TRUE(native().openUrl("https://example.org/maker"));
    EXPECT_FALSE(native().openUrl(""));
    // The list holds a single entry, so the refused empty address was not recorded.
    EXPECT_EQ(native().openedUrls(), std::vector<std::string>{"https://example.org/maker"});
    EXPECT_FALSE(native().canShowReviewPrompt());
    EXPECT_FALSE(native().showReviewPrompt());
    EXPECT_EQ(Native::platformName(), SDL_GetPlatform());
    // The store and version expectations are checked on Linux only; elsewhere this block is
    // skipped.
    if (Native::platformName() == "Linux") {
        EXPECT_FALSE(native().openStorePage("123456789", "org.example.app"));
        EXPECT_FALSE(Native::platformVersion().empty());
    }
}

}  // namespace
}  // namespace maros
