// The demo account set as a new user meets it: its operator logs in, and every
// entry of his menus opens without an error, shows its buttons and closes.

#include "MainWindowFixture.h"
#include "app/Registration.h"
#include "tests/support/LogIn.h"
#include "app/menus/MenuActions.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/customreports/TvqCustomReportForm.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/messages/notes/TMsgManage.h"
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QMenu>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace orvia::testing {
namespace {

// Creates a fresh demo account set for each test, logs in through the main window as one of its
// operators or as the superuser, and drives menus and reports the way a user would. The helpers
// flatten the menu tree and the menu bar into lists of actions, count the buttons on show and
// filter the recorded message boxes down to errors. The tests trigger those actions, look at the
// window that becomes current, and compare report figures with fixed amounts or with counts read
// straight from the database. The message list is shared, so tests clear it before the step they
// judge.
class DemoTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp() returns only from that function, so
        // without this check the code below would go on with a store that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll(); // the modules' windows, as the program has them
        // The first run's account set: a demo one.
        acc = uniqueName(QStringLiteral("DEMO"));
        seed::SeedOptions options;
        // The tests that log in as "admin" pass this same constant, so the two must stay in step.
        options.superUserPassword = SuperUserPassword;
        options.demo = true;
        store->create(acc, options);
    }

    // Every entry of the menu tree, as its action.
    static QList<TAction*> treeEntries(QTreeWidget* tree)
    {
        // Parents come before their children. An item that carries no action gives a null cast and
        // is left out, but its children are still walked.
        QList<TAction*> out;
        // A std::function rather than auto, because the lambda calls itself and needs a named type
        // to capture by reference.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            if (auto* a = qobject_cast<TAction*>(item->data(0, Qt::UserRole).value<QObject*>())) out << a;
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
        return out;
    }

    // Every entry of the drop-downs of the main menu bar.
    static QList<QAction*> barEntries(QToolBar* bar)
    {
        QList<QAction*> out;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                // Hidden entries are left out because a user can't reach them. An entry with a
                // submenu isn't listed itself; only the leaves below it are.
                if (a->isSeparator() || !a->isVisible()) continue;
                if (a->menu()) walk(a->menu());
                else out << a;
            }
        };
        // isVisible() holds only while the button and its parents up to the window are shown, so
        // the main window has to be on screen before this is called.
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisible() && b->menu()) walk(b->menu());
        return out;
    }

    // Counts at every depth below the widget. A button in a hidden or closed window counts as not
    // visible, so call this while the window is still open.
    static int shownButtons(QWidget* w)
    {
        int n = 0;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) n += b->isVisible() ? 1 : 0;
        return n;
    }

    // Reads everything recorded since the last clear of boxes.requests. A caller that doesn't
    // clear first would blame an earlier entry's message on the current one.
    QStringList errors() const
    {
        QStringList out;
        for (const MessageRequest& r : boxes.requests) {
            // The rights window refuses the rights of a system he does not
            // administer (its first system may be one): a refusal, not a fault.
            if (r.text.contains(u"的权限管理员")) continue;
            // Either sign is enough: an error caption, or error wording under another caption.
            // Other messages, such as plain notices, are not reported.
            if (r.caption == captionError() || r.text.contains(u"出错") || r.text.contains(u"错误")) out << r.text;
        }
        return out;
    }
};

