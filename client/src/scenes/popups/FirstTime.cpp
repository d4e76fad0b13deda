/*
 * Fills the shared notice popup with the welcome badge, the two texts noticeTexts() makes from the
 * bonus, and a daily-style button.
 */
#include "scenes/popups/FirstTime.h"

#include "Settings.h"
#include "q/Q.h"

FirstTime::FirstTime()
    : PopupType2(Q::getTexture("badge-welcome-bonus"),
                 noticeTexts("FIRST_TIME_TITLE", Settings::FIRST_TIME_BONUS).first,
                 noticeTexts("FIRST_TIME_TITLE", Settings::FIRST_TIME_BONUS).second, "", PopupKit::daily("", 500),
                 Q::text("FIRST_TIME_BUTTON"), 400) {}
