#include "touch/ManagerOverride.h"
#include "services/Permissions.h"
#include "support/ModalScript.h"
#include "support/PhysicalKeys.h"
#include "support/QtPrinters.h"
#include "support/StaffFixture.h"
#include "touch/Numberpad.h"
#include "touch/TouchKey.h"
#include "ui/RoundedButton.h"

#include <QTest>

using namespace touch;

TEST(ManagerOverrideDialog, ManagerCodeIsInTheLastParentheses) {
    struct Case {
        QString name;
        std::optional<QString> id;
    };
    const Case cases[] = {
        {QStringLiteral("Ann Admin (100)"), QStringLiteral("100")},
        {QStringLiteral("Ann (Jr) Admin (100)"), QStringLiteral("100")},
        {QStringLiteral("Ann Admin (100"), QStringLiteral("100")},
        {QStringLiteral("(100)"), std::nullopt},
        {QStringLiteral("Ann Admin"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManagerIDOf(c.name), c.id) << c.name.toStdString();
}

class ManagerOverrideTest : public testsupport::StaffTest {
protected:
    // "Override" on the dialog, then the manager on the pad types the PIN and presses OK.
    void overrideWith(const QString& pin) {
        script.then<ManagerOverride>(
            [](ManagerOverride* dialog) { QTest::mouseClick(dialog->btnOverride, Qt::LeftButton); });
        script.then<Numberpad>([pin](Numberpad* pad) {
            for (const QChar d : pin)
                QTest::mouseClick(pad->btnDigits[d.digitValue()], Qt::LeftButton);
            pad->btnOKClick();
        });
    }

    testsupport::ModalScript script;
};

TEST_P(ManagerOverrideTest, ShowsAgainUntilAManagerMayOrTheUserGivesUp) {
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1111"), true, false));
    // A host who may not leave either, then the administrator.
    overrideWith(QStringLiteral("1111"));
    overrideWith(QStringLiteral("1234"));
    QString managerID = QStringLiteral("stale");
    QString managerName;
    EXPECT_TRUE(ManagerOverride::Execute(nullptr, services::operations::kLeaveProgram, managerID, managerName,
                                         QString()));
    EXPECT_EQ(managerID, QStringLiteral("100"));
    EXPECT_EQ(managerName, QStringLiteral("Ann Admin (100)"));
    // The manager is forgotten, and the signed-in user stays who was.
    EXPECT_EQ(dm->ClearManagerOverride(), QStringLiteral(" ()"));
    EXPECT_EQ(dm->UserID(), QStringLiteral("200"));

    // A manager whose group may not either, then OK: nothing is authorised.
    overrideWith(QStringLiteral("1111"));
    script.then<ManagerOverride>(
        [](ManagerOverride* dialog) { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); });
    EXPECT_FALSE(ManagerOverride::Execute(nullptr, services::operations::kLeaveProgram, managerID,
                                          managerName, QString()));
    EXPECT_TRUE(managerID.isEmpty());
    EXPECT_TRUE(managerName.isEmpty());
    EXPECT_TRUE(bigMessages.texts.isEmpty());
}

// Enter on the dialog gives up as OK does; whether the user gave up or a manager authorised it, the window
// that asked has the keys again.
TEST_P(ManagerOverrideTest, EnterGivesUpAndTheWindowThatAskedTakesTheKeysAgain) {
    using testsupport::WaitUntilActive;
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1111"), true, false));
    QDialog menu;
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(WaitUntilActive(&menu));

    script.then<ManagerOverride>([](ManagerOverride* dialog) {
        ASSERT_TRUE(WaitUntilActive(dialog));
        testsupport::PressOnKeyboard(Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter did not give up";
            dialog->btnOKClick();
        }
    });
    QString managerID = QStringLiteral("stale");
    QString managerName = QStringLiteral("stale");
    EXPECT_FALSE(ManagerOverride::Execute(&menu, services::operations::kLeaveProgram, managerID, managerName,
                                          QString()));
    EXPECT_TRUE(managerID.isEmpty());
    EXPECT_TRUE(managerName.isEmpty());
    EXPECT_TRUE(WaitUntilActive(&menu));

    // Authorised, the dialog ends while it is hidden for the pad.
    overrideWith(QStringLiteral("1234"));
    EXPECT_TRUE(ManagerOverride::Execute(&menu, services::operations::kLeaveProgram, managerID, managerName,
                                         QString()));
    EXPECT_TRUE(WaitUntilActive(&menu));
}

OVT_INSTANTIATE_ENGINES(ManagerOverrideTest);
