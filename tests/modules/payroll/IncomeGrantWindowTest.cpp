// The grant window as a user works it through the data server: "未发查询"
// lists the rows that may be granted, the ticked rows are granted with their
// tax, and "取消发放" takes the bill's grant back.
#include "tests/modules/payroll/PayrollFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/payroll/grant/TTCE001_1Form.h"
#include "modules/payroll/grant/TTCE001_2Form.h"
#include "platform/ui/grid/GridSelect.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include <QLineEdit>
#include "platform/ui/Edits.h"
#include <QTableWidget>
#include <QLabel>
#include <QCheckBox>

#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

class IncomeGrantWindowTest : public PayrollTest {};

TEST_P(IncomeGrantWindowTest, TickedRowsAreGrantedWithTheirTaxAndTheBillsGrantIsCancelled)
{
    // E2 comes without a grant month, which is what makes the form ask for one below.
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800"});
    bill("B2", "1", "STA", {"E1=500@2027-03"}); // not approved: not offered
    auto form = make<TTCE001_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    int asked = 0;
    // Answers the question for the grant month and counts how often it is put. March 2027 brings
    // E2's row into the month whose taxes are checked later.
    form->AskGrantMonth = [&]() -> std::optional<QDate> {
        ++asked;
        return QDate(2027, 3, 1);
    };
    QStringList offered, left;
    // Runs inside ActGrant->Execute() and stores its findings in offered and left, because the
    // window is only at hand during the call.
    form->OnGrantQuery = [&](TTCE001_GrantQueryForm& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("未发查询窗"));
        EXPECT_FALSE(window.btnSave->isHidden()) << "the super user may grant";
        // Copied before the grant, since granted rows drop out of ListedIds() and the ids are
        // still needed for ticking and for the check after the call.
        offered = window.ListedIds();
        boxes.requests.clear();
        window.btnSave->click();
        // A failed ASSERT in this lambda leaves only the lambda; the test body goes on with the
        // checks after Execute.
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选发放记录"));
        for (const QString& id : offered) window.Tick(id);
        boxes.requests.clear();
        window.btnSave->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("发放成功！"));
        left = window.ListedIds();
    };
    form->ActGrant->Execute();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("B1-1"), QStringLiteral("B1-2")}));
    EXPECT_TRUE(left.isEmpty()) << "granted rows leave the list";
    EXPECT_EQ(asked, 1) << "a row has no grant month";
    // The first 500 is free of tax. E1: 3000 - 500 = 2500, so 1500 x 10 % + 1000 x 15 % = 300. E2:
    // 1800 - 500 = 1300 x 10 % = 130. The bare dash is B2's row, which has no tax stored, unlike a
    // row taxed with 0.
    EXPECT_EQ(taxes("2027-03"), (QStringList{QStringLiteral("E1:-300"), QStringLiteral("E2:-130"), QStringLiteral("E1:-")}))
        << "the bill not approved stays ungranted and untaxed";

    // B2-1 is still ungranted, but its bill is not approved, so nothing is left to offer and a
    // single message is the whole answer.
    boxes.requests.clear();
    form->ActGrant->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无可发放的收入！"));

    // The list is read again so that it carries the new grant state; the bill located next is the
    // current one, which the cancel takes when nothing is ticked.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("B1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GrantStateName")).AsString().trimmed(), QStringLiteral("已发放"));
    boxes.requests.clear();
    // Two boxes come up: the question is answered with IDYES, the closing message with IDOK.
    boxes.answers = {IDYES, IDOK};
    form->ActCancelGrant->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("取消发放成功！"));
    // Both rows must be back to no tax at all (NULL). A stored 0 would read as a row that was
    // taxed and owed nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE BlNo = 'B1' AND GrantState = 0 AND IncomeTaxSum IS NULL")), 2);
}

