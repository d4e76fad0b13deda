#pragma once
#include <memory>

#include "display/Container.h"
#include "display/TextField.h"
#include "display/ThreeSliceImage.h"
#include "q/QTimer.h"
#include "scenes/game/GameTimer.h"

// The badge that counts down to the next hand: a pill with the seconds left and a clock.
class StartGame : public zem::Container {
public:
    using Ptr = std::shared_ptr<StartGame>;
    StartGame();
    ~StartGame() override;

    // Counts n real seconds down, showing n at once; hides at 0.
    void start(int32_t seconds);
    void stop();
    // The seconds shown now.
    int32_t remaining() const { return remaining_; }

    std::shared_ptr<zem::ThreeSliceImage> bk;
    std::shared_ptr<zem::TextField> label;
    GameTimer::Ptr gameTimer;
    std::unique_ptr<QTimer> timer;

protected:
    void onDispose() override;

private:
    void onTick();
    int32_t total_ = 0;
    int32_t remaining_ = 0;
};
