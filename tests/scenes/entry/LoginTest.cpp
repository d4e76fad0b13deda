/*
 * Drives the login scene with taps, key presses and service events, then checks which form is
 * visible, what it sends and where the message line lands. After start() a test usually calls
 * open(), which changes to the scene and returns the typed pointer through which its boxes are
 * read. Submitted forms collect in the fixture's forms list as a name with its fields, so a test
 * that submits several times checks them by index. Service answers are imitated by service(),
 * which dispatches an event on the stage. The last tests measure rendered pixels and bounds at
 * several scales and stage sizes.
 */
#include "EntryFixture.h"
#include "display/KeyboardEvent.h"
#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "scenes/Login.h"
#include "social/SocialEvents.h"

namespace {
// Builds the payload of a failed service answer: err("NO_SUCH_KEY") gives {"err_code":
// "NO_SUCH_KEY"}.
nlohmann::ordered_json err(const std::string& code) { return nlohmann::ordered_json{{"err_code", code}}; }
}  // namespace

class LoginTest : public EntryTest {
protected:
    std::shared_ptr<Login> open() {
        // The cast gives null if the scene is missing or of another type. EXPECT_TRUE then records
        // the failure but still returns, since the ASSERT macros cannot be used in a function that
        // returns a value, so a caller would go on with a null pointer.
        auto l = std::dynamic_pointer_cast<Login>(Q::changeScene("Login"));
        EXPECT_TRUE(l);
        return l;
    }
    // The default result is an empty std::any, which suits answers without a payload such as
    // ON_FORGOT. Error answers pass the JSON made by err().
    void service(const char* type, std::any result = {}) {
        SocialEvents e(type, std::move(result));
        stage->dispatchEvent(e);
    }
    // The result is in the coordinates of the object's parent, so it can be compared with another
    // object's y() when both have the same parent.
    static float bottom(const zem::DisplayObject& o) { return o.y() + o.height(); }
};

TEST_F(LoginTest, ShowRegisterShowsOnlyThatFormWithFocusInItsFirstField) {
    start();
    auto l = open();
    // The three flags are joined with ||, so this passes only when all the forms are hidden: a
    // freshly opened scene shows none until one is asked for.
    EXPECT_FALSE(l->loginBox->visible() || l->registerBox->visible() || l->resetBox->visible());
    EXPECT_FALSE(l->txError->visible());
    l->showRegister();
    EXPECT_TRUE(l->registerBox->visible());
    EXPECT_FALSE(l->loginBox->visible());
    EXPECT_FALSE(l->resetBox->visible());
    EXPECT_FALSE(l->hostess->visible());
    EXPECT_FALSE(l->logo->visible());
    EXPECT_TRUE(l->registerBox->inpUserName->hasFocus());
    // Focus is checked from both sides, the field's own flag and the stage's record, because the
    // two have to agree for typing to reach the field.
    EXPECT_EQ(stage->focus(), l->registerBox->inpUserName);
    EXPECT_TRUE(l->registerBox->inpPassword->displayAsPassword());
    EXPECT_FALSE(l->registerBox->inpEmail->displayAsPassword());
    EXPECT_EQ(l->loginBox->inpUserName->prompt(), "Email/Username");
}