TEST_P(IncomeGrantWindowTest, CheckingAllOfMoreThanFiveHundredOfferedRowsAsksFirst)
{
    bill("B1", "1", "REA", {"E1=10@2027-03"});
    QStringList rows;
    // bill() wrote row 1, so rows 2 to 600 make 599 more and the bill ends with 600. Number, mark
    // and id are built from the same counter, giving ids B1-2 to B1-600.
    for (int i = 2; i <= 600; ++i)
        rows << QStringLiteral("('TCE001', 'B1', %1, %1, 'E1', 'PD1', 10, 'P1', '2027-03-01 00:00:00.000', 'B1-%1', 0, 0)").arg(i);
    direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, "
                          "GrantState, DecreaseMark) VALUES %1").arg(rows.join(u',')));
    TTCE001_GrantQueryForm window(dm->DBConn, QStringLiteral("未发查询窗"), true);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.RecordCount->text(), QStringLiteral("记录数：600"));
    // 600 rows of 10 each.
    EXPECT_EQ(window.Footer->text(), QStringLiteral(" 合计: 6000"));
    // Counts the ticked boxes of column 0; each comparison adds 1 when true.
    const auto ticked = [&] {
        int n = 0;
        for (int r = 0; r < window.Rows->rowCount(); ++r) n += window.Rows->item(r, 0)->checkState() == Qt::Checked;
        return n;
    };
    // With IDNO nothing is ticked and the box itself goes back to unticked; with IDYES the first
    // 500 of the 600 rows are ticked and the box stays on.
    for (const auto& [answer, expected] : {std::pair{IDNO, 0}, {IDYES, 500}}) {
        boxes.answers = {answer};
        boxes.requests.clear();
        window.IfCheckAll->setChecked(true);
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QStringLiteral("当前的记录数为600，是否只勾选前500条记录？"));
        EXPECT_EQ(ticked(), expected);
        EXPECT_EQ(window.IfCheckAll->isChecked(), expected > 0);
        // After IDNO the box is already off and this changes nothing; after IDYES it has to clear
        // the 500 ticks, and without asking for an answer.
        window.IfCheckAll->setChecked(false);
        EXPECT_EQ(ticked(), 0);
    }

    // The filter bar narrows what is offered: grant month, granting companies, business days.
    const auto offered = [&] { return int(window.ListedIds().size()); };
    // Setting a date narrows the list at once, with no call to Query(). The rows are granted for
    // March, so April leaves none.
    window.dtGrant->setDate(QDate(2027, 4, 1));
    EXPECT_EQ(offered(), 0);
    window.dtGrant->setDate(QDate(2027, 3, 1));
    EXPECT_EQ(offered(), 600);
    // An empty date lifts the month condition, so the company filter below is tested alone.
    window.dtGrant->clearDate();
    ASSERT_EQ(window.GrantComNo->count(), 1) << "only the companies of the income offered";
    EXPECT_EQ(window.GrantComNo->item(0)->text(), QStringLiteral("甲公司"));
    window.GrantComNo->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(offered(), 600);
    // The table is changed behind the window's back, hence the explicit Query(). Rows 1 to 100
    // keep the ticked company, the other 500 move to P2.
    direct(QStringLiteral("UPDATE TCE002 SET GrantComNo = 'P2' WHERE RowNo > 100"));
    window.Query();
    EXPECT_EQ(offered(), 100) << "rows of another company leave";
    // No company ticked means no condition on the company, so the rows of P2 come back too.
    window.GrantComNo->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(offered(), 600);
    // The bill's business day is 1 March: starting a day later excludes it, while a range from 1
    // March to 1 March includes it, so both ends count.
    window.OperationDtFrom->setDate(QDate(2027, 3, 2));
    EXPECT_EQ(offered(), 0);
    window.OperationDtFrom->setDate(QDate(2027, 3, 1));
    window.OperationDtTo->setDate(QDate(2027, 3, 1));
    EXPECT_EQ(offered(), 600);
}

