// The maintenance list of current accounts as the accountant works it on the
// demo: a customer's entries from his bills listed with their running
// balance, two of them matched by hand, another re-stated by an adjustment
// bill opened from the list, the parts listed after; the entries ticked given
// a responsible person, a type and hung aside, each written on the server
// within the operator's companies; and the payment of ticked payables
// refused where they cannot be paid together.

#include "tests/modules/ModuleFormsFixture.h"

#include "database/procedures/current/QueryProcedures.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/current/CurrentModule.h"
#include "modules/current/adjustments/TTCB005Form.h"
#include "modules/current/common/TEntryGridLook.h"
#include "modules/current/maintenance/TTAC034Form.h"
#include "modules/current/maintenance/TTAC034Rule.h"
#include "modules/current/maintenance/TTAC034_AFrm.h"
#include "modules/current/reports/TReportTCC010_4Form.h"
#include "modules/current/reports/TTCC010_09ReportForm.h"
#include "modules/current/verification/TTCC010_ExForm.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "framework/forms/TVQOperateObjectBar.h"

using namespace orvia;
using namespace orvia::modules::current;
using namespace orvia::testing;

namespace {

// Drives the list, its dialogs and the ageing reports through their own widgets and actions, then
// compares the rows shown, or the tables behind them, with expected text. Message boxes are read
// back from boxes.requests, and windows that would wait for a user are answered by a runDialog
// function the test installs first. The tests read the same demo entries, so a changed amount in
// the demo moves the running balances expected in more than one of them.
class CurrentMaintenanceTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before db and dm are used.
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        registerCurrentModule();
        // The order matters: the login needs the account the seed writes, and openList needs the
        // classes registered above.
        ASSERT_EQ(dm->Permission->Login(seed::seeded::AccountantLoginId, seededPassword(seed::seeded::AccountantLoginId)), 0);
    }
    // The list as the menu opens it, over every date, for the party chosen as the user chooses it.
    std::unique_ptr<TTAC034Form> openList(const char* party = "0001", const char* company = "01")
    {
        std::unique_ptr<TTAC034Form> form(qobject_cast<TTAC034Form*>(CreateObjectForm(GetBillClass(QStringLiteral("TAC034")), QStringLiteral("TAC034"), ShowHidden)));
        if (!form) return form;
        form->resize(1400, 700);
        form->show();
        form->QComNo->setCurrentIndex(form->QComNo->findData(QString::fromLatin1(company)));
        form->QSquareManTypeNo->setCurrentIndex(form->QSquareManTypeNo->findData(QStringLiteral("WLDW")));
        form->QSquareManNo->setCurrentIndex(form->QSquareManNo->findData(QString::fromLatin1(party)));
        form->QDateFrom->setDate(QDate(2000, 1, 1));
        // The upper bound lies a year past today so that entries dated in the near future are
        // listed too.
        form->QDateTo->setDate(QDate::currentDate().addYears(1));
        return form;
    }
    // CANo|BlNo|signed open amount|running balance|group, in the list's order; only the entries named when any are.
    static QStringList listed(TTAC034Form& form, const QStringList& only = {})
    {
        QStringList out;
        TDataSet& rows = form.datasetResult;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (only.isEmpty() || only.contains(rows.FieldByName(QStringLiteral("CANo")).AsString().trimmed()))
            out << QStringList{rows.FieldByName(QStringLiteral("CANo")).AsString().trimmed(), rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                               rows.FieldByName(QStringLiteral("NoVerifySum")).AsCurrency().toString(),
                               rows.FieldByName(QStringLiteral("AddUpSum")).AsCurrency().toString(),
                               rows.FieldByName(QStringLiteral("MoneyVerifyNo")).AsString().trimmed()}
                       .join(u'|');
        return out;
    }
    QString caNoOf(const char* blNo) { return text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlNo = '%1'").arg(QLatin1String(blNo))); }
    // Gives the newest box since the last clear. Tests clear boxes.requests before an action whose
    // message they check, or an older box could answer for it.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // What the server said when it refused the call; empty when it did not.
    template <class F>
    static QString refusal(F&& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// One story in which each stage builds on the last: the group made by the matching is what the
// colours show and what later bars the adjustment of 90000003, while 90000001 stays unmatched so
// that it can be adjusted.
TEST_P(CurrentMaintenanceTest, TheAccountantMatchesACustomersBillsAndAdjustsAnEntryFromTheMaintenanceList)
{
    auto list = openList();
    ASSERT_TRUE(list) << lastBox().toStdString();
    // The bar as the main window builds it: his operations of the list.
    list->LoadOperateBar();
    QStringList bar;
    // isVisibleTo asks whether a button would show inside the list, whatever the state of the
    // windows above it. Buttons without a caption are passed over.
    for (QToolButton* b : list->OperateBar()->findChildren<QToolButton*>())
        if (b->isVisibleTo(list.get()) && !b->text().isEmpty()) bar << b->text();
    // Only the presence of these captions is checked; further operations on the bar do not fail
    // the test.
    for (const char* caption : {"查询", "核销", "归集", "分类", "挂起", "调账", "对账单", "现金付款", "计算未结"})
        EXPECT_TRUE(bar.contains(QString::fromUtf8(caption))) << caption << " in " << bar.join(u',').toStdString();
    list->RunQuery();
    // The customer's entries by date, from his hand receivable, his claims, his cash receipt and his deliveries, with the
    // running balance.
    ASSERT_EQ(listed(*list), (QStringList{"90000001|WLLR2612010001|500|500|", "CA29810001|WLLR2612150001|800|1300|",
                                          "CA29810002|WLLR2612150002|400|1700|", "90000004|XSK2612170001|-1500|200|",
                                          "90000003|XH2612200001|450|650|", "CA29800001|XH2612220001|2000|2650|"}))
        << lastBox().toStdString();
    // The total equals the last running balance: 500 + 800 + 400 - 1500 + 450 + 2000 = 2650.
    EXPECT_EQ(list->Balance, Currency::fromInt(2650));
    const QStringList ours{"90000001", "90000003", "90000004"};

    // Nothing ticked: "核销" asks for entries; the delivery and the receipt ticked make one group.
    boxes.requests.clear();
    // With no tick the action stops at its message, which is why no runDialog is needed yet.
    list->ActVerify->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("请先勾选要核销的往来记录！"));
    // Ticks go by entry number and do not depend on the current row.
    list->TickEntry(QStringLiteral("90000003"), true);
    list->TickEntry(QStringLiteral("90000004"), true);
    // The verification window lists both ticked, with their debit and credit; "确定" matches them.
    list->runDialog = [&](TvqDialog& d) {
        // The list hands its window to this function instead of waiting for a user, and takes the
        // returned number as the window's result.
        auto* confirm = qobject_cast<TTCC010_ExForm*>(&d);
        EXPECT_NE(confirm, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the null case is left by
        // hand, answered as a cancel.
        if (!confirm) return int(mrCancel);
        EXPECT_EQ(confirm->windowTitle(), QStringLiteral("往来核销"));
        QStringList ticked = confirm->TickedEntries();
        // Sorted because the order of the ticks is no part of what is checked.
        ticked.sort();
        EXPECT_EQ(ticked, (QStringList{"90000003", "90000004"}));
        // The difference is debit less credit: 450 - 1500 = -1050.
        EXPECT_EQ(confirm->LabelSums->text(), QStringLiteral("勾选合计:  借方 450.00  贷方 1,500.00  差额 -1,050.00"));
        // The click has to come before ModalResult is read, since it is the confirmation that sets
        // it.
        confirm->btnPost->click();
        return confirm->ModalResult();
    };
    list->ActVerify->Execute();
    // The group number is made at run time, so it is read back for the expectations below.
    // COALESCE turns a missing group into empty text, which the next line catches.
    const QString group = text(QStringLiteral("SELECT COALESCE(MoneyVerifyNo, '') FROM TCC010 WHERE CANo = '90000003'"));
    ASSERT_FALSE(group.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(lastBox(), QStringLiteral("核销完成，核销号：%1").arg(group));
    // The 450 of the delivery closes as much of the receipt, leaving 0 and -1500 + 450 = -1050
    // open. The running balance does not move, because it adds the full amounts and not the open
    // ones: 1700 - 1500 = 200, then 200 + 450 = 650.
    EXPECT_EQ(listed(*list, ours), (QStringList{"90000001|WLLR2612010001|500|500|", "90000004|XSK2612170001|-1050|200|" + group,
                                                "90000003|XH2612200001|0|650|" + group}));

    // Sorted by verification, the group's rows stand out from the open ones; the bill number opens its bill.
    list->ActSortByVerify->Execute();
    const auto colourOf = [&](const char* caNo) {
        // Locate makes the entry current, so asking for a colour also moves the list's row.
        EXPECT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QString::fromLatin1(caNo))));
        // RecNo counts from 1 and RowColour from 0.
        return list->GridLook().RowColour(list->datasetResult.RecNo() - 1);
    };
    // Both rows of the group share one colour; an invalid QColor, as for 90000001 below, means the
    // row has none of its own.
    EXPECT_EQ(colourOf("90000003"), QColor(0xC4, 0xD5, 0xEE));
    EXPECT_EQ(colourOf("90000004"), QColor(0xC4, 0xD5, 0xEE));
    EXPECT_FALSE(colourOf("90000001").isValid());
    QStringList opened;
    // Replaces the opening of the bill with a note of its kind and number, so that no further form
    // is created.
    list->GridLook().openBill = [&](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    // The click below names a column but no row; the bill opened is that of the current entry,
    // which must be set first.
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000003"))));
    TColumn* billNo = list->gridResult->Columns().FindColumnByField(QStringLiteral("BlNo"));
    ASSERT_NE(billNo, nullptr);
    list->gridResult->OnCellClick(*billNo);
    EXPECT_EQ(opened, QStringList{QStringLiteral("TBC003/XH2612200001")});
    // The same action switches the sort off again.
    list->ActSortByVerify->Execute();
    EXPECT_FALSE(colourOf("90000003").isValid()) << "no colours without the verification sort";

    // A verified entry is not adjusted; the hand receivable is, from its row, into 300 of his and 200 of another customer's.
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000003"))));
    // The adjustment works on the current entry, not on the ticked ones, which is why each attempt
    // is preceded by a Locate.
    list->ActWLAdjust->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("该往来记录已核销，不能调账！"));
    // The refusal comes before a form is created, so there is none to close.
    EXPECT_EQ(list->AdjustmentForm(), nullptr);
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000001"))));
    list->ActWLAdjust->Execute();
    TTCB005Form* adjustment = list->AdjustmentForm();
    ASSERT_NE(adjustment, nullptr) << lastBox().toStdString();
    // The form must stand in Append, a new bill not yet saved, before its parts can be typed.
    ASSERT_EQ(adjustment->GetFormState(), FormStates::Append) << lastBox().toStdString();
    TDataSet& parts = adjustment->datasetDetail;
    // The bill opens with a first part ready, so the amount is typed without an Append.
    type(parts, "SquareSum", Variant(Currency::fromInt(300)));
    parts.Post();
    parts.Append();
    // A new part is offered what remains of the entry: 500 - 300 = 200. The first part has to be
    // posted before the remainder can be worked out from it.
    EXPECT_EQ(parts.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(200));
    type(parts, "SquareManNo", QStringLiteral("0002"));
    parts.Post();
    // An empty text from post means the bill was saved. Confirming follows as a separate step, and
    // the entries checked below are read after both.
    ASSERT_EQ(post(*adjustment), QString());
    ASSERT_TRUE(adjustment->Confirm(true)) << lastBox().toStdString();

    // Listed again: the receivable, set off by the bill in a balanced group, has left the open list; its part of 300 is
    // open for him on its date.
    list->RunQuery();
    // The bill's number is given on saving, so it is found through the entry it adjusts.
    const QString bill = text(QStringLiteral("SELECT AdjustBlNo FROM TCB005 WHERE CANo = '90000001'"));
    // The number of the new part is not known beforehand either. AdjustBN IS NULL picks it out
    // among what the bill wrote for this customer.
    const QString part = text(QStringLiteral("SELECT CANo FROM TCC010 WHERE BlKindNo = 'TCB005' AND BlNo = '%1' AND SquareManNo = '0001' AND AdjustBN IS NULL").arg(bill));
    // With 90000001 gone and its part of 300 in its place, the balances are 300, then 300 + 800 +
    // 400 - 1500 = 0, then 0 + 450 = 450. The two claims count although they are not among the
    // rows named.
    EXPECT_EQ(listed(*list, ours + QStringList{part}), (QStringList{part + "|" + bill + "|300|300|", "90000004|XSK2612170001|-1050|0|" + group,
                                                                    "90000003|XH2612200001|0|450|" + group}));
    // Asked of the table, because the list is still limited to customer 0001 and cannot show the
    // part given to 0002.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCC010 WHERE BlNo = '%1' AND SquareManNo = '0002'").arg(bill)), QStringLiteral("200"));
    // Deleted while the list still exists; the pointer is not used after this.
    delete adjustment;
}

