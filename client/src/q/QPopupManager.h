#pragma once
#include <memory>

class QPopup;

// Shows constructed popups: scaled to the device, put on top of the root, slid in from the
// top edge so that its centre ends at the fraction h of the stage height.
class QPopupManager {
public:
    static void showPopup(const std::shared_ptr<QPopup>& popup, double h = 0.5);
    // Whether the runtime's host says the app runs on a phone: popups are then fitted to 90% of
    // the stage. False while the runtime has no host.
    static bool onPhone();
};
