// Expense accruals as a user enters them: a company's amount accrued on an
// accrual subject for a month, a department's amount spread evenly over its
// employees in use, the save that checks the subject, the total and the month
// already accrued, and the data server keeping an accrual of a month closed
// for business, or one carried into a voucher, as it is.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/accruals/TTCC026Form.h"
#include "modules/ledger/accruals/TTCC026Rule.h"
#include "modules/ledger/accruals/TTCC026_JTFYYEReport.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/core/Currency.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QDate>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Drives the accrual entry form against a seeded database, then reads the tables, the result list
// or the report to see what was kept. SetUp() puts in the companies, departments, employees and
// subjects. A test starts a bill with actAppend, fills it through head() and share() and saves it
// with post(), whose text is empty on success; saved() does all of this for a plain bill. Refusals
// are checked by the message and by what the tables still hold. direct() writes rows behind the
// form's back, so a test can change the data between two steps of the user.
class AccrualTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // The base set-up comes first, since direct() needs its database. A skip or a failed
        // assertion there only leaves that function, so the state has to be asked for before any
        // row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1), "
                              "('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'ZH9', '综合九部', '/D9/', '/综合九部/', 1), ('D8', 'ZH8', '综合八部', '/D8/', '/综合八部/', 1)"));
        // E6 has 0 only in this table; its department row further down stays at 1. Leaving E6 out
        // of the sharing therefore has to look at the employee's own record and not just at the
        // department's list.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1), "
                              "('E8', 'LS8', '李八', 1), ('E7', 'LS7', '李七', 1), ('E6', 'LS6', '李六', 0), ('E5', 'LS5', '李五', 1)"));
        // D9 has E9, E8 and E7 in use; E6 has left the company.
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('E9', 'C9', 'D9', 1), ('E8', 'C9', 'D9', 1), "
                              "('E7', 'C9', 'D9', 1), ('E6', 'C9', 'D9', 1), ('E5', 'C9', 'D8', 1)"));
        // Accrued wages, a parent, with the wages of staff under it.
        direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, StopUseState) "
                              "VALUES ('J1', '91', '计提工资', NULL, '/J1/', 'JTZC', 1), ('J11', '9101', '计提职员工资', 'J1', '/J1/J11/', 'JTZC', 1), "
                              "('J12', '9102', '计提奖金', 'J1', '/J1/J12/', 'JTZC', 1)"));
    }
    // An empty emp or amount leaves that field untouched instead of typing a blank, so a test can
    // leave the amount for actAverage to fill. The amount has to be a text Currency::parse
    // accepts, because the result is dereferenced at once.
    static void share(TTCC026Form& form, const char* dept, const char* emp, const char* amount)
    {
        form.datasetDetail.Append();
        type(form.datasetDetail, "DeptNo", QString::fromLatin1(dept));
        if (*emp) type(form.datasetDetail, "EmpNo", QString::fromLatin1(emp));
        if (*amount) type(form.datasetDetail, "ApportSum", Variant(*Currency::parse(QString::fromLatin1(amount))));
        form.datasetDetail.Post();
    }
    static void head(TTCC026Form& form, const char* company, const char* subject, QDate month)
    {
        type(form, "ComNo", QString::fromLatin1(company));
        type(form, "ChargeSubjectNo", QString::fromLatin1(subject));
        type(form, "OperationDt", Variant(DateTime::fromQDate(month)));
    }
    // Lists the shares in the dataset's own order, so an expected text fixes the order of the rows
    // as well as the amounts. The walk leaves the cursor behind the last row.
    static QString shares(TTCC026Form& form)
    {
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << form.datasetDetail.FieldByName(QStringLiteral("EmpNo")).AsString() + u':' +
                       QString::number(form.datasetDetail.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2);
        return out.join(u',');
    }
    // Enters and saves an accrual of 10.00 on E9; its number.
    QString saved(TTCC026Form& form, const char* company, const char* subject, QDate month)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        head(form, company, subject, month);
        share(form, "D9", "E9", "10");
        // A function with a result cannot use ASSERT, so a failed save does not stop here: the
        // query below would then give the number of an earlier bill, or nothing.
        EXPECT_EQ(post(form), QString());
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TCC026"));
    }
    // Gives the bill's memo and its number of shares, such as "- | 1" for a NULL memo and one
    // share. The outer join with COUNT(L.ID) shows 0 for a bill that lost its shares, where
    // COUNT(*) would show 1. A deleted bill has no row and gives an empty text.
    QString stored(const QString& no)
    {
        return rows(QStringLiteral("SELECT COALESCE(M.Memo, '-'), COUNT(L.ID) FROM TCC026 M LEFT OUTER JOIN TCC027 L ON L.BlNo = M.BlNo "
                                   "WHERE M.BlNo = '%1' GROUP BY M.Memo").arg(no))
            .join(u',');
    }
};