// The left side narrows the offer: a kind of the navigator (named with its total), or a department
// with the departments below it, by whole keys of their paths.
TEST_P(IncomeGrantWindowTest, TheKindNavigatorAndTheDepartmentTreeNarrowTheRowsOffered)
{
    // PD21 lies below PD2, but PD22 is a department of its own whose key merely begins with the
    // same letters. A path comparison that dropped the closing slash would take /PD22/ for a part
    // of /PD2.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, ListSn, StopUseState) VALUES "
                          "('PD2', 'PD2', '生产部', NULL, '/PD2/', 2, 1), ('PD21', 'PD21', '一车间', 'PD2', '/PD2/PD21/', 1, 1), "
                          "('PD22', 'PD22', '质检部', NULL, '/PD22/', 3, 1)"));
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800"});
    bill("B2", "2", "REA", {"E1=200.5@2027-03"});
    // Places one row in the child department, one in the lookalike and one directly in PD2.
    direct(QStringLiteral("UPDATE TCE002 SET IncomeDeptNo = CASE IncomeID WHEN 'B1-1' THEN 'PD21' WHEN 'B1-2' THEN 'PD22' ELSE 'PD2' END"));
    TTCE001_GrantQueryForm window(dm->DBConn, QStringLiteral("未发查询窗"), true);
    ASSERT_TRUE(window.Load());
    QStringList kinds;
    for (int i = 0; i < window.KindNavigator->count(); ++i) kinds << window.KindNavigator->item(i)->text();
    // The totals are those of the offered rows: 3000 + 1800 = 4800 for the first kind and 200.5
    // for the second.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("全部"), QStringLiteral("基本工资(4800)"), QStringLiteral("岗位津贴(200.5)")}));
    EXPECT_EQ(window.ListedIds(), QStringList{QStringLiteral("B2-1")}) << "the kind read last is the one shown first";
    const auto ids = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* id : list) out << QString::fromLatin1(id);
        return out;
    };
    // Row 0 lifts the kind condition; the kinds follow from row 1 in the order checked above.
    for (const auto& [row, listed] : {std::pair{0, ids({"B1-1", "B1-2", "B2-1"})}, {1, ids({"B1-1", "B1-2"})}, {2, ids({"B2-1"})}}) {
        window.KindNavigator->setCurrentRow(row);
        EXPECT_EQ(window.ListedIds(), listed) << row;
    }
    // Back to all kinds, so that the department alone decides what is listed next.
    window.KindNavigator->setCurrentRow(0);
    // Walks the whole tree, nested nodes included, for the department number kept in the item's
    // user data; nullptr when there is no such node.
    const auto department = [&](const QString& no) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(window.DeptTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == no) return *it;
        return nullptr;
    };
    // Checked first because the next line calls parent() on the node.
    ASSERT_TRUE(department(QStringLiteral("PD21")));
    EXPECT_EQ(department(QStringLiteral("PD21"))->parent(), department(QStringLiteral("PD2")));
    // PD2 lists its own B2-1 and B1-1 from PD21 below it, but not B1-2 of PD22. The key 0 belongs
    // to the node that stands for all departments.
    for (const auto& [dept, listed] : {std::pair{"PD2", ids({"B1-1", "B2-1"})}, {"PD21", ids({"B1-1"})}, {"PD22", ids({"B1-2"})},
                                       {"0", ids({"B1-1", "B1-2", "B2-1"})}}) {
        window.DeptTree->setCurrentItem(department(QString::fromLatin1(dept)));
        EXPECT_EQ(window.ListedIds(), listed) << dept;
    }
    // A widget whose window was not shown is not visible anyway, so without this the check on Side
    // would pass even if the button did nothing.
    window.show();
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("隐藏类别")) button->click();
    EXPECT_FALSE(window.Side->isVisible());
}

// The bills listed under the kind tab chosen, in list order.
QStringList listedBills(TTCE001_2Form& form)
{
    QStringList out;
    // Leaves the cursor past the last bill; a caller that needs a current bill must locate one
    // again. The numbers are trimmed so that padded keys compare equal.
    for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
        out << form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    return out;
}

// Ticks a listed bill as a click in its check column does.
void tick(TTCE001_2Form& form, const QString& bill)
{
    // A failure returns from this helper only, so the caller goes on with the bill unticked.
    ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill))) << bill.toStdString();
    // Ticks are kept by the value of the marks' key field, which is read from the located row, so
    // the locate has to come first.
    form.Marks().Select()->Select(form.datasetResult.FieldByName(form.Marks().Select()->KeyField()).Value());
}

QStringList tabTexts(const QTabBar& tabs)
{
    QStringList out;
    for (int i = 0; i < tabs.count(); ++i) out << tabs.tabText(i);
    return out;
}

// Reads the literals as UTF-8, which the Chinese captions need.
QStringList letters(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list) out << QString::fromUtf8(s);
    return out;
}

