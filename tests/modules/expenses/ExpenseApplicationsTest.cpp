// Expense applications as a user enters them: an amount on an expense
// subject, or by receipts, the subject's bill types as lines whose amounts
// make the applied amount. The save refuses what is not a positive amount or
// lacks the application's subject, employee, department or date; the list
// shows what the claims charged to an application used of it.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/applications/TTCA027Form.h"
#include "platform/core/Currency.h"
#include "platform/ui/Edits.h"
#include "tests/support/LogIn.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Drives the expense application form against departments, employees, subjects and bill types it
// inserts itself, then reads the form's datasets and the saved tables back. A test typically calls
// start to append and fill an application, may tick the receipts box so that lines carry the
// amount, posts, and takes the saved number from newest. The form and the SQL checks share one
// database, so rows saved earlier in a test count in its later queries. The last test also changes
// the login, which TearDown puts back.
class ExpenseApplicationsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A return or skip inside the base SetUp does not end this one, so without the check the
        // inserts would run with no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        // In these tables StopUseState 1 marks a row in use and 0 a stopped one, the reverse of
        // what the column name suggests.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'ZH9', '综合九部', '/D9/', '/综合九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1)"));
        direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, "
                              "BudgetContlMark, StopUseState) VALUES ('F1', 'F01', '差旅费', NULL, '/F1/', 'FYZC', 0, 1), "
                              "('F2', 'F02', '招待费', NULL, '/F2/', 'FYZC', 0, 1)"));
        // Travel carries three bill types in use and one stopped; entertainment one.
        direct(QStringLiteral("INSERT INTO TAC004 (BillTypeNo, BillTypeCode, BillTypeName, StopUseState) VALUES ('01', '01', '车船票', 1), "
                              "('02', '02', '住宿票', 1), ('03', '03', '普通发票', 1), ('04', '04', '旧票', 0)"));
        // F1 is linked to the stopped type 04 as well, so its absence from the lines shows that
        // the stop mark is honoured and not that a link is lacking. F2 shares only type 03 with
        // F1, which gives a change of subject one line to keep.
        direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType) VALUES ('F1', '01', 'FYZC'), ('F1', '02', 'FYZC'), "
                              "('F1', '03', 'FYZC'), ('F1', '04', 'FYZC'), ('F2', '03', 'FYZC')"));
    }
    // A new application of E9 of D9 on the subject, of the amount.
    static void start(TTCA027Form& form, const char* subject, const char* amount)
    {
        // Leaves the new application unposted, so the caller can still tick the receipts box or
        // change fields. A null subject or amount is not typed at all, which is a different case
        // from typing "0". The amount text must parse, because the result of parse is dereferenced
        // unchecked.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "DeptNo", QStringLiteral("D9"));
        type(form, "EmpNo", QStringLiteral("E9"));
        if (amount) type(form, "ApplySum", Variant(*Currency::parse(QString::fromLatin1(amount))));
        if (subject) type(form, "PayoutSubjectNo", QString::fromLatin1(subject));
    }
    // The lines shown, as "type name:amount" ("-" for none).
    static QString lines(TTCA027Form& form)
    {
        // The walk leaves the detail dataset at its end, so a test has to Locate a line again
        // before typing into it. A null amount prints as "-", while a stored zero would print as
        // "0.00".
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next()) {
            const TField& sum = form.datasetDetail.FieldByName(QStringLiteral("Sum"));
            out << form.datasetDetail.FieldByName(QStringLiteral("BillTypeName")).AsString() + u':' +
                       (sum.IsNull() ? QStringLiteral("-") : QString::number(sum.AsCurrency().toDouble(), 'f', 2));
        }
        return out.join(u',');
    }
    // Reads the open master record, not the table, so it shows the total before any save.
    static QString applied(TTCA027Form& form) { return QString::number(form.datasetMaster.FieldByName(QStringLiteral("ApplySum")).AsCurrency().toDouble(), 'f', 2); }
    // Takes the highest number in text order, which is the latest only while numbers are issued
    // ascending. Call it right after the post it is meant for, before another application is
    // saved.
    QString newest() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCA027")); }
    void TearDown() override
    {
        // dm may be null when SetUp stopped early. Logging in as 1 again comes before the base
        // TearDown, so that one does not run under the restricted operator.
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        ModuleFormsTest::TearDown();
    }
};

