#pragma once

// Everything the client keeps in static state, in every layer, back to its start-up defaults:
// the framework, the session, the services, the screens' statics and the touch claim. One call,
// so that a test (or a second run of the client in one process) cannot leave a piece behind.
// A new static with a reset belongs in ClientState.cpp.
class ClientState {
public:
    static void reset();
};