TEST_F(LoginTest, FormsStackTheirInputsAndPutTheButtonOnTheFirstLinksRow) {
    start();
    auto l = open();
    const Box& box = *l->registerBox;
    // The step runs from the top of one input to the top of the next, not from bottom to top.
    // Input 0 sits at INPUT_PADDING and input 2 at INPUT_PADDING + 2 * INPUT_ITEM_PADDING.
    for (size_t i = 0; i < box.inputs.size(); ++i)
        EXPECT_FLOAT_EQ(box.inputs[i]->y(), static_cast<float>(box.INPUT_PADDING + i * box.INPUT_ITEM_PADDING));
    // The links are measured from the lower edge of the last input's editor, so a change in the
    // number of inputs or in editorHeight() moves them and the button together.
    const float last = box.inputs.back()->y() + box.inputs.back()->editorHeight();
    for (size_t i = 0; i < box.actions.size(); ++i)
        EXPECT_FLOAT_EQ(box.actions[i]->y(),
                        static_cast<float>(last + box.ACTION_PADDING + i * box.ACTION_ITEMS_PADDING));
    EXPECT_FLOAT_EQ(box.actionButton->y(), box.actions.front()->y());
    EXPECT_FLOAT_EQ(box.actionButton->x() + box.actionButton->buttonWidth(), static_cast<float>(box.width));
    // Title and icon centred together over the form, 20 apart.
    const float left = box.title->x(), right = box.titleIcon->x() + box.titleIcon->width();
    // A span centred in a box has equal margins on both sides, so its two ends add up to the box
    // width. In a box 400 wide, a span from 120 to 280 gives 120 + 280 = 400.
    EXPECT_NEAR(left + right, box.width, 0.5);
    EXPECT_EQ(box.actions[0]->label(), "Already have an account?");
}

TEST_F(LoginTest, SubmittingSendsTheFieldsAsTypedUnderTheWaitingOverlay) {
    start();
    // Set before submitting because the value goes out as the target field, and the expected lists
    // below name it.
    Core::TARGET = "android";
    auto l = open();
    l->showLogin();
    l->loginBox->inpUserName->setText("ann");
    l->loginBox->inpPassword->setText("s3cret");
    tap(*l->loginBox->actionButton);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].first, "login");
    EXPECT_EQ(forms[0].second, (zem::FieldList{{"username", "ann"}, {"password", "s3cret"}, {"target", "android"}}));
    EXPECT_TRUE(sceneOpen("Waitting"));
    // While the answer is awaited the button carries filter2 but stays enabled. What holds back a
    // second tap is the overlay above it, not the button's own state.
    EXPECT_EQ(l->loginBox->actionButton->filter(), Settings::filter2);
    EXPECT_TRUE(l->loginBox->actionButton->isEnabled());
    // The overlay catches touches, so it has to be removed before the next form's button can be
    // tapped.
    Q::removeScene("Waitting");

    // Empty fields go out too; the screen checks nothing itself.
    l->showRegister();
    l->registerBox->inpEmail->setText("a@b.c");
    tap(*l->registerBox->actionButton);
    Q::removeScene("Waitting");
    // The reset form is reached through the register form's own link. It sends the user name
    // alone, without the target that the other two forms add.
    tap(*l->registerBox->actionForgot);
    tap(*l->resetBox->actionButton);
    // ASSERT stops the test here if a form is missing, since forms[1] and forms[2] would otherwise
    // read past the end.
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[1].second,
              (zem::FieldList{{"username", ""}, {"email", "a@b.c"}, {"password", ""}, {"target", "android"}}));
    EXPECT_EQ(forms[2].first, "forgot");
    EXPECT_EQ(forms[2].second, (zem::FieldList{{"username", ""}}));
}

TEST_F(LoginTest, EnterInAnyFieldSendsItsFormOnce) {
    start();
    Core::TARGET = "android";
    auto l = open();
    l->showLogin();
    l->loginBox->inpUserName->setText("ann");
    l->loginBox->inpPassword->setText("s3cret");
    // Key events go to the object that has focus, so the field needs it before Enter is pressed.
    l->loginBox->inpPassword->setFocus();
    stage->keyDown(zem::Key::Enter, 13, false, false, false);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].first, "login");
    EXPECT_EQ(forms[0].second, (zem::FieldList{{"username", "ann"}, {"password", "s3cret"}, {"target", "android"}}));
    EXPECT_TRUE(sceneOpen("Waitting"));
    stage->keyDown(zem::Key::Enter, 13, false, false, false);
    EXPECT_EQ(forms.size(), 1u) << "a second Enter while the form waits sends nothing";
    Q::removeScene("Waitting");

    // The register form from its first field; the hidden login form sends nothing.
    l->showRegister();
    l->registerBox->inpUserName->setText("bo");
    l->registerBox->inpUserName->setFocus();
    stage->keyDown(zem::Key::Enter, 13, false, false, false);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1].first, "register");
}

