#pragma once
#include <gtest/gtest.h>

#include "AppScreens.h"
#include "ClientState.h"
#include "SessionSocial.h"
#include "support/RecordingScreens.h"

// The base of every client test fixture: the client's whole state back to its defaults before
// and after each test, the screens installed as a recording fake and the session's own answers to
// the account services. `fakeScreens` passes nothing on; a fixture that wants the real screens
// behind it calls passScreensOn() in its SetUp.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClientState::reset();
        Screens::install(&fakeScreens);
        SocialSession::install(&session);
    }
    void TearDown() override {
        // Screens a test installed itself may be gone already.
        Screens::install(&fakeScreens);
        SocialSession::install(&session);
        ClientState::reset();
        Screens::install(nullptr);
        SocialSession::install(nullptr);
    }

    // The recorded requests go on to the client's real screens (all, or those named).
    void passScreensOn(std::set<std::string> names = {}) {
        fakeScreens = RecordingScreens(&realScreens, std::move(names));
    }

    AppScreens realScreens;
    RecordingScreens fakeScreens;
    SessionSocial session;
};
