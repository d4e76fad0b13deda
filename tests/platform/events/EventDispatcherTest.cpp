/*
 * Pins down what listeners may do while an event is being delivered: remove themselves or others,
 * add new ones, dispatch again, or free objects on the event's path. Listeners write to a log or a
 * counter, and the expected order or count shows who was called. A Subscription ties a listener to
 * a scope, a SubscriptionBag ties several, and the owner form ties one to the life of another
 * object. Bubbling follows bubbleParent() from the target upwards, with small node classes
 * standing for a display tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventDispatcher.h"

using namespace zem;

namespace {
struct Record {
    int value;
};
// Never dispatched; it exists so that a listener can ask for the wrong type and get null.
struct Other {};

class Node : public EventDispatcher {
public:
    // Not owned: the parent must outlive any bubbling dispatch. Null marks the top and ends the
    // path.
    Node* parent = nullptr;

protected:
    EventDispatcher* bubbleParent() const override { return parent; }
};
}  // namespace

TEST(EventDispatcherTest, DeliversTypedDataOnlyAsItsOwnType) {
    EventDispatcher d;
    int seen = -1;
    bool otherNull = false;
    // The returned Subscription has to be kept in a variable, since the listener is removed when
    // it is destroyed.
    auto s = d.addEventListener("GINXT", [&](Event& e) {
        seen = e.data<Record>()->value;
        otherNull = e.data<Other>() == nullptr;
    });
    d.dispatch<Record>("GINXT", std::make_shared<const Record>(Record{42}));
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(otherNull);
}

TEST(EventDispatcherTest, SubscriptionRemovesOnDestructionAndSurvivesDispatcher) {
    int calls = 0;
    // Declared outside the block so that it outlives the dispatcher it refers to.
    Subscription outer;
    {
        EventDispatcher d;
        {
            auto s = d.addEventListener("x", [&](Event&) { ++calls; });
            d.dispatch("x");
        }
        d.dispatch("x");
        EXPECT_FALSE(d.hasEventListener("x"));
        outer = d.addEventListener("x", [&](Event&) { ++calls; });
        EXPECT_TRUE(outer.active());
    }
    EXPECT_FALSE(outer.active());
    outer.reset();  // the dispatcher is gone: nothing to do, nothing to crash
    // One call in all: the second dispatch came after the inner subscription had ended, and the
    // listener held by outer never got an event.
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcherTest, RemovalDuringDispatchSkipsLaterListeners) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, whose lambda resets it. At that moment b is registered
    // but not yet reached, so it must be skipped while c is still called.
    Subscription b;
    auto a = d.addEventListener("x", [&](Event&) {
        log.push_back("a");
        b.reset();
    });
    b = d.addEventListener("x", [&](Event&) { log.push_back("b"); });
    auto c = d.addEventListener("x", [&](Event&) { log.push_back("c"); });
    d.dispatch("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(EventDispatcherTest, ListenerRemovingItselfAndAddingAnother) {
    EventDispatcher d;
    std::vector<std::string> log;
    Subscription self, added;
    self = d.addEventListener("x", [&](Event&) {
        log.push_back("self");
        // The lambda goes on using its captures after this, so the dispatcher must keep the
        // callable alive until it returns, although its subscription is gone.
        self.reset();
        // Joins from the next dispatch on; the running one does not reach a listener added
        // meanwhile.
        added = d.addEventListener("x", [&](Event&) { log.push_back("added"); });
    });
    d.dispatch("x");
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    d.dispatch("x");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
}

TEST(EventDispatcherTest, RemoveAllDuringDispatch) {
    EventDispatcher d;
    int calls = 0;
    // No subscription is kept here, so removal is up to removeEventListeners(). It must also
    // silence the second listener, which the running dispatch has not reached yet.
    d.on("x", [&](Event&) {
        ++calls;
        d.removeEventListeners();
    });
    d.on("x", [&](Event&) { ++calls; });
    d.dispatch("x");
    d.dispatch("x");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcherTest, NestedDispatchOfSameType) {
    EventDispatcher d;
    int depth = 0, calls = 0;
    auto s = d.addEventListener("x", [&](Event&) {
        ++calls;
        // The counter lets just the outermost call dispatch again: depth is 0 at first and 1 in
        // the nested call, which ends the recursion with two calls.
        if (depth++ == 0) d.dispatch("x");
    });
    d.dispatch("x");
    EXPECT_EQ(calls, 2);
}

TEST(EventDispatcherTest, BubblesUpUntilStopped) {
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::vector<std::string> log;
    auto a = leaf.addEventListener("t", [&](Event& e) {
        log.push_back("leaf");
        // The target stays the node that dispatched, while currentTarget, checked one level up,
        // moves with the bubbling.
        EXPECT_EQ(e.target(), &leaf);
    });
    auto b = mid.addEventListener("t", [&](Event& e) {
        log.push_back("mid");
        EXPECT_EQ(e.currentTarget(), &mid);
    });
    auto c = root.addEventListener("t", [&](Event&) { log.push_back("root"); });
    leaf.dispatch("t", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid", "root"}));

    log.clear();
    leaf.dispatch("t", false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));

    log.clear();
    // Registered on mid after b, so b still logs "mid" before the propagation ends; what is cut
    // off is the root.
    auto stop = mid.addEventListener("t", [&](Event& e) { e.stopPropagation(); });
    leaf.dispatch("t", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid"}));
}

TEST(EventDispatcherTest, SubscriptionBagClears) {
    EventDispatcher d;
    int calls = 0;
    SubscriptionBag bag;
    bag += d.addEventListener("a", [&](Event&) { ++calls; });
    bag += d.addEventListener("b", [&](Event&) { ++calls; });
    d.dispatch("a");
    bag.clear();
    d.dispatch("a");
    d.dispatch("b");
    // Only the dispatch before clear() counts; afterwards neither "a" nor "b" has a listener.
    EXPECT_EQ(calls, 1);
}

namespace {
// A node owned through shared_ptr, as display objects are.
class OwnedNode : public EventDispatcher, public std::enable_shared_from_this<OwnedNode> {
public:
    // The child owns its parent here, so leaf and the test's own pointer are the two owners of the
    // root.
    std::shared_ptr<OwnedNode> parent;
    std::string name;
    // Must outlive the node, because the destructor writes to it. Null turns logging off.
    std::vector<std::string>* log = nullptr;
    ~OwnedNode() override {
        if (log) log->push_back("freed " + name);
    }

protected:
    EventDispatcher* bubbleParent() const override { return parent.get(); }
    // Gives the dispatcher a share in the node for the length of a dispatch. lock() on the weak
    // pointer yields null for a node not held by a shared_ptr, where shared_from_this() would
    // throw.
    std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
};
}  // namespace

TEST(EventDispatcherTest, AListenerThatFreesAnAncestorDoesNotBreakBubbling) {
    // Declared first and so destroyed last: leaf still logs its own end when the test leaves its
    // scope.
    std::vector<std::string> log;
    auto root = std::make_shared<OwnedNode>();
    root->name = "root";
    root->log = &log;
    auto leaf = std::make_shared<OwnedNode>();
    leaf->name = "leaf";
    leaf->log = &log;
    leaf->parent = root;
    std::weak_ptr<OwnedNode> weakRoot = root;
    root->on("tap", [&](Event&) { log.push_back("root heard"); });
    // The leaf's listener drops the last owner of the root (a popup closing itself, say).
    leaf->on("tap", [&](Event&) {
        log.push_back("leaf heard");
        leaf->parent.reset();
        root.reset();
    });
    leaf->dispatch("tap", true);
    // The path was fixed when the event started: the root still heard it, then went away.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf heard", "root heard", "freed root"}));
    EXPECT_TRUE(weakRoot.expired());
}

TEST(EventDispatcherTest, AListenerTiedToAnOwnerIsSkippedOnceTheOwnerIsGone) {
    struct Screen {
        std::vector<std::string> heard;
    };
    EventDispatcher d;
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> watch = screen;
    int calls = 0;
    // The owner arrives as a parameter. Capturing the shared_ptr in the lambda instead would keep
    // the screen alive, and the watch below would not expire.
    auto s = d.addEventListener("TICK", screen, [&calls](Screen& owner, Event& e) {
        ++calls;
        owner.heard.push_back(e.type());
    });
    d.dispatch("TICK");
    ASSERT_EQ(screen->heard, std::vector<std::string>{"TICK"});
    // The listener does not keep its owner alive, and a gone owner is never called.
    screen.reset();
    EXPECT_TRUE(watch.expired());
    d.dispatch("TICK");
    EXPECT_EQ(calls, 1);

    // Nor is an owner that an earlier listener of the same dispatch frees.
    auto second = std::make_shared<Screen>();
    int lateCalls = 0;
    // Registered before the tied listener, so it runs first and frees the owner within the same
    // dispatch.
    auto drop = d.addEventListener("GO", [&](Event&) { second.reset(); });
    auto late = d.addEventListener("GO", second, [&lateCalls](Screen&, Event&) { ++lateCalls; });
    d.dispatch("GO");
    EXPECT_EQ(lateCalls, 0);
}
