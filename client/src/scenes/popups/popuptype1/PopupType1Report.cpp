// The profile's form to report another player.
#include "Settings.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/ReportSender.h"
#include "scenes/popups/popuptype1/PopupType1.h"

using K = PopupKit;

namespace {
// Icon texture names for one report reason, plain and selected. The table counts from 0 and the
// reasons from 1, so reason n uses entry n - 1.
struct Reason {
    const char* normal;
    const char* chosen;
};
constexpr Reason kReasons[] = {{"icon-bad-language-report", "icon-bad-language-report-selected"},
                               {"icon-cheating-report", "icon-cheating-report-selected"},
                               {"icon-identity-report", "icon-identity-report-selected"},
                               {"icon-profile-report", "icon-profile-report-selected"}};
}  // namespace

// Creates the reasons, the drop-down and the text field before selecting a reason, because
// selectReason uses both the drop-down and the list of reasons without a null check.
void PopupType1::buildReport() {
    const float x = contentX();
    for (int32_t n = 1; n <= 4; ++n) {
        auto r = std::make_shared<Tab4Item>(n, kReasons[n - 1].normal, kReasons[n - 1].chosen,
                                            K::text("POPUP_REPORT" + std::to_string(n)));
        // Two columns, filled row by row: reason 3 gives column 0 and row 1, so it sits at x and
        // 380 + 135 = 515 units down.
        r->setPosition(x + float((n - 1) % 2) * K::u(680), K::u(380) + float((n - 1) / 2) * K::u(135));
        reportTab->addChild(r);
        reasons.push_back(r);
        reasonRadio.addItem(r);
    }
    reasonRadio.action = [this](const QRadio::Item& item) {
        if (auto r = std::dynamic_pointer_cast<Tab4Item>(item)) selectReason(r->reason);
    };

    const float w = contentWidth();
    auto field = Q::getTexture("background-field-form");
    auto thumb = std::make_shared<QButton>(K::u(620), field, field, field);
    thumb->setTextFormat(K::format(Settings::FONT_BOLD, Settings::FONT_SIZE4, K::kCream));
    thumb->setHorizontalAlign("left");
    thumb->setPaddings(K::u(24), K::u(90), 0, 0);
    dropDown = std::make_shared<QDropDown>(thumb, field, Q::getTexture("button-arrow-up"), K::u(360));
    dropDown->setType("up");
    dropDown->setPosition(x, K::u(650));

    reportText = std::make_shared<QTextArea>(w - K::u(660), K::u(170), field);
    reportText->textFormat.color = K::kCream;
    reportText->setEditorFormat();
    reportText->setPrompt(K::text("POPUP_REPORT_EXPLAIN"));
    reportText->setPosition(x + K::u(660), K::u(650));
    reportTab->addChild(reportText);
    reportTab->addChild(K::boxLabel(K::text("POPUP_REPORT_REASON"), Settings::FONT_LIGHT, Settings::FONT_SIZE4a,
                                    K::kMuted, w - K::u(420), zem::TextAlign::Left, x, K::u(840)));
    btnSubmit = K::green(K::text("SUBMIT"), 360);
    btnSubmit->setPosition(x + w - btnSubmit->buttonWidth(), K::u(850));
    reportTab->addChild(btnSubmit);
    addButton(btnSubmit);
    reportTab->addChild(dropDown);  // on top: its list opens upwards over the reasons
    reasonRadio.deselectAll(reasons.front());
    // Called directly, so the drop-down has its choices from the start and not only after a tap.
    selectReason(1);
}

// Swaps the drop-down's choices for those of reason n and marks that reason alone as selected. A
// number outside 1 to 4 leaves the form as it is.
void PopupType1::selectReason(int32_t n) {
    if (n < 1 || n > 4) return;
    dropDown->close();
    dropDown->clearAll();
    const std::string base = "POPUP_REPORT" + std::to_string(n);
    // Choices are numbered from 1 without gaps, and the first empty text ends the loop: with three
    // texts it stops at k = 4. A missing number would hide the choices after it.
    for (int k = 1;; ++k) {
        const std::string t = Q::text(base + "_ITEM" + std::to_string(k));
        if (t.empty()) break;
        auto b = std::make_shared<QButton>(K::u(620), nullptr, nullptr, nullptr);
        b->setTouchable(true);
        dropDown->addItem(b, t);
    }
    dropDown->setProperties(Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kCream, "left");
    // submitReport sends the prompt as the category, so the reason's title goes out if no choice
    // was made.
    dropDown->setPrompt(Q::text(base));
    for (const auto& r : reasons) r->setSelected(r->reason == n);
}

// An empty text or an earlier submit returns before anything changes. The flag is set ahead of the
// delay, so a second tap in that half second does nothing.
void PopupType1::submitReport() {
    if (!reportText || reportText->text().empty() || reportSent_) return;
    reportSent_ = true;
    btnSubmit->setTouchable(false);
    btnSubmit->setAlpha(0.5f);
    // The fields are collected now and copied into the lambda, so edits made during the delay
    // don't alter the report.
    auto fields = ReportSender::baseFields(reportText->text());
    fields.emplace_back("report", player->uid);
    fields.emplace_back("category", dropDown->prompt());
    auto send = [this, fields] {
        ReportSender::send(fields);
        reportText->setText("");
        // Holds a reference across dispose, so the popup is not destroyed while its own method is
        // still running.
        auto self = shared_from_this();
        dispose();
    };
    if (auto* timers = Q::timers()) reportTimer_ = timers->callLater(500, send);
    else send();
}
