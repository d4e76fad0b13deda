#include "ClientState.h"

#include "Core.h"
#include "ServiceConfig.h"
#include "Settings.h"
#include "android/BuyIn.h"
#include "history/HandHistory.h"
#include "android_ios/ActionMap.h"
#include "android_ios/AdMobCore.h"
#include "android_ios/Analytics.h"
#include "q/Q.h"
#include "q/QInput.h"
#include "q/QPager.h"
#include "q/QPopup.h"
#include "q/QServices.h"
#include "q/tween/QTweenManager.h"
#include "scenes/gui/TopBar.h"
#include "scenes/popups/Bank.h"
#include "scenes/popups/PopupKit.h"
#include "scenes/popups/Top.h"
#include "sfs/CDef.h"
#include "social/Fbsocial.h"
#include "social/SocialHooks.h"
#include "ui/TouchClaim.h"

void ClientState::reset() {
    // The framework first: it stops the runtime and drops the scenes and popups, whose
    // disposal may still read the session's state.
    Q::reset();
    QTweenManager::reset();
    QPopup::reset();
    QPager::reset();
    QInput::reset();
    QServices::reset();
    zem::TouchClaim::reset();
    // The session.
    Settings::resetState();
    Core::reset();
    ServiceConfig::reset();
    CDef::reset();
    HandHistory::reset();
    // The account, store, analytics and ads services.
    Fbsocial::reset();
    SocialHooks::reset();
    BuyIn::reset();
    ActionMap::reset();
    Analytics::reset();
    AdMobCore::reset();
    // The screens' statics.
    TopBar::reset();
    Bank::resetOffers();
    Top::resetLists();
    PopupKit::usePictures(nullptr);
}
