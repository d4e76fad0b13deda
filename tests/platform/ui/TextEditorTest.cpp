/*
 * Checks typing, caret movement, selection, clipboard, masking, focus and composition in the
 * single-line and multi-line editors. Keys and text go in through the stage, which passes them to
 * the editor that has focus, so a test focuses one by setFocus() or a tap before typing. Editors
 * sets up two inputs, links Tab from the first to the second, and replaces the clipboard with a
 * string the tests can read and change. It counts the CHANGE and ENTER events of the first input
 * only.
 */
#include <gtest/gtest.h>

#include "UiTestStage.h"
#include "ui/TextArea.h"
#include "ui/TextInput.h"
#include "ui/UiEvents.h"

using namespace zem;
using zem::test::UiStage;

namespace {

struct Editors {
    UiStage ui;
    TextInput::Ptr name = TextInput::create(300, 40);
    TextInput::Ptr pass = TextInput::create(300, 40);
    std::string clipboard;
    int changes = 0, enters = 0;
    Editors() {
        // The clipboard functions are set for all editors, not for one field, and they are bound
        // to this object, so clipboard keys belong in tests that have an Editors alive.
        TextEditor::setClipboard([this] { return clipboard; }, [this](const std::string& t) { clipboard = t; });
        name->setPosition(50, 50);
        pass->setPosition(50, 150);
        pass->setDisplayAsPassword(true);
        ui.stage->addChild(name);
        ui.stage->addChild(pass);
        name->setNextFocus(pass);
        name->on(UiEvents::CHANGE, [this](Event&) { ++changes; });
        name->on(UiEvents::ENTER, [this](Event&) { ++enters; });
    }
};

}  // namespace

TEST(TextEditorTest, TypingAndKeysEditAtTheCaret) {
    Editors e;
    e.name->setFocus();
    EXPECT_TRUE(e.name->hasFocus());
    EXPECT_TRUE(e.ui.stage->textInputWanted());
    e.ui.type("Hello");
    e.ui.type(" wrld");
    // One CHANGE for each piece of text that arrives, not for each character.
    EXPECT_EQ(e.changes, 2);
    // Three steps left from the end of "Hello wrld" put the caret between "w" and "r", where the
    // missing "o" belongs.
    for (int i = 0; i < 3; ++i) e.ui.key(Key::Left);
    e.ui.type("o");
    EXPECT_EQ(e.name->text(), "Hello world");
    e.ui.key(Key::Home);
    e.ui.key(Key::Delete);
    e.ui.type("J");
    e.ui.key(Key::End);
    e.ui.key(Key::Backspace);
    // The plain Backspace took the "d"; this one takes the remaining "worl" and leaves the space
    // before it.
    e.ui.key(Key::Backspace, false, true);  // Ctrl: a word
    EXPECT_EQ(e.name->text(), "Jello ");
    int before = e.changes;
    e.ui.key(Key::Left);  // moves only
    EXPECT_EQ(e.changes, before);
    e.ui.key(Key::Enter);
    EXPECT_EQ(e.enters, 1);
    // In a single-line input Enter only sends the event and adds nothing to the text.
    EXPECT_EQ(e.name->text(), "Jello ");
}

TEST(TextEditorTest, ShiftSelectionCopyCutAndPaste) {
    Editors e;
    e.name->setFocus();
    e.ui.type("poker table");
    e.ui.key(Key::Home);
    // Shift keeps the anchor at 0 while the caret goes to 5, which selects "poker".
    for (int i = 0; i < 5; ++i) e.ui.key(Key::Right, true);
    EXPECT_EQ(e.name->buffer().selectedText(), "poker");
    EXPECT_FALSE(e.name->selectionRects().empty());
    e.ui.key(Key::C, false, true);
    EXPECT_EQ(e.clipboard, "poker");
    e.ui.key(Key::X, false, true);
    EXPECT_EQ(e.name->text(), " table");
    e.ui.key(Key::End);
    e.ui.key(Key::V, false, true);
    EXPECT_EQ(e.name->text(), " tablepoker");
    e.clipboard = "multi\nline";
    // With everything selected, the paste replaces the old text instead of adding to it.
    e.ui.key(Key::A, false, true);
    e.ui.key(Key::V, false, true);
    EXPECT_EQ(e.name->text(), "multiline");  // one line keeps no line breaks
}

TEST(TextEditorTest, PasswordsAreMaskedAndNeverCopied) {
    Editors e;
    e.pass->setFocus();
    e.ui.type("s3cr€t");
    EXPECT_EQ(e.pass->text(), "s3cr€t");
    // The euro sign takes three bytes in UTF-8, so the text has 8 bytes but 6 characters. The mask
    // has one bullet for each character.
    EXPECT_EQ(e.pass->displayText(), "••••••");
    EXPECT_EQ(e.pass->textField()->text(), "••••••");
    e.clipboard = "untouched";
    e.ui.key(Key::A, false, true);
    e.ui.key(Key::C, false, true);
    // Cut has to be refused as a whole: nothing goes to the clipboard, and the text is not deleted
    // either.
    e.ui.key(Key::X, false, true);
    EXPECT_EQ(e.clipboard, "untouched");
    EXPECT_EQ(e.pass->text(), "s3cr€t");
    // Editing in the middle of a masked text still lands at the right character.
    e.ui.key(Key::End);
    e.ui.key(Key::Left);
    // The caret is after the euro sign, at byte 7 of the text but byte 15 of the mask, since each
    // bullet takes three bytes. Mixing up the two offsets would delete the wrong character or part
    // of one.
    e.ui.key(Key::Backspace);
    EXPECT_EQ(e.pass->text(), "s3crt");
}

