/*
 * Tests the touch keyboard opened by TouchKeyboard::Execute on a line edit bound through PadField.
 * The keyboard opens only when the workstation setting ShowKeyboard is on, and the cap button
 * cycles its modes, writing each one to the workstation registry key. Typed text reaches the field
 * and its store callback while the keyboard is open. Shift works for one key, and physical-Shift
 * capitals are kept as typed. Cancel restores the old text, the next-field key keeps the typed
 * text, and the length limit holds. Each keyboard session is driven by one ModalScript step.
 */
#include "touch/TouchKeyboard.h"
#include "core/Colors.h"
#include "platform/RegistryKey.h"
#include "services/WorkstationSettings.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "touch/GlossyButton.h"
#include "touch/PadField.h"
#include "touch/TouchKey.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace touch;
using testsupport::ModalScript;

namespace {

// Reads the stored cap mode from the workstation registry key and expects the key to open.
int StoredCapLock() {
    platform::RegistryKey registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly(services::kWorkstationKey));
    return registry.ReadInteger(QStringLiteral("Cap Lock"));
}

// Returns the first character key with exactly this caption. When none matches, it records a test
// failure and returns nullptr.
TouchKey* KeyOf(TouchKeyboard* keyboard, const QString& caption) {
    for (TouchKey* key : keyboard->btnCharacters)
        if (key->Caption() == caption)
            return key;
    ADD_FAILURE() << "no key " << caption.toStdString();
    return nullptr;
}

// Types on a physical keyboard into the display: a capital with Shift held, the Shift key's own press first
// and carrying the Shift modifier, as a keyboard sends it.
void TypeOnKeyboard(QWidget* display, const QString& text) {
    for (const QChar c : text) {
        const bool shifted = c.isUpper();
        if (shifted)
            QTest::keyPress(display, Qt::Key_Shift, Qt::ShiftModifier);
        // toLatin1 gives the character as keyClick expects it, so only Latin-1 text can be typed
        // this way.
        QTest::keyClick(display, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(display, Qt::Key_Shift);
    }
}

class TouchKeyboardTest : public ::testing::Test {
protected:
    // Each test starts from default workstation settings with the keyboard on. The bound edit's
    // store callback copies each stored text into stored.
    void SetUp() override {
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = true;
        edit = new QLineEdit(&form);
        field = PadField::Bind(edit, [this](const QString& t) { stored = t; });
        form.show();
    }

    // Sets the field's text and then runs the keyboard modally; the script's queued step drives it
    // and closes it.
    void Open(const QString& text, int maxLength = 30, bool sentenceCaps = false) {
        edit->setText(text);
        TouchKeyboard::Execute(&form, field, QStringLiteral("Enter Customer Name"), maxLength, sentenceCaps,
                               false);
    }

    QWidget form;
    QLineEdit* edit;
    PadField* field;
    QString stored;
    ModalScript script;
};

TEST_F(TouchKeyboardTest, OpensOnlyWhenTheWorkstationShowsTheTouchKeyboard) {
    services::WorkstationSettings.ShowKeyboard = false;
    // With ShowKeyboard off, Execute returns without opening a pad, and the script sees no dialog
    // at all.
    Open(QStringLiteral("Smith"));
    EXPECT_FALSE(field->PadOpen());
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty());
}

TEST_F(TouchKeyboardTest, CapCyclesTheModesAndWritesTheWorkstationRecordEachTime) {
    services::WorkstationSettings.CapLock = clmLower;
    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        EXPECT_EQ(StoredCapLock(), clmLower); // written as the keyboard opens
        EXPECT_EQ(keyboard->btnCap->text(), QStringLiteral("cap"));
        const struct {
            int mode;
            const char* caption;
        } steps[] = {{clmAutomatic, "Cap"}, {clmUpper, "CAP"}, {clmLower, "cap"}};
        for (const auto& step : steps) {
            QTest::mouseClick(keyboard->btnCap, Qt::LeftButton);
            EXPECT_EQ(keyboard->btnCap->text(), QString::fromLatin1(step.caption));
            EXPECT_EQ(StoredCapLock(), step.mode);
            EXPECT_EQ(services::WorkstationSettings.CapLock, step.mode);
        }
        QTest::mouseClick(keyboard->btnCancel, Qt::LeftButton);
    });
    Open(QString());
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(script.stepsLeft(), 0);
}

