// The standard report window over a seeded account set on each backend, with
// the two sample heirs: rights on its actions, the report thread and its
// guard, pages, levels, sorting, merging, the export and the column cache.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/reports/ReportFormFixture.h"
#include "tests/forms/reports/SampleReports.h"

#include "modules/reports/units/TExteriorUnitReportForm.h"
#include "framework/forms/query/TFrameSelectVisibleBox.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/reports/TCollectConSettingForm.h"
#include "framework/forms/reports/TCustomShowForm.h"
#include "modules/reports/custom/TVQGovernReportForm.h"
#include "framework/forms/reports/TQueryConSettingForm.h"
#include "framework/controls/lookup/TVQSelectListBox.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TVQCollectConditionForm.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/reports/TVQUnitedColumnForm.h"
#include "framework/forms/reports/TReportReViewDialog.h"
#include "framework/forms/reports/TLoadReportDataDlg.h"
#include "framework/forms/reports/TvqReportStoreDialogs.h"
#include "framework/forms/reports/TReportEditForm.h"
#include "framework/forms/reportlayout/TConditionStepPage.h"
#include "framework/forms/reportlayout/TFoldingSection.h"
#include "framework/forms/reportlayout/TLayoutOverview.h"
#include "framework/forms/reportlayout/TConditionValueWindow.h"
#include "framework/forms/reportlayout/TLayoutWizard.h"
#include "framework/forms/reportlayout/TSummaryStepPage.h"
#include "framework/forms/query/TFrameSelectFixedBox.h"
#include "framework/dialogs/TdlgSetListField.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/CopyPastGrid.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "framework/forms/reports/TInnerReportData.h"
#include "framework/forms/reports/TTrendChartWindow.h"
#include "framework/forms/reports/TVQReportShowBlNoFm.h"
#include "framework/data/ado/TReportStore.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/ReportList.h"
#include "framework/reports/TrendSeries.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/reports/TRecordNodeTree.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/forms/TObjectSourceFrom.h"
#include "tests/forms/PdfText.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/interfaces/ValueListViewer.h"
#include "platform/ui/Action.h"
#include "platform/ui/Form.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/grid/GridTitleLook.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextEdit>
#include <QKeyEvent>
#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QWheelEvent>
#include <QToolBar>
#include <QToolButton>
#include <atomic>
#include <future>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The operation bar's handle rows, empty: the columns BuildButtons reads.
void makeHandleRows(TDataSet& rows)
{
    // Callers fill these rows by position with nine values, so the order here is a contract: six
    // text columns first, then the three integers. In {"4", "290", "903", ...} the second value
    // lands in PHandleNo and makes the row a child of handle 290. A column inserted in the middle
    // would shift the rows of the callers without any compile error.
    for (const char* f : {"ID", "PHandleNo", "HandleNo", "HandleName", "ButtonMark", "ButtonType"})
        rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
    // These three are integers because the rows pass plain numbers for them; ListSn comes last and
    // carries the position among the buttons.
    for (const char* f : {"IfRightList", "IfListHandleColumnbreak", "ListSn"})
        rows.FieldDefs().Add(QString::fromLatin1(f), ftInteger);
    // The field definitions take effect with this call, so rows can be appended only after it.
    rows.CreateDataSet();
}

// Adds two readers of a finished report to the fixture. One walks the rows the grid holds at the
// moment, the other asks the root of the active page's tree. A test that needs the total without
// regard to folded levels uses the second; a test about what the user sees uses the first.
class ReportFormTest : public ReportFormFixture {
protected:
    // The grid's rows: group rows by the column of their level, detail rows by a field.
    static QStringList shown(TvqReportFormExtend& form, const char* detailField = "CustName")
    {
        // The list is laid out so that a row's RcdFlg minus one is its index: flag 1 is the grand
        // total and reads "totalsum", flag 2 the first group field, flag 3 the second. With the
        // grouping "CustName,BillDtE_D_Nm2" a row flagged 3 is read from BillDtE_D_Nm2.
        QStringList levels{QStringLiteral("totalsum")};
        levels << form.Pages->GroupFieldList.split(QLatin1Char(','));
        QStringList out;
        TDataSet& grid = form.GridConnect;
        // The walk leaves the cursor behind the last row, so a caller that needs a current record
        // must position the grid again. The dataset holds the page of rows on screen and not the
        // whole tree, which is why the fixture gives its forms a size that lets the small samples
        // fit.
        for (grid.First(); !grid.Eof(); grid.Next()) {
            const int flag = grid.FieldByName("RcdFlg").AsInteger();
            // Flag 100 marks a detail row, which has no level column of its own and is read from
            // the field the caller names. value() returns an empty string for a flag beyond the
            // levels, where the index operator would read out of range.
            const QString field = flag == 100 ? QString::fromLatin1(detailField) : levels.value(flag - 1);
            out << grid.FieldByName(field).AsString();
        }
        return out;
    }

    static QString totalOf(TvqReportFormExtend& form, const char* field)
    {
        // The total is read from the tree and not from the grid, so it does not depend on which
        // levels are open or which page of rows is loaded. The position of a value in the node is
        // the position of its field in TotalItems.
        TGroupNode* root = form.Pages->GetActiveNode()->Root();
        return root->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toString();
    }
};

// Rights reach the actions in two steps: the handle rows name the actions they stand for, and
// SetPope then puts the handle's number into the action's tag and shows or hides it. The test
// seeds one handle for a single action and one that names two.
TEST_P(ReportFormTest, ActionsFollowTheObjectsHandles)
{
    // ButtonMark may list several action names separated by commas, so handle 9029 covers both
    // exports with one row.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9028', '制表', 'actQuery'), "
                          "('9029', '导出', 'actExportExcel,actExportXML')"));
    // A handle counts for a report once it is also assigned to the report's object. Both %1 places
    // take the same object number, since arg() replaces all occurrences of the lowest place
    // marker.
    direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo) VALUES (%1, '9028'), (%1, '9029')").arg(ReportObject));
    auto form = make<TSampleSalesReport>();
    // The rows above must be in the tables before this call, which matches them with the form's
    // actions.
    form->SetPope();
    EXPECT_TRUE(form->Action("actQuery")->isVisible());
    // The tag is the link back from the action to its handle: 9028 is the HandleNo of the row
    // whose ButtonMark is actQuery.
    EXPECT_EQ(form->Action("actQuery")->Tag(), 9028);
    EXPECT_TRUE(form->Action("actExportExcel")->isVisible());
    EXPECT_TRUE(form->Action("actExit")->isVisible()); // negative tags are never rights-controlled
    // No handle names the print action: hidden even from the super user.
    EXPECT_EQ(form->Action("ActMunePrint")->Tag(), -2);
    EXPECT_FALSE(form->Action("ActMunePrint")->isVisible());
    EXPECT_TRUE(form->MayConfigureQuery);
    // A description the help centre lacks asks whether to open the object's help instead.
    boxes.answers = {IDNO};
    // The question is asked and answered inside Execute, so the answer has to be queued before it.
    // With IDNO the help is not opened and the test ends at the recorded question.
    form->Action("VQ_2_ActTYHandleDescr")->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该对象没有通用操作说明，是否进入帮助中心？"));
}

// Follows one relation from the tables to both menus that show it: the popup of the related
// objects and the drop-down of the "其它" button. It also covers the rights that SetOperateBarMenus
// takes away when the bar has no button for them.
TEST_P(ReportFormTest, TheBarsMenusTakeTheRelatedObjectsAndTheConfigureMenu)
{
    // The report's code relates one object of the product.
    RegisterBillClass(QStringLiteral("TRP"), &TRelatedSalesReport::staticMetaObject);
    // A system of its own for the two objects, tied to product P9. The product list of the data
    // module below names the same product.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, NoPath, ListSn, StopUseState, IfDisplayInMenu, PrdNo) "
                          "VALUES ('T9', 'T9', '测试系统', '/T9/', 1, 1, 1, 'P9')"));
    // Each turn makes one bill kind with its object and places the object in system T9. TRP is the
    // report itself, TKA the object it is to be related to.
    for (const auto& [kind, object, name] : {std::tuple{"TRP", ReportObject, "相关报表"}, std::tuple{"TKA", 9301, "关联甲"}}) {
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState, IfDisplayInMenu) VALUES ('%1', '%2', %3, 1, 0)")
                   .arg(QString::fromLatin1(kind), QString::fromUtf8(name))
                   .arg(object));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'T9', 1)").arg(object));
    }
    // The relation runs from the report's kind TRP to TKA, so the popup of a TRP report offers TKA
    // and not itself.
    direct(QStringLiteral("INSERT INTO TAS113 (BlKindNO, BasedKindNo, RelevancyObjectType, ListSn) VALUES ('TRP', 'TKA', '1', 1)"));
    // Both lists hold quoted entries separated by commas. They have to be set before the form is
    // made, because the popup is already filled when make returns.
    dm->ProductNoList = QStringLiteral("'P9'");
    dm->EnabledObjects = QStringLiteral("'%1','9301'").arg(ReportObject);

    auto form = make<TRelatedSalesReport>();
    ASSERT_TRUE(form->MenuByBasePopup);
    QStringList related;
    for (QAction* a : form->MenuByBasePopup->actions())
        related << a->objectName();
    // One entry and no more: the report's own kind TRP sits in the same system and is enabled too,
    // but it is not related to itself. The entry's object name is "MenuByBase" followed by the
    // kind.
    EXPECT_EQ(related, QStringList{QStringLiteral("MenuByBaseTKA")});
    EXPECT_TRUE(form->Action("VQ_2_ActMenuByBase")->isVisible());
    QStringList opened;
    // The hook takes the place of opening a window, so triggering the entry leaves just the code
    // it was asked for.
    form->OnOpenMenuObject = [&opened](const QString& code) { opened << code; };
    form->MenuByBasePopup->actions().first()->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TKA")});

    // The bar: "设置" and "配置" buttons, and "其它" with the related report.
    TDataSet rows;
    // The first three rows are top-level buttons. The fourth has 290 as its parent handle and so
    // becomes an entry in the menu of "其它" instead of a button on the bar.
    makeHandleRows(rows);
    rows.AppendRecord({"1", "", "901", "设置", "VQ_2_ActMenuByBase", "2", 0, 0, 1});
    rows.AppendRecord({"2", "", "902", "配置", "ActConfigure", "2", 0, 0, 2});
    rows.AppendRecord({"3", "", "290", "其它", "ActOther", "2", 0, 0, 3});
    rows.AppendRecord({"4", "290", "903", "关联报表", "VQ_2_ActRelatingReport", "", 0, 0, 1});
    QList<TActionList*> lists;
    // BuildButtons matches the ButtonMark of a row with the action names in these lists, so the
    // form's lists are collected first.
    form->GetActionLists(lists);
    form->OperateBar()->BuildButtons(rows, lists);
    // Both rights are switched on by hand so that the two checks at the end show them being taken
    // away by SetOperateBarMenus and not merely missing from the start.
    form->MayEditLayouts = form->MaySaveReportData = true;
    for (int pass = 0; pass < 2; ++pass) // a second pass adds nothing twice
        form->SetOperateBarMenus(rows);
    // The popup is attached to the button as it is, not copied, so the button's menu is the very
    // object checked above.
    EXPECT_EQ(form->OperateBar()->FindHandleButton(QStringLiteral("901"))->menu(), form->MenuByBasePopup);
    QMenu* configure = form->OperateBar()->FindHandleButton(QStringLiteral("902"))->menu();
    // Like the related-objects popup, the configure menu is a menu of the form that the button
    // borrows.
    ASSERT_EQ(configure, form->VQ_2_ConfigPopupMenu);
    QStringList items;
    for (QAction* a : configure->actions())
        items << a->text();
    // The leading blank is part of each caption. A comparison with the bare text would fail.
    EXPECT_EQ(items, (QStringList{" 配置查询条件", " 配置汇总条件"}));
    QMenu* other = form->OperateBar()->FindButton(QStringLiteral("其它"))->menu();
    ASSERT_TRUE(other);
    const QList<QAction*> otherItems = other->actions();
    // Counted instead of searched, because the second pass of the loop is the one that could add
    // the entry again.
    EXPECT_EQ(std::count_if(otherItems.begin(), otherItems.end(), [](QAction* a) { return a->objectName() == u"MenuByBaseTKA"; }), 1);
    ASSERT_TRUE(form->RelatedReportItem);
    EXPECT_EQ(form->RelatedReportItem->text(), QStringLiteral("关联报表"));
    EXPECT_EQ(form->TabSheet1->contextMenuPolicy(), Qt::CustomContextMenu);
    // No button to maintain layouts or save report data: neither is allowed.
    EXPECT_FALSE(form->MayEditLayouts);
    EXPECT_FALSE(form->MaySaveReportData);

    // Without related objects the "设置" action goes.
    auto plain = make<TSampleSalesReport>();
    // The plain sample stands for a report whose code relates nothing: its popup would be empty,
    // so the action that opens it is hidden.
    EXPECT_FALSE(plain->Action("VQ_2_ActMenuByBase")->isVisible());
}

// Two pickers are put under the form's date guard with a range from 2024-01-01 to 2024-06-30. The
// start date lies before it and is moved at once, while a later change beyond the end is taken
// back.
TEST_P(ReportFormTest, ThePeriodPickersStayInsideTheOperatorsDateRange)
{
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    // The pickers are made in the callback that make runs before it initializes the form, because
    // the guard is attached while the form is being set up and needs them by then.
    auto form = make<TSampleSalesReport>([&](TSampleSalesReport& f) {
        from = new QDateEdit(QDate(2023, 5, 1), f.TabSheet1);
        to = new QDateEdit(QDate(2024, 3, 31), f.TabSheet1);
        // This hook is called on the way through make, as the first check right after it shows.
        // The ASSERT inside leaves the lambda only, so the test goes on after a failure there.
        f.OnApplyDataLimits = [&](TSampleSalesReport& heir) {
            ASSERT_TRUE(heir.DateGuard);
            // The reader of the range is replaced, so no rights table is involved. Its two
            // expectations pin that the guard passes on the object and the handle it was attached
            // with.
            heir.DateGuard->ReadRange = [](int objectNo, int handleNo, QDate& start, QDate& end) {
                EXPECT_EQ(objectNo, ReportObject);
                EXPECT_EQ(handleNo, TvqReportFormExtend::MonNumCostHandle);
                start = QDate(2024, 1, 1);
                end = QDate(2024, 6, 30);
            };
            // The range is read for the object and handle given here, so ReadRange has to be in
            // place before the pickers are attached.
            heir.DateGuard->AttachDatePickers(from, to, heir.ObjectNo, TvqReportFormExtend::MonNumCostHandle);
        };
    });
    // 2023-05-01 is moved to the start of the range, while 2024-03-31 lies inside it and stays.
    EXPECT_EQ(from->date(), QDate(2024, 1, 1)); // before the range: its start
    EXPECT_EQ(to->date(), QDate(2024, 3, 31));
    // A rejected change does not snap to the nearest limit: 2024-09-01 gives back 2024-03-31 and
    // not 2024-06-30. Only the first correction, when the guard is attached, goes to the edge of
    // the range.
    to->setDate(QDate(2024, 9, 1)); // after the range: back to the last date it took
    EXPECT_EQ(to->date(), QDate(2024, 3, 31));
    // The guard is a child of the form and so is deleted with it by Qt.
    EXPECT_EQ(form->DateGuard->parent(), form.get());
}

// The object's name in the database takes three places: the caption, the name of the standard
// layout and the text of the layout action. The other half is the fallback, where the object
// number is not in the view and the form's own caption is used.
TEST_P(ReportFormTest, TheReportObjectsNameNamesItsStandardLayout)
{
    // The object comes from the seed and not from the test, so its number may change with the
    // seed. The query takes the smallest one to be stable within a run.
    const int object = scalar(QStringLiteral("SELECT MIN(ObjectNo) FROM VAS030_01 WHERE ObjectTypeNo = 2")).toInt();
    ASSERT_GT(object, 0) << "the seed has report objects";
    // Trailing blanks in the stored name are cut, as the form shows the name without them.
    const QString name = scalar(QStringLiteral("SELECT ObjectName FROM VAS030_01 WHERE ObjectNo = %1").arg(object)).toString().trimmed();
    // Built by hand and not with make, because make would overwrite ObjectNo with the fixture's
    // own object. The order matters as it does there: data module and object first, then
    // Initialize, then show.
    TSampleSalesReport form;
    form.setDataModule(dm.get());
    form.ObjectNo = object;
    form.Initialize();
    form.show();
    EXPECT_EQ(form.ObjectCaption, name);
    EXPECT_EQ(form.DefaultLayoutName, name);
    EXPECT_EQ(form.Action("ActOpenReportCarcase")->text(), name);
    // An object that is no report keeps the caption.
    auto other = make<TSampleSalesReport>();
    // The fixture's object is not in the view, so the sample's own title is the fallback.
    EXPECT_EQ(other->DefaultLayoutName, QStringLiteral("销售汇总表"));
}

// The basic path of a report: query, grouping, totals, levels and the place of the totals. The
// expected rows pin that a group's children come before its own subtotal by default and that the
// grand total closes the list.
TEST_P(ReportFormTest, AReportGroupsByCustomerAndMonthWithExactTotals)
{
    auto form = make<TSampleSalesReport>();
    // The kind is written into the operation log with the run, so it has to be set before the
    // query. The lookup in TAS060 below finds the row by it.
    form->LogBlKindNo = QStringLiteral("RPT");
    EXPECT_FALSE(form->TabControl1->isVisible()); // one group page: no tabs
    // Called by hand to bring the enabled states up to date. Nothing can be exported before a
    // report has been made.
    form->UpdateActions();
    EXPECT_FALSE(form->Action("actExportExcel")->isEnabled());
    ASSERT_TRUE(run(*form));
    EXPECT_TRUE(form->ReportMade);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Operation FROM TAS060 WHERE BlKindNo = 'RPT' AND Note = '报表制表'")).toString(),
              QStringLiteral("制表28")); // the handle of actQuery
    // The group fields are the name fields that are shown and not the codes: the customer by
    // CustName, the date item by its name field with period 2, the month.
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("CustName,BillDtE_D_Nm2"));
    EXPECT_EQ(totalOf(*form, "Amount"), QStringLiteral("860.8"));
    // A total need not be a number: a text aggregate such as the overdue state has a value at the
    // root as well.
    EXPECT_EQ(totalOf(*form, "OverState"), QStringLiteral("逾期"));
    // The rate of the total is profit over amount, 101.1 / 860.8 or about 0.117, computed from the
    // two totals. Adding up or averaging the rates of the rows would give a different number.
    EXPECT_DOUBLE_EQ(form->Pages->GetActiveNode()->Root()->GetValue(3).toDouble(), 101.1 / 860.8);
    TReportRecordNode* node = form->Pages->GetActiveNode();
    // Level 2 opens customers and months but no detail rows, so four months, three customers and
    // the total make eight rows.
    node->PressLevel(2); // every level sorted up after the query
    EXPECT_EQ(shown(*form), (QStringList{"2024年03月小计", "东方家电小计", "2024年01月小计", "2024年02月小计", "华东商贸小计",
                                          "2024年01月小计", "新华百货小计", "合计"}));
    // With the totals above, the grand total moves from the last row to the first; no new query is
    // needed.
    form->SetTotalsBelow(false);
    EXPECT_EQ(shown(*form).first(), QStringLiteral("合计"));
    // Level 0 closes all groups and leaves the total row alone.
    node->PressLevel(0);
    EXPECT_EQ(shown(*form), QStringList{"合计"});
}

// A second call for the same column turns the direction round. The sort works among the groups of
// a level, so the grand total keeps its place at the end in both directions.
TEST_P(ReportFormTest, TitleClicksSortUpThenDown)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    // With one level open the list holds the customers and the total, which makes the order of the
    // groups easy to read.
    form->Pages->GetActiveNode()->PressLevel(1);
    form->SortByColumn(QStringLiteral("Amount"));
    EXPECT_EQ(shown(*form), (QStringList{"东方家电小计", "新华百货小计", "华东商贸小计", "合计"}));
    // Same column again: the three customers come out in exactly the reverse order.
    form->SortByColumn(QStringLiteral("Amount"));
    EXPECT_EQ(shown(*form), (QStringList{"华东商贸小计", "新华百货小计", "东方家电小计", "合计"}));
}

// Holds one report on its thread and checks what must not happen meanwhile: a second report, and
// the closing of the window. The thread is freed by a timer, which can fire only if the event loop
// keeps running.
TEST_P(ReportFormTest, OneReportAtATimeAndNoClosingWhileItRuns)
{
    auto first = make<TSampleSalesReport>();
    auto second = make<TSampleSalesReport>();
    std::promise<void> latch;
    // A shared future can be copied, so the lambda below can hold its own copy inside a
    // std::function. Once the latch is set, wait() returns at once for later calls too.
    std::shared_future<void> released = latch.get_future().share();
    std::atomic<bool> waiting{false};
    // This runs on the report's thread. The flag is atomic because that thread writes it and the
    // timer on the GUI thread reads it.
    first->InThread = [released, &waiting] {
        waiting = true;
        released.wait();
    };
    // The spy is set up before the query starts, so the signal cannot be missed between the start
    // and the wait.
    QSignalSpy finished(first.get(), &TvqReportFormExtend::reportFinished);
    first->actQueryExecute();
    EXPECT_TRUE(first->ReportRunning());
    // A different form of the same class is refused, so the guard is shared between report windows
    // and not kept per form. The message names the report that is running.
    second->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("系统同一时间只能查询一个报表。销售汇总表 正在制表，请等待。"));
    // close() returns false when the window refuses, and the window must still be there
    // afterwards.
    EXPECT_FALSE(first->close());
    EXPECT_TRUE(first->isVisible());
    // The GUI stays live while the thread waits: a timer of the GUI frees it,
    // once the thread is past the busy state's start.
    bool loadingShown = false;
    // The function holds a reference to itself to set the timer again, so it must outlive the last
    // timer. That is given here because the wait below ends only after the call that sets the
    // latch.
    std::function<void()> release = [&] {
        // Until the report's thread has reached its hook the timer asks again after a millisecond.
        // Freeing it earlier could let the report end before the loading window had a chance to
        // show.
        if (!waiting) {
            QTimer::singleShot(1, release);
            return;
        }
        // Read before the latch is set, as the frame may go as soon as the thread is free.
        loadingShown = first->LoadingFrame && first->LoadingFrame->isVisible();
        latch.set_value();
    };
    QTimer::singleShot(0, release);
    // The wait runs the event loop, and with it the timer that frees the thread. Without the timer
    // it would end after 20 seconds with a failure.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(loadingShown) << "the loading window while the rows are read";
    EXPECT_FALSE(first->LoadingFrame->isVisible());
    EXPECT_FALSE(first->ReportRunning());
    EXPECT_TRUE(first->ReportMade);
    // The same call that was refused above succeeds once the report is done.
    EXPECT_TRUE(first->close());
}

// A report may need a temporary table built from ViewSql before its own query. The first half
// gives it a working statement, the second one that must fail, and the form has to be usable again
// after both.
TEST_P(ReportFormTest, AFailureBeforeTheQueryIsShown)
{
    auto form = make<TSampleSalesReport>();
    // A view text that works makes its temporary table and the report goes on.
    form->ViewSql = BuildProductClassSql(form->GroupItems, 1);
    // The number of boxes is noted and compared, since earlier steps may already have left some.
    const int quiet = boxes.requests.size();
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(boxes.requests.size(), quiet) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_TRUE(form->ReportMade);
    // The temporary name is "#Z_" followed by 32 hexadecimal digits, the length of a GUID without
    // its dashes. The leading # makes it a table of the session on the server.
    EXPECT_TRUE(form->GetTempViewName().contains(QRegularExpression(QStringLiteral("^#Z_[0-9a-f]{32}$"))));
    // Cleared by hand so that the check after the failing run shows that this run did not set it.
    form->ReportMade = false;
    form->ViewSql = QStringLiteral("SELECT NoSuchColumn FROM NoSuchTable");
    const int before = boxes.requests.size();
    // run answers whether the report came to its end, not whether it succeeded. A failed report
    // sends the finished signal as well; the outcome is in ReportMade and in the box.
    ASSERT_TRUE(run(*form));
    ASSERT_GT(boxes.requests.size(), before);
    EXPECT_FALSE(form->ReportMade);
    EXPECT_TRUE(form->Action("actQuery")->isEnabled()); // the busy state is gone
    EXPECT_TRUE(form->isEnabled());
}

// Balances are not added up over months: for each balance the latest month counts, and these are
// then summed. The two tabs separate the rows by bill state, each with a total of its own.
TEST_P(ReportFormTest, PagesByBillStateAndBalancesAcrossMonths)
{
    auto form = make<TSampleBalanceReport>();
    // isVisibleTo asks whether the tabs would show within the form, which does not depend on the
    // form being mapped on a screen.
    EXPECT_TRUE(form->TabControl1->isVisibleTo(form.get()));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(totalOf(*form, "Balance"), QStringLiteral("9")); // 7 (latest month of the first) + 2
    // Switching the tab takes the other page's tree of the same run; no new query is made. totalOf
    // reads the page that is active at the time.
    form->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(totalOf(*form, "Balance"), QStringLiteral("5"));
}

// Checks two files that outlive a form: the export the user asks for, and the column cache. The
// second form makes no report, so the columns it has can only come from the cache the first one
// left.
TEST_P(ReportFormTest, TheExportWritesEveryVisibleRowAndTheCacheKeepsTheColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("销售.xls"));
    {
        // The block ends the first form before the second is made, so nothing can be handed over
        // in memory.
        auto form = make<TSampleSalesReport>();
        ASSERT_TRUE(run(*form));
        // Level 3 opens the two group levels and the detail rows below them.
        form->Pages->GetActiveNode()->PressLevel(3);
        // The chooser answers the file question as long as this object lives, and it refers to the
        // path declared above.
        ScopedFileChooser chooser([&path](const FileChoiceRequest&) { return path; });
        form->ExportToFile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The file has the extension .xls but is in the SYLK format, whose first record starts
        // with "ID;P".
        EXPECT_TRUE(text.startsWith("ID;PKARVO Tarno;N;E\r\n"));
        // Five rows, four month groups, three customers and the total, below the title row,
        // whatever the screen holds.
        EXPECT_TRUE(text.contains(";Y14;X1\r\n"));
        // Five details, four months, three customers and one total are 13 rows, and the title row
        // makes 14. Y14 is therefore the last row, and a Y15 would mean that something was written
        // twice.
        EXPECT_FALSE(text.contains(";Y15;"));
        form->close();
    }
    // A new form of the class shows the columns at once, without an empty run.
    auto again = make<TSampleSalesReport>();
    // The field is there although the dataset has no rows, which is the state a user meets on
    // opening the report a second time.
    EXPECT_TRUE(again->GridConnect.FindField(QStringLiteral("ProfitRate")) != nullptr);
    EXPECT_TRUE(again->GridConnect.IsEmpty());
}

// The limit is checked when an entry is moved to the chosen side, so the refused item must stay
// unselected in the list of items as well as in the box. Moving entries up and down is tried on
// the two that were chosen already.
TEST_P(ReportFormTest, TheChooserKeepsTheLevelLimit)
{
    auto form = make<TSampleSalesReport>();
    TFrameSelectBox& box = *form->frmSelectBox;
    box.MaxLevels = 2;
    // Add returns a reference to the new item, which the check below uses to see that the refusal
    // left it alone.
    TSelectItem& extra = form->GroupItems.Add();
    extra.FieldName = extra.NameField = QStringLiteral("OverState");
    extra.Caption = QStringLiteral("逾期状态");
    // Items added in code reach the two list boxes only after this call.
    box.RefreshLists();
    // The customer and the date are chosen already, so the added item is alone on the other side
    // and has row 0.
    box.lbUnselect->item(0)->setSelected(true);
    box.actRightExecute();
    // Two levels are in use and the limit is two, so a third is refused before anything is
    // changed.
    EXPECT_FALSE(extra.Selected());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("只允许同时汇总2级"));
    // Moving the last chosen entry down names it; moving it up moves it.
    box.lbSelected->clearSelection();
    box.lbSelected->item(1)->setSelected(true);
    // Row 1 is the last of the two, so there is nowhere to go; the message is built from the
    // entry's caption.
    box.actDownExecute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("日期不能下移。"));
    // The date changes places with the customer and has row 0 now.
    box.actUpExecute();
    EXPECT_EQ(box.lbSelected->item(0)->text(), QStringLiteral("日期"));
}

// The sample sales report with three more group items: a fixed department,
// the overdue state (fixed and chosen) and one the design keeps out of the chooser.
std::unique_ptr<TSampleSalesReport> summaryReport(const std::function<std::unique_ptr<TSampleSalesReport>(
                                                      const std::function<void(TSampleSalesReport&)>&)>& make)
{
    // make is a protected member of the fixture and out of reach for a free function, so the tests
    // hand it in as a callback. The items are set in the step before Initialize, because the form
    // builds its group items from there.
    return make([](TSampleSalesReport& form) {
        form.MoreGroupItems = [](TSelectItems& items) {
            // Each added item uses one field for its code and its name, which keeps the expected
            // lists of fields short.
            for (const auto& [field, caption] : {std::pair{"DeptNo", "部门"}, std::pair{"OverState", "逾期状态"}, std::pair{"Secret", "内部"}}) {
                TSelectItem& item = items.Add();
                item.FieldName = item.NameField = QString::fromLatin1(field);
                item.Caption = QString::fromUtf8(caption);
            }
            // Fixed alone does not choose an item: the department is fixed but not selected, the
            // overdue state is both. The tests need the two combinations apart.
            items.Find(QStringLiteral("DeptNo"))->Fixed = true;
            items.Find(QStringLiteral("OverState"))->Fixed = true;
            items.Find(QStringLiteral("OverState"))->SetSelected(true);
            // An item the design makes invisible is left out of the chooser and turns up in
            // HiddenSummaryFields instead.
            items.Find(QStringLiteral("Secret"))->Visible = false;
        };
    });
}

QStringList offered(const TSelectItems& items)
{
    // Lists the items that may be chosen, in the order of the chooser and whether they are chosen
    // or not.
    QStringList out;
    for (int i = 0; i < items.Count(); ++i)
        if (items.Item(i).Visible)
            out << items.Item(i).FieldName;
    return out;
}

// Three sources narrow the list one after another: the design, the product's settings for the
// form, and the report's own list. The first two also shape what the set-up windows offer; the
// report's list affects the chooser alone.
TEST_P(ReportFormTest, TheChooserOffersWhatTheDesignTheProductAndTheReportsListLeave)
{
    // The four rows are nothing stored, a field switched off by the product, a stored list with
    // its own order, and a stored but empty list. The last must behave like the first, or clearing
    // the list would leave a chooser without entries.
    const struct {
        const char* shownList;    // TAF337's list of the report (null: no row)
        bool kindSwitchedOff;     // the product switches the kind's component off for the form
        QStringList offered;      // in the chooser's order
        const char* hidden;
    } cases[] = {
        {nullptr, false, {"CustNo", "BillDtE_D_No", "DeptNo", "OverState"}, ",Secret"},
        {nullptr, true, {"CustNo", "BillDtE_D_No", "DeptNo"}, ",OverState,Secret"},
        {"DeptNo,CustNo", false, {"DeptNo", "CustNo"}, ",Secret"},
        {"", false, {"CustNo", "BillDtE_D_No", "DeptNo", "OverState"}, ",Secret"},
    };
    // Wraps the fixture's make for summaryReport and names the form class in one place.
    auto maker = [this](const std::function<void(TSampleSalesReport&)>& before) { return make<TSampleSalesReport>(before); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered.join(u',').toStdString());
        // Both tables are emptied in each turn, so a case sees only the rows it adds itself.
        direct(QStringLiteral("DELETE FROM TAF337"));
        direct(QStringLiteral("DELETE FROM TAS140 WHERE FormsNo = 'TSampleSalesReport'"));
        // A null pointer means no row at all, while an empty text makes a row with an empty list.
        // The two are different in the table and must come out alike in the form.
        if (c.shownList)
            direct(QStringLiteral("INSERT INTO TAF337 (ObjectNo, TotalCondIndividuation) VALUES ('%1', '%2')")
                       .arg(ReportObject)
                       .arg(QString::fromLatin1(c.shownList)));
        // The field is tied to an object number that is not enabled and the row is not in use, so
        // the product takes the field away from this form.
        if (c.kindSwitchedOff) // no enabled object of the field: hidden
            direct(QStringLiteral("INSERT INTO TAS140 (FormsNo, GridNo, FieldNo, FieldChsName, ObjectNo, StopUseState) "
                                  "VALUES ('TSampleSalesReport', 'ReportList', 'OverState', '逾期状态', 99999, 0)"));
        // Made after the rows are written, since the form reads them while it is set up.
        auto form = summaryReport(maker);
        EXPECT_EQ(offered(form->GroupItems), c.offered);
        // Each hidden field is added with a comma in front, so the text starts with one. In the
        // third case it is still ",Secret": fields the report's own list leaves out are not
        // entered here.
        EXPECT_EQ(form->HiddenSummaryFields, QString::fromLatin1(c.hidden));
        const TSelectItem& kind = *form->GroupItems.Find(QStringLiteral("OverState"));
        // A field the product switches off loses its choice and its fixed state too. Otherwise the
        // report would go on grouping by something the user can neither see nor remove.
        EXPECT_EQ(kind.Selected(), !c.kindSwitchedOff);
        EXPECT_EQ(kind.Fixed, !c.kindSwitchedOff);
        // The set-up windows get what the design and the product offer, whatever the list.
        EXPECT_EQ(offered(form->ShownSummaryItems).size(), c.kindSwitchedOff ? 3 : 4);
    }
}

