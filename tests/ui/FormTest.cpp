/*
 * Drives a TForm subclass as a window, as a modal dialog and as a tab page, then checks its
 * component lookup and its key preview. LoggingForm writes a word for each lifecycle hook into a
 * QStringList owned by the test, which is how a test reads the order of the calls. The form holds
 * that list by reference and still writes to it when it is destroyed, so the list has to be
 * declared before the form. A test steers closing through allowClose and closeAction, set before
 * it calls close() or sets a modal result.
 */
#include "platform/ui/Components.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupCombo.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

struct LoggingForm : TForm {
    explicit LoggingForm(QStringList& log) : log(log)
    {
        setObjectName("LoggingForm");
        auto* layout = new QVBoxLayout(this);
        // Qt's default focus chain follows creation order: edtCode, edtName, edtRemark, memo,
        // button. The key preview tests rely on it, so a control created in between would change
        // where Enter goes.
        for (const char* name : {"edtCode", "edtName", "edtRemark"}) {
            auto* e = new TEdit(this);
            e->setObjectName(name);
            layout->addWidget(e);
        }
        memo = new TMemo(this);
        memo->setObjectName("memNote");
        layout->addWidget(memo);
        ok = new QPushButton("OK", this);
        ok->setObjectName("btnOK");
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    }
    void FormCreate() override { log << "create"; }
    // FirstShow() is read inside the hook, where it still tells the first showing from a later
    // one.
    void FormShow() override { log << (FirstShow() ? "first-show" : "show"); }
    // A false canClose ends the attempt here: FormClose is not reached, and the log gets
    // "close-query" without "close".
    void FormCloseQuery(bool& canClose) override
    {
        log << "close-query";
        canClose = allowClose;
    }
    void FormClose(TCloseAction& action) override
    {
        log << "close";
        action = closeAction;
    }
    void FormDestroy() override { log << "destroy"; }
    QStringList& log;
    bool allowClose = true;
    // caHide keeps the object after a close, so a form on the stack can be shown again; caFree is
    // for forms made with new.
    TCloseAction closeAction = TCloseAction::caHide;
    TMemo* memo;
    QPushButton* ok;
};

} // namespace

TEST(Form, LifecycleHooksRunInOrderAndCloseQueryCanRefuse)
{
    QStringList log;
    // QPointer becomes null when the form is deleted, which lets the test see that caFree really
    // freed it.
    QPointer<LoggingForm> form = new LoggingForm(log);
    form->ShowAsWindow();
    // Hiding is not closing: the expected log has no "close-query" between the two showings.
    form->hide();
    form->ShowAsWindow();
    form->allowClose = false;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    form->allowClose = true;
    form->closeAction = TCloseAction::caFree;
    EXPECT_TRUE(form->close());
    // No event loop runs here, so a posted deletion would stay pending. Sending the events by hand
    // completes it before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(log, QStringList({"create", "first-show", "show", "close-query", "close-query", "close", "destroy"}));
}

TEST(Form, ShowModalReturnsTheResultOrCancelWhenClosed)
{
    QStringList log;
    LoggingForm form(log);
    // ShowModal blocks, so the click is queued first and runs once the modal loop handles timers.
    QTimer::singleShot(0, [&] { QTest::mouseClick(form.ok, Qt::LeftButton); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);

    // A refused close keeps the form running until a later result.
    form.allowClose = false;
    QTimer::singleShot(0, [&] {
        // This result meets the refusing close query, so the form stays up and the result falls
        // back to mrNone. Without that reset the modal loop could end with an answer that was
        // refused.
        form.setModalResult(mrOk);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.allowClose = true;
        form.setModalResult(mrYes);
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
}

TEST(Form, PageClosesOutOfItsTabs)
{
    QStringList log;
    QTabWidget tabs;
    auto* form = new LoggingForm(log);
    form->setCaption(QStringLiteral("销售订单"));
    form->closeAction = TCloseAction::caFree;
    form->ShowAsPage(&tabs);
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("销售订单"));
    form->setCaption(QStringLiteral("销售订单 - 修改"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("销售订单 - 修改"));
    // Taken before close(), since the plain pointer can't be used to ask whether the form still
    // exists.
    QPointer<LoggingForm> guard(form);
    form->close();
    EXPECT_EQ(tabs.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(log.contains("destroy"));
}

TEST(Form, FindsComponentsByNameClassAndTag)
{
    QStringList log;
    LoggingForm form(log);
    setTag(form.FindComponent("edtName"), 5);
    // The name is matched without regard to case: "EDTCODE" finds "edtCode".
    EXPECT_EQ(form.component<TEdit>("EDTCODE")->objectName(), "edtCode");
    EXPECT_EQ(form.FindComponent("nothing"), nullptr);
    EXPECT_EQ(componentsOfClass(&form, "TEdit").size(), 3);
    EXPECT_EQ(componentsOfClass(&form, "QLineEdit").size(), 3); // bases count
    EXPECT_EQ(className(form.memo), "TMemo");
    ASSERT_EQ(componentsWithTag(&form, 5).size(), 1);
    EXPECT_EQ(componentsWithTag(&form, 5).front()->objectName(), "edtName");
}

TEST(Form, KeyPreviewMovesBetweenInputs)
{
    QStringList log;
    LoggingForm form(log);
    form.setKeyPreview(true);
    form.ShowAsWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* code = form.component<TEdit>("edtCode");
    auto* name = form.component<TEdit>("edtName");
    auto* remark = form.component<TEdit>("edtRemark");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), remark);
    QTest::keyClick(remark, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // A control with a Tag keeps Enter; a memo keeps all its keys.
    setTag(name, 1);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), name);
    form.memo->setFocus();
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClick(form.memo, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), form.memo);
    // Off: keys stay where they are.
    form.setKeyPreview(false);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), code);
}

TEST(Form, KeyPreviewLeavesAnOpenComboListItsKeys)
{
    QStringList log;
    LoggingForm form(log);
    auto* combo = new TPopupCombo(&form);
    form.layout()->addWidget(combo);
    combo->setItems({QStringLiteral("采购部"), QStringLiteral("销售部")});
    form.setKeyPreview(true);
    form.ShowAsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    combo->setFocus();
    combo->DropDown();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Right); // stays in the combo's edit
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_TRUE(combo->isDroppedDown());
    // From the combo one move wraps round to edtCode. If the combo and the form both acted on the
    // same Enter, the focus would end on edtName.
    QTest::keyClick(combo, Qt::Key_Return); // one move, not two
    EXPECT_EQ(combo->text(), QStringLiteral("采购部"));
    // The combo is last in the focus chain: the next input is the first edit.
    EXPECT_EQ(QApplication::focusWidget(), form.FindComponent("edtCode"));
}
