#include "ClientScenes.h"

#include "scenes/EntryScenes.h"
#include "scenes/Game.h"

void ClientScenes::registerAll() {
    Game::registerScene();
    registerEntryScenes();
}
