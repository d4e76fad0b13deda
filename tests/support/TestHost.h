#pragma once
#include <string>
#include <vector>

#include "q/QHost.h"

// The framework's host for tests that start the runtime themselves. With `session` set it
// answers as the session does (Core::host(): the asset groups load, the phone by the stage);
// without, there is nothing to load and the device is a desktop unless a test says otherwise.
// The log lines are kept either way, unless `keepLogs` is off.
struct TestHost : QHost {
    QHost* session = nullptr;
    bool mobile = false;
    std::string maker;
    bool keepLogs = true;
    int preloaderReadies = 0;
    std::vector<std::string> logs;

    void onReady() override {
        if (session) session->onReady();
    }
    void onPreloaderReady() override {
        ++preloaderReadies;
        if (session) session->onPreloaderReady();
    }
    bool isMobile() override { return session ? session->isMobile() : mobile; }
    std::string deviceMaker() override { return session ? session->deviceMaker() : maker; }
    void log(const std::string& line) override {
        if (keepLogs) logs.push_back(line);
    }
};