TEST_P(AccrualTest, ADepartmentsAmountGoesEvenlyToItsEmployeesInUseAndTheBillIsSavedAndDeletedWithItsShares)
{
    auto form = make<TTCC026Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("费用计提单"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    head(*form, "C9", "J11", QDate(2026, 3, 1));
    share(*form, "D9", "E9", "");
    // "平均分摊" brings in the department's other employees in use, not the one who left.
    form->DeptSum()->setText(QStringLiteral("100"));
    // 100 / 3 rounds to 33.33 for E9 and E7, and E8 as the last row takes the rest, 100 - 66.66 =
    // 33.34.
    form->Action(QStringLiteral("actAverage"))->Execute();
    EXPECT_EQ(shares(*form), QStringLiteral("E9:33.33,E7:33.33,E8:33.34"));
    share(*form, "D8", "E5", "0");
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TCC026"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("JTF"))) << no.toStdString();
    // The share of nothing is not stored; every share carries the bill's kind.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, DeptNo, EmpNo, CAST(ApportSum * 100 AS INTEGER) FROM TCC027 WHERE BlNo = '%1' ORDER BY EmpNo")
                       .arg(no))
                  .join(u','),
              QStringLiteral("TCC026 | D9 | E7 | 3333,TCC026 | D9 | E8 | 3334,TCC026 | D9 | E9 | 3333"));
    // The typed date is reduced to the month 202603. REA is already there after the save, with no
    // approving step in between; the list shows it as 已审.
    EXPECT_EQ(rows(QStringLiteral("SELECT ComNo, ChargeSubjectNo, AccrualMonth, BlProcStateNo FROM TCC026 WHERE BlNo = '%1'").arg(no)).join(u','),
              QStringLiteral("C9 | J11 | 202603 | REA"));
    form->Query(QString());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2), QStringLiteral("100.00"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ChargeSubjectName")).AsString(), QStringLiteral("计提职员工资"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ExamineStateName")).AsString(), QStringLiteral("已审"));
    // Its departments: the sums of their employees' shares, printed below the bill.
    QStringList departments;
    for (form->DataSetDepartments.First(); !form->DataSetDepartments.Eof(); form->DataSetDepartments.Next())
        departments << form->DataSetDepartments.FieldByName(QStringLiteral("DeptNm")).AsString() + u':' +
                           QString::number(form->DataSetDepartments.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2);
    EXPECT_EQ(departments.join(u','), QStringLiteral("综合九部:100.00"));
    EXPECT_TRUE(printedTables(*form).contains(QStringLiteral("VCC027_1/BLNO"))) << printedTables(*form).join(u' ').toStdString();
    // The kind has no approval of its own: saved, it is ready. The approval filter and a typed number.
    for (const auto& [typed, state, found] : {std::tuple{"", 0, 1}, {"", 1, 1}, {"", 2, 0}, {"ZZ", 0, 0}}) {
        // State index 0 leaves the approval open, 1 asks for approved bills and 2 for the others.
        // A typed number that fits no bill empties the list even with index 0.
        form->QBlNo()->setText(QString::fromLatin1(typed));
        form->QExamineState()->setCurrentIndex(state);
        form->Query(QString());
        EXPECT_EQ(form->datasetResult.RecordCount(), found) << typed << " " << state;
    }
    // The last filter case left the list empty. deleteRow() needs the bill in the list, so the
    // filters are cleared and the list is loaded again.
    form->QBlNo()->clear();
    form->QExamineState()->setCurrentIndex(0);
    form->Query(QString());
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC026 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC027 WHERE BlNo = '%1'").arg(no)), 0);
}

// Checks the splitting rule by itself, without a form. The last share is the total less the
// others, so the shares add up to the total to the cent whatever the rounding did.
TEST_P(AccrualTest, EvenSharesGiveTheLastShareWhatIsLeft)
{
    // 0.25 / 2 = 0.125 rounds to 0.13 and leaves 0.12; 0.01 / 3 rounds to 0.00 twice and leaves
    // the whole cent to the last; -1 / 3 gives -0.33 twice and leaves -0.34. A count of 1 passes
    // the total through.
    const struct {
        const char* total;
        int count;
        const char* shares;
    } cases[] = {
        {"100", 3, "33.33,33.33,33.34"}, {"0.25", 2, "0.13,0.12"}, {"0.01", 3, "0.00,0.00,0.01"}, {"-1", 3, "-0.33,-0.33,-0.34"}, {"7", 1, "7.00"},
    };
    for (const auto& c : cases) {
        QStringList out;
        for (const Currency& s : TTCC026Rule::EvenShares(*Currency::parse(QString::fromLatin1(c.total)), c.count))
            out << QString::number(s.toDouble(), 'f', 2);
        EXPECT_EQ(out.join(u','), QString::fromLatin1(c.shares)) << c.total << " / " << c.count;
    }
}

