#include "services/LocaleFormats.h"
#include "services/WorkstationSettings.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "touch/CodePad.h"
#include "touch/GlossyButton.h"
#include "touch/PadField.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace touch;
using testsupport::ModalScript;
using testsupport::TapDigits;
using testsupport::TapKeys;

namespace {

// A party held in memory by the dialog, as an entry dialog holds its row until OK.
struct Party {
    QString phone;
    std::optional<int> partySize;
    QString notes;
};

// A dialog with three bound fields in this focus order: phone, party size, notes.
class PartyDialog : public QDialog {
public:
    PartyDialog() {
        setGeometry(100, 100, 400, 300);
        edPhone = new QLineEdit(this);
        edPartySize = new QLineEdit(this);
        edNotes = new QPlainTextEdit(this);
        edPhone->setGeometry(10, 10, 200, 30);
        edPartySize->setGeometry(10, 50, 200, 30);
        edNotes->setGeometry(10, 90, 300, 100);
        // The dialog opens with the focus on a plain button outside the focus chain, so no pad opens by
        // itself.
        btnDone = new QPushButton(QStringLiteral("Done"), this);
        btnDone->setGeometry(10, 250, 100, 30);
        btnDone->setFocusPolicy(Qt::NoFocus);
        btnDone->setFocus();
        PadField* phone = PadField::Bind(edPhone, [this](const QString& t) { party.phone = t; });
        PadField* size = PadField::Bind(edPartySize, [this](const QString& t) {
            party.partySize = t.isEmpty() ? std::nullopt : std::optional<int>(t.toInt());
        });
        PadField* notes = PadField::Bind(edNotes, [this](const QString& t) { party.notes = t; });
        phone->SetOnEntry(
            [this, phone] { CodePad::Execute(this, phone, QStringLiteral("Enter Phone Number"), true); });
        size->SetOnEntry(
            [this, size] { CodePad::Execute(this, size, QStringLiteral("Enter Party Size"), false); });
        notes->SetOnEntry([this, notes] {
            TouchKeyboard::Execute(this, notes, QStringLiteral("Enter Notes"), 50, true, false);
        });
    }

