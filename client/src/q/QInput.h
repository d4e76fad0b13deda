#pragma once
#include <string>

#include "display/TextFormat.h"
#include "display/Texture.h"
#include "events/EventDispatcher.h"
#include "time/TimerService.h"
#include "ui/TextInput.h"

// A single-line kit text input on a three-slice background, its editor in the app's format.
// On iOS, focus leaving an input is parked on a hidden field off screen for 250 ms so that
// the keyboard does not stay bound to the input.
class QInput : public zem::TextInput {
public:
    using Ptr = std::shared_ptr<QInput>;

    QInput(float width = 0, zem::Texture::Ptr background = nullptr, float region = 0.3f);
    ~QInput() override;

    // Copies textFormat to the editor: font, whole-number size, colour, weight.
    void setEditorFormat();

    // The native editor: the kit input itself.
    zem::TextEditor* editor;
    zem::TextFormat textFormat;

    // Whether a field is parked (the runtime's host names an iOS device maker).
    static bool parking();
    static void reset();

protected:
    void onDispose() override;

private:
    static void park();
    static void unpark();
    static std::shared_ptr<zem::TextInput> parked_;
    static zem::TimerHandle parkTimer_;
};
