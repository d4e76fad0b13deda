#pragma once
#include <functional>
#include <optional>
#include <string>

#include "q/QButton.h"
#include "q/QLabel.h"
#include "q/QPopup.h"

// A small popup that puts one question to the player: a title, a line of detail and two
// buttons. The answer is given exactly once: true for the first button, false for the second,
// for the close button and for any other way the popup goes away.
class AnswerPopup : public QPopup {
public:
    using Answer = std::function<void(bool)>;
    AnswerPopup(const std::string& title, const std::string& detail, const std::string& yesText,
                const std::string& noText, Answer answer);

    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;
    bool answered() const { return answered_; }

    QLabel::Ptr title;
    QLabel::Ptr detail;
    QButton::Ptr btnYes;
    QButton::Ptr btnNo;

private:
    void give(bool yes);
    Answer answer_;
    std::optional<bool> choice_;
    bool answered_ = false;
};
