/*
 * Builds simple text-only scenes whose content is chosen by the scene's id, so that one class
 * serves several names. onCreate adds the labels through addText, and onClick tells the controls
 * apart by the names addText gave them. registerPlaceholderScenes installs the factories, and the
 * registrations that follow its loop take over the names they share with it.
 */
#include "scenes/PlaceholderScenes.h"

#include "Core.h"
#include "Settings.h"
#include "display/TextField.h"
#include "q/Q.h"
#include "scenes/Game.h"
#include "scenes/EntryScenes.h"

PlaceholderScene::PlaceholderScene(const std::string& name) : QScene(name) {}

std::shared_ptr<zem::TextField> PlaceholderScene::addText(const std::string& name, const std::string& text,
                                                          float y, float size, uint32_t color) {
    zem::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = true;
    f.align = zem::TextAlign::Center;
    // The fallback of 1024 gives the label a usable width while the stage width is still zero. The
    // field takes the middle 60%: at 1024 it starts at about 205 and is about 614 wide.
    const float w = static_cast<float>(Q::stageWidth > 0 ? Q::stageWidth : 1024);
    auto t = zem::TextField::create(w * 0.6f, size * 1.6f, text, f);
    t->setName(name);
    t->setPosition(w * 0.2f, y);
    addChild(t);
    return t;
}

void PlaceholderScene::onCreate() {
    const float h = static_cast<float>(Q::stageHeight > 0 ? Q::stageHeight : 768);
    addText("title", id, h * 0.1f, 32, 0xF2C14E);
    if (id == "Preloader" && Core::logo) {
        Core::logo->removeFromParent(true);
        Core::logo.reset();
    }
    if (id == "Welcome") {
        addText("guest", "GUEST", h * 0.5f, 28, 0xFFFFFF)->setUseHandCursor(true);
    } else if (id == "Lobby") {
        float y = h * 0.2f;
        for (const auto& room : Settings::LOBBY_ROOMS) {
            addText("room", room.name + "  " + std::to_string(room.players), y, 14, 0xDDDDDD)->setTouchable(false);
            y += 22;
        }
        addText("play", "PLAY", h * 0.85f, 28, 0xFFFFFF)->setUseHandCursor(true);
    } else if (id == "Game") {
        addText("back", "BACK", h * 0.85f, 28, 0xFFFFFF)->setUseHandCursor(true);
    }
}

void PlaceholderScene::onClick(const Target& target) {
    if (!target) return;
    // The pair of id and control name decides the action, so renaming a label in onCreate silently
    // disconnects its click.
    const std::string& name = target->name();
    if (id == "Welcome" && name == "guest") {
        Settings::directConnect("0", "0");
    } else if (id == "Lobby" && name == "play") {
        Settings::SELECTED_ROOM = -1;
        Settings::startGame();
    } else if (id == "Game" && name == "back") {
        Core::backToLobby();
    }
}

void registerPlaceholderScenes() {
    for (const char* name : {"Preloader", "Preloading", "Login", "Lobby", "Welcome", "Waitting"}) {
        std::string n = name;
        // The name is captured by value because the factory runs long after the loop variable is
        // gone.
        Q::registerScene(n, [n](const std::any&) { return std::make_shared<PlaceholderScene>(n); });
    }
    Game::registerScene();
    // The screens that exist replace their stand-ins.
    registerEntryScenes();
}