    Party party;
    QPushButton* btnDone;
    QLineEdit* edPhone;
    QLineEdit* edPartySize;
    QPlainTextEdit* edNotes;
};

void Press(TouchKey* key) {
    QTest::mouseClick(key, Qt::LeftButton);
}

void Press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

class PadFocusChain : public ::testing::Test {
protected:
    void SetUp() override {
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        services::WorkstationSettings.ShowKeyboard = true;
        services::WorkstationSettings.CapLock = 0;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    PartyDialog dialog;
    ModalScript script;
};

TEST_F(PadFocusChain, OkAndPreviousWalkTheFieldsAndCancelRestoresTheField) {
    script.then<CodePad>([](CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Phone Number"));
        TapDigits(pad, QStringLiteral("5551234567"));
        EXPECT_EQ(pad->labDisplay->text(), QStringLiteral("(555) 123-4567"));
        Press(pad->btnOK);
    });
    script.then<CodePad>([this](CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        EXPECT_EQ(dialog.party.phone, QStringLiteral("(555) 123-4567"));
        TapDigits(pad, QStringLiteral("4"));
        Press(pad->btnOK);
    });
    script.then<TouchKeyboard>([this](TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Notes"));
        TapKeys(keyboard, QStringLiteral("ok"));
        EXPECT_EQ(dialog.edNotes->toPlainText(), QStringLiteral("Ok")); // the field follows every key
        Press(keyboard->btnPreviousField);
    });
    script.then<CodePad>([this](CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        TapDigits(pad, QStringLiteral("2"));
        EXPECT_EQ(dialog.edPartySize->text(), QStringLiteral("42"));
        Press(pad->btnCancel);
    });
    QTest::mouseClick(dialog.edPhone, Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    EXPECT_EQ(script.stepsLeft(), 0);
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(u',').toStdString();
    EXPECT_EQ(dialog.party.phone, QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(dialog.party.partySize, 4);
    EXPECT_EQ(dialog.edPartySize->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog.party.notes, QStringLiteral("Ok"));
    // Cancel leaves the focus in its field, and the focus coming back to it opens no second pad.
    EXPECT_EQ(dialog.focusWidget(), dialog.edPartySize);
}

TEST_F(PadFocusChain, NextMovesOnWithoutOkAndTheChainWrapsToTheFirstField) {
    dialog.edPhone->setText(QStringLiteral("(555) 123-4567"));
    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) {
        TapKeys(keyboard, QStringLiteral("late"));
        Press(keyboard->btnNextField);
    });
    script.then<CodePad>([this](CodePad* pad) {
        // The stored phone opens as its digits alone.
        EXPECT_EQ(pad->Value(), QStringLiteral("5551234567"));
        Press(pad->btnClear);
        EXPECT_EQ(dialog.edPhone->text(), QString());
        Press(pad->btnCancel);
    });
    QTest::mouseClick(dialog.edNotes->viewport(), Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(u',').toStdString();
    EXPECT_EQ(dialog.party.notes, QStringLiteral("Late"));
    EXPECT_EQ(dialog.party.phone, QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(dialog.focusWidget(), dialog.edPhone);
}

TEST_F(PadFocusChain, ATapOnTheFocusedFieldOpensItsPadAgainButAMessageBoxOverItDoesNot) {
    script.then<CodePad>([](CodePad* pad) { Press(pad->btnCancel); });
    QTest::mouseClick(dialog.edPartySize, Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    script.then<QDialog>([](QDialog* message) { message->accept(); });
    QTimer::singleShot(0, &dialog, [this] { QDialog(&dialog).exec(); });
    ASSERT_TRUE(script.finish());
    dialog.activateWindow(); // as the window system gives the keys back
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(u',').toStdString();

    script.then<CodePad>([](CodePad* pad) {
        TapDigits(pad, QStringLiteral("6"));
        Press(pad->btnCancel);
    });
    QTest::mouseClick(dialog.edPartySize, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(script.stepsLeft(), 0);
    EXPECT_TRUE(script.unexpected.isEmpty());
    EXPECT_EQ(dialog.party.partySize, std::nullopt);
}

// Without a window manager a tap does not give the dialog the keys; they come to it only as a pad closes.
// That first return of the keys is no entry: neither Cancel nor OK opens the field's own pad again. A field
// the program enters meanwhile still gets its pad when the keys come.
TEST_F(PadFocusChain, ADialogWithoutTheKeysOpensEachPadOnceAndNeverAgainAsItCloses) {
    QWidget elsewhere; // holds the keys meanwhile, as the floor plan below a dialog may
    elsewhere.setGeometry(600, 100, 100, 100);
    const auto takeTheKeys = [&] {
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    };

    script.then<CodePad>([](CodePad* pad) { Press(pad->btnCancel); });
    takeTheKeys();
    QTest::mouseClick(dialog.edPartySize, Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) { Press(keyboard->btnCancel); });
    takeTheKeys();
    QTest::mouseClick(dialog.edNotes->viewport(), Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    // OK goes on to the next field's pad, and only there.
    script.then<CodePad>([](CodePad* pad) {
        TapDigits(pad, QStringLiteral("5551234567"));
        Press(pad->btnOK);
    });
    script.then<CodePad>([](CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        Press(pad->btnCancel);
    });
    takeTheKeys();
    QTest::mouseClick(dialog.edPhone, Qt::LeftButton);
    ASSERT_TRUE(script.finish());

    script.then<TouchKeyboard>([](TouchKeyboard* keyboard) { Press(keyboard->btnCancel); });
    takeTheKeys();
    dialog.edNotes->setFocus(); // as a dialog sends the user back to a field it refused
    dialog.activateWindow();
    ASSERT_TRUE(script.finish());

    EXPECT_EQ(script.stepsLeft(), 0);
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(u',').toStdString();
    EXPECT_EQ(dialog.party.phone, QStringLiteral("(555) 123-4567"));
}

TEST_F(PadFocusChain, WithoutTheTouchKeyboardTheNotesKeepTheFocusForAPhysicalKeyboard) {
    services::WorkstationSettings.ShowKeyboard = false;
    QTest::mouseClick(dialog.edNotes->viewport(), Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty());
    EXPECT_EQ(dialog.focusWidget(), dialog.edNotes);
    QTest::keyClicks(dialog.edNotes, QStringLiteral("by hand"));
    EXPECT_EQ(dialog.party.notes, QStringLiteral("by hand"));
}

} // namespace
