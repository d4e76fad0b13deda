/*
 * Counts ticks and fires a callback when a randomly varied delay has run out. onUpdate() counts,
 * onGenerate() fires, and reset() then draws the next delay, so rounds can differ in length.
 */
#include "q/utils/QGenerator.h"

#include "q/utils/QMath.h"

QGenerator::QGenerator(double delay, std::function<void(QGenerator&)> callback, double f, int32_t maxP, double least,
                       double greatest)
    : onDataGenerated(std::move(callback)),
      factor(f),
      maxParticles(maxP),
      baseDelay_(delay),
      least_(least),
      greatest_(greatest) {
    reset();
}

// A negative timer lengthens the wait: a value of 5 with factor 2 sets it to -10. The ticks
// counted so far are discarded.
void QGenerator::delay(double value) { currentTimer = static_cast<int32_t>(-value * factor); }

void QGenerator::reset() {
    currentTimer = 0;
    double next = baseDelay_;
    // The variation is a whole percentage: a base delay of 50 with a draw of -20 gives 40.
    if (least_ != 0 || greatest_ != 0)
        next = baseDelay_ + baseDelay_ * Qrandom(static_cast<int32_t>(least_), static_cast<int32_t>(greatest_)) / 100;
    currentDelay_ = next * factor;
}

void QGenerator::onUpdate() {
    // A delay of zero or less never fires here, and the negated test also stops on NaN.
    if (!(currentDelay_ > 0) || paused) return;
    ++currentTimer;
    if (currentTimer >= currentDelay_ && (maxParticles == 0 || numParticles < maxParticles)) onGenerate();
}

void QGenerator::onGenerate() {
    paused = false;
    // Counted before the callback, which therefore sees the current one included, from 1 on.
    ++numParticles;
    if (onDataGenerated) onDataGenerated(*this);
    reset();
}
