#pragma once

// Registers the loading, welcome, login and lobby screens with the framework and points
// the application's top-bar and registration hooks at them.
void registerEntryScenes();