// A tab per income kind narrows the list; "取消发放" refuses, before anything is written, bills not
// granted, granted mixed with ungranted, paid wholly or in part, or granted in a closed payroll month.
TEST_P(IncomeGrantWindowTest, KindTabsNarrowTheBillsAndCancellingRefusesWhatMustKeepItsGrant)
{
    bill("B1", "1", "REA", {"E1=3000@2027-03"});
    bill("B2", "1", "REA", {"E2=1800@2027-03"});
    bill("B3", "2", "REA", {"E1=200@2027-03"});
    bill("B4", "1", "REA", {"E3=100@2027-02"});
    bill("B5", "1", "REA", {"E3=900@2027-03"});
    bill("B6", "2", "REA", {"E2=50@2027-03"});
    // Must come before the closing of February further down: B4 is granted for that month, and a
    // closed month refuses a grant. B3 and B6 stay ungranted.
    ASSERT_EQ(grant(idsOf({"B1", "B2", "B4", "B5"})), QString());
    // Paying exactly the view's GrantSum makes B1 and B5 wholly paid; the 10 paid on B2 next
    // leaves it paid in part.
    direct(QStringLiteral("INSERT INTO TCE006 (IncomeID, BlKindNo, BlNo, RowMark, PaymentSum) "
                          "SELECT IncomeID, 'TCE006_1', 'X1', 1, GrantSum FROM VCE006_3 WHERE IncomeID IN ('B1-1', 'B5-1')"));
    direct(QStringLiteral("INSERT INTO TCE006 (IncomeID, BlKindNo, BlNo, RowMark, PaymentSum) VALUES ('B2-1', 'TCE006_1', 'X1', 2, 10)"));
    direct(QStringLiteral("INSERT INTO TCC004 (YearFen, MonthFen, PayCheckoutState) VALUES (2027, 2, 1)"));

    auto form = make<TTCE001_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(form->TabIncomeKind->isVisible());
    EXPECT_EQ(tabTexts(*form->TabIncomeKind), letters({"基本工资", "岗位津贴", "全部"}));
    EXPECT_EQ(listedBills(*form), letters({"B5", "B4", "B2", "B1"})) << "the first kind's tab is chosen";
    form->TabIncomeKind->setCurrentIndex(1);
    EXPECT_EQ(listedBills(*form), letters({"B6", "B3"}));
    form->TabIncomeKind->setCurrentIndex(2);
    EXPECT_EQ(listedBills(*form), letters({"B6", "B5", "B4", "B3", "B2", "B1"}));
    // Leaves only bills of the second kind, so the tab of the first kind goes and 全部 moves from
    // index 2 to 1. The choice is kept by what the tab stands for, not by its index.
    form->Query(QStringLiteral("BlNo IN ('B3', 'B6')"));
    EXPECT_EQ(tabTexts(*form->TabIncomeKind), letters({"岗位津贴", "全部"}));
    EXPECT_EQ(form->TabIncomeKind->currentIndex(), 1) << "the tab chosen before stays";
    form->Query(QStringLiteral("1=2"));
    EXPECT_FALSE(form->TabIncomeKind->isVisible()) << "no bills, no tabs";
    form->Query(QStringLiteral("1=1"));
    // 全部 is the last tab whatever the number of kinds, so count() - 1 finds it.
    form->TabIncomeKind->setCurrentIndex(form->TabIncomeKind->count() - 1);
    ASSERT_EQ(listedBills(*form).size(), 6);

    // Four rows, one for each granted bill; taken now to prove afterwards that the refusals wrote
    // nothing.
    const int granted = count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1"));
    struct Case {
        std::initializer_list<const char*> bills; // ticked; one alone is the current bill instead
        const char* message;
    };
    // Where two reasons meet, the text shows which goes first. B1 with B3 is both paid and partly
    // ungranted, and the ungranted bill is named. B4 with B5 mixes a closed month with a payment,
    // and the month is named. B1 with B2 counts as paid in part because one of them is.
    for (const Case& c : {Case{{"B3"}, "单据“B3”的收入尚未发放！"},
                          {{"B3", "B6"}, "所选单据的收入尚未发放！"},
                          {{"B1", "B3"}, "所选单据中有未发放的单据，不能取消发放！"},
                          {{"B1"}, "单据“B1”的收入已支付，不能取消发放！"},
                          {{"B1", "B5"}, "所选单据的收入已支付，不能取消发放！"},
                          {{"B1", "B2"}, "所选单据的收入已部分支付，不能取消发放！"},
                          {{"B2"}, "所选单据的收入已部分支付，不能取消发放！"},
                          {{"B4", "B5"}, "所选单据中有发放日期在2027年02月或之前的收入，该月已结账，不能取消发放！"}}) {
        // Ticks would outlive the case and take precedence over the current bill, which the cases
        // with one bill rely on.
        form->Marks().ClearTicks();
        if (c.bills.size() == 1) ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(*c.bills.begin()))));
        else
            for (const char* b : c.bills) tick(*form, QString::fromLatin1(b));
        boxes.requests.clear();
        // A ready IDYES means that a missing refusal would let the cancel through, and the count
        // after the loop would show it.
        boxes.answers = {IDYES};
        form->ActCancelGrant->Execute();
        EXPECT_EQ((boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString(), std::string(c.message)) << *c.bills.begin();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1")), granted) << "nothing was cancelled";
}