// Follows each operation from its window to the table, then calls the server rule directly, past
// the form, to see that it refuses by itself. Ticks stay set from one operation to the next until
// they are taken off for the hang mark.
TEST_P(CurrentMaintenanceTest, TickedEntriesAreGivenADutyATypeAndAHangMarkOnTheServer)
{
    auto list = openList();
    ASSERT_TRUE(list);
    list->RunQuery();
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000003"))));
    list->TickEntry(QStringLiteral("90000003"), true);
    list->TickEntry(QStringLiteral("90000004"), true);

    // "归集": the department's employee chosen in the window, a contract typed.
    list->runDialog = [&](TvqDialog& d) {
        // The window's fields are reached by object name, so renaming one of them breaks this
        // lookup.
        auto* dept = d.findChild<QComboBox*>(QStringLiteral("DutyDeptNo"));
        dept->setCurrentIndex(dept->findData(QStringLiteral("030101")));
        auto* emp = d.findChild<QComboBox*>(QStringLiteral("DutyManNo"));
        // The employee is looked up after the department is chosen, when the box should offer that
        // department's people. Without this check an absent employee would give index -1 and show
        // up only as a wrong row later.
        EXPECT_GE(emp->findData(QStringLiteral("0003")), 0) << "an employee of 030101";
        emp->setCurrentIndex(emp->findData(QStringLiteral("0003")));
        d.findChild<QLineEdit*>(QStringLiteral("ContractNo"))->setText(QStringLiteral("HT-9"));
        return int(mrOk);
    };
    list->ActBuildRelation->Execute();
    // The two values chosen and the contract go to both ticked entries in one pass, though just
    // one of them is current.
    EXPECT_EQ(rows(QStringLiteral("SELECT CANo, DutyDeptNo, DutyManNo, ContractNo FROM TCC010 WHERE CANo IN ('90000003','90000004') ORDER BY CANo")),
              (QStringList{"90000003 | 030101 | 0003 | HT-9", "90000004 | 030101 | 0003 | HT-9"}))
        << lastBox().toStdString();

    // "分类": a type with types below it is refused; its leaf taken.
    const auto classInto = [&](const char* typeNo) {
        // typeNo is captured by value because the function stays in runDialog after classInto has
        // returned.
        list->runDialog = [typeNo](TvqDialog& d) {
            auto* box = d.findChild<QComboBox*>(QStringLiteral("CATypeNo"));
            box->setCurrentIndex(box->findData(QString::fromLatin1(typeNo)));
            return int(mrOk);
        };
        // Clears earlier messages so that a refusal found afterwards belongs to this attempt.
        boxes.requests.clear();
        list->ActSetClass->Execute();
    };
    classInto("D1");
    EXPECT_TRUE(lastBox().contains(QStringLiteral("下还有分类"))) << lastBox().toStdString();
    // The entry was of D1 before the attempt, so this value alone proves little; the box above is
    // what shows the refusal.
    EXPECT_EQ(text(QStringLiteral("SELECT CATypeNo FROM TAC034 WHERE CANo = '90000003'")), QStringLiteral("D1")) << "as the demo has it";
    classInto("D2");
    // The type is kept in TAC034 beside the entry, unlike the duty fields above, which are in
    // TCC010 itself.
    EXPECT_EQ(rows(QStringLiteral("SELECT CANo, CATypeNo FROM TAC034 WHERE CANo IN ('90000003','90000004') ORDER BY CANo")),
              (QStringList{"90000003 | D2", "90000004 | D2"}));
    // The class and the kind of bill narrow the list.
    const auto choose = [](QComboBox* box, const char* data) {
        const int at = box->findData(QString::fromLatin1(data));
        // A missing value would give index -1 and quietly drop the condition, so it is reported
        // before the box is set.
        EXPECT_GE(at, 0) << data;
        box->setCurrentIndex(at);
    };
    // Runs the query anew on each call and sorts the numbers, so that the check depends on the
    // conditions and not on the order of the list.
    const auto caNos = [&] {
        list->RunQuery();
        QStringList out;
        for (list->datasetResult.First(); !list->datasetResult.Eof(); list->datasetResult.Next())
            out << list->datasetResult.FieldByName(QStringLiteral("CANo")).AsString().trimmed();
        out.sort();
        return out;
    };
    choose(list->QCATypeNo, "D2");
    EXPECT_EQ(caNos(), (QStringList{"90000001", "90000003", "90000004"})) << "the demo's hand receivable is of D2";
    // The second condition adds to the first: of the three entries of D2 just the delivery is of
    // this kind.
    choose(list->QBlKindNo, "TBC003");
    EXPECT_EQ(caNos(), QStringList{"90000003"});
    // Both conditions are lifted again, or the steps below would see one entry alone.
    list->QCATypeNo->setCurrentIndex(0);
    list->QBlKindNo->setCurrentIndex(0);
    list->RunQuery();

    // "挂起" with nothing ticked hangs the current entry alone, and only "取消挂起" is offered then.
    list->TickEntry(QStringLiteral("90000003"), false);
    list->TickEntry(QStringLiteral("90000004"), false);
    // With the ticks gone, the current entry decides what is hung.
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000003"))));
    list->ActHang->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("挂起成功！"));
    // 90000001 appears as well because it already has the mark in the demo; the action added
    // 90000003.
    EXPECT_EQ(rows(QStringLiteral("SELECT CANo FROM TCC010 WHERE HangMark = 1 AND SquareManNo = '0001' ORDER BY CANo")),
              (QStringList{"90000001", "90000003"}));
    // Which of the two actions is offered depends on the current entry, so the hung one is made
    // current before they are read.
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("CANo"), Variant(QStringLiteral("90000003"))));
    EXPECT_FALSE(list->ActHang->isEnabled());
    EXPECT_TRUE(list->ActUnHang->isEnabled());
    // In this box 1 stands for entries not hung, the reverse of HangMark, where 1 means hung.
    list->QHang->setCurrentIndex(list->QHang->findData(1));
    list->RunQuery();
    // The balance leaves the hung entries out too: the claims of 800 and 400 less 1500 give -300.
    EXPECT_EQ(listed(*list, {QStringLiteral("90000001"), QStringLiteral("90000003"), QStringLiteral("90000004")}),
              QStringList{"90000004|XSK2612170001|-1500|-300|"})
        << "未挂起 leaves the hung entries out";

    // The server writes only within the operator's companies, and all or nothing.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (%1, %2, '01')")
               .arg(seed::seeded::AccountantLoginId)
               .arg(procedures::CurrentAccountMaintenanceObject));
    // The row just written limits the accountant to company 01 for this object. It is added this
    // late so that the steps above run without the limit.
    TTAC034Rule rule(dm->DBConn);
    // 90000002 belongs to company 02. The permitted entry stands first, so its unchanged mark
    // below shows that nothing is kept of a call that is refused in part.
    const QString refused = refusal([&] { rule.SetHang({QStringLiteral("90000004"), QStringLiteral("90000002")}, true); });
    EXPECT_TRUE(refused.contains(QStringLiteral("不在您可操作的公司内"))) << refused.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT HangMark FROM TCC010 WHERE CANo = '90000004'")), QStringLiteral("0"));
    // The quote inside the department number is taken as part of the value: the answer is that no
    // such department exists, not an SQL error.
    EXPECT_TRUE(refusal([&] { rule.SetDutyInfo({QStringLiteral("90000004")}, QStringLiteral("X'1"), {}, {}); }).contains(QStringLiteral("不存在")));
}

