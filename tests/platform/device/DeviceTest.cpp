/*
 * Covers the device layer without a display: which addresses may be opened, how an address reaches
 * the external opener program, and the answers given when there is no video. The opener is
 * replaced by a small script that writes down its arguments, so no browser starts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "device/SdlDevice.h"

using namespace zem;

TEST(DeviceTest, OnlyWebAddressesAreOpened) {
    // The scheme is matched without regard to case and something must follow it. Blanks and line
    // breaks are refused, and so is text that a program could take for an option.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://zem.example/banner?a=1", true},
        {"HTTP://zem.example/", true},
        {"http://x/?q=$(id);rm${IFS}-rf${IFS}~", true},  // odd but harmless: passed as one argument
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"http://a b/", false},
        {"http://a/\nb", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::isWebAddress(c.url), c.ok) << c.url;
}

TEST(DeviceTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    char tmpl[] = "/tmp/zem-device-XXXXXX";
    std::string dir = ::mkdtemp(tmpl);
    std::string out = dir + "/args";
    std::string script = dir + "/opener";
    // Writes the argument count and the first argument to a side file and then renames it, so the
    // file the test waits for is complete as soon as it exists.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > " << out << ".part && mv " << out << ".part "
                          << out << "\n";
    ::chmod(script.c_str(), 0700);

    std::vector<std::string> lines;
    SdlDevice device([&](const std::string& l) { lines.push_back(l); });
    device.setOpener(script);
    // A shell would run the $(...) part and create the file "pwned". ${IFS} stands for the blank,
    // since a literal one would be refused as an address.
    std::string url = "https://zem.example/p?a=1&b=$(touch${IFS}" + dir + "/pwned)";
    ASSERT_TRUE(device.openUrl(url, "_blank"));
    // The opener runs as a separate process, so its output is awaited for up to 200 * 10 ms, about
    // 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream got;
    got << std::ifstream(out).rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));

    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    device.setOpener(dir + "/missing-program");
    EXPECT_FALSE(device.openUrl("https://zem.example/"));
    // One line for the refused address and one for the program that could not be started; the
    // successful open logs nothing.
    EXPECT_EQ(lines.size(), 2u);
    std::filesystem::remove_all(dir);
}

TEST(DeviceTest, WithoutVideoTheScreenHasDefaults) {
    SdlDevice device([](const std::string&) {});
    EXPECT_EQ(device.dpi(), 96);
    // A size of 0 by 0 means the screen size is unknown, so callers must not divide by it.
    EXPECT_EQ(device.fullScreenSize(), (ScreenSize{0, 0}));
    device.keepAwake(true);  // harmless without a window
}
