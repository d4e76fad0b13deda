#pragma once

// Registers the loading, welcome, login and lobby screens with the framework.
void registerEntryScenes();
