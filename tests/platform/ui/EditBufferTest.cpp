/*
 * Exercises the text, caret and selection logic of EditBuffer with no stage or display. Caret
 * positions are byte offsets into UTF-8 text, while lengths and limits count characters. Each test
 * carries one buffer through a run of edits, so later checks depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "ui/EditBuffer.h"

using namespace zem;

TEST(EditBufferTest, MovesByCharactersAndWordsOverUtf8) {
    EditBuffer b;
    // The text is 15 bytes but 11 characters: "ș" and "î" take two bytes each and "♠" three.
    b.setText("Ana șî ♠ ok");  // 2-byte and 3-byte characters
    EXPECT_EQ(b.caret(), b.text().size());
    b.left(false, false);
    EXPECT_EQ(b.caret(), b.text().size() - 1);
    b.setCaret(5);  // inside "ș" (bytes 4..5): snaps to its start
    EXPECT_EQ(b.caret(), 4u);
    b.right(false, false);
    EXPECT_EQ(b.caret(), 6u);
    b.home(false);
    b.right(false, true);
    EXPECT_EQ(b.caret(), 3u);  // end of "Ana"
    b.right(false, true);
    EXPECT_EQ(b.text().substr(0, b.caret()), "Ana șî");
    b.end(false);
    b.left(false, true);
    EXPECT_EQ(b.text().substr(b.caret()), "ok");
    EXPECT_EQ(EditBuffer::length(b.text()), 11u);
}

TEST(EditBufferTest, SelectionIsReplacedAndCollapsedLikeEditorsDo) {
    EditBuffer b;
    b.setText("hello world");
    b.home(false);
    b.right(true, true);  // shift+ctrl+right selects "hello"
    EXPECT_EQ(b.selectedText(), "hello");
    b.right(false, false);  // collapses to the end, does not move further
    EXPECT_EQ(b.caret(), 5u);
    EXPECT_FALSE(b.hasSelection());
    b.select(6, 11);
    EXPECT_TRUE(b.insert("zem"));
    EXPECT_EQ(b.text(), "hello zem");
    b.selectWord(2);
    EXPECT_EQ(b.selectedText(), "hello");
    EXPECT_TRUE(b.backspace());
    EXPECT_EQ(b.text(), " zem");
    b.end(false);
    // The word variant removes "zem" and leaves the space before it.
    EXPECT_TRUE(b.backspace(true));
    EXPECT_EQ(b.text(), " ");
    b.home(false);
    EXPECT_TRUE(b.deleteForward());
    EXPECT_FALSE(b.deleteForward());
    EXPECT_FALSE(b.backspace());
    EXPECT_EQ(b.text(), "");
}

TEST(EditBufferTest, MaxCharsAndLineRulesHoldForEveryInsert) {
    EditBuffer single;
    single.setMaxChars(5);
    single.setText("abcdefgh");
    EXPECT_EQ(single.text(), "abcde");
    EXPECT_FALSE(single.insert("x"));
    single.select(1, 3);
    // Insert returns true although the third "♠" does not fit; it returns false above, where
    // nothing could go in.
    EXPECT_TRUE(single.insert("♠♠♠"));  // two selected, room for two more
    EXPECT_EQ(single.text(), "a♠♠de");
    single.setText("");
    // Line breaks are dropped before the limit cuts: "lineonetwo" becomes "lineo".
    single.insert("line\r\none\ntwo");
    EXPECT_EQ(single.text(), "lineo");

    EditBuffer multi(true);
    multi.insert("first\r\nsecond\nthird");
    EXPECT_EQ(multi.text(), "first\nsecond\nthird");
    // "\r\n" was stored as one "\n", so "second" starts at byte 6.
    multi.setCaret(8);  // in "second"
    multi.home(false);
    EXPECT_EQ(multi.caret(), 6u);
    multi.end(true);
    EXPECT_EQ(multi.selectedText(), "second");
}
