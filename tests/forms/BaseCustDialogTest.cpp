// The pop-up dialog base: the closing rule, the sizes for modal and
// non-modal use, the first input's focus and the keys between inputs.

#include "framework/forms/TvqBaseCustDialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

struct Inputs {
    QWidget* panel;
    QLineEdit* first;
    QLineEdit* second;
    QTextEdit* memo;
};

Inputs addInputs(TvqBaseCustDialog& d, const char* panelName)
{
    d.pnlMain->show();
    auto* panel = new QWidget(d.pnlMain);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto* layout = new QVBoxLayout(panel);
    // Created in tab order: first, memo, second.
    Inputs in{panel, new QLineEdit(panel), nullptr, nullptr};
    in.memo = new QTextEdit(panel);
    in.second = new QLineEdit(panel);
    layout->addWidget(in.first);
    layout->addWidget(in.memo);
    layout->addWidget(in.second);
    auto* outer = new QVBoxLayout(d.pnlMain);
    outer->addWidget(panel);
    return in;
}

void showAndWait(TvqBaseCustDialog& d)
{
    d.show();
    d.activateWindow();
    (void)QTest::qWaitForWindowActive(&d);
}

} // namespace

TEST(BaseCustDialog, TheOwnersCancelActionMayVetoTheClose)
{
    TvqBaseCustDialog d;
    QAction cancel;
    bool confirm = false;
    int asked = 0;
    QObject::connect(&cancel, &QAction::triggered, [&] {
        ++asked;
        d.CloseConfirmed = confirm;
    });
    d.CancelAction = &cancel;
    showAndWait(d);
    d.close();
    EXPECT_TRUE(d.isVisible()) << "the action did not confirm";
    EXPECT_EQ(asked, 1);
    confirm = true;
    d.btnCancel()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(asked, 2);

    // The close button confirms by itself; a show clears the confirmation.
    showAndWait(d);
    EXPECT_FALSE(d.CloseConfirmed);
    confirm = false;
    d.BitBtn1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(asked, 2);
}

TEST(BaseCustDialog, YesAndF8RunTheBoundAction)
{
    TvqBaseCustDialog d;
    QAction yes;
    int runs = 0;
    QObject::connect(&yes, &QAction::triggered, [&] { ++runs; });
    d.btnYes->click();
    EXPECT_EQ(runs, 0) << "nothing bound";
    d.YesAction = &yes;
    d.btnYes->click();
    d.Action1->trigger();
    EXPECT_EQ(runs, 2);
}

TEST(BaseCustDialog, SizesForModalAndNonModalUse)
{
    struct Case {
        const char* what;
        QPoint modal, nonModal;
        bool shownModally;
        QSize expected;
    } cases[] = {
        {"no size kept: the designed one", {-1, -1}, {-1, -1}, false, {450, 460}},
        {"non-modal with only the modal size takes it", {500, 300}, {-1, -1}, false, {500, 300}},
        {"non-modal with its own size", {500, 300}, {640, 200}, false, {640, 200}},
        {"a half-set non-modal size counts as unset", {500, 300}, {640, -1}, false, {500, 300}},
        {"modal takes the modal size, each value when set", {-1, 320}, {640, 200}, true, {450, 320}},
    };
    for (const Case& c : cases) {
        TvqBaseCustDialog d;
        d.SetModalSize(c.modal);
        d.SetNonModalSize(c.nonModal);
        QSize seen;
        bool barShown = false, showBarShown = false;
        if (c.shownModally) {
            QTimer::singleShot(0, &d, [&] {
                seen = d.size();
                barShown = d.panButton()->isVisible();
                showBarShown = d.PanelShow->isVisible();
                d.CloseConfirmed = true;
                d.close();
            });
            d.ShowModal();
            EXPECT_TRUE(barShown && !showBarShown) << c.what;
        } else {
            d.show();
            seen = d.size();
            EXPECT_TRUE(!d.panButton()->isVisible() && d.PanelShow->isVisible()) << c.what;
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(BaseCustDialog, FocusStartsInTheInputPanelAndEnterMovesOn)
{
    TvqBaseCustDialog d;
    Inputs in = addInputs(d, "panCondition");
    showAndWait(d);
    EXPECT_EQ(QApplication::focusWidget(), in.first);
    QTest::keyClick(in.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), in.memo) << "Enter in a plain edit moves on";
    QTest::keyClick(in.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), in.memo) << "Enter in a wrapping memo stays";
    in.second->setFocus();
    QTest::keyClick(in.second, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), in.memo) << "Up moves back";
    in.first->setFocus();
    QTest::keyClick(in.first, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), in.first) << "Right in an edit moves the caret only";
}
