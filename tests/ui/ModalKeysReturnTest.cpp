/*
 * Checks that keyboard focus returns to the field that had it once a modal box closes. A shown,
 * active window holds two fields, with the second one focused. Each case opens a box, lets the
 * script close it, waits for the window to become active again and types real keystrokes into it.
 * The nested test opens a large box from inside a dialog's script step, so the keys must first
 * return to the dialog's field and then, after the dialog closes, to the window's.
 */
#include "ui/ModalKeysReturn.h"
#include "services/UserMessages.h"
#include "support/ModalScript.h"
#include "support/PhysicalKeys.h"
#include "ui/BigMessage.h"
#include "ui/MessageBoxes.h"
#include "ui/RoundedButton.h"

#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ModalScript;
using testsupport::TypeOnKeyboard;
using testsupport::WaitUntilActive;

namespace {

// A window with two fields, the second one holding the focus.
struct Form {
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(WaitUntilActive(&window));
        second->setFocus();
    }
    QDialog window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
};

} // namespace

// Whoever opens it and whatever kind it is: once a box closes, the next keys reach the field that had them.
TEST(ModalKeysReturn, AfterEveryKindOfBoxTheKeysGoBackToTheFieldOfTheWindowThatOpenedIt) {
    ui::useStandardMessageBoxes();
    // Runs on every exit from the test, failed assertions included, so that the standard boxes
    // installed just above do not stay in place for later tests.
    const auto noStandardBoxes = qScopeGuard([] { services::setStandardDialogs({}); });
    Form form;
    struct Case {
        const char* box;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"large box of the window",
         [&] { ui::BigMessageDlg(&form.window, QStringLiteral("Saved."), ui::bmError); }},
        {"large box of nobody", [] { ui::BigMessageDlg(nullptr, QStringLiteral("Saved."), ui::bmWarning); }},
        {"standard box", [] { services::showDialog(services::DialogKind::Error, QStringLiteral("Saved.")); }},
        {"dialog of the window", [&] { QDialog(&form.window).exec(); }},
    };
    QString typed;
    for (const Case& c : cases) {
        ModalScript script;
        // Every case uses the same single step: accept the first dialog that opens.
        script.then<QDialog>([](QDialog* box) { box->accept(); });
        c.open();
        ASSERT_TRUE(script.finish()) << c.box;
        EXPECT_TRUE(WaitUntilActive(&form.window)) << c.box;
        EXPECT_EQ(QApplication::focusWidget(), form.second) << c.box;
        TypeOnKeyboard(QStringLiteral("ab"));
        // The expected text grows by "ab" with every case, so a keystroke lost or misplaced in any
        // case also shows in all the cases after it.
        typed += QStringLiteral("ab");
        EXPECT_EQ(form.second->text(), typed) << c.box;
    }
}

// A box over a dialog over the window: each closing hands the keys one window down.
TEST(ModalKeysReturn, NestedBoxesHandTheKeysBackOneWindowAtATime) {
    Form form;
    QDialog dialog(&form.window);
    auto* field = new QLineEdit(&dialog);
    field->setFocus();
    ModalScript script;
    script.then<QDialog>([field](QDialog* opened) {
        // This large box runs its own modal loop inside the dialog's step; the second step closes
        // it, so this call returns before the typing below.
        ui::BigMessageDlg(nullptr, QStringLiteral("Saved."), ui::bmInformation);
        EXPECT_TRUE(WaitUntilActive(opened));
        TypeOnKeyboard(QStringLiteral("7"));
        EXPECT_EQ(field->text(), QStringLiteral("7"));
        opened->accept();
    });
    script.then<ui::BigMessageDialog>([](ui::BigMessageDialog* box) { box->sbOK->click(); });
    dialog.exec();
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(WaitUntilActive(&form.window));
    TypeOnKeyboard(QStringLiteral("8"));
    EXPECT_EQ(form.second->text(), QStringLiteral("8"));
}
