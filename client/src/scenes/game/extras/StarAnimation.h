#pragma once
#include <memory>

#include "display/Image.h"

// The twinkling light "sym-light" (centre pivot). `play()` runs one twinkle. A looping star
// (the default) takes over the shared generator Settings::star_animation_generator when it is
// put on the stage, so that it twinkles every 200 to 400 frames while the table advances the
// generator; the last looping star created holds it. Seats use non-looping stars and call play.
class StarAnimation : public zem::Image {
public:
    using Ptr = std::shared_ptr<StarAnimation>;
    static Ptr create(bool loop = true);
    explicit StarAnimation(bool loop = true);

    // Turns to 1 radian and grows to 1.8 in 0.25 s, then back to 0 and 1 in 0.25 s.
    void play();
    bool loop;

private:
    void takeGenerator();
};
