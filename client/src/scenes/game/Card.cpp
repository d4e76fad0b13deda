#include "scenes/game/Card.h"

#include <string>

#include "scenes/game/TableKit.h"

using namespace table;

namespace {
// Indexed by type - 1, so the order must follow the suit codes; showCard() also counts on the
// first two being red.
const char* const kSuits[] = {"sym-diamonds", "sym-hearts", "sym-spades", "sym-clubs"};
constexpr uint32_t kRed = 0xC8102E;
constexpr uint32_t kBlack = 0x141414;

// The number in the rank symbol's texture name: 2-10 as they are, ace 11, jack 12, queen 13, king 14.
int rankTexture(int num) { return num == 1 ? 11 : (num >= 11 ? num + 1 : num); }
}  // namespace

Card::Card(int32_t cardId) : id(cardId) {
    setTouchable(false);
    bk = image("card-back");
    rankSym = image("sym-2");
    suitSmall = image("sym-hearts");
    suitBig = image("sym-hearts");
    overlay = image("card-overlay-bg");
    for (auto& part : {bk, rankSym, suitSmall, suitBig, overlay}) {
        part->setTouchable(false);
        addChild(part);
    }
    suitSmall->setScale(0.4f);
    setSymbolsVisible(false);
    // The art's overlay is a dimming layer: kept on top for faded looks, hidden at rest.
    overlay->setVisible(false);
}

float Card::cardWidth() const { return bk->texture() ? static_cast<float>(bk->texture()->width()) : u(128); }
float Card::cardHeight() const { return bk->texture() ? static_cast<float>(bk->texture()->height()) : u(176); }

void Card::generate(int32_t rank, int32_t suit) {
    num = rank;
    type = suit;
}

void Card::setSymbolsVisible(bool on) {
    rankSym->setVisible(on);
    suitSmall->setVisible(on);
    suitBig->setVisible(on);
}

void Card::showCard() {
    if (known()) {
        const std::string suit = kSuits[type - 1];
        suitSmall->setTexture(tex(suit));
        suitBig->setTexture(tex(suit));
        rankSym->setTexture(tex("sym-" + std::to_string(rankTexture(num))));
        // The symbols are drawn white in the art and take the suit's colour here, all three
        // alike: a white suit on the cream face cannot be told apart.
        const uint32_t ink = type <= 2 ? kRed : kBlack;
        for (auto& sym : {rankSym, suitSmall, suitBig}) sym->setColor(ink);
        const float w = cardWidth(), h = cardHeight();
        suitSmall->setPosition(u(10), u(75));
        // The rank sits over the small suit symbol, 10 units from the top.
        rankSym->setPosition(u(10) + (suitSmall->width() - rankSym->width()) / 2, u(10));
        suitBig->setPosition(w - u(15) - suitBig->width(), h - u(15) - suitBig->height());
    }
    setChildIndex(overlay.get(), numChildren() - 1);
    setVisible(true);
}

void Card::showFace() {
    // A code that names no card keeps its back.
    bk->setTexture(tex(known() ? "card-default-bg" : "card-back"));
    setSymbolsVisible(known());
    setVisible(true);
}

void Card::goHome() {
    if (iX && iY) setPosition(static_cast<float>(*iX), static_cast<float>(*iY));
}

void Card::switchFront(bool animated) {
    // Done before the isFront test, so a card already face up is still put back to full scale and
    // home.
    setScale(1);
    goHome();
    if (isFront) return;
    // Set before the animation runs: it says that the turn has begun, not that the face shows yet.
    // settle() relies on this.
    isFront = true;
    showCard();
    setSymbolsVisible(false);
    QTweenManager::removeTweenOf(this);
    if (!animated) {
        setRotation(0);
        showFace();
        return;
    }
    setScaleX(0);
    setRotation(deg(-90));
    auto self = std::static_pointer_cast<Card>(shared_from_this());
    // The callbacks hold the card weakly, and a card that is gone or disposed ends the turn at the
    // next step.
    std::weak_ptr<Card> weak = self;
    // Open, close, then open again with the face showing; each step starts where the last ended.
    QTweenOptions open;
    open.to("scaleX", 1).to("rotation", deg(-60));
    open.onComplete = [weak] {
        auto c = weak.lock();
        if (!c || c->disposed()) return;
        QTweenOptions close;
        close.to("scaleX", 0).to("rotation", deg(-30));
        close.onComplete = [weak] {
            auto c2 = weak.lock();
            if (!c2 || c2->disposed()) return;
            // The face is swapped in at scaleX 0, when the card has no width, so the change is not
            // seen. The three steps of 0.1 seconds take the rotation from -90 through -60 and -30
            // to 0.
            c2->showFace();
            tween(c2, 0.1, QTweenOptions().to("scaleX", 1).to("rotation", 0));
        };
        tween(c, 0.1, close);
    };
    tween(self, 0.1, open);
}

void Card::settle() {
    if (!isFront || !visible()) return;
    setRotation(0);
    // The turn changes only scaleX and rotation, so scaleY still holds the full scale.
    setScaleX(scaleY());
    showFace();
}

void Card::switchBack() {
    isFront = false;
    // A turn still running would otherwise go on to show the face of a card that now lies face
    // down.
    QTweenManager::removeTweenOf(this);
    bk->setTexture(tex("card-back"));
    setSymbolsVisible(false);
    setVisible(true);
    setRotation(0);
    setScale(0.5f);
    // The id spreads the pair: card 0 stands at 140 units and card 1 at 180. Without a home place
    // y is 0.
    setPosition(u(140 + 40 * id), static_cast<float>(1.9 * iY.value_or(0)));
}
