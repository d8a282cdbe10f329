// Shared-cost apportionments as a user enters them: employees' shares of a
// month's shared cost charged to their departments, a department's amount
// spread evenly to the cent, and the save that checks the subject, the total
// and every share's company before it writes the shares with the bill.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/sharedcost/TTCA007Frm.h"
#include "modules/expenses/sharedcost/TTCA007_1Frm.h"
#include "modules/expenses/sharedcost/TTCA007Rule.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Drives the shared-cost form and its accrual variant through their own actions and compares the
// outcome with SQL on the tables: TCA007 holds the bills, TCA008 their shares. A typical path
// appends a bill, picks the subject, adds rows with the share helper, posts, and reads the new
// number back to query what was stored. The company, departments, employees and three subjects put
// in at setup are what the tests refer to by number, so a changed key there must be followed in
// the expectations. One test skips the forms and calls the even-split rule directly.
class SharedCostTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base setup only returns from that function, so without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'ZH9', '综合九部', '/D9/', '/综合九部/', 1), ('D8', 'ZH8', '综合八部', '/D8/', '/综合八部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1), "
                              "('E8', 'LS8', '李八', 1), ('E7', 'LS7', '李七', 1), ('E6', 'LS6', '李六', 1)"));
        // Rent, a parent, with office rent and warehouse rent under it.
        direct(QStringLiteral("INSERT INTO TAC022 (CommonApportSubjectNo, CommonApportSubjectCode, CommonApportSubjectName, ParentNo, NoPath, "
                              "StopUseState) VALUES ('P1', '01', '房租', NULL, '/P1/', 1), ('P11', '0101', '办公室房租', 'P1', '/P1/P11/', 1), "
                              "('P12', '0102', '仓库房租', 'P1', '/P1/P12/', 1)"));
    }
    // A share of the employee in the department, of the company, of the amount ("" none).
    static void share(TTCA007Frm& form, const char* dept, const char* emp, const char* com, const char* amount)
    {
        // An empty company or amount leaves the field untyped, which differs from "0", typed as a
        // real zero. The amount must be parseable, since the parse result is dereferenced
        // unchecked.
        form.datasetDetail.Append();
        type(form.datasetDetail, "DeptNo", QString::fromLatin1(dept));
        type(form.datasetDetail, "EmpNo", QString::fromLatin1(emp));
        if (*com) type(form.datasetDetail, "ComNo", QString::fromLatin1(com));
        if (*amount) type(form.datasetDetail, "ApportSum", Variant(*Currency::parse(QString::fromLatin1(amount))));
        form.datasetDetail.Post();
    }
    // Lists the shares as employee:amount in the dataset's row order, so the expected text also
    // fixes which row got the odd cent. The walk moves the form's cursor to the end; locate a row
    // again before an action that depends on the current one.
    static QString shares(TTCA007Frm& form)
    {
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << form.datasetDetail.FieldByName(QStringLiteral("EmpNo")).AsString() + u':' +
                       QString::number(form.datasetDetail.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2);
        return out.join(u',');
    }
    // The text maximum over bills of both kinds. "JF..." sorts after "FT...", so once an accrual
    // is saved this no longer returns a shared-cost number.
    QString newest() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCA007")); }
};