// Works in two passes, first over the menu tree by object code, then over the menu bar by action.
// Most checks are EXPECTs, so one bad entry is reported and the walk continues with the next.
TEST_P(DemoTest, EveryMenuEntryOfTheDemoOperatorOpensWithItsButtonsShownAndCloses)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(seed::seeded::OperatorLoginId));
    QCoreApplication::processEvents();

    // The menu tree.
    const QList<TAction*> objects = treeEntries(m.MenuTree());
    // Sorted only to make the failure message readable; the checks don't depend on the order.
    QStringList codes;
    for (TAction* a : objects) codes << menuObjectCode(a);
    codes.sort();
    // The receipts among what the modules file for him; the system's stand-in invoice kind, which opens
    // nothing, is filed nowhere (the sales invoices are the sales module's "TBB003").
    EXPECT_TRUE(codes.contains(QStringLiteral("TBC001")) && !codes.contains(QString::fromLatin1(seed::seeded::SalesInvoice))) << codes.join(u',').toStdString();
    EXPECT_GE(m.MenuTree()->topLevelItemCount(), 2) << "采购管理 and 销售管理";
    saveScreenshot(&m, QStringLiteral("demo-main-window"));

    // Codes without a window are gathered and judged after the loop, so that one run names them
    // all.
    QStringList withoutWindow;
    for (TAction* a : objects) {
        const QString code = menuObjectCode(a);
        const QMetaObject* window = nullptr;
        // A code the registry throws on is treated like one it returns null for: window stays null
        // and the code is noted.
        try {
            window = GetBillClass(code);
        } catch (const Exception&) {
        }
        if (!window) {
            withoutWindow << code;
            continue;
        }
        boxes.requests.clear();
        // A window that asks for its condition as it opens is answered with Cancel.
        QTimer asks;
        // A modal dialog keeps Execute() from returning until it is closed, so the answer has to
        // come from a timer that fires inside the dialog's own event loop.
        asks.setInterval(20);
        QObject::connect(&asks, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // close() comes first for any kind of modal window; reject() then follows for a
                // dialog, so that one whose close event held it open still ends as cancelled.
                modal->close();
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            }
        });
        asks.start();
        a->Execute();
        QCoreApplication::processEvents();
        // Keeps the event loop running for about three ticks of the 20 ms timer, so a dialog that
        // appears only after Execute() has returned is answered too.
        QTest::qWait(60);
        asks.stop();
        EXPECT_TRUE(errors().isEmpty()) << code.toStdString() << ": " << errors().join(u" | ").toStdString();
        TvqRootForm* form = m.GetCurrentForm();
        // The price query asks for its products as it opens and, given none, closes itself.
        if (code == u"TAF068_6") {
            // Another form may be current at this point, so the check is that the current one is
            // not of this entry's class. Comparing meta-object pointers works because each class
            // has exactly one.
            EXPECT_TRUE(!form || form->metaObject() != window) << code.toStdString();
            continue;
        }
        // Fatal, because the lines below dereference the form.
        ASSERT_NE(form, nullptr) << code.toStdString();
        EXPECT_TRUE(form->isVisible()) << code.toStdString();
        // A window that carries its work on bars of its own (the facility desk, the meter register) hides the operate bar.
        if (auto* standard = qobject_cast<TvqStandardForm*>(form)) {
            // For these two codes the expectation turns round: the operate bar must be hidden, and
            // the buttons are counted over the whole form instead.
            const bool ownBars = code == u"TDG003" || code == u"TCG003";
            EXPECT_EQ(standard->OperateBar()->isVisible(), !ownBars) << code.toStdString();
            EXPECT_GT(shownButtons(ownBars ? static_cast<QWidget*>(form) : standard->OperateBar()), 0) << code.toStdString();
        }
        // Closed before the next entry runs, so that the next look at the current form doesn't
        // find this one.
        EXPECT_TRUE(form->close()) << code.toStdString();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(withoutWindow.isEmpty()) << withoutWindow.join(u',').toStdString() << " open nothing";

    // The main menu bar: what ends the session (lock, log in again, leave)
    // is left out; a window opens as a tab, a dialog modally.
    const QStringList endsTheSession{QStringLiteral("ActShowProtect"), QStringLiteral("ActReLoadSystem"),
                                     QStringLiteral("actShutdown")};
    int opened = 0;
    for (QAction* a : barEntries(m.MenuBar())) {
        if (endsTheSession.contains(a->objectName())) continue;
        const std::string name = a->objectName().toStdString() + " " + a->text().toStdString();
        boxes.requests.clear();
        QPointer<QWidget> dialog;
        int dialogButtons = 0;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The timer may see the same dialog on several ticks. Only the first is used, as a
            // later count could find the buttons already hidden and overwrite the good number with
            // 0.
            if (!modal || modal == dialog) return;
            dialog = modal;
            // Counted before close(), since the buttons of a closed dialog are no longer visible.
            dialogButtons = shownButtons(modal);
            modal->close();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        });
        watch.start();
        // Remembered so that an entry which opens no new page can be told from one that does: the
        // current form is then still the same.
        TvqRootForm* before = m.GetCurrentForm();
        a->trigger();
        QCoreApplication::processEvents();
        watch.stop();
        EXPECT_TRUE(errors().isEmpty()) << name << ": " << errors().join(u" | ").toStdString();
        if (dialog) {
            EXPECT_GT(dialogButtons, 0) << name;
            ++opened;
            continue;
        }
        TvqRootForm* form = m.GetCurrentForm();
        // A stand-in another test of this binary registered is not the program's window.
        if (form && QByteArray(form->metaObject()->className()).contains("TTest")) continue;
        if (form && form != before) {
            ++opened;
            EXPECT_TRUE(form->isVisible()) << name;
            EXPECT_GT(shownButtons(form), 0) << name;
            // isHidden() asks about the bar itself, so a window that put its operate bar away is
            // excused, while a bar left on show must have buttons.
            if (auto* standard = qobject_cast<TvqStandardForm*>(form); standard && !standard->OperateBar()->isHidden())
                EXPECT_GT(shownButtons(standard->OperateBar()), 0) << name;
            if (m.IsClosableForm(form)) EXPECT_TRUE(form->close()) << name;
            QCoreApplication::processEvents();
        }
    }
    // Keeps the loop from passing by doing nothing: at least six entries must have opened a dialog
    // or a page.
    EXPECT_GT(opened, 5);
    m.ConfirmClose = false;
}

