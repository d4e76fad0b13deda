#pragma once

// The client's screens as the framework knows them by name.
class ClientScenes {
public:
    // Registers the table, then the loading, welcome, login and lobby screens (AppScreens does
    // so at every start of Core; a test fixture that starts Core without them may call it).
    static void registerAll();
};
