#pragma once
#include <memory>

#include "display/Bitmap.h"
#include "q/QTextArea.h"
#include "scenes/popups/PopupTab.h"
#include "time/TimerService.h"

// The game report: the player describes a problem and the screenshot of the table goes with it.
//
// Opening (the table): take Settings::takeScreenshot(), show the waiting screen, then
//   QPopupManager::showPopup(std::make_shared<Report>(std::move(shot)), 0.25);
class Report : public PopupTab {
public:
    explicit Report(zem::Bitmap screenshot);
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;
    // "SUBMIT": nothing for an empty text; otherwise sent once, 0.5 s later, and closed.
    void submit();

    QTextArea::Ptr input;
    QLabel::Ptr hint;
    QButton::Ptr btnSubmit;
    zem::Bitmap screenshot;

private:
    zem::TimerHandle sendTimer_;
    bool submitted_ = false;
};
