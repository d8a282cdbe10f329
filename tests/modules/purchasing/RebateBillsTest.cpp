// The purchase rebate bill: its refusals, a new row taking the days, brand
// class and owner of the row before it, a department change dropping the
// employee; the list's total over every listed bill; a typed number that is
// the whole condition, a chosen kind taking its branch; a verified bill open
// only in its remark; a rebate kind a bill names stays.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/rebates/TTAF108Form.h"
#include "modules/purchasing/rebates/TTBA006Form.h"

#include "platform/ui/Edits.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Checks how purchase rebate bills are entered, totalled, searched and locked, and when a rebate
// kind can be deleted. The first test types a bill through the form and provokes its refusals one
// after another before saving it; the other two start from bills written straight into the tables.
// Listing goes through the query panel's own condition, so a test first sets the panel's controls
// and then lists. The list also has to be filled before a bill is opened, because editing looks
// the number up in the listed rows.
class RebateBillsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it is asked for
        // again here; otherwise the inserts would run without a usable account set.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1)"));
        // NoPath spells out the chain of parents: R2 lies below R1 as /R1/R2/, while R5 is a root
        // of its own. The branch cases of the list test rest on this.
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, ParentNo, NoPath, NamePath, InPMark, SellPMark, "
                              "ListSn, StopUseState) VALUES ('R1', 'JH', '进货返款', NULL, '/R1/', '/进货返款/', 1, 0, 1, 1), "
                              "('R2', 'JHL', '进货量返款', 'R1', '/R1/R2/', '/进货返款/进货量返款/', 1, 0, 1, 1), "
                              "('R5', 'CL', '陈列返款', NULL, '/R5/', '/陈列返款/', 1, 0, 2, 1)"));
    }
    // A stored bill of S1 dated today with rebates (kind, amount).
    void storedBill(const char* no, const char* state, std::initializer_list<std::pair<const char*, int>> rebates)
    {
        // One day at midnight serves the bill's dates and both dates of every rebate, so a range
        // covering just today finds them all.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"));
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, CAUnitNo, RecManNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBA006', '%1', '%2', '%2', 'C9', 'S1', 'E9', '%3', 'Active')")
                   .arg(QString::fromLatin1(no), today, QString::fromLatin1(state)));
        int row = 0;
        for (const auto& [kind, sum] : rebates) {
            // Rows count from 1, and the same number becomes RowNo and RowMark.
            ++row;
            // Each arg call fills the lowest placeholder still open, wherever it occurs, so the
            // calls must keep the order number, row, kind, amount, day.
            direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, PDt, FDt, BrdClsNo, DeptNo, "
                                  "OperationEmpNo) VALUES ('%1', %2, %2, '%3', %4, '%5', '%5', 'B1', 'D9', 'E9')")
                       .arg(QString::fromLatin1(no))
                       .arg(row)
                       .arg(QString::fromLatin1(kind))
                       .arg(sum)
                       .arg(today));
        }
    }
    static void rebate(TvqBaseInputForm& form, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        // Append comes first, so values carried over from the row before are in place and the
        // given ones override them. They are set in the order given: DeptNo must precede
        // OperationEmpNo, since a change of department drops the employee.
        form.datasetDetail.Append();
        for (const auto& [field, value] : values) form.datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.datasetDetail.Post();
    }
    static QStringList listed(TTBA006Form& form)
    {
        // The condition is read from the panel at this moment, so controls changed later have no
        // effect until the next call. Sorting the numbers makes the comparison independent of the
        // list's own order.
        form.Query(form.GetStartCondition().LiteralText());
        QStringList bills;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            bills << form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills;
    }
};

