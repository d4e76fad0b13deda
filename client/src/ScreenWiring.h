#pragma once

// Connects the screens to one another: the popups behind the lobby's and the top bar's buttons,
// the table's top bar, its chat and its side features. Only sets hooks, so running it again
// (every framework start) is harmless.
class ScreenWiring {
public:
    // Registers the client's screens with the framework: the table, then the loading, welcome,
    // login and lobby screens (AppScreens does so at every start of Core).
    static void registerScenes();
    static void install();
};
