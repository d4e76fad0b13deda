#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventDispatcher.h"
#include "handhistory/HandRecord.h"

class HandRecorder;

// The hands this client saw, for the history screen: the recorder that follows the table's
// events for the whole run, and the hands of the signed-in player kept on this device (the
// newest few hundred). Without a folder the hands are kept for the run only.
class HandHistory {
public:
    using Record = zem::handhistory::HandRecord;
    // Dispatched on the stage when a hand has been recorded; the payload is the Record.
    static constexpr const char* HAND_RECORDED = "HHREC";

    // Follows the table events on target and keeps each hand in folder (none: memory only).
    static void start(zem::EventDispatcher& target, const std::string& folder);
    static void reset();

    // The signed-in player's hands, oldest first; the newest one.
    static std::vector<Record> hands();
    static std::optional<Record> last();
    // Keeps a hand of the signed-in player and tells the stage.
    static void add(const Record& hand);
    static HandRecorder* recorder();
    // Where exported hands go on the desktop: "exports" beside the history's folder; empty
    // without one.
    static std::string exportFolder();

private:
    static const std::vector<Record>& loaded();
};
