/*
 * Shows a form for describing a problem, then hands the typed text and the table screenshot to
 * ReportSender and closes itself. submit() goes through once, locks the button and leaves the
 * sending to a half-second timer. onDispose() cancels that timer, so closing the popup sooner
 * drops the report.
 */
#include "scenes/popups/Report.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/ReportSender.h"

using K = PopupKit;

Report::Report(zem::Bitmap shot) : PopupTab(0, K::u(Settings::isMobile() ? 400 : 600)), screenshot(std::move(shot)) {
    // Takes down the waiting scene that the opener put up before building this popup.
    Q::removeScene("Waitting");
    const float h = K::u(Settings::isMobile() ? 560 : 720);
    onResize(K::u(1400), h);
    title->setSize(bk->width(), 0);
    setTitle(K::text("REPORT_GAME"));
    line->setVisible(false);
    const float x = K::u(90), w = bk->width() - 2 * x;
    input = std::make_shared<QTextArea>(w, h - K::u(420), Q::getTexture("background-field-form"));
    input->textFormat.color = K::kCream;
    input->setEditorFormat();
    input->setPrompt(K::text("POPUP_REPORT_EXPLAIN"));
    input->setPosition(x, K::u(150));
    addChild(input);
    hint = K::boxLabel(K::text("POPUP_REPORT_REASON"), Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted, w,
                       zem::TextAlign::Left, x, input->y() + input->height() + K::u(20));
    addChild(hint);
    btnSubmit = K::green(K::text("SUBMIT"), 400);
    btnSubmit->setPosition((bk->width() - btnSubmit->buttonWidth()) / 2, h - btnSubmit->buttonHeight() - K::u(60));
    addChild(btnSubmit);
    addButton(btnSubmit);
    input->setFocus();
}

void Report::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target == btnSubmit) submit();
}

void Report::submit() {
    // submitted_ is not lowered again, so a second tap during the delay sends nothing.
    if (input->text().empty() || submitted_) return;
    submitted_ = true;
    btnSubmit->setTouchable(false);
    btnSubmit->setAlpha(0.5f);
    // Copied now, so typing during the delay does not change the report.
    const std::string message = input->text();
    auto send = [this, message] {
        ReportSender::send(ReportSender::baseFields(message), [this] {
            auto png = screenshot.empty() ? std::vector<uint8_t>{} : screenshot.encodePng();
            return std::string(png.begin(), png.end());
        }());
        input->setText("");
        // Keeps the popup alive to the end of the lambda, since dispose() may drop the last other
        // reference.
        auto self = shared_from_this();
        dispose();
    };
    if (auto* timers = Q::timers()) sendTimer_ = timers->callLater(500, send);
    else send();
}

void Report::onDispose() {
    sendTimer_.cancel();
    screenshot = zem::Bitmap();
    PopupTab::onDispose();
}