TEST_P(RebateBillsTest, ABillNeedsItsFieldsAndRebatesAndARowTakesThePostedRowsDaysAndOwner)
{
    auto form = make<TTBA006Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("RecManNo")).AsString().isEmpty(), false);
    type(*form, "ComNo", QStringLiteral("C9"));
    EXPECT_EQ(save(*form), failed(QStringLiteral("属性“供应商”，不能为空。")));
    type(*form, "CAUnitNo", QStringLiteral("S1"));
    // The refused bill stays in input, so filling in the supplier is enough to reach the next
    // refusal, the one for missing rebates.
    EXPECT_EQ(save(*form), failed(QStringLiteral("明细记录不能为空。")));

    const Variant day(DateTime::fromDate(2026, 12, 3));
    rebate(*form, {{"RtnKindNo", Variant(QStringLiteral("R2"))}, {"RtnSum", Variant(Currency::fromInt(300))}, {"PDt", day},
                   {"FDt", day}, {"BrdClsNo", Variant(QStringLiteral("B1"))}, {"DeptNo", Variant(QStringLiteral("D9"))},
                   {"OperationEmpNo", Variant(QStringLiteral("E9"))}});
    // Only kind and amount are given; the five fields checked next can come only from the row
    // posted before.
    rebate(*form, {{"RtnKindNo", Variant(QStringLiteral("R5"))}, {"RtnSum", Variant(Currency::fromInt(200))}});
    for (const char* carried : {"PDt", "FDt", "BrdClsNo", "DeptNo", "OperationEmpNo"})
        EXPECT_FALSE(form->datasetDetail.FieldByName(QString::fromLatin1(carried)).IsNull()) << carried;
    // 300 + 200 over the two posted rows, before anything is saved.
    EXPECT_EQ(form->BillTotal()->text(), QStringLiteral("500.00"));

    // Another department drops the employee, and a rebate without one is refused.
    form->datasetDetail.Edit();
    // The current row is still the second one, and its department so far is the carried D9, so
    // this counts as a change.
    form->datasetDetail.FieldByName(QStringLiteral("DeptNo")).SetValue(QStringLiteral("030101"));
    form->datasetDetail.Post();
    EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("OperationEmpNo")).IsNull());
    EXPECT_EQ(save(*form), failed(QStringLiteral("属性“归属员工”，不能为空。")));
    // Goes to the second row explicitly, so the repair does not depend on where the refused save
    // left the cursor.
    form->datasetDetail.Last();
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("DeptNo")).SetValue(QStringLiteral("D9"));
    form->datasetDetail.FieldByName(QStringLiteral("OperationEmpNo")).SetValue(QStringLiteral("E9"));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    // Counts in the tables rather than in the form: both rows must be stored under a bill of S1,
    // with marks 1 and 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA007 R INNER JOIN TBA006 M ON M.BlNo = R.BlNo WHERE M.CAUnitNo = 'S1' "
                                   "AND M.BlKindNo = 'TBA006' AND R.RowMark IN (1, 2) AND R.RtnSum IN (200, 300)")),
              2);
}

