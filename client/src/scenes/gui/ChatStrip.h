#pragma once
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "ui/ScrollText.h"

// The table chat's history inside the action bar: the scrolling strip `txChat` and the
// new-lines dot `imgBtnChat` on the chat button. The action bar adds a ChatStrip at its origin
// and, whenever it lays itself out, calls `layoutStrip` (the notice bar's left edge and bottom,
// the bar's width and bottom, in the bar's coordinates) and `placeDot` (its chat button).
// Lines arrive through `chatMessage`; TableChat decides which ones.
class ChatStrip : public zem::Container {
public:
    using Ptr = std::shared_ptr<ChatStrip>;
    static Ptr create() { return std::make_shared<ChatStrip>(); }
    ChatStrip();

    // When the bar leaves less than two lines under the notice bar and its top is given, the
    // strip stands just above the bar instead, three lines high, so that lines stay readable.
    void layoutStrip(float noticeBarLeft, float noticeBarBottom, float barWidth, float barBottom, float barTop = -1);
    // The dot at the top right of the chat button (same parent as this strip).
    void placeDot(const zem::DisplayObject& btnChat);

    // Appends "name: message", scrolls to the end and blinks the dot.
    void chatMessage(const std::string& username, const std::string& message);
    // The history as rich text (what the chat popup starts from).
    const std::string& history() const { return txChat->text(); }
    void hideDot() { imgBtnChat->setVisible(false); }

    // One chat line as rich text: the sender in #917c7b, ": " and the message. Both are shown
    // as plain text: the message's character references become their characters, and markup
    // typed by a sender stays visible instead of restyling the log.
    static std::string line(const std::string& username, const std::string& message);

    zem::ScrollText::Ptr txChat;
    zem::Image::Ptr imgBtnChat;
};