TEST_F(LoginTest, ServiceErrorsShowTheirTextUnderTheirFormAndEndTheWait) {
    start();
    auto l = open();
    // Each row pairs an error event with the form it belongs to and the text expected for its
    // code. The box pointers are raw and stay usable because l holds the scene for the whole loop.
    const struct {
        const char* event;
        Box* box;
        const char* code;
        std::string text;
    } cases[] = {
        {SocialEvents::ON_REGISTER_ERROR, l->registerBox.get(), "ACCOUNT_BAD_LOGIN", Q::text("ACCOUNT_BAD_LOGIN")},
        {SocialEvents::ON_FORGOT_ERROR, l->resetBox.get(), "ACCOUNT_BAD_LOGIN", Q::text("ACCOUNT_BAD_LOGIN")},
        {SocialEvents::ON_LOGIN_ERROR, l->loginBox.get(), "ACCOUNT_BAD_LOGIN", Q::text("ACCOUNT_BAD_LOGIN")},
        // A reason the language file does not know still says that signing in failed.
        {SocialEvents::ON_LOGIN_ERROR, l->loginBox.get(), "NO_SUCH_KEY", Q::text("SERVER_DATA_ERROR")},
    };
    // An empty expected text would match a blank error line, so the comparison in the loop would
    // prove nothing.
    ASSERT_FALSE(cases[0].text.empty());
    ASSERT_FALSE(cases[3].text.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        if (c.box == l->registerBox.get()) l->showRegister();
        else if (c.box == l->loginBox.get()) l->showLogin();
        else {
            // The reset form is opened as a user would, through the forgot link of the login form.
            l->showLogin();
            tap(*l->loginBox->actionForgot);
        }
        ASSERT_TRUE(c.box->visible());
        // Typed before submitting so that the check further down can show that a failed answer
        // does not clear the form.
        c.box->inputs.front()->setText("typed");
        tap(*c.box->actionButton);
        // The tap brings up Waitting by itself. Preloading is added by hand so that the test can
        // show the error event closing both overlays.
        Q::addScene("Preloading");
        ASSERT_TRUE(sceneOpen("Waitting"));
        service(c.event, err(c.code));
        EXPECT_FALSE(sceneOpen("Waitting"));
        EXPECT_FALSE(sceneOpen("Preloading"));
        EXPECT_TRUE(l->txError->visible());
        EXPECT_EQ(l->txError->text(), c.text);
        // The line's top left corner meets the form's bottom left corner, so it has to move
        // whenever another form, with another height, reports the error.
        EXPECT_FLOAT_EQ(l->txError->y(), bottom(*c.box));
        EXPECT_FLOAT_EQ(l->txError->x(), c.box->x());
        EXPECT_FALSE(c.box->actionButton->filter());
        EXPECT_EQ(c.box->inputs.front()->text(), "typed");
        EXPECT_TRUE(sceneOpen("Login")) << "the form stays for another try";
    }
}