// Goes through the set-up window three times: with the right, without it, and with a window that
// claims a right the operator does not have. The stored list and the chooser must change in the
// first case alone.
TEST_P(ReportFormTest, TheSetUpStoresTheOfferedFieldsAndKeepsFixedOnesChosen)
{
    direct(QStringLiteral("DELETE FROM TAF337"));
    auto form = summaryReport([this](const std::function<void(TSampleSalesReport&)>& before) { return make<TSampleSalesReport>(before); });
    // The right to configure is worked out here, so the check on the next line depends on this
    // call.
    form->SetPope();
    ASSERT_TRUE(form->MayConfigureSummary); // the super user
    TCollectConSettingForm* seen = nullptr;
    // The hook stands in for showing the window modally, and its return value is taken as the
    // modal result. Everything the user would do happens inside it.
    form->RunCollectSettingWindow = [&](TCollectConSettingForm& window) {
        seen = &window;
        TFrameSelectVisibleBox& box = *window.ConFrameBox;
        EXPECT_EQ(box.lbUnselect->count(), 0); // nothing stored: everything offered is chosen
        // Entries are found by their exact caption, after the old highlighting has been cleared,
        // so one move acts on one entry.
        auto highlight = [&box](const QString& text) {
            box.lbSelected->clearSelection();
            for (int i = 0; i < box.lbSelected->count(); ++i)
                if (box.lbSelected->item(i)->text() == text)
                    box.lbSelected->item(i)->setSelected(true);
        };
        highlight(QStringLiteral("部门"));
        box.actLeft->trigger();
        // The lambda has to return an int, and an ASSERT returns nothing; hence the recorded
        // failure and the return by hand. Without the check the next line could read from an empty
        // list.
        if (boxes.requests.isEmpty()) {
            ADD_FAILURE() << "the fixed field was not refused";
            return int(mrCancel);
        }
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("部门是固定汇总条件，不能隐藏！"));
        EXPECT_EQ(box.lbUnselect->count(), 0);
        highlight(QStringLiteral("日期"));
        // The date is not fixed, so it may leave and is the one entry on the other side.
        box.actLeft->trigger();
        EXPECT_EQ(box.lbUnselect->count(), 1);
        // Stores the list and sets the modal result, which the hook then hands back.
        EXPECT_TRUE(window.BtnOKClick());
        return window.ModalResult();
    };
    // Opens the set-up through the same action the user has, which runs the hook above.
    form->VQ_2_ActCollectConIndivExecute();
    ASSERT_NE(seen, nullptr);
    // Without the date, the four fields the set-up offered are three, in their old order.
    EXPECT_EQ(form->ShownSummaryFields, QStringList({"CustNo", "DeptNo", "OverState"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalCondIndividuation FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject)).toString(),
              QStringLiteral("CustNo,DeptNo,OverState"));
    // The stored list works at once on the open form; it need not be made again.
    EXPECT_EQ(offered(form->GroupItems), QStringList({"CustNo", "DeptNo", "OverState"}));

    // Without the right a move is refused with its phrase and nothing is stored.
    form->MayConfigureSummary = false;
    // This window is built by hand on the form's own items, so a move that was not refused would
    // show in the report.
    TCollectConSettingForm readOnly(form.get());
    readOnly.setDataModule(dm.get());
    readOnly.GroupItems = &form->ShownSummaryItems;
    readOnly.GroupChooser = form->frmSelectBox;
    readOnly.ObjectNo = QString::number(ReportObject);
    // Comes after the items are assigned, because the condition names are looked up in them. With
    // CustNo chosen the others stand on the left, so item 0 exists there.
    readOnly.SetConditions(QStringLiteral("CustNo"));
    readOnly.ConFrameBox->lbUnselect->item(0)->setSelected(true);
    readOnly.ConFrameBox->actRight->trigger();
    EXPECT_EQ(boxes.requests.last().text, readOnly.GetPhrase(1161));
    // The confirm button refuses as well, so nothing is written even if the moves were let
    // through.
    EXPECT_FALSE(readOnly.BtnOKClick());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalCondIndividuation FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject)).toString(),
              QStringLiteral("CustNo,DeptNo,OverState"));

    // A window that lets an operator without the right save anyway: the data server refuses the write,
    // and the report's chooser keeps what it offered.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    TCollectConSettingForm crafted(form.get());
    crafted.setDataModule(dm.get());
    // Set by hand, this lifts the refusals of the window itself, so the write gets as far as the
    // server.
    crafted.CanConfigure = true;
    crafted.GroupItems = &form->ShownSummaryItems;
    crafted.GroupChooser = form->frmSelectBox;
    crafted.ObjectNo = QString::number(ReportObject);
    crafted.SetConditions(QStringLiteral("CustNo,DeptNo,OverState"));
    // Highlights everything except the two fixed fields. Of the three chosen ones that is the
    // customer alone.
    for (int i = 0; i < crafted.ConFrameBox->lbSelected->count(); ++i)
        crafted.ConFrameBox->lbSelected->item(i)->setSelected(
            !QStringList{QStringLiteral("部门"), QStringLiteral("逾期状态")}.contains(crafted.ConFrameBox->lbSelected->item(i)->text()));
    crafted.ConFrameBox->actLeft->trigger();
    ASSERT_EQ(crafted.ConFrameBox->lbUnselect->count(), 2); // the date, and now the customer
    // The refusal arrives as an exception from the write. Coming to the line behind the call would
    // mean that the server had accepted it.
    try {
        crafted.BtnOKClick();
        ADD_FAILURE() << "the write of an operator without the right was taken";
    } catch (const std::exception& e) {
        // The text is the server's own message, so the check also tells this refusal from any
        // other failure of the statement.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("没有配置对象"))) << e.what();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalCondIndividuation FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject)).toString(),
              QStringLiteral("CustNo,DeptNo,OverState"));
    EXPECT_EQ(offered(form->GroupItems), QStringList({"CustNo", "DeptNo", "OverState"}));
    // The exception leaves BtnOKClick before the window is confirmed, so a caller would not take
    // the choice for accepted.
    EXPECT_NE(crafted.ModalResult(), mrOk);
}

// The window does not copy the chooser but takes the form's own frame in and gives it back on
// closing. What the user does there changes the report's items directly, which is why a cancel has
// to restore them.
TEST_P(ReportFormTest, TheSummaryConditionWindowHoldsTheChooserAndACancelPutsItBack)
{
    direct(QStringLiteral("DELETE FROM TAF337"));
    auto form = summaryReport([this](const std::function<void(TSampleSalesReport&)>& before) { return make<TSampleSalesReport>(before); });
    form->SetPope();
    // Goes through all items and not only those offered, so a chosen item that is hidden by the
    // set-up still counts.
    auto chosenFields = [&form] {
        QStringList out;
        for (int i = 0; i < form->GroupItems.Count(); ++i)
            if (form->GroupItems.Item(i).Selected())
                out << form->GroupItems.Item(i).FieldName;
        return out;
    };
    const QStringList chosen = chosenFields();
    // The order of the two turns matters: the second stores a new set-up, and the first must run
    // while nothing is stored yet.
    for (const bool confirmSetup : {false, true}) {
        SCOPED_TRACE(confirmSetup);
        form->RunCollectConditionWindow = [&](TVQCollectConditionForm& window) {
            EXPECT_TRUE(window.isAncestorOf(form->frmSelectBox)); // the user chooses in the window
            // The choice is changed in the report's items themselves, and the frame is then asked
            // to show it.
            form->GroupItems.Find(QStringLiteral("CustNo"))->SetSelected(false);
            form->frmSelectBox->RefreshLists();
            if (confirmSetup) {
                // The set-up window inside the window has a hook of its own, which must be set
                // before the button that opens it is pressed.
                window.RunSetup = [](TCollectConSettingForm& setup) {
                    TFrameSelectVisibleBox& box = *setup.ConFrameBox;
                    box.lbSelected->clearSelection();
                    box.lbSelected->item(0)->setSelected(true); // 客户 out
                    box.actLeft->trigger();
                    setup.BtnOKClick();
                    return setup.ModalResult();
                };
                // Runs the nested set-up to its end; afterwards the outer window knows that the
                // offered fields have changed.
                window.CfgConBtnClick();
                EXPECT_TRUE(window.ChangedSetup);
            }
            // Cancelled in both turns, also in the one where the nested set-up was confirmed.
            return int(mrCancel);
        };
        form->ActCollectConditionExecute();
        // The frame must be back on its page before the window goes, since Qt deletes the children
        // of a widget with it.
        EXPECT_EQ(form->frmSelectBox->parentWidget(), form->TabSheet2);
        EXPECT_EQ(chosenFields(), chosen); // the choice made in the window is undone
        // A set-up confirmed inside the window holds: the customer is no longer offered.
        EXPECT_EQ(form->GroupItems.Find(QStringLiteral("CustNo"))->Visible, !confirmSetup);
    }
}

// A layout reorders the chosen items among the places they already have. Items it does not name
// stay where they are, and fields it names that are not chosen are passed over.
TEST_P(ReportFormTest, ALayoutsGroupFieldsTakeTheirSlotsInLayoutOrder)
{
    direct(QStringLiteral("DELETE FROM TAF337"));
    auto form = summaryReport([this](const std::function<void(TSampleSalesReport&)>& before) { return make<TSampleSalesReport>(before); });
    // SelectedItems gives the grouping order, which need not be the order in which the items were
    // added.
    auto chosen = [&form] {
        QStringList out;
        for (const TSelectItem* item : form->GroupItems.SelectedItems())
            out << item->FieldName;
        return out;
    };
    ASSERT_EQ(chosen(), QStringList({"CustNo", "BillDtE_D_No", "OverState"}));
    form->OrderGroupItemsByLayout(); // no layout: nothing moves
    EXPECT_EQ(chosen(), QStringList({"CustNo", "BillDtE_D_No", "OverState"}));
    form->LayoutGroupFields = QStringLiteral("OverState,DeptNo,CustNo");
    form->OrderGroupItemsByLayout();
    // The chosen items hold three places. The layout names the overdue state and the customer,
    // which share places 0 and 2 and fill them in the layout's order. The date is not in the
    // layout and keeps place 1, and the department is named but not chosen.
    EXPECT_EQ(chosen(), QStringList({"OverState", "BillDtE_D_No", "CustNo"}));
    // The list box follows the items without a refresh by the test.
    EXPECT_EQ(form->frmSelectBox->lbSelected->item(0)->text(), QStringLiteral("逾期状态"));
    ASSERT_TRUE(run(*form));
    // All three items survive the reordering and become group fields of the new report.
    EXPECT_EQ(form->GetGroupFieldCount(), 3);
}

// Covers the naming of levels: how deep a date item goes, what heading a level gets, and how a
// group item moves to another date field.
TEST_P(ReportFormTest, DateItemsAndTheCaptionsOfGroupLevels)
{
    const struct {
        const char* kind;
        int periods;
    } kinds[] = {{"Y", 0}, {"ym", 2}, {"YM", 2}, {"YMD", 4}, {"", 4}};
    // The kind is compared without regard to case, and an empty kind counts as down to the day.
    // The depth is the index of the finest period: 0 year, 2 month, 4 day, the same numbers
    // FormatDateLevel uses.
    for (const auto& k : kinds) {
        TSelectItems items;
        TSelectItem& item = items.Add();
        TvqReportFormExtend::SetDateGroupItem(item, QStringLiteral("BillDt"), QStringLiteral("日期"), QString::fromLatin1(k.kind));
        EXPECT_EQ(item.Depth, k.periods) << k.kind;
        // The name field is the date field followed by "E_D_Nm". The period's index comes behind
        // it, so a month of BillDt is BillDtE_D_Nm2.
        EXPECT_EQ(item.NameField, QStringLiteral("BillDtE_D_Nm"));
    }

    auto form = make<TSampleSalesReport>();
    // Two class items that differ in where they start counting. One has its first level at index
    // 1, the other at index 0.
    for (const bool fromOne : {true, false}) {
        TSelectItem& cls = form->GroupItems.Add();
        cls.FieldName = fromOne ? QStringLiteral("PrdClsNo") : QStringLiteral("CustClsNo");
        cls.NameField = fromOne ? QStringLiteral("PrdClsNm") : QStringLiteral("CustClsNm");
        cls.Caption = fromOne ? QStringLiteral("产品类别") : QStringLiteral("客户类别");
        cls.FirstLevelOne = fromOne;
        // The number of periods comes first, since the period ticked below has to exist.
        cls.SetPeriodCount(5);
        cls.SetSelected(true);
        cls.SetPeriodChecked(3, true); // level 3
    }
    form->GroupFieldList = QStringLiteral("CustName,BillDtE_D_Nm2,PrdClsNm3,CustClsNm3,NoSuchField");
    // A plain field takes its heading from the label in the grid and not from the group item.
    form->GridConnect.FieldByName("CustName").SetDisplayLabel(QStringLiteral("客户名称"));
    // Index 3 is the third level of the product classes, which start at 1, and the fourth of the
    // customer classes, which start at 0. A field nobody knows gives a blank, so that the captions
    // still match the fields by position.
    EXPECT_EQ(form->GetGroupLevelCaptions(), QStringLiteral("客户名称,月,产品类别三级,客户类别四级, "));
    form->GroupFieldList = QStringLiteral("CustName,NoSuchField");
    EXPECT_EQ(form->GetGroupFieldCaptions(), QStringLiteral("客户名称, "));
    // A form without a date item keeps its items; with one, the date field changes and the periods stay.
    form->SetDateGroupField(QStringLiteral("交货日期"), QStringLiteral("SendDt"));
    const TSelectItem* date = form->GroupItems.Find(QStringLiteral("SendDtE_D_No"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Caption, QStringLiteral("交货日期"));
    EXPECT_EQ(date->Depth, 4);
    // The list behind the set-up windows follows, or they would go on offering the old date.
    EXPECT_NE(form->ShownSummaryItems.Find(QStringLiteral("SendDtE_D_No")), nullptr);
}

// A drop moves all highlighted entries together behind the entry they are dropped on. Dropping on
// an entry that is itself highlighted has no meaning and is refused while the mouse is still
// moving.
TEST_P(ReportFormTest, ADropWithinTheChosenListGathersTheHighlightedEntriesThere)
{
    auto form = make<TSampleSalesReport>();
    TFrameSelectBox& box = *form->frmSelectBox;
    // Two more chosen items give four rows, enough for highlighted entries that are not
    // neighbours.
    for (const char* name : {"A", "B"}) {
        TSelectItem& item = form->GroupItems.Add();
        item.FieldName = item.NameField = item.Caption = QString::fromLatin1(name);
        item.SetSelected(true);
    }
    QStringList refreshes;
    // Two hooks around the refresh: the first gets the items before the lists are filled, the
    // second the frame afterwards. Noting the counts pins both the order and that each runs once.
    box.OnBeforeRefresh = [&refreshes](TSelectItems& items) { refreshes << QStringLiteral("before %1").arg(items.Count()); };
    box.OnAfterRefresh = [&refreshes](TFrameSelectBox& frame) { refreshes << QStringLiteral("after %1").arg(frame.lbSelected->count()); };
    box.RefreshLists(); // 客户, 日期, A, B
    EXPECT_EQ(refreshes, QStringList({"before 4", "after 4"}));
    // A star marks the highlighted entries, so the comparison covers the order and the
    // highlighting together.
    auto texts = [&box] {
        QStringList out;
        for (int i = 0; i < box.lbSelected->count(); ++i)
            out << box.lbSelected->item(i)->text() + (box.lbSelected->item(i)->isSelected() ? QStringLiteral("*") : QString());
        return out;
    };
    // Item views receive drag events on their viewport, so the whole sequence of enter, move and
    // drop is sent there. The mime data is empty: the moved entries are taken from the
    // highlighting. The answer is whether the move event was accepted.
    auto drop = [&box](int row) {
        QWidget* viewport = box.lbSelected->viewport();
        // The rectangle is asked for anew in each call, because the rows change their places after
        // a successful drop.
        const QPointF at = box.lbSelected->visualItemRect(box.lbSelected->item(row)).center();
        QMimeData data;
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropped);
        return move.isAccepted();
    };
    box.lbSelected->clearSelection();
    box.lbSelected->item(0)->setSelected(true);
    box.lbSelected->item(2)->setSelected(true);
    EXPECT_FALSE(drop(2)); // over a highlighted entry: refused, nothing moves
    EXPECT_EQ(texts(), QStringList({"客户*", "日期", "A*", "B"}));
    // Row 3 is B. With 客户 and A taken out, 日期 and B remain, and the two go behind B in their old
    // order.
    EXPECT_TRUE(drop(3));
    EXPECT_EQ(texts(), QStringList({"日期", "B", "客户*", "A*"}));
    // The grouping follows the new order.
    EXPECT_EQ(form->GroupItems.SelectedItems().front()->FieldName, QStringLiteral("BillDtE_D_No"));
}

// A collection of checks on one finished report: formats, sort marks, the places of columns,
// titles, the columns of detail rows, the print header and the XML export. Each part leaves the
// report usable for the next.
TEST_P(ReportFormTest, TheGridsColumnsFormatsMarksAndPrintTexts)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    // The names are in lower case, so comparisons with field names must not depend on case. The
    // overdue state is an aggregate too but a text, and is missing here.
    EXPECT_EQ(form->StatFields, QStringList({"qty", "amount", "profit", "profitrate"})); // numeric aggregates only
    // Amounts keep two places, so 860.8 reads 860.80; the rate shows up to two places and drops
    // trailing zeros.
    EXPECT_EQ(form->GridConnect.FieldByName("Amount").DisplayFormat(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(form->GridConnect.FieldByName("ProfitRate").DisplayFormat(), QStringLiteral("#,##0.##"));

    // The sorted column's title shows the direction; the others none.
    TDBGridColumns& columns = form->ReportList->Columns();
    const TColumn& amount = *columns.FindColumnByField(QStringLiteral("Amount"));
    const TColumn& qty = *columns.FindColumnByField(QStringLiteral("Qty"));
    form->SortByColumn(QStringLiteral("Amount"));
    // The function behind the title image answers 1 for ascending, -1 for descending and 0 for a
    // column that is not sorted.
    EXPECT_EQ(form->ReportList->OnCalcTitleImage(amount, 0), 1);
    form->SortByColumn(QStringLiteral("Amount"));
    EXPECT_EQ(form->ReportList->OnCalcTitleImage(amount, 0), -1);
    EXPECT_EQ(form->ReportList->OnCalcTitleImage(qty, 0), 0);

    // A data column dragged in front of a level column, or a level column dragged away, goes back.
    const int level = columns.FindColumnByField(form->Pages->GroupFieldList.section(u',', 0, 0))->Index();
    // Both indexes are read before the loop starts. That is sound because each turn ends with the
    // column back in its place.
    for (const int from : {qty.Index(), level}) {
        const QString name = columns[from].FieldName();
        // The data column goes to the very front and the level column to the very end, the two
        // moves that would break the block of level columns.
        const int to = from == level ? columns.Count() - 1 : 0;
        columns.Move(from, to);
        // Called directly with the two indexes of the move; this is the step that puts the column
        // back.
        form->ReportListColumnMoved(from, to);
        EXPECT_EQ(columns.FindColumnByField(name)->Index(), from) << name.toStdString();
    }

    // The statistic columns stand right behind the level columns, in their order.
    int fixedCount = 0;
    // A tag above zero marks a fixed column. These stand in front, so their number is also the
    // index of the first statistic column.
    for (int i = 0; i < columns.Count(); ++i)
        fixedCount += columns[i].Tag() > 0 ? 1 : 0;
    // Compared in lower case, because StatFields holds its names that way.
    for (int i = 0; i < form->StatFields.size(); ++i)
        EXPECT_EQ(columns[fixedCount + i].FieldName().toLower(), form->StatFields[i]);
    // The fixed titles stand out; no title looks pressable.
    for (int i = 0; i < columns.Count(); ++i) {
        const QString field = columns[i].FieldName();
        // A default QColor is invalid and stands for a title without a colour of its own.
        EXPECT_EQ(TitleColor(*form->ReportList, field), columns[i].Tag() > 0 ? QColor(214, 224, 255) : QColor()) << i;
        EXPECT_FALSE(TitleButton(*form->ReportList, field)) << i;
    }
    // With only groups open the row columns go; with rows open they come back.
    ASSERT_TRUE(columns.FindColumnByField(QStringLiteral("BillDt"))->Visible());
    // PressLevel(1) leaves no detail row open. A bill date says nothing about a whole group, so
    // its column goes, while the amount has a value for groups and stays.
    form->Pages->GetActiveNode()->PressLevel(1);
    EXPECT_FALSE(form->HasDetailRowsShown());
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("BillDt"))->Visible());
    EXPECT_TRUE(columns.FindColumnByField(QStringLiteral("Amount"))->Visible());
    // The deepest level opens the detail rows again, and the column comes back by itself.
    form->Pages->GetActiveNode()->PressLevel(form->Pages->GetActiveNode()->LevelCount());
    EXPECT_TRUE(form->HasDetailRowsShown());
    EXPECT_TRUE(columns.FindColumnByField(QStringLiteral("BillDt"))->Visible());

    // Three texts are given on purpose: the header step puts the report's title into the second,
    // leaves the first and third alone and fills up to six.
    form->PrintBeforeGridText = QStringList{"a", "b", "c"};
    form->SetPrintHeader();
    EXPECT_EQ(form->PrintBeforeGridText, QStringList({"a", "销售汇总表", "c", "", "", ""}));
    EXPECT_TRUE(form->PrintFooterCentre.startsWith(QStringLiteral("打印时间："))) << form->PrintFooterCentre.toStdString();
    EXPECT_TRUE(form->PrintFooterCentre.endsWith(QStringLiteral("         打印人： ") + dm->LoginInfo.HandlerNm));

    // "输出XML" writes the grid into the temporary folder and opens the file.
    QString written, opened;
    // The writer is a static hook shared by all report forms, so it is set back below. Left in
    // place it would refer to a local variable that is gone.
    TvqReportFormExtend::GridXmlWriter() = [&written](TDBGrid&, const QString& file) { written = file; };
    form->OpenFile = [&opened](const QString& file) { opened = file; };
    form->actExportXMLExecute(); // the action is hidden by design
    TvqReportFormExtend::GridXmlWriter() = nullptr;
    // The file's name starts with the report's title and lies in the temporary folder. The rest of
    // the name is left open here.
    EXPECT_TRUE(written.startsWith(QDir::tempPath() + QStringLiteral("/销售汇总表"))) << written.toStdString();
    EXPECT_TRUE(written.endsWith(QStringLiteral(".xml")));
    EXPECT_EQ(opened, written);
}

// A formatted page has fixed items in place of groups: they form a tree, keep their order and are
// chosen by marks. Everything that rests on grouping or sorting is therefore hidden or without
// effect.
TEST_P(ReportFormTest, AFormattedPageShowsItemsOverMonthsWithMarksChosenAllOrNone)
{
    auto form = make<TSampleItemReport>();
    EXPECT_TRUE(form->TabControl1->isVisibleTo(form.get())); // a single formatted page keeps its tab
    ASSERT_TRUE(run(*form));
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    for (const char* grouping : {"ActCollectCondition", "ActUnitedColumn", "ActOverTurn"})
        EXPECT_FALSE(form->Action(grouping)->isVisible()) << grouping;
    EXPECT_FALSE(form->Action("VQ_2_ActFilterCondition")->isVisible()); // no filter conditions to show
    TReportRecordNode* node = form->Pages->GetActiveNode();
    // LevelCount is asked for instead of a number, so the test opens the whole tree whatever its
    // depth.
    node->PressLevel(node->LevelCount());
    QStringList rows;
    TDataSet& grid = form->GridConnect;
    // An empty value reads "-" and a computed zero would read 0. The difference matters for the
    // item that was not computed.
    const auto cell = [&grid](const char* field) {
        const TField& f = grid.FieldByName(QString::fromLatin1(field));
        return f.IsNull() ? QStringLiteral("-") : QString::number(f.AsFloat());
    };
    // The values add up along the tree: the accumulated January is 101 + 61 = 162 and February 52
    // + 32 = 84. The parent stands below its children, as with the totals of groups.
    for (grid.First(); !grid.Eof(); grid.Next())
        rows << grid.FieldByName("ReportItemName").AsString().trimmed() + u' ' + cell("202401_addup") + u' ' + cell("202402");
    // Items below their total, a sub-item never computed and so empty.
    EXPECT_EQ(rows, (QStringList{"未用项目 - -", "其他收入 101 52", "销售收入 61 32", "收入 162 84"}));

    // The marks first, then the item names, both fixed and standing out.
    TDBGridColumns& columns = form->ReportList->Columns();
    ASSERT_GE(columns.Count(), 2);
    EXPECT_EQ(columns[0].FieldName(), QStringLiteral("Mark"));
    EXPECT_EQ(columns[0].Title(), QStringLiteral(" "));
    EXPECT_EQ(columns[1].FieldName(), QStringLiteral("ReportItemName"));
    // The mark column counts as fixed too, so the number is one more than the levels alone would
    // give.
    EXPECT_EQ(form->FixedColumnCount, 2);
    EXPECT_EQ(TitleColor(*form->ReportList, QStringLiteral("ReportItemName")), QColor(214, 224, 255));
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("PID"))->Visible());
    EXPECT_TRUE(form->ButtonSelect->isVisibleTo(form.get()));

    // "全选" takes every item, also those of a closed group; "全不选" none.
    node->PressLevel(0);
    form->ButtonSelectClick();
    ASSERT_TRUE(form->RowMarks);
    // Four items are marked although the closed tree shows one row. The marks are kept for the
    // items and not for the rows of the grid.
    EXPECT_EQ(form->RowMarks->SelectedCount(), 4);
    grid.First();
    // The mark column of the visible row follows the selection, so the user sees it without a
    // reload.
    EXPECT_TRUE(grid.FieldByName("Mark").AsBoolean());
    form->ButtonUnSelectClick();
    EXPECT_EQ(form->RowMarks->SelectedCount(), 0);

    // Items keep their order: a title click sorts nothing.
    node->PressLevel(node->LevelCount());
    // The first row is the same as before; sorting would tear the items from the order of their
    // statement.
    form->SortByColumn(QStringLiteral("202401"));
    grid.First();
    EXPECT_EQ(grid.FieldByName("ReportItemName").AsString().trimmed(), QStringLiteral("未用项目"));
}

// A statement can be stopped while it is calculated. The report still ends in the normal way, and
// the window has to say that its numbers are not complete.
TEST_P(ReportFormTest, ACancelledStatementSaysItIsIncomplete)
{
    auto form = make<TSampleItemReport>();
    // Noted before the run, because the remark is added to the caption.
    const QString caption = form->Caption();
    // The same calculator serves both runs, which is why the hook has to be taken off before the
    // second.
    TCalculate* calculator = form->Pages->Records.front()->ActiveNode()->Calculator;
    // Answering true stops the calculation. The hook does so as soon as one item is done, so a
    // part of the items has no values.
    calculator->OnProgress = [](int, int done) { return done >= 1; };
    // The run counts as finished, as it does after a failure; the sign of the cancel is
    // ReportIncomplete.
    ASSERT_TRUE(run(*form));
    EXPECT_TRUE(form->ReportIncomplete);
    EXPECT_EQ(form->Caption(), caption + QStringLiteral("（计算已取消，结果不完整）"));
    calculator->OnProgress = nullptr;
    ASSERT_TRUE(run(*form));
    EXPECT_FALSE(form->ReportIncomplete);
    // The remark is gone and not merely unrepeated: a complete run sets the caption back.
    EXPECT_EQ(form->Caption(), caption);
}

// A bill number alone does not open a bill; its kind is needed too. The test builds the grid's
// rows by hand, so that it can have a row without a kind.
TEST_P(ReportFormTest, ABillNumberColumnOpensTheRowsBill)
{
    auto form = make<TTBC007ReportForm>();
    QStringList opened;
    form->OnOpenBill = [&opened](const QString& kind, const QString& no) { opened << kind + QLatin1Char('/') + no; };
    TClientDataSet& grid = form->GridConnect;
    // The dataset has to be closed and its definitions cleared before new ones are added, as the
    // form gave it the columns of the report.
    grid.Close();
    grid.FieldDefs().Clear();
    grid.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("CustName"), ftString, 20);
    grid.CreateDataSet();
    grid.AppendRecord({QStringLiteral("XS0001"), QStringLiteral("TBC003"), QStringLiteral("新华百货")});
    grid.AppendRecord({QStringLiteral("XS0002"), QString(), QStringLiteral("东方家电")});
    // OpenSourceBill works on the current record, so the cursor decides which bill is meant.
    grid.First();
    form->OpenSourceBill(QStringLiteral("BlNo"));
    form->OpenSourceBill(QStringLiteral("CustName")); // no kind column for it
    grid.Next();
    form->OpenSourceBill(QStringLiteral("BlNo")); // no kind on the row
    // Three calls and one bill: the other two lacked a kind, either for the column or on the row,
    // and were dropped without a message.
    EXPECT_EQ(opened, QStringList({"TBC003/XS0001"}));
    // The mapping's bill-number columns are the grid's link columns; a class it does not name has none.
    ASSERT_NE(form->GridLink, nullptr);
    // Link columns come from the mapping of the form's class, not from the field names in the
    // grid.
    EXPECT_TRUE(form->GridLink->IsLinkField(QStringLiteral("BlNo")));
    EXPECT_FALSE(form->GridLink->IsLinkField(QStringLiteral("CustName")));
    // The form made here lives until the end of the statement, which is enough to look at its
    // pointer.
    EXPECT_EQ(make<TSampleSalesReport>()->GridLink, nullptr);
}

// A quantity in a depot is more than a number for a product that is managed by serial numbers: the
// click shows the numbers behind it. For other products the click does nothing.
TEST_P(ReportFormTest, AStockCellOfASerialManagedProductShowsTheSerialNumbersItsDepotHolds)
{
    // The serial-number view is installed by the stock module; here one that notes what it was asked.
    static QStringList asked;
    // The list is static because the registered function stays in the registry beyond the test and
    // must not point to a local. It is cleared because the test runs once for each backend.
    asked.clear();
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
        QStringLiteral("TDepotListNoStockFrm"), [](QWidget*, const QString& depot, const QString& product) { asked << depot + u'/' + product; });
    // The two products differ in ListNoManageMark, 1 and 0; that mark decides whether the view
    // opens.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, ListNoManageMark, StopUseState) VALUES "
                          "('SN1', 'SN1', '序列号商品', 1, 1), ('PL1', 'PL1', '普通商品', 0, 1)"));
    auto form = make<TTBC001ReportForm>();
    QStringList opened;
    form->OnOpenBill = [&opened](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    TClientDataSet& grid = form->GridConnect;
    grid.Close();
    grid.FieldDefs().Clear();
    // The click reads the depot and the product from the row, so both columns have to be there
    // besides the quantity that is clicked.
    for (const char* name : {"BlNo", "BlKindNo", "DepotNo", "PrdWithinNo"}) grid.FieldDefs().Add(QString::fromLatin1(name), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("SepDepotStNum"), ftFloat);
    grid.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    grid.CreateDataSet();
    grid.AppendRecord({"RK0001", "TBC013", "K1", "SN1", 3.0, 100});
    grid.AppendRecord({"RK0002", "TBC013", "K1", "PL1", 5.0, 100});
    // The grid's columns are made from the fields of the new dataset; a click names its column by
    // the field.
    form->ReportList->Columns().RebuildFromFields(grid);
    // Each case tells what may open: the serial numbers, a bill or nothing. The first two click
    // the same column and differ in the product alone.
    const struct {
        int row;
        const char* column;
        QStringList serials, bills;
    } clicks[] = {{0, "SepDepotStNum", {QStringLiteral("K1/SN1")}, {}},
                  {1, "SepDepotStNum", {}, {}}, // not serial-managed: no view, and no bill behind a quantity
                  {0, "BlNo", {}, {QStringLiteral("TBC013/RK0001")}}};
    for (const auto& c : clicks) {
        asked.clear();
        opened.clear();
        // Called with the row and the field as the grid's click would pass them.
        form->ReportListCellClick(c.row, QString::fromLatin1(c.column));
        EXPECT_EQ(asked, c.serials) << c.row << c.column;
        EXPECT_EQ(opened, c.bills) << c.row << c.column;
    }
}

