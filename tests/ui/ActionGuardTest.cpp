/*
 * Tests for ui::Guarded and ui::TableEditError. Guarded runs an action, returns true if it returns
 * normally, and returns false after showing a thrown error's text through the services dialog
 * handler. TableEditError chooses between a large warning and a plain error dialog from the
 * database error's kind. It also reports whether the row should be read again. The first test
 * installs its own dialog handler and restores the previous one at the end. The second captures
 * output with the recorder objects.
 */
#include "ui/ActionGuard.h"
#include "db/DbError.h"
#include "platform/RegistryKey.h"
#include "support/BigMessageRecorder.h"
#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

TEST(ActionGuard, AFailureEndsTheActionWithOneMessageAtATime) {
    QStringList shown;
    int nestedFailures = 0;
    // setDialogHandler returns the handler it replaces, which is put back on the last line of this
    // test.
    const services::DialogHandler previous =
        services::setDialogHandler([&](services::DialogKind, const QString& text) {
            shown << text;
            // A timer firing under the open box fails the same way: it must not stack a second box.
            if (nestedFailures++ == 0) {
                // This Guarded runs while the outer message is still being shown. It must return
                // false without reaching the handler, which is why the list below holds one text.
                EXPECT_FALSE(ui::Guarded(QStringLiteral("floor plan"), [] {
                    throw db::DbError(db::DbErrorKind::Other, QStringLiteral("relation does not exist"));
                }));
            }
            return true;
        });
    EXPECT_FALSE(ui::Guarded(QStringLiteral("wait list"), [] {
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("relation does not exist"));
    }));
    // Only the error's own text is shown; the action name "wait list" does not appear in it.
    EXPECT_EQ(shown, QStringList{QStringLiteral("relation does not exist")});

    // Once the box is closed the next failure is told again, also one that is not the database's.
    EXPECT_FALSE(ui::Guarded(QStringLiteral("workstation settings"), [] {
        // A registry error is caught as well, not only database errors.
        throw platform::RegistryError(QStringLiteral("Failed to get data for 'Cap Lock'"));
    }));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), QStringLiteral("Failed to get data for 'Cap Lock'"));

    // An action that does not throw returns true and shows nothing.
    EXPECT_TRUE(ui::Guarded(QStringLiteral("wait list"), [] {}));
    EXPECT_EQ(shown.size(), 2);
    services::setDialogHandler(previous);
}

TEST(ActionGuard, TableEditErrorsByKindOfError) {
    testsupport::DialogRecorder dialogs;
    // Another station holding or changing the row is a large warning; anything else the error's own text.
    testsupport::BigMessageRecorder bigMessages;
    struct Case {
        int action;
        db::DbErrorKind kind;
        bool warning;
        const char* text;
        bool reread;
    };
    // Actions 1, 2 and 3 choose the verb in the warning ("edit", "delete", "do something with").
    // The ConnectionLost case passes 0 and gets its own text. Only ChangedByAnotherStation and
    // Conflict return true for reading the row again. DuplicateKey falls through to the engine's
    // text.
    const Case cases[] = {
        {1, db::DbErrorKind::Locked, true,
         "The program setting you are trying to edit is currently in use by another user.\r\r", false},
        {2, db::DbErrorKind::ChangedByAnotherStation, true,
         "The program setting you are trying to delete was deleted (or changed) by another user.", true},
        {3, db::DbErrorKind::Locked, true,
         "The program setting you are trying to do something with is currently in use by another user.\r\r",
         false},
        {1, db::DbErrorKind::Conflict, true,
         "Another station changed this table at the same moment. Please try again.", true},
        {2, db::DbErrorKind::DuplicateKey, false, "engine text", false},
        {0, db::DbErrorKind::ConnectionLost, false,
         "The server cannot be reached, so the program setting could not be read or saved.\r\rThe station "
         "tries again at the next action.",
         false},
    };
    for (const Case& c : cases) {
        // The recorders are cleared for each case, so each case checks only its own output.
        dialogs.texts.clear();
        dialogs.kinds.clear();
        bigMessages.texts.clear();
        bigMessages.kinds.clear();
        EXPECT_EQ(ui::TableEditError(c.action, QStringLiteral("program setting"),
                                     db::DbError(c.kind, QStringLiteral("engine text"))),
                  c.reread);
        // Texts must match exactly, including the "\r\r" endings on the locked-row warnings.
        const QStringList shown{QString::fromLatin1(c.text)};
        if (c.warning) {
            EXPECT_EQ(bigMessages.texts, shown);
            EXPECT_EQ(bigMessages.kinds, std::vector{ui::bmWarning});
            EXPECT_TRUE(dialogs.texts.isEmpty());
        } else {
            EXPECT_EQ(dialogs.texts, shown);
            EXPECT_EQ(dialogs.kinds, std::vector{services::DialogKind::Error});
            EXPECT_TRUE(bigMessages.texts.isEmpty());
        }
    }
}