// First the refusals, with the conditions made incomplete one at a time, then the closing states,
// then a query that is complete again. The widgets keep their values between these parts, so each
// part undoes what would disturb the next.
TEST_P(CurrentMaintenanceTest, TheListsConditionsAreCheckedBeforeItIsRead)
{
    auto list = openList("");
    ASSERT_TRUE(list);
    // Query type 1 goes by party and 2 by responsible employee. A verification number in a case
    // also makes the loop choose a party, for otherwise the missing party would be refused before
    // the number was looked at.
    struct Case {
        int queryType;
        const char* verifyNo;
        const char* refusal;
    } cases[] = {{1, "", "结算人不能为空！"}, {2, "", "责任人不能为空！"}, {1, "12a", "核销号应为数字！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        list->QueryType->setCurrentIndex(list->QueryType->findData(c.queryType));
        // For "12a" party 0001 is chosen so that the check of the number is reached; for the empty
        // numbers the party is left out.
        list->QSquareManNo->setCurrentIndex(c.verifyNo[0] ? list->QSquareManNo->findData(QStringLiteral("0001")) : -1);
        list->QDutyManNo->setCurrentIndex(-1);
        list->QMoneyVerifyNo->setText(QString::fromLatin1(c.verifyNo));
        // Without this the message of the case before could pass for the present one.
        boxes.requests.clear();
        list->RunQuery();
        EXPECT_EQ(lastBox(), QString::fromUtf8(c.refusal));
    }
    // Unchecking the last closing state checks the other: "已结案" alone keeps only "已核完", fixed.
    list->Unfinished->click();
    EXPECT_TRUE(list->Finished->isChecked());
    // The first three figures say which of the states are checked, the last whether the third can
    // be changed: it is on and locked.
    EXPECT_EQ(QStringList({QString::number(list->States[0]->isChecked()), QString::number(list->States[1]->isChecked()),
                           QString::number(list->States[2]->isChecked()), QString::number(list->States[2]->isEnabled())}),
              (QStringList{"0", "0", "1", "0"}));
    // By responsible employee: the entries he is responsible for, in every party.
    list->Unfinished->click();
    // Unfinished is on again, and the first state is checked with it so that open entries are
    // read.
    list->States[0]->setChecked(true);
    // Still holds "12a" from the last case, which would have the query refused.
    list->QMoneyVerifyNo->clear();
    list->QueryType->setCurrentIndex(list->QueryType->findData(2));
    list->QDutyManNo->setCurrentIndex(list->QDutyManNo->findData(QStringLiteral("0003")));
    // The entry expected is one of company 02, while openList chose company 01.
    list->QComNo->setCurrentIndex(list->QComNo->findData(QStringLiteral("02")));
    list->RunQuery();
    EXPECT_EQ(listed(*list), QStringList{"90000002|WLLR2612010002|-300|-300|"}) << lastBox().toStdString();
}

// Separates two checks: CheckCanPay judges the ticked entries among themselves, and the cash
// payment then weighs the amount against what the supplier owes.
TEST_P(CurrentMaintenanceTest, TickedPayablesArePaidOnlyTogetherAndWhileTheyOutweighTheReceivables)
{
    // Supplier 0091 of company 01: two payables, a receivable and a cash receipt; supplier 0092 one payable.
    const auto entry = [&](const char* caNo, const char* kind, const char* party, const char* type, int orientation, int amount) {
        // The single argument fills both the amount and the open amount, so each entry starts
        // wholly open, and the bill number is the entry number with a B before it. Orientation -1
        // is the credit side and 1 the debit side.
        direct(QStringLiteral("INSERT INTO TCC010 (CANo, BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, "
                              "Orientation, Sum, NoVerifySum, PayMark, StartMark, HangMark) VALUES ('%1', '%2', 'B%1', '01', 'WLDW', '%3', '%4', "
                              "'2026-12-05', %5, %6, %6, 1, 0, 0)")
                   .arg(QLatin1String(caNo), QLatin1String(kind), QLatin1String(party), QLatin1String(type))
                   .arg(orientation)
                   .arg(amount));
    };
    entry("80000001", "TBC001", "0091", "2", -1, 400);
    entry("80000002", "TBC001", "0091", "2", -1, 100);
    entry("80000003", "TBC003", "0091", "1", 1, 250);
    entry("80000004", "TCB001_1", "0091", "1", -1, 50);
    entry("80000005", "TBC001", "0092", "2", -1, 70);
    // The two suppliers are written before the list is opened, since openList picks 0091 from the
    // party box.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, ChsCode, CAUnitTypeNo, StopUseState) VALUES "
                          "('0091', 'GYS91', '九一供应商', 'JY', 1, 1), ('0092', 'GYS92', '九二供应商', 'JE', 1, 1)"));
    auto list = openList("0091");
    ASSERT_TRUE(list);
    list->RunQuery();
    // Four and not five, because the entry of 0092 belongs to another party.
    ASSERT_EQ(list->datasetResult.RecordCount(), 4) << lastBox().toStdString();
    // Takes off the old ticks before setting the new ones, so that a check sees the named entries
    // alone.
    const auto tick = [&](std::initializer_list<const char*> caNos) {
        for (const QString& k : list->TickedEntries()) list->TickEntry(k, false);
        for (const char* k : caNos) list->TickEntry(QString::fromLatin1(k), true);
    };
    tick({"80000001", "80000004"});
    // The receipt is on the credit side like a payable, but its GathPayTypeNo is 1 and not 2,
    // which gives this refusal. 80000003 below has 1 as well, yet is refused for being on the
    // debit side.
    EXPECT_TRUE(list->CheckCanPay().refusal.contains(QStringLiteral("【非付款单据（往来号：80000004）】"))) << list->CheckCanPay().refusal.toStdString();
    tick({"80000001", "80000003"});
    EXPECT_TRUE(list->CheckCanPay().refusal.contains(QStringLiteral("【非贷方数据（往来号：80000003）】")));

    // Payable 500 against receivable 250 less 50 received in advance: 300 may be paid, 400 is refused after the details.
    int shown = 0;
    QString details;
    list->runDialog = [&](TvqDialog& d) {
        // The count shows whether the details were put before the user, even when the payment is
        // refused after them.
        ++shown;
        details = d.findChild<QLabel*>(QStringLiteral("Line2"))->text() + u'/' + d.findChild<QLabel*>(QStringLiteral("Line3"))->text();
        return int(mrOk);
    };
    tick({"80000001"});
    // 400 passes here although it is too much to pay: the receivables are not weighed in this
    // check but when the action is run.
    EXPECT_EQ(list->CheckCanPay().refusal, QString());
    EXPECT_EQ(list->CheckCanPay().amount, Currency::fromInt(400));
    boxes.requests.clear();
    // After paying 400 the payables would be 500 - 400 = 100 against 250 - 50 = 200 receivable, so
    // the payment stops.
    list->ActCashPay->Execute();
    EXPECT_EQ(shown, 1);
    // The details show the receivable as 250, without the 50 received; that amount enters the
    // comparison alone.
    EXPECT_EQ(details, QStringLiteral("应付：500.00   应收：250.00   /本次付款金额：400.00"));
    EXPECT_EQ(lastBox(), QStringLiteral("付款后应收金额大于应付金额，不能付款！"));
    // 100 of it passes the check and goes on to the payment bill.
    tick({"80000002"});
    boxes.requests.clear();
    // 500 - 100 = 400 still covers the 200 receivable.
    list->ActCashPay->Execute();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(details, QStringLiteral("应付：500.00   应收：250.00   /本次付款金额：100.00"));
    // Only the absence of this refusal is checked, so another message from the payment bill would
    // not fail the test.
    EXPECT_FALSE(lastBox().contains(QStringLiteral("不能付款"))) << lastBox().toStdString();

    // Payables of two suppliers are not paid together.
    list->QueryType->setCurrentIndex(list->QueryType->findData(2));
    // The list by party holds one supplier at a time. Giving the entries a common responsible
    // employee is what brings both suppliers into one list.
    direct(QStringLiteral("UPDATE TCC010 SET DutyManNo = '0003' WHERE CANo LIKE '8000000%'"));
    list->QDutyManNo->setCurrentIndex(list->QDutyManNo->findData(QStringLiteral("0003")));
    list->RunQuery();
    // Both are payables on the credit side, so the differing party is left as the reason to
    // refuse.
    tick({"80000002", "80000005"});
    EXPECT_TRUE(list->CheckCanPay().refusal.contains(QStringLiteral("【结算人不一致】"))) << list->CheckCanPay().refusal.toStdString();
}