// A click opens the bill the cell itself names. A double click elsewhere collects all bills the
// row refers to and lets the user choose between them. Group rows and the plain view open nothing.
TEST_P(ReportFormTest, ClicksOpenTheBillBehindADetailCellAndDoubleClicksOneTheRowReferences)
{
    auto form = make<TTBC001ReportForm>();
    QStringList opened, offered;
    form->OnOpenBill = [&opened](const QString& kind, const QString& no) { opened << kind + QLatin1Char('/') + no; };
    // The chooser gets a flat list with three entries for each bill: kind, number and the field it
    // came from. mid(3, 3) is therefore the second bill. The hook is static and is taken off
    // further down.
    TvqReportFormExtend::BillChooser() = [&offered](QWidget*, const QStringList& bills) {
        offered = bills;
        return bills.mid(3, 3); // the second bill
    };
    TClientDataSet& grid = form->GridConnect;
    grid.Close();
    grid.FieldDefs().Clear();
    // Two pairs of number and kind, BlNo with BlKindNo and ShiftToBN with ShiftToBlKindNo, give
    // one row two bills.
    for (const char* name : {"BlNo", "BlKindNo", "ShiftToBN", "ShiftToBlKindNo", "Remark"})
        grid.FieldDefs().Add(QString::fromLatin1(name), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    grid.CreateDataSet();
    grid.AppendRecord({"XS0001", "TBC001", "FP0009", "TBC005", "新华百货", 100});
    // The second record is flagged 1, a total row, and has no bill.
    grid.AppendRecord({"", "", "", "", "合计", 1});
    form->ReportList->Columns().RebuildFromFields(grid);

    form->ReportListCellClick(1, QStringLiteral("BlNo")); // a group row opens nothing
    form->ReportListCellClick(0, QStringLiteral("BlNo"));
    EXPECT_EQ(opened, QStringList{"TBC001/XS0001"});
    // A real double click sends a click first, which has opened the bill. Opening it again here
    // would give two windows.
    form->ReportListDblClick(0, QStringLiteral("BlNo")); // its click opened it already
    EXPECT_EQ(opened.size(), 1);
    // The remark is no bill column, so the whole row is searched and both bills are offered.
    form->ReportListDblClick(0, QStringLiteral("Remark"));
    EXPECT_EQ(offered, (QStringList{"TBC001", "XS0001", "BlNo", "TBC005", "FP0009", "ShiftToBN"}));
    EXPECT_EQ(opened.last(), QStringLiteral("TBC005/FP0009"));
    form->PlainView = true;
    // The count stays at two: the same click opened a bill while PlainView was off.
    form->ReportListCellClick(0, QStringLiteral("BlNo"));
    EXPECT_EQ(opened.size(), 2);
    // Without the hook the form falls back on its own window, which the next part goes through.
    TvqReportFormExtend::BillChooser() = nullptr;

    // The form's own chooser "报表关联单据": the kinds by name, a kind it does not know with none; cancelled, nothing opens.
    form->PlainView = false;
    grid.First();
    grid.Edit();
    // The second bill now has a kind that is not in the table of kinds, so the window cannot name
    // it.
    grid.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("T3160"));
    grid.Post();
    QStringList shown;
    // The runner replaces the modal showing of this window class; it is static and is emptied at
    // the end.
    TVQReportShowBlNoFm::SetRunner([&shown](TVQReportShowBlNoFm& d) {
        for (d.ClientDataSet1.First(); !d.ClientDataSet1.Eof(); d.ClientDataSet1.Next())
            shown << d.ClientDataSet1.FieldByName(QStringLiteral("BlKindName")).AsString() + u'/' + d.ClientDataSet1.FieldByName(QStringLiteral("BlNo")).AsString();
        EXPECT_EQ(d.BlNoList->Columns().Count(), 2);
        return int(mrCancel);
    });
    form->ReportListDblClick(0, QStringLiteral("Remark"));
    const QString kindName = scalar(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = 'TBC001'")).toString().trimmed();
    // The unknown kind leaves the part before the slash empty. The bill is listed all the same.
    EXPECT_EQ(shown, (QStringList{kindName + QStringLiteral("/XS0001"), QStringLiteral("/FP0009")}));
    // Cancelled, the choice opens nothing, so the number is what it was before.
    EXPECT_EQ(opened.size(), 2);
    TVQReportShowBlNoFm::SetRunner([](TVQReportShowBlNoFm& d) {
        // The last record is the second bill; taking it sets the modal result that the runner
        // returns.
        d.ClientDataSet1.Last();
        d.TakeCurrentBill();
        return d.ModalResult();
    });
    form->ReportListDblClick(0, QStringLiteral("Remark"));
    TVQReportShowBlNoFm::SetRunner({});
    // The kind reaches the opening step even though the window could not name it.
    EXPECT_EQ(opened.last(), QStringLiteral("T3160/FP0009"));
}

// The choice of a bill is not yet the right to open it. The first half tries it as an operator
// without the bill's object and looks for the refusal and its log entry, the second gives him the
// object and tries again.
TEST_P(ReportFormTest, TheChosenBillOpensOnlyForAnOperatorWhoMayOpenItsKind)
{
    const QString kind = QStringLiteral("TBC005");
    // The right hangs on the object of the kind, so the test asks for it instead of assuming a
    // number.
    const int object = dm->GetObjectNoOfBillKind(kind);
    ASSERT_GT(object, 0);
    // The class registered so far is remembered, since the registry is shared with the tests that
    // follow.
    const TBillClassEntry* registered = FindBillClassEntry(kind);
    const QMetaObject* before = registered ? registered->formClass : nullptr;
    ReplaceBillClass(kind, &TOpenedBillForm::staticMetaObject);
    auto form = make<TTBC001ReportForm>();
    TClientDataSet& grid = form->GridConnect;
    grid.Close();
    grid.FieldDefs().Clear();
    for (const char* name : {"BlNo", "BlKindNo", "ShiftToBN", "ShiftToBlKindNo", "Remark"})
        grid.FieldDefs().Add(QString::fromLatin1(name), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    grid.CreateDataSet();
    grid.AppendRecord({"XS0001", "TBC001", "FP0009", "TBC005", "新华百货", 100});
    form->ReportList->Columns().RebuildFromFields(grid);
    grid.First();
    // Two bills behind the row: the chooser comes up and the second is taken.
    int offered = 0;
    // The number of bills is noted to show that the chooser did come up, and that the refusal
    // comes after the choice.
    TVQReportShowBlNoFm::SetRunner([&offered](TVQReportShowBlNoFm& d) {
        offered = d.ClientDataSet1.RecordCount();
        d.ClientDataSet1.Last();
        d.TakeCurrentBill();
        return d.ModalResult();
    });
    // An operator without the kind's object: refused with the rights phrase, and the refusal logged on the server.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The server's session and the identity kept in the data module are two things. Both have to
    // change for the client and the server to agree on the operator.
    dm->LoginInfo.LoginID = 2;
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    // The log may hold entries of this operator already, so the check is on the difference.
    const int logged = scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE LoginID = 2 AND BlKindNo = 'TBC005'")).toInt();
    TOpenedBillForm::Made = 0;
    boxes.requests.clear();
    form->ReportListDblClick(0, QStringLiteral("Remark"));
    EXPECT_EQ(offered, 2);
    // No form was made at all; the right is checked before the bill's window is built.
    EXPECT_EQ(TOpenedBillForm::Made, 0);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("您没有该对象的操作权限！"));
    // One refusal gives one log row. The row carries the bill's kind and the operator.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE LoginID = 2 AND BlKindNo = 'TBC005'")).toInt(), logged + 1);
    // Given the object, he opens it.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '101')").arg(object));
    boxes.requests.clear();
    // The same double click as before. The right just written is seen without a new login.
    form->ReportListDblClick(0, QStringLiteral("Remark"));
    EXPECT_EQ(TOpenedBillForm::Made, 1);
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    TVQReportShowBlNoFm::SetRunner({});
    // Back to the super user on both sides, as in the beginning.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
    // Puts the earlier class back if there was one.
    if (before)
        ReplaceBillClass(kind, before);
}

// What a double click does on a group row depends on the column: on a level column it opens the
// group, on a value it shows the detail rows behind that value.
TEST_P(ReportFormTest, DoubleClicksOpenAGroupFromItsLevelColumnOrShowItsDetailRows)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    node->PressLevel(1);
    // Returns the row as the grid counts it, from 0, while RecNo counts from 1. The search leaves
    // the cursor on the row it found. The name is compared by its start because subtotal rows
    // carry "小计" behind it.
    auto rowOf = [&form](const QString& customer) {
        TDataSet& grid = form->GridConnect;
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName("RcdFlg").AsInteger() == 2 && grid.FieldByName("CustName").AsString().startsWith(customer))
                return grid.RecNo() - 1;
        return -1;
    };
    const int east = rowOf(QStringLiteral("华东商贸"));
    ASSERT_GE(east, 0);
    // The group opens and its months appear above its own row, since totals stand below. The old
    // row number is therefore no longer valid, and the next line searches again.
    form->ReportListDblClick(east, QStringLiteral("CustName")); // a level column opens the group
    // The grid holds one page of the visible rows, so the index into the tree is the page's first
    // row plus the row in the grid.
    const TRecordNode* group = node->VisibleAt(node->FirstRow + rowOf(QStringLiteral("华东商贸")));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->Expanded);

    QStringList tabs;
    int rows = -1;
    QString current;
    // Reads what the window shows in place of showing it: the tabs that are visible, the current
    // one and the number of rows.
    form->RunGroupDetailWindow = [&](TReportReViewDialog& dialog) {
        for (int i = 0; i < dialog.PageCtrStat->count(); ++i)
            if (dialog.PageCtrStat->isTabVisible(i))
                tabs << dialog.PageCtrStat->tabText(i);
        current = dialog.PageCtrStat->tabText(dialog.PageCtrStat->currentIndex());
        // Counted on the data of the window, which should hold the rows of this one group.
        rows = dialog.DetailData->RecordCount();
    };
    form->ReportListDblClick(rowOf(QStringLiteral("华东商贸")), QStringLiteral("Amount"));
    EXPECT_EQ(rows, 3); // 华东商贸's three sales
    EXPECT_EQ(tabs.first(), QStringLiteral("全部"));
    // One tab for all columns and one for each of quantity, amount, profit and rate.
    EXPECT_EQ(tabs.size(), 5) << tabs.join(u',').toStdString(); // 全部 and the four numeric totals
    // The window opens on the tab of the column that was double-clicked.
    EXPECT_EQ(current, form->GridConnect.FieldByName("Amount").DisplayLabel());

    // With the review switched off the double click on a value does nothing. The -1 put into the
    // counter below would be overwritten if the window came up.
    form->SetGroupReviewEnabled(false);
    rows = -1;
    form->ReportListDblClick(rowOf(QStringLiteral("华东商贸")), QStringLiteral("Amount"));
    EXPECT_EQ(rows, -1);
}

// The hint and the path tell the user which two levels a chart would take from the current row.
// Three kinds of row are tried: a detail row, a customer and the grand total.
TEST_P(ReportFormTest, AChartTakesTheTwoLevelsBelowARowAndNamesThemInItsHint)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    node->PressLevel(node->LevelCount());
    TDataSet& grid = form->GridConnect;
    // Moves the cursor to the first row with the given flag whose customer starts with the text.
    // An empty text fits any row, as with the total below.
    auto goTo = [&grid](int flag, const QString& start) {
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName("RcdFlg").AsInteger() == flag && grid.FieldByName("CustName").AsString().startsWith(start))
                return true;
        return false;
    };
    const QStringList groups = form->Pages->GroupFieldList.split(u',');
    // The hint uses the titles of the columns, so the expected text is put together from the same
    // titles and not from fixed words.
    const QString customer = form->ReportList->Columns().FindColumnByField(groups[0])->Title();
    const QString month = form->ReportList->Columns().FindColumnByField(groups[1])->Title();
    const QString hint = QStringLiteral(" 查看关于 ") + customer + QStringLiteral(" 和 ") + month + QStringLiteral(" 的图表");

    // A detail row charts its customer's months: the next level is the last.
    ASSERT_TRUE(goTo(100, QStringLiteral("华东商贸")));
    EXPECT_EQ(form->GetChartHint(), hint);
    // There is no level below the months, so the chart is marked as one on the last level.
    EXPECT_TRUE(form->ChartOnLastLevel);
    EXPECT_FALSE(form->CheckChartLevels()); // no group row
    // A customer row: the same chart; its path names the customer and the next level.
    ASSERT_TRUE(goTo(2, QStringLiteral("华东商贸")));
    EXPECT_EQ(form->GetChartHint(), hint);
    EXPECT_FALSE(form->CheckChartLevels());
    // The path is the name of the group, two blanks and the title of the next level.
    EXPECT_EQ(form->GroupPathText, QStringLiteral("华东商贸  ") + month);
    // The total row: customers and months are two fields; its path starts below 合计.
    ASSERT_TRUE(goTo(1, QString()));
    EXPECT_FALSE(form->CheckChartLevels());
    // At the total there is no group to name, so the path begins with a blank and goes on with the
    // titles of both levels.
    EXPECT_EQ(form->GroupPathText, QStringLiteral(" ") + customer + month);
}

// The chart window's rows: label, then the values, as texts.
QStringList matrixRows(const TvqTrendDialog& dialog)
{
    // Turns the chart's matrix into one text for each row. The first is the heading row, whose
    // corner cell is empty, so its text starts with a blank.
    QStringList out;
    for (const auto& row : dialog.Matrix) {
        QStringList cells;
        for (const Variant& v : row)
            cells << v.toString();
        out << cells.join(u' ');
    }
    return out;
}

// The chart of a formatted page is built from the marked items and kept with the form. Opening it
// again must not build it anew unless the marks or the report have changed.
TEST_P(ReportFormTest, AFormattedPageChartsItsMarkedItemsChildrenFirstAndRebuildsOnlyOnChange)
{
    auto form = make<TSampleItemReport>();
    // Before a report there is nothing to chart, and the form says so without making the window.
    form->actCheckDirectionExecute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("请制表后再查看趋势！"));
    ASSERT_TRUE(run(*form));
    boxes.requests.clear();
    // With a report but no marks the message is a different one.
    form->ButtonUnSelectClick();
    form->actCheckDirectionExecute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("请勾选需要查看项目后再查看趋势！"));
    EXPECT_FALSE(form->TrendDialog);

    int shown = 0;
    // Counts the showings and returns 0 through the comma operator, since the hook has to answer
    // with a result.
    form->RunTrendWindow = [&shown](TForm&) { return ++shown, 0; };
    form->ButtonSelectClick();
    form->actCheckDirectionExecute();
    ASSERT_TRUE(form->TrendDialog);
    EXPECT_EQ(shown, 1);
    // The mark that the chart is out of date is cleared by building it.
    EXPECT_FALSE(form->ChartStale);
    EXPECT_EQ(form->TrendDialog->Title(), form->DefaultLayoutName + QStringLiteral("趋势分析"));
    // Every item below its total; the never computed item shows 0.
    const TField& jan = form->GridConnect.FieldByName(QStringLiteral("202401"));
    const TField& feb = form->GridConnect.FieldByName(QStringLiteral("202402"));
    // The parent closes its children here as well: 51 + 31 = 82 and 52 + 32 = 84. The accumulated
    // columns of the grid are not charted.
    EXPECT_EQ(matrixRows(*form->TrendDialog),
              (QStringList{u' ' + jan.DisplayLabel() + u' ' + feb.DisplayLabel(), "未用项目 0 0", "其他收入 51 52", "销售收入 31 32", "收入 82 84"}));
    EXPECT_EQ(form->TrendDialog->SeriesCount(), 4);
    // The largest value is 84, which gives 84 * 1.08 + 1 = 91.72.
    EXPECT_DOUBLE_EQ(form->TrendDialog->AxisHigh, 84 * 1.08 + 1); // the chart's range leaves room above

    // The same marks and no new report: the chart comes back as it was.
    form->TrendDialog->Matrix[1][1] = Variant(QStringLiteral("kept"));
    form->actCheckDirectionExecute();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(form->TrendDialog->Matrix[1][1].toString(), QStringLiteral("kept"));
    // One mark less: built again, with the three that stay.
    TDataSet& grid = form->GridConnect;
    // The mark is taken off by the item's ID, the key under which RowMarks keeps it.
    for (grid.First(); !grid.Eof(); grid.Next())
        if (grid.FieldByName("ReportItemName").AsString().trimmed() == QStringLiteral("收入"))
            form->RowMarks->Unselect(grid.FieldByName("ID").AsVariant());
    TvqTrendDialog* first = form->TrendDialog;
    form->actCheckDirectionExecute();
    // The window object is the same, only its content is new. A pointer to it stays valid between
    // showings.
    EXPECT_EQ(form->TrendDialog, first); // one window per form
    EXPECT_EQ(matrixRows(*form->TrendDialog).mid(1), (QStringList{"未用项目 0 0", "其他收入 51 52", "销售收入 31 32"}));
    // A new report rebuilds the chart even with the same marks.
    ASSERT_TRUE(run(*form));
    // A finished run marks the chart as out of date, even though the same items and numbers came
    // out.
    EXPECT_TRUE(form->ChartStale);
    form->ButtonSelectClick();
    // Emptied to see it filled again. Five rows are the heading and the four items.
    form->TrendDialog->Matrix.clear();
    form->actCheckDirectionExecute();
    EXPECT_EQ(form->TrendDialog->RowCount(), 5);
    // The one request is the refusal for missing marks; none of the later showings added another.
    EXPECT_EQ(boxes.requests.size(), 1); // only the missing marks were refused
}

// A page with groups charts the level below the current row. A detail row and a group of the last
// level have nothing below them, and each gets its own message. The test then compares one cell of
// the chart with the value in the tree.
TEST_P(ReportFormTest, AGroupPageChartsTheGroupsBelowTheCurrentRowOrSaysWhyNot)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    node->PressLevel(node->LevelCount());
    TDataSet& grid = form->GridConnect;
    auto goTo = [&grid](int flag, const QString& start) {
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName("RcdFlg").AsInteger() == flag && grid.FieldByName("CustName").AsString().startsWith(start))
                return true;
        return false;
    };
    int shown = 0;
    form->RunTrendWindow = [&shown](TForm&) { return ++shown, 0; };
    // Goes to a row, asks for the chart and returns the message, or an empty text if there was
    // none. The same helper thus serves for the cases that succeed.
    const auto refusal = [&](int flag, const QString& start) {
        boxes.requests.clear();
        EXPECT_TRUE(goTo(flag, start));
        form->actCheckDirectionExecute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    EXPECT_EQ(refusal(100, QStringLiteral("华东商贸")), QStringLiteral("当前记录不是汇总记录,不能显示图表！"));
    // Flag 3 is a month, the last of the two levels, so there are no groups below it.
    EXPECT_EQ(refusal(3, QString()), QStringLiteral("当前节点为末级汇总节点,不能显示图表！"));
    EXPECT_EQ(shown, 0);
    // The window is made with the first chart that can be shown, not with a refusal.
    EXPECT_FALSE(form->ReportTrendDialog);

    // The total row: customers by months, each value the first shown statistic.
    EXPECT_EQ(refusal(1, QString()), QString());
    ASSERT_TRUE(form->ReportTrendDialog);
    TvqReportTrendDialog& dialog = *form->ReportTrendDialog;
    EXPECT_EQ(shown, 1);
    // From the total both levels below are taken, customers and months.
    EXPECT_EQ(dialog.FLevelCount, 2);
    EXPECT_FALSE(dialog.FIncludesTotal);
    // The order of the chart follows the report's setting for where the totals stand.
    EXPECT_EQ(dialog.FParentsFirst, !form->TotalsBelow);
    EXPECT_EQ(dialog.FGroupFieldNames->size(), 2);
    ASSERT_FALSE(form->ShownStatColumns.isEmpty());
    // The chart starts with the first statistic column that is shown in the grid.
    EXPECT_EQ(dialog.CurrentFieldBox->currentData().toString(), form->ShownStatColumns[0]);
    TRecordNode* root = node->Root();
    EXPECT_EQ(dialog.Source(), root->Child(0)); // the chart's target: a group of the level below
    // The customers are the Y rows (the series, rotated), the months the X items.
    EXPECT_TRUE(dialog.IsRotated());
    // One column for each customer and one for the labels.
    ASSERT_EQ(dialog.ColumnCount(), root->ChildCount() + 1);
    const auto* first = static_cast<TGroupNode*>(root->Child(0));
    // The search starts at 1 because index 0 is the label column, so 0 can stand for "not found".
    // The labels carry extra characters, which TrendLabelText takes off before the comparison.
    int column = 0;
    for (int c = 1; c < dialog.ColumnCount(); ++c)
        if (TrendLabelText(dialog.Matrix[0][size_t(c)].toString()).trimmed() == TGroupNode::KeyText(first->Value))
            column = c;
    ASSERT_GT(column, 0);
    ASSERT_GT(first->ChildCount(), 0);
    const auto* month = static_cast<TGroupNode*>(first->Child(0));
    // The same search along the rows. The label is compared with the text of the group's key.
    int row = 0;
    for (int r = 1; r < dialog.RowCount(); ++r)
        if (TrendLabelText(dialog.Matrix[size_t(r)][0].toString()) == TGroupNode::KeyText(month->Value))
            row = r;
    ASSERT_GT(row, 0);
    // Compared as currency, so that neither rounding in binary nor the format of a text can make
    // equal amounts look different.
    EXPECT_EQ(dialog.Matrix[size_t(row)][size_t(column)].toCurrency(),
              month->GetValue(form->TotalItems.IndexOf(form->ShownStatColumns[0])).toCurrency());
    EXPECT_TRUE(dialog.XFieldBox->isEnabled());
    // A customer row: the months over the statistics, the axes fixed.
    EXPECT_EQ(refusal(2, QStringLiteral("华东商贸")), QString());
    EXPECT_EQ(shown, 2);
    // One customer has only the months left below it. The second axis is taken by the statistic
    // columns, and since this is the one arrangement possible, the axis boxes are locked.
    EXPECT_EQ(dialog.XFieldBox->currentText(), QStringLiteral("统计字段"));
    EXPECT_EQ(dialog.YFieldBox->currentIndex(), 1);
    EXPECT_FALSE(dialog.XFieldBox->isEnabled());
    EXPECT_FALSE(dialog.YFieldBox->isEnabled());
    EXPECT_EQ(dialog.FXYMode, 2);
    // A title may have several parts separated by a bar, one for each line of a grouped heading.
    // The chart uses the last.
    EXPECT_EQ(TrendLabelText(dialog.Matrix[1][0].toString()), form->FindGridColumn(form->ShownStatColumns[0])->Title().section(u'|', -1));
    EXPECT_EQ(dialog.DataMode(), 0); // set back after the window closed

    // No statistic column shown: nothing to chart.
    for (const QString& field : form->StatFields)
        if (TColumn* column = form->ReportList->Columns().FindColumnByField(field))
            column->SetVisible(false);
    // The loop above hid all statistic columns, so there is no value left to draw, even for the
    // total row.
    EXPECT_EQ(refusal(1, QString()), QStringLiteral("无显示的统计字段，不能打开图表！"));
    EXPECT_EQ(shown, 2);
}

// Printing needs a template that belongs to the report's code. The test goes from no template
// through the design to a printed file, and checks both the text on the page and the record of the
// print.
TEST_P(ReportFormTest, AReportPrintsThroughATemplateMadeFromItsGridAndRecordsThePrint)
{
    // Templates and print records are stored under the code registered here for the class.
    RegisterBillClass(QStringLiteral("TRP"), &TRelatedSalesReport::staticMetaObject);
    auto form = make<TRelatedSalesReport>();
    ASSERT_TRUE(run(*form));
    // One open level gives three customers and the total, the four rows the print data should
    // hold.
    form->Pages->GetActiveNode()->PressLevel(1);
    // No template yet: the preview offers the print design; No does nothing.
    boxes.answers = {IDNO};
    // Without a template the preview leads to the design. Answered with no, it ends there.
    form->PreviewReport();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该报表无任何打印套板可用于打印预览，是否进行打印设计？"));
    EXPECT_FALSE(form->PrintTemplate);

    // The design starts from the grid's shown rows and the query page; it is stored for the report's code.
    int designed = 0;
    // The runner stands in for the designer window and saves the template it was given under a
    // name, unchanged.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& designer) {
        ++designed;
        designer.Template()->SaveToTable(QStringLiteral("汇总套板"));
        return 0;
    });
    form->PrintDesign();
    TvqPrintDesignForm::SetRunner({});
    EXPECT_EQ(designed, 1);
    // The design takes the rows as they are shown and not all rows of the report.
    EXPECT_EQ(form->PrintData.RecordCount(), 4); // three customers and the total, as shown
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TRP'")).toInt(), 1);

    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("report.pdf"));
    // The print goes into a file from here on. The setting is shared by the process and is reset
    // below.
    SetPrintToPdf(pdf);
    QStringList offered;
    // The dialog offers the template stored above; the runner notes the names and picks it.
    TvqPrintDialog::SetRunner([&offered](TvqPrintDialog& dialog) {
        offered = dialog.TemplateNames;
        dialog.TemplateBox()->setCurrentText(QStringLiteral("汇总套板"));
        return int(QDialog::Accepted);
    });
    form->PrintReport();
    TvqPrintDialog::SetRunner({});
    SetPrintToPdf(QString());
    EXPECT_EQ(offered, QStringList{QStringLiteral("汇总套板")});
    // The text is read back from the file, so the check covers the whole way from the grid to the
    // page. The amounts appear with the two places of the column's format.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("860.80")) && text.contains(QStringLiteral("550.50"))) << text.toStdString(); // the shown rows
    EXPECT_TRUE(text.contains(QStringLiteral("销售汇总表"))) << text.toStdString(); // the title cell
    // The print leaves one record under the report's code. The refused preview and the design left
    // none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'TRP'")).toInt(), 1);
    EXPECT_FALSE(form->PrintTemplate); // freed after each print
}

// Without a last day the sample statement covers January and February 2024. Its templates are laid
// out for a single month, so the print is refused with a message.
TEST_P(ReportFormTest, AReportOverTwoPeriodsPrintsNoTemplate)
{
    auto form = make<TSampleItemReport>();
    ASSERT_TRUE(run(*form));
    boxes.requests.clear();
    form->PrintReport();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("只有单月制表才能进行打印模板设计、打印预览及打印。"));
}

// The print blocks' records: for each block its row number and item name, "-" for none.
QStringList blockRows(TvqReportFormExtend& form, int blocks)
{
    // Reads the flat record of the print blocks, where the fields of block n end in "_n". A record
    // with two blocks gives "1:一、收入类 4:收入"; a block that has run out gives "-".
    QStringList out;
    TDataSet& b = form.PrintBlocks;
    for (b.First(); !b.Eof(); b.Next()) {
        QStringList cells;
        for (int n = 0; n < blocks; ++n) {
            const TField& no = b.FieldByName(QStringLiteral("RowNo_%1").arg(n));
            cells << (no.IsNull() ? QStringLiteral("-") : no.AsString() + u':' + b.FieldByName(QStringLiteral("ReportItemName_%1").arg(n)).AsString().trimmed());
        }
        out << cells.join(u' ');
    }
    return out;
}

// A statement is printed in blocks that stand side by side, made from the items and from layout
// rows in a table. The test covers the headings, the break into a second block, the two amount
// columns under neutral names and the choice to leave the headings out.
TEST_P(ReportFormTest, AStatementPrintsItsHeadingsAndColumnBlocksSideBySide)
{
    direct(QStringLiteral("DELETE FROM TAF221 WHERE ReportNo IN ('R65', 'R65B')"));
    // The last three numbers are the marks of a row: it is a heading, it starts a new block, it is
    // not printed. They are the same for both report numbers.
    const auto item = [this](const char* report, const char* no, const char* name, int sn, int text, int breaks, int noPrint) {
        direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ListSn, TextMark, IfColumnbreakStart, NoPrintMark) "
                              "VALUES ('%1', '%2', '%3', %4, %5, %6, %7)")
                   .arg(QString::fromLatin1(report), QString::fromLatin1(no), QString::fromUtf8(name))
                   .arg(sn)
                   .arg(text)
                   .arg(breaks)
                   .arg(noPrint));
    };
    // The statement is read under its second number when the first has no items.
    item("R65B", "13", "未用项目", 1, 0, 0, 1);
    // The heading sits between two items by its order number 2, and has no counterpart among the
    // calculated items.
    item("R65B", "T0", "一、收入类", 2, 1, 0, 0);
    item("R65B", "12", "其他收入", 3, 0, 0, 0);
    item("R65B", "11", "销售收入", 4, 0, 0, 0);
    // The break mark is on the total, so the total opens the second block.
    item("R65B", "1", "收入", 5, 0, 1, 0);
    // The last day is set before the form is initialized, which keeps the statement to January: a
    // single month, as printing asks for.
    auto form = make<TSampleItemReport>([](TSampleItemReport& f) { f.LastDay = DateTime::fromDate(2024, 1, 31); });
    // No rows exist for R65, so the layout is read under the second number, R65B.
    form->ReportNoText = QStringLiteral("R65");
    form->AltReportNoText = QStringLiteral("R65B");
    ASSERT_TRUE(run(*form));
    form->Pages->GetActiveNode()->PressLevel(0); // closed groups print all the same
    form->BuildPrintData();

    // The heading joins the rows after the row it follows; the never printed row stays out.
    QStringList items;
    TDataSet& rows = form->PrintData;
    // The closed tree shows one row, but the print data has all items and the heading. The row
    // marked as not printed is still in this list; it drops out in the blocks below.
    for (rows.First(); !rows.Eof(); rows.Next())
        items << rows.FieldByName("ReportItemName").AsString().trimmed();
    EXPECT_EQ(items, (QStringList{"未用项目", "一、收入类", "其他收入", "销售收入", "收入"}));
    // Two blocks: the break row starts block 1 on the first record, numbered on from block 0.
    EXPECT_EQ(blockRows(*form, 2), (QStringList{"1:一、收入类 4:收入", "2:其他收入 -", "3:销售收入 -"}));
    EXPECT_EQ(form->PrintBlocks.FieldByName("RowNo_1").DisplayLabel(), QStringLiteral("行次"));
    // The tag of a field tells which kind of column it came from; here it is checked for the row
    // number.
    EXPECT_EQ(form->PrintBlocks.FieldByName("RowNo_1").Tag(), 2);
    // The opening column is "A", the last period column "B", each in both blocks; the month keeps its name.
    EXPECT_EQ(form->FirstAmountField, QStringLiteral("beginning"));
    EXPECT_EQ(form->LastAmountField, QStringLiteral("202401_addup"));
    form->PrintBlocks.First();
    // The first record of block 1 is the total, with an opening value of 80. Together with
    // January's 82 it gives the 162 that the accumulated column shows.
    EXPECT_EQ(form->PrintBlocks.FieldByName("A_1").AsFloat(), 80);
    EXPECT_EQ(form->PrintBlocks.FieldByName("B_1").DisplayLabel(), QStringLiteral("本年累计"));
    EXPECT_EQ(form->PrintBlocks.FieldByName("202401_1").AsFloat(), 82);
    // A renamed column does not appear under its old name as well.
    EXPECT_FALSE(form->PrintBlocks.FindField(QStringLiteral("beginning_0")));
    EXPECT_FALSE(form->PrintBlocks.FindField(QStringLiteral("ID_0"))); // not printable
    // Without the opening column the only period pair gives "A" and "B"; a single one gives "B" only.
    form->GridConnect.FieldByName(QStringLiteral("beginning")).SetVisible(false);
    form->BuildPrintData();
    // With the opening column gone the pair left is the month and its accumulated value, which
    // become A and B.
    EXPECT_EQ(form->FirstAmountField, QStringLiteral("202401"));
    form->GridConnect.FieldByName(QStringLiteral("202401_addup")).SetVisible(false);
    form->BuildPrintData();
    EXPECT_EQ(form->FirstAmountField, QString());
    EXPECT_EQ(form->LastAmountField, QStringLiteral("202401"));
    // A single amount column counts as the last one and not as the first, so there is a B and no
    // A.
    EXPECT_FALSE(form->PrintBlocks.FindField(QStringLiteral("A_0")));
    EXPECT_TRUE(form->PrintBlocks.FindField(QStringLiteral("B_0")));
    // Both columns are shown again and the data is built once more, as the following part starts
    // from the full set.
    form->GridConnect.FieldByName(QStringLiteral("beginning")).SetVisible(true);
    form->GridConnect.FieldByName(QStringLiteral("202401_addup")).SetVisible(true);
    form->BuildPrintData();

    // Without headings the rows move up; switching them on brings the heading back.
    form->SetPrintTextRows(false);
    EXPECT_EQ(blockRows(*form, 2), (QStringList{"1:其他收入 3:收入", "2:销售收入 -"}));
    form->SetPrintTextRows(true);
    EXPECT_EQ(blockRows(*form, 2).size(), 3);

    // The designer's "是否打印标签:" does the same, and the template keeps the choice.
    bool labelShown = false;
    // The box for the headings is seen only in the designer of a report that has them. It starts
    // ticked, like the form's own setting.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& designer) {
        labelShown = designer.PrintLabelBox()->isVisibleTo(&designer);
        EXPECT_TRUE(designer.PrintLabelBox()->isChecked());
        // The click changes the setting while the designer is open, and the print data follows it.
        designer.PrintLabelBox()->click();
        return 0;
    });
    form->PrintDesign();
    TvqPrintDesignForm::SetRunner({});
    EXPECT_TRUE(labelShown);
    EXPECT_FALSE(form->PrintTextRows);
    ASSERT_TRUE(form->PrintTemplate);
    // The choice is kept in the template, so a later print with it leaves the headings out again.
    EXPECT_FALSE(form->PrintTemplate->IfPrintText);
    EXPECT_EQ(form->PrintBlocks.RecordCount(), 2);
    EXPECT_EQ(boxes.requests.size(), 0u);

    // Without a number the tree lists the items of every report and template, typed alike.
    TADOStoredProc tree;
    tree.SetConnection(&dm->DBConn);
    // The suffix ";1" is the number of the procedure within its group on the server.
    tree.SetProcedureName(QStringLiteral("GetReportTreeEx;1"));
    // Reads the parameters from the server. They keep their defaults, so no report number is
    // passed.
    tree.Parameters().Refresh();
    tree.Open();
    // All rows of both tables come back, whatever other tests or the seed have put there.
    EXPECT_EQ(tree.RecordCount(), scalar(QStringLiteral("SELECT COUNT(*) FROM TAF221")).toIntOr(-1)
                                      + scalar(QStringLiteral("SELECT COUNT(*) FROM TAC028")).toIntOr(-1));
    ASSERT_EQ(tree.FieldCount(), 12);
    // The position of a field is part of what callers rely on, so the index is checked together
    // with the name.
    EXPECT_EQ(tree.Fields(3).FieldName(), QStringLiteral("IfColumnbreakStart"));
    EXPECT_EQ(tree.Fields(4).DataType(), ftBoolean);
    EXPECT_EQ(tree.Fields(9).FieldName(), QStringLiteral("Level"));
}

// A condition on the query page: its caption and an edit named after it.
void addCondition(TvqReportFormExtend& form, const QString& caption, const QString& name, int left, int top)
{
    // The label and the edit are placed next to each other, because a condition is recognized from
    // a caption and the control beside it. The edit needs an object name, as a saved document
    // finds its controls by name.
    auto* label = new QLabel(caption, form.TabSheet1);
    label->setGeometry(left, top, 60, 20);
    auto* edit = new QLineEdit(form.TabSheet1);
    edit->setObjectName(name);
    edit->setGeometry(left + 62, top, 100, 20);
}

