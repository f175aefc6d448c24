/*
 * Tests BigMessageDialog and ui::BigMessageDlg. Prepare sets the caption, buttons, timer and label
 * for a message kind, and BigMessageDlg shows the dialog modally and returns the answer. whenShown
 * queues work that runs inside the modal event loop once the box is active, so answering tests
 * must call it before BigMessageDlg. Other tests cover the 55-second timer, the text layout,
 * carriage-return line breaks in both this box and the standard boxes, the recorder that replaces
 * real dialogs, and one snapshot per kind.
 */
#include "ui/BigMessage.h"
#include "services/UserMessages.h"
#include "support/BigMessageRecorder.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "ui/MessageBoxes.h"
#include "ui/RoundedButton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using ui::BigMessageDialog;

namespace {

// Runs action on the message box once it is showing, while BigMessageDlg waits for it.
void whenShown(std::function<void(BigMessageDialog*)> action) {
    // A zero-delay timer fires only when the event loop runs, which happens inside the modal
    // BigMessageDlg call.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<BigMessageDialog*>(QApplication::activeModalWidget());
        // A failing ASSERT here returns only from this lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

// A box that a key failed to answer closes unanswered soon after, so that the test fails and goes on.
void closeIfStillOpen(BigMessageDialog* dialog) {
    // The dialog is the timer's context object, so the timer is dropped if the box is already
    // gone. Reject makes the answer false.
    QTimer::singleShot(50, dialog, &QDialog::reject);
}

} // namespace

TEST(BigMessage, EachKindHasItsCaptionAndButtons) {
    struct Case {
        ui::BigMessageType kind;
        const char* caption;
        const char* okText;
        bool noShown;
        bool timed;
    };
    const Case cases[] = {
        {ui::bmError, "Error!", "OK", false, false},
        {ui::bmConfirmation, "Confirmation", "Yes", true, false},
        {ui::bmInformation, "Information", "OK", false, false},
        {ui::bmWarning, "Warning!", "OK", false, false},
        {ui::bmTimedInfo, "Information", "OK", false, true},
    };
    for (const Case& c : cases) {
        BigMessageDialog dialog;
        dialog.Prepare(QStringLiteral("Table 12 is now available."), c.kind);
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption)) << c.kind;
        EXPECT_EQ(dialog.sbOK->text(), QString::fromLatin1(c.okText)) << c.kind;
        // isHidden is used because the dialog is never shown, so isVisible would be false for
        // every kind.
        EXPECT_EQ(!dialog.sbCancel->isHidden(), c.noShown) << c.kind;
        EXPECT_EQ(dialog.Timer->isActive(), c.timed) << c.kind;
        EXPECT_EQ(dialog.labMessage->text(), QStringLiteral("Table 12 is now available."));
        // Every kind has the same fixed size of 483×306.
        EXPECT_EQ(dialog.size(), QSize(483, 306));
        EXPECT_EQ(dialog.sbOK->focusPolicy(), Qt::NoFocus);
    }
}

