#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/Quad.h"
#include "handhistory/Replay.h"
#include "q/QButton.h"
#include "q/QLabel.h"
#include "q/QPopup.h"
#include "scenes/game/ButtonBrown2.h"
#include "scenes/history/ReplayTable.h"
#include "time/TimerService.h"

// One hand replayed at the table's look, over the whole screen: step forward and back action by
// action, play and pause, three speeds, a jump to each street, and the keyboard (the arrows step,
// space plays and pauses, up and down change the speed, Home and End go to the ends).
//
// Opening: Replayer::open(hand), over whatever is shown; closing returns there.
class Replayer : public QPopup {
public:
    using Ptr = std::shared_ptr<Replayer>;
    using Record = zem::handhistory::HandRecord;
    // Milliseconds between steps at speed 1; speeds 1, 2 and 4 divide it.
    static constexpr int64_t kStepMs = 1400;
    static constexpr int32_t kSpeeds[] = {1, 2, 4};

    static Ptr open(const Record& hand);
    explicit Replayer(Record hand);

    void stepTo(size_t step);
    void forward();
    void back();
    void play();
    void pause();
    void togglePlay();
    void nextSpeed();
    void slower();
    void jump(zem::handhistory::Street street);
    bool onKey(int32_t keyCode, bool named, int key);

    size_t step() const { return step_; }
    size_t steps() const { return replay_.size(); }
    bool playing() const { return playing_; }
    int32_t speed() const { return kSpeeds[speedIndex_]; }
    const Record& hand() const { return hand_; }
    const zem::handhistory::Replay& replay() const { return replay_; }
    // What the step shows, in words ("Ann raises to $300").
    std::string caption(size_t step) const;

    // Exports the hand shown (the history screen hands it to the exporter).
    std::function<void(const Record&)> onExport;
    // A line under the heading for a few seconds (where an export went).
    void showNotice(const std::string& text);

    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;
    // Lays the screen out for the stage's size.
    void layout();

    ReplayTable::Ptr table;
    zem::Quad::Ptr shade, bar;
    QLabel::Ptr captionLabel, counter, title, notice;
    QButton::Ptr btnBack, btnPlay, btnPause, btnForward, btnSpeed, btnExport;
    std::vector<ButtonBrown2::Ptr> streets;

private:
    void build();
    void show();
    void schedule();
    Record hand_;
    zem::handhistory::Replay replay_;
    size_t step_ = 0;
    bool playing_ = false;
    size_t speedIndex_ = 0;
    zem::TimerHandle timer_, noticeTimer_;
    zem::SubscriptionBag own_;
};