// A saved report is a document with the conditions, the columns and the rows. The test writes one,
// reads it into a fresh window, and then tries two altered documents: one with foreign entries and
// one of another report.
TEST_P(ReportFormTest, ASavedReportShowsAgainWithoutItsQuery)
{
    // Both windows must have the same condition controls, so the function that makes them is
    // shared.
    const auto conditions = [](TSampleBalanceReport& f) {
        addCondition(f, QStringLiteral("客户:"), QStringLiteral("edCust"), 8, 8);
        addCondition(f, QStringLiteral("部门:"), QStringLiteral("edDept"), 200, 8);
    };
    auto made = make<TSampleBalanceReport>(conditions);
    // One condition gets a value and the other stays empty, so the line above the report can be
    // checked for leaving out the empty one.
    made->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edCust"))->setText(QStringLiteral("华东"));
    ASSERT_TRUE(run(*made));
    // The second page has the total 5 and the first 9, which shows later which page the document
    // was made from.
    made->TabControl1->setCurrentIndex(1); // the second page and its filter
    made->Pages->GetActiveNode()->PressLevel(made->Pages->GetActiveNode()->LevelCount());
    // The name is written as the title of the document and comes back with it.
    made->SavedReportName = QStringLiteral("年末余额");
    QString doc;
    made->BuildReportXml(doc);
    EXPECT_TRUE(doc.startsWith(QStringLiteral("<?xml version=\"1.0\""))) << doc.left(80).toStdString();
    // The sample has no bill kind here, so the attribute is empty and the report is told apart by
    // its caption.
    EXPECT_TRUE(doc.contains(QStringLiteral("<Title BlKindNo=\"\" BlKindName=\"") + made->Caption() + QStringLiteral("\">年末余额</Title>")));

    // Shown again in a new window: the same rows, conditions and columns, without a query.
    auto shownAgain = make<TSampleBalanceReport>(conditions);
    // The new window is put on the same page before the document is read.
    shownAgain->TabControl1->setCurrentIndex(1);
    shownAgain->LoadReportXml(doc);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // The form counts as having a report, so everything that needs one, such as the levels below,
    // works without a query.
    EXPECT_TRUE(shownAgain->ReportMade);
    EXPECT_EQ(totalOf(*shownAgain, "Balance"), QStringLiteral("5"));
    EXPECT_EQ(shownAgain->Pages->GroupFieldList, made->Pages->GroupFieldList);
    shownAgain->Pages->GetActiveNode()->PressLevel(shownAgain->Pages->GetActiveNode()->LevelCount());
    EXPECT_EQ(shown(*shownAgain, "CustName"), shown(*made, "CustName"));
    EXPECT_EQ(shownAgain->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edCust"))->text(), QStringLiteral("华东"));
    EXPECT_EQ(shownAgain->SavedReportName, QStringLiteral("年末余额"));
    // The maker is the operator who is logged in, as the document was written a moment ago.
    EXPECT_EQ(shownAgain->StoredReportMaker, dm->LoginInfo.HandlerNm);
    EXPECT_EQ(shownAgain->StoredReportDate, BusinessClock::currentDate()); // the day it was saved
    // The conditions it was made with stand above it (the empty one left out).
    const QList<QLabel*> texts = shownAgain->VQ_2_pnlQueryCondition->findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 1);
    // The caption was entered with a plain colon. The line above the report uses the wide one and
    // puts the value right behind it.
    EXPECT_EQ(texts[0]->text(), QStringLiteral("客户：华东"));
    EXPECT_EQ(texts[0]->pos(), QPoint(5, 10));
    EXPECT_TRUE(shownAgain->VQ_2_pnlQueryCondition->isVisibleTo(shownAgain.get()));

    // A document takes only condition controls of the query page, by name and class.
    QString foreign = doc;
    // Two entries are slipped in among the conditions: a check box that belongs to the filter
    // page, and the department under a class its control does not have.
    foreign.replace(QStringLiteral("<TabSheet1 "), QStringLiteral("<TabSheet1 >\n<VQ_2_UnitedColumn ClassName=\"TCheckBox\" Checked=\"True\">x</VQ_2_UnitedColumn>\n<edDept ClassName=\"TLabel\">y</edDept><Dummy "));
    auto third = make<TSampleBalanceReport>(conditions);
    third->LoadReportXml(foreign);
    // Neither the state nor the text of the foreign check box was taken from the document.
    EXPECT_FALSE(third->VQ_2_UnitedColumn->isChecked());
    EXPECT_EQ(third->VQ_2_UnitedColumn->text(), QStringLiteral("合并汇总列"));
    EXPECT_TRUE(third->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edDept"))->text().isEmpty());

    // Another report's document is refused and changes nothing.
    QString other = doc;
    // The customer is changed as well as the kind. If any part of the refused document were read,
    // the edit would show the other value.
    other.replace(QStringLiteral("华东"), QStringLiteral("华北"));
    other.replace(QStringLiteral("BlKindNo=\"\""), QStringLiteral("BlKindNo=\"TBC999\""));
    boxes.requests.clear();
    shownAgain->LoadReportXml(other);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("不能打开文件,你选择的文件不是") + shownAgain->Caption() + QStringLiteral("的报表"));
    EXPECT_EQ(shownAgain->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edCust"))->text(), QStringLiteral("华东"));
    boxes.requests.clear();
    // An empty document ends without a message; it is not treated as a wrong one.
    shownAgain->LoadReportXml(QString()); // nothing at all
    EXPECT_TRUE(boxes.requests.isEmpty());
}

// The document is written by hand, with an item the form does not have, then a date item, then the
// customer. Reading adds the first, stops at the date item, and so does not get to the customer.
TEST_P(ReportFormTest, ASavedDocumentsGroupItemsStopAtOneTheChooserNoLongerKnows)
{
    auto form = make<TSampleBalanceReport>();
    const QString doc = QStringLiteral(
        "<?xml version=\"1.0\"?><ReportData><Title BlKindNo=\"\">x</Title><Group GroupString=\"\">"
        "<GroupItems CodeField=\"YEARMONTH\" Selected=\"True\" Depth=\"-1\" Visible=\"True\" GroupIndex=\"-1\">年月</GroupItems>"
        "<GroupItems CodeField=\"BillDtE_D_Nm2\" Selected=\"True\" Depth=\"-1\">日期</GroupItems>"
        "<GroupItems CodeField=\"CustName\" Selected=\"False\" Depth=\"-1\">客户</GroupItems>"
        "</Group></ReportData>");
    form->LoadReportXml(doc);
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // The unknown item is there after reading, with its caption and its choice from the document.
    TSelectItem* month = form->GroupItems.Find(QStringLiteral("YEARMONTH"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->Caption, QStringLiteral("年月"));
    EXPECT_TRUE(month->Selected());
    EXPECT_FALSE(month->IsDateGroup); // no "E_D_" in its code
    // The chooser has no date item: the customer after it keeps its choice.
    EXPECT_TRUE(form->GroupItems.Find(QStringLiteral("CustName"))->Selected());
    // The item that was added comes behind the form's own item in the grouping.
    EXPECT_EQ(form->GroupItems.SelectedItems().front()->FieldName, QStringLiteral("CustName"));
}

// The rows of a statement are a tree of items and not groups made from values, so the document has
// to carry the tree. Closing the levels afterwards shows that it did.
TEST_P(ReportFormTest, ASavedStatementShowsItsItemsAgain)
{
    auto made = make<TSampleItemReport>();
    ASSERT_TRUE(run(*made));
    TReportRecordNode* node = made->Pages->GetActiveNode();
    node->PressLevel(node->LevelCount());
    // Reads the items with February's values as the grid holds them, in the order of the rows.
    const auto rowsOf = [](TvqReportFormExtend& form) {
        QStringList rows;
        TDataSet& grid = form.GridConnect;
        for (grid.First(); !grid.Eof(); grid.Next())
            rows << grid.FieldByName("ReportItemName").AsString().trimmed() + u' ' + grid.FieldByName("202402").AsString();
        return rows;
    };
    const QStringList before = rowsOf(*made);
    QString doc;
    made->BuildReportXml(doc);
    EXPECT_TRUE(doc.contains(QStringLiteral("ReportItemNo=\"12\" ReportItemName=\"其他收入\"")));

    auto shownAgain = make<TSampleItemReport>();
    shownAgain->LoadReportXml(doc);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    TReportRecordNode* again = shownAgain->Pages->GetActiveNode();
    again->PressLevel(again->LevelCount());
    // Names, values and order are the same as in the window that made the report.
    EXPECT_EQ(rowsOf(*shownAgain), before);
    // The items' tree came back: closing the levels leaves the top item.
    again->PressLevel(0);
    // The top item is the last row, because children stand above their parent.
    EXPECT_EQ(rowsOf(*shownAgain), (QStringList{before.last()}));
}

// Both windows check their input on confirming and stay open with a message if it will not do. The
// tables go through the modes: overwrite a listed report, a new name, a file; and for opening, the
// database or a file.
TEST_P(ReportFormTest, TheSaveAndOpenWindowsCheckWhatWasEnteredBeforeTheyClose)
{
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRB66'"));
    const QString me = dm->LoginInfo.HandlerNo;
    // The viewers are stored with their quotes, which are doubled here for the statement. The
    // window shows them without: E2.
    direct(QStringLiteral("INSERT INTO TAF215 (ReportStorageNo, ReportStorageName, ReportKindNo, RecReportManNo, RecReportDt, ExamineManNo) VALUES "
                          "(661, '一月', 'TRB66', '%1', '2026-01-31 10:00:00', '''E2'''), (662, '二月', 'TRB66', '%1', '2026-02-28 10:00:00', '')")
               .arg(me));
    TvqReportSaveDlg save;
    save.Prepare(&dm->DBConn, me, QStringLiteral("TRB66"));
    // The oldest stands in the boxes with its viewers; a name typed brings those of its report, or none.
    EXPECT_EQ(save.NameBox->text(), QStringLiteral("一月"));
    EXPECT_EQ(save.ViewerBox->text(), QStringLiteral("E2"));
    // textEdited is sent by Qt when the user types and not when setText is called, so it is
    // emitted by hand.
    emit save.NameBox->textEdited(QStringLiteral("三月"));
    EXPECT_TRUE(save.ViewerBox->text().isEmpty());
    emit save.NameBox->textEdited(QStringLiteral("一月"));
    EXPECT_EQ(save.ViewerBox->text(), QStringLiteral("E2"));

    // Mode 2 with a name that is already listed turns into mode 1, overwriting, even if the
    // question is then answered with no. The blanks around the name are cut before it is compared.
    const struct {
        const char* what;
        int mode;
        const char *name, *file;
        int answer; // to the overwrite question
        const char* message;
        bool closes;
        int modeAfter;
    } saves[] = {
        {"no name", 2, " ", "", 0, "请输入报表保存名称。", false, 2},
        {"a new name", 2, "三月", "", 0, "", true, 2},
        {"a listed name, not to be overwritten", 2, " 二月 ", "", IDNO, "报表数据“二月”已存在，是否覆盖？", false, 1},
        {"a listed name, overwritten", 2, "二月", "", IDYES, "报表数据“二月”已存在，是否覆盖？", true, 1},
        {"no file", 3, "", " ", 0, "请输入保存的报表文件路径及报表名称。", false, 3},
        {"a file without its folder", 3, "", "月报.repo", 0, "请输入有效的报表文件路径及报表名称。", false, 3},
        {"a file in a folder", 3, "", "/tmp/月报.repo", 0, "", true, 3},
    };
    for (const auto& c : saves) {
        // The same window serves all cases, so it is shown again and its result cleared; otherwise
        // an earlier success would count for the next case.
        save.show();
        save.setResult(0);
        {
            // The list's signals are held back while its row is taken away, as a change of row
            // would fill the boxes with other values.
            const QSignalBlocker quiet(save.StoredList);
            save.StoredList->setCurrentRow(-1);
        }
        // The mode is set before the boxes are filled, so that their texts are the last word.
        save.SetMode(c.mode);
        save.NameBox->setText(QString::fromUtf8(c.name));
        save.FileBox->setText(QString::fromUtf8(c.file));
        boxes.requests.clear();
        // A case without a question of its own gets IDOK for the message box it may raise.
        boxes.answers = {c.answer ? c.answer : IDOK};
        save.BitBtn1->click();
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests[0].text, QString::fromUtf8(c.message)) << c.what;
        // The window has closed only if its result is Accepted; a message must leave it at 0.
        EXPECT_EQ(save.result() == QDialog::Accepted, c.closes) << c.what;
        // The mode after the click shows whether the name was found in the list.
        EXPECT_EQ(save.Mode(), c.modeAfter) << c.what;
        if (c.modeAfter == 1)
            EXPECT_EQ(save.ChosenStorageNo(), QStringLiteral("662")) << c.what;
    }
    // A file is saved ("保存"), and there is nothing to delete.
    save.SetMode(3);
    EXPECT_EQ(save.BitBtn1->text(), QStringLiteral("保存"));
    EXPECT_TRUE(save.BitBtn3->isHidden());
    save.SetMode(2);
    EXPECT_EQ(save.BitBtn1->text(), QStringLiteral("确定"));
    // Deleting the chosen one: cancelled it stays; confirmed the data server deletes it and the list follows.
    save.show();
    // Row 0 is the older report, 661; with a row chosen the delete button becomes usable.
    save.StoredList->setCurrentRow(0);
    ASSERT_TRUE(save.BitBtn3->isEnabled());
    boxes.requests.clear();
    // The question comes before anything is sent to the server, so after a cancel both rows are
    // still there.
    boxes.answers = {IDCANCEL};
    save.BitBtn3->click();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("您确定删除报表“一月”吗？"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215 WHERE ReportKindNo = 'TRB66'")).toInt(), 2);
    boxes.requests.clear();
    // Two boxes come up now: the question, and the notice that the report was deleted.
    boxes.answers = {IDOK, IDOK};
    save.BitBtn3->click();
    EXPECT_EQ(boxes.requests.value(1).text, QStringLiteral("删除成功！"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215 WHERE ReportKindNo = 'TRB66' AND ReportStorageNo = 661")).toInt(), 0);
    // The list is read again, and the report that is left moves into the boxes.
    ASSERT_EQ(save.StoredList->count(), 1);
    EXPECT_EQ(save.NameBox->text(), QStringLiteral("二月"));

    TvqReportOpenDlg open;
    open.Prepare(&dm->DBConn, me, QStringLiteral("TRB66"));
    // For opening, the confirm button is already disabled when there is no name or file. The
    // messages are checked as well, for input that gets past the button.
    const struct {
        int mode;
        const char *name, *file;
        bool enabled;
        const char* message;
    } opens[] = {
        {1, "", "", false, "数据库没有当前种类的报表可打开。"},
        {1, "二月", "", true, ""},
        {2, "", "", false, "请选择报表文件后再点击确定"},
        {2, "", "月报.repo", true, "请输入有效的报表文件路径及报表名称。"},
        {2, "", "/tmp/月报.repo", true, ""},
    };
    for (const auto& c : opens) {
        open.setResult(0);
        open.SetMode(c.mode);
        // Both boxes are set in every case, though only the one that belongs to the mode counts.
        open.NameBox->setText(QString::fromUtf8(c.name));
        open.FileBox->setText(QString::fromUtf8(c.file));
        EXPECT_EQ(open.BitBtn1->isEnabled(), c.enabled) << c.mode << c.name << c.file;
        boxes.requests.clear();
        // Called directly and not through the button, because a click on a disabled button does
        // nothing.
        const bool closes = open.CheckInput();
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests[0].text, QString::fromUtf8(c.message)) << c.mode << c.name << c.file;
        // The input is accepted exactly when there was no message.
        EXPECT_EQ(closes, QString::fromUtf8(c.message).isEmpty());
    }
    EXPECT_EQ(open.windowTitle(), QStringLiteral("打开报表"));
    EXPECT_EQ(save.windowTitle(), QStringLiteral("报表保存"));
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRB66'"));
}

// Takes a stored report through its life: saved, overwritten, opened by name, chosen from the
// list, written to files and read back, and at last belonging to someone else. The total of 9 is
// the sign that the right content came back.
TEST_P(ReportFormTest, AReportIsStoredOverwrittenAndOpenedAgainFromTheTableOrAFile)
{
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRB65'"));
    // The kind ties the stored rows to this test, so all queries below can select by it.
    const auto kind = [](TSampleBalanceReport& f) { f.LogBlKindNo = QStringLiteral("TRB65"); };
    auto made = make<TSampleBalanceReport>(kind);
    EXPECT_FALSE(made->ActionSaveEnabled()); // nothing made yet
    ASSERT_TRUE(run(*made));
    EXPECT_TRUE(made->ActionSaveEnabled());

    // A new stored report: numbered, its maker, its day and its viewers.
    TvqReportSaveDlg::SetRunner([](TvqReportSaveDlg& dialog) {
        dialog.SetMode(2);
        dialog.NameBox->setText(QStringLiteral(" 月度余额 "));
        dialog.ViewerBox->setText(QStringLiteral("E2, E3"));
        return int(QDialog::Accepted);
    });
    made->ActionSaveExecute();
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toInt(), 1);
    // The number and the day are kept in order to see after the overwriting that both are the
    // same.
    const QString number = scalar(QStringLiteral("SELECT ReportStorageNo FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString();
    const QString day = scalar(QStringLiteral("SELECT RecReportDt FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportStorageName FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), QStringLiteral("月度余额"));
    // "E2, E3" as typed becomes a list with a quoted entry for each employee, without the blank.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineManNo FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), QStringLiteral("'E2','E3'")) << "the quoted list the viewer rule reads";
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportManNo FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), dm->LoginInfo.HandlerNo);
    // Overwritten: the same number, maker and day; a new name and viewers.
    TvqReportSaveDlg::SetRunner([](TvqReportSaveDlg& dialog) {
        // If the list did not have exactly the one report, the window is left without saving; the
        // checks after it would then fail.
        if (dialog.StoredList->count() != 1)
            return int(QDialog::Rejected);
        // Choosing the row means overwriting this report, and it fills the boxes, so name and
        // viewers are set after it.
        dialog.StoredList->setCurrentRow(0);
        dialog.NameBox->setText(QStringLiteral("年末余额"));
        dialog.ViewerBox->clear();
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("report-save-dialog")).isEmpty());
        dialog.hide();
        return int(QDialog::Accepted);
    });
    made->ActionSaveExecute();
    TvqReportSaveDlg::SetRunner({});
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportStorageNo FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), number);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportStorageName FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), QStringLiteral("年末余额"));
    // Overwriting changes the content, name and viewers; the day of the first saving stays.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportDt FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), day);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ExamineManNo FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString().isEmpty());

    // Opened by its name in a new window.
    auto opened = make<TSampleBalanceReport>(kind);
    // The name typed in the window is enough to find the report; no row is chosen.
    TvqReportOpenDlg::SetRunner([](TvqReportOpenDlg& dialog) {
        dialog.SetMode(1);
        dialog.NameBox->setText(QStringLiteral("年末余额"));
        return int(QDialog::Accepted);
    });
    opened->ActionOpenExecute();
    TvqReportOpenDlg::SetRunner({});
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // Marks that the rows come from storage and not from a query of this window.
    EXPECT_TRUE(opened->ReportDataLoaded);
    EXPECT_TRUE(opened->ReportMade);
    EXPECT_EQ(totalOf(*opened, "Balance"), QStringLiteral("9"));
    EXPECT_EQ(opened->SavedReportName, QStringLiteral("年末余额"));
    // The items that came with the report are kept beside those of the chooser, one for one.
    EXPECT_EQ(opened->SavedGroupItems.Count(), opened->GroupItems.Count());

    // Chosen under "报表数据": the window shows it in report-data mode.
    auto chosen = make<TSampleBalanceReport>(kind);
    QStringList listed;
    // The list shows the viewers by name; a report without viewers reads "全部", open to all.
    TLoadReportDataDlg::SetRunner([&listed](TLoadReportDataDlg& dialog) {
        for (dialog.List.First(); !dialog.List.Eof(); dialog.List.Next())
            listed << dialog.List.FieldByName(QStringLiteral("ReportStorageName")).AsString() + QLatin1Char('/') +
                          dialog.List.FieldByName(QStringLiteral("ExamineManNm")).AsString();
        dialog.List.First();
        dialog.ChooseCurrent();
        return dialog.ModalResult();
    });
    chosen->VQ_2_actViewReportDataExecute();
    TLoadReportDataDlg::SetRunner({});
    EXPECT_EQ(listed, QStringList{"年末余额/全部"});
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // The number is remembered with the form, so that the choice can open on this report the next
    // time.
    EXPECT_EQ(chosen->StoredReportNo, number);
    EXPECT_EQ(chosen->LayoutName, QStringLiteral("年末余额"));
    EXPECT_TRUE(chosen->ReportDataMode);
    EXPECT_TRUE(chosen->ReportMade);
    EXPECT_EQ(totalOf(*chosen, "Balance"), QStringLiteral("9"));

    // Files: ".repo" added unless typed in any case; the title is the name without it.
    QTemporaryDir dir;
    QString answer = dir.filePath(QStringLiteral("年报"));
    // The answer is held by reference, so the later assignment changes what the form is told
    // without a new hook.
    made->AskSaveFileName = [&answer](QWidget*) { return answer; };
    made->SaveReportToFile();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("年报.repo"))));
    EXPECT_EQ(made->SavedReportName, QStringLiteral("年报"));
    // The extension is recognized in any case, so nothing is added to "季报.REPO".
    answer = dir.filePath(QStringLiteral("季报.REPO"));
    made->SaveReportToFile();
    EXPECT_TRUE(QFileInfo::exists(answer));
    EXPECT_FALSE(QFileInfo::exists(answer + QStringLiteral(".repo")));
    EXPECT_EQ(made->SavedReportName, QStringLiteral("季报"));
    // An existing file is kept when the question is cancelled.
    QFile existing(answer);
    // The size stands for the content: it is compared after the cancelled overwriting.
    const qint64 size = existing.size();
    made->Pages->GetActiveNode()->PressLevel(0);
    boxes.answers = {IDCANCEL};
    boxes.requests.clear();
    // The page and the open levels are changed first, so a file written now would not be the same
    // as the old one.
    made->TabControl1->setCurrentIndex(1);
    made->SaveReportToFile();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("该文件已经存在，是否覆盖？"));
    EXPECT_EQ(QFileInfo(answer).size(), size);

    auto fromFile = make<TSampleBalanceReport>(kind);
    // The file without its own hook is read by path, and the report's name comes from the document
    // in it.
    fromFile->LoadReportFile(dir.filePath(QStringLiteral("年报.repo")));
    EXPECT_EQ(totalOf(*fromFile, "Balance"), QStringLiteral("9"));
    EXPECT_EQ(fromFile->SavedReportName, QStringLiteral("年报"));
    // A damaged container loads nothing and says so.
    boxes.requests.clear();
    auto damaged = make<TSampleBalanceReport>(kind);
    // The bytes are not a container at all. Reading must end with a message and leave the form
    // without a report.
    damaged->LoadReportStream(QByteArray("not a report"));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("报表数据已损坏，无法读取"));
    EXPECT_FALSE(damaged->ReportMade);

    // Another operator's stored report is neither offered nor overwritten.
    direct(QStringLiteral("UPDATE TAF215 SET RecReportManNo = 'E9' WHERE ReportKindNo = 'TRB65'"));
    int offeredToOverwrite = -1;
    // The report belongs to another employee now. The window has nothing to overwrite, and even
    // confirming in mode 1 must not change the row.
    TvqReportSaveDlg::SetRunner([&offeredToOverwrite](TvqReportSaveDlg& dialog) {
        offeredToOverwrite = dialog.StoredList->count();
        dialog.SetMode(1);
        dialog.NameBox->setText(QStringLiteral("改名"));
        return int(QDialog::Accepted);
    });
    made->ActionSaveExecute();
    TvqReportSaveDlg::SetRunner({});
    EXPECT_EQ(offeredToOverwrite, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportStorageName FROM TAF215 WHERE ReportKindNo = 'TRB65'")).toString(), QStringLiteral("年末余额"));
}

// A query page laid out freely: 客户, 部门名称 and 备注 on the first row, 日期 from … 到 to and 仓库 on the second.
void designConditions(TvqReportFormExtend& form)
{
    // The positions are given in full because the layout tests compute from them. Controls belong
    // together by their place: a caption and what stands to its right up to the next caption.
    QWidget* page = form.TabSheet1;
    const auto label = [page](const char* name, const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(text), page);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 20);
    };
    // These edits have no object name; the tests address a condition by its caption.
    const auto edit = [page](int x, int y) { (new QLineEdit(page))->setGeometry(x, y, 100, 20); };
    label("lbCust", "客户:", 10, 10, 40);
    edit(60, 8);
    label("lbDept", "部门名称:", 300, 10, 70);
    edit(380, 8);
    label("lbNote", "备注:", 600, 10, 40);
    edit(650, 8);
    label("lbDate", "日期:", 10, 40, 40);
    (new QDateEdit(QDate(2024, 1, 1), page))->setGeometry(60, 38, 80, 20);
    // "到" is a label between two pickers and not a condition of its own. It belongs to the group
    // of the date, so six labels give five conditions.
    label("lbTo", "到", 170, 40, 16);
    (new QDateEdit(QDate(2024, 1, 31), page))->setGeometry(190, 38, 80, 20);
    label("lbStore", "仓库:", 300, 40, 40);
    (new QLineEdit(page))->setGeometry(350, 38, 80, 20);
}

// The position within the parent, found by object name. The name has to exist on the query page,
// as the result is used without a check.
QPoint at(TvqReportFormExtend& form, const char* name) { return form.TabSheet1->findChild<QWidget*>(QString::fromLatin1(name))->pos(); }

// The conditions are set out in a grid of columns as wide as their widest entry. The numbers in
// the checks follow from the sizes in designConditions.
TEST_P(ReportFormTest, TheShownConditionsStandInThreeColumnsWithTheirCaptionsLinedUp)
{
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    // Customer, department, note, date and store.
    ASSERT_EQ(form->QueryGroups.GetGroupCount(), 5);
    EXPECT_EQ(at(*form, "lbDept"), QPoint(300, 10)); // as designed until the shown conditions differ
    EXPECT_FALSE(form->IsLayoutChanged(0));
    // Called by hand, since the form leaves the design alone as long as its shown conditions do
    // not differ from it.
    form->BuildConditionControls();
    // Columns 260 (日期 and its two pickers) and 180 (部门名称) wide, 20 apart; captions of the
    // first row right-aligned in their column, those below lined up with the caption above.
    EXPECT_EQ(at(*form, "lbCust"), QPoint(2, 8));
    // 2 + 260 + 20 = 282. The date reaches from 10 to 270, which makes the first column 260 wide.
    EXPECT_EQ(at(*form, "lbDept"), QPoint(282, 8));
    // 282 + 180 + 20 = 482. The department reaches from 300 to 480.
    EXPECT_EQ(at(*form, "lbNote"), QPoint(482, 8));
    EXPECT_EQ(at(*form, "lbDate"), QPoint(2, 36));
    // 160 to the right of its caption, as in the design, where they stood at 170 and 10.
    EXPECT_EQ(at(*form, "lbTo"), QPoint(162, 36)); // the group keeps its shape
    // The caption is 40 wide below one of 70, so it starts 30 further right: 282 + 30 = 312.
    EXPECT_EQ(at(*form, "lbStore"), QPoint(312, 36));
    // The second row starts at 36 and its controls are 20 high, with a margin of 10 below. The
    // page control adds 22 for its tabs.
    EXPECT_EQ(form->ConditionHostHeight, 20 + 36 + 10);
    EXPECT_EQ(form->pcTop->maximumHeight(), 20 + 36 + 10 + 22);

    // Conditions left out of the shown list are hidden and take no cell.
    auto chosen = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    // Three conditions fit into one row, so the date and the store move up into the first.
    chosen->ShownQueryConditions = QStringList{"lbCust", "lbDate", "lbStore"};
    chosen->BuildConditionControls();
    EXPECT_TRUE(chosen->TabSheet1->findChild<QWidget*>(QStringLiteral("lbDept"))->isHidden());
    EXPECT_TRUE(chosen->TabSheet1->findChild<QWidget*>(QStringLiteral("lbNote"))->isHidden());
    EXPECT_EQ(at(*chosen, "lbDate").y(), 8);
    EXPECT_EQ(at(*chosen, "lbStore").y(), 8);
    // The caption in the second column is now the date's, 40 wide; the department with its 70 no
    // longer counts.
    EXPECT_EQ(chosen->GetConditionLabelWidth(2), 40);

    // A user layout's blank cell makes its column 300 wide.
    auto laidOut = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    laidOut->LayoutNo = 1;
    // A layout may hold cells without a condition. "空格" is one of its own words and not the
    // caption of a control.
    laidOut->LayoutConditionList = QStringList{"客户", "空格", "部门名称"};
    laidOut->BuildConditionControls();
    // The customer is 150 wide, from 10 to 160; behind it come the gap, the blank column of 300
    // and another gap, which makes 492.
    EXPECT_EQ(at(*laidOut, "lbDept"), QPoint(2 + 150 + 20 + 300 + 20, 8));
    EXPECT_TRUE(laidOut->FilterLayoutMode); // the filter panel was laid out last
    // The width is computed for the groups that were laid out last. These two lines turn back to
    // the query page before it is asked for.
    laidOut->FilterLayoutMode = false;
    laidOut->LayoutGroups = &laidOut->QueryGroups;
    EXPECT_EQ(laidOut->GetConditionColumnWidth(2), 300);
}

// The list stored for the report decides which conditions are shown and in what order. Choosing a
// layout by number replaces this configuration and swaps the actions that change it; the number 0
// brings it back.
TEST_P(ReportFormTest, TheReportsShownConditionsComeFirstAndALayoutNumberTakesTheLayoutsActions)
{
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
    // One of the three names belongs to no control, as after a change of the form. It stays in the
    // list of names but gets no caption.
    direct(QStringLiteral("INSERT INTO TAF337 (ObjectNo, QueryCondIndividuation) VALUES ('%1', 'lbStore,lbGone,lbCust')").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    EXPECT_EQ(form->ShownQueryConditions, (QStringList{"lbStore", "lbGone", "lbCust"}));
    EXPECT_EQ(form->ShownQueryCaptions, (QStringList{"仓库", "客户"})); // a name of no condition is left out
    for (const char* hidden : {"lbDept", "lbNote", "lbDate"})
        EXPECT_TRUE(form->TabSheet1->findChild<QWidget*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
    // Laid out again in the list's order.
    EXPECT_EQ(at(*form, "lbStore"), QPoint(2, 8));
    // Behind the store in the same row: the stored order counts and not the one on the designed
    // page.
    EXPECT_EQ(at(*form, "lbCust").y(), 8);
    EXPECT_GT(at(*form, "lbCust").x(), 2);
    EXPECT_TRUE(form->DefaultLayout);
    EXPECT_EQ(form->LayoutName, form->DefaultLayoutName);

    // A layout number: the layout's steps in place of the report's configuration.
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    // The layout has no content, which is enough for the actions: these depend on the number and
    // the rights.
    direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportHandlerNo, ReportFilterComponentMessage, "
                          "ReportTotalField, ReportListField, ListNo) VALUES (7, '七', '%1', '', '', '', '', 1)")
               .arg(ReportObject));
    form->MayEditLayouts = true;
    form->MayConfigureQuery = true;
    // The number comes as text, the form in which a window's parameter is handed over.
    form->SetCustomObjectNo(QStringLiteral("7"));
    EXPECT_EQ(form->LayoutNo, 7);
    EXPECT_FALSE(form->DefaultLayout);
    // The report's own set-up and the layout's steps exclude each other, so one action goes when
    // the other comes.
    EXPECT_FALSE(form->Action("VQ_2_ActQueryConIndiv")->isVisible());
    EXPECT_TRUE(form->Action("VQ_2_ActSetQueryCon")->isVisible());
    EXPECT_EQ(form->Action("ActOpenReportCarcase")->text(), form->Caption());
    // "0" means the standard layout, which has the report's configuration again.
    form->SetCustomObjectNo(QStringLiteral("0"));
    EXPECT_TRUE(form->Action("VQ_2_ActQueryConIndiv")->isVisible());
    EXPECT_FALSE(form->Action("VQ_2_ActSetQueryCon")->isVisible());
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// Declared ahead, as the next test uses it and the definition stands further down beside the other
// layout helpers.
QStringList chosenGroups(const TSelectItems& items);

// The window moves conditions in and out and has a second window for their order. What is stored
// are the names of the captions' controls, though the user sees captions.
TEST_P(ReportFormTest, TheQueryConditionSetUpStoresTheShownConditionsInTheirOrder)
{
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    form->MayConfigureQuery = true;
    QStringList chosenAtFirst;
    // The user's work is done in the hook: two conditions leave, the order is changed, then the
    // choice is confirmed.
    form->RunQuerySettingWindow = [&](TQueryConSettingForm& setup) {
        // Nothing stored: every condition is chosen.
        for (int i = 0; i < setup.ConFrameBox->lbSelected->count(); ++i)
            chosenAtFirst << setup.ConFrameBox->lbSelected->item(i)->text();
        // 备注 and 部门名称 leave; the rest is put in the order 仓库, 日期, 客户.
        for (const char* leaving : {"备注", "部门名称"}) {
            // Searched by the exact caption. If one is missing, the hook gives up with a cancel,
            // and the checks on the stored list then fail.
            const QList<QListWidgetItem*> found = setup.ConFrameBox->lbSelected->findItems(QString::fromUtf8(leaving), Qt::MatchExactly);
            if (found.isEmpty())
                return int(mrCancel);
            setup.ConFrameBox->lbSelected->clearSelection();
            found.front()->setSelected(true);
            setup.ConFrameBox->actLeft->trigger();
        }
        // Has to be set before SortBtnClick, which opens the order window through it.
        setup.RunOrderWindow = [](TvqDialog& window) {
            QListWidget* list = window.findChild<TVQSelectListBox*>()->SelectBox();
            // The list is filled anew instead of dragging entries; the window reads the order from
            // it when it closes.
            list->clear();
            list->addItems({QStringLiteral("仓库"), QStringLiteral("日期"), QStringLiteral("客户")});
            return int(mrOk);
        };
        setup.SortBtnClick();
        return setup.BtnOKClick() ? int(mrOk) : int(mrCancel);
    };
    form->GroupItems.Find(QStringLiteral("BillDtE_D_No"))->SetSelected(false); // the chooser as the user left it
    form->VQ_2_ActQueryConIndivExecute();
    EXPECT_EQ(chosenGroups(form->GroupItems), QStringList{"CustNo"}) << "the set-up keeps the chosen group fields";
    EXPECT_EQ(chosenAtFirst, (QStringList{"客户", "部门名称", "备注", "日期", "仓库"}));
    // The three names in the order chosen in the second window, not in the order of the page.
    EXPECT_EQ(scalar(QStringLiteral("SELECT QueryCondIndividuation FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject)).toString(),
              QStringLiteral("lbStore,lbDate,lbCust"));
    EXPECT_TRUE(form->TabSheet1->findChild<QWidget*>(QStringLiteral("lbNote"))->isHidden());
    EXPECT_EQ(at(*form, "lbStore"), QPoint(2, 8)); // laid out again in the stored order
    // The captions follow the stored order too.
    EXPECT_EQ(form->ShownQueryCaptions, (QStringList{"仓库", "日期", "客户"}));

    // Without the right every move is refused with phrase 1161 and there is no "确定".
    auto readOnly = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    // Set after make, so the check is on the form's present right and not on what was stored with
    // it.
    readOnly->MayConfigureQuery = false;
    bool okShown = true;
    readOnly->RunQuerySettingWindow = [&](TQueryConSettingForm& setup) {
        setup.show();
        okShown = setup.BtnOK->isVisibleTo(&setup);
        setup.SortBtnClick();
        const bool saved = setup.BtnOKClick();
        setup.hide();
        return saved ? int(mrOk) : int(mrCancel);
    };
    boxes.requests.clear();
    readOnly->VQ_2_ActQueryConIndivExecute();
    EXPECT_FALSE(okShown);
    // One refusal for the order window and one for confirming.
    EXPECT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QueryCondIndividuation FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject)).toString(),
              QStringLiteral("lbStore,lbDate,lbCust"));
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
}

