/*
 * Builds the card dialog on recording controls in the normal look and the big-button look. It
 * checks the dialog's size, where the Cancel button sits and the manual-entry label, then saves a
 * grab of each look, the big one's name ending in "-big".
 */
#include "RecordingPaymentControls.h"
#include "cards/CardDialog.h"
#include "cards/CardServices.h"
#include "support/Snapshots.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// The card dialog as a reader waits for a swipe, in both looks, for review in build/snapshots.
TEST(CardDialogSnapshots, SwipeTheCardNow) {
    testsupport::RecordingPaymentControls controls;
    cards::CardServices service(controls);
    cards::CardTransaction read;
    for (const bool big : {false, true}) {
        service.Settings.BigButtonMode = big;
        cards::CardDialog dialog(service, read);
        dialog.SetInstructions(QStringLiteral("Swipe the card now..."));
        EXPECT_EQ(dialog.size(), QSize(420, 145));
        // The big look gives Cancel a 48-pixel-tall button 22 pixels higher; its width and left
        // edge stay the same.
        EXPECT_EQ(dialog.btnCancel->geometry(), big ? QRect(278, 61, 128, 48) : QRect(278, 83, 128, 25));
        EXPECT_EQ(dialog.btnManualCard->text().simplified(), QStringLiteral("Enter Card Number"));
        testsupport::SaveSnapshot(dialog.grab(), QStringLiteral("card-dialog%1").arg(big ? "-big" : ""));
    }
}