TEST_P(SharedCostTest, ADepartmentsAmountIsSpreadEvenlyToTheCentAndTheBillIsSavedWithItsSharesAndDeletedWithThem)
{
    auto form = make<TTCA007Frm>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("公共费用分摊"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    form->Subject()->SetValue(QStringLiteral("P11"));
    share(*form, "D9", "E9", "C9", "");
    share(*form, "D9", "E8", "C9", "");
    // D8's row stands between those of D9, so the spread has to pick its rows by department and
    // not by their being neighbours.
    share(*form, "D8", "E6", "C9", "40");
    share(*form, "D9", "E7", "C9", "");
    // 100 over the three of D9: the cent left over goes to the first; D8 keeps its share.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("E8"))));
    // 10000 cents over three rows is 3333 each with 1 left. The cursor is on E8, yet the spare
    // cent is expected on E9, the department's first row.
    form->DeptSum()->setText(QStringLiteral("100"));
    form->Action(QStringLiteral("actAverage"))->Execute();
    EXPECT_EQ(shares(*form), QStringLiteral("E9:33.34,E8:33.33,E6:40.00,E7:33.33"));
    // A share of nothing is not stored.
    share(*form, "D8", "E7", "C9", "0");
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    ASSERT_TRUE(no.startsWith(QStringLiteral("FT"))) << no.toStdString();
    // Amounts are compared as whole cents (33.34 reads 3334), which keeps decimal formatting out
    // of the text. The subject picked once on the form is expected on every share row, and the
    // zero share of E7 in D8 must be absent.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, ChargeSubjectNo, DeptNo, EmpNo, ComNo, CAST(ApportSum * 100 AS INTEGER) FROM TCA008 "
                                  "WHERE BlNo = '%1' ORDER BY RowNo").arg(no)).join(u','),
              QStringLiteral("TCA007 | P11 | D9 | E9 | C9 | 3334,TCA007 | P11 | D9 | E8 | C9 | 3333,TCA007 | P11 | D8 | E6 | C9 | 4000,"
                             "TCA007 | P11 | D9 | E7 | C9 | 3333"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The bill's total is that of its shares: 33.34 + 33.33 + 40.00 + 33.33 = 140.00.
    EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2), QStringLiteral("140.00"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ChargeSubjectName")).AsString(), QStringLiteral("办公室房租"));
    // Its departments are the sums of their employees' shares.
    QStringList departments;
    for (form->DataSetDepartments.First(); !form->DataSetDepartments.Eof(); form->DataSetDepartments.Next())
        departments << form->DataSetDepartments.FieldByName(QStringLiteral("DeptNm")).AsString() + u':' +
                           QString::number(form->DataSetDepartments.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2);
    // D8 comes first here although D9 was entered first, so the order is not that of entry.
    EXPECT_EQ(departments.join(u','), QStringLiteral("综合八部:40.00,综合九部:100.00"));
    // Opened again the subject is the shares'.
    ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
    EXPECT_EQ(form->Subject()->Value(), QStringLiteral("P11"));
    // Leaves the edit opened just above before the same bill is deleted.
    form->Action(QStringLiteral("actCancel"))->Execute();
    // Deleted, no share of it stays.
    deleteRow(*form, "BlNo", no.toLatin1().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA007 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA008 WHERE BlNo = '%1'").arg(no)), 0);
}

TEST_P(SharedCostTest, EvenSharesAddUpExactlyAndNoneHasTheOtherSign)
{
    // The total is split in whole cents and the remainder handed out one cent at a time from the
    // front: 1 over 6 is 16 cents each with 4 left, so four get 0.17. Rounding each share instead
    // would turn 0.16 over 10 into nine of 0.02, or 0.18, and force the last to -0.02. A negative
    // total works alike, its extra cent being negative too.
    const struct {
        const char* total;
        int count;
        const char* shares;
    } cases[] = {
        {"100", 3, "33.34,33.33,33.33"},
        {"1", 6, "0.17,0.17,0.17,0.17,0.16,0.16"},
        {"0.16", 10, "0.02,0.02,0.02,0.02,0.02,0.02,0.01,0.01,0.01,0.01"},
        {"0.03", 5, "0.01,0.01,0.01,0.00,0.00"},
        {"-1", 3, "-0.34,-0.33,-0.33"},
    };
    for (const auto& c : cases) {
        QStringList out;
        for (const Currency& s : TTCA007Rule::EvenShares(*Currency::parse(QString::fromLatin1(c.total)), c.count))
            out << QString::number(s.toDouble(), 'f', 2);
        EXPECT_EQ(out.join(u','), QString::fromLatin1(c.shares)) << c.total << " / " << c.count;
    }
}

TEST_P(SharedCostTest, ASaveNeedsALeafSubjectANonZeroTotalAndTheCompanyOfEveryShare)
{
    // A subject of this test's own, because one case deletes it; the fixture's P11 and P12 stay as
    // they are.
    direct(QStringLiteral("INSERT INTO TAC022 (CommonApportSubjectNo, CommonApportSubjectCode, CommonApportSubjectName, ParentNo, NoPath, "
                          "StopUseState) VALUES ('P13', '0103', '宿舍房租', 'P1', '/P1/P13/', 1)"));
    auto form = make<TTCA007Frm>(1000, 700);
    // The message is the part of the refusal to look for; an empty one means the save must
    // succeed.
    const struct {
        const char* subject;
        const char* firstCompany;
        const char* firstAmount;
        const char* message;
    } cases[] = {
        {"", "C9", "10", "没有填写！"},
        {"P1", "C9", "10", "公共分摊科目非末级科目，请选择末级科目！"},
        // Removed by someone else after it was chosen.
        {"P13", "C9", "10", "公共分摊科目不存在，请选择末级科目！"},
        {"P12", "C9", "0", "请确保至少一个部门的金额不为零。"},
        // The share missing its company is not the one under the cursor, nor of its department.
        {"P12", "", "10", "“公司”没有填写！"},
        {"P12", "C9", "10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + c.firstCompany + " " + c.firstAmount);
        // Counted afresh for each case, so the check after the save holds whatever earlier cases
        // stored.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCA007"));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        form->Subject()->SetValue(QString::fromLatin1(c.subject));
        // The deletion must follow the choice: the form then holds a subject number whose row is
        // gone, and the save has to notice it in the database.
        if (QByteArray(c.subject) == "P13") direct(QStringLiteral("DELETE FROM TAC022 WHERE CommonApportSubjectNo = 'P13'"));
        share(*form, "D9", "E9", c.firstCompany, c.firstAmount);
        // The second share is zero along with the first, otherwise its 5 would make the total
        // non-zero and hide that refusal. Its company is always filled, so in the missing-company
        // case the current row is complete and the faulty one lies elsewhere.
        share(*form, "D8", "E8", "C9", *c.firstAmount == '0' ? "0" : "5");
        const QString message = post(*form);
        if (*c.message) EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        else EXPECT_EQ(message, QString());
        // A refusal must leave no bill behind; an accepted save adds exactly one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA007")), before + (*c.message ? 0 : 1));
    }
}

TEST_P(SharedCostTest, AnAccrualIsTheSameBillOnAnAccrualSubjectFoundApartFromSharedCostsAndByItsTotal)
{
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, StopUseState) "
                          "VALUES ('J1', '09', '计提工资', NULL, '/J1/', 'JTZC', 1)"));
    auto shared = make<TTCA007Frm>(1000, 700);
    ASSERT_TRUE(shared->Action(QStringLiteral("actAppend"))->Execute());
    shared->Subject()->SetValue(QStringLiteral("P11"));
    // The same total as the accrual below, 550, so the total alone cannot tell the two bills
    // apart.
    share(*shared, "D9", "E9", "C9", "550");
    ASSERT_EQ(post(*shared), QString());
    const QString sharedNo = newest();

    auto form = make<TTCA007_1Frm>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("费用计提单"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // A shared-cost subject is no accrual subject.
    form->Subject()->SetValue(QStringLiteral("P11"));
    EXPECT_TRUE(form->Subject()->Value().isEmpty());
    form->Subject()->SetValue(QStringLiteral("J1"));
    share(*form, "D9", "E9", "C9", "50");
    share(*form, "D8", "E8", "C9", "500");
    ASSERT_EQ(post(*form), QString());
    // Restricted to the accrual kind, as the shared-cost bill is in the same table.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TCA007 WHERE BlKindNo = 'TCA007_1'"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("JF"))) << no.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT BlKindNo, ChargeSubjectNo FROM TCA008 WHERE BlNo = '%1'").arg(no)).join(u','),
              QStringLiteral("TCA007_1 | J1"));
    // Each form lists only its own kind; the total, 550, is held against both bounds.
    for (const auto& [typed, from, to, found] : {std::tuple{"", "", "", 1}, {"F", "", "", 1}, {"", "100", "200", 0}, {"", "100", "600", 1},
                                                 {"", "551", "", 0}}) {
        // All three boxes are set on each round so that no filter carries over from the one
        // before. "F" finds a number beginning "JF", so a part from its middle is enough. The
        // range 100 to 200 finds nothing because 550 is above it, and a lower bound of 551 misses
        // by one.
        form->QBlNo()->setText(QString::fromLatin1(typed));
        form->QSumFrom()->setText(QString::fromLatin1(from));
        form->QSumTo()->setText(QString::fromLatin1(to));
        form->Query(QString());
        EXPECT_EQ(form->datasetResult.RecordCount(), found) << typed << " " << from << " " << to;
    }
    EXPECT_FALSE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(sharedNo)));
    shared->Query(QString());
    // TCA007 now holds two bills, but the shared-cost form must show just its own.
    EXPECT_EQ(shared->datasetResult.RecordCount(), 1);
}