// A layout is offered if the operator made it, or if its viewers allow him, and if it is complete.
// Four layouts cover the combinations.
TEST_P(ReportFormTest, TheLayoutMenuOffersTheLayoutsTheOperatorMayUse)
{
    auto none = make<TSampleSalesReport>();
    EXPECT_FALSE(none->Action("ActOpenReportCarcase")->isVisible()); // no layouts: no choice
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    // The last argument decides whether the list of columns is filled or NULL. A layout without
    // one was not finished and must not be offered.
    const auto layout = [this](int no, const char* name, const QString& handler, const char* viewers, bool complete) {
        direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportHandlerNo, "
                              "ReportFilterComponentMessage, ReportTotalField, ReportListField, ReportAccessingManList, ListNo) "
                              "VALUES (%1, '%2', '%3', '%4', 'x', 'CustNo', %5, '%6', %1)")
                   .arg(no)
                   .arg(QString::fromUtf8(name), QString::number(ReportObject), handler,
                        complete ? QStringLiteral("'Amount'") : QStringLiteral("NULL"), QString::fromLatin1(viewers)));
    };
    const QString me = dm->LoginInfo.HandlerNo;
    // The list of viewers names someone else, but the operator is the maker and sees it all the
    // same.
    layout(96501, "我的布局", me, "E9", true);
    layout(96502, "别人的布局", QStringLiteral("E9"), "E8", true);
    // An empty list of viewers means that everybody may use it.
    layout(96503, "公开布局", QStringLiteral("E9"), "", true);
    layout(96504, "未完成布局", me, "", false);
    auto form = make<TSampleSalesReport>();
    QStringList offered;
    // The menu also has an entry that is not visible, so the visible ones are picked out.
    for (QAction* item : form->OpenReportCarcase->actions())
        if (item->isVisible())
            offered << item->text();
    EXPECT_EQ(offered, (QStringList{"我的布局", "公开布局"}));
    EXPECT_TRUE(form->Action("ActOpenReportCarcase")->isVisible());
    // Index 0 is the hidden entry, so the operator's own layout is at 1.
    form->openReportClick(form->OpenReportCarcase->actions().at(1));
    EXPECT_EQ(form->LayoutNo, 96501);
    EXPECT_EQ(form->Action("ActOpenReportCarcase")->text(), QStringLiteral("我的布局"));
    // The applied layout deleted: the standard report's name stands again.
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo = 96501"));
    // The menu is read again after the layout in use was deleted elsewhere. The form must not stay
    // on a number that no longer exists.
    form->BuildLayoutMenu();
    EXPECT_EQ(form->LayoutNo, 0);
    EXPECT_EQ(form->LayoutName, form->DefaultLayoutName);
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// A query page with named controls a layout keeps: a note, a check box, a radio group.
void layoutConditions(TvqReportFormExtend& form)
{
    // Starts from the shared page and adds controls with object names, as a layout stores values
    // by these names. They stand below the two rows already there.
    designConditions(form);
    QWidget* page = form.TabSheet1;
    auto* note = new QLineEdit(page);
    note->setObjectName(QStringLiteral("edKeyword"));
    note->setGeometry(60, 70, 100, 20);
    auto* open = new TCheckBox(QStringLiteral("只看未结"), page);
    open->setObjectName(QStringLiteral("cbOpenOnly"));
    open->setGeometry(300, 70, 100, 20);
    // The radio group starts on its first entry, so a stored choice of another entry can be told
    // from the start.
    auto* kind = new TRadioGroup(QString(), page);
    kind->setObjectName(QStringLiteral("rgKind"));
    kind->setItems({QStringLiteral("全部"), QStringLiteral("销售"), QStringLiteral("退货")});
    kind->setGeometry(500, 60, 200, 40);
    kind->setItemIndex(0);
}

// Every step of the layout wizard answered with its forward button; the captions of the steps shown.
void forwardEveryStep(TReportEditForm& window, QStringList* steps = nullptr)
{
    // The windows of the wizard are replaced by a click on their forward button, which takes every
    // step as it is offered. Both hooks keep the pointer to the list, so a list passed in must
    // outlive the wizard's run.
    TLayoutWizard& wizard = *window.Wizard();
    wizard.RunStepWindow = [steps](TvqDialog& w, TLayoutWizard::TStep) {
        if (steps)
            *steps << w.windowTitle();
        w.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        return w.ModalResult();
    };
    // The choice of columns is a dialog of another class with its own hook and a button that is a
    // member. Its text tells whether another step follows.
    wizard.RunListFieldDialog = [steps](TdlgSetListField& d) {
        if (steps)
            *steps << d.BtnNext->text();
        d.BtnNext->click();
        return d.ModalResult();
    };
}

QStringList chosenGroups(const TSelectItems& items)
{
    // The grouping as field names, in the order of the chosen items.
    QStringList out;
    for (const TSelectItem* item : items.SelectedItems())
        out << item->FieldName;
    return out;
}

// The long way of a layout: stored from the report as it stands, offered, left for the standard
// layout, applied again, changed and refreshed. The values set at the start are the trace that is
// followed through all steps.
TEST_P(ReportFormTest, ALayoutKeepsTheReportsConditionsGroupsAndColumnsAndTheStandardLayoutComesBack)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    // The object that stores and applies layouts is made with the form, and it has taken down the
    // state the standard layout returns to.
    ASSERT_TRUE(form->LayoutTemplate);
    auto* keyword = form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edKeyword"));
    auto* openOnly = form->TabSheet1->findChild<QCheckBox*>(QStringLiteral("cbOpenOnly"));
    auto* kind = form->TabSheet1->findChild<TRadioGroup*>(QStringLiteral("rgKind"));
    const QStringList standardGroups = chosenGroups(form->GroupItems);
    ASSERT_EQ(standardGroups, (QStringList{"CustNo", "BillDtE_D_No"}));

    // The report as the user set it: values, the customer alone, the profit column hidden.
    keyword->setText(QStringLiteral("华东, 大客户"));
    openOnly->setChecked(true);
    kind->setItemIndex(2);
    // The date leaves the grouping, so the layout should keep the customer alone.
    form->GroupItems.Find(QStringLiteral("BillDtE_D_No"))->SetSelected(false);
    TColumn* profit = form->ReportList->Columns().FindColumnByField(QStringLiteral("Profit"));
    ASSERT_NE(profit, nullptr);
    profit->SetVisible(false);
    // The filter page's own switches are kept by a layout like its conditions.
    form->VQ_2_OverTurn->setChecked(true);

    // "新增" in the layout list stores it as it stands, named in the name window; the list offers it at once.
    int shownRows = -1;
    // Replaces the list of layouts. The hook works on the window behind it, which does the
    // storing.
    form->RunLayoutList = [&](TCustomShowForm& list) {
        TReportEditForm& window = *list.EditForm;
        forwardEveryStep(window);
        // Sets the answer for the next name window. The texts are captured by copy, as the window
        // opens after this function has returned.
        const auto answer = [&window](const QString& name, const QString& note) {
            window.RunNameWindow = [name, note](TReportEditForm& w) {
                w.NewName->setText(name);
                w.NewNote->setText(note);
                w.ReportAffirmBtn->click();
                return w.NameWindow->ModalResult();
            };
        };
        answer(QStringLiteral("华东客户"), QStringLiteral("只看客户"));
        // Goes through the wizard and the name window, then stores; the list has the new row when
        // this returns.
        list.New();
        shownRows = list.List.RecordCount();
        list.show();
        EXPECT_FALSE(saveScreenshot(&list, QStringLiteral("report-layout-list")).isEmpty());
        list.hide();
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("report-layout-window")).isEmpty());
        window.hide();
        // The name window refuses a name taken, and a name or note left out.
        for (const auto& [name, note, refusal] : {std::tuple{"华东客户", "另一个", "已经存在相同名称的报表，报表名称不允许重复。"},
                                                  std::tuple{"", "说明", "报表名称不允许为空。"}, std::tuple{"华北客户", "", "报表说明不允许为空。"}}) {
            // Each turn sets new texts and starts a new layout. The name window refuses them and
            // the list keeps its one row.
            answer(QString::fromUtf8(name), QString::fromUtf8(note));
            boxes.requests.clear();
            list.New();
            EXPECT_EQ(boxes.requests.size(), 1);
            EXPECT_EQ(boxes.requests.value(0).text, QString::fromUtf8(refusal));
        }
        EXPECT_EQ(list.List.RecordCount(), 1);
        window.RunNameWindow = {};
        return int(mrCancel);
    };
    form->ActEditReportCarcaseExecute();
    EXPECT_EQ(shownRows, 1);
    // The filter switches were lent to the wizard's page and have to be given back, or they would
    // be missing from the report.
    EXPECT_EQ(form->VQ_2_FilterPublicCondition->parentWidget(), form->FilterHost) << "back beside the filter panel";
    const int number = scalar(QStringLiteral("SELECT ReportTemplateNo FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt();
    ASSERT_GT(number, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString(),
              dm->LoginInfo.HandlerNo.trimmed());
    const QString filter = scalar(QStringLiteral("SELECT ReportFilterComponentMessage FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("<FilterStr>"))) << filter.toStdString();
    EXPECT_TRUE(filter.contains(QStringLiteral("<_BFCDBBA7/>"))) << "the chosen conditions by their captions' bytes";
    // An item chosen when the layout is stored is kept there as a fixed condition.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ReportTotalField FROM TAF225 WHERE ReportTemplateNo = %1").arg(number))
                    .toString()
                    .contains(QRegularExpression(QStringLiteral("<CustNo [^>]*Fixed=\"True\""))));
    QStringList offeredLayouts;
    // The standard layout's entry has the number 0 as its data and is left out of this list.
    for (QAction* item : form->OpenReportCarcase->actions())
        if (item->isVisible() && item->data().toInt() > 0)
            offeredLayouts << item->text();
    EXPECT_EQ(offeredLayouts, QStringList{"华东客户"});

    // Back on the standard layout the window is as first shown.
    form->ApplyLayoutNumber(0, QString());
    EXPECT_EQ(keyword->text(), QString());
    EXPECT_FALSE(openOnly->isChecked());
    EXPECT_EQ(kind->ItemIndex(), 0);
    EXPECT_EQ(chosenGroups(form->GroupItems), standardGroups);
    EXPECT_TRUE(form->ReportList->Columns().FindColumnByField(QStringLiteral("Profit"))->Visible());
    EXPECT_TRUE(form->DefaultLayout);
    EXPECT_FALSE(form->VQ_2_OverTurn->isHidden()) << "the standard layout leaves the filter page's switches alone";
    form->VQ_2_OverTurn->setChecked(false);

    // The layout brings back what it kept; its group fields are those offered.
    form->ApplyLayoutNumber(number, QStringLiteral("华东客户"));
    EXPECT_TRUE(form->VQ_2_OverTurn->isChecked());
    EXPECT_TRUE(form->VQ_2_OverTurn->isHidden()) << "not a switch of a layout's page";
    EXPECT_EQ(form->VQ_2_FilterPublicCondition->parentWidget(), form->FilterHost);
    EXPECT_EQ(form->LayoutNo, number);
    EXPECT_EQ(keyword->text(), QStringLiteral("华东, 大客户"));
    EXPECT_TRUE(openOnly->isChecked());
    EXPECT_EQ(kind->ItemIndex(), 2);
    EXPECT_EQ(chosenGroups(form->GroupItems), QStringList{"CustNo"});
    EXPECT_EQ(form->LayoutGroupFields, QStringLiteral("CustNo"));
    // The date was not chosen when the layout was stored, so it is no longer offered, and not
    // merely unticked.
    EXPECT_FALSE(form->GroupItems.Find(QStringLiteral("BillDtE_D_No"))->Visible) << "the layout decides what is offered";
    EXPECT_FALSE(form->ReportList->Columns().FindColumnByField(QStringLiteral("Profit"))->Visible());
    EXPECT_TRUE(form->LayoutListFields.contains(QStringLiteral("Amount")));
    EXPECT_EQ(form->Action("ActOpenReportCarcase")->text(), QStringLiteral("华东客户"));
    ASSERT_TRUE(run(*form));
    // One group field in the finished report, the customer.
    EXPECT_EQ(form->GetGroupFieldCount(), 1);
    // The operator's own grid layout stands over any layout: he hid the quantity.
    dm->LoadUserData();
    TColumn* qty = form->ReportList->Columns().FindColumnByField(QStringLiteral("Qty"));
    ASSERT_NE(qty, nullptr);
    qty->SetVisible(false);
    // Stored while the quantity is hidden. The next line shows it again, so that its disappearing
    // later can come only from the stored layout.
    form->StoreGridLayout();
    qty->SetVisible(true);
    form->ApplyLayoutNumber(number, QStringLiteral("华东客户"));
    EXPECT_FALSE(form->ReportList->Columns().FindColumnByField(QStringLiteral("Qty"))->Visible());
    EXPECT_FALSE(form->ReportList->Columns().FindColumnByField(QStringLiteral("Profit"))->Visible()) << "the layout's hidden column stays hidden";

    // "设置汇总条件" stores the chooser as it now stands into the applied layout and applies it again.
    forwardEveryStep(*form->LayoutEditor);
    // The layout took the date from the offer, so it is offered again before it is chosen.
    form->GroupItems.Find(QStringLiteral("BillDtE_D_No"))->Visible = true;
    form->GroupItems.Find(QStringLiteral("BillDtE_D_No"))->SetSelected(true);
    form->VQ_2_ActSetColConExecute();
    // The number of the step to edit is cleared when the step is done; otherwise the next opening
    // would go to it again.
    EXPECT_FALSE(form->EditLayoutStep);
    EXPECT_EQ(form->LayoutGroupFields, QStringLiteral("CustNo,BillDtE_D_No"));
    EXPECT_EQ(chosenGroups(form->GroupItems), (QStringList{"CustNo", "BillDtE_D_No"}));

    // "刷新报表架" reads the layout again; on the standard layout it does nothing.
    keyword->setText(QStringLiteral("改过"));
    // A changed value is the trace: the refresh reads the stored layout and puts the old text
    // back.
    form->ActRefreshExecute();
    EXPECT_EQ(keyword->text(), QStringLiteral("华东, 大客户"));
    form->ApplyLayoutNumber(0, QString());
    keyword->setText(QStringLiteral("改过"));
    // There is no stored layout to read for the standard report, so the text the user typed stays.
    form->ActRefreshExecute();
    EXPECT_EQ(keyword->text(), QStringLiteral("改过"));
    // The operator's grid layout for this form is replaced by an empty one, so that later forms of
    // the class do not find the quantity hidden.
    dm->LayoutStore().save(dm->LoginInfo.HandlerNo, form->objectName(), form->GridConnect.Name(), {});
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// A date can be kept as a period instead of a day, and is then worked out when the layout is
// applied. The test uses a bare page without a report form, which shows that the layout class
// needs no more than the named controls.
TEST_P(ReportFormTest, ALayoutKeepsADatesPeriodAsOfTodayAndTheChecksOfALookupTree)
{
    constexpr int object = 96899;
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(object));
    QWidget page;
    // The page has the name the report's query page has, under which its conditions are stored.
    page.setObjectName(QStringLiteral("TabSheet1"));
    auto* begin = new QDateEdit(QDate(2020, 5, 5), &page);
    begin->setObjectName(QStringLiteral("dtBegin"));
    auto* end = new QDateEdit(QDate(2020, 5, 6), &page);
    end->setObjectName(QStringLiteral("dtEnd"));
    auto* day = new QDateEdit(QDate(2020, 5, 7), &page);
    day->setObjectName(QStringLiteral("dtDay"));
    TDataSet regions;
    for (const char* f : {"id", "pid", "name", "nopath"})
        regions.FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
    regions.CreateDataSet();
    // Each region has the path of its ancestors with its own number at the end, which is what the
    // tree is built from and checks are found by.
    for (const auto& [id, pid, name, path] : {std::tuple{"1", "", "华东", "/1/"}, std::tuple{"11", "1", "上海", "/1/11/"},
                                              std::tuple{"12", "1", "江苏", "/1/12/"}, std::tuple{"2", "", "华南", "/2/"}})
        regions.AppendRecord({Variant(id), *pid ? Variant(pid) : Variant::null(), Variant(QString::fromUtf8(name)), Variant(path)});
    auto* region = new TvqLookUpTreeView(&page);
    region->setObjectName(QStringLiteral("tvRegion"));
    // The path field is named in other capitals than the dataset's own, so the match does not
    // depend on case.
    region->PathField = QStringLiteral("NoPath");
    region->LoadFromDataSet(regions);

    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    TReportTemplate layouts(dm->DBConn, object);
    layouts.ConditionSheet = &page;
    layouts.HandlerNo = me;
    // Takes down the first dates and the empty tree. It has to come before anything is changed,
    // because layout 0 returns to this state.
    layouts.SnapshotInitial();
    // "本月" from its first day to today, and two regions.
    layouts.DateKinds.insert(QStringLiteral("dtBegin"), {3, 1});
    // The first number is the kind of the period, 3 for this month, and the second the end of it:
    // 1 its first day, 2 today.
    layouts.DateKinds.insert(QStringLiteral("dtEnd"), {3, 2});
    region->SetCheckedIDs(QStringLiteral("11,2"));
    // Inserting makes the row with name and note; the settings go into it with the call after
    // that.
    const int number = layouts.InsertTemplate(QStringLiteral("本月"), QString(), QStringLiteral("本月各区"));
    layouts.SaveSettings(number);
    // Today is the server's day and not that of the machine the test runs on.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    const QDate first(today.year(), today.month(), 1);
    const QString filter = scalar(QStringLiteral("SELECT ReportFilterComponentMessage FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString();
    // The value is stored as a date beside the kind, so the entry can also be read as a plain day.
    EXPECT_TRUE(filter.contains(QRegularExpression(QStringLiteral("<dtBegin [^>]*DateType=\"3\"[^>]*>%1<").arg(first.toString(Qt::ISODate))))) << filter.toStdString();
    // Checked nodes are stored with "@#@" between them: 11 and 2.
    EXPECT_TRUE(filter.contains(QRegularExpression(QStringLiteral("<tvRegion [^>]*>11@#@2<")))) << filter.toStdString();

    // The standard layout: no checks, the first dates.
    layouts.ApplyTemplateToGrid(0);
    EXPECT_TRUE(region->GetCheckedPaths().isEmpty());
    // The begin date was not changed on the page by storing the period, and the standard layout
    // leaves it at its first value.
    EXPECT_EQ(begin->date(), QDate(2020, 5, 5));
    // Kept long ago, applied by another window today: the period stands for today; a fixed date stays.
    direct(QStringLiteral("UPDATE TAF225 SET ReportFilterComponentMessage = REPLACE(ReportFilterComponentMessage, '>%1<', '>2019-01-01<') "
                          "WHERE ReportTemplateNo = %2")
               .arg(first.toString(Qt::ISODate))
               .arg(number));
    // A second object knows nothing of the periods set above, so it has to take them from the
    // stored text.
    TReportTemplate other(dm->DBConn, object);
    other.ConditionSheet = &page;
    other.HandlerNo = me;
    ASSERT_TRUE(other.ApplyTemplateToGrid(number));
    // The stored day was changed to 2019-01-01 and is not used, since the period decides.
    EXPECT_EQ(begin->date(), first);
    EXPECT_EQ(end->date(), today);
    // This picker has no period and keeps its fixed day.
    EXPECT_EQ(day->date(), QDate(2020, 5, 7));
    EXPECT_EQ(other.DateKinds.value(QStringLiteral("dtBegin")), (std::pair{3, 1}));
    EXPECT_EQ(region->GetCheckedIDs(), QStringLiteral("11,2"));
    // The periods' first days.
    const QDate wednesday(2024, 5, 15);
    // For Wednesday 2024-05-15 the starts are the day itself, Monday the 13th, the 1st of May, the
    // 1st of April for the quarter and the 1st of January. The end is the given day in all five
    // cases.
    for (const auto& [kind, shown] : {std::pair{1, QDate(2024, 5, 15)}, std::pair{2, QDate(2024, 5, 13)}, std::pair{3, QDate(2024, 5, 1)},
                                      std::pair{4, QDate(2024, 4, 1)}, std::pair{5, QDate(2024, 1, 1)}}) {
        EXPECT_EQ(TReportTemplate::RelativeDate(kind, 1, wednesday), shown) << kind;
        EXPECT_EQ(TReportTemplate::RelativeDate(kind, 2, wednesday), wednesday) << kind;
    }
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(object));
}

// Goes through the commands of the list: create, copy, sort, delete, edit, view and choose. The
// list and the window behind it must keep pointing to the same layout.
TEST_P(ReportFormTest, TheLayoutWindowChoosesCopiesOrdersAndDeletesLayouts)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    // No layouts: the choice says so.
    boxes.requests.clear();
    // The choice has nothing to show, so it ends with a message and no window opens.
    form->EditLayouts(2);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("目前没有报表条件设置"));
    // Without the right the list offers only looking, and nothing is written.
    form->MayEditLayouts = false;
    form->RunLayoutList = [](TCustomShowForm& list) {
        for (QAction* item : list.SetMenu->actions())
            EXPECT_EQ(item->isVisible(), item->objectName() == u"BitBtnView") << item->text().toStdString();
        // The lambda has to give a result, so the failure is recorded and the window cancelled. It
        // must not be reached.
        list.EditForm->RunNameWindow = [](TReportEditForm&) {
            ADD_FAILURE() << "no name window without the right";
            return int(mrCancel);
        };
        // Called past the hidden menu entry, the command itself has to refuse.
        list.New();
        list.EditForm->RunNameWindow = {};
        return int(mrCancel);
    };
    form->ActEditReportCarcaseExecute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt(), 0);

    form->MayEditLayouts = true;
    QStringList names;
    form->RunLayoutList = [&](TCustomShowForm& list) {
        TReportEditForm& window = *list.EditForm;
        forwardEveryStep(window);
        window.RunNameWindow = [](TReportEditForm& w) {
            w.NewName->setText(QStringLiteral("甲"));
            w.NewNote->setText(QStringLiteral("甲的说明"));
            w.ReportAffirmBtn->click();
            return w.NameWindow->ModalResult();
        };
        list.New();
        // The second runner checks what the window proposes for a copy, and accepts it unchanged.
        window.RunNameWindow = [](TReportEditForm& w) {
            EXPECT_EQ(w.NewName->text(), QStringLiteral("甲（复制）")) << "a copy of the current layout";
            EXPECT_EQ(w.NewNote->text(), QStringLiteral("甲的说明"));
            w.ReportAffirmBtn->click();
            return w.NameWindow->ModalResult();
        };
        list.CopyNew();
        window.RunNameWindow = {};
        // Moving the cursor of the list is enough for the window behind it to load the layout; no
        // command is needed.
        list.List.SetRecNo(2);
        const int copy = list.CurrentNo();
        EXPECT_EQ(window.SelectedNumber(), copy) << "the upkeep window follows the list";
        // The sort moves the current layout up by one, so the copy stands in row 1 and stays
        // current.
        list.Sort();
        EXPECT_EQ(list.CurrentNo(), copy);
        EXPECT_EQ(list.List.RecNo(), 1);
        // The question before the deletion is cancelled, so both layouts are still in the list of
        // names below.
        boxes.answers = {IDCANCEL};
        list.List.SetRecNo(2);
        list.Delete();
        // "修改" shows the upkeep window on the current layout; "查看" only to look.
        int shownOn = 0;
        bool changeOffered = false;
        // Notes the layout on which the window was opened and whether its change button was
        // offered.
        form->RunLayoutWindow = [&](TReportEditForm& w) {
            shownOn = w.SelectedNumber();
            changeOffered = w.BitBtn1->isVisibleTo(&w);
            return int(mrCancel);
        };
        // The hook is copied into the list here, so it has to be set on the form first.
        list.RunEditWindow = form->RunLayoutWindow;
        list.Edit();
        EXPECT_EQ(shownOn, list.CurrentNo());
        EXPECT_TRUE(changeOffered);
        list.View();
        // Viewing opens the same window without the button for changes.
        EXPECT_FALSE(changeOffered);
        for (list.List.First(); !list.List.Eof(); list.List.Next())
            names << list.List.FieldByName(QStringLiteral("ReportTemplateName")).AsString();
        return int(mrCancel);
    };
    form->ActEditReportCarcaseExecute();
    EXPECT_EQ(names, (QStringList{"甲（复制）", "甲"}));
    // A double click in the list chooses the layout the report then shows.
    form->RunLayoutList = [](TCustomShowForm& list) {
        list.List.SetRecNo(2);
        list.ChooseCurrent();
        return list.ModalResult();
    };
    form->ActEditReportCarcaseExecute();
    EXPECT_EQ(form->LayoutName, QStringLiteral("甲"));
    EXPECT_GT(form->LayoutNo, 0);
    // Back to the standard layout, so that the next part shows the window applying the layout and
    // not one left over.
    form->ApplyLayoutNumber(0, QString());
    // Chosen in the window, the layout is applied.
    form->RunLayoutWindow = [](TReportEditForm& window) {
        // Rows of this list count from 0, while the dataset above counts from 1; both lines mean
        // the original.
        window.Gridobject->setCurrentRow(1);
        window.BitBtn11->click();
        return window.ModalResult();
    };
    form->EditLayouts(1);
    EXPECT_EQ(form->LayoutName, QStringLiteral("甲"));
    EXPECT_GT(form->LayoutNo, 0);
    // Deleted while applied: the list stays on its neighbour, and the standard layout's name stands again.
    const int applied = form->LayoutNo;
    // The number is captured by copy, since the form's own changes when the layout is deleted.
    form->RunLayoutList = [applied](TCustomShowForm& list) {
        // Puts the cursor on the layout in use, so that Delete acts on this one.
        EXPECT_TRUE(list.List.Locate(QStringLiteral("ReportTemplateNo"), Variant(applied)));
        list.Delete();
        EXPECT_EQ(list.List.RecordCount(), 1);
        EXPECT_NE(list.CurrentNo(), applied);
        // After the deletion the window must not go on working with the number of the layout that
        // is gone.
        EXPECT_EQ(list.EditForm->SelectedNumber(), list.CurrentNo()) << "the upkeep window loads the neighbour";
        return int(mrCancel);
    };
    form->ActEditReportCarcaseExecute();
    // The form notices when the list closes that its layout no longer exists.
    EXPECT_EQ(form->LayoutNo, 0);
    EXPECT_EQ(form->Action("ActOpenReportCarcase")->text(), form->DefaultLayoutName);
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// The names of the grid's shown columns a stored list-field fragment keeps, in its order.
QStringList shownListFields(const QString& fragment)
{
    // The stored text has one tag for each column, "Temp_" and the field. Its mark reads against
    // expectation: columns with Selected="False" are the shown ones, so these are collected, in
    // the order of the tags.
    QStringList out;
    const QRegularExpression tag(QStringLiteral("<Temp_(\\w+)([^>]*)>"));
    for (auto m = tag.globalMatch(fragment); m.hasNext();) {
        const auto match = m.next();
        if (match.captured(2).contains(QStringLiteral("Selected=\"False\"")))
            out << match.captured(1);
    }
    return out;
}

int captionRow(const QStringList& captions, const char* start)
{
    // Compared by the start, because the captions of the page may have a colon or more behind the
    // word. -1 means that none fits.
    for (int i = 0; i < captions.size(); ++i)
        if (captions[i].startsWith(QString::fromUtf8(start)))
            return i;
    return -1;
}

// The wizard keeps what was chosen while the user goes back and forth, and writes once at the end.
// The trail of windows is noted and compared as a whole, so a step left out or shown twice is
// found.
TEST_P(ReportFormTest, TheLayoutWizardWritesNothingBeforeItsLastStepAndGoesBackAStepAtATime)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    // Counts the stored layouts; it is asked again at each step to see that there is none yet.
    const auto layouts = [this] { return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt(); };
    QStringList trail;
    // The date pickers the value window has borrowed, to check later that they went back to the
    // page.
    QList<QWidget*> borrowed;
    form->RunLayoutList = [&](TCustomShowForm& list) {
        TReportEditForm& window = *list.EditForm;
        TLayoutWizard& wizard = *window.Wizard();
        // The visits of each step are counted, because what the hooks do depends on whether it is
        // the first time.
        int names = 0, queries = 0, summaries = 0, fieldDialogs = 0;
        // The trail notes the name as the window opens. On the second visit it is already 乙, which
        // shows that going back did not lose it.
        window.RunNameWindow = [&](TReportEditForm& w) {
            trail << QStringLiteral("name:") + w.NewName->text();
            if (++names == 1) {
                w.NewName->setText(QStringLiteral("乙"));
                w.NewNote->setText(QStringLiteral("乙的说明"));
            }
            w.ReportAffirmBtn->click();
            return w.NameWindow->ModalResult();
        };
        wizard.RunValueWindow = [&](TConditionValueWindow& v) {
            // The value window works with the report's own controls and takes them into its panel
            // for the time.
            const QList<QDateTimeEdit*> dates = v.HoldPanel->findChildren<QDateTimeEdit*>();
            for (QWidget* w : dates)
                borrowed << w;
            if (v.DatePickerCount() == 2) {
                EXPECT_EQ(v.DateTypeComboBox->count(), 5);
                // The start lies a month behind the end. The check comes on confirming, and the
                // window stays open to be corrected.
                dates[0]->setDate(QDate(2024, 3, 1));
                dates[1]->setDate(QDate(2024, 2, 1));
                boxes.requests.clear();
                v.ConfirmValueBtn->click();
                EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("开始日期不能大于结束日期！"));
                EXPECT_EQ(v.ModalResult(), mrNone) << "the window stays open";
                v.DatePeriod->setChecked(true);
                // Index 2 is the third entry, this month, which then replaces the two days.
                v.DateTypeComboBox->setCurrentIndex(2);
                v.show();
                EXPECT_FALSE(saveScreenshot(&v, QStringLiteral("layout-wizard-value")).isEmpty());
            } else {
                // Conditions without two dates go this way: the value, here none, is kept as
                // fixed.
                v.FixedHit->setChecked(true);
            }
            v.ConfirmValueBtn->click();
            return v.ModalResult();
        };
        wizard.RunStepWindow = [&](TvqDialog& w, TLayoutWizard::TStep step) {
            // Asked in every step, so a write in between would be found at the step where it
            // happened.
            EXPECT_EQ(layouts(), 0) << "nothing is written before the last step";
            const auto click = [&w](const char* name) {
                w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
                return w.ModalResult();
            };
            trail << w.windowTitle();
            if (step == TLayoutWizard::QueryStep) {
                TConditionStepPage& page = *wizard.QueryPage();
                // The first visit goes back at once, before anything was chosen.
                if (++queries == 1)
                    return click("btnUp"); // back to the name window
                if (queries == 2) {
                    // The page starts with conditions taken from the report; they are cleared so
                    // that the order below is known.
                    page.MoveAllLeft();
                    EXPECT_TRUE(page.Order().isEmpty());
                    for (const char* caption : {"客户", "日期"}) {
                        page.SrcList->setCurrentRow(captionRow(page.Available(), caption));
                        page.MoveRight();
                    }
                    page.SetCurrentRow(0);
                    // A blank cell goes in behind the current row, between customer and date. The
                    // order is then 客户, 空格, 日期.
                    page.InsertMarker(QStringLiteral("空格"));
                    page.SetCurrentRow(1);
                    EXPECT_EQ(page.Order().value(1), QStringLiteral("空格")) << "after the current row";
                    EXPECT_FALSE(page.SetValue()) << "a cell has no value";
                    page.SetCurrentRow(2);
                    // Row 2 is the date since the cell was put in, and its value window is the one
                    // with two pickers.
                    EXPECT_TRUE(page.SetValue());
                    EXPECT_EQ(page.ResultGrid->item(2, 1)->text(), QStringLiteral("本月"));
                    EXPECT_EQ(page.ResultGrid->item(2, 2)->text(), QStringLiteral("固定值"));
                    page.SetCurrentRow(0);
                    // The customer has no text, and this is kept as a fixed value that means all.
                    EXPECT_TRUE(page.SetValue());
                    EXPECT_EQ(page.ResultGrid->item(0, 1)->text(), QStringLiteral("全部")) << "no value stands for all";
                    EXPECT_EQ(page.ResultGrid->item(0, 2)->text(), QStringLiteral("固定值"));
                    for (QWidget* control : borrowed)
                        EXPECT_EQ(control->parentWidget(), form->TabSheet1) << "the value window gave the controls back";
                    w.show();
                    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("layout-wizard-conditions")).isEmpty());
                }
                // True for the visits after the second too, though they change nothing: the three
                // rows were kept.
                EXPECT_EQ(page.Order().size(), 3) << "the step keeps its choice when the wizard comes back to it";
                return click("btnNext");
            }
            if (step == TLayoutWizard::FilterStep) {
                w.show();
                EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("layout-wizard-filter")).isEmpty());
            }
            if (step == TLayoutWizard::SummaryStep) {
                // The first visit to the summary goes back to the conditions, the later ones go
                // on.
                if (++summaries == 1) {
                    w.show();
                    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("layout-wizard-summary")).isEmpty());
                    return click("btnUp");
                }
            }
            return click("btnNext");
        };
        wizard.RunListFieldDialog = [&](TdlgSetListField& d) {
            trail << d.BtnNext->text();
            // The first showing of the column dialog goes back to the summary, the second chooses
            // the columns.
            if (++fieldDialogs == 1) {
                d.show();
                EXPECT_FALSE(saveScreenshot(&d, QStringLiteral("layout-wizard-fields")).isEmpty());
                d.BtnUp->click(); // the step-back message: the summary step again
                return d.ModalResult();
            }
            // All columns are taken out first, as their order of being chosen is what the layout
            // keeps.
            TSelectItems& items = d.SelectItems();
            for (TSelectItem* item : items.SelectedItems())
                item->SetSelected(false);
            for (const char* field : {"Profit", "Qty", "Amount"})
                if (TSelectItem* item = items.Find(QString::fromLatin1(field)))
                    item->SetSelected(true);
            d.BtnNext->click();
            return d.ModalResult();
        };
        list.New();
        EXPECT_EQ(list.List.RecordCount(), 1);
        return int(mrCancel);
    };
    form->ActEditReportCarcaseExecute();
    const QString query = QStringLiteral("配置自定义报表查询条件"), summary = QStringLiteral("配置自定义报表汇总条件");
    // The trail in words: name, conditions, back to the name, conditions, summary, back to the
    // conditions, summary. Then the columns come, back to the summary, and the columns again.
    QStringList expected{QStringLiteral("name:"), query, QStringLiteral("name:乙"), query, summary, query, summary};
    // The button of the column dialog reads "完成" when it is the last step and "下一步" when filter
    // conditions follow.
    const QString finish = form->FilterGroups.GetGroupCount() > 0 ? QStringLiteral("下一步") : QStringLiteral("完成");
    expected << finish << summary << finish;
    if (finish == u"下一步")
        expected << QStringLiteral("设置过滤条件");
    EXPECT_EQ(trail, expected);
    ASSERT_EQ(layouts(), 1);
    const int number = scalar(QStringLiteral("SELECT ReportTemplateNo FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString(), QStringLiteral("乙"));
    const QString filter = scalar(QStringLiteral("SELECT ReportFilterComponentMessage FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString();
    // Kind 3 is this month, as set in the value window; the days entered before it are not used.
    EXPECT_TRUE(filter.contains(QStringLiteral("DateType=\"3\""))) << "the dates stand for this month";
    // The blank cell is stored like a condition, by its encoded word.
    EXPECT_TRUE(filter.contains(QStringLiteral("_") + TReportTemplate::EncodeEntry(QStringLiteral("空格")))) << filter.toStdString();
    const QString fields = scalar(QStringLiteral("SELECT ReportListField FROM TAF225 WHERE ReportTemplateNo = %1").arg(number)).toString();
    QStringList shown;
    // Other columns may be stored as shown as well, so the comparison is cut down to the three
    // that were chosen here.
    for (const QString& name : shownListFields(fields))
        if (name == u"Profit" || name == u"Qty" || name == u"Amount")
            shown << name;
    EXPECT_EQ(shown, (QStringList{"Profit", "Qty", "Amount"})) << "in the order chosen";
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// The steps work on the report's own controls and items, so giving up has to put all of it back.
// The wizard is left at three different steps, each time after something was changed.
TEST_P(ReportFormTest, AWizardGivenUpAtAnyStepLeavesNoLayoutAndTheReportAsItWas)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    const QStringList standardGroups = chosenGroups(form->GroupItems);
    // Conditions, their order and the grouping are taken down before the first turn and compared
    // after each.
    const QStringList standardOrder = form->CurrentConditionOrder();
    form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edKeyword"))->setText(QStringLiteral("原值"));
    for (const TLayoutWizard::TStep cancelAt : {TLayoutWizard::QueryStep, TLayoutWizard::SummaryStep, TLayoutWizard::ListFieldStep}) {
        form->RunLayoutList = [&](TCustomShowForm& list) {
            TReportEditForm& window = *list.EditForm;
            TLayoutWizard& wizard = *window.Wizard();
            // The name window is confirmed in each turn, so the layout is given up after it has a
            // name.
            window.RunNameWindow = [](TReportEditForm& w) {
                w.NewName->setText(QStringLiteral("丙"));
                w.NewNote->setText(QStringLiteral("丙的说明"));
                w.ReportAffirmBtn->click();
                return w.NameWindow->ModalResult();
            };
            wizard.RunStepWindow = [&](TvqDialog& w, TLayoutWizard::TStep step) {
                // The changes are made as the step opens and therefore also when the very same
                // step is then cancelled.
                if (step == TLayoutWizard::QueryStep) {
                    wizard.QueryPage()->MoveAllLeft();
                    // As the value window sets it, in the report's own control.
                    form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edKeyword"))->setText(QStringLiteral("改过"));
                }
                if (step == TLayoutWizard::SummaryStep)
                    wizard.SummaryPage()->FTotalFixedBox->actFixedAllLeft->trigger();
                (step == cancelAt ? w.btnCancel() : w.findChild<QPushButton*>(QStringLiteral("btnNext")))->click();
                return w.ModalResult();
            };
            // The last of the three steps is the dialog of the columns, with its own cancel
            // button.
            wizard.RunListFieldDialog = [&](TdlgSetListField& d) {
                (cancelAt == TLayoutWizard::ListFieldStep ? d.btnCancel : d.BtnNext)->click();
                return d.ModalResult();
            };
            list.New();
            // The list must not show a row either that was begun and not stored.
            EXPECT_EQ(list.List.RecordCount(), 0) << cancelAt;
            return int(mrCancel);
        };
        form->ActEditReportCarcaseExecute();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt(), 0) << cancelAt;
        // The conditions had been moved out of the page's list; the order on the report is as
        // before.
        EXPECT_EQ(form->CurrentConditionOrder(), standardOrder) << cancelAt;
        // The text typed in the wizard went into the report's own edit and is taken back.
        EXPECT_EQ(form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edKeyword"))->text(), QStringLiteral("原值")) << cancelAt;
        EXPECT_EQ(chosenGroups(form->GroupItems), standardGroups) << cancelAt;
    }
}

// The pages of the wizard are tried by themselves, without its windows: which buttons are usable
// on which row, and what the report's fixed items do not allow. The last part hands a layout on as
// one of the user's own reports.
TEST_P(ReportFormTest, TheStepPagesOfferOnlyWhatAppliesAndKeepWhatTheReportFixes)
{
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    // Conditions: a new layout chooses none; moves, cells and their refusals.
    TConditionStepPage page(form->QueryGroups, true);
    // Loaded as for a new layout: all conditions are available and none is chosen.
    page.Load(false);
    ASSERT_GE(page.Available().size(), 3);
    EXPECT_TRUE(page.Order().isEmpty());
    EXPECT_FALSE(page.BtnBlank->isEnabled()) << "no cell without a condition";
    page.MoveAllRight();
    // The full order is noted as a measure for the moves that follow.
    const QStringList all = page.Order();
    EXPECT_TRUE(page.Available().isEmpty());
    page.SetCurrentRow(0);
    EXPECT_FALSE(page.BtnUp->isEnabled()) << "the first row does not go up";
    EXPECT_TRUE(page.BtnDown->isEnabled());
    // The buttons follow the current row, so both ends of the list are tried.
    page.SetCurrentRow(int(all.size()) - 1);
    EXPECT_FALSE(page.BtnDown->isEnabled()) << "the last row does not go down";
    page.MoveUp();
    // The last condition has changed places with the one before it.
    EXPECT_EQ(page.Order().value(int(all.size()) - 2), all.last());
    page.SetCurrentRow(0);
    // The command for cells is called on a condition and must leave it in the list.
    page.DeleteMarker();
    EXPECT_EQ(page.Order().size(), all.size()) << "a condition is not a cell to delete";
    // The line break goes in behind row 0, so it is at row 1 and can be deleted there; the
    // button's hint names what it would delete.
    page.InsertMarker(QStringLiteral("换行"));
    page.SetCurrentRow(1);
    EXPECT_TRUE(page.BtnDeleteMark->isEnabled());
    EXPECT_EQ(page.BtnDeleteMark->toolTip(), QStringLiteral("删除换行"));
    page.DeleteMarker();
    EXPECT_EQ(page.Order().size(), all.size());
    page.SetCurrentRow(0);
    page.MoveLeft();
    EXPECT_EQ(page.Available(), QStringList{all.first()}) << "back among the available ones";
    page.MoveAllLeft();
    // The conditions return to their first order and not to the order in which they were moved
    // back.
    EXPECT_EQ(page.Available(), all) << "in the report's order";

    // Summary: an item the report fixes can be neither removed nor made optional.
    TSelectItems items;
    // Three items, of which B is chosen. A is given to the page as fixed by the report although it
    // is not chosen.
    for (const char* field : {"A", "B", "C"}) {
        TSelectItem& item = items.Add();
        item.FieldName = item.Caption = QString::fromLatin1(field);
    }
    items.Find(QStringLiteral("B"))->SetSelected(true);
    TSummaryStepPage summary;
    // The names of the fixed items come as a list that starts with a comma, the way the form keeps
    // its hidden fields.
    summary.Load(items, QStringLiteral(",A"), true);
    EXPECT_EQ(summary.GridRows(), (QStringList{"B 固定条件", "A 固定条件"})) << "what the report has chosen, and its own fixed item";
    summary.SetCurrentRow(1);
    // A is fixed by the report itself, so the button that would change this is disabled on its
    // row.
    EXPECT_FALSE(summary.SetFixedBtn->isEnabled());
    summary.SetCurrentRow(0);
    EXPECT_EQ(summary.SetFixedBtn->text(), QStringLiteral("取消固定条件"));
    // B is fixed by the layout alone and can be made optional. The caption of the button says what
    // the click would do.
    summary.ToggleFixed();
    EXPECT_EQ(summary.GridRows(), (QStringList{"B", "A 固定条件"})) << "made optional, it keeps its place";
    boxes.requests.clear();
    // Two commands in a row: the first moves what is fixed back, the second takes out everything
    // left. A stays in both, with a message.
    summary.FTotalFixedBox->actFixedAllLeft->trigger();
    summary.FTotalFixedBox->actUnSelectAll->trigger();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.back().text, QStringLiteral("不能取消该条固定汇总条件。"));
    EXPECT_EQ(summary.GridRows(), QStringList{"A 固定条件"});
    TSelectItems report;
    // The items are copied, so applying the page does not change the set it was loaded from.
    items.CopyTo(report);
    summary.Apply(report);
    EXPECT_EQ(chosenGroups(report), QStringList{"A"});
    EXPECT_TRUE(report.Find(QStringLiteral("A"))->Fixed);

    // "设为我的报表": the chosen layout as a report template entry, or the refusal.
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    // Made by hand, as the window is used here without the form's own way of opening it.
    form->CreateLayoutTemplate();
    TReportEditForm window;
    window.AttachReportForm(*form, *form->LayoutTemplate);
    window.SetMaintenanceMode(true);
    QStringList entries;
    window.RunMyReports = [&entries](const QStringList& e) { entries = e; };
    boxes.requests.clear();
    // No layout exists yet, so there is nothing to hand on and the answer is false.
    EXPECT_FALSE(window.SaveMyReport());
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("没有可以设置的报表！"));
    const int number = form->LayoutTemplate->InsertTemplate(QStringLiteral("丁"), QString(), QStringLiteral("丁的说明"));
    form->LayoutTemplate->SaveSettings(number);
    // The window read its list before the layout was stored, so it has to be read again before the
    // layout can be chosen.
    window.RefreshList();
    window.SelectTemplate(number);
    EXPECT_TRUE(window.SaveMyReport());
    // An entry is the number of the layout and the mark 6, which the layout management uses for
    // layouts as well.
    EXPECT_EQ(entries, QStringList{QStringLiteral("%1,6").arg(number)});
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// A table of commands on one list, where each case starts from the result of the one before. It
// follows the order through fixing, moving and removing, and ends with the set-up window taking
// fields away.
TEST_P(ReportFormTest, TheSummaryStepKeepsOrderNumbersAcrossFixingMovingAndRemoving)
{
    TSelectItems items;
    for (const char* field : {"A", "B", "C", "D"}) {
        TSelectItem& item = items.Add();
        item.FieldName = item.Caption = QString::fromLatin1(field);
    }
    items.Find(QStringLiteral("B"))->SetSelected(true);
    TSummaryStepPage summary;
    summary.Load(items, QStringLiteral(",A"), true);
    // Highlights the caption on the available side and moves it over with the button's own action.
    const auto add = [&summary](const char* caption) {
        QListWidget* available = summary.FTotalFixedBox->lbUnselect;
        available->clearSelection();
        for (QListWidgetItem* entry : available->findItems(QString::fromLatin1(caption), Qt::MatchExactly))
            entry->setSelected(true);
        summary.FTotalFixedBox->actRight->trigger();
    };
    add("C");
    EXPECT_EQ(summary.GridRows(), (QStringList{"B 固定条件", "A 固定条件", "C"})) << "an item added comes last";
    // Each step: the row acted on, the command, the grid afterwards, the refusal shown (if any).
    struct TCase {
        // The commands are member functions of the page, held as pointers, so one loop can call
        // them all.
        int row;
        void (TSummaryStepPage::*command)();
        QStringList grid;
        QString refusal;
    };
    // Moving and fixing keep all rows. In the third case A is refused because the report fixes it.
    // In the sixth both rows are fixed, so nothing leaves, and the message names A. At the end A
    // and C have changed places.
    const TCase cases[] = {
        {0, &TSummaryStepPage::ToggleFixed, {"B", "A 固定条件", "C"}, {}},
        {2, &TSummaryStepPage::MoveUp, {"B", "C", "A 固定条件"}, {}},
        {2, &TSummaryStepPage::RemoveCurrent, {"B", "C", "A 固定条件"}, QStringLiteral("不能取消该条固定汇总条件。")},
        {1, &TSummaryStepPage::ToggleFixed, {"B", "C 固定条件", "A 固定条件"}, {}},
        {0, &TSummaryStepPage::RemoveCurrent, {"C 固定条件", "A 固定条件"}, {}},
        {0, &TSummaryStepPage::RemoveAll, {"C 固定条件", "A 固定条件"}, QStringLiteral("不能取消A固定汇总条件。")},
        {1, &TSummaryStepPage::MoveUp, {"A 固定条件", "C 固定条件"}, {}},
    };
    for (const TCase& c : cases) {
        // Cleared in each turn, so a message is charged to the command that raised it.
        boxes.requests.clear();
        summary.SetCurrentRow(c.row);
        (summary.*c.command)();
        EXPECT_EQ(summary.GridRows(), c.grid);
        // A case without a message expects an empty text, so an unwanted refusal is found too.
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.back().text, c.refusal) << c.grid.join(u'|').toStdString();
    }
    EXPECT_EQ(summary.Order(), (QStringList{"A", "C"}));
    summary.SetCurrentRow(0);
    EXPECT_FALSE(summary.BtnUpMove->isEnabled()) << "the first row does not go up";
    EXPECT_TRUE(summary.BtnDownMove->isEnabled());
    TSelectItems report;
    items.CopyTo(report);
    summary.Apply(report);
    // The report takes the grid's order. C was added after A and moved before it for a while, and
    // ends up behind it.
    EXPECT_EQ(chosenGroups(report), (QStringList{"A", "C"})) << "chosen in the grid's order";

    // The summary set-up offers A and D only: C leaves the lists, D is available.
    EXPECT_FALSE(summary.CollectConCfgBtn->isVisibleTo(&summary)) << "no set-up without the report's window";
    // The answer is the list of fields to offer. An optional without a value stands for a window
    // that was cancelled.
    summary.ConfigureSummary = [] { return std::optional<QStringList>(QStringList{"A", "D"}); };
    summary.CollectConCfgBtn->click();
    // C was chosen and fixed, but it is not among the offered fields any more and has to go.
    EXPECT_EQ(summary.GridRows(), QStringList{"A 固定条件"});
    QStringList available;
    for (int i = 0; i < summary.FTotalFixedBox->lbUnselect->count(); ++i)
        available << summary.FTotalFixedBox->lbUnselect->item(i)->text();
    // B had been removed earlier and is not offered either, so D alone is left on this side.
    EXPECT_EQ(available, QStringList{"D"});
    summary.ConfigureSummary = [] { return std::optional<QStringList>(); };
    summary.CollectConCfgBtn->click();
    EXPECT_EQ(summary.GridRows(), QStringList{"A 固定条件"}) << "a set-up given up changes nothing";
}

// The set-up for the conditions can be opened from within the wizard. Afterwards the page has to
// sort the conditions anew: kept ones stay on their side, taken ones disappear, and ones offered
// again come up as available.
TEST_P(ReportFormTest, TheQueryStepsConditionChoiceKeepsWhatWasChosenAndWhatWasAvailable)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    form->MayConfigureQuery = true;
    form->MayConfigureSummary = true;
    // The editor is built by hand on the form's layout object, so the wizard can be started from
    // the test directly.
    form->CreateLayoutTemplate();
    TReportEditForm window;
    window.AttachReportForm(*form, *form->LayoutTemplate);
    window.SetMaintenanceMode(true);
    // Starts with no restriction, so that all conditions are offered at first.
    window.SetShownQueryConditions(QString());
    window.RunNameWindow = [](TReportEditForm& w) {
        w.NewName->setText(QStringLiteral("戊"));
        w.NewNote->setText(QStringLiteral("戊的说明"));
        w.ReportAffirmBtn->click();
        return w.NameWindow->ModalResult();
    };
    // The choice window of the report: the given captions leave "已选", or every condition is chosen.
    QStringList leaving;
    // One hook serves for both visits of the set-up: with captions given, these leave; with none,
    // everything is chosen again.
    form->RunQuerySettingWindow = [&leaving](TQueryConSettingForm& setup) {
        QListWidget* chosen = setup.ConFrameBox->lbSelected;
        if (leaving.isEmpty()) {
            setup.ConFrameBox->actSelectAll->trigger();
        } else {
            chosen->clearSelection();
            for (const QString& caption : leaving)
                for (QListWidgetItem* entry : chosen->findItems(caption, Qt::MatchExactly))
                    entry->setSelected(true);
            setup.ConFrameBox->actLeft->trigger();
        }
        return setup.BtnOKClick() ? int(mrOk) : int(mrCancel);
    };
    QStringList offeredFields;
    // Takes the last field out of the summary set-up and stores the rest, so the step has
    // something to follow.
    form->RunCollectSettingWindow = [&offeredFields](TCollectConSettingForm& setup) {
        TFrameSelectVisibleBox& box = *setup.ConFrameBox;
        box.lbSelected->clearSelection();
        box.lbSelected->item(box.lbSelected->count() - 1)->setSelected(true);
        box.actLeft->trigger();
        return setup.BtnOKClick() ? int(mrOk) : int(mrCancel);
    };
    TLayoutWizard& wizard = *window.Wizard();
    QStringList chosenBefore, availableBefore, chosenAfter, availableAfter, availableAgain, summaryOffered;
    bool configurable = false, summaryConfigurable = false;
    wizard.RunStepWindow = [&](TvqDialog& w, TLayoutWizard::TStep step) {
        // In the summary step the set-up is opened once, the offered fields are noted, and the
        // wizard is given up.
        if (step == TLayoutWizard::SummaryStep) {
            TSummaryStepPage& page = *wizard.SummaryPage();
            summaryConfigurable = page.CollectConCfgBtn->isVisibleTo(&page);
            page.CollectConCfgBtn->click();
            for (int i = 0; i < page.Items().Count(); ++i)
                if (page.Items().Item(i).Visible)
                    summaryOffered << page.Items().Item(i).FieldName;
            w.btnCancel()->click();
            return w.ModalResult();
        }
        TConditionStepPage& page = *wizard.QueryPage();
        configurable = page.CfgQueryConBtn->isVisibleTo(&page);
        // One chosen and one available condition stay offered, one of each leaves.
        page.MoveAllLeft();
        page.SrcList->setCurrentRow(captionRow(page.Available(), "客户"));
        page.MoveRight();
        page.SrcList->setCurrentRow(captionRow(page.Available(), "日期"));
        page.MoveRight();
        chosenBefore = page.Order();
        availableBefore = page.Available();
        // One condition from each side is to go: the date from the chosen ones, and the first of
        // the available ones.
        leaving = QStringList{QStringLiteral("日期"), availableBefore.value(0)};
        page.CfgQueryConBtn->click();
        chosenAfter = page.Order();
        availableAfter = page.Available();
        leaving.clear();
        // The second visit offers all conditions again, since the list of those leaving is empty.
        page.CfgQueryConBtn->click();
        availableAgain = page.Available();
        w.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        return w.ModalResult();
    };
    EXPECT_FALSE(window.ActionNewExecute()) << "given up in the summary step";
    EXPECT_TRUE(configurable);
    EXPECT_TRUE(summaryConfigurable);
    ASSERT_EQ(chosenBefore, (QStringList{"客户", "日期"}));
    ASSERT_GE(availableBefore.size(), 2);
    EXPECT_EQ(chosenAfter, QStringList{"客户"}) << "a chosen condition the choice keeps stays chosen";
    // The first available condition was the one taken out, so the rest is the list from its second
    // entry on.
    EXPECT_EQ(availableAfter, availableBefore.mid(1)) << "an available one it keeps stays available";
    QStringList back = availableBefore;
    // The date comes back too, but on the available side: that it was chosen before is not
    // remembered.
    back << QStringLiteral("日期");
    // Both lists are sorted, so the check is on which conditions are there and not on their order.
    std::sort(back.begin(), back.end());
    std::sort(availableAgain.begin(), availableAgain.end());
    EXPECT_EQ(availableAgain, back) << "conditions offered again are available";
    EXPECT_TRUE(window.ShownQueryConditions().isEmpty() || window.ShownQueryConditions().size() >= back.size() + 1)
        << "the report reads the last choice back";
    EXPECT_FALSE(summaryOffered.isEmpty());
    // The offer of the step and the one of the report are the same list.
    EXPECT_EQ(summaryOffered, form->ShownSummaryFields) << "the step offers what the set-up offers";
    // The set-up is stored for the report, but the layout that was given up is not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject)).toInt(), 0);
    direct(QStringLiteral("DELETE FROM TAF337 WHERE ObjectNo = '%1'").arg(ReportObject));
}