TEST_P(DemoTest, TheCodeTableOfTheConfigurationMenuShowsItsButtons)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QAction* invoiceTypes = nullptr;
    // Searches the visible leaves only, so an entry that exists but is hidden also leaves the
    // pointer null and fails the assertion.
    for (QAction* a : barEntries(m.MenuBar()))
        if (a->objectName() == u"ActTAS022") invoiceTypes = a;
    ASSERT_NE(invoiceTypes, nullptr) << "发票类型 under 设置";
    boxes.requests.clear();
    invoiceTypes->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u" | ").toStdString();
    // The cast gives null both when no form is open and when the form is of another kind, so one
    // assertion covers the two cases.
    auto* form = qobject_cast<TvqStandardForm*>(m.GetCurrentForm());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ObjectNo, 0) << "a form without object";
    EXPECT_TRUE(form->OperateBar()->isVisible());
    QStringList shown;
    for (QToolButton* b : form->OperateBar()->findChildren<QToolButton*>())
        if (b->isVisible()) shown << b->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("新增"))) << shown.join(u',').toStdString();
    saveScreenshot(&m, QStringLiteral("code-table-with-buttons"));
    m.ConfirmClose = false;
}

// The report windows stand in the custom reports' menu, ahead of the custom
// report kinds, and not among the external units.
TEST_P(DemoTest, TheReportWindowsAreFiledInTheCustomReportsMenu)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    // A catalogue that isn't on the bar gives an empty list, which then fails the index check for
    // the reports.
    const auto entries = [&m](const char* catalogue) {
        QStringList out;
        if (auto* menu = m.MenuBar()->findChild<QMenu*>(QString::fromLatin1(catalogue)))
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) out << a->text();
        return out;
    };
    const QStringList reports = entries("Catalog6"), units = entries("Catalog21");
    const QStringList kinds = [&m] {
        QStringList out;
        for (TAction* a : m.CustomReportActions()->actions()) out << a->text();
        return out;
    }();
    // Needed before kinds.front() below, which must not be called on an empty list.
    ASSERT_FALSE(kinds.isEmpty());
    for (const QString& report : {QStringLiteral("全面预算统计表"), QStringLiteral("自定义报表统计表台面"), QStringLiteral("自定义动态报表")}) {
        // indexOf() gives -1 for a missing report, and -1 would pass the "stands before" check on
        // the next line, so presence is tested on its own.
        EXPECT_GE(reports.indexOf(report), 0) << report.toStdString() << " in " << reports.join(u',').toStdString();
        EXPECT_LT(reports.indexOf(report), reports.indexOf(kinds.front())) << report.toStdString();
        EXPECT_FALSE(units.contains(report)) << report.toStdString();
    }
    m.ConfirmClose = false;
}