// "按公司查看": each employee's income of the chosen bills, for all companies or one, with the kind's
// payment kind as a column; a tab per kind, "全部" only with two kinds or more.
TEST_P(IncomeGrantWindowTest, ViewingByCompanySumsEachEmployeesIncomeOfTheChosenBills)
{
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800@2027-03"});
    bill("B2", "1", "REA", {"E1=500@2027-03"});
    bill("B3", "2", "REA", {"E2=200@2027-03"});
    // Gives the income a second granting company, so the company tree gets two nodes.
    direct(QStringLiteral("UPDATE TCE002 SET GrantComNo = 'P2' WHERE BlNo = 'B2'"));
    auto form = make<TTCE001_2Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Under 全部 bills of different kinds are listed together, which ticking B1 with B3 needs.
    form->TabIncomeKind->setCurrentIndex(form->TabIncomeKind->count() - 1);
    // Joins the employee's name in column 1 with the sum in column 3, one text per row.
    const auto rows = [](const TTCE001_1Form& dialog) {
        QStringList out;
        for (int r = 0; r < dialog.Rows->rowCount(); ++r) out << dialog.Rows->item(r, 1)->text() + u'=' + dialog.Rows->item(r, 3)->text();
        return out;
    };
    int shown = 0;
    form->OnViewByCom = [&](TTCE001_1Form& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("按公司查看明细"));
        // Tells the two runs apart: B1 and B3 are of different kinds and bring the tabs of both
        // plus 全部, while B1 and B2 share one kind and bring a single tab.
        if (tabTexts(*dialog.TabIncomeKind).size() > 1) {
            EXPECT_EQ(tabTexts(*dialog.TabIncomeKind), letters({"基本工资", "岗位津贴", "全部"}));
            dialog.TabIncomeKind->setCurrentIndex(2);
            // E2 has 1800 on B1 and 200 on B3, together 2000.
            EXPECT_EQ(rows(dialog), letters({"赵一=3000", "钱二=2000"}));
            EXPECT_TRUE(dialog.Rows->isColumnHidden(4)) << "no payment kind under 全部";
            return;
        }
        EXPECT_EQ(tabTexts(*dialog.TabIncomeKind), letters({"基本工资"}));
        ASSERT_EQ(dialog.TreeCom->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(dialog.TreeCom->topLevelItem(0)->child(1)->text(0), QStringLiteral("乙公司"));
        // E1 has 3000 on B1 and 500 on B2, together 3500; with the 1800 of E2 the footer gives
        // 5300.
        EXPECT_EQ(rows(dialog), letters({"赵一=3500", "钱二=1800"}));
        EXPECT_EQ(dialog.Footer->text(), QStringLiteral(" 合计: 5300"));
        EXPECT_FALSE(dialog.Rows->isColumnHidden(4));
        EXPECT_EQ(dialog.Rows->horizontalHeaderItem(4)->text(), QStringLiteral("应税工资")) << "the payment kind of 基本工资";
        EXPECT_EQ(dialog.Rows->item(0, 4)->text(), QStringLiteral("3500"));
        EXPECT_TRUE(dialog.Rows->isColumnHidden(5)) << "the kind has no reducing payment kind";
        // Only B2 was moved to this company, so just its 500 remains.
        dialog.TreeCom->setCurrentItem(dialog.TreeCom->topLevelItem(0)->child(1));
        EXPECT_EQ(rows(dialog), letters({"赵一=500"}));
    };
    for (const auto& bills : {letters({"B1", "B2"}), letters({"B1", "B3"})}) {
        form->Marks().ClearTicks();
        for (const QString& b : bills) tick(*form, b);
        form->ActViewByCom->Execute();
    }
    // The checks sit in the hook, so a dialog that did not open would otherwise go unnoticed.
    EXPECT_EQ(shown, 2);
}