// The overview shows a stored layout without applying it to the report. The report's values are
// therefore changed after storing, and must come through all the showing unchanged.
TEST_P(ReportFormTest, TheOverviewShowsTheChosenLayoutFoldsItsSectionsAndDescribesIt)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    form->CreateLayoutTemplate();
    // The report as the layout keeps it: the keyword fixed with a blank and a comma, the date
    // summary fixed on its first and third levels.
    QLineEdit* keyword = nullptr;
    int keywordGroup = -1;
    // Looks for the group whose caption starts with 备注 and for the edit in it. A group is a list
    // of pairs, and the second part of each is the control.
    for (int g = 0; g < form->QueryGroups.GetGroupCount() && keywordGroup < 0; ++g)
        if (form->QueryGroups.GetCaption(g).startsWith(QStringLiteral("备注")))
            for (const auto& entry : *form->QueryGroups.GetGroup(g))
                if (auto* edit = qobject_cast<QLineEdit*>(entry.second)) {
                    keyword = edit;
                    keywordGroup = g;
                }
    ASSERT_GE(keywordGroup, 0);
    const QString keywordCaption = form->QueryGroups.GetCaption(keywordGroup);
    // The edit gets a name here, as values are stored under the name of their control.
    keyword->setObjectName(QStringLiteral("edNote"));
    keyword->setText(QStringLiteral("甲,乙 丙"));
    // A condition that is disabled when the layout is stored is kept as a fixed value.
    for (const auto& entry : *form->QueryGroups.GetGroup(keywordGroup))
        entry.second->setEnabled(false);
    TSelectItem* date = form->GroupItems.Find(QStringLiteral("BillDtE_D_No"));
    ASSERT_NE(date, nullptr);
    date->SetSelected(true);
    date->Fixed = true;
    // Two periods with a gap: index 0 is the first level and index 2 the third, as the description
    // below calls them.
    date->SetPeriodChecked(0, true);
    date->SetPeriodChecked(2, true);
    const int number = form->LayoutTemplate->InsertTemplate(QStringLiteral("庚"), QString(), QStringLiteral("庚的说明"));
    form->LayoutTemplate->SaveSettings(number);
    // This layout has its row, name and note, but no settings were saved into it.
    const int bare = form->LayoutTemplate->InsertTemplate(QStringLiteral("辛"), QString(), QStringLiteral("辛的说明"));
    // The report moves on: the overview shows the layout's values and leaves the report's own.
    keyword->setText(QStringLiteral("现值"));
    for (const auto& entry : *form->QueryGroups.GetGroup(keywordGroup))
        entry.second->setEnabled(true);

    TReportEditForm window;
    window.AttachReportForm(*form, *form->LayoutTemplate);
    window.SetMaintenanceMode(true);
    window.SelectTemplate(number);
    // Called by hand, since the window is not shown at this point.
    window.RefreshOverview();
    const auto rowOf = [](const QTableWidget* grid, const QString& caption) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == caption)
                return r;
        return -1;
    };
    const int keywordRow = rowOf(window.QueryTermGrid, keywordCaption);
    ASSERT_GE(keywordRow, 0);
    // The comma and the blank are part of the value and must not be taken for a separator.
    EXPECT_EQ(window.QueryTermGrid->item(keywordRow, 1)->text(), QStringLiteral("甲,乙 丙"));
    EXPECT_EQ(window.QueryTermGrid->item(keywordRow, 2)->text(), QStringLiteral("固定值"));
    EXPECT_EQ(keyword->text(), QStringLiteral("现值")) << "the report keeps its own value";
    EXPECT_TRUE(keyword->isEnabled());
    const int dateRow = rowOf(window.CollectResultGrid, QStringLiteral("日期"));
    ASSERT_GE(dateRow, 0);
    EXPECT_EQ(window.CollectResultGrid->item(dateRow, 1)->text(), QStringLiteral("固定条件"));
    EXPECT_GT(window.FieldResultGrid->rowCount(), 0);
    // The fixed row's levels beside the grid, to be seen and not changed.
    window.CollectResultGrid->setCurrentCell(dateRow, 0);
    // Two entries for the two periods that were ticked; they cannot be ticked or unticked here.
    ASSERT_EQ(window.clbLevelView->count(), 2);
    EXPECT_FALSE(window.clbLevelView->isHidden());
    EXPECT_FALSE(window.clbLevelView->item(0)->flags() & Qt::ItemIsUserCheckable);
    // The description is text with a carriage return and line feed at each line end.
    const QString description = window.Wizard()->Overview(number).Description();
    EXPECT_TRUE(description.startsWith(QStringLiteral("说明:\r\n    庚的说明\r\n\r\n固定查询条件：\r\n    ") + keywordCaption + QStringLiteral(": 甲,乙 丙")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("固定汇总字段：\r\n    日期一级、日期三级"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("\r\n\r\n显示列：\r\n    "))) << description.toStdString();
    EXPECT_FALSE(description.endsWith(QStringLiteral("\r\n")));
    // The text box gives its content back with plain line feeds, so the same beginning is compared
    // in another form.
    const QString shown = window.ExpRichEdit->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("说明:\n    庚的说明\n\n固定查询条件："))) << shown.toStdString();
    QTextCursor heading(window.ExpRichEdit->document());
    // A text cursor reports the format of the character before it, so position 1 asks about the
    // first character of the heading.
    heading.setPosition(1);
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(Qt::blue));
    // The heading has three characters and a line end, so position 6 lies in the indent of the
    // note below it.
    heading.setPosition(6);
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(Qt::black));
    // The report does not show this layout but the standard one, so the steps cannot be started
    // from here.
    EXPECT_EQ(window.Item_1_Panel->SetButton->isEnabled(), false) << "the steps work on the layout the report shows";
    // A layout with nothing stored: only its note.
    window.SelectTemplate(bare);
    window.RefreshOverview();
    // Sections without content are left out together with their headings.
    EXPECT_EQ(window.Wizard()->Overview(bare).Description(), QStringLiteral("说明:\r\n    辛的说明"));
    EXPECT_EQ(window.QueryTermGrid->rowCount(), 0);

    // The sections fold to their title and open to 130 again; the filter section only with filter conditions.
    TFoldingSection& section = *window.Item_2_Panel;
    // Folded, the section is as high as its title. The separator stays, so the sections remain
    // apart.
    section.FoldButton->click();
    EXPECT_FALSE(section.Expanded());
    EXPECT_EQ(section.maximumHeight(), section.TitleHeight());
    EXPECT_TRUE(section.Centre->isHidden());
    EXPECT_FALSE(section.Separator->isHidden());
    section.FoldButton->click();
    EXPECT_EQ(section.maximumHeight(), TFoldingSection::ExpandedHeight);
    const bool filters = window.Wizard()->HasFilterConditions();
    EXPECT_EQ(window.Item_4_Panel->isHidden(), !filters);
    // The height without the filter section is 695 - 130 = 565.
    EXPECT_EQ(window.OverviewHeight(), filters ? 695 : 695 - TFoldingSection::ExpandedHeight);
    // Shown, the window holds the report's two sheets; hidden, they are back in their tabs as they were.
    window.SelectTemplate(number);
    struct TSheet {
        QWidget* parent;
        int tab;
        QString text;
        QRect geometry;
    };
    // Takes down where a sheet is: its parent, its tab, the tab's text and its geometry. It is
    // used before and after the window is shown.
    const auto sheetOf = [&form](QWidget* sheet) {
        return TSheet{sheet->parentWidget(), form->pcTop->indexOf(sheet), form->pcTop->tabText(form->pcTop->indexOf(sheet)), sheet->geometry()};
    };
    // The second tab is made the current one, to see that the choice survives the lending of the
    // sheets.
    form->pcTop->setCurrentIndex(1);
    const TSheet query = sheetOf(form->TabSheet1), totals = sheetOf(form->TabSheet2);
    window.show();
    // The sheets are moved when the window is shown, and the events for it are worked off here.
    QApplication::processEvents();
    EXPECT_TRUE(window.TabSheetFilter->isAncestorOf(form->TabSheet1));
    EXPECT_TRUE(window.TabSheetTatol->isAncestorOf(form->TabSheet2));
    EXPECT_EQ(keyword->text(), QStringLiteral("现值"));
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("layout-overview")).isEmpty());
    // Hiding alone gives the sheets back; the window need not be destroyed for it.
    window.hide();
    for (const auto& [sheet, before] : {std::pair{form->TabSheet1, query}, {form->TabSheet2, totals}}) {
        const TSheet after = sheetOf(sheet);
        EXPECT_EQ(after.parent, before.parent);
        EXPECT_EQ(after.tab, before.tab);
        EXPECT_EQ(after.text, before.text);
        EXPECT_EQ(after.geometry, before.geometry);
    }
    EXPECT_EQ(form->pcTop->currentIndex(), 1);
    EXPECT_EQ(keyword->parentWidget(), form->TabSheet1);
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// With no layouts at all the list would be empty, so it starts a new one by itself. If the user
// gives that up, the list has no purpose and closes. With a layout neither of the two happens.
TEST_P(ReportFormTest, AReportWithoutLayoutsStartsItsFirstAtOnceAndGivingItUpClosesTheList)
{
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { layoutConditions(f); });
    form->MayEditLayouts = true;
    form->CreateLayoutTemplate();
    TReportEditForm editor;
    editor.AttachReportForm(*form, *form->LayoutTemplate);
    editor.SetMaintenanceMode(true);
    QStringList names;
    // The name window is cancelled at once and leaves its title as a trace.
    editor.RunNameWindow = [&names](TReportEditForm& w) {
        names << w.NameWindow->windowTitle();
        return int(mrCancel);
    };
    TCustomShowForm list(form.get());
    list.SetConnection(&dm->DBConn);
    list.ObjectNo = QString::number(ReportObject);
    list.EditForm = &editor;
    // The list leaves the making of a layout to this handler, which here starts the editor's own
    // command.
    list.NewHandler = [&editor] { editor.ActionNewExecute(); };
    bool bounded = false;
    QTimer bound;
    bound.setSingleShot(true);
    // A limit for the test: if the list does not close, the timer does it after five seconds and
    // notes it, so the run cannot hang.
    QObject::connect(&bound, &QTimer::timeout, &list, [&] {
        bounded = true;
        list.setModalResult(mrCancel);
    });
    bound.start(5000);
    QElapsedTimer clock;
    clock.start();
    // Returns when the list has closed itself. The result is a cancel.
    EXPECT_EQ(list.ShowModal(), mrCancel);
    EXPECT_FALSE(bounded) << "the list closed itself";
    // The list is closed by a timer shortly after the showing, not in the middle of it.
    EXPECT_GE(clock.elapsed(), 10);
    EXPECT_EQ(names, QStringList{QStringLiteral("新增报表")}) << "the name window of a new layout at once";

    // With a layout the list simply shows it.
    const int number = form->LayoutTemplate->InsertTemplate(QStringLiteral("己"), QString(), QStringLiteral("己的说明"));
    form->LayoutTemplate->SaveSettings(number);
    names.clear();
    // This time the test has to close the list, as it stays open.
    QTimer::singleShot(50, &list, [&list] { list.setModalResult(mrCancel); });
    list.ShowModal();
    EXPECT_TRUE(names.isEmpty());
    // The timer that would close the list was not started.
    EXPECT_FALSE(list.TimerClose->isActive());
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// The windows the main window was asked to open: code, object, caption, layout.
QStringList& openedWindows()
{
    // The list and the registration are static: the function stays registered for the whole
    // process and must find the list at any time. The entries outlast a test, so the callers clear
    // the list before they use it.
    static QStringList opened;
    // Registers on the first call only, because a local static is initialized once.
    static const bool registered = [] {
        TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, int, const QString&, const QString&)>(
            QString::fromUtf16(OpenObjectFormRoutineName), [](QWidget*, const QString& code, int objectNo, const QString& caption, const QString& parameter) {
                // The text keeps the four parts apart with slashes. With no layout the last part
                // is empty, and the text ends in a slash.
                opened << QStringLiteral("%1/%2/%3/%4").arg(code).arg(objectNo).arg(caption, parameter);
                return true;
            });
        return true;
    }();
    Q_UNUSED(registered);
    return opened;
}