// The demo's dynamic report "利润简表" over the two months before the demo was
// made: income and cost of its vouchers, and their difference, without an error.
TEST_P(DemoTest, TheProfitReportShowsTheDemosIncomeAndCost)
{
    open(QStringLiteral("admin"), SuperUserPassword);
    // Built directly instead of through a menu, so the test itself supplies the data module, the
    // size and the Initialize() call before showing it.
    modules::dynamic::TDynamicReportViewForm view(nullptr, QStringLiteral("0100"), QStringLiteral("N3540"));
    view.setDataModule(dm.get());
    view.resize(1000, 600);
    view.Initialize();
    view.show();
    const QDate today = BusinessClock::currentDate(), month(today.year(), today.month(), 1);
    // Counting from the first of the month keeps addMonths() from clamping the day, and it crosses
    // the year correctly: in January 2024 the two dates are 2023-11-01 and 2023-12-01.
    view.dtpBegin->setDate(month.addMonths(-2));
    view.dtpEnd->setDate(month.addMonths(-1));
    boxes.requests.clear();
    QSignalSpy finished(&view, &TvqReportFormExtend::reportFinished);
    view.Action(QStringLiteral("actQuery"))->Execute();
    // The report may finish inside Execute(). wait() looks only for a further signal and would
    // then time out, so the spy is checked for an earlier one first.
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    // Gives the view's timer up to 100 times 50 ms, five seconds, to stop before the grid is read.
    for (int i = 0; i < 100 && view.Timer->isActive(); ++i) QTest::qWait(50);
    // Stricter than errors(): any message box at all fails the report.
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
    // The grid's month columns are named this way, for example "202311", so these strings serve as
    // field names below.
    const QStringList months{month.addMonths(-2).toString(QStringLiteral("yyyyMM")), month.addMonths(-1).toString(QStringLiteral("yyyyMM"))};
    // Locate() moves the grid to the row, and the fields are then read from it. The bracketed
    // texts show in a failure whether the row or the column was absent.
    const auto cells = [&](const char* item) {
        QStringList out;
        if (!view.GridConnect.Locate(QStringLiteral("ID"), Variant(QString::fromLatin1(item)))) return QStringList{QStringLiteral("(no row)")};
        for (const QString& f : months) out << (view.GridConnect.FindField(f) ? view.GridConnect.FieldByName(f).DisplayText() : QStringLiteral("(no field)"));
        return out;
    };
    // The three rows must agree month by month: 56,000 less 41,000 is 15,000, and 72,000 less
    // 53,000 is 19,000.
    EXPECT_EQ(cells("RN3540"), QStringList({"56,000.00", "72,000.00"})) << "营业收入";
    EXPECT_EQ(cells("RN3541"), QStringList({"41,000.00", "53,000.00"})) << "营业成本";
    EXPECT_EQ(cells("RN3542"), QStringList({"15,000.00", "19,000.00"})) << "毛利";
}

