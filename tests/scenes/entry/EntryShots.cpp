// Headless screenshots of the loading, welcome and login screens and of the lobby, drawn with
// the built art set and a session of ten families, written as PNGs to shots/entry in the build.
#include <filesystem>

#include "EntryFixture.h"
#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "q/QEvents.h"
#include "scenes/Lobby.h"
#include "scenes/Login.h"
#include "scenes/Preloader.h"
#include "sfs/records/SfsLogin.h"
#include "social/SocialEvents.h"

class EntryShots : public EntryTest {
protected:
    // Lets animations run on before drawing: three frames for the juggler and 120 steps for the
    // tweens. The stage is then painted into a draw list at its current size, and the headless
    // backend turns that into a bitmap.
    void shoot(const std::string& name) {
        frame(3);
        ticks(120);
        const int w = static_cast<int>(stage->stageWidth()), h = static_cast<int>(stage->stageHeight());
        zem::DrawList list;
        zem::Painter::paint(*stage, list, w, h, 0x000000FF);
        auto backend = zem::RenderBackend::createHeadless(w, h);
        // A failed assertion leaves shoot() only; the calling test goes on with its next picture.
        ASSERT_TRUE(backend);
        const zem::Bitmap bmp = backend->renderToBitmap(list);
        std::filesystem::create_directories(ZEM_SHOTS_DIR);
        const std::string path = std::string(ZEM_SHOTS_DIR) + "/" + name + ".png";
        EXPECT_TRUE(bmp.savePng(path)) << path;
    }
    void session(const std::string& uid = "77") {
        sessionInit(uid, 1250000);
        // Level and progress are written directly, after the session reply has been handled, so
        // the pictures show these values.
        Settings::me->level = 12;
        Settings::me->prog_level = 0.62;
    }
};

TEST_F(EntryShots, EntryScreens) {
    for (const auto& [w, h, tag] : {std::tuple{1024, 768, "1024x768"}, std::tuple{1600, 800, "phone-2x1"}}) {
        resetAll();
        start(static_cast<float>(w), static_cast<float>(h));
        Q::changeScene("Preloader");
        // The progress is sent by hand, so the loading screen is drawn at 0.6 with nothing
        // actually loading.
        QEvents e(QEvents::ON_RESOURCES_LOADED, QLoadProgress{0.6});
        stage->dispatchEvent(e);
        shoot(std::string("preloader-") + tag);
        Q::changeScene("Welcome");
        shoot(std::string("welcome-") + tag);
        auto login = std::dynamic_pointer_cast<Login>(Q::changeScene("Login"));
        login->showLogin();
        login->loginBox->inpUserName->setText("ann@example.org");
        login->loginBox->inpPassword->setText("secret");
        shoot(std::string("login-") + tag);
        login->showRegister();
        // The same event a refused registration raises, so the picture includes the error line
        // under the form.
        SocialEvents err(SocialEvents::ON_REGISTER_ERROR, nlohmann::ordered_json{{"err_code", "ACCOUNT_BAD_LOGIN"}});
        stage->dispatchEvent(err);
        shoot(std::string("register-error-") + tag);
        // Back to the login form first, since the link tapped next belongs to it and has to be on
        // screen to take the touch.
        login->showLogin();
        tap(*login->loginBox->actionForgot);
        shoot(std::string("reset-") + tag);
    }
}

TEST_F(EntryShots, Lobby) {
    for (const auto& [w, h, tag] :
         {std::tuple{1024, 768, "1024x768"}, std::tuple{1920, 1080, "1920x1080"}, std::tuple{1600, 800, "phone-2x1"}}) {
        resetAll();
        start(static_cast<float>(w), static_cast<float>(h));
        // A guest, which makes the lobby build its invite button as well.
        session("-5");
        auto l = std::dynamic_pointer_cast<Lobby>(Q::changeScene("Lobby"));
        auto p = centre(*l->table->table->rows[2]->bk);
        // The pointer rests on the third row, so the picture shows the row highlight.
        stage->hover(p.x, p.y, now += 0.1);
        shoot(std::string("lobby-") + tag);
        // Set on the phone layout, where the list waits off stage. Dragging the tab 200 to the
        // right and letting go starts the slide, and the tween steps in shoot() carry it on before
        // the picture is taken.
        if (l->btnTable) {
            auto t = centre(*l->btnTable);
            down(t);
            move({t.x + 200, t.y});
            up({t.x + 200, t.y});
            shoot(std::string("lobby-list-in-") + tag);
        }
    }
}