QStringList entryTexts(const QWidget* panel)
{
    // Direct children only, so labels inside other controls of the panel do not count as entries.
    QStringList out;
    for (const QLabel* entry : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        out << entry->text();
    return out;
}

// Beside the bar the report offers its layouts in a panel, and each entry opens a window of its
// own. The test looks at the panel without layouts, with some, on a layout, and for an employee
// number that could be read as a pattern.
TEST_P(ReportFormTest, TheLayoutButtonsBesideTheBarListTheLayoutsAndOpenTheReportOnOne)
{
    // The code under which the main window is asked to open the report; it is the first part of
    // the texts compared below.
    RegisterBillClass(QStringLiteral("TRL"), &TSampleSalesReport::staticMetaObject);
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
    auto bare = make<TSampleSalesReport>();
    ASSERT_TRUE(bare->ButtonPanel);
    EXPECT_TRUE(bare->VQ_2_btnOpenReportCarcase->isVisibleTo(bare->ButtonPanel));
    EXPECT_TRUE(bare->VQ_2_btnConfigReport->isVisibleTo(bare->ButtonPanel)) << "the standard report configures";
    EXPECT_FALSE(bare->VQ_2_ViewReportDataBtn->isVisibleTo(bare->ButtonPanel)) << "no report data in this build";
    // With no layouts the one entry is for adding the first. Once there are any, its text changes
    // to maintaining them.
    EXPECT_EQ(entryTexts(bare->VQ_2_PopupPanel), QStringList{" 添加自定义报表"});
    EXPECT_EQ(bare->LayoutSelector->width(), 1) << "a menu of one entry shrinks the selector";

    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // The three layouts differ in maker and viewers: the operator's own, one for somebody else,
    // and one that names him among others. Quotes within the list are doubled for the statement.
    for (const auto& [no, name, handler, viewers] : {std::tuple{96601, "我的布局", me, QString()}, std::tuple{96602, "别人的布局", QStringLiteral("E9"), QStringLiteral("'E8'")},
                                                     std::tuple{96603, "给我的布局", QStringLiteral("E9"), QStringLiteral("'E8','%1'").arg(me)}})
        direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportHandlerNo, ReportFilterComponentMessage, "
                              "ReportTotalField, ReportListField, ReportAccessingManList, ListNo) VALUES (%1, '%2', '%3', '%4', '', '', '', '%5', %1)")
                   .arg(no)
                   .arg(QString::fromUtf8(name), QString::number(ReportObject), handler, QString(viewers).replace(QLatin1Char('\''), QStringLiteral("''"))));
    auto form = make<TSampleSalesReport>();
    // In the order of ListNo; the layout meant for others is missing.
    EXPECT_EQ(entryTexts(form->VQ_2_PopupPanel), (QStringList{" 我的布局", " 给我的布局", " 维护自定义报表"}));
    EXPECT_GT(form->LayoutSelector->width(), 1);
    // Moving over this button opens the panel, and moving on to the next one closes it.
    form->VQ_2_btnOpenReportCarcaseMouseMove();
    EXPECT_TRUE(form->VQ_2_PopupPanel->isVisible());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("report-layout-entries")).isEmpty());
    form->VQ_2_btnEditReportCarcaseMouseMove();
    EXPECT_FALSE(form->VQ_2_PopupPanel->isVisible());
    // An entry opens the report on its layout through the main window.
    openedWindows().clear();
    // The label of an entry is named after the number of its layout.
    auto* mine = form->VQ_2_PopupPanel->findChild<QLabel*>(QStringLiteral("Layout_96601"));
    ASSERT_TRUE(mine);
    // The entry reacts to the release of the button. The same event is sent to a second entry
    // below.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mine, &click);
    EXPECT_EQ(openedWindows(), QStringList{QStringLiteral("TRL/%1/我的布局/96601").arg(ReportObject)});

    // A window on a layout offers the standard report first and not its own layout; it does not configure.
    auto onLayout = make<TSampleSalesReport>([](TSampleSalesReport& f) { f.SetCustomObjectNo(QStringLiteral("96601")); });
    EXPECT_EQ(entryTexts(onLayout->VQ_2_PopupPanel).value(0), QLatin1Char(' ') + onLayout->DefaultLayoutName);
    EXPECT_FALSE(entryTexts(onLayout->VQ_2_PopupPanel).contains(QStringLiteral(" 我的布局")));
    EXPECT_FALSE(onLayout->VQ_2_btnConfigReport->isVisibleTo(onLayout->ButtonPanel));
    EXPECT_EQ(onLayout->LayoutNo, 96601);
    openedWindows().clear();
    // The entry of the standard report has the number 0 and opens the report without a layout.
    QApplication::sendEvent(onLayout->VQ_2_PopupPanel->findChild<QLabel*>(QStringLiteral("Layout_0")), &click);
    EXPECT_EQ(openedWindows(), QStringList{QStringLiteral("TRL/%1/%2/").arg(ReportObject).arg(onLayout->DefaultLayoutName)});
    EXPECT_EQ(TvqReportFormExtend::FindMenuItemByTag(QStringLiteral("0"), onLayout->OpenReportCarcase)->text(), onLayout->DefaultLayoutName);
    // An employee number that reads as a wildcard names no one else: only the layout without viewers is offered.
    const QString kept = dm->LoginInfo.HandlerNo;
    // The number is compared as it is and not as a pattern. The forms made under it must not see
    // the layouts of others.
    dm->LoginInfo.HandlerNo = QStringLiteral("%");
    auto wildcard = make<TSampleSalesReport>();
    // Put back as soon as the form is made, as the later statements need the real number.
    dm->LoginInfo.HandlerNo = kept;
    // The first layout has no viewers and is open to all, so it is here even though the maker no
    // longer matches.
    EXPECT_EQ(entryTexts(wildcard->VQ_2_PopupPanel), (QStringList{" 我的布局", " 维护自定义报表"}));
    direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo = '%1'").arg(ReportObject));
}

// The list of stored reports comes from the server, which knows the operator by his session. What
// the window is told about the login does not change it. The second part deletes one report after
// another until the list is empty.
TEST_P(ReportFormTest, TheStoredReportChoiceShowsWhatTheViewerListsAllowAndDeletesAfterTheQuestion)
{
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRC65'"));
    direct(QStringLiteral("DELETE FROM TAF074 WHERE EmpNo IN ('E681', 'E682')"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E681', '张三')"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E682', '李四')"));
    // Number, name, saver, viewers.
    for (const auto& [no, name, saver, viewers] : {std::tuple{"681", "公开的", QStringLiteral("E681"), QString()},
                                                   std::tuple{"682", "给我的", QStringLiteral("E681"), QStringLiteral("'E682','%1','E681'").arg(me)},
                                                   std::tuple{"683", "我存给别人的", me, QStringLiteral("'E681'")},
                                                   std::tuple{"684", "像通配的", QStringLiteral("E681"), QStringLiteral("'E6%','E68_'")}})
        direct(QStringLiteral("INSERT INTO TAF215 (ReportStorageNo, ReportStorageName, ReportKindNo, RecReportManNo, RecReportDt, ExamineManNo) "
                              "VALUES (%1, '%2', 'TRC65', '%3', '2026-03-04 10:20:00', '%4')")
                   .arg(QString::fromLatin1(no), QString::fromUtf8(name), saver, QString(viewers).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // Reads name, day and viewers of each row as one text.
    const auto rows = [](TLoadReportDataDlg& dialog) {
        QStringList out;
        for (dialog.List.First(); !dialog.List.Eof(); dialog.List.Next())
            out << QStringLiteral("%1/%2/%3").arg(dialog.List.FieldByName(QStringLiteral("ReportStorageName")).AsString(),
                                                  dialog.List.FieldByName(QStringLiteral("RecReportDt")).AsString(),
                                                  dialog.List.FieldByName(QStringLiteral("ExamineManNm")).AsString());
        return out;
    };
    const QString myName = scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '%1'").arg(me)).toString().trimmed();
    // Names in the employees' own order.
    const QString toMe = QStringLiteral("给我的/2026-03-04/") + (myName.isEmpty() ? QString() : myName + QLatin1Char(',')) + QStringLiteral("张三,李四");
    TLoadReportDataDlg dialog;
    // What is shown is the data server's answer for the session's operator (the
    // super user here), whatever login and employee the window is handed; the
    // rule itself is the store procedures' (tests/procedures/ReportStoreTest).
    const QStringList all{"公开的/2026-03-04/全部", toMe, "我存给别人的/2026-03-04/张三", "像通配的/2026-03-04/"};
    // Two different employees are handed in, one of them a pattern, and the answer is the same
    // both times.
    for (const auto& [login, employee] : {std::pair{QStringLiteral("7"), me}, {QStringLiteral("7"), QStringLiteral("%")}}) {
        dialog.Prepare(&dm->DBConn, QStringLiteral("TRC65"), QStringLiteral("-1"), false, false, 1, login, employee, QStringLiteral("1"));
        EXPECT_EQ(rows(dialog), all) << login.toStdString() << "/" << employee.toStdString();
        EXPECT_FALSE(dialog.btnDelReptData->isVisibleTo(&dialog)) << "no delete right";
    }

    // With the right: the current stored report goes after "yes"; the last one gone leaves nothing chosen.
    dialog.Prepare(&dm->DBConn, QStringLiteral("TRC65"), QStringLiteral("682"), true, true, 1, QStringLiteral("7"), me, QStringLiteral("1"));
    QString current;
    TLoadReportDataDlg::SetRunner([&](TLoadReportDataDlg& d) {
        // Read before anything else, to see on which row the window opens.
        current = d.List.FieldByName(QStringLiteral("ReportStorageNo")).AsString();
        EXPECT_TRUE(d.btnDelReptData->isVisibleTo(&d));
        EXPECT_FALSE(d.btnEditReptCas->isVisibleTo(&d)) << "the layout button is hidden whenever it shows";
        // Answered with no, the four rows stay.
        boxes.answers = {IDNO};
        d.DeleteCurrent();
        EXPECT_EQ(d.List.RecordCount(), 4);
        // Each deletion needs two answers, one for the question and one for the notice behind it.
        // The loop ends with no rows left.
        for (int left = 3; left >= 0; --left) {
            boxes.answers = {IDYES, IDOK};
            d.DeleteCurrent();
            EXPECT_EQ(d.List.RecordCount(), left);
        }
        EXPECT_FALSE(d.btnDelReptData->isVisibleTo(&d));
        boxes.requests.clear();
        // With an empty list there is no current report to choose, and the window says so.
        d.ChooseCurrent();
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("请选择报表数据！"));
        return int(mrCancel);
    });
    dialog.Execute();
    TLoadReportDataDlg::SetRunner({});
    EXPECT_EQ(current, QStringLiteral("682")) << "it opens on the stored report shown";
    // The report the window was opened on is gone, so its number must not be handed back as the
    // choice.
    EXPECT_TRUE(dialog.ChosenNo.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215 WHERE ReportKindNo = 'TRC65'")).toInt(), 0);
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRC65'"));
    direct(QStringLiteral("DELETE FROM TAF074 WHERE EmpNo IN ('E681', 'E682')"));
}

// The provider gives another program part the list and the content as data, without a window. Both
// reports are stored through the same store class the windows use.
TEST_P(ReportFormTest, TheBrowsersProviderListsTheStoredReportsOfTheSessionAndGivesTheirContainers)
{
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo IN ('TRD65', 'TRE65')"));
    // The content is the smallest document that can be told again after unpacking.
    const QByteArray container = WriteReportContainer(QStringLiteral("<ReportData/>"));
    // The number 0 asks for a new report; the return value is the number it got.
    const int first = TReportStore::Save(dm->DBConn, 0, QStringLiteral("TRE65"), QStringLiteral("乙表"), QString(), container);
    const int second = TReportStore::Save(dm->DBConn, 0, QStringLiteral("TRD65"), QStringLiteral("甲表"), QStringLiteral("'E01'"), container);
    TInnerReportData provider(&dm->DBConn);
    QStringList captions;
    // Other stored reports may exist, so only the two made here are taken from the list.
    for (const TReportListEntry& e : ReadReportList(provider.GetReportList(QStringLiteral("E01"), QString())))
        if (e.ID == first || e.ID == second)
            captions << e.Caption;
    EXPECT_EQ(captions, (QStringList{"甲表", "乙表"})) << "by kind, then date";
    // The second report names a viewer, and its content is still given to this session.
    EXPECT_EQ(ReadReportContainer(provider.GetReportData(second, QString())), QStringLiteral("<ReportData/>"));
    // A number that does not exist gives empty data and no exception.
    EXPECT_TRUE(provider.GetReportData(second + 1000, QString()).isEmpty());
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo IN ('TRD65', 'TRE65')"));
}

// The management works across reports: it shows the layouts of all reports of a system and moves
// them between databases as a script. The import accepts the form the export writes and nothing
// else.
TEST_P(ReportFormTest, TheLayoutManagementListsTheReportsOfASystemAndDeletesExportsAndImportsTheirLayouts)
{
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // Two report objects in a system of their own, beside an empty one, with layouts of two makers.
    const auto dropManagedLayouts = [this] {
        direct(QStringLiteral("DELETE FROM TAF225 WHERE ReportObjectNo IN ('2680', '2681')"));
        direct(QStringLiteral("DELETE FROM TAF201 WHERE SysNo IN ('S2680', 'S2681', 'S2682')"));
        direct(QStringLiteral("DELETE FROM TAS051 WHERE ObjectNo IN (2680, 2681)"));
        direct(QStringLiteral("DELETE FROM TAS067 WHERE ObjectNo IN (2680, 2681)"));
    };
    dropManagedLayouts();
    // The path of each system contains those above it, so filtering by "/S2680/" takes in the
    // classes below as well.
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, ListSn, StopUseState) VALUES "
                          "('S2680', '测试系统', NULL, '/S2680/', 2680, 1), ('S2681', '测试报表类', 'S2680', '/S2680/S2681/', 1, 1), "
                          "('S2682', '空的类', 'S2680', '/S2680/S2682/', 2, 1)"));
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState) VALUES "
                          "('RK2680', '测试报表甲', 2680, 1), ('RK2681', '测试报表乙', 2681, 1)"));
    // Both reports are in the first class; the second stays empty on purpose.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (2680, 'S2681', 1), (2681, 'S2681', 2)"));
    // Number, name, object, maker, viewers.
    for (const auto& [no, name, object, handler, viewers] :
         {std::tuple{96801, "甲的布局", "2680", me, QString()}, std::tuple{96802, "给别人的", "2680", QStringLiteral("E9"), QStringLiteral("'E8'")},
          std::tuple{96803, "乙的布局", "2681", QStringLiteral("E9"), QString()}})
        direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportTemplateExp, ReportObjectNo, ReportHandlerNo, "
                              "ReportFilterComponentMessage, ReportTotalField, ReportListField, ReportAccessingManList, ListNo) "
                              "VALUES (%1, '%2', '说明''%1''', '%3', '%4', '<FilterStr/>', '<TatolField/>', '<VisibleField/>', '%5', %1)")
                   .arg(no)
                   .arg(QString::fromUtf8(name), QString::fromLatin1(object), handler, QString(viewers).replace(QLatin1Char('\''), QStringLiteral("''"))));
    TVQGovernReportForm window;
    window.setDataModule(dm.get());
    window.LoadSystems();
    // The system with reports is in the tree; its empty category is not.
    const auto found = [&window](const QString& caption) { return !window.ReportTreeView->findItems(caption, Qt::MatchRecursive).isEmpty(); };
    EXPECT_TRUE(found(QStringLiteral("测试报表类")));
    EXPECT_FALSE(found(QStringLiteral("空的类")));
    // The path alone changes nothing; the list is read again with the call after it.
    window.SetFilterPath(QStringLiteral("/S2680/"));
    window.ApplyObjectFilter();
    QStringList objects;
    for (const auto& o : window.Objects())
        objects << o.Name + QLatin1Char('/') + o.BlKindNo;
    EXPECT_EQ(objects, (QStringList{"测试报表甲/RK2680", "测试报表乙/RK2681"}));
    const auto templates = [&window] {
        QStringList out;
        for (const auto& t : window.Templates())
            out << t.Name;
        return out;
    };
    // The first report has two layouts, but one is for somebody else and is not listed.
    EXPECT_EQ(templates(), QStringList{"甲的布局"}) << "the current object's layouts the operator may use";
    // Checking all objects lists the layouts of both; one unchecked clears "全选".
    window.IfCheckAllObjects->setChecked(true);
    EXPECT_EQ(templates(), (QStringList{"甲的布局", "乙的布局"}));
    // Unchecking one report takes its layouts out of the list. The others stay.
    window.SetObjectChecked(1, false);
    EXPECT_FALSE(window.IfCheckAllObjects->isChecked());
    EXPECT_EQ(templates(), QStringList{"甲的布局"});
    window.SetObjectChecked(1, true);
    window.show();
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("report-layout-management")).isEmpty());
    window.hide();

    // "设为我的报表" hands the checked reports (5) and layouts (6) on.
    QStringList handed;
    window.RunMyReports = [&handed](const QStringList& lines) {
        // Takes the lines where the window for the user's own reports would open.
        handed = lines;
        return int(mrOk);
    };
    // Index 1 is the layout of the second report.
    window.SetTemplateChecked(1, true);
    window.SetMyReports();
    // Both reports are checked and one layout, which gives three lines. The number behind the
    // comma tells a report from a layout.
    EXPECT_EQ(handed, (QStringList{"2680,5", "2681,5", "96803,6"}));

    // The export writes one upsert line per layout; imported where the layouts are gone, they come back as they were.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layouts"));
    // The hook answers for export and import alike. The name has no extension, and the export adds
    // ".sql".
    window.AskFileName = [&file](bool) { return file; };
    window.SetTemplateChecked(0, true);
    window.ExportTemplates();
    QFile script(file + QStringLiteral(".sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'));
    // Two layouts are checked and each has one line, so a line can also be imported by itself.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" IF EXISTS (SELECT ReportTemplateNo FROM TAF225 WHERE [ReportTemplateNo] = '96801')  UPDATE TAF225 SET ")))
        << lines[0].toStdString();
    // Quotes within a value are doubled in the script, as the note with its quoted number shows.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("VALUES (96801,'甲的布局','说明''96801''','2680'"))) << lines[0].toStdString();
    boxes.answers = {IDYES};
    // Deletes the two checked layouts. The third was not listed and is untouched.
    window.DeleteTemplates();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportObjectNo IN ('2680', '2681')")).toInt(), 1) << "the one left is another's";
    EXPECT_TRUE(window.Templates().empty());
    window.AskFileName = [&file](bool) -> QString { return file + QStringLiteral(".sql"); };
    // A change to the layout that was not exported shows whether the import leaves it alone.
    direct(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = '改过' WHERE ReportTemplateNo = 96802"));
    window.ImportTemplates();
    EXPECT_EQ(templates(), (QStringList{"甲的布局", "乙的布局"}));
    // The doubled quotes come back as single ones.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateExp FROM TAF225 WHERE ReportTemplateNo = 96801")).toString(), QStringLiteral("说明'96801'"));
    // The maker is taken from the script and not replaced by the operator who imports.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportTemplateNo = 96803")).toString(), QStringLiteral("E9"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = 96802")).toString(), QStringLiteral("改过"))
        << "not in the script";
    // A layout the script names that exists is replaced.
    direct(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = '改过' WHERE ReportTemplateNo = 96801"));
    // The script is handed over as text this time, with the first line alone.
    EXPECT_TRUE(window.RunImportScript(lines[0]));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = 96801")).toString(), QStringLiteral("甲的布局"));

    // A script of anything else writes nothing at all.
    for (const QString& foreign : QStringList{lines[0] + QStringLiteral("\nDELETE FROM TAF074"),
                                   QString(lines[0]).replace(QStringLiteral("INSERT TAF225 (ReportTemplateNo"), QStringLiteral("INSERT TAF225 (Password")),
                                   QString(lines[0]).replace(QStringLiteral("VALUES (96801,"), QStringLiteral("VALUES (96809,")),
                                   QString(lines[0]).replace(QStringLiteral(",'2680',"), QStringLiteral(",'2680'); DROP TABLE TAF074; --,"))}) {
        // The name is changed before each try. If any part of the script ran, the old name would
        // be back.
        direct(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = '改过' WHERE ReportTemplateNo = 96801"));
        EXPECT_FALSE(window.RunImportScript(foreign)) << foreign.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = 96801")).toString(), QStringLiteral("改过"));
    }

    // The unchanged line is still accepted after the refusals, and it restores the name.
    EXPECT_TRUE(window.RunImportScript(lines[0]));

    // Nothing chosen: the commands say so and do nothing.
    window.LoadTemplates({});
    for (const auto& [command, message] : {std::pair{&TVQGovernReportForm::DeleteTemplates, u"请选择需要删除的自定义报表！"},
                                           std::pair{&TVQGovernReportForm::ExportTemplates, u"请选择自定义报表再导出！"}}) {
        boxes.requests.clear();
        (window.*command)();
        EXPECT_EQ(boxes.requests.value(0).text, QString::fromUtf16(message));
    }
    // A double click opens the report on the layout through the main window, and the window closes.
    window.IfCheckAllObjects->setChecked(false);
    window.IfCheckAllObjects->setChecked(true);
    openedWindows().clear();
    window.OpenTemplate(0);
    EXPECT_EQ(openedWindows(), QStringList{"RK2680/2680/甲的布局/96801"});
    // The window has done its work and closes with mrOk.
    EXPECT_EQ(window.ModalResult(), mrOk);

    // The report window opens it from "自定义报表管理".
    RegisterBillClass(QStringLiteral("ReportManager"), &TVQGovernReportForm::staticMetaObject);
    auto form = make<TSampleSalesReport>();
    EXPECT_TRUE(form->VQ_2_CustomReortManageBtn->isVisibleTo(form->ButtonPanel));
    bool shown = false;
    // The hook gets the window as a plain form, so its class is checked by a cast.
    form->RunCustomReportManager = [&shown](TForm& manager) {
        shown = qobject_cast<TVQGovernReportForm*>(&manager) != nullptr;
        return int(mrCancel);
    };
    form->VQ_2_CustomReortManageBtnClick();
    EXPECT_TRUE(shown);
    dropManagedLayouts();
}

// In report-data mode the window shows stored rows, so a new query or other columns make no sense.
// The buttons for these go, and the ones that still work on the rows stay.
TEST_P(ReportFormTest, ReportDataModeKeepsTheConditionButtonsAndLeavingItShowsTheOthersAgain)
{
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    TDataSet rows;
    makeHandleRows(rows);
    rows.AppendRecord({"1", "", "801", "查询条件", "ActQueryCondition", "1", 0, 0, 1});
    rows.AppendRecord({"2", "", "802", "字段", "actViewCol", "1", 0, 0, 2});
    rows.AppendRecord({"3", "", "803", "图表", "actCheckDirection", "1", 0, 0, 3});
    QList<TActionList*> lists;
    form->GetActionLists(lists);
    form->OperateBar()->BuildButtons(rows, lists);
    // Asks for the action that holds the button's place on the bar. The button itself may not be
    // shown yet, so its own visibility would be misleading.
    const auto shown = [&form](const char* handle) {
        // The button's place on the bar: the bar lays out (and shows) its buttons later.
        QToolButton* b = form->OperateBar()->FindHandleButton(QString::fromLatin1(handle));
        const auto* place = b ? qobject_cast<QAction*>(b->property("barPlace").value<QObject*>()) : nullptr;
        return place && place->isVisible();
    };
    // All three are there at first, so the changes below come from the mode.
    ASSERT_TRUE(shown("801"));
    ASSERT_TRUE(shown("802"));
    ASSERT_TRUE(shown("803"));
    form->SetReportDataMode(true);
    EXPECT_TRUE(form->ReportDataMode);
    EXPECT_TRUE(shown("801"));
    EXPECT_FALSE(shown("802"));
    EXPECT_TRUE(shown("803"));
    // The conditions can be read but not changed, because no query would use them.
    EXPECT_FALSE(form->TabSheet1->isEnabled());
    // A label as the loading of a stored report would leave it. The guarded pointer turns null
    // when the label is deleted, so the check does not touch freed memory.
    auto* stale = new QLabel(QStringLiteral("客户：甲"), form->VQ_2_pnlQueryCondition);
    QPointer<QLabel> staleLabel(stale);
    form->SetReportDataMode(false);
    // Leaving the mode brings back what entering it hid.
    EXPECT_TRUE(shown("802"));
    EXPECT_TRUE(form->TabSheet1->isEnabled());
    EXPECT_TRUE(staleLabel.isNull()) << "the stored report's condition labels go";
}

// The extension .repo is recognized in any case, and everything else gets it added, also behind
// another extension.
TEST_P(ReportFormTest, SavingToAFileKeepsARepoExtensionAndAsksBeforeOverwriting)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    QTemporaryDir dir;
    struct Case {
        const char* typed;
        const char* written;
        const char* savedName;
    };
    // For "b.txt" the file is "b.txt.repo" and the name of the report "b.txt": only the extension
    // of reports is cut from the name.
    for (const Case& c : {Case{"a.REPO", "a.REPO", "a"}, Case{"b.txt", "b.txt.repo", "b.txt"}, Case{"c", "c.repo", "c"}}) {
        const QString typed = dir.filePath(QString::fromLatin1(c.typed));
        ScopedFileChooser chooser([&typed](const FileChoiceRequest& request) {
            // The chooser gets the filter for report files, which is checked for each case.
            EXPECT_EQ(request.filter, QStringLiteral("*.repo|*.repo"));
            return typed;
        });
        // After saving, a second window comes up; its answer has to be waiting before the command
        // is run.
        boxes.answers = {IDCANCEL}; // the after-save window: closed
        form->VQ_2_actSaveReportToFileExecute();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.written)))) << c.typed;
        EXPECT_EQ(form->SavedReportName, QString::fromLatin1(c.savedName));
    }
    // An existing file: Cancel leaves it as it was.
    QFile existing(dir.filePath(QStringLiteral("c.repo")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Four bytes that are no report. If the file is still four bytes long at the end, it was not
    // written.
    existing.write("keep");
    existing.close();
    // "c" becomes "c.repo", so the question about overwriting has to look at the completed name.
    ScopedFileChooser chooser([&dir](const FileChoiceRequest&) { return dir.filePath(QStringLiteral("c")); });
    boxes.requests.clear();
    boxes.answers = {IDCANCEL};
    form->VQ_2_actSaveReportToFileExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("该文件已经存在，是否覆盖？"));
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("c.repo"))).size(), 4);
    // The action can be used again after the cancelled saving, unless it is hidden anyway.
    EXPECT_TRUE(form->Action("VQ_2_actSaveReportToFile")->isEnabled() || !form->Action("VQ_2_actSaveReportToFile")->isVisible());
}

// Copy and paste is attached to grids in general, and the report grid has it too but switched off.
// A second grid on the same form shows that this holds for the report grid alone.
TEST_P(ReportFormTest, TheReportGridCopiesAndPastesNothingWhileTheFormsOtherGridsDo)
{
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) {
        // Added before the form is initialized, so it is there when the form looks at its grids.
        auto* side = new TDBGrid(f.TabSheet1);
        side->setObjectName(QStringLiteral("SideGrid"));
    });
    TCopyPastGrid* report = FindGridCopyPaste(form->ReportList);
    ASSERT_NE(report, nullptr);
    // The object exists and is disabled, which is different from having none.
    EXPECT_FALSE(report->Enabled());
    TCopyPastGrid* side = FindGridCopyPaste(form->TabSheet1->findChild<TDBGrid*>(QStringLiteral("SideGrid")));
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->Enabled());
}

// Laying out conditions works on direct children of the page. Controls within a group box are
// therefore handed to the page and later returned to their box.
TEST_P(ReportFormTest, GroupBoxesHandTheirControlsToThePageAndTakeThemBack)
{
    auto form = make<TSampleSalesReport>([](TSampleSalesReport& f) {
        designConditions(f);
        auto* box = new QGroupBox(QStringLiteral("状态"), f.TabSheet1);
        box->setObjectName(QStringLiteral("gbState"));
        box->setGeometry(500, 30, 150, 50);
        // The check box is a child of the box and placed within it, at 10, 20.
        auto* finished = new QCheckBox(QStringLiteral("含已完成"), box);
        finished->setObjectName(QStringLiteral("cbFinished"));
        finished->setGeometry(10, 20, 100, 20);
    });
    QWidget* box = form->TabSheet1->findChild<QWidget*>(QStringLiteral("gbState"));
    QWidget* finished = form->TabSheet1->findChild<QWidget*>(QStringLiteral("cbFinished"));
    ASSERT_TRUE(form->FlattenGroupBoxes(form->TabSheet1));
    EXPECT_EQ(finished->parentWidget(), form->TabSheet1);
    // The box stands at 500, 30 and the control at 10, 20 within it, which gives 510, 50 on the
    // page.
    EXPECT_EQ(finished->pos(), QPoint(510, 50)); // where it stood on screen
    EXPECT_TRUE(box->isHidden());
    // Moved on purpose: the way back must use the recorded place and not the present one.
    finished->move(5, 5);
    form->RestoreGroupBoxes(form->TabSheet1);
    EXPECT_EQ(finished->parentWidget(), box);
    EXPECT_EQ(finished->pos(), QPoint(10, 20));
    EXPECT_FALSE(box->isHidden());
    // Changing the parent of a widget hides it in Qt, so it has to be shown again explicitly.
    EXPECT_FALSE(finished->isHidden());
    // A page without group boxes, and controls never recorded, stay as they are.
    auto plain = make<TSampleSalesReport>([](TSampleSalesReport& f) { designConditions(f); });
    // The answer is false when there was nothing to hand over.
    EXPECT_FALSE(plain->FlattenGroupBoxes(plain->TabSheet1));
    auto* stray = new QLabel(QStringLiteral("x"), plain->PanelRefresh);
    stray->setObjectName(QStringLiteral("lbStray"));
    stray->move(40, 3);
    // Called without anything having been recorded. The label keeps its place, and so do the
    // form's own switches.
    plain->RestoreFilterPositions();
    EXPECT_EQ(stray->pos(), QPoint(40, 3));
    EXPECT_EQ(plain->VQ_2_ShowZeroCol->parentWidget(), plain->PanelRefresh);
}

// The query page and the filter page share the room above the grid, and at most one of them is
// open. Before there is a report the query page cannot be folded, as there would be nothing else
// to show.
TEST_P(ReportFormTest, TheQueryAndFilterPagesFoldAfterAReportAndOpenOneAtATime)
{
    auto form = make<TSampleSalesReport>();
    EXPECT_TRUE(form->QueryPageShown);
    EXPECT_TRUE(form->ConditionHost->isVisibleTo(form.get()));
    EXPECT_EQ(form->VQ_2_FilterPublicCondition->parentWidget(), form->FilterHost);
    EXPECT_TRUE(form->Action("VQ_2_ActFilterCondition")->isVisible()); // the merge and totals switches
    // Before a report the query page stays open, and the filter page tells so too.
    boxes.requests.clear();
    // Two messages come up: folding the query page is refused, and with it the opening of the
    // filter page.
    form->VQ_2_ActFilterConditionExecute();
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(1157));
    EXPECT_EQ(boxes.requests[1].text, form->GetPhrase(1156));
    EXPECT_TRUE(form->ConditionHost->isVisibleTo(form.get()));
    EXPECT_FALSE(form->FilterHost->isVisibleTo(form.get()));

    ASSERT_TRUE(run(*form));
    // A finished report folds the page by itself, though no action was called.
    EXPECT_FALSE(form->ConditionHost->isVisibleTo(form.get())); // the grid gets the room
    EXPECT_FALSE(form->QueryPageShown);
    form->ActQueryConditionExecute();
    EXPECT_TRUE(form->ConditionHost->isVisibleTo(form.get()));
    EXPECT_TRUE(form->QueryPageShown);
    // The filter page folds the query page; its host is as high as its check boxes and a margin.
    form->VQ_2_ActFilterConditionExecute();
    EXPECT_FALSE(form->ConditionHost->isVisibleTo(form.get()));
    EXPECT_TRUE(form->FilterHost->isVisibleTo(form.get()));
    EXPECT_TRUE(form->FilterPageShown && !form->QueryPageShown);
    EXPECT_GT(form->FilterHostHeight, 20);
    // The height is computed from the content and then given to the host, so the two have to be
    // equal.
    EXPECT_EQ(form->FilterHost->height(), form->FilterHostHeight);
    form->ActQueryConditionExecute();
    EXPECT_FALSE(form->FilterHost->isVisibleTo(form.get()));
    EXPECT_TRUE(form->ConditionHost->isVisibleTo(form.get()));
    // The query page can be hidden without opening the other. A strip of 5 remains in its place.
    form->ActHideQueryPanExecute();
    EXPECT_FALSE(form->ConditionHost->isVisibleTo(form.get()));
    EXPECT_EQ(form->CollapsedStrip->height(), 5);

    // With buttons on the bar: the query action shows only for a page that has conditions, the filter
    // action only for shown filter conditions (the zero-column box here is hidden).
    TDataSet rows;
    // Until now the form had no buttons. With them the visibility of the two actions depends on
    // whether their pages have anything to offer.
    makeHandleRows(rows);
    rows.AppendRecord({"1", "", "911", "查询条件", "ActQueryCondition", "", 0, 0, 1});
    rows.AppendRecord({"2", "", "912", "过滤条件", "VQ_2_ActFilterCondition", "", 0, 0, 2});
    QList<TActionList*> lists;
    form->GetActionLists(lists);
    form->OperateBar()->BuildButtons(rows, lists);
    form->SetConditionActionsVisible(1);
    EXPECT_FALSE(form->Action("ActQueryCondition")->isVisible()); // the sample's query page is empty
    EXPECT_FALSE(form->Action("VQ_2_ActFilterCondition")->isVisible());
    auto* label = new QLabel(QStringLiteral("客户："), form->TabSheet1);
    label->setGeometry(10, 10, 40, 20);
    // Shown explicitly, because a widget added to a parent that is already visible stays hidden
    // until then.
    label->show();
    // The groups are not updated when a control is added, so they are built again before the
    // action is checked.
    form->QueryGroups.Rebuild();
    form->SetConditionActionsVisible(1);
    EXPECT_TRUE(form->Action("ActQueryCondition")->isVisible());
}

// The two helpers work on any panel and look at the controls that are not hidden. The panel here
// is not shown itself, so they cannot go by what is visible on a screen.
TEST(ConditionPanels, ContentHeightAndMovingItToTheOrigin)
{
    QWidget panel;
    // The first control reaches from 30 to 40 and the second from 50 to 75. The third is hidden
    // and counts for nothing.
    auto* a = new QWidget(&panel);
    a->setGeometry(20, 30, 50, 10);
    auto* b = new QWidget(&panel);
    b->setGeometry(40, 50, 50, 25);
    (new QWidget(&panel))->hide();
    // From the top of the first control to the bottom of the last: 75 - 30 = 45.
    EXPECT_EQ(TvqReportFormExtend::GetPanelContentHeight(&panel), 45);
    EXPECT_EQ(TvqReportFormExtend::CountVisibleControls(&panel), 2);
    // Both are moved by the same distance, 18 to the left and 22 up. The first arrives at 2, 8 and
    // the second keeps its offset of 20, 20 to it.
    TvqReportFormExtend::MoveContentToOrigin(&panel);
    EXPECT_EQ(a->pos(), QPoint(2, 8));
    EXPECT_EQ(b->pos(), QPoint(22, 28));
    QWidget empty;
    // Without controls there is no top or bottom to measure, and the height is 0.
    EXPECT_EQ(TvqReportFormExtend::GetPanelContentHeight(&empty), 0);
}

// The dialog has the shown and the hidden columns in two lists, and dragging between them hides a
// column. The choice is remembered beyond the dialog.
TEST_P(ReportFormTest, TheColumnSettingsHideAColumnAndKeepTheLevelsInFront)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    // The dialog lists columns by their labels, so the label is read from the field instead of
    // being written here.
    const QString profit = form->GridConnect.FieldByName("Profit").DisplayLabel();
    int asked = 0;
    form->RunColumnDialog = [&](TDialogFilterColumn& dialog) {
        ++asked;
        const QList<QListWidgetItem*> found = dialog.lbUnselect->findItems(profit, Qt::MatchExactly);
        // If the label is not there, the dialog is cancelled, and the check that the column is
        // hidden fails.
        if (found.isEmpty())
            return int(mrCancel);
        dialog.lbUnselect->clearSelection();
        found.first()->setSelected(true);
        // Drops the highlighted entry at the end of the list of hidden columns.
        dialog.DropOn(dialog.lbUnVisible, dialog.lbUnselect, dialog.lbUnVisible->count());
        return int(mrOk);
    };
    form->Action("actViewCol")->Execute();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form->ReportList->Columns().FindColumnByField(QStringLiteral("Profit"))->Visible());
    // The remembered list is what a later run shows, so the column must be gone from it as well.
    EXPECT_FALSE(form->RememberedColumns.contains(QStringLiteral("Profit"), Qt::CaseInsensitive));
    EXPECT_TRUE(form->ReportList->Columns()[0].Tag() > 0); // the levels stay in front
}