TEST_P(DemoTest, TheDemoOperatorCountsTheObjectsOfEachSystemInTheCustomReport)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(seed::seeded::OperatorLoginId));
    TAction* kind = m.CustomReportActions()->findAction(QStringLiteral("actDEMO01"));
    ASSERT_NE(kind, nullptr) << "对象清单 in the custom-report menu of every operator";
    EXPECT_EQ(kind->text(), u"对象清单");
    kind->Execute();
    auto* form = qobject_cast<TvqCustomReportForm*>(m.GetCurrentForm());
    ASSERT_NE(form, nullptr);
    QStringList cells;
    for (const auto& g : form->ConditionCells) cells << g->FieldName;
    // Pins the order as well as the names, because the first cell is addressed by its index below.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("ObjectName"), QStringLiteral("WithStopped")}));
    EXPECT_TRUE(form->Action(QStringLiteral("actQuery"))->isVisible());
    qobject_cast<QLineEdit*>(form->ConditionCells[0]->InputControl.data())->setText(QStringLiteral("采购"));
    QSignalSpy finished(form, &TvqReportFormExtend::reportFinished);
    form->actQueryExecute();
    ASSERT_TRUE(finished.wait(20000));
    // The expected figure comes from the tables, not the report. The inner joins drop objects
    // without a module or system, and the filter repeats the name typed into the form.
    const QString filed = scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM VAS030_01 V INNER JOIN TAS067 M ON M.ObjectNo = V.ObjectNo "
                                                         "INNER JOIN TAF201 S ON S.SysNo = M.SysNo "
                                                         "WHERE V.ObjectName LIKE '%采购%' AND V.StopUseState = 1"));
    // With no matching object, an empty report could agree with the query and prove nothing.
    ASSERT_GT(filed.toInt(), 0);
    const int count = form->TotalItems.IndexOf(QStringLiteral("Cnt"));
    ASSERT_GE(count, 0);
    // The root node carries the total over all systems, which is why it is compared with a count
    // that isn't grouped.
    EXPECT_EQ(form->Pages->GetActiveNode()->Root()->GetValue(count).toString(), filed) << "the objects in use with the name";
    m.ConfirmClose = false;
}

// Every custom report shows 导出 on its bar, as its rights make it visible; the
// customers' monthly sales name the products their lines sold.
TEST_P(DemoTest, EveryCustomReportOffersItsExportAndTheSalesKindNamesItsProducts)
{
    TMainForm& m = open(QStringLiteral("caigou"), seededPassword(seed::seeded::OperatorLoginId));
    const auto barTexts = [](TvqStandardForm& form) {
        QStringList shown;
        for (QToolButton* b : form.OperateBar()->findChildren<QToolButton*>())
            if (b->isVisible()) shown << b->text();
        return shown;
    };
    int kinds = 0;
    for (TAction* kind : m.CustomReportActions()->actions()) {
        // This action sits in the same list as the report kinds but is not one of them, so it is
        // neither opened nor counted.
        if (kind->objectName() == u"actSetReadMan") continue;
        ++kinds;
        kind->Execute();
        auto* form = qobject_cast<TvqCustomReportForm*>(m.GetCurrentForm());
        ASSERT_NE(form, nullptr) << kind->text().toStdString();
        EXPECT_TRUE(barTexts(*form).contains(QStringLiteral("导出"))) << kind->text().toStdString() << ": " << barTexts(*form).join(u',').toStdString();
        EXPECT_FALSE(barTexts(*form).contains(QStringLiteral("打印"))) << kind->text().toStdString();
    }
    EXPECT_GE(kinds, 3) << "对象清单, 客户月销售汇总 and 库存清单";

    TAction* sales = m.CustomReportActions()->findAction(QStringLiteral("actRK3581"));
    ASSERT_NE(sales, nullptr);
    sales->Execute();
    auto* form = qobject_cast<TvqCustomReportForm*>(m.GetCurrentForm());
    ASSERT_NE(form, nullptr);
    // The widest range, 2000 to 2099, takes in every sale, as the row count at the end is compared
    // with a query that has no date limit. Cells that hold no date keep their defaults.
    for (const auto& cell : form->ConditionCells)
        if (auto* date = qobject_cast<QDateTimeEdit*>(cell->InputControl.data()))
            date->setDate(cell->FieldName == u"BeginDt" ? QDate(2000, 1, 1) : QDate(2099, 12, 31));
    QSignalSpy finished(form, &TvqReportFormExtend::reportFinished);
    form->actQueryExecute();
    ASSERT_TRUE(finished.wait(20000));
    TReportRecordNode& node = *form->Pages->GetActiveNode();
    // Opens the deepest level, so that the grid holds the single sales lines and not just their
    // groups.
    node.PressLevel(node.LevelCount());
    TDataSet& grid = form->GridConnect;
    const TField* product = grid.FindField(QStringLiteral("PrdWithinNo"));
    ASSERT_NE(product, nullptr);
    int lines = 0;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        // Rows without a product, such as group rows, are not sales lines and must not enter the
        // count.
        if (product->IsNull() || product->AsString().trimmed().isEmpty()) continue;
        ++lines;
        const QString name = scalarText(acc, QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '%1'").arg(product->AsString().trimmed()));
        ASSERT_FALSE(name.isEmpty());
        // The field stores the product's number but has to display its name, so the stored value
        // is used for the lookup and the displayed one for the comparison.
        EXPECT_EQ(product->DisplayText(), name) << "the product " << product->AsString().toStdString();
    }
    // One grid row is expected for each sales line that has a header.
    EXPECT_EQ(QString::number(lines), scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TBC004 L INNER JOIN TBC003 M ON M.BlKindNo = L.BlKindNo "
                                                                    "AND M.BlNo = L.BlNo")));
    m.ConfirmClose = false;
}

