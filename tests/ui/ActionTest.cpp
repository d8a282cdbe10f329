/*
 * Checks when an action runs, shows or is refused, depending on keyboard focus, the rights given
 * to its form, its tag, and the hooks on the action and its list. The tests build BillForm objects
 * whose handlers only count their runs, then compare the counters after a key, a click or a direct
 * call. Rights enter through setRights on the form and reach the actions from there. Tests that
 * send keys to a form call activate first, since shortcuts depend on the active window and the
 * focused widget.
 */
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Answers purely by membership in the given set, so a test states exactly which tags are held.
// With {7}, hasRight(1) is false.
class FakeRights : public IRights {
public:
    explicit FakeRights(QSet<int> held) : m_held(std::move(held)) {}
    bool hasRight(int tag) const override { return m_held.contains(tag); }

private:
    QSet<int> m_held;
};

// A form with an edit and the usual save and new actions.
struct BillForm : TForm {
    BillForm()
    {
        auto* layout = new QVBoxLayout(this);
        edit = new TEdit(this);
        layout->addWidget(edit);
        actions = new TActionList(this, "ActionList");
        // The two tags differ: post needs no right, while append needs right 1. A rights set
        // without 1 therefore takes away append and leaves post.
        post = actions->addAction("actPost", QStringLiteral("确定"), TagNoRightNeeded, QKeySequence(Qt::Key_F8));
        append = actions->addAction("actAppend", QStringLiteral("新增"), 1, QKeySequence(Qt::Key_F2));
        post->OnExecute = [this](TAction*) { ++posts; };
        append->OnExecute = [this](TAction*) { ++appends; };
    }
    TEdit* edit;
    TActionList* actions;
    TAction* post;
    TAction* append;
    int posts = 0;
    int appends = 0;
};

// Focus is set only once the window is active, and the last event pass delivers what is still
// queued before a key is sent. The return type must stay void because ASSERT_TRUE returns from the
// function when it fails.
void activate(QWidget* window, QWidget* focus)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    focus->setFocus();
    QApplication::processEvents();
}

} // namespace

TEST(Actions, F8FiresSaveOfTheActiveFormOnly)
{
    // Both forms carry an F8 action and both are shown, so only the active window can decide which
    // one saves.
    BillForm form, other;
    form.ShowAsWindow();
    other.ShowAsWindow();
    activate(&form, form.edit);
    QTest::keyClick(form.edit, Qt::Key_F8);
    EXPECT_EQ(form.posts, 1);
    EXPECT_EQ(other.posts, 0);

    activate(&other, other.edit);
    QTest::keyClick(other.edit, Qt::Key_F8);
    EXPECT_EQ(form.posts, 1) << "an inactive form must not save";
    EXPECT_EQ(other.posts, 1);
}

TEST(Actions, ShortcutsFollowThePageThatHasTheFocus)
{
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* tabs = new QTabWidget(&main);
    auto* elsewhere = new TEdit(&main);
    layout->addWidget(tabs);
    layout->addWidget(elsewhere);
    auto* first = new BillForm;
    auto* second = new BillForm;
    first->ShowAsPage(tabs);
    second->ShowAsPage(tabs);
    activate(&main, second->edit);
    QTest::keyClick(second->edit, Qt::Key_F8);
    EXPECT_EQ(second->posts, 1);
    EXPECT_EQ(first->posts, 0);

    // This edit shares the window with both pages but lies outside them, so an active window alone
    // is not enough to fire F8.
    elsewhere->setFocus();
    QTest::keyClick(elsewhere, Qt::Key_F8);
    EXPECT_EQ(second->posts, 1) << "focus outside the page: no save";
}

TEST(Actions, MissingRightHidesActionAndDisarmsItsShortcut)
{
    BillForm form;
    FakeRights rights({7});
    form.setRights(&rights);
    activate(&form, form.edit);
    EXPECT_FALSE(form.append->isVisible());
    QTest::keyClick(form.edit, Qt::Key_F2);
    EXPECT_EQ(form.appends, 0);
    // Running it from code is refused as well.
    form.append->setVisible(true);
    // Showing the action by hand does not give back the right. Execute reports false and trigger,
    // the Qt route, runs no handler either.
    EXPECT_FALSE(form.append->Execute());
    form.append->trigger();
    EXPECT_EQ(form.appends, 0);
    // Actions that need no right stay.
    EXPECT_TRUE(form.post->isVisible());
    QTest::keyClick(form.edit, Qt::Key_F8);
    EXPECT_EQ(form.posts, 1);
}

TEST(Actions, MenusAndToolButtonsFollowTheirActions)
{
    BillForm form;
    QMenu menu;
    menu.addAction(form.append);
    menu.addAction(form.post);
    auto* button = new TToolButton(&form);
    button->setAction(form.append);
    // A child widget counts as visible only once its window is shown, so this must come before the
    // check on the button.
    form.show();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("新增"));
    FakeRights none({});
    form.setRights(&none);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(form.append->isVisible()); // the menu entry goes with it
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.appends, 0);
    FakeRights all({1});
    // New rights replace the old ones and are applied at once: the empty set hid the button, {1}
    // brings it back.
    form.setRights(&all);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.appends, 1);
}

TEST(Actions, HeldRightShowsActionAndHiddenTagHidesForEverybody)
{
    BillForm form;
    auto* secret = form.actions->addAction("actSecret", "x", TagHidden);
    // The set holds TagHidden itself, which shows that this tag hides the action even from a user
    // who has it.
    FakeRights rights({1, TagHidden});
    form.setRights(&rights);
    activate(&form, form.edit);
    EXPECT_TRUE(form.append->isVisible());
    QTest::keyClick(form.edit, Qt::Key_F2);
    EXPECT_EQ(form.appends, 1);
    EXPECT_FALSE(secret->isVisible());
    EXPECT_FALSE(secret->Execute());

    // Lists and actions made after the rights were handed over follow them.
    auto* later = new TActionList(&form, "NewMenuActionList");
    EXPECT_TRUE(later->addAction("actHeld", "a", 1)->isVisible());
    EXPECT_FALSE(later->addAction("actMissing", "b", 9)->isVisible());
}

TEST(Actions, ListHookRunsFirstAndMayStopTheAction)
{
    BillForm form;
    QStringList log;
    // The hook sees both actions, so both names are logged. Returning true for actAppend makes its
    // Execute give false and leaves its counter at 0.
    form.actions->OnExecute = [&](TAction* a) {
        log << a->objectName();
        return a->objectName() == "actAppend"; // handled: do not run
    };
    EXPECT_TRUE(form.post->Execute());
    EXPECT_FALSE(form.append->Execute());
    EXPECT_EQ(log, QStringList({"actPost", "actAppend"}));
    EXPECT_EQ(form.posts, 1);
    EXPECT_EQ(form.appends, 0);
}

TEST(Actions, UpdatePassAndDisabledActions)
{
    BillForm form;
    bool editing = false;
    // The flag is captured by reference, so the same handler disables the action in the first pass
    // and enables it in the second.
    form.post->OnUpdate = [&](TAction* a) { a->setEnabled(editing); };
    form.actions->UpdateActions();
    EXPECT_FALSE(form.post->Execute());
    editing = true;
    form.UpdateActions(); // every list of the form
    EXPECT_TRUE(form.post->Execute());
    EXPECT_EQ(form.posts, 1);
    // The lookup ignores case: ACTPOST finds actPost.
    EXPECT_EQ(form.actions->findAction("ACTPOST"), form.post);
}