TEST_P(ExpenseApplicationsTest, ByReceiptsTheSubjectsBillTypesBecomeLinesWhoseAmountsMakeTheApplicationAndPlainOneKeepsNoLines)
{
    auto form = make<TTCA027Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出申请单"));
    start(*form, "F1", "500");
    // By receipts: the three bill types in use, the first with the amount typed, which stays.
    form->chKBillPay()->click();
    // The 500 typed before the tick moves to the first line and the other two stay null, so the
    // sum of the lines is still 500.
    EXPECT_EQ(lines(*form), QStringLiteral("车船票:500.00,住宿票:-,普通发票:-"));
    EXPECT_EQ(applied(*form), QStringLiteral("500.00"));
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("02"))));
    type(form->datasetDetail, "Sum", Variant(*Currency::parse(QStringLiteral("200.125"))));
    form->datasetDetail.Post();
    // 500 + 200.125 = 700.125, which reads 700.13 at two decimals.
    EXPECT_EQ(applied(*form), QStringLiteral("700.13"));
    // Another subject keeps only the lines of its types; a line of nothing goes at the next refill.
    type(*form, "PayoutSubjectNo", QStringLiteral("F2"));
    // Types 01 and 02 do not belong to F2, so their lines go together with their amounts; only 03
    // is common to both subjects.
    EXPECT_EQ(lines(*form), QStringLiteral("普通发票:-"));
    type(*form, "PayoutSubjectNo", QStringLiteral("F1"));
    EXPECT_EQ(lines(*form), QStringLiteral("普通发票:-,车船票:-,住宿票:-"));
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("01"))));
    type(form->datasetDetail, "Sum", Variant(Currency::fromInt(300)));
    form->datasetDetail.Post();
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("02"))));
    type(form->datasetDetail, "Sum", Variant(Currency()));
    form->datasetDetail.Post();
    form->RefillBillDetail();
    EXPECT_EQ(lines(*form), QStringLiteral("普通发票:-,车船票:300.00"));
    EXPECT_EQ(applied(*form), QStringLiteral("300.00"));
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    ASSERT_TRUE(no.startsWith(QStringLiteral("SQ"))) << no.toStdString();
    // Amounts are compared as whole hundredths, 300.00 as 30000, so the text does not depend on
    // how a backend prints decimals.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, DeptNo, EmpNo, PayoutSubjectNo, CAST(ApplySum * 100 AS INTEGER), BlProcStateNo, BlActStateNo "
                                  "FROM TCA027 WHERE BlNo = '%1'").arg(no)).join(u','),
              QStringLiteral("TCA027 | D9 | E9 | F1 | 30000 | REA | Active"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, RowNo, BillTypeNo, CAST(COALESCE(Sum, -1) * 100 AS INTEGER) FROM TCA028 WHERE BlNo = '%1' "
                                  "ORDER BY RowNo").arg(no)).join(u','),
              QStringLiteral("TCA027 | 1 | 03 | -100,TCA027 | 2 | 01 | 30000"));

    // Opened again it is by receipts; made a plain amount, its lines go with the save.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
    EXPECT_TRUE(form->chKBillPay()->isChecked());
    // The click toggles the box, so it means "plain amount" only because the box was just found
    // ticked. It comes before the 450 is typed, since by receipts the lines make the amount.
    form->chKBillPay()->click();
    type(*form, "ApplySum", Variant(Currency::fromInt(450)));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA028 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ApplySum AS INTEGER) FROM TCA027 WHERE BlNo = '%1'").arg(no)), QStringLiteral("450"));
}

