/*
 * Registers the entry scenes with Q under string names, each with a factory that builds the scene.
 * The spelling given here is the key, so "Waitting" keeps its double t wherever it is used.
 */
#include "scenes/EntryScenes.h"

#include "q/Q.h"
#include "scenes/Lobby.h"
#include "scenes/Login.h"
#include "scenes/Preloader.h"
#include "scenes/Preloading.h"
#include "scenes/Waitting.h"
#include "scenes/Welcome.h"

void registerEntryScenes() {
    // The factories ignore their argument and make a new object per call, so registering builds no
    // scene yet.
    Q::registerScene("Preloader", [](const std::any&) { return std::make_shared<Preloader>(); });
    Q::registerScene("Preloading", [](const std::any&) { return std::make_shared<Preloading>(); });
    Q::registerScene("Welcome", [](const std::any&) { return std::make_shared<Welcome>(); });
    Q::registerScene("Waitting", [](const std::any&) { return std::make_shared<Waitting>(); });
    Q::registerScene("Login", [](const std::any&) { return std::make_shared<Login>(); });
    Q::registerScene("Lobby", [](const std::any&) { return std::make_shared<Lobby>(); });
}