TEST(TextEditorTest, PromptShowsWhileEmptyAndMaxLengthHolds) {
    Editors e;
    e.name->setPrompt("E-MAIL");
    e.name->setMaxChars(4);
    // Looks for the prompt's text field two levels down and returns its visible flag. It also
    // returns false when no such field is found.
    auto promptShown = [&] {
        for (const auto& c : e.name->children())
            if (auto clip = std::dynamic_pointer_cast<Container>(c))
                for (const auto& f : clip->children())
                    if (auto tf = std::dynamic_pointer_cast<TextField>(f); tf && tf->text() == "E-MAIL")
                        return tf->visible();
        return false;
    };
    EXPECT_TRUE(promptShown());
    e.name->setFocus();
    e.ui.type("abcdef");
    // Input that is too long is cut to what fits, not refused as a whole.
    EXPECT_EQ(e.name->text(), "abcd");
    EXPECT_FALSE(promptShown());
    e.ui.key(Key::A, false, true);
    e.ui.key(Key::Backspace);
    EXPECT_TRUE(promptShown());
}

TEST(TextEditorTest, FocusMovesByTabClickAndPressesElsewhere) {
    Editors e;
    e.ui.stage->hover(100, 70, e.ui.now);
    EXPECT_EQ(e.ui.stage->cursor(), Cursor::IBeam);
    e.ui.stage->hover(700, 500, e.ui.now);
    EXPECT_EQ(e.ui.stage->cursor(), Cursor::Arrow);
    e.ui.tap(100, 70);  // a click on the field focuses it
    EXPECT_TRUE(e.name->hasFocus());
    e.ui.key(Key::Tab);
    EXPECT_FALSE(e.name->hasFocus());
    EXPECT_TRUE(e.pass->hasFocus());
    EXPECT_EQ(e.ui.stage->focus(), e.pass);
    e.ui.type("x");
    EXPECT_EQ(e.name->text(), "");  // keys go to the focused editor only
    e.ui.tap(700, 500);             // empty stage
    EXPECT_FALSE(e.pass->hasFocus());
    // A press on empty stage clears the focus, so the typing below reaches no editor.
    EXPECT_EQ(e.ui.stage->focus(), nullptr);
    e.ui.type("y");
    EXPECT_EQ(e.pass->text(), "x");
    // Taken off the stage while focused, an editor stops editing.
    e.name->setFocus();
    // Removal alone must end the editing: focus is lost, the caret is hidden and later typing is
    // ignored.
    e.name->removeFromParent();
    EXPECT_FALSE(e.name->hasFocus());
    EXPECT_FALSE(e.name->caret()->visible());
    e.ui.type("z");
    EXPECT_EQ(e.name->text(), "");
}

TEST(TextEditorTest, ClicksPlaceTheCaretAndDragsSelect) {
    Editors e;
    e.name->setText("abcdefghij");
    // 2 px inside the field's left edge, which is at x 50, so the nearest caret place is before
    // the first letter.
    e.ui.tap(52, 70);  // far left
    EXPECT_EQ(e.name->caretIndex(), 0u);
    e.ui.tap(340, 70);  // right of the text
    EXPECT_EQ(e.name->caretIndex(), 10u);
    // Press at the start, drag to the end: everything selected.
    e.ui.press(52, 70);
    e.ui.move(200, 70);
    // The drag goes on past the last letter, and the selection stops at the text's length of 10.
    e.ui.move(345, 70);
    e.ui.release(345, 70);
    EXPECT_EQ(e.name->selectionStart(), 0u);
    EXPECT_EQ(e.name->selectionEnd(), 10u);
    // A click in the middle lands between the ends.
    e.ui.tap(52 + e.name->textField()->caretRect(5).x, 70);
    EXPECT_EQ(e.name->caretIndex(), 5u);
}

TEST(TextEditorTest, CompositionShowsInlineUntilCommitted) {
    Editors e;
    e.name->setFocus();
    e.ui.type("ab");
    e.ui.key(Key::Left);
    e.ui.stage->textEditing("xy", 1, 0);
    // The unfinished "xy" is shown at the caret between "a" and "b", while text() still returns
    // only what has been committed.
    EXPECT_EQ(e.name->displayText(), "axyb");
    EXPECT_EQ(e.name->text(), "ab");
    e.ui.type("Z");
    // The committed "Z" takes the place of the composition; it is not added after "xy".
    EXPECT_EQ(e.name->displayText(), "aZb");
}

TEST(TextAreaTest, LinesUpDownAndEnter) {
    UiStage ui;
    auto area = TextArea::create(300, 200);
    ui.stage->addChild(area);
    int enters = 0;
    area->on(UiEvents::ENTER, [&](Event&) { ++enters; });
    area->setFocus();
    ui.type("one");
    ui.key(Key::Enter);
    ui.type("two");
    ui.key(Key::Enter);
    ui.type("three");
    EXPECT_EQ(area->text(), "one\ntwo\nthree");
    EXPECT_EQ(enters, 0);
    ui.key(Key::Up);
    ui.key(Key::Home);
    // "one" and its line break take indexes 0 to 3, so the second line begins at 4.
    EXPECT_EQ(area->caretIndex(), 4u);  // start of "two"
    ui.key(Key::End, true);
    EXPECT_EQ(area->buffer().selectedText(), "two");
    ui.key(Key::Down);
    // The first Down reaches the last line. This one has no line below it and goes to the end of
    // the text, index 13.
    ui.key(Key::Down);
    EXPECT_EQ(area->caretIndex(), area->text().size());
    // Plain Enter has been adding line breaks, so in a text area it takes Ctrl to send ENTER.
    ui.key(Key::Enter, false, true);
    EXPECT_EQ(enters, 1);
}
