// The lobby's layout pass: every element placed from the stage's size, so that a resize lays the
// screen out anew. Nothing overlaps: the daily-bonus banner, the room list, the buttons, the
// logo, the side banner and the hostess each get their own room.
#include <algorithm>

#include "Settings.h"
#include "q/Q.h"
#include "q/QsetProperties.h"
#include "scenes/Lobby.h"
#include "scenes/gui/TopBar.h"

namespace {

// Scales an element so that it is at most w wide and h high, never above its natural scale s0.
void fitInto(zem::DisplayObject& e, float s0, float w, float h) {
    e.setScale(s0);
    const float ew = e.width(), eh = e.height();
    if (ew <= 0 || eh <= 0) return;
    e.setScale(s0 * std::clamp(std::min(w / ew, h / eh), 0.0f, 1.0f));
}

// The bounds of the element's hit area or picture in the lobby's space.
zem::Rect boundsIn(const zem::DisplayObject& e, const zem::DisplayObject* space) { return e.getBounds(space); }

}  // namespace

float Lobby::barBottom() const {
    auto left = TopBar::topLeft();
    return left ? left->y() + left->height() : 0;
}

void Lobby::onResize() {
    QScene::onResize();
    if (!background) return;
    const double W = Q::stageWidth, H = Q::stageHeight;
    background->setPosition(0, 0);
    background->setWidth(static_cast<float>(W));
    background->setHeight(static_cast<float>(H));
    TopBar::onResize();
    table->onResize();
    if (btnInvite) QsetProperties::setScaleByWidth(btnInvite.get(), 1, btnPlay.get());
    const float sf = static_cast<float>(Q::scaleFactor);
    banner->setScale(sf);
    banner1->setScale(sf);
    // Laid out as it was built: a phone lobby keeps its pull tab when the stage changes shape.
    if (btnTable) layoutPhone();
    else layoutDesktop();
}

void Lobby::layoutDesktop() {
    const float W = static_cast<float>(Q::stageWidth), H = static_cast<float>(Q::stageHeight);
    const float sf = static_cast<float>(Q::scaleFactor);
    const float margin = 0.02f * W, gap = 0.015f * H;
    const float top = barBottom() + gap;

    // Right column: the daily-bonus banner right above the room list, both in the bottom-right
    // corner. The list shrinks (and the banner with it, to the list's width) until both fit
    // under the top bar.
    const float listScale = table->scaleX();
    zem::Rect lb = boundsIn(*table, this);
    const float lw = lb.width, lh = lb.height;
    const bool withBanner = banner->visible();
    const float bw = banner->width(), bh = banner->height();
    const float room = H - margin - top;
    float s = 1;
    if (withBanner && bw > 0) {
        s = std::min(1.0f, (room - bh - gap) / lh);
        if (s * lw < bw) s = std::min(1.0f, (room - gap) / (lh + lw * bh / bw));
    } else {
        s = std::min(1.0f, room / lh);
    }
    s = std::max(s, 0.1f);
    table->setScale(listScale * s);
    lb = boundsIn(*table, this);
    // Placed by its drawn edges (the rows reach a little left of the list's origin).
    table->setPosition(table->x() + (W - margin - lb.width) - lb.x, table->y() + (H - margin - lb.height) - lb.y);
    lb = boundsIn(*table, this);
    if (withBanner && bw > 0) {
        banner->setScale(sf * std::min(1.0f, lb.width / bw));
        banner->setPosition(lb.x + lb.width - banner->width(), lb.y - gap - banner->height());
    } else {
        banner->setPosition(lb.x, top);
    }

    // Left column: the play button beside the list's top, the invite button above it, the logo
    // above both (level with the banner where there is room), the side banner and the hostess
    // below.
    const float left = 0.032f * W;
    const float columnRight = lb.x - 0.015f * W;
    if (const float width = columnRight - left; btnPlay->width() > width && width > 0) {
        btnPlay->setScale(btnPlay->scaleX() * width / btnPlay->width());
        if (btnInvite) QsetProperties::setScaleByWidth(btnInvite.get(), 1, btnPlay.get());
    }
    // Level with the list's top, or lower when the logo and the invite button need the room.
    const float buttonGap = 0.025f * H;
    const float above = logo->height() + buttonGap + (btnInvite ? btnInvite->height() + buttonGap : 0);
    btnPlay->setPosition(left, std::max(lb.y + 55 * sf, top + above));
    if (btnInvite) btnInvite->setPosition(left, btnPlay->y() - btnInvite->height() - buttonGap);
    const float buttonsTop = btnInvite ? btnInvite->y() : btnPlay->y();
    // The logo never grows past the room between the top bar and the buttons.
    fitInto(*logo, logo->scaleX(), btnPlay->width(), std::max(1.0f, buttonsTop - buttonGap - top));
    logo->setX(left + (btnPlay->width() - logo->width()) / 2);
    const float bannerMiddle = withBanner ? banner->y() + banner->height() / 2 : top + logo->height() / 2;
    logo->setY(std::clamp(bannerMiddle - logo->height() / 2, top, buttonsTop - buttonGap - logo->height()));

    // Below the play button: the side banner takes up to 45% of the height left, the hostess the
    // rest; each keeps its natural size when there is room for it.
    const float below = btnPlay->y() + btnPlay->height() + gap;
    const float space = std::max(0.0f, H - below);
    const float columnWidth = std::max(btnPlay->width(), columnRight - left);
    if (banner1->visible()) {
        fitInto(*banner1, sf, columnWidth, 0.45f * space);
        banner1->setPosition(left + (btnPlay->width() - banner1->width()) / 2, below);
    }
    const float hostessTop = banner1->visible() ? banner1->y() + banner1->height() + gap : below;
    fitInto(*hostess, hostess->scaleX(), columnRight, std::max(1.0f, H - hostessTop));
    hostess->setPosition(0, H - hostess->height());
}