TEST_P(AccrualTest, ASaveNeedsALeafSubjectThatExistsANonZeroTotalAndAMonthNotYetAccrued)
{
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, StopUseState) "
                          "VALUES ('J13', '9103', '计提福利', 'J1', '/J1/J13/', 'JTZC', 1)"));
    auto form = make<TTCC026Form>(1000, 700);
    // Takes April for C9 on J12. The later case with the same company and subject collides with
    // it, although that one is dated the 30th and this one the 1st.
    const QString first = saved(*form, "C9", "J12", QDate(2026, 4, 1));
    const struct {
        const char* company;
        const char* subject;
        int day;
        const char* amount;
        const char* message;
    } cases[] = {
        {"C9", "J1", 1, "10", "费用计提科目非末级科目，请选择末级科目！"},
        // Removed by someone else after it was chosen.
        {"C9", "J13", 1, "10", "费用计提科目不存在，请选择末级科目！"},
        {"C9", "J11", 1, "0", "请确保至少一个部门的金额不为零。"},
        {"", "J11", 1, "10", "没有填写！"},
        // Any day of the month accrued already.
        {"C9", "J12", 30, "10", "华东九公司在2026-04月份已计提计提奖金"},
        {"C8", "J12", 30, "10", ""},
        {"C9", "J11", 30, "10", ""},
    };
    // The order of the cases matters. The last one uses the company, subject and month of the
    // refused zero total, and its success shows that a refused save does not take up the month.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + c.subject + " " + c.amount);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCC026"));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        head(*form, c.company, c.subject, QDate(2026, 4, c.day));
        // Deleted after head() has typed it, so that the check at the save has to notice that the
        // subject is gone.
        if (QByteArray(c.subject) == "J13") direct(QStringLiteral("DELETE FROM TAC001 WHERE ChargeSubjectNo = 'J13'"));
        share(*form, "D9", "E9", c.amount);
        const QString message = post(*form);
        if (*c.message) EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        else EXPECT_EQ(message, QString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC026")), before + (*c.message ? 0 : 1));
    }
    // The first one itself is edited freely.
    form->Query(QString());
    // This bill is itself the accrual on record for C9, J12 and April, so the check for a month
    // already accrued must not count the bill being saved.
    ASSERT_TRUE(editRow(*form, "BlNo", first.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(stored(first), QStringLiteral("改 | 1"));
}

TEST_P(AccrualTest, TheServerKeepsAnAccrualOfItsCompanysClosedBusinessMonthOrCarriedIntoAVoucherAsItIs)
{
    auto form = make<TTCC026Form>(1000, 700);
    const QString closed = saved(*form, "C9", "J11", QDate(2026, 3, 1));
    const QString posted = saved(*form, "C8", "J11", QDate(2026, 5, 1));
    // Same month as the closed bill but another company: C9's closing of March must not bind C8.
    const QString open = saved(*form, "C8", "J12", QDate(2026, 3, 1));
    // C9 closed March for business; C8 did not, but carried one of its accruals into a voucher.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C9', 2026, 3, 1)"));
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum, OutAccountTypeNo) VALUES ('77', 'TCC026', '%1', 10, '8')").arg(posted));
    form->Query(QString());
    for (const QString& no : {closed, posted, open}) {
        SCOPED_TRACE(no.toStdString());
        const bool kept = no != open;
        ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
        type(*form, "Memo", QStringLiteral("改"));
        const QString message = post(*form);
        if (kept) EXPECT_TRUE(message.contains(no == posted ? QStringLiteral("已出账") : QStringLiteral("已结账"))) << message.toStdString();
        else EXPECT_EQ(message, QString());
        form->Query(QString());
        deleteRow(*form, "BlNo", no.toLatin1().constData());
        // The outcome of the delete is read from the tables. A kept bill shows "- | 1", its memo
        // and its share as first saved; the open one is gone, so the text is empty.
        EXPECT_EQ(stored(no), kept ? QStringLiteral("- | 1") : QString());
        form->Query(QString());
    }
}

TEST_P(AccrualTest, TheAccrualAndItsBalanceReportOpenFromTheirMenuCodes)
{
    for (const char* code : {"TCC026", "ReportTCC026_YE"}) {
        ASSERT_TRUE(FindBillClassEntry(QString::fromLatin1(code))) << code;
        // newInstance() gives null if the class has no invokable constructor taking a QWidget*,
        // and both casts then fail. The unique_ptr owns the object, since it is made without a
        // parent.
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(code))->newInstance(Q_ARG(QWidget*, nullptr)));
        EXPECT_TRUE(qobject_cast<TTCC026Form*>(made.get()) || qobject_cast<TTCC026_JTFYYEReport*>(made.get())) << code;
    }
}