// The office clerk's "发送信息" opens the short-message manager as a page of
// the main window, where he starts a conversation with the seller, and his
// "浏览信息" shows the notes he sent or received.
TEST_P(DemoTest, TheOfficeClerkOpensHisShortMessagesAndNotesFromTheMainWindow)
{
    TMainForm& m = open(QStringLiteral("wenyuan"), seededPassword(seed::seeded::MessagesOperatorLoginId));
    for (const char* name : {"NoteSend", "NoteRecv"}) {
        TAction* a = m.WindowActions()->findAction(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << name;
    }
    boxes.requests.clear();
    m.WindowActions()->findAction(QStringLiteral("NoteSend"))->Execute();
    auto* manage = qobject_cast<modules::messages::TMsgManage*>(m.GetCurrentForm());
    ASSERT_NE(manage, nullptr) << errors().join(u" | ").toStdString();
    manage->StartConversations({QStringLiteral("0015")}, QStringLiteral("下午来取样品"));
    // Checks the stored row, with the clerk as 0017 and the seller as 0015, and not merely that
    // the page accepted the text.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT COUNT(*) FROM TDA001 WHERE SendManNo = '0017' AND ReceiveManNo = '0015' AND Sn = 1")), u"1");

    // Starts at -1 so that a callback that never ran can't be taken for a window showing no notes.
    int notes = -1;
    // Has to be in place before the action runs, since the modal window holds up Execute() until
    // this callback closes it.
    ModalAnswer<modules::messages::TNoteRecvForm> answer([&](modules::messages::TNoteRecvForm& form) {
        notes = form.NoteCount();
        form.close();
    });
    m.WindowActions()->findAction(QStringLiteral("NoteRecv"))->Execute();
    EXPECT_EQ(answer.Answered, 1);
    EXPECT_EQ(notes, 0) << "the demo's notes are between other employees";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u" | ").toStdString();
}

// TEST_P only defines the tests; they run once they are instantiated with parameters, here the two
// database backends.
ORVIA_BOTH_BACKENDS(DemoTest);

} // namespace
} // namespace orvia::testing