TEST_P(ExpenseApplicationsTest, AnApplicationIsSavedOnlyWithAPositiveAmountAndItsRequiredFields)
{
    auto form = make<TTCA027Form>(1000, 700);
    // A null subject or amount is left untyped, and an empty message means that the save must
    // succeed. The two F1 cases differ only in lineCheck: the 80 lands on the first line and two
    // lines stay null, which is refused with the check on and accepted with it off.
    const struct {
        const char* subject;
        const char* amount;
        bool byReceipts, lineCheck;
        const char* message;
    } cases[] = {
        {"F2", "0", false, false, "申请金额必须大于零"},
        {"F2", "-5", false, false, "申请金额必须大于零"},
        {"F2", nullptr, false, false, "申请金额必须大于零"},
        // By receipts with nothing on the lines the amount is 0.
        {"F2", nullptr, true, false, "申请金额必须大于零"},
        {nullptr, "80", false, false, "没有填写"},
        {"F2", "80", false, false, ""},
        // Checked line by line, a line needs its amount.
        {"F1", "80", true, true, "不能为空"},
        {"F1", "80", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject ? c.subject : "-") + " " + (c.amount ? c.amount : "-") + (c.byReceipts ? " receipts" : "") +
                     (c.lineCheck ? " checked" : ""));
        // The update sets the switch for this case whether the previous one left it on or off. A
        // row is inserted only when the check is wanted and none exists.
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '78'").arg(c.lineCheck ? 1 : 0));
        if (c.lineCheck && count(QStringLiteral("SELECT COUNT(*) FROM TAS115 WHERE FunctionNo = '78'")) == 0)
            direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('78', '支出申请按票据检查', 1)"));
        // The client reads the switches afresh, as after a new login.
        dm->DataSetTAS115.Close();
        // Counted afresh for each case, because the accepted ones add a row that later cases would
        // otherwise see as their own.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCA027"));
        // One form serves all the cases, so appending also has to work straight after a refused
        // save.
        start(*form, c.subject, c.amount);
        if (c.byReceipts) form->chKBillPay()->click();
        const QString message = post(*form);
        if (*c.message) EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        else EXPECT_EQ(message, QString());
        // A refusal must leave no row behind, not merely show its message.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA027")), before + (*c.message ? 0 : 1));
    }
}

TEST_P(ExpenseApplicationsTest, TheListShowsWhatClaimsInForceUsedOfAnApplicationAndIsQueriedByANumberAloneOrByDaysAndAmounts)
{
    auto form = make<TTCA027Form>(1000, 700);
    start(*form, "F2", "400");
    ASSERT_EQ(post(*form), QString());
    // Taken before the second application is saved, since newest would then return the other
    // number.
    const QString no = newest();
    start(*form, "F2", "100");
    ASSERT_EQ(post(*form), QString());
    // Claims charged to the first: 100 in force counts, 50 not yet submitted does not.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                          "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES "
                          "('BX01', 'BX01', 'D9', 'E9', '%1', 'TCA027', 'F2', 'YG', 'E9', 100, 'REA', 'Active'), "
                          "('BX02', 'BX02', 'D9', 'E9', '%1', 'TCA027', 'F2', 'YG', 'E9', 50, 'MAK', 'Active')").arg(no));
    form->QBlNo()->setText(no);
    form->Query(QString());
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("ExpensedSum")).AsCurrency().toDouble(), 'f', 2), QStringLiteral("100.00"));
    // 400 applied less the 100 of BX01 leaves 300, and the rate is the fraction 100 / 400 = 0.25,
    // not a percentage. Counting BX02 too would give 250 and 0.375.
    EXPECT_EQ(QString::number(form->datasetResult.FieldByName(QStringLiteral("RemainBudgetSum")).AsCurrency().toDouble(), 'f', 2), QStringLiteral("300.00"));
    EXPECT_DOUBLE_EQ(form->datasetResult.FieldByName(QStringLiteral("DoRate")).AsFloat(), 0.25);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ChargeSubjectName")).AsString(), QStringLiteral("招待费"));
    // Without a number the days and the amounts decide; a number alone decides whatever else is chosen.
    form->QBlNo()->clear();
    form->QueryDays()[0]->setDate(QDate(2001, 1, 1));
    form->QueryDays()[1]->setDate(QDate(2001, 1, 31));
    form->Query(QString());
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    // The days of January 2001 are still set, so the one hit shows that the number overrides them.
    // It also shows that the last four characters are enough to find an application.
    form->QBlNo()->setText(no.right(4));
    form->Query(QString());
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    form->QBlNo()->clear();
    // Only the end day is cleared; the start in 2001 stays and admits both applications.
    form->QueryDays()[1]->clearDate();
    // The applications are of 400 and 100. Both bounds are inclusive: "100" to "400" finds two,
    // and 400.01 finds none. Text that is no amount, such as "abc", sets no bound.
    for (const auto& [from, to, found] : {std::tuple{"150", "", 1}, {"", "100", 1}, {"100", "400", 2}, {"abc", "", 2}, {"400.01", "", 0}}) {
        form->QApplySumFrom()->setText(QString::fromLatin1(from));
        form->QApplySumTo()->setText(QString::fromLatin1(to));
        form->Query(QString());
        EXPECT_EQ(form->datasetResult.RecordCount(), found) << from << " " << to;
    }
    // The last round's lower bound of 400.01 matches nothing, so it must go before a zero count
    // can say anything about the number.
    form->QApplySumFrom()->clear();
    form->QApplySumTo()->clear();
    // A typed quote is part of the number looked for, not of the statement.
    form->QBlNo()->setText(QStringLiteral("SQ' OR '1'='1"));
    form->Query(QString());
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
}