TEST(BigMessage, OnlyOkYesSpaceOrEnterAnswerTrue) {
    struct Case {
        const char* what;
        ui::BigMessageType kind;
        std::function<void(BigMessageDialog*)> act;
        bool expected;
    };
    const Case cases[] = {
        {"OK", ui::bmInformation, [](BigMessageDialog* d) { QTest::mouseClick(d->sbOK, Qt::LeftButton); },
         true},
        {"Yes", ui::bmConfirmation, [](BigMessageDialog* d) { QTest::mouseClick(d->sbOK, Qt::LeftButton); },
         true},
        {"No", ui::bmConfirmation,
         [](BigMessageDialog* d) { QTest::mouseClick(d->sbCancel, Qt::LeftButton); }, false},
        {"Space", ui::bmConfirmation, [](BigMessageDialog* d) { QTest::keyClick(d, Qt::Key_Space); }, true},
        // Enter answers a box with only OK, not at the release of the Enter that opened it, and never a
        // question.
        {"Enter", ui::bmError,
         [](BigMessageDialog* d) {
             // A release with no matching press must not answer, so the box stays open.
             QTest::keyRelease(d, Qt::Key_Return);
             EXPECT_TRUE(d->isVisible());
             QTest::keyClick(d, Qt::Key_Return);
             // If Return failed to answer, the box is rejected after 50 ms. The answer becomes
             // false and the case fails instead of hanging.
             closeIfStillOpen(d);
         },
         true},
        {"Enter on the number pad", ui::bmInformation,
         [](BigMessageDialog* d) {
             QTest::keyClick(d, Qt::Key_Enter);
             closeIfStillOpen(d);
         },
         true},
        {"Enter on a question", ui::bmConfirmation,
         [](BigMessageDialog* d) {
             QTest::keyClick(d, Qt::Key_Return);
             EXPECT_TRUE(d->isVisible());
             // After Return is ignored, No answers the question with false.
             QTest::mouseClick(d->sbCancel, Qt::LeftButton);
         },
         false},
        {"closed by the system", ui::bmConfirmation, [](BigMessageDialog* d) { d->close(); }, false},
        {"timed, left alone", ui::bmTimedInfo, [](BigMessageDialog* d) { d->Timer->start(10); }, false},
        {"timed, OK first", ui::bmTimedInfo,
         [](BigMessageDialog* d) {
             d->Timer->start(10);
             // OK is clicked before the 10 ms run out, so the answer is true.
             QTest::mouseClick(d->sbOK, Qt::LeftButton);
         },
         true},
    };
    QWidget owner;
    for (const Case& c : cases) {
        whenShown(c.act);
        EXPECT_EQ(ui::BigMessageDlg(&owner, QStringLiteral("Seat the party now?"), c.kind), c.expected)
            << c.what;
        // Each case must leave no modal widget, so the next whenShown finds the new box.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}

TEST(BigMessage, TheTimedKindClosesItselfAfter55Seconds) {
    BigMessageDialog dialog;
    dialog.Prepare(QStringLiteral("Saved."), ui::bmTimedInfo);
    EXPECT_EQ(dialog.Timer->interval(), 55000);
    EXPECT_TRUE(dialog.Timer->isActive());
}

TEST(BigMessage, LongTextsWrapFromTheTopAndAreCutBelow) {
    BigMessageDialog dialog;
    dialog.Prepare(QStringLiteral("Short."), ui::bmError);
    // Short text is centred vertically.
    EXPECT_TRUE(dialog.labMessage->alignment() & Qt::AlignVCenter);
    const QString longText =
        QStringLiteral("The party could not be seated because the table is held. ").repeated(8);
    dialog.Prepare(longText, ui::bmError);
    EXPECT_TRUE(dialog.labMessage->wordWrap());
    EXPECT_TRUE(dialog.labMessage->alignment() & Qt::AlignTop);
    // The label keeps a fixed rectangle: 20 + 443 + 20 = 483, the dialog's width.
    EXPECT_EQ(dialog.labMessage->geometry(), QRect(20, 17, 443, 193));
    // Markup in a message is shown as it stands.
    dialog.Prepare(QStringLiteral("<b>Smith</b> & Sons"), ui::bmInformation);
    // Plain-text format keeps markup from being interpreted.
    EXPECT_EQ(dialog.labMessage->textFormat(), Qt::PlainText);
}

// The station's texts break lines with a carriage return, alone or before a line feed; the texts themselves
// stay as they are written, and every box shows the break.
TEST(BigMessage, CarriageReturnsBreakTheLinesInEveryBox) {
    ui::useStandardMessageBoxes();
    // The guard clears the standard dialogs even if an ASSERT leaves the test early.
    const auto noStandardBoxes = qScopeGuard([] { services::setStandardDialogs({}); });
    BigMessageDialog oneLine;
    oneLine.Prepare(QStringLiteral("Access denied Try again."), ui::bmError);
    // Baseline height of a single line at the label's width.
    const int lineHeight = oneLine.labMessage->heightForWidth(oneLine.labMessage->width());
    for (const char* lineBreak : {"\r", "\r\r", "\r\n"}) {
        const QString message =
            QStringLiteral("Access denied") + QString::fromLatin1(lineBreak) + QStringLiteral("Try again.");
        const QString lines = QStringLiteral("Access denied|Try again.");
        BigMessageDialog dialog;
        dialog.Prepare(message, ui::bmError);
        // Splitting on line feeds and skipping empty parts makes "\r\r" and "\r" compare the same.
        EXPECT_EQ(dialog.labMessage->text().split(u'\n', Qt::SkipEmptyParts).join(u'|'), lines) << lineBreak;
        // A greater height than the baseline shows that the break is drawn as a new line.
        EXPECT_GT(dialog.labMessage->heightForWidth(dialog.labMessage->width()), lineHeight) << lineBreak;

        testsupport::ModalScript script;
        script.then<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->text().split(u'\n', Qt::SkipEmptyParts).join(u'|'), lines) << lineBreak;
            box->accept();
        });
        services::showDialog(services::DialogKind::Error, message);
        // finish() reports whether the scripted step ran against a real message box.
        ASSERT_TRUE(script.finish());
    }
}

TEST(BigMessage, TheSeamRecordsMessagesAndGivesTheQueuedAnswers) {
    testsupport::BigMessageRecorder recorder;
    // The queued false is used by the first call. With the queue empty, the second call answers
    // true.
    recorder.queueAnswer(false);
    EXPECT_FALSE(ui::BigMessageDlg(nullptr, QStringLiteral("Cancel this reservation?"), ui::bmConfirmation));
    EXPECT_TRUE(ui::BigMessageDlg(nullptr, QStringLiteral("Done."), ui::bmTimedInfo));
    EXPECT_EQ(recorder.texts,
              (QStringList{QStringLiteral("Cancel this reservation?"), QStringLiteral("Done.")}));
    EXPECT_EQ(recorder.kinds, (std::vector<ui::BigMessageType>{ui::bmConfirmation, ui::bmTimedInfo}));
    // The recorder opened no real dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BigMessage, Snapshots) {
    struct Case {
        ui::BigMessageType kind;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {ui::bmError, "BigMessage-Error", "Data connection error: the data server does not answer."},
        {ui::bmConfirmation, "BigMessage-Confirmation", "Seat the Miller party of 4 at table 12?"},
        {ui::bmInformation, "BigMessage-Information",
         "Orvanta Ridod Irazeruzez was improperly shut down. Press OK to continue."},
        {ui::bmWarning, "BigMessage-Warning", "Table 7 is held for a reservation at 7:30 pm."},
        {ui::bmTimedInfo, "BigMessage-TimedInfo", "The wait list has been updated."},
    };
    const QString folder = QStringLiteral(OVT_SNAPSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Case& c : cases) {
        BigMessageDialog dialog;
        dialog.Prepare(QString::fromLatin1(c.text), c.kind);
        // show() before grab() so that the dialog is laid out as on screen.
        dialog.show();
        const QString file = QDir(folder).filePath(QString::fromLatin1(c.name) + QStringLiteral(".png"));
        EXPECT_TRUE(dialog.grab().save(file)) << c.name;
    }
}