TEST_F(LoginTest, AcceptedResetLeavesNoOverlayAndShowsTheEmailLineUnderLogin) {
    start();
    auto l = open();
    l->showLogin();
    tap(*l->loginBox->actionForgot);
    ASSERT_TRUE(l->resetBox->visible());
    tap(*l->resetBox->actionButton);
    ASSERT_TRUE(sceneOpen("Waitting"));
    // No payload is given, as the event alone means acceptance. The scene then goes back to the
    // login form and uses txError for a notice rather than an error.
    service(SocialEvents::ON_FORGOT);
    EXPECT_FALSE(sceneOpen("Waitting"));
    EXPECT_FALSE(sceneOpen("Preloading"));
    EXPECT_TRUE(l->loginBox->visible());
    EXPECT_FALSE(l->resetBox->visible());
    EXPECT_TRUE(l->txError->visible());
    EXPECT_EQ(l->txError->text(), Q::text("FORGOT_EMAIL"));
    EXPECT_FLOAT_EQ(l->txError->y(), bottom(*l->loginBox));
    // The login form is usable at once.
    tap(*l->loginBox->actionButton);
    EXPECT_EQ(forms.back().first, "login");
}

TEST_F(LoginTest, LinksLeadWhereTheirTextsSay) {
    start();
    // The field form picks the box to start from and link is an index into that box's actions, so
    // reordering the links of a form means reordering the rows here.
    const struct {
        const char* name;
        int form;  // 0 login, 1 register, 2 reset
        int link;
        const char* expect;  // "Welcome", or the form shown after
    } cases[] = {
        {"login: go to login screen", 0, 0, "Welcome"},
        {"login: forgot", 0, 1, "reset"},
        {"login: register", 0, 2, "register"},
        {"register: have an account", 1, 0, "login"},
        {"register: go to login screen", 1, 1, "Welcome"},
        {"register: forgot", 1, 2, "reset"},
        {"reset: remember", 2, 0, "login"},
        {"reset: then go to login screen", 2, 1, "Welcome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is opened again for each row, because the rows that end at Welcome leave it.
        // The box pointers are then taken from this instance, not from an earlier one.
        auto l = open();
        Box* boxes[] = {l->loginBox.get(), l->registerBox.get(), l->resetBox.get()};
        if (c.form == 0) l->showLogin();
        if (c.form == 1) l->showRegister();
        if (c.form == 2) {
            l->showLogin();
            tap(*l->loginBox->actionForgot);
        }
        ASSERT_TRUE(boxes[c.form]->visible());
        tap(*boxes[c.form]->actions[static_cast<size_t>(c.link)]);
        const std::string e = c.expect;
        if (e == "Welcome") {
            EXPECT_TRUE(sceneOpen("Welcome"));
            EXPECT_FALSE(sceneOpen("Login"));
            continue;
        }
        // The three comparisons together demand that exactly one form is visible: for "reset", the
        // login and register boxes must be hidden.
        EXPECT_EQ(l->loginBox->visible(), e == "login");
        EXPECT_EQ(l->resetBox->visible(), e == "reset");
        EXPECT_EQ(l->registerBox->visible(), e == "register");
    }
    EXPECT_EQ(Q::text("REMEMBER_ACTION"), "Have you remember it?");
}

TEST_F(LoginTest, AfterAResizeTheErrorLineSitsUnderTheLoginForm) {
    start();
    auto l = open();
    l->showRegister();
    service(SocialEvents::ON_REGISTER_ERROR, err("ACCOUNT_BAD_LOGIN"));
    // Pins the starting place under the register form, so the check after the resize shows a real
    // move.
    ASSERT_FLOAT_EQ(l->txError->y(), bottom(*l->registerBox));
    stage->setSize(1200, 760);
    Q::onResize();
    EXPECT_FLOAT_EQ(l->txError->y(), bottom(*l->loginBox));
    // If both forms ended at the same height, the check above would pass without the line having
    // moved.
    EXPECT_NE(bottom(*l->loginBox), bottom(*l->registerBox));
}

TEST_F(LoginTest, GuestRegistrationOpensTheRegisterForm) {
    start();
    // AUTO_STATE has to be set before reset(), which opens the login scene by itself. The test
    // then only looks the scene up and does not call showRegister().
    Settings::AUTO_STATE = "register";
    Settings::reset();
    auto l = std::dynamic_pointer_cast<Login>(Q::scene("Login"));
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->registerBox->visible());
}