// A number in a statement can be followed back to the records it was computed from. The click has
// to be on a period column, since the period decides which records are meant.
TEST_P(ReportFormTest, AValueOfAFormattedPageShowsTheRowsBehindIt)
{
    auto form = make<TSampleItemReport>();
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    node->PressLevel(node->LevelCount());
    int sales = -1;
    // Reads by row and column without moving the cursor, and looks for the item with the ID 11,
    // the sales.
    for (int r = 0; r < form->GridConnect.RecordCount(); ++r)
        if (form->GridConnect.ValueAt(r, form->GridConnect.FieldByName("ID").Index()).toString() == u"11")
            sales = r;
    ASSERT_GE(sales, 0);
    QString caption, shown;
    // The window is handed over as a form, and its data is read from the form's own review
    // dataset.
    form->RunReviewWindow = [&](TForm& window) {
        caption = window.windowTitle();
        shown = form->ReViewDataSet.FieldByName("OriginText").AsString() + u' ' + form->ReViewDataSet.FieldByName("FromDay").AsString();
        return 0;
    };
    form->ReportListCellClick(sales, QStringLiteral("202402"));
    EXPECT_EQ(caption, QStringLiteral("收入明细表回溯查询窗"));
    // The first part is the text of the origin, the second the first day of the column's month:
    // the column 202402 asks from 2024-02-01 on.
    EXPECT_EQ(shown, QStringLiteral("3 2024-02-01"));
    caption.clear();
    // The caption was cleared before, so any window would have filled it again.
    form->ReportListCellClick(sales, QStringLiteral("ReportItemName")); // no period column: nothing behind it
    EXPECT_TRUE(caption.isEmpty());
}

// Addresses of customers, as a lookup combo would give them.
class CustomerAddresses : public ISelectSource {
public:
    CustomerAddresses()
    {
        // The key comes first and the field to show second; the getters below give these names to
        // the binding.
        rows.FieldDefs().Add(QStringLiteral("CustNo"), ftString, 20);
        rows.FieldDefs().Add(QStringLiteral("CustAddr"), ftString, 40);
        rows.CreateDataSet();
        // Two of the three customers have an address. The third is missing on purpose, to see how
        // a failed lookup is handled.
        rows.AppendRecord({QStringLiteral("0001"), QStringLiteral("上海市")});
        rows.AppendRecord({QStringLiteral("0002"), QStringLiteral("南京市")});
    }
    TDataSet* GetSelectDataSet() override { return &rows; }
    QString GetSelectKeyField() override { return QStringLiteral("CustNo"); }
    QString GetSelectField2() override { return {}; }
    // This is the field the report takes over; the getter above it leaves its place empty.
    QString GetSelectField3() override { return QStringLiteral("CustAddr"); }
    TClientDataSet rows;
};

// An heir can give the order of its columns and add fields that are looked up elsewhere. Both
// decide together which columns are shown; the statistic columns it leaves out are hidden.
TEST_P(ReportFormTest, TheHeirsColumnOrderAndLookupFieldsDecideTheShownColumns)
{
    // Declared before the form, so it is destroyed after it: the binding holds a pointer to this
    // object.
    CustomerAddresses addresses;
    auto form = make<TSampleSalesReport>([&addresses](TSampleSalesReport& f) {
        f.ColumnOrder = QStringLiteral("CustName,Amount");
        // Declared where heirs declare them: the heir's AfterCreate runs.
        f.OnAfterCreate = [&addresses](TSampleSalesReport& heir) {
            // Binds the source to the customer number of the result, by which the address of each
            // row is found.
            heir.AddLookupBinding(&addresses, heir.ResultDataset, QStringLiteral("CustNo"));
        };
    });
    ASSERT_EQ(form->LookupBindings.size(), 1u);
    ASSERT_TRUE(run(*form));
    // The looked-up field is added behind the columns of the heir's own order.
    EXPECT_EQ(form->ShownColumnList, QStringLiteral("CustName,Amount,CustAddr"));
    auto visible = [&form](const char* field) {
        const TColumn* c = form->ReportList->Columns().FindColumnByField(QString::fromLatin1(field));
        return c && c->Visible();
    };
    EXPECT_TRUE(visible("Amount"));
    EXPECT_FALSE(visible("Qty")) << "not in the heir's order";
    EXPECT_FALSE(visible("Profit"));
    // The lookup column shows once detail rows are open, with each row's value.
    form->ExpandDeepestLevel();
    EXPECT_TRUE(visible("CustAddr"));
    QStringList seen;
    TDataSet& grid = form->GridConnect;
    for (grid.First(); !grid.Eof(); grid.Next())
        if (grid.FieldByName("RcdFlg").AsInteger() == 100)
            seen << grid.FieldByName("CustNo").AsString() + QLatin1Char('=') + grid.FieldByName("CustAddr").AsString();
    EXPECT_TRUE(seen.contains(QStringLiteral("0001=上海市"))) << seen.join(u' ').toStdString();
    // The row itself stays in the report; only its address is empty.
    EXPECT_TRUE(seen.contains(QStringLiteral("0003="))) << "no address for the third customer";
    // A second run adds the fields again to the new result.
    ASSERT_TRUE(run(*form));
    EXPECT_NE(form->ResultDataset.FindField(QStringLiteral("CustAddr")), nullptr);
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
}

// The right to see money is kept per operator and object. Where it is missing, the balance has to
// vanish from the grid, from the fields and from the list that a side display would show.
TEST_P(ReportFormTest, AmountsTheOperatorMayNotSeeLeaveTheGrid)
{
    // The class is registered under a code so that the form can find its kind.
    RegisterBillClass(QStringLiteral("TBA004_02Report"), &TLeashedBalanceReport::staticMetaObject);
    direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
    // Money is barred and quantities and costs are allowed, so a report that hides too much would
    // be noticed as well.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, Money, Num, Cost) VALUES (2, %1, 0, 1, 1)").arg(ReportObject));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    // An empty viewer is enough: the form fills the list of field names only if a side display is
    // there.
    struct Viewer : IValueListViewer {
        void BeginUpdate() override {}
        void EndUpdate() override {}
        void Clear() override {}
        void AppendRow(const QString&, const QString&) override {}
    } viewer;
    dm->FieldValueViewer = &viewer;
    // Makes and runs a new form each time, because the rights are read with the report. The answer
    // is whether the column is visible and whether the field is left unmarked; the tag -1 marks a
    // barred field.
    auto balance = [this] {
        auto form = make<TLeashedBalanceReport>();
        EXPECT_TRUE(run(*form));
        form->ExpandDeepestLevel();
        const TColumn* c = form->ReportList->Columns().FindColumnByField(QStringLiteral("Balance"));
        const TField* f = form->GridConnect.FindField(QStringLiteral("Balance"));
        return std::pair{c && c->Visible(), f && f->Tag() != -1};
    };
    EXPECT_EQ(balance(), std::pair(false, false)) << "money barred: column and field hidden";
    EXPECT_FALSE(dm->FieldNames.contains(QStringLiteral("Balance"), Qt::CaseInsensitive)) << "nor in the side display";
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
    // Both values turn for the super user, with the same report and the same rows.
    EXPECT_EQ(balance(), std::pair(true, true)) << "the super user sees it";
    // The viewer is a local object, so the data module must not keep its address.
    dm->FieldValueViewer = nullptr;
}

// The layout of the grid is the operator's and is kept between logins. It may order and hide the
// data columns, but the level columns stand in front whatever was stored.
TEST_P(ReportFormTest, TheOperatorsGridLayoutComesBackWithTheLevelColumnsInFront)
{
    // Gives the place of a column, -2 if it is hidden and -1 if there is none, so one number tells
    // the three cases apart.
    auto index = [](TvqReportFormExtend& f, const char* field) {
        const TColumn* c = f.ReportList->Columns().FindColumnByField(QString::fromLatin1(field));
        return c ? (c->Visible() ? c->Index() : -2) : -1;
    };
    dm->LoadUserData(); // the operator's layouts, as after a login
    {
        auto form = make<TSampleSalesReport>();
        // Nothing was stored for this class yet, so the order is that of the code.
        EXPECT_TRUE(form->NoSavedLayout);
        ASSERT_TRUE(run(*form));
        // By code: the statistic columns right behind the level columns.
        EXPECT_LT(index(*form, "Qty"), index(*form, "Amount"));
        EXPECT_LT(index(*form, "BillDtE_D_Nm2"), index(*form, "Qty"));
        TDBGridColumns& columns = form->ReportList->Columns();
        columns.FindColumnByField(QStringLiteral("Profit"))->SetVisible(false);
        // Put in front of the level columns, which the form would not keep. The stored layout has
        // this place nevertheless.
        columns.Move(columns.FindColumnByField(QStringLiteral("Amount"))->Index(), 0); // in front of the levels
        form->StoreGridLayout();
    }
    // Written to the database and read back, so the second form gets what was really stored.
    dm->SaveUserData();
    dm->LoadUserData(); // as at the next login
    auto form = make<TSampleSalesReport>();
    EXPECT_FALSE(form->NoSavedLayout);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(index(*form, "Profit"), -2) << "hidden by the operator";
    // By code the quantity comes first; now the amount stands before it.
    EXPECT_LT(index(*form, "Amount"), index(*form, "Qty")) << "the operator's order";
    // Index 0 is taken by another fixed column, and the two levels follow at 1 and 2.
    EXPECT_EQ(index(*form, "CustName"), 1) << "the level columns stay in front";
    EXPECT_EQ(index(*form, "BillDtE_D_Nm2"), 2);
    // The amount was stored at the very front and ends up as the first column behind the levels.
    EXPECT_EQ(index(*form, "Amount"), 3);
}

// The grid holds a page of the rows, and moving past its edge loads the next page. Keys jump by
// pages; the wheel first moves the current row and turns to the page when the row is at the edge.
TEST_P(ReportFormTest, KeysAndTheWheelMoveThePageOfRows)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    form->ExpandDeepestLevel();
    // A grid of a few rows: the page moves under it.
    form->ReportList->setFixedHeight(form->GetTitleHeight() + 2 + 3 * form->ReportList->RowHeight());
    QCoreApplication::processEvents();
    // Called after the new height has been worked in, so that the rows of a page are counted
    // again.
    form->ScrollBarChange();
    TReportRecordNode* node = form->Pages->GetActiveNode();
    // Both conditions are needed for the rest: a page of three, and more rows than fit.
    ASSERT_EQ(node->RowsPerPage, 3);
    ASSERT_GT(form->ScrollBar1->maximum(), 0);
    auto key = [&form](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(form->ReportList, &press);
    };
    // The events go to the viewport, where Qt delivers those of the mouse. An angle of 120 is one
    // step of a wheel, and a negative one turns it down.
    auto wheel = [&form](int delta) {
        QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->ReportList->viewport(), &turn);
    };
    key(Qt::Key_End);
    // The scroll bar's maximum is the first row of the last full page, so the two have to agree.
    EXPECT_EQ(node->FirstRow, form->ScrollBar1->maximum());
    key(Qt::Key_PageDown);
    EXPECT_EQ(node->FirstRow, form->ScrollBar1->maximum()) << "not past the last screen";
    key(Qt::Key_Home);
    EXPECT_EQ(node->FirstRow, 0);
    form->GridConnect.First();
    // Two halves make one step: the first is kept and the second completes it.
    wheel(-60);
    EXPECT_EQ(form->GridConnect.RecNo(), 1) << "half a step waits";
    wheel(-60);
    EXPECT_EQ(form->GridConnect.RecNo(), 2);
    // Two steps from row 2: the first goes to row 3, the last of the page. The second cannot go
    // further, so the page moves down by one, and the row stays the third.
    wheel(-240); // to the page's last row, then the page one row down
    EXPECT_EQ(node->FirstRow, 1);
    EXPECT_EQ(form->GridConnect.RecNo(), 3);
    // Upwards the row moves within the page; the page itself need not change.
    wheel(120);
    EXPECT_EQ(form->GridConnect.RecNo(), 2);
}

// Files are attached to a report by its kind and number. The number has a quote in it, which must
// get through all the statements unharmed.
TEST_P(ReportFormTest, TheReportsAttachmentsAreAddedDownloadedOpenedAndDeleted)
{
    QTemporaryDir dir;
    static const char content[] = "PK\0\x01 说明"; // a zero byte inside
    // The terminating zero is cut off, and the one inside is kept because the length is given. A
    // plain C string would end there.
    const QByteArray bytes(content, sizeof content - 1);
    // Writes a file into the temporary folder and gives its full name back. The stream closes when
    // the function returns.
    auto write = [&dir](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    const QString file = write("报表说明.doc", bytes);
    const QString empty = write("empty.txt", {});
    auto form = make<TSampleSalesReport>();
    form->LogBlKindNo = QStringLiteral("RPT");
    // The quote would end the text in a statement that is put together without care.
    form->ReportNoText = QStringLiteral("R'01");
    TObjectSourceFrom* window = nullptr;
    form->RunObjectSourceWindow = [&window](TObjectSourceFrom& w) {
        window = &w;
        return 0;
    };
    form->ActOjbectSourceExecute();
    // The window was made by the command and stays with the form afterwards, which the end of the
    // test relies on.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Rows.IsEmpty());
    // With no attachment there is nothing to download, and the command says so without asking for
    // a file.
    window->DownloadAttachment();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有附件可下载！"));

    boxes.requests.clear();
    // Three files with three outcomes: one is stored, the empty one is refused with a message, and
    // the missing one is passed over.
    window->AddFiles({file, empty, dir.filePath(QStringLiteral("missing.doc"))});
    EXPECT_EQ(boxes.requests.size(), 1) << "the empty file is reported, the missing one left out";
    ASSERT_EQ(window->Rows.RecordCount(), 1);
    EXPECT_EQ(window->Rows.FieldByName("FileName").AsString(), QStringLiteral("报表说明.doc"));
    // The type is the extension with its dot. The number in the query is written with its quote
    // doubled.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FileType FROM TAF309 WHERE RelevancyObjectKind = 'RPT' AND RelevancyNo = 'R''01'")).toString(),
              QStringLiteral(".doc"));

    // Downloading over an existing file: "否" keeps it, "是" replaces it.
    const QString target = write("target.doc", "old");
    // The chooser gives a file that exists already, so the question about replacing comes up both
    // times.
    window->ChooseSaveFile = [&target](const QString&, const QString&) { return target; };
    boxes.answers = {IDNO};
    window->DownloadAttachment();
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Answered with no, the file still has its three old bytes.
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    kept.close();
    boxes.answers = {IDYES};
    window->DownloadAttachment();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte, with the zero inside; this shows that nothing was cut on the way to
    // the database and back.
    EXPECT_EQ(kept.readAll(), bytes);
    kept.close();

    // Two openings: two copies side by side.
    QStringList opened;
    window->OpenFile = [&opened](const QString& path) { opened << path; };
    // Opened twice in a row. Each opening makes a file of its own, so the first can still be in
    // use by a program.
    window->OpenAttachment();
    window->OpenAttachment();
    ASSERT_EQ(opened.size(), 2);
    // The copies are told from the user's own files by the start of their names.
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith(QStringLiteral("~temp"))) << opened[0].toStdString();
    EXPECT_NE(opened[0], opened[1]);
    QFile copy(opened[1]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    for (const QString& path : opened)
        QFile::remove(path);

    // The same window at the next showing; the delete is stored at once.
    TObjectSourceFrom* first = window;
    form->ActOjbectSourceExecute();
    // The form shows the same window again and does not make a second.
    EXPECT_EQ(window, first);
    window->DeleteAttachment();
    EXPECT_TRUE(window->Rows.IsEmpty());
    // The deletion is in the table at once; there is no separate saving.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF309")).toInt(), 0);
}

// A column that is zero in all shown rows can be hidden by a switch. The switch appears only for
// reports that want it, and works only after a run.
TEST_P(ReportFormTest, ColumnsZeroOnEveryShownRowHideOnRequest)
{
    // The plain sample has no such switch, so it is hidden even after a report.
    auto plain = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*plain));
    EXPECT_TRUE(plain->VQ_2_ShowZeroCol->isHidden()) << "a report without the switch";

    auto form = make<TDiscountSalesReport>();
    // Before a report it is not known which columns are zero, so the command ends with a message.
    form->VQ_2_ActShowZerocolExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("制表后才能隐藏为零列!"));
    ASSERT_TRUE(run(*form));
    // The one column found is the discount, which the sample fills with zeros.
    EXPECT_EQ(form->ZeroColumns, QStringList{"Discount"}) << "integers and non-zero amounts are no zero columns";
    EXPECT_FALSE(form->VQ_2_ShowZeroCol->isHidden());
    auto visible = [&form](const char* field) {
        const TColumn* c = form->ReportList->Columns().FindColumnByField(QString::fromLatin1(field));
        return c && c->Visible();
    };
    EXPECT_TRUE(visible("Discount")) << "shown until asked";
    // The same command hides and shows. Its caption tells what the next call will do.
    form->VQ_2_ActShowZerocolExecute();
    EXPECT_FALSE(visible("Discount"));
    EXPECT_TRUE(visible("Amount"));
    EXPECT_EQ(form->Action("VQ_2_ActShowZerocol")->text(), QStringLiteral("显示为零列"));
    // Opening the levels keeps it hidden; the switch brings it back.
    form->ExpandDeepestLevel();
    EXPECT_FALSE(visible("Discount"));
    form->VQ_2_ActShowZerocolExecute();
    EXPECT_TRUE(visible("Discount"));
    EXPECT_EQ(form->Action("VQ_2_ActShowZerocol")->text(), QStringLiteral("隐藏为零列"));
}

// Higher rows leave room for fewer on a page, so the page has to be cut again. The report itself
// does not change, as the total shows.
TEST_P(ReportFormTest, HigherRowsPageTheReportAgain)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    form->ExpandDeepestLevel();
    // Noted before the change; more than three are needed, so that a smaller page can be told from
    // this one.
    const int before = form->Pages->GetActiveNode()->RowsPerPage;
    ASSERT_GT(before, 3);
    // The dialog is found through the names of its controls, as it comes as a plain form.
    form->RunRowHeightDialog = [](TForm& dialog) {
        dialog.findChild<QComboBox*>("cbxRowHeight")->setCurrentText(QStringLiteral("3倍行高"));
        dialog.findChild<QPushButton*>("btnOK")->click();
        return dialog.ModalResult();
    };
    form->Action("VQ_2_ActSetRowHeight")->Execute();
    TReportRecordNode* node = form->Pages->GetActiveNode();
    EXPECT_LT(node->RowsPerPage, before);
    // The grid holds a full page, or all rows if they are fewer.
    EXPECT_EQ(form->GridConnect.RecordCount(), std::min(node->RowsPerPage, node->VisibleCount()));
    EXPECT_EQ(totalOf(*form, "Amount"), QStringLiteral("860.8")) << "the same report";
}

// Columns under one heading belong together and can be shown or hidden as a whole. The heading is
// the part of a label before the bar.
TEST_P(ReportFormTest, AColumnGroupShowsAndHidesAsAWhole)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    form->ExpandDeepestLevel();
    // The labels are changed after the run, so the two columns form a group that the sample does
    // not have itself.
    form->GridConnect.FieldByName("Amount").SetDisplayLabel(QStringLiteral("金额|金额"));
    form->GridConnect.FieldByName("Profit").SetDisplayLabel(QStringLiteral("金额|毛利"));
    auto visible = [&form](const char* field) { return form->ReportList->Columns().FindColumnByField(QString::fromLatin1(field))->Visible(); };
    form->SetColumnGroupVisible(QStringLiteral("金额"), false);
    EXPECT_FALSE(visible("Amount"));
    EXPECT_FALSE(visible("Profit"));
    // The quantity has no such heading and is not touched.
    EXPECT_TRUE(visible("Qty"));
    // The group is also taken out of the remembered columns, so that a later run does not show it
    // again.
    EXPECT_FALSE(form->RememberedColumns.contains(QStringLiteral("Amount"))) << "hidden from now on";
    form->SetColumnGroupVisible(QStringLiteral("金额"), true);
    EXPECT_TRUE(visible("Amount"));
    EXPECT_TRUE(visible("Profit"));
}

// A report from the program and not a sample. The rows cover the odd cases: a unit that is no
// longer in use, one without an area and one without a credit limit.
TEST_P(ReportFormTest, TheExteriorUnitReportCountsUnitsByAreaAndKind)
{
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, NoPath, StopUseState) VALUES "
                          "('91', '测试1区', '/91/', 1), ('92', '测试2区', '/92/', 1)"));
    // The seed may have units of its own, which would spoil the counts.
    direct(QStringLiteral("DELETE FROM TAF071"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, ExteriorUnitAreaNo, StopUseState, "
                          "CreditSumLimit) VALUES ('T1', 'T1', '甲一', 1, '91', 1, 100.5), ('T2', 'T2', '甲二', 2, '91', 1, 0.25), "
                          "('T3', 'T3', '乙一', 1, '92', 0, 10), ('T4', 'T4', '无区', 1, NULL, 1, NULL)"));
    auto form = make<modules::reports::TExteriorUnitReportForm>();
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("AreaName,TypeName"));
    // All four are counted, also the one whose state is 0.
    EXPECT_EQ(totalOf(*form, "UnitCount"), QStringLiteral("4"));
    // 100.5 + 0.25 + 10 = 110.75; the missing limit adds nothing.
    EXPECT_EQ(totalOf(*form, "CreditSumLimit"), QStringLiteral("110.75"));
    form->Pages->GetActiveNode()->PressLevel(1);
    // The unit without an area gets a group of its own, which sorts in front of the two areas.
    EXPECT_EQ(shown(*form), (QStringList{"未分地域小计", "测试1区小计", "测试2区小计", "合计"}));
    EXPECT_EQ(form->ReportList->Columns().FindColumnByField(QStringLiteral("CAUnitNm"))->Title(), QStringLiteral("单位名称"));
}

// First the window alone with three columns, then the form with its own two. Merging puts several
// levels into one column, and the rows of the inner ones are indented below the outer.
TEST_P(ReportFormTest, MergingNeighbouringSummaryColumns)
{
    auto form = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*form));
    TSelectItem& day = form->GroupItems.Item(1);
    // Period 0 is the year. It is ticked in addition to the month, so that there is a column
    // between two others.
    day.SetPeriodChecked(0, true); // 年 and 月 of the date item: three columns
    TVQUnitedColumnForm window;
    window.setDataModule(dm.get());
    window.GroupItems = &form->GroupItems;
    // The keys are the group fields, and the window finds their captions through the items.
    window.ColumnKeys = QStringLiteral("CustName,BillDtE_D_Nm0,BillDtE_D_Nm2");
    window.Prepare();
    ASSERT_EQ(window.ColumnNames(), (QStringList{"客户", "年", "月"}));
    EXPECT_FALSE(window.BtnOk()->isEnabled());
    window.Box(0)->setChecked(true);
    window.CheckBoxClick();
    // One column alone cannot be merged. The command refuses with a message and does not rely on
    // the disabled button.
    EXPECT_FALSE(window.ActOkExecute());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请至少勾选两个汇总列！"));
    // The first and the last are ticked. Only neighbours can be merged, so the year between them
    // is ticked along.
    window.Box(2)->setChecked(true);
    window.CheckBoxClick();
    EXPECT_TRUE(window.Box(1)->isChecked()); // the run between is ticked too
    // The preview joins the captions with a backslash, which is doubled in the source.
    EXPECT_EQ(window.Preview.Fields(0).DisplayLabel(), QStringLiteral("客户\\年\\月"));
    ASSERT_TRUE(window.ActOkExecute());
    EXPECT_EQ(window.MergedColumns, window.ColumnKeys);
    // The places are counted from 1, so columns 1 to 3 are all of them.
    EXPECT_EQ(window.FirstMerged, 1);
    EXPECT_EQ(window.LastMerged, 3);
    // The year is taken out again, as the report was made without it.
    day.SetPeriodChecked(0, false);

    // The form merges the customer and month columns the window answers with.
    form->RunMergeWindow = [](TVQUnitedColumnForm& w) {
        w.Prepare();
        w.Box(0)->setChecked(true);
        w.Box(1)->setChecked(true);
        w.CheckBoxClick();
        return w.ActOkExecute() ? mrOk : mrCancel;
    };
    form->ActUnitedColumnExecute();
    // The same action later dissolves the merge, and its caption changes with the state.
    EXPECT_TRUE(form->MergedOn);
    EXPECT_EQ(form->Action("ActUnitedColumn")->text(), QStringLiteral("取消合并汇总列"));
    // The month is now part of the customer's column, and its own column goes.
    EXPECT_FALSE(form->ReportList->Columns().FindColumnByField(QStringLiteral("BillDtE_D_Nm2"))->Visible());
    form->Pages->GetActiveNode()->PressLevel(2);
    QStringList merged;
    for (form->GridConnect.First(); !form->GridConnect.Eof(); form->GridConnect.Next())
        merged << form->GridConnect.FieldByName("CustName").AsString();
    // The four blanks in front are the indent of the second level within the merged column.
    EXPECT_TRUE(merged.contains(QStringLiteral("    2024年03月小计"))) << merged.join(u'|').toStdString();
    // A new run sets up the columns again; the merge holds because the grouping has not changed.
    ASSERT_TRUE(run(*form)); // the same grouping keeps the merge
    EXPECT_TRUE(form->MergedOn);
    form->ActUnitedColumnExecute();
    EXPECT_FALSE(form->MergedOn);
    // The month's column is back, and it is the one hidden by the merge above.
    EXPECT_TRUE(form->ReportList->Columns().FindColumnByField(QStringLiteral("BillDtE_D_Nm2"))->Visible());
    // A group field chosen after the run has no column yet: no merge until the next run.
    TSelectItem& state = form->GroupItems.Add();
    state.FieldName = state.NameField = QStringLiteral("OverState");
    state.Caption = QStringLiteral("逾期状态");
    state.SetSelected(true);
    form->ReportList->Columns().FindColumnByField(QStringLiteral("OverState"))->SetVisible(false);
    form->ActUnitedColumnExecute();
    EXPECT_FALSE(form->MergedOn);
    // The message names the item by its caption and asks for a new run.
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("制表结果中不存在汇总条件：逾期状态，不能合并汇总列，请重新制表！"));
}

// Pictures of the main states for looking at. Checked is only that each was written, and that the
// chart window came up.
TEST_P(ReportFormTest, Screenshots)
{
    auto form = make<TSampleSalesReport>();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("report-sales-before-query")).isEmpty());
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    node->PressLevel(3);
    // Folds one group, so that the picture has open and closed groups side by side.
    node->ClickTree(2, 1); // one customer folded
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("report-sales-levels")).isEmpty());
    // Takes its picture of the window between ticking the boxes and confirming.
    form->RunMergeWindow = [](TVQUnitedColumnForm& w) {
        w.Prepare();
        w.Box(0)->setChecked(true);
        w.Box(1)->setChecked(true);
        w.CheckBoxClick();
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("report-merged-columns-window")).isEmpty());
        return w.ActOkExecute() ? mrOk : mrCancel;
    };
    form->ActUnitedColumnExecute();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("report-sales-merged")).isEmpty());
    form->pcTop->setCurrentWidget(form->TabSheet2);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("report-level-chooser")).isEmpty());

    // The cross-trend of the total row with its sums, and its chart as bars and as pies.
    form->pcTop->setCurrentWidget(form->TabSheet1);
    // A second form without the merge, as the chart of the total needs the separate levels.
    auto again = make<TSampleSalesReport>();
    ASSERT_TRUE(run(*again));
    again->Pages->GetActiveNode()->PressLevel(again->Pages->GetActiveNode()->LevelCount());
    TDataSet& grid = again->GridConnect;
    // The loop has no body: it moves the cursor to the total row and stops there.
    for (grid.First(); !grid.Eof() && grid.FieldByName("RcdFlg").AsInteger() != 1; grid.Next()) {
    }
    int shown = 0;
    again->RunTrendWindow = [&shown](TForm& window) {
        // The hook gets a plain form. What the chart command shows is a trend window, so the cast
        // holds.
        auto& trend = static_cast<TvqTrendDialog&>(window);
        trend.show();
        trend.SumExecute();
        EXPECT_FALSE(saveScreenshot(&trend, QStringLiteral("trend-cross-sums")).isEmpty());
        trend.ChartClick();
        EXPECT_FALSE(saveScreenshot(trend.ChartWindow(), QStringLiteral("trend-chart-bars")).isEmpty());
        trend.ChartWindow()->SelectKind(TTrendChartWindow::Pies);
        EXPECT_FALSE(saveScreenshot(trend.ChartWindow(), QStringLiteral("trend-chart-pies")).isEmpty());
        trend.ChartWindow()->close();
        trend.SumExecute();
        trend.hide();
        // Counts the showing and answers 0, so the check below can tell that the hook was run.
        return ++shown, 0;
    };
    again->actCheckDirectionExecute();
    EXPECT_EQ(shown, 1);
}

// The statement cuts a class path into its levels on the server. The test runs the statement
// itself and not a report, on one product two classes deep and one that is a single class deep.
TEST_P(ReportFormTest, ClassLevelsAreCutFromThePathsOnTheServer)
{
    // The path and the path of names have the same depth: "/1/12/" goes with "/家电/冰箱/".
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsName, ParentClsNo, NoPath, NamePath) VALUES "
                          "('1', '家电', NULL, '/1/', '/家电/'), ('12', '冰箱', '1', '/1/12/', '/家电/冰箱/'), "
                          "('2', '食品', NULL, '/2/', '/食品/')"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, PrdClsNo) VALUES "
                          "('RP1', 'RP1', '双门冰箱', '12'), ('RP2', 'RP2', '饼干', '2')"));
    TSelectItems items;
    TSelectItem& cls = items.Add();
    cls.FieldName = QStringLiteral("PrdClsNo");
    cls.NameField = QStringLiteral("PrdClsNm");
    cls.TagName = QStringLiteral("Prd");
    cls.GroupIndex = 1;
    // Two levels with both ticked, so the statement has a pair of code and name for each, numbered
    // from 0.
    cls.SetPeriodCount(2);
    cls.SetPeriodChecked(0, true);
    cls.SetPeriodChecked(1, true);
    cls.SetSelected(true);
    TADOQuery rows;
    rows.SetConnection(&dm->DBConn);
    // The statement ends where a condition can be added. The table of the products is known in it
    // as a.
    rows.SetSQL(BuildProductClassSql(items, 1) + QStringLiteral(" WHERE a.PrdWithinNo IN ('RP1', 'RP2') ORDER BY a.PrdWithinNo"));
    rows.Open();
    QStringList got;
    // One text for each product: its number, then code and name of level 0, then those of level 1.
    // The second product has an empty pair at the end.
    for (rows.First(); !rows.Eof(); rows.Next())
        got << QStringLiteral("%1:%2/%3:%4/%5").arg(rows.FieldByName("PrdWithinNo_2").AsString(), rows.FieldByName("PrdClsNo0").AsString(),
                                                  rows.FieldByName("PrdClsNm0").AsString(), rows.FieldByName("PrdClsNo1").AsString(),
                                                  rows.FieldByName("PrdClsNm1").AsString());
    // Level 0 is the top class, level 1 the one below; past the end of a path there is nothing.
    EXPECT_EQ(got, (QStringList{"RP1:1/家电:12/冰箱", "RP2:2/食品:/"}));
}

// The name of a date level holds three things: the date field, whether it is a code or a name, and
// the period. The first part takes a name apart, the second formats dates for codes and names.
TEST(DateLevels, ParsedNamesAndTheirTexts)
{
    QString base;
    bool isCode = false;
    int period = -1;
    // "BillDtE_D_Nm3" is BillDt, a name and not a code, with period 3, the week.
    ASSERT_TRUE(ParseDateLevelField(QStringLiteral("BillDtE_D_Nm3"), base, isCode, period));
    EXPECT_EQ(base, QStringLiteral("BillDt"));
    EXPECT_FALSE(isCode);
    EXPECT_EQ(period, 3);
    // A plain field name is refused; the function tells the two kinds of field apart.
    EXPECT_FALSE(ParseDateLevelField(QStringLiteral("BillDt"), base, isCode, period));
    // The week cases need care with the year. 2024-12-30 is a Monday in week 1 of 2025, and
    // 2023-01-01 is a Sunday in week 52 of 2022. The year in front is therefore that of the week
    // and not that of the day.
    const struct {
        int y, m, d;
        bool code;
        int period;
        const char* text;
    } cases[] = {
        {2024, 12, 30, false, 3, "2025年01周"}, // the last days of December in week 1 of the next year
        {2024, 12, 30, true, 3, "202501"},
        {2023, 1, 1, true, 3, "202252"},
        {2023, 5, 2, true, 1, "20232"}, // a quarter's code keeps its year apart
        {2024, 5, 2, true, 1, "20242"},
        {2024, 5, 2, false, 1, "2024年2季度"},
        {2024, 5, 2, false, 2, "2024年05月"},
        {2024, 5, 2, true, 4, "20240502"},
        {2024, 5, 2, false, 0, "2024年"},
    };
    // The text is given with each case, so a failure names the one that went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateLevel(DateTime::fromDate(c.y, c.m, c.d), c.code, c.period), QString::fromUtf8(c.text)) << c.text;
    // A row without a date gets an empty text, for the code as for the name.
    EXPECT_TRUE(FormatDateLevel(Variant::null(), true, 2).isEmpty());
}

// How many rows fit below the titles. No form is needed, since the function works on plain
// numbers.
TEST(ReportGeometry, RowsPerPage)
{
    // Both cases have the same first three numbers, so the drop from 17 rows to 8 comes from the
    // last argument alone.
    EXPECT_EQ(ReportRowsPerPage(300, 20, 15, 1), 8);
    EXPECT_EQ(ReportRowsPerPage(300, 20, 15, 0), 17);
}

// Tests with parameters run only when they are instantiated, here once for each backend. The plain
// tests for panels, date levels and geometry need no database and run once.
ORVIA_BOTH_BACKENDS(ReportFormTest);

} // namespace