// "已发查询" lists the bills of the query panel: a typed number alone, else the kind, one range of days
// (business, made or granted months), the income person and the four states.
TEST_P(IncomeGrantWindowTest, TheQueryPanelListsTheBillsOfItsConditions)
{
    bill("B1", "1", "REA", {"E1=3000@2027-03"});
    bill("B2", "2", "STA", {"E2=500@2027-03"});
    bill("B3", "1", "REA", {"E3=800@2027-04"});
    // The last argument makes this a deduction bill, the only one that the deductions case finds.
    bill("B4", "1", "REA", {"E1=100@2027-03"}, true);
    ASSERT_EQ(grant(idsOf({"B1"})), QString());
    auto form = make<TTCE001_2Form>(1000, 700);
    std::function<void()> answer;
    int asked = 0;
    // Stands in for the user at the query panel: fills in the conditions, posts them through the
    // form's own action and reports OK.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        answer();
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    // Runs one query and returns the listed numbers joined by commas. The conditions are copied
    // into answer, since answer outlives this call's parameter.
    const auto query = [&](std::function<void()> conditions) {
        answer = [&, conditions] {
            // Puts the panel into the same state before each case, so no condition of an earlier
            // case carries over; the case then changes only what it is about.
            form->QBlNo->clear();
            form->DayChoice[0]->click();
            form->DaysFrom[0]->setDate(QDate(2027, 3, 1));
            form->DaysTo[0]->setDate(QDate(2027, 3, 31));
            form->QIncomeKindNo->SetValue(QString());
            form->QIncomeManNo->SetValue(QString());
            for (QComboBox* box : {form->QMinusMark, form->QExamineState, form->QGrantState, form->QPayState}) box->setCurrentIndex(0);
            conditions();
        };
        const int before = asked;
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The panel is answered and left through the event loop, so the result is read only once
        // the hook has run and the form is out of its input state.
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked == before + 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
        // An empty result has no tabs, and then there is nothing to choose.
        if (form->TabIncomeKind->count() > 0) form->TabIncomeKind->setCurrentIndex(form->TabIncomeKind->count() - 1);
        return listedBills(*form).join(u',');
    };
    EXPECT_EQ(form->Action(QStringLiteral("actQuery"))->text(), QStringLiteral("已发查询"));
    struct Case {
        const char* what;
        std::function<void()> conditions;
        const char* listed;
    };
    // The number case also asks for granted bills, yet ungranted B2 is found, because a typed
    // number overrides the rest. The grant month case starts at 15 April and still finds B3 of
    // April, because months are compared and not days.
    const Case cases[] = {
        {"the business days", [] {}, "B4,B3,B2,B1"},
        {"a number alone", [&] { form->QBlNo->setText(QStringLiteral("B2")); form->QGrantState->setCurrentIndex(1); }, "B2"},
        {"the kind", [&] { form->QIncomeKindNo->SetValue(QStringLiteral("2")); }, "B2"},
        {"days made elsewhere", [&] { form->DayChoice[1]->click(); form->DaysFrom[1]->setDate(QDate(2027, 4, 1)); }, ""},
        {"a grant month", [&] { form->DayChoice[2]->click(); form->DaysFrom[2]->setDate(QDate(2027, 4, 15)); }, "B3"},
        {"the income person", [&] { form->QIncomeManNo->SetValue(QStringLiteral("E1")); }, "B4,B1"},
        {"deductions", [&] { form->QMinusMark->setCurrentIndex(2); }, "B4"},
        {"not approved", [&] { form->QExamineState->setCurrentIndex(2); }, "B2"},
        {"granted", [&] { form->QGrantState->setCurrentIndex(1); }, "B1"},
        {"paid", [&] { form->QPayState->setCurrentIndex(1); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(query(c.conditions), QString::fromLatin1(c.listed)) << c.what;
    // The last query chose the first range of days again, so its fields must be open for input.
    EXPECT_EQ(form->DaysFrom[0]->isEnabled(), true);
}

} // namespace

// The TEST_P bodies above run only for the parameters they are instantiated with, which this line
// supplies.
ORVIA_BOTH_BACKENDS(IncomeGrantWindowTest);
