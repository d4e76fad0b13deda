/*
 * Drives the context menu with simulated touches on an 800 by 600 stage, while a recording device
 * logs the links it is asked to open.
 */
#include <gtest/gtest.h>

#include "ContextMenu.h"
#include "device/RecordingDevice.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace {

TEST(ContextMenuTest, TheCreditOpensTheMakersSiteAndAPressElsewhereCloses) {
    auto stage = zem::Stage::create(800, 600);
    zem::RecordingDevice device;
    ContextMenu menu(stage, &device, "Made by us", "https://maker.example.org/");

    menu.show(790, 590);  // kept inside the stage
    ASSERT_TRUE(menu.shown());
    EXPECT_EQ(menu.entry()->text(), "Made by us");
    auto r = menu.entry()->getBounds(stage.get());
    EXPECT_LE(r.x + r.width, 800);
    EXPECT_LE(r.y + r.height, 600);
    // Pressing 5 units inside the entry's measured corner hits it wherever the menu was moved to.
    stage->touchBegan(1, r.x + 5, r.y + 5, 0);
    stage->touchEnded(1, r.x + 5, r.y + 5, 0.1);
    EXPECT_FALSE(menu.shown());
    EXPECT_EQ(device.calls, (std::vector<std::string>{"open https://maker.example.org/ _blank"}));

    menu.show(10, 10);
    stage->touchBegan(1, 500, 500, 1);
    stage->touchEnded(1, 500, 500, 1.1);
    EXPECT_FALSE(menu.shown());
    // Still the one call from the first press: closing the menu opens nothing.
    EXPECT_EQ(device.calls.size(), 1u);
}

}  // namespace