void Lobby::layoutPhone() {
    const float W = static_cast<float>(Q::stageWidth), H = static_cast<float>(Q::stageHeight);
    const float sf = static_cast<float>(Q::scaleFactor), f = static_cast<float>(Q::assetsScaleFactor);
    // The list waits off the left edge behind its pull tab.
    btnPlay->setPosition(0.95f * W - btnPlay->width(), 0.6f * H - 60 * f - btnPlay->height());
    logo->setPosition(btnPlay->x() + (btnPlay->width() - logo->width()) / 2, 0.6f * H + 60 * f);
    if (btnInvite)
        btnInvite->setPosition(btnPlay->x() + (btnPlay->width() - btnInvite->width()) / 2,
                               logo->y() + 1.2f * logo->height());
    if (btnTable) btnTable->setY(H / 2 - btnTable->height());
    // A tall invite button stays on the stage; the logo then sits between the two buttons.
    if (btnInvite && btnInvite->y() + btnInvite->height() > 0.98f * H) {
        btnInvite->setY(0.98f * H - btnInvite->height());
        const float top = btnPlay->y() + btnPlay->height();
        logo->setY(top + (btnInvite->y() - top - logo->height()) / 2);
    }

    // The hostess stands from the bottom edge up to the top bar, not behind it.
    const float barGap = 0.01f * H;
    fitInto(*hostess, hostess->scaleX(), W, std::max(1.0f, H - barBottom() - barGap));
    hostess->setPosition(0, H - hostess->height());

    // The banners stand in the column between the hostess and the buttons, the daily-bonus one
    // at its top, the side banner under it.
    const float gap = 0.02f * H;
    const float columnLeft = boundsIn(*hostess, this).x + boundsIn(*hostess, this).width + gap;
    const float columnRight = std::min(btnPlay->x(), btnInvite ? btnInvite->x() : btnPlay->x()) - gap;
    const float columnWidth = std::max(1.0f, columnRight - columnLeft);
    float y = barBottom() + gap;
    if (banner->visible()) {
        fitInto(*banner, sf, columnWidth, H);
        banner->setPosition(columnLeft + (columnWidth - banner->width()) / 2, y);
        y = banner->y() + banner->height() + gap;
    }
    if (banner1->visible()) {
        fitInto(*banner1, sf, columnWidth, std::max(1.0f, H - gap - y));
        banner1->setPosition(columnLeft + (columnWidth - banner1->width()) / 2, y);
    }
}