TEST_F(TouchKeyboardTest, TypingFollowsTheCapitalsAndReachesTheFieldAtOnce) {
    script.then<TouchKeyboard>([this](TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Customer Name"));
        QTest::mouseClick(keyboard->btnClear, Qt::LeftButton);
        for (const char* key : {"J", "O"})
            QTest::mouseClick(KeyOf(keyboard, QString::fromLatin1(key)), Qt::LeftButton);
        QTest::mouseClick(keyboard->btnSpace, Qt::LeftButton);
        // Typed in lower case after the space, the word still arrives as "Smith", and both the
        // edit and the store callback hold the text before OK.
        QTest::keyClicks(keyboard->edDisplay, QStringLiteral("smith"));
        EXPECT_EQ(edit->text(), QStringLiteral("Jo Smith"));
        EXPECT_EQ(stored, QStringLiteral("Jo Smith"));

        // Shift lights up yellow, turns the digit row into symbols and goes off after one key.
        const QColor idle = keyboard->ShiftColor();
        QTest::mouseClick(keyboard->btnShift, Qt::LeftButton);
        // While Shift is on, the key in column 2 of the digit row shows "#". Pressing it returns
        // the caption to "3" and Shift to its off colour.
        EXPECT_EQ(keyboard->ShiftColor(), core::toQColor(0x00FFFF));
        EXPECT_EQ(keyboard->btnDigitRow[2]->Caption(), QStringLiteral("#"));
        QTest::mouseClick(keyboard->btnDigitRow[2], Qt::LeftButton);
        EXPECT_EQ(keyboard->btnDigitRow[2]->Caption(), QStringLiteral("3"));
        EXPECT_EQ(keyboard->ShiftColor(), core::toQColor(0xE8E8D9));
        // The colour read before Shift was pressed differs from the off colour after use.
        EXPECT_NE(idle, keyboard->ShiftColor());

        // Backspace removes the "#", so OK stores "Jo Smith" again.
        QTest::mouseClick(keyboard->btnBackspace, Qt::LeftButton);
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    Open(QStringLiteral("Old name"));
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(stored, QStringLiteral("Jo Smith"));
}

TEST_F(TouchKeyboardTest, CapitalsTypedWithThePhysicalShiftStayAsTyped) {
    const struct {
        const char* typed;
        bool sentenceCaps;
    } cases[] = {{"Nora O'Hara", false}, {"McKay", false}, {"VIP hold for McKay", true}, {"McKay", true}};
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        // typed is captured by reference. That holds because script.finish runs the step within
        // the same loop pass.
        script.then<TouchKeyboard>([&typed](TouchKeyboard* keyboard) {
            TypeOnKeyboard(keyboard->edDisplay, typed);
            EXPECT_EQ(keyboard->ShiftColor(), core::toQColor(0xE8E8D9)); // used, and off again
            QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
        });
        Open(QString(), 50, c.sentenceCaps);
        ASSERT_TRUE(script.finish());
        EXPECT_EQ(stored, typed) << (c.sentenceCaps ? "sentence: " : "word: ") << c.typed;
    }

    // Clear starts the display again with a capital, with Shift held or without.
    script.then<TouchKeyboard>([this](TouchKeyboard* keyboard) {
        // After Clear, "Nora" typed with Shift stays "Nora", and after the second Clear a
        // lower-case "ann" is stored as "Ann".
        TypeOnKeyboard(keyboard->edDisplay, QStringLiteral("Mc"));
        QTest::mouseClick(keyboard->btnClear, Qt::LeftButton);
        TypeOnKeyboard(keyboard->edDisplay, QStringLiteral("Nora"));
        EXPECT_EQ(stored, QStringLiteral("Nora"));
        QTest::mouseClick(keyboard->btnClear, Qt::LeftButton);
        TypeOnKeyboard(keyboard->edDisplay, QStringLiteral("ann"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    Open(QString());
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(stored, QStringLiteral("Ann"));
}

TEST_F(TouchKeyboardTest, CancelPutsBackTheTextTheFieldHadAndNextKeepsTheTypedText) {
    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        QTest::keyClicks(keyboard->edDisplay, QStringLiteral("brown"));
        QTest::mouseClick(keyboard->btnCancel, Qt::LeftButton);
    });
    Open(QStringLiteral("Smith"));
    ASSERT_TRUE(script.finish());
    // Cancel puts "Smith" back in both the edit and the store callback, discarding "brown".
    EXPECT_EQ(edit->text(), QStringLiteral("Smith"));
    EXPECT_EQ(stored, QStringLiteral("Smith"));

    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        QTest::keyClicks(keyboard->edDisplay, QStringLiteral("brown"));
        QTest::mouseClick(keyboard->btnNextField, Qt::LeftButton);
    });
    Open(QStringLiteral("Smith"));
    ASSERT_TRUE(script.finish());
    // The next-field key keeps the typed text, with its first letter capitalised.
    EXPECT_EQ(stored, QStringLiteral("Brown")); // the opened text stood selected and was replaced
}

TEST_F(TouchKeyboardTest, TheDisplayRefusesACharacterBeyondTheMaximumLength) {
    const QString fifty(50, u'x');
    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        // Moves the cursor to the end without selecting, so the typed "y" cannot replace the
        // opened text and must fit after it.
        keyboard->edDisplay->end(false);
        QTest::keyClicks(keyboard->edDisplay, QStringLiteral("y"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    Open(fifty, 50, true);
    ASSERT_TRUE(script.finish());
    // The display already holds the maximum 50 characters, so the "y" is refused and the stored
    // text is unchanged.
    EXPECT_EQ(stored, fifty);
}

} // namespace