TEST_P(AccrualTest, TheDemoAccrualsListWithTheirTotalsAndJanuarysStaysAsItIsInItsClosedMonth)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    auto form = make<TTCC026Form>(1000, 700);
    form->Query(QString());
    for (const auto& [no, total, state] : {std::tuple{"JTF2601310001", "1000.00", "已审"}, {"JTF2602280001", "1000.00", "未审"}}) {
        SCOPED_TRACE(no);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2), QString::fromLatin1(total));
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ExamineStateName")).AsString(), QString::fromUtf8(state));
    }
    // The head office closed January for business.
    ASSERT_TRUE(editRow(*form, "BlNo", "JTF2601310001"));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已结账")));
    form->Query(QString());
    ASSERT_TRUE(editRow(*form, "BlNo", "JTF2602280001"));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo, COALESCE(Memo, '-') FROM TCC026 ORDER BY BlNo")).join(u','),
              QStringLiteral("JTF2601310001 | -,JTF2602280001 | 改"));
}

TEST_P(AccrualTest, TheBalanceReportSetsTheApprovedClaimsAgainstTheAccrualsUpToTheEndOfTheMonth)
{
    auto form = make<TTCC026Form>(1000, 700);
    saved(*form, "C9", "J11", QDate(2026, 3, 1));
    // Accrued on the last day of April: April's, so within a report to April.
    saved(*form, "C9", "J11", QDate(2026, 4, 30));
    saved(*form, "C9", "J12", QDate(2026, 4, 1));
    saved(*form, "C8", "J11", QDate(2026, 4, 1));
    saved(*form, "C9", "J11", QDate(2026, 5, 1));
    // An approved claim of 4.00 against C9's wages in April; one still being entered does not count.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, BudgetSubjectNo, RenderAccountDt, ExpenseSum, BlProcStateNo, RecManNo) "
                          "VALUES ('BX1', 'BX1', 'C9', 'J11', '2026-04-10 00:00:00.000', 4, 'REA', 'E9'), "
                          "('BX2', 'BX2', 'C9', 'J11', '2026-04-11 00:00:00.000', 2, 'STA', 'E9')"));
    auto report = make<TTCC026_JTFYYEReport>(1000, 700);
    // Runs the report once and gives its lines as company|month|amount. An empty company or
    // subject leaves that filter open.
    const auto run = [&](QDate month, const char* company, const char* subject) {
        report->DateTimePickerTo->setDate(month);
        report->qCom->SetValue(QString::fromLatin1(company));
        // The report is reused, so checks left from the run before would otherwise narrow this
        // one.
        report->ReportSubjectNo2->ClearChecks();
        if (*subject) report->ReportSubjectNo2->SetCheckedIDs(QString::fromLatin1(subject));
        boxes.requests.clear();
        // The spy has to listen before the query starts. wait() then runs the event loop for up to
        // 20 seconds until the report is done.
        QSignalSpy finished(report.get(), &TvqReportFormExtend::reportFinished);
        report->Action(QStringLiteral("actQuery"))->Execute();
        EXPECT_TRUE(finished.wait(20000));
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        QStringList out;
        TDataSet& result = report->ResultDataset;
        for (result.First(); !result.Eof(); result.Next())
            out << result.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() + u'|' + result.FieldByName(QStringLiteral("YearMonth")).AsString() +
                       u'|' + QString::number(result.FieldByName(QStringLiteral("RealJTFYSum")).AsCurrency().toDouble(), 'f', 2);
        return out.join(u',');
    };
    // J11 of C9 up to April: 10.00 of March, 10.00 of April and the claim as -4.00. BX2 is in
    // state STA and stays out, and May's accrual comes too late.
    EXPECT_EQ(run(QDate(2026, 4, 30), "C9", "J11"), QStringLiteral("C9|2026-03|10.00,C9|2026-04|-4.00,C9|2026-04|10.00"));
    // The parent brings its subjects; no company, every company.
    EXPECT_EQ(run(QDate(2026, 4, 1), "", "J1"),
              QStringLiteral("C8|2026-04|10.00,C9|2026-03|10.00,C9|2026-04|-4.00,C9|2026-04|10.00,C9|2026-04|10.00"));
    // In the run before, the 1st of April still brought in the accrual of the 30th, so the chosen
    // date stands for its whole month. Here March leaves only the first accrual, although no
    // subject is set.
    EXPECT_EQ(run(QDate(2026, 3, 31), "C9", ""), QStringLiteral("C9|2026-03|10.00"));
    EXPECT_EQ(report->GridConnect.FieldByName(QStringLiteral("RealJTFYSum")).DisplayLabel(), QStringLiteral("计提余额"));
}

ORVIA_BOTH_BACKENDS(AccrualTest);

} // namespace