TEST_P(RebateBillsTest, TheListTotalCountsEveryListedBillAndTheConditionsNarrowIt)
{
    storedBill("FK1", "STA", {{"R2", 100}, {"R5", 50}});
    storedBill("FK2", "REA", {{"R1", 30}});
    storedBill("FK3", "REA", {{"R5", 7}});
    auto form = make<TTBA006Form>(1000, 700);
    EXPECT_EQ(listed(*form), QStringList({QStringLiteral("FK1"), QStringLiteral("FK2"), QStringLiteral("FK3")}));
    // 100 + 50 of FK1, 30 of FK2 and 7 of FK3 make 187, so the total covers rows of all listed
    // bills, not just the current one.
    EXPECT_EQ(form->ListTotal()->text(), QStringLiteral("187.00"));

    // Approval 0 does not narrow, 1 leaves the REA bills FK2 and FK3, 2 the STA bill FK1. In the
    // K3 case FK3 matches neither kind R1 nor approval 2 and is still listed. A typed % finds
    // nothing, so it is matched as a plain character and not as a wildcard.
    const struct {
        const char* number;
        const char* kind;
        int approval;
        const char* bills;
    } cases[] = {
        {"", "R1", 0, "FK1,FK2"}, // the branch of R1 holds R2
        {"", "R2", 0, "FK1"},
        {"", "", 1, "FK2,FK3"},
        {"", "", 2, "FK1"},
        {"K3", "R1", 2, "FK3"}, // a typed number is the whole condition
        {"%", "", 0, ""},
    };
    // Every pass sets all three controls, so no case inherits a condition from the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bills);
        form->QueryBlNo()->setText(QString::fromLatin1(c.number));
        form->QueryKind()->SetValue(QString::fromLatin1(c.kind));
        form->SetQueryApproval(c.approval);
        EXPECT_EQ(listed(*form).join(u','), QString::fromLatin1(c.bills));
    }
    // Relies on the last case listing no bill; a case added after it would change what is totalled
    // here.
    EXPECT_EQ(form->ListTotal()->text(), QStringLiteral("0.00")) << "an empty list totals nothing";

    // Days of the rebates: a range that ends before them finds none.
    form->QueryBlNo()->clear();
    form->QueryKind()->SetValue(QString());
    form->SetQueryApproval(0);
    form->ChooseDateRange(1);
    // With the second pair of dates chosen, the first must hold no start day, or it could narrow
    // the list along with the days set below.
    EXPECT_TRUE(form->QueryDateFrom(0)->isEmpty());
    form->QueryDateFrom(1)->setDate(QDate::currentDate());
    form->QueryDateTo(1)->setDate(QDate::currentDate());
    EXPECT_EQ(listed(*form).size(), 3) << "the day a rebate arose is inside its own day";
    // Both ends move to yesterday, one day before the stored rebates, and the count drops from 3
    // to 0.
    form->QueryDateTo(1)->setDate(QDate::currentDate().addDays(-1));
    form->QueryDateFrom(1)->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(listed(*form).size(), 0);
}

TEST_P(RebateBillsTest, AVerifiedBillKeepsOnlyItsRemarkOpenAndItsKindsStay)
{
    storedBill("FK1", "STA", {{"R2", 100}});
    storedBill("FK2", "STA", {{"R1", 100}});
    // Only FK1 gets a verification number. FK2 stays without one and shows that the date field is
    // otherwise open.
    direct(QStringLiteral("UPDATE TBA006 SET RtnVerifyNo = 12 WHERE BlNo = 'FK1'"));
    auto form = make<TTBA006Form>(1000, 700);
    // Called to fill the list that editBill searches; the returned numbers are not needed.
    listed(*form);
    for (const auto& [bill, verified] : {std::pair{"FK1", true}, {"FK2", false}}) {
        SCOPED_TRACE(bill);
        editBill(*form, QString::fromLatin1(bill));
        EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
        EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("edtOperationDt"))->isEnabled(), !verified);
        // Leaves the edit, so that the next bill can be opened in the same form.
        form->Cancel();
    }

    // R2 is named by the bill; R5 by none.
    auto kinds = make<TTAF108Form>();
    kinds->Query(QStringLiteral("1=1"));
    for (const auto& [kind, stays] : {std::pair{"R2", true}, {"R5", false}}) {
        ASSERT_TRUE(kinds->SelectNode(QString::fromLatin1(kind)));
        ASSERT_TRUE(kinds->datasetResult.Locate(QStringLiteral("RtnKindNo"), Variant(QString::fromLatin1(kind))));
        boxes.requests.clear();
        // The answers for the message boxes are set anew for each kind, so none left over from the
        // previous deletion is used.
        boxes.answers = {IDOK, IDYES, IDOK};
        kinds->Action(QStringLiteral("actDelete"))->Execute();
        // The outcome is read from the table, not from a message: one row left for R2, none for
        // R5.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF108 WHERE RtnKindNo = '%1'").arg(QString::fromLatin1(kind))), stays ? 1 : 0)
            << kind;
    }
}

} // namespace

// Instantiates the three tests above for both backends; without it the TEST_P bodies would not
// run.
ORVIA_BOTH_BACKENDS(RebateBillsTest);