// The first row, from the top of the field, whose pixels inside the field are dark (text ink).
static int firstInkRow(zem::Stage& stage, const zem::DisplayObject& field) {
    const int w = static_cast<int>(stage.stageWidth()), h = static_cast<int>(stage.stageHeight());
    zem::DrawList list;
    zem::Painter::paint(stage, list, w, h, 0x000000FF);
    const zem::Bitmap bmp = zem::RenderBackend::createHeadless(w, h)->renderToBitmap(list);
    // Bounds against nullptr are in stage coordinates. The bitmap has the stage's size, so they
    // serve directly as pixel positions.
    const zem::Rect r = field.getBounds(nullptr);
    // Inside the cream field, right of the icon's room and clear of the rounded border.
    for (int y = static_cast<int>(r.y + 0.1f * r.height); y < static_cast<int>(r.y + 0.9f * r.height); ++y)
        for (int x = static_cast<int>(r.x + 0.1f * r.width); x < static_cast<int>(r.x + 0.4f * r.width); ++x) {
            const uint32_t p = bmp.pixel(x, y);
            // The three upper bytes are the colour channels and the lowest byte is ignored. Ink is
            // a sum below 600, an average under 200: 0xF0E6D2FF gives 240 + 230 + 210 = 680 and is
            // passed over, while 0x404040FF gives 192 and counts.
            if ((p >> 24) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) < 3 * 200) return y - static_cast<int>(r.y);
        }
    // Means that no ink was found. The caller's check that typedRow is above 0 turns this into a
    // failure, so two blank fields cannot pass as equal.
    return -1;
}

TEST_F(LoginTest, PromptsSitOnTheLineOfTypedTextAtEveryScale) {
    start();
    auto holder = zem::Container::create();
    holder->setPosition(20, 20);
    stage->addChild(holder);
    // Each field is drawn first at its scale after others were drawn at another one.
    for (const float scale : {1.0f, 1.8f, 1.0f, 2.4f}) {
        SCOPED_TRACE(scale);
        // Empties the holder, so each picture holds one field and both are drawn at the same
        // place.
        holder->removeChildren(0, -1, true);
        holder->setScale(scale);
        auto typed = std::make_shared<Input>("", nullptr);
        typed->setText("Email");
        holder->addChild(typed);
        const int typedRow = firstInkRow(*stage, *typed);
        // The typed field must be gone before the prompt is painted, or its ink would be found
        // instead.
        holder->removeChildren(0, -1, true);
        auto prompted = std::make_shared<Input>("", nullptr);
        prompted->setPrompt("Email");
        holder->addChild(prompted);
        const int promptRow = firstInkRow(*stage, *prompted);
        ASSERT_GT(typedRow, 0);
        // The tolerance grows with the scale, as one design unit covers more pixels: 1.5 at scale
        // 1 and 3.6 at scale 2.4.
        EXPECT_NEAR(promptRow, typedRow, 1.5 * scale);
    }
}

TEST_F(LoginTest, EveryFormFitsBetweenTheTopEdgeAndTheCopyrightLine) {
    for (const auto& [w, h] : {std::pair{1024.0f, 768.0f}, {1600.0f, 800.0f}, {1920.0f, 1080.0f}, {1280.0f, 640.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        // start() runs once for each size, so the state of the round before is cleared first.
        resetAll();
        start(w, h);
        auto l = open();
        const zem::Rect c = bounds(*l->copyright);
        for (Box* b : {static_cast<Box*>(l->loginBox.get()), static_cast<Box*>(l->registerBox.get()),
                       static_cast<Box*>(l->resetBox.get())}) {
            const zem::Rect r = bounds(*b);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.y + r.height, c.y);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, w);
            // Centred as placed.
            EXPECT_NEAR(r.x + r.width / 2, w / 2, 0.02 * w);
        }
    }
}
