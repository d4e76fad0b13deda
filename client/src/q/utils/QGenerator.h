#pragma once
#include <cstdint>
#include <functional>

// Fires a callback every `delay` ticks (times `factor`), each delay varied at random by a
// percentage between the least and greatest variation, up to maxParticles times (0: no limit).
class QGenerator {
public:
    QGenerator(double delay, std::function<void(QGenerator&)> callback, double factor = 1, int32_t maxParticles = 0,
               double leastVariation = 0, double greatestVariation = 0);

    // Postpones the next generation by value × factor ticks.
    void delay(double value);
    void onUpdate();
    void reset();
    void onGenerate();
    double currentDelay() const { return currentDelay_; }

    std::function<void(QGenerator&)> onDataGenerated;
    int32_t currentTimer = 0;
    double factor;
    int32_t numParticles = 0;
    int32_t maxParticles;
    bool paused = false;

private:
    double baseDelay_;
    double least_;
    double greatest_;
    double currentDelay_ = 0;
};
