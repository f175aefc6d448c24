/*
 * An "Access Denied" dialog with OK and Override buttons. OK or Enter ends it with no override.
 * Override hides the dialog, runs the number pad in manager mode and asks the data module whether
 * that manager may do the operation. It then reads back the manager's name and code and either
 * closes with success or shows the dialog again. Execute runs the dialog in its own event loop and
 * takes the code out of the name with ManagerIDOf.
 */
#include "touch/ManagerOverride.h"
#include "ui/Fonts.h"

#include "db/DbError.h"
#include "services/DataModule.h"
#include "touch/Numberpad.h"
#include "touch/NumberpadRules.h"
#include "ui/ActionGuard.h"
#include "ui/ComponentStyles.h"
#include "ui/FrameInside.h"
#include "ui/RoundedButton.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace touch {

ManagerOverride::ManagerOverride(QWidget* owner, int operation, const QString& groupList)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FOperation(operation),
      FGroupList(groupList) {
    setWindowTitle(QStringLiteral("Access Denied"));
    ui::SetTag(this, 1);
    setFixedSize(360, 180);
    setFont(ui::ArialFont(19, true));

    labAccessDenied = new QLabel(QStringLiteral("Access Denied"), this);
    ui::SetTag(labAccessDenied, 3);
    labAccessDenied->setGeometry(20, 20, 320, 60);
    labAccessDenied->setAlignment(Qt::AlignCenter);
    labAccessDenied->setFont(ui::ArialFont(30, true));

    btnOK = new ui::RoundedButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(28, 105, 145, 55);
    btnOverride = new ui::RoundedButton(QStringLiteral("Override"), this);
    btnOverride->setGeometry(187, 105, 145, 55);
    connect(btnOK, &QAbstractButton::clicked, this, &ManagerOverride::btnOKClick);
    connect(btnOverride, &QAbstractButton::clicked, this, &ManagerOverride::btnOverrideClick);

    ui::SetComponentStyles(this);
    ui::ShowFrameInside(this);
}

bool ManagerOverride::ShowModal() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The dialog is centred on the owner's screen, or on the primary screen when there is no
    // owner.
    if (screen)
        move(screen->geometry().center() - rect().center());
    // A loop of its own: QDialog::exec() would end when the dialog hides itself for the number pad.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // accept() from either button path emits finished, as does a reject from Escape, and that ends
    // the loop.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return FDoOverride;
}

void ManagerOverride::btnOKClick() {
    FDoOverride = false;
    accept();
}

void ManagerOverride::keyPressEvent(QKeyEvent* event) {
    // Enter gives up, as OK does. On the press: the release of an Enter that closed the pad must not give up
    // unseen.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        btnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ManagerOverride::btnOverrideClick() {
    hide();
    // Resetting before the pad means a cancelled or refused attempt, or a database error, carries
    // no override or name from an earlier attempt.
    FDoOverride = false;
    FManagerNameWithID.clear();
    int value = 0;
    try {
        if (Numberpad::Execute(this, value, QStringLiteral("Enter PIN"), kManagerMode, true) &&
            services::DataModuleMain->CanManagerOverride(FOperation, FGroupList))
            FDoOverride = true;
    } catch (const db::DbError& e) {
        ui::ShowActionError(QStringLiteral("manager override"), e);
    }
    // The override state is cleared after every attempt, even after an error. Its returned name
    // text is kept, but Execute uses it only on success.
    FManagerNameWithID = services::DataModuleMain->ClearManagerOverride();
    if (FDoOverride)
        accept();
    else
        show();
}

std::optional<QString> ManagerIDOf(const QString& managerNameWithID) {
    // lastIndexOf ignores parentheses inside the name. open < 1 rejects both a missing "(" (-1)
    // and one at position 0. For example, "Ann (Lee) (42)" gives open 10, rest "42)", close 2 and
    // the code "42", while "Bob (7" gives "7".
    const qsizetype open = managerNameWithID.lastIndexOf(QLatin1Char('('));
    if (open < 1)
        return std::nullopt;
    const QString rest = managerNameWithID.mid(open + 1);
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    return close >= 1 ? rest.left(close) : rest;
}

bool ManagerOverride::Execute(QWidget* owner, int operation, QString& managerID, QString& managerName,
                              const QString& groupList) {
    ManagerOverride form(owner, operation, groupList);
    if (!form.ShowModal()) {
        managerID.clear();
        managerName.clear();
        return false;
    }
    managerName = form.ManagerNameWithID();
    // When no code is found, managerID keeps the value passed in.
    if (const std::optional<QString> id = ManagerIDOf(managerName))
        managerID = *id;
    return true;
}

} // namespace touch