TEST_P(SharedCostTest, ABillOfAMonthClosedForBusinessIsNeitherSavedNorDeleted)
{
    auto form = make<TTCA007Frm>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "OperationDt", Variant(DateTime::fromQDate(QDate(2026, 3, 1))));
    form->Subject()->SetValue(QStringLiteral("P11"));
    share(*form, "D9", "E9", "C9", "10");
    // Saved while March is still open; the closing row is inserted only afterwards, so there is a
    // stored bill for the edit and the deletion to be refused on.
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    // The whole account set is closed for business to March.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES (NULL, 2026, 3, 1)"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_NE(post(*form), QString());
    deleteRow(*form, "BlNo", no.toLatin1().constData());
    // One row answers three questions: the bill still exists, its memo is still null (shown as
    // "-"), and its share remains. The outer join keeps the bill in the result even if its shares
    // were gone, and the count would then read 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(M.Memo, '-'), COUNT(L.ID) FROM TCA007 M LEFT OUTER JOIN TCA008 L ON L.BlNo = M.BlNo "
                                  "WHERE M.BlNo = '%1' GROUP BY M.Memo").arg(no)).join(u','),
              QStringLiteral("- | 1"));
}

TEST_P(SharedCostTest, TheDemoBillsOpenFromTheirMenuCodesWithTheirSubjects)
{
    // The demo's shared subjects in place of this fixture's, whose names and codes they repeat.
    direct(QStringLiteral("DELETE FROM TAC022"));
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    for (const auto& [code, no, subject, total] : {std::tuple{"TCA007", "FT2612310001", "GT0101", "10000.00"},
                                                   {"TCA007_1", "JF2612310001", "JT01", "8000.00"}}) {
        SCOPED_TRACE(code);
        // Checked first because the class looked up next is dereferenced at once.
        ASSERT_TRUE(FindBillClassEntry(QString::fromLatin1(code)));
        // Built by menu code through Qt's meta-object, with a null parent, so the unique_ptr is
        // the sole owner.
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TTCA007Frm*>(made.get());
        ASSERT_NE(form, nullptr);
        // A form made this way gets its data module by hand, before it is initialized, shown and
        // queried.
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        form->Query(QString());
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2), QString::fromLatin1(total));
        ASSERT_TRUE(editRow(*form, "BlNo", no));
        EXPECT_EQ(form->Subject()->Value(), QString::fromLatin1(subject));
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
}

// A TEST_P suite runs only when instantiated; this line does so for both database backends.
ORVIA_BOTH_BACKENDS(SharedCostTest);

} // namespace