// Everything about the statement happens inside runDialog, while the window exists; the texts are
// copied out and compared after it has closed.
TEST_P(CurrentMaintenanceTest, TheStatementOfTheTickedEntriesShowsThemOrTheGoodsLinesOfTheirBills)
{
    auto list = openList();
    ASSERT_TRUE(list);
    list->RunQuery();
    list->TickEntry(QStringLiteral("90000001"), true);
    list->TickEntry(QStringLiteral("90000003"), true);
    QStringList entries, lines;
    QString name;
    list->runDialog = [&](TvqDialog& d) {
        // The cast is unchecked and relies on the statement being the one window this action
        // raises.
        auto& statement = static_cast<TTAC034_AFrm&>(d);
        const auto read = [&](QStringList& into) {
            // The dataset is asked of the grid at each reading, since the check box changes what
            // the grid shows.
            TDataSet* rows = statement.gridResult->DataSet();
            // PrdNm is present in the goods lines and not in the entries, so it tells the two
            // apart: for an entry the part after the slash stays empty.
            for (rows->First(); !rows->Eof(); rows->Next())
                into << rows->FieldByName(QStringLiteral("CANo")).AsString().trimmed() + u'/' +
                            (rows->FindField(QStringLiteral("PrdNm")) ? rows->FieldByName(QStringLiteral("TxSum")).AsString() : QString());
        };
        read(entries);
        statement.CheckBox1->click();
        read(lines);
        name = statement.ExportName();
        // "字段": a column taken out of the statement.
        TColumn* entryNo = statement.gridResult->Columns().FindColumnByField(QStringLiteral("CANo"));
        EXPECT_TRUE(entryNo && entryNo->Visible());
        // The column chooser is a second window opened from within the first and gets its own
        // answer in the same way.
        statement.runChooser = [&](TDialogFilterColumn& chooser) {
            // The chooser lists columns by title, not by field name, and a title found twice would
            // make the choice uncertain.
            const QList<QListWidgetItem*> found = chooser.lbUnselect->findItems(entryNo->Title(), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << entryNo->Title().toStdString();
            // Leaves before first() is called on an empty list.
            if (found.size() != 1) return int(mrCancel);
            // The item has to be current before the action is triggered, as the action works on
            // the chosen one.
            chooser.lbUnselect->setCurrentItem(found.first());
            chooser.actSelect->trigger();
            chooser.btnOk->click();
            return chooser.ModalResult();
        };
        statement.findChild<QPushButton*>(QStringLiteral("ToolButtonField"))->click();
        // The column is hidden, not removed: it can still be found by its field.
        EXPECT_FALSE(statement.gridResult->Columns().FindColumnByField(QStringLiteral("CANo"))->Visible());
        return int(mrCancel);
    };
    list->ActDZD->Execute();
    EXPECT_EQ(entries, (QStringList{"90000001/", "90000003/"})) << lastBox().toStdString();
    // The delivery's goods lines; the hand entry has none.
    EXPECT_EQ(lines.first(), QStringLiteral("90000001/"));
    // Checked before the loop, which would pass without testing anything if the hand entry were
    // the only row.
    EXPECT_GE(lines.size(), 2);
    // The entry number and slash are 9 characters, so a longer text means the line has an amount.
    for (const QString& l : lines.mid(1)) EXPECT_TRUE(l.startsWith(QStringLiteral("90000003/")) && l.size() > 9) << l.toStdString();
    // The fixed part is 7 characters and 6 more follow it; what they are is not checked.
    EXPECT_TRUE(name.startsWith(QStringLiteral("往来查询对账单")) && name.size() == 13) << name.toStdString();
}

// One form class serves the three report codes; the code it is opened with decides the title, the
// item types and whether employees take part. The employee's entry gives the reports without
// employees something to leave out.
TEST_P(CurrentMaintenanceTest, ThePayablesAndReceivablesAgeingReportsKeepToTheirFamilyAndLeaveEmployeesOut)
{
    // An employee's receivable beside the demo's customers and suppliers.
    direct(QStringLiteral("INSERT INTO TCC010 (CANo, BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, Orientation, "
                          "Sum, NoVerifySum, PayMark, StartMark, HangMark) VALUES ('80000009', 'TCC010', 'YGJK1', '01', 'YG', '0003', '1', "
                          "'2026-12-03', 1, 70, 70, 1, 0, 0)"));
    // RecTypeNo of every item the report lists, once each in order, and whether the employee's is among them.
    const auto report = [&](const char* code, int type) -> QString {
        std::unique_ptr<TReportTCC010_4Form> form(
            qobject_cast<TReportTCC010_4Form*>(CreateObjectForm(GetBillClass(QString::fromLatin1(code)), QString::fromLatin1(code), ShowHidden)));
        // The reason is returned as the result, so a form that does not open shows up in the
        // comparison by its message.
        if (!form) return QStringLiteral("not opened: ") + lastBox();
        form->resize(1200, 700);
        form->show();
        form->QComNo->setCurrentIndex(form->QComNo->findData(QStringLiteral("01")));
        form->QEndDate->setDate(QDate::currentDate().addYears(1));
        form->QGathType->setCurrentIndex(form->QGathType->findData(type));
        form->BtnQuery->click();
        QStringList types;
        bool employee = false;
        for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next()) {
            const QString t = form->ResultDataset.FieldByName(QStringLiteral("RecTypeNo")).AsString();
            // Several items share a type, so each type is kept once and sorted below, which leaves
            // the order of the report out of the check.
            if (!types.contains(t)) types << t;
            employee = employee || form->ResultDataset.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == u"YGJK1";
        }
        std::sort(types.begin(), types.end());
        return form->windowTitle() + u' ' + types.join(u',') + (employee ? QStringLiteral(" 员工") : QString());
    };
    // The general report has all four types and the employee; the two below divide types 1 and 2
    // from 3 and lack him. Filter 0 sets no limit, while 2 keeps that type alone.
    EXPECT_EQ(report("TCC010_04Report", 0), QStringLiteral("往来账龄分析表 1,2,3,6 员工"));
    EXPECT_EQ(report("TCC010_13REPORT", 0), QStringLiteral("应收账龄分析表 1,2"));
    EXPECT_EQ(report("TCC010_13REPORT", 2), QStringLiteral("应收账龄分析表 2"));
    EXPECT_EQ(report("TCC010_11REPORT", 0), QStringLiteral("应付帐龄分析表 3"));

    // The party kinds: the employees alone, then the customers alone (outside units of that kind).
    std::unique_ptr<TReportTCC010_4Form> form(
        qobject_cast<TReportTCC010_4Form*>(CreateObjectForm(GetBillClass(QStringLiteral("TCC010_04Report")), QStringLiteral("TCC010_04Report"), ShowHidden)));
    ASSERT_TRUE(form) << lastBox().toStdString();
    form->resize(1200, 700);
    form->show();
    form->QComNo->setCurrentIndex(form->QComNo->findData(QStringLiteral("01")));
    form->QEndDate->setDate(QDate::currentDate().addYears(1));
    // Kind and number are joined with an underscore, since a number by itself could occur in more
    // than one kind.
    const auto parties = [&] {
        form->BtnQuery->click();
        QStringList out;
        for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next()) {
            const QString p = form->ResultDataset.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'_' +
                              form->ResultDataset.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
            if (!out.contains(p)) out << p;
        }
        out.sort();
        return out;
    };
    form->PartyKinds.Employee->click();
    EXPECT_EQ(parties(), QStringList{QStringLiteral("YG_0003")});
    // The second click takes the employees off again, so that the next query holds the customers
    // alone.
    form->PartyKinds.Employee->click();
    form->PartyKinds.Customer->click();
    const QStringList customers = parties();
    // Units of type 1 and of type 3 both count as customers.
    const QStringList units = rows(QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitTypeNo IN (1, 3) ORDER BY CAUnitNo"));
    EXPECT_FALSE(customers.isEmpty());
    // mid(5) drops the five characters "WLDW_" to leave the unit's number. The check for an empty
    // list comes first because this loop would accept one.
    for (const QString& p : customers) EXPECT_TRUE(p.startsWith(QStringLiteral("WLDW_")) && units.contains(p.mid(5))) << p.toStdString();
    // Held as a plain widget first, so that it is freed even when the cast below fails.
    std::unique_ptr<QWidget> payables(CreateObjectForm(GetBillClass(QStringLiteral("TCC010_11REPORT")), QStringLiteral("TCC010_11REPORT"), ShowHidden));
    auto* payablesAgeing = qobject_cast<TReportTCC010_4Form*>(payables.get());
    ASSERT_NE(payablesAgeing, nullptr);
    EXPECT_FALSE(payablesAgeing->PartyKinds.Employees()) << "employees are left out";
}