TEST_P(ExpenseApplicationsTest, TheDemoApplicationsOpenFromTheMenuCodeAndTheOneByReceiptsOpensByReceipts)
{
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    // Checked first because the entry is dereferenced next; it is there through
    // registerExpensesModule in SetUp.
    ASSERT_TRUE(FindBillClassEntry(QStringLiteral("TCA027")));
    // The form is built through its meta-object, as from a menu code. With no parent given, the
    // unique_ptr is the sole owner, and a failed construction yields null, which the assertion on
    // the cast catches.
    std::unique_ptr<QObject> made(GetBillClass(QStringLiteral("TCA027"))->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TTCA027Form*>(made.get());
    ASSERT_NE(form, nullptr);
    // The data module has to be set before Initialize, which prepares the form for use with it.
    form->setDataModule(dm.get());
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    form->QBlNo()->setText(QStringLiteral("SQ2612"));
    form->Query(QString());
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    ASSERT_TRUE(editRow(*form, "BlNo", "SQ2612060001"));
    EXPECT_TRUE(form->chKBillPay()->isChecked());
    EXPECT_EQ(lines(*form), QStringLiteral("住宿票:300.00")); // bill type 02 is named by the fixture
    // Ends the edit begun by editRow before the form is destroyed.
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ExpenseApplicationsTest, AnOperatorSavesApplicationsOnlyWithTheOperationsOfTheApplicationKind)
{
    for (const char* handle : {"104", "201"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '%1' FROM TAS030 WHERE BlKindNo = 'TCA027'")
                   .arg(QLatin1String(handle)));
    // Both sides must change together: logIn switches the connection's login, while LoginInfo is
    // what the client holds. The grants above are inserted beforehand, still under login 1.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    dm->LoginInfo.HandlerNo = QStringLiteral("0002");
    auto form = make<TTCA027Form>(1000, 700);
    start(*form, "F1", "120");
    form->chKBillPay()->click();
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    // The employee typed is E9, so 0002 can only come from the login's HandlerNo.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TCA027 WHERE BlNo = '%1'").arg(no)), QStringLiteral("0002"));
    // All three lines of F1 are stored, although only the first has an amount.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA028 WHERE BlNo = '%1'").arg(no)), 3);
    // Without the right of changing, the server refuses a crafted change of the application or its lines.
    for (const char* change : {"UPDATE TCA027 SET ApplySum = 1 WHERE BlNo = :No", "DELETE FROM TCA028 WHERE BlNo = :No"})
        EXPECT_THROW(bills::execute(dm->DBConn, QString::fromLatin1(change), {{QStringLiteral("No"), Variant(no)}}), Exception) << change;
    // One arg call fills both %1 places, as QString replaces every occurrence of the same marker.
    // 120 and 3 show that neither refused statement changed anything.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(ApplySum AS INTEGER), (SELECT COUNT(*) FROM TCA028 WHERE BlNo = '%1') FROM TCA027 WHERE BlNo = '%1'")
                       .arg(no)).join(u','),
              QStringLiteral("120 | 3"));
}

// TEST_P bodies do not run by themselves; this instantiates them for the backends.
ORVIA_BOTH_BACKENDS(ExpenseApplicationsTest);

} // namespace
