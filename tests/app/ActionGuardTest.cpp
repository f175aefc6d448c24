#include "app/ActionGuard.h"
#include "db/DbError.h"
#include "platform/RegistryKey.h"
#include "support/DialogRecorder.h"

#include <gtest/gtest.h>

TEST(ActionGuard, AFailureEndsTheActionWithOneMessageAtATime) {
    QStringList shown;
    int nestedFailures = 0;
    const app::DialogHandler previous = app::setDialogHandler([&](app::DialogKind, const QString& text) {
        shown << text;
        // A timer firing under the open box fails the same way: it must not stack a second box.
        if (nestedFailures++ == 0) {
            EXPECT_FALSE(app::Guarded(QStringLiteral("floor plan"), [] {
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("relation does not exist"));
            }));
        }
        return true;
    });
    EXPECT_FALSE(app::Guarded(QStringLiteral("wait list"), [] {
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("relation does not exist"));
    }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("relation does not exist")});

    // Once the box is closed the next failure is told again, also one that is not the database's.
    EXPECT_FALSE(app::Guarded(QStringLiteral("workstation settings"), [] {
        throw platform::RegistryError(QStringLiteral("Failed to get data for 'Cap Lock'"));
    }));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), QStringLiteral("Failed to get data for 'Cap Lock'"));

    EXPECT_TRUE(app::Guarded(QStringLiteral("wait list"), [] {}));
    EXPECT_EQ(shown.size(), 2);
    app::setDialogHandler(previous);
}