// Ages on both sides of 30 days test the bounds, and open amounts of 100, 60 and 0 out of 100 test
// the verified share and the filter on settled items.
TEST_P(CurrentMaintenanceTest, TheDepartmentReceivablesListItemsByAgeAndOpenAmount)
{
    // Three receivables of customer 0002 in company 02, 29, 30 and 31 days old, the last one settled whole.
    const QDate today = QDate::currentDate();
    int n = 0;
    // The number raised on each pass goes into both the entry and the bill number: 29 days becomes
    // BMYS1, 30 BMYS2 and 31 BMYS3.
    for (const auto& [days, open] : {std::pair{29, 100}, {30, 60}, {31, 0}})
        direct(QStringLiteral("INSERT INTO TCC010 (CANo, BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, "
                              "Orientation, Sum, NoVerifySum, PayMark, StartMark, HangMark, DutyDeptNo, DutyManNo) VALUES ('8100000%1', 'TCC010', "
                              "'BMYS%1', '02', 'WLDW', '0002', '1', '%2', 1, 100, %3, 1, 0, 0, '030101', '0003')")
                   .arg(++n)
                   .arg(today.addDays(-days).toString(Qt::ISODate))
                   .arg(open));
    std::unique_ptr<TTCC010_09ReportForm> report(
        qobject_cast<TTCC010_09ReportForm*>(CreateObjectForm(GetBillClass(QStringLiteral("TCC010_09Report")), QStringLiteral("TCC010_09Report"), ShowHidden)));
    ASSERT_TRUE(report) << lastBox().toStdString();
    report->resize(1400, 700);
    report->show();
    report->QComNo->setCurrentIndex(report->QComNo->findData(QStringLiteral("02")));
    // BlNo|age|verified|open of each item listed.
    const auto listed = [&] {
        // Queries again with the conditions as they stand and keeps the items made here by their
        // prefix, so the demo's own entries do not disturb the expectations.
        report->BtnQuery->click();
        QStringList out;
        TDataSet& rows = report->ResultDataset;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("BlNo")).AsString().startsWith(QStringLiteral("BMYS")))
                out << QStringList{rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), rows.FieldByName(QStringLiteral("AccountAge")).AsString(),
                                   rows.FieldByName(QStringLiteral("VerifySum")).AsCurrency().toString(),
                                   rows.FieldByName(QStringLiteral("NOVerifySum1")).AsCurrency().toString()}
                           .join(u'|');
        return out;
    };
    // The oldest comes first. Verified is the amount less what is open: for BMYS2, 100 - 60 = 40.
    EXPECT_EQ(listed(), (QStringList{"BMYS3|31|100|0", "BMYS2|30|40|60", "BMYS1|29|0|100"})) << lastBox().toStdString();
    // With 30 typed as both bounds the item of exactly 30 days remains, so both ends belong to the
    // range.
    QTest::keyClicks(report->AccountAgeFrom, QStringLiteral("30"));
    QTest::keyClicks(report->AccountAgeTo, QStringLiteral("30"));
    EXPECT_EQ(listed(), QStringList{"BMYS2|30|40|60"});
    // Typed keys are added to the text already there, so the fields are emptied before they are
    // used again.
    report->AccountAgeFrom->clear();
    report->AccountAgeTo->clear();
    report->ZeroBox->click();
    EXPECT_EQ(listed(), (QStringList{"BMYS2|30|40|60", "BMYS1|29|0|100"})) << "nothing open of the third";
    // One party of the view: another customer's items are not his; a new view clears the choice.
    report->QView->setCurrentIndex(report->QView->findData(QStringLiteral("WLDW")));
    const auto party = [&](const char* key) {
        const int at = report->QSquareManNo->findData(QString::fromLatin1(key));
        EXPECT_GE(at, 0) << key;
        report->QSquareManNo->setCurrentIndex(at);
    };
    party("WLDW_0001");
    // None of the three items belongs to customer 0001, so an empty result shows the choice took
    // effect.
    EXPECT_EQ(listed(), QStringList());
    party("WLDW_0002");
    EXPECT_EQ(listed(), (QStringList{"BMYS2|30|40|60", "BMYS1|29|0|100"}));
    report->QView->setCurrentIndex(report->QView->findData(QStringLiteral("GS")));
    // The choice made under the old view must not survive, since its key is not offered under the
    // new one.
    EXPECT_EQ(report->QSquareManNo->currentData().toString(), QString());
    EXPECT_EQ(report->QSquareManNo->findData(QStringLiteral("WLDW_0002")), -1) << "companies only";
    report->QView->setCurrentIndex(0);
    QTest::keyClicks(report->AccountAgeFrom, QStringLiteral("31"));
    QTest::keyClicks(report->AccountAgeTo, QStringLiteral("30"));
    boxes.requests.clear();
    // Clicked directly because the message is wanted here and not the rows; 31 to 30 is a range
    // turned round.
    report->BtnQuery->click();
    EXPECT_EQ(lastBox(), QStringLiteral("账龄区间最大值不能小于最小值"));
}

} // namespace

// Runs each of the tests above once for either database, so what they expect must hold on both.
ORVIA_BOTH_BACKENDS(CurrentMaintenanceTest);
