#include "touch/KeyboardCaps.h"

#include <gtest/gtest.h>

using namespace touch;

namespace {

// Types keys at the end of the text as the keyboard does, from an empty field: "^" presses Shift, "#"
// presses Cap, every other character is a key.
QString Type(KeyboardCaps& caps, const QString& keys) {
    QString text;
    caps.InitializeCaps(text, 0);
    for (const QChar key : keys) {
        if (key == u'^')
            caps.Shift();
        else if (key == u'#')
            caps.PressCap();
        else
            text += caps.KeyPress(key, text, static_cast<int>(text.size()));
    }
    return text;
}

TEST(KeyboardCaps, CapitalsByWordBySentenceAndByShift) {
    struct Case {
        bool sentence;
        int capLock;
        const char* keys;
        const char* typed;
    };
    const Case cases[] = {
        // Word capitals: each word starts with a capital.
        {false, 0, "jo smith", "Jo Smith"},
        {false, 0, "JO", "Jo"},
        // Sentence capitals: after a point and a blank; with no blank the next two letters.
        {true, 0, "hi. ok", "Hi. Ok"},
        {true, 0, "hi.okx", "Hi.OKx"},
        {true, 0, "a. b. c", "A. B. C"},
        // Shift: digits become their symbols, letters flip once, then Shift is off.
        {false, 0, "x^3", "X#"},
        {false, 0, "x^a", "XA"},
        {false, 0, "x^ab", "XAb"},
        {false, 0, "^6^9^0", "'-/"},
        // Upper and lower modes; Shift turns one letter over.
        {false, 1, "ab cd", "AB CD"},
        {false, 1, "^abc", "aBC"},
        {false, 2, "Ab Cd", "ab cd"},
        // Cap from automatic goes to upper case, then lower case.
        {false, 0, "a#bc#de", "ABCde"},
    };
    for (const Case& c : cases) {
        KeyboardCaps caps(c.sentence, c.capLock);
        EXPECT_EQ(Type(caps, QString::fromLatin1(c.keys)), QString::fromLatin1(c.typed)) << c.keys;
    }
}

TEST(KeyboardCaps, ShiftTurnsOffAtTheNextCharacterAndCapEndsIt) {
    KeyboardCaps caps(false, 0);
    caps.InitializeCaps(QStringLiteral("ab"), 2);
    caps.Shift();
    EXPECT_TRUE(caps.ShiftActive());
    EXPECT_TRUE(caps.IsUpperCase());
    EXPECT_EQ(caps.KeyPress(u'!', QStringLiteral("ab"), 2), QChar(u'!')); // the relabelled key
    EXPECT_FALSE(caps.ShiftActive());

    caps.Shift();
    caps.PressCap();
    EXPECT_FALSE(caps.ShiftActive());
    EXPECT_EQ(caps.CapLock(), clmUpper);
    EXPECT_TRUE(caps.IsUpperCase());
}

TEST(KeyboardCaps, TheCaretDecidesTheCaseAfterAMoveOrABackspace) {
    struct Case {
        bool sentence;
        const char* text;
        int caret;
        bool upper;
    };
    const Case cases[] = {
        {false, "Jo Smith", 0, true}, {false, "Jo Smith", 3, true}, {false, "Jo Smith", 2, false},
        {true, "Hi. Ok", 4, true},    {true, "Hi. Ok", 1, true},    {true, "Hi. Ok", 3, false},
        {true, "Hi. Ok", 6, false},
    };
    for (const Case& c : cases) {
        KeyboardCaps caps(c.sentence, 0);
        caps.InitializeCaps(QString::fromLatin1(c.text), c.caret);
        EXPECT_EQ(caps.IsUpperCase(), c.upper) << c.text << " at " << c.caret;
    }
    // Outside the automatic mode the caret changes nothing.
    KeyboardCaps lower(false, clmLower);
    lower.InitializeCaps(QString(), 0);
    EXPECT_FALSE(lower.IsUpperCase());
}

TEST(KeyboardCaps, TheDigitRowTableWorksBothWays) {
    const char* pairs[][2] = {{"1", "!"}, {"2", "@"}, {"3", "#"}, {"4", "$"}, {"5", "%"},
                              {"6", "'"}, {"7", "&"}, {"8", "*"}, {"9", "-"}, {"0", "/"}};
    for (const auto& p : pairs) {
        EXPECT_EQ(ConvertCaption(QString::fromLatin1(p[0])), QString::fromLatin1(p[1]));
        EXPECT_EQ(ConvertCaption(QString::fromLatin1(p[1])), QString::fromLatin1(p[0]));
    }
    EXPECT_EQ(ConvertCaption(QStringLiteral("Q")), QStringLiteral("Q"));
    EXPECT_EQ(CapCaption(0), QStringLiteral("Cap"));
    EXPECT_EQ(CapCaption(1), QStringLiteral("CAP"));
    EXPECT_EQ(CapCaption(2), QStringLiteral("cap"));
}

} // namespace
