// The credit settings: lines added for many customers in one transaction,
// the server's refusals of audited, used and spent lines and of control
// taken off a customer whose lines bills use, the grant and the cancel of
// credit control, and the form with its batch dialog and hidden launch.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/CreditRoutines.h"
#include "modules/customers/credit/TTAF217Form.h"
#include "modules/customers/credit/TSetCustCredFrom.h"
#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/CustomersModule.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/credit/TTAF217_1Form.h"
#include "modules/customers/credit/TTAF217_3Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/customers/credit/TCreditDepartments.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/rights/TLeastDialog.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/rights/TOperationScope.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

class CreditSettingsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Deleting before inserting works whether or not the counter row exists. New lines are
        // then numbered from 1001, clear of the seeded 501 to 503, and the tests name them by
        // these numbers.
        direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'inc|taf217'"));
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|taf217', 1000)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ExteriorUnitAreaNo, IfCredStandingContl) VALUES ('3', 'U3', '丙公司', 1, 1, 1, '2026-01-01', '71', 1), "
                              "('4', 'U4', '丁公司', 3, 1, 1, '2026-01-01', '71', 0)"));
        // Line 501 of customer 3 audited, 502 used by a bill, 503 used for nothing.
        direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                              "VolidPeriod, StopUseState, AuditState) VALUES ('501', 1, '3', 1000, 30, '2026-12-31', 1, 1), "
                              "('502', 1, '3', 500, 30, '2026-12-31', 1, 0), ('503', 0, '3', 200, 10, '2026-06-30', 1, 0)"));
        direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                              "('TBC003', 'S1', '502', 0.01, 0)"));
    }
    static CreditLineValues values()
    {
        // The leading true ends up as CredStandingTypeMark 1. The amount is parsed from text into
        // a Currency, so the comparison with the stored sum is exact and free of binary rounding.
        return {true, Currency::parse(QStringLiteral("1234.56")).value(), 45, QDate(2026, 9, 30), QStringLiteral("D1,D2"), QString()};
    }
    // Gives the operator exactly the named rights on object 1612 and logs him in. The connection's
    // login and dm's LoginInfo change together, because the server judges the one and the client
    // code reads the other. ASSERT_EQ needs the void return type and leaves this helper alone, not
    // the calling test.
    void logInOperator(std::initializer_list<const char*> handles)
    {
        // Old rights go first, so a second call can also take rights away: after {"201"}, an empty
        // list leaves none.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 1612"));
        for (const char* h : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 1612, '%1')").arg(QLatin1String(h)));
        // The rights version moves on, as a rights procedure moves it: the server reads them again.
        direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
        // The first call writes 1001 and each later one a higher number, so the version differs
        // from the one before at every change of rights.
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', %1)").arg(++m_rightsVersion));
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    }
    int m_rightsVersion = 1000;
    // Returns the text of the refusal, or an empty string when the write went through, so one
    // comparison covers both outcomes.
    QString refusal(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_P(CreditSettingsTest, ABatchAddGivesEachCustomerALineInListOrderUnderControlOrNone)
{
    addCreditLines(dm->DBConn, {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3")}, values(), QStringLiteral("E91"));
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingNo || ':' || CustNo FROM TAF217 WHERE CredStandingNo = '1001'")), QStringLiteral("1001:4"));
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingNo || ':' || CustNo FROM TAF217 WHERE CredStandingNo = '1003'")), QStringLiteral("1003:3"));
    // The digits 101 are three columns side by side: in use 1, audited 0, type mark 1. New lines
    // therefore start in use and unaudited.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(StopUseState) || MIN(AuditState) || MIN(CredStandingTypeMark) || '/' || "
                                  "MIN(WorkoutManNo) || '/' || MIN(OperationDeptList) || '/' || MIN(CredStandingPeriodLimit) "
                                  "FROM TAF217 WHERE CredStandingNo IN ('1001', '1002', '1003')")),
              QStringLiteral("3/101/E91/D1,D2/45"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CredStandingSum FROM TAF217 WHERE CredStandingNo = '1002'")).toCurrency(),
              Currency::parse(QStringLiteral("1234.56")).value());
    // Customer 3 was under control before; 1 and 4 come under it through the lines they were
    // given.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNo IN ('1', '3', '4') AND IfCredStandingContl = 1")), 3);

    // The third number is taken already: nothing of the batch stays.
    direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CustNo, CredStandingSum) VALUES ('1006', '3', 1)"));
    // The first batch set these flags. They are cleared so that the last check can tell a
    // rolled-back flag from one left over.
    direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 0 WHERE CAUnitNo IN ('1', '4')"));
    // The counter stands at 1003, so this batch takes 1004, 1005 and then 1006, which the row
    // above already holds. The failure comes at the last line, after two have been written.
    EXPECT_THROW(addCreditLines(dm->DBConn, {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3")}, values(), QString()), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CredStandingNo IN ('1004', '1005')")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNo IN ('1', '4') AND IfCredStandingContl = 1")), 0);
}

// Whatever the client does, the server refuses these in the batch.
TEST_P(CreditSettingsTest, TheServerRefusesAuditedUsedAndSpentLines)
{
    const struct {
        const char* line;
        const char* mode;
        int handle;
        const char* statement;
        int phrase; // 0: passes
    } cases[] = {
        {"501", "SAVE", 203, "UPDATE TAF217 SET CredStandingSum = 1 WHERE CredStandingNo = '501'", 8202},
        {"501", "DELETE", 204, "DELETE FROM TAF217 WHERE CredStandingNo = '501'", 8203},
        {"502", "DELETE", 204, "DELETE FROM TAF217 WHERE CredStandingNo = '502'", 8065},
        {"502", "STOP", 203, "UPDATE TAF217 SET StopUseState = 0 WHERE CredStandingNo = '502'", 8066},
        {"503", "STOP", 203, "UPDATE TAF217 SET StopUseState = 0 WHERE CredStandingNo = '503'", 0},
        {"503", "SAVE", 203, "UPDATE TAF217 SET CredStandingSum = 300 WHERE CredStandingNo = '503'", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.mode);
        const QString refused = refusal([&] {
            // The scope carries the object and the right of the operation and holds the statements
            // together. When the check throws, commit is never reached, so the statement does not
            // stay.
            TOperationScope scope(dm->DBConn, TOperation::OfObject(CreditObject, c.handle));
            // A deletion is checked before its statement, while the line can still be read. A save
            // or a stop is checked after it, so the check meets the row as written.
            if (QLatin1String(c.mode) == u"DELETE") queueCustomerCheck(dm->DBConn, CreditLineKind, QLatin1String(c.line), QLatin1String(c.mode));
            bills::execute(dm->DBConn, QLatin1String(c.statement), {});
            if (QLatin1String(c.mode) != u"DELETE") queueCustomerCheck(dm->DBConn, CreditLineKind, QLatin1String(c.line), QLatin1String(c.mode));
            scope.commit();
        });
        // The end of the text alone is compared, so whatever stands before the phrase in the
        // exception does not matter. The phrase itself is read from the database instead of being
        // repeated here.
        if (c.phrase) EXPECT_TRUE(refused.endsWith(text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = %1").arg(c.phrase))))
                          << refused.toStdString();
        else EXPECT_EQ(refused, QString());
    }
    // The statements were sent directly, past all client checks, and still both lines are there
    // and 502 is still in use.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CredStandingNo IN ('501', '502')")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT StopUseState FROM TAF217 WHERE CredStandingNo = '502'")), QStringLiteral("1"));
    // A used amount of exactly 0 lets the line stop.
    direct(QStringLiteral("UPDATE TAF218 SET Sum = 0"));
    EXPECT_NO_THROW(setCreditLineInUse(dm->DBConn, QStringLiteral("502"), false));
    EXPECT_EQ(text(QStringLiteral("SELECT StopUseState FROM TAF217 WHERE CredStandingNo = '502'")), QStringLiteral("0"));
}

TEST_P(CreditSettingsTest, ControlComesOffOnlyWithoutUsedLinesAndTheCancelTakesTheLinesWithIt)
{
    direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 1 WHERE CAUnitNo = '4'"));
    direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CustNo, CredStandingSum, StopUseState, AuditState) VALUES ('504', '4', 50, 1, 0)"));
    // Customer 4 alone would pass, but the refusal for customer 3 stops the whole list: both flags
    // are still set afterwards.
    EXPECT_THROW(setCreditControl(dm->DBConn, {{QStringLiteral("3"), false}, {QStringLiteral("4"), false}}), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE IfCredStandingContl = 1")), 2);
    // One call may take control off one customer and put it on another.
    setCreditControl(dm->DBConn, {{QStringLiteral("4"), false}, {QStringLiteral("1"), true}});
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '4'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("1"));

    // Unlike setCreditControl, the cancel also accepts customer 3, whose lines include an audited
    // one and a used one. It deletes the lines and clears the flag in one go.
    cancelCredit(dm->DBConn, {QStringLiteral("3"), QStringLiteral("4")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CustNo IN ('3', '4')")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNo IN ('3', '4') AND IfCredStandingContl = 1")), 0);
}

TEST_P(CreditSettingsTest, TheGrantAndTheCancelNeedTheirRightsOnTheServer)
{
    // Right 201 is enough to grant and not enough to cancel. The routines are called without a
    // form, so the refusals come from below the user interface.
    logInOperator({"201"});
    EXPECT_NO_THROW(grantCredit(dm->DBConn, {QStringLiteral("4")}));
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '4'")), QStringLiteral("1"));
    EXPECT_THROW(cancelCredit(dm->DBConn, {QStringLiteral("3")}), std::exception) << "no 204";
    // All three seeded lines are still there, so the refused cancel has deleted nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CustNo = '3'")), 3);
    // The empty list removes 201 as well, so the grant that passed a moment ago is now refused.
    logInOperator({});
    EXPECT_THROW(grantCredit(dm->DBConn, {QStringLiteral("1")}), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("0"));
}

TEST_P(CreditSettingsTest, TheFormListsTheCustomersLinesAndAddsThroughItsBatchDialog)
{
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    ASSERT_TRUE(form->CustDataSet.Active());
    // Of the units here customer 3 alone is under control, so the list opens on it and shows its
    // three lines.
    EXPECT_EQ(form->CustDataSet.RecordCount(), 1);
    EXPECT_EQ(form->UnitNo, QStringLiteral("3"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("502"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("AlUseSum")).AsCurrency(), Currency::parse(QStringLiteral("0.01")).value());
    // Derived from the bills and not stored: 500 less the 0.01 that bill S1 uses.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("UnUseSum")).AsCurrency(), Currency::parse(QStringLiteral("499.99")).value());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("501"))));
    boxes.requests.clear();
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->Execute() && form->GetFormState() == FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8202")));

    // The dialog asks for the date, then the amount, then the period.
    QStringList asked;
    // Customer 1 is not in the list, as it is not yet under control, but its key in the selection
    // is enough for the batch.
    form->CustSelect()->AddKeyList({QStringLiteral("3"), QStringLiteral("1")});
    // Replaces the modal dialog. btnSaveClick returns the message that stopped it, or an empty
    // text once saved. One field is filled between the clicks, so each answer names the next one
    // missing: date, amount, period, then nothing.
    form->RunBatchDialog = [&](TTAF217_1Form& d) {
        EXPECT_EQ(d.CustNoListBox->count(), 2);
        asked << d.btnSaveClick();
        d.VolidPeriod->setDate(QDate(2026, 10, 1));
        asked << d.btnSaveClick();
        d.CredStandingSum->setText(QStringLiteral("88.5"));
        asked << d.btnSaveClick();
        d.CredStandingPeriodLimit->setText(QStringLiteral("15"));
        asked << d.btnSaveClick();
    };
    form->actPLAppendExecute();
    const QString phrases = QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = %1");
    EXPECT_EQ(asked, QStringList({text(phrases.arg(8155)), text(phrases.arg(8157)), text(phrases.arg(8158)), QString()}));
    // No seeded line has a period of 15, so the count finds the batch's lines alone, one for each
    // of the two customers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CredStandingPeriodLimit = 15 AND CustNo IN ('1', '3')")), 2);
    EXPECT_EQ(form->CustDataSet.RecordCount(), 2) << "customer 1 came under control";
}

TEST_P(CreditSettingsTest, TheBatchDialogOffersTheDepartmentsAndCompaniesOfTheOperatorsRights)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, ListSn, StopUseState) VALUES "
                          "('X1', 'x1', '营销中心', NULL, '/X1/', 1, 1), ('X11', 'x11', '华东销售部', 'X1', '/X1/X11/', 2, 1), "
                          "('X12', 'x12', '华北销售部', 'X1', '/X1/X12/', 3, 1), ('Y1', 'y1', '后勤部', NULL, '/Y1/', 4, 1)"));
    // He may create credit lines for 华东销售部 and 华北销售部 of 营销中心, and for company C91.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (2, 1612, 'C91', 'X11,X12', '-1')"));
    // The login comes before the form and the dialog are made, since the departments and companies
    // offered depend on who is logged in.
    logInOperator({"201", "104"});
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    TTAF217_1Form dialog(*form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("信誉设置  新增"));
    EXPECT_EQ(dialog.OperationCom->LimitIDs(), QStringLiteral("C91"));
    QStringList offered;
    // Runs in place of the modal chooser: it notes every node of the tree and ticks one of them.
    // mrOk makes the dialog take the choice over.
    dialog.RunChooser = [&](TLeastDialog& chooser) {
        for (QTreeWidgetItemIterator it(chooser.Frame->TreeView); *it; ++it) {
            offered << (*it)->text(0);
            if ((*it)->text(0) == u"华东销售部") (*it)->setCheckState(0, Qt::Checked);
        }
        return int(mrOk);
    };
    dialog.DeptListCustomDlg();
    offered.sort();
    // X1 is not among his departments but appears as the parent that X11 and X12 hang from. Y1,
    // which has no allowed department below it, is missing.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("华东销售部"), QStringLiteral("华北销售部"), QStringLiteral("营销中心")}))
        << "the allowed departments with the one above them";
    // The dialog keeps the number to save and shows the name. The parent X1 does not join in when
    // its child is ticked.
    EXPECT_EQ(dialog.DeptNos, QStringLiteral("X11"));
    EXPECT_EQ(dialog.OperationDeptList->text(), QStringLiteral("华东销售部"));
    // Turning numbers into names does not depend on the operator's rights: Y1 was not offered to
    // him but is named here.
    EXPECT_EQ(DepartmentNames(dm->DBConn, QStringLiteral("X12,Y1")), QStringLiteral("华北销售部，后勤部"));
    // Cancelled, the choice stays.
    dialog.RunChooser = [](TLeastDialog&) { return int(mrCancel); };
    dialog.DeptListCustomDlg();
    EXPECT_EQ(dialog.DeptNos, QStringLiteral("X11"));
    // The dialog was built directly and not through the form's batch action, so its customers have
    // to be set by hand before saving.
    dialog.CustNoList = {QStringLiteral("3")};
    dialog.VolidPeriod->setDate(QDate(2026, 10, 1));
    dialog.CredStandingSum->setText(QStringLiteral("10"));
    dialog.CredStandingPeriodLimit->setText(QStringLiteral("5"));
    EXPECT_EQ(dialog.btnSaveClick(), QString());
    // The period of 5 picks out the new line, as customer 3's seeded lines have 30 and 10. The
    // department's number is stored, not its name.
    EXPECT_EQ(text(QStringLiteral("SELECT OperationDeptList FROM TAF217 WHERE CustNo = '3' AND CredStandingPeriodLimit = 5")), QStringLiteral("X11"));
}

TEST_P(CreditSettingsTest, ALineShowsItsDepartmentsByNameAndItsEditChoosesThem)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, ListSn, StopUseState) VALUES "
                          "('X11', 'x11', '华东销售部', NULL, '/X11/', 2, 1), ('X12', 'x12', '华北销售部', NULL, '/X12/', 3, 1)"));
    direct(QStringLiteral("UPDATE TAF217 SET OperationDeptList = 'X11,X12' WHERE CredStandingNo = '503'"));
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("503"))));
    // The table holds the numbers X11,X12; the list's DeptList field shows them as names joined by
    // a full-width comma.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DeptList")).AsString(), QStringLiteral("华东销售部，华北销售部"));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(form->DeptListText->text(), QStringLiteral("华东销售部，华北销售部"));
    // Sets the state of every node, ticked or not, so the result does not depend on what the
    // chooser opened with.
    form->RunChooser = [](TLeastDialog& chooser) {
        for (QTreeWidgetItemIterator it(chooser.Frame->TreeView); *it; ++it)
            (*it)->setCheckState(0, (*it)->text(0) == u"华北销售部" ? Qt::Checked : Qt::Unchecked);
        return int(mrOk);
    };
    form->DeptListCustomDlg();
    EXPECT_EQ(form->DeptListText->text(), QStringLiteral("华北销售部"));
    EXPECT_EQ(post(*form), QString());
    // The choice reaches the table with the post, again as a number: X12 replaces both earlier
    // departments.
    EXPECT_EQ(text(QStringLiteral("SELECT OperationDeptList FROM TAF217 WHERE CredStandingNo = '503'")), QStringLiteral("X12"));
}

TEST_P(CreditSettingsTest, TheGridDialogFillsDownAndSavesEveryRowOrNothing)
{
    auto form = make<TTAF217Form>();
    TTAF217_3Form dialog(*form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置信誉金信息窗"));
    // Keys may arrive quoted, as from a selection list, or bare. LoadRows brings both to the plain
    // number and keeps their order, counted from 1 in RowMark.
    dialog.CustNoList = {QStringLiteral("'3'"), QStringLiteral("'4'"), QStringLiteral("1")};
    dialog.LoadRows();
    TDataSet& rows = dialog.Rows;
    QStringList made;
    for (rows.First(); !rows.Eof(); rows.Next())
        made << rows.FieldByName(QStringLiteral("RowMark")).AsString() + u':' + rows.FieldByName(QStringLiteral("CustNo")).AsString();
    EXPECT_EQ(made, (QStringList{QStringLiteral("1:3"), QStringLiteral("2:4"), QStringLiteral("3:1")})) << "numbers without their quotes";
    const QString missing = text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8159"));
    // Nothing has been filled in yet, so the save stops with the phrase for missing values.
    EXPECT_EQ(dialog.btnSaveClick(), missing);

    // Moves the current row to the one given, counted from 1, and leaves it there. The steps below
    // depend on that position, so a call added between them would change what they do.
    const auto set = [&](int row, const char* field, const Variant& value) {
        rows.SetRecNo(row);
        rows.Edit();
        rows.FieldByName(QLatin1String(field)).SetValue(value);
        rows.Post();
    };
    set(1, "CredStandingTypeMark", Variant(QStringLiteral("1")));
    set(1, "CredStandingSum", Variant(100.5));
    set(1, "VolidPeriod", Variant(DateTime::fromQDate(QDate(2026, 12, 31))));
    set(1, "CredStandingPeriodLimit", Variant(30));
    set(1, "OperationCom", Variant(QStringLiteral("C91")));
    set(2, "CredStandingSum", Variant(7.0));
    // Row 2 is made current with an amount of 7 of its own, which shows that filling down takes
    // row 1 as its source: 7 becomes 100.5, and the current row does not move.
    rows.SetRecNo(2);
    dialog.ActDownFillExecute();
    EXPECT_EQ(rows.RecNo(), 2);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CredStandingSum")).AsFloat(), 100.5) << "the first row's values, not the current one's";
    // "下填" copies the current cell to the rows below only.
    set(2, "CredStandingPeriodLimit", Variant(60));
    set(2, "CredStandingTypeMark", Variant(QStringLiteral("0")));
    // The command works on the selected column and the current row, here row 2 from the last set.
    // Its 60 goes to row 3, while row 1 above keeps 30.
    dialog.Grid->SetSelectedColumn(dialog.Grid->Columns().FindColumnByField(QStringLiteral("CredStandingPeriodLimit")));
    ASSERT_TRUE(dialog.actAppendALLEnabled());
    dialog.actAppendALLExecute();
    QStringList periods;
    for (rows.First(); !rows.Eof(); rows.Next()) periods << rows.FieldByName(QStringLiteral("CredStandingPeriodLimit")).AsString();
    EXPECT_EQ(periods, (QStringList{QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("60")}));

    EXPECT_EQ(dialog.btnSaveClick(), QString());
    // The rows were saved in order as 1001 to 1003, so 1002 is customer 4, with the period and
    // type mark set after the filling down.
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || CredStandingPeriodLimit || '/' || CredStandingTypeMark FROM TAF217 WHERE CredStandingNo = '1002'")),
              QStringLiteral("4/60/0"));
    // Customer 1's row was never typed into. Its company and amount came from row 1 by filling
    // down, and its state is that of a new line: in use and not audited.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CredStandingNo = '1003' AND CustNo = '1' AND OperationCom = 'C91' "
                                   "AND CredStandingSum = 100.5 AND StopUseState = 1 AND AuditState = 0")),
              1);
    // Saving through the grid also puts customers 1 and 4 under control, as the batch add does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE CAUnitNo IN ('1', '4') AND IfCredStandingContl = 1")), 2);
}

TEST_P(CreditSettingsTest, TheGridDialogOffersTheRightsCompaniesWaitsWhileSavingAndEnterWalksTheCells)
{
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (2, 1612, 'C91', '-1', '-1')"));
    // Logging in precedes the form, because the company box takes its limit from the operator's
    // rights.
    logInOperator({"201"});
    auto form = make<TTAF217Form>();
    TTAF217_3Form dialog(*form);
    dialog.CustNoList = {QStringLiteral("3"), QStringLiteral("4")};
    dialog.LoadRows();
    dialog.show();
    TColumn* company = dialog.Grid->Columns().FindColumnByField(QStringLiteral("OperationCom"));
    ASSERT_TRUE(company && company->Editor());
    // The column's editor is created directly, without starting an edit, to look at its limit. The
    // unique_ptr deletes it before the grid goes, and a deleted Qt child leaves its parent by
    // itself, so it is not freed twice.
    std::unique_ptr<QWidget> editor(company->Editor()->Create(dialog.Grid->viewport(), nullptr, QStringLiteral("OperationCom")));
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->LimitIDs(), QStringLiteral("C91"));

    // Enter goes to the row's next cell that takes input; past the last one to the next row's first.
    TDataSet& rows = dialog.Rows;
    rows.First();
    dialog.Grid->SetSelectedColumn(dialog.Grid->Columns().FindColumnByField(QStringLiteral("CredStandingTypeMark")));
    QStringList walked;
    // Five cells of a row take input. From the first, four presses reach the company, the fifth
    // goes on to row 2's first cell, and two more show that the walk continues there.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(dialog.Grid, Qt::Key_Return);
        walked << QString::number(rows.RecNo()) + u':' + dialog.Grid->SelectedColumn()->FieldName();
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("1:CredStandingSum"), QStringLiteral("1:VolidPeriod"),
                                   QStringLiteral("1:CredStandingPeriodLimit"), QStringLiteral("1:OperationCom"),
                                   QStringLiteral("2:CredStandingTypeMark"), QStringLiteral("2:CredStandingSum"),
                                   QStringLiteral("2:VolidPeriod")}));

    // The save runs under the wait box of phrase 8096.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(QStringLiteral("CredStandingTypeMark")).SetValue(Variant(QStringLiteral("1")));
        rows.FieldByName(QStringLiteral("CredStandingSum")).SetValue(Variant(5.0));
        rows.FieldByName(QStringLiteral("VolidPeriod")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 12, 31))));
        rows.FieldByName(QStringLiteral("CredStandingPeriodLimit")).SetValue(Variant(9));
        rows.Post();
    }
    QString waited;
    // The callback stands where the write would be and only notes the box's text, so no line is
    // saved here. An empty return means that the callback raised no error.
    const QString shown = WriteCreditLines(*form, &dialog, [&] {
        if (TWaitBox* box = currentWaitBox()) waited = box->text();
    });
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(waited, text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8096")));
    EXPECT_EQ(currentWaitBox(), nullptr) << "the box goes with the write";
    // The rows are still unsaved after the trial above; this click writes them, and the count of 2
    // shows that they were written once.
    EXPECT_EQ(dialog.btnSaveClick(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CredStandingPeriodLimit = 9 AND CustNo IN ('3', '4')")), 2);
}

// The grant form: uncontrolled customers in use (no supplier, no stopped unit), narrowed by class and name.
TEST_P(CreditSettingsTest, TheGrantFormOffersUncontrolledCustomersByClassAndNameAndGrantsTheChosen)
{
    // Customer 5 differs from the ones offered in being stopped, so it must stay out of the list.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                          "ExteriorUnitAreaNo, IfCredStandingContl) VALUES ('5', 'U5', '戊公司', 1, 0, 1, '2026-01-01', '71', 0)"));
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn) VALUES "
                          "('R1', '行业', NULL, '/R1/', 1), ('K1', '制造业', 'R1', '/R1/K1/', 2)"));
    // Customer 4 is the one unit in class K1, so checking that class must leave it alone in the
    // list.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('L1', '4', 'K1')"));
    auto form = make<TSetCustCredFrom>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("设置授信客户窗"));
    // Reads the offered names afresh at each call and sorts them, so the checks do not depend on
    // the list's order.
    const auto names = [&] {
        QStringList out;
        for (form->AllDataSet.First(); !form->AllDataSet.Eof(); form->AllDataSet.Next())
            out << form->AllDataSet.FieldByName(QStringLiteral("CAUnitNm")).AsString();
        out.sort();
        return out;
    };
    // Units 4 and 1 remain: 3 is already under control, 5 is stopped and 2 is a supplier.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("丁公司"), QStringLiteral("甲公司")}));
    EXPECT_TRUE(form->SelDataSet.IsEmpty());
    ASSERT_TRUE(form->FTreeView->SetClassChecked(QStringLiteral("K1"), true));
    EXPECT_EQ(names(), QStringList{QStringLiteral("丁公司")});
    // The class is unchecked again so that the name filter is tested by itself; customer 1 is not
    // in K1 and would be hidden by it.
    ASSERT_TRUE(form->FTreeView->SetClassChecked(QStringLiteral("K1"), false));
    form->FQNm->setText(QStringLiteral("U1"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("甲公司")}) << "the name box matches codes and names";

    // Moved across and back, a customer is not touched; moved across, it comes under control.
    ASSERT_TRUE(form->AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    form->ActAddExecute();
    ASSERT_TRUE(form->SelDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    form->ActDelExecute();
    // Moving a customer back also takes its key off the list of additions, so confirming later
    // cannot grant it by mistake.
    EXPECT_TRUE(form->AddedKeys.isEmpty());
    ASSERT_TRUE(form->AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    form->ActAddExecute();
    QStringList gridRows;
    // Stands in for the grid dialog and notes the customers it was given. It reports acceptance
    // without saving, so no credit line is written.
    form->RunGridDialog = [&](TTAF217_3Form& grid) {
        for (grid.Rows.First(); !grid.Rows.Eof(); grid.Rows.Next()) gridRows << grid.Rows.FieldByName(QStringLiteral("CustNo")).AsString();
        return int(QDialog::Accepted);
    };
    boxes.requests.clear();
    // Prepares the yes to the question whether credit lines should be added as well; that answer
    // is what opens the grid dialog.
    boxes.answers = {IDOK};
    form->ActOkExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!是否为所设置的授信客户增加信誉金？"));
    EXPECT_EQ(gridRows, QStringList{QStringLiteral("1")});
    EXPECT_EQ(form->SetCustNos, QStringList{QStringLiteral("1")});
    // The control flag is set although the grid saved no line: the grant is complete before the
    // question is asked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE IfCredStandingContl = 1")), 2) << "customers 1 and 3";
    EXPECT_FALSE(form->isVisible()) << "确定 closes the form";
}

// The routine the sales delivery calls: the right on the credit settings first, then only the customers named.
TEST_P(CreditSettingsTest, GrantCreditThroughTheRegistryNeedsTheRightAndTouchesOnlyItsCustomers)
{
    // The routine is looked up by name in the registry, which knows it once the module has
    // registered itself.
    modules::customers::registerCustomersModule();
    const auto* grant = TVQMethodRegist::GetMethod<bool(TvqRootForm*, const QString&)>(u"TSetCustCredFrom.GrantCredit");
    ASSERT_TRUE(grant);
    auto host = make<TTAF217Form>();
    // The operator has a right on the credit settings, but not 201, the one the grant asks for.
    // The call returns false, shows the refusal and leaves the flag alone.
    logInOperator({"104"});
    boxes.requests.clear();
    EXPECT_FALSE((*grant)(host.get(), QStringLiteral("4")));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1127")));
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '4'")), QStringLiteral("0"));

    logInOperator({"201"});
    // Any box that follows is answered with cancel. The routine still returns true and customer 4
    // keeps its control.
    boxes.answers = {IDCANCEL};
    EXPECT_TRUE((*grant)(host.get(), QStringLiteral("4")));
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '4'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE IfCredStandingContl = 1")), 2) << "customers 3 and 4";
}

// Taking customers off control: their open drafts waiting for the credit examination go on first, in the same transaction.
TEST_P(CreditSettingsTest, TheCancelPushesOpenDraftsAndDeletesTheLinesTogetherOrNotAtAll)
{
    // S1 waits (line 502, November); S2 waits but is dated in March, which C91 closed; S3 is past its draft.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo) VALUES "
                          "('TBC003', 'S1', '2026-11-10', 'C91', '3', 'MAK'), ('TBC003', 'S2', '2026-03-05', 'C91', '3', 'MAK'), "
                          "('TBC003', 'S3', '2026-11-11', 'C91', '3', 'STA'), ('TBC003', 'S4', '2026-12-01', 'C91', '3', 'MAK')"));
    // S1's own row comes from SetUp. With these, all four bills wait for the examination, so what
    // separates them is their state and their month.
    direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState) VALUES "
                          "('TBC003', 'S2', '503', 1, 0), ('TBC003', 'S3', '503', 1, 0), ('TBC003', 'S4', '501', 2, 0)"));
    // Closes March 2026 for company C91, the month in which S2 is dated.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('C91', 2026, 3, 1)"));
    const std::vector<PendingDelivery> pending = pendingCreditDeliveries(dm->DBConn, {QStringLiteral("3")});
    // S2 falls out for its closed month and S3 for its state, which leaves S1 and S4.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.front().billNo, QStringLiteral("S1"));
    EXPECT_EQ(pending.front().unitName, QStringLiteral("丙公司"));

    auto form = make<TReSetCustCredFrom>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("取消授信客户窗"));
    ASSERT_EQ(form->AllDataSet.RecordCount(), 1) << "credit customers only";
    // Customer 3 is the single row, so it is the current one and needs no search before it is
    // moved across.
    form->ActAddExecute();
    // Declined, nothing changes and the form stays.
    QStringList listed;
    QStringList names;
    // Looks into the pending dialog and returns without pressing its yes button, which counts as
    // declining. The accepting hooks below also return 0, so it is the button and not the return
    // value that decides.
    form->RunPendingDialog = [&](TvqBaseCustDialog& dialog) {
        if (auto* grid = dialog.findChild<TDBGrid*>(QStringLiteral("GridEmp"))) {
            TDataSet* rows = grid->DataSet();
            for (rows->First(); !rows->Eof(); rows->Next()) listed << rows->FieldByName(QStringLiteral("BlNo")).AsString();
            // One customer's deliveries stand as one group: its name once, no line inside.
            for (int row = 0; row < 2; ++row) {
                // The cells are built by hand and passed to the grid's handler, since nothing is
                // painted here. Row 0 keeps the name and has no line below it; row 1, the last of
                // the group, loses the name and gets the line, noted as "_".
                TCellParams cell;
                cell.column = grid->Columns().FindColumnByField(QStringLiteral("CAUnitNm"));
                cell.row = row;
                cell.text = QStringLiteral("丙公司");
                if (grid->OnGetCellParams) grid->OnGetCellParams(cell);
                names << cell.text + (cell.BottomLine ? QStringLiteral("_") : QString());
            }
        }
        return 0;
    };
    form->ActOkExecute();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("S1"), QStringLiteral("S4")}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("丙公司"), QStringLiteral("_")}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CustNo = '3'")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlNo = 'S1'")), QStringLiteral("MAK"));

    // Without the right to cancel, the server refuses the whole batch: the draft stays a draft.
    logInOperator({"201"});
    form->RunPendingDialog = [](TvqBaseCustDialog& dialog) {
        dialog.btnYesClick();
        return 0;
    };
    boxes.requests.clear();
    form->ActOkExecute();
    EXPECT_FALSE(boxes.requests.isEmpty());
    // Pushing the draft and deleting the lines share one transaction, so the refused deletion also
    // takes back the push.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlNo = 'S1'")), QStringLiteral("MAK"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CustNo = '3'")), 3);

    // The push also needs the right on the deliveries (the approval and stock procedures ask it): the super user here.
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::SuperUserLoginId, seededPassword(1)), 0);
    // dm's LoginInfo has to follow the connection's new login, as the client code reads the user
    // from there. A new form is then made under it.
    dm->LoginInfo.LoginID = seed::seeded::SuperUserLoginId;
    auto again = make<TReSetCustCredFrom>();
    again->ActAddExecute();
    again->RunPendingDialog = [](TvqBaseCustDialog& dialog) {
        dialog.btnYesClick();
        return 0;
    };
    boxes.requests.clear();
    again->ActOkExecute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << "no message on success";
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlNo = 'S1'")), QStringLiteral("REA")) << "no check step for deliveries";
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlNo = 'S4'")), QStringLiteral("REA"));
    // The examination is signed with the current operator's number and, below, a time, as if he
    // had passed the bill himself.
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingExamineState || '/' || CredStandingExamineManNo FROM TAF218 WHERE BlNo = 'S1'")),
              QStringLiteral("1/") + dm->LoginInfo.HandlerNo);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT CredStandingExamineTime FROM TAF218 WHERE BlNo = 'S1'")).isNull());
    // Bill state and examination state are read as one text: S2 is still MAK and still waits with
    // 0.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || (SELECT CredStandingExamineState FROM TAF218 WHERE BlNo = 'S2') FROM TBC003 "
                                  "WHERE BlNo = 'S2'")),
              QStringLiteral("MAK/0"))
        << "the closed month's draft stays";
    // All three lines are gone, including 503, which the untouched draft S2 still names.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE CustNo = '3'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '3'")), QStringLiteral("0"));
    EXPECT_FALSE(again->isVisible());
}

// The query narrows the customers to those with such lines and lists the current one's; reversed bounds stop it.
TEST_P(CreditSettingsTest, TheQueryNarrowsTheCustomersAndTheirLinesAndRefusesReversedBounds)
{
    // Customer 1 gets one stopped line of 50 that ends on 30 June at 18:00. It lies outside the
    // amounts and the kind asked of customer 3, and its hour tests the end day.
    direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 1 WHERE CAUnitNo = '1'"));
    direct(QStringLiteral("INSERT INTO TAF217 (CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, "
                          "VolidPeriod, StopUseState, AuditState) VALUES ('504', 1, '1', 50, 5, '2026-06-30 18:00:00', 0, 0)"));
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    ASSERT_EQ(form->CustDataSet.RecordCount(), 2);
    const QString phrase = QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = %1");
    // A case fills the query boxes through set and names the customers and lines expected, or the
    // phrase of the refusal; 0 means that the query goes through.
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList customers, lines;
        int refused;
        const char* linesOf = nullptr; // the customer whose lines are read; none: the first one's
    };
    // The form keeps its boxes from one query to the next, so each case starts from a cleared
    // state. Button 0 sets no limit, and a date box at its minimum counts as empty.
    const auto reset = [&] {
        form->QTypeMark->button(0)->setChecked(true);
        form->QCustState->button(0)->setChecked(true);
        for (QLineEdit* e : {form->QSumFrom, form->QSumTo, form->QPeriodFrom, form->QPeriodTo}) e->clear();
        for (QDateEdit* d : {form->QVolidFrom, form->QVolidTo}) d->setDate(d->minimumDate());
    };
    const Case cases[] = {
        {"temporary", [&] { form->QTypeMark->button(2)->setChecked(true); }, {"3"}, {"503"}, 0},
        {"amounts 100 to 600", [&] { form->QSumFrom->setText("100"); form->QSumTo->setText("600"); }, {"3"}, {"502", "503"}, 0},
        {"decimal bounds, equal", [&] { form->QSumFrom->setText("50.00"); form->QSumTo->setText("50"); }, {"1"}, {"504"}, 0},
        {"the whole end day", [&] { form->QVolidTo->setDate(QDate(2026, 6, 30)); }, {"1", "3"}, {"504"}, 0},
        {"the whole end day, the other customer", [&] { form->QVolidTo->setDate(QDate(2026, 6, 30)); }, {"1", "3"}, {"503"}, 0, "3"},
        {"stopped lines", [&] { form->QCustState->button(2)->setChecked(true); }, {"1"}, {"504"}, 0},
        {"amounts reversed", [&] { form->QSumFrom->setText("600"); form->QSumTo->setText("100"); }, {}, {}, 8062},
        {"periods reversed", [&] { form->QPeriodFrom->setText("30"); form->QPeriodTo->setText("10"); }, {}, {}, 8063},
        {"dates reversed", [&] { form->QVolidFrom->setDate(QDate(2026, 7, 1)); form->QVolidTo->setDate(QDate(2026, 6, 1)); }, {}, {}, 8064},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.requests.clear();
        int asked = 0;
        // Takes the place of the query dialog: it clears the boxes, fills them for the case and
        // posts. A refused condition leaves the form in query input, so it is cancelled there;
        // otherwise the next case could not start a query.
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            ++asked;
            reset();
            c.set();
            form->Action(QStringLiteral("actPost"))->Execute();
            if (form->GetFormState() == FormStates::QueryInput) form->Action(QStringLiteral("actCancel"))->Execute();
            return int(mrOk);
        };
        ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
        // The dialog may open after Execute has returned, so the test waits until the hook has run
        // once and the form has left query input.
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
        if (c.refused) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, text(phrase.arg(c.refused)));
            // A refused query yields no list to compare, so the case ends with its message.
            continue;
        }
        QStringList customers, lines;
        for (form->CustDataSet.First(); !form->CustDataSet.Eof(); form->CustDataSet.Next())
            if (const QString u = form->CustDataSet.FieldByName(QStringLiteral("CAUnitNo")).AsString(); !customers.contains(u)) customers << u;
        // The walk above ended past the last row, so a customer must be made current again before
        // its lines are read. With a single customer expected, the search for customer 1 may fail,
        // and the next line takes the first row instead.
        ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(c.linesOf ? c.linesOf : "1"))) ||
                    c.customers.size() == 1);
        if (c.customers.size() == 1) form->CustDataSet.First();
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            lines << form->datasetResult.FieldByName(QStringLiteral("CredStandingNo")).AsString();
        customers.sort();
        lines.sort();
        EXPECT_EQ(customers, c.customers);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_P(CreditSettingsTest, TheListChoicesFilterLinesAndCustomersAndALinesBillsShowInTheirDialog)
{
    direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 1 WHERE CAUnitNo = '1'"));
    // With 503 stopped, customer 3 has one line for each mix needed: 501 in use and audited, 502
    // in use and not audited, 503 stopped.
    direct(QStringLiteral("UPDATE TAF217 SET StopUseState = 0 WHERE CredStandingNo = '503'"));
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    const auto lines = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("CredStandingNo")).AsString();
        out.sort();
        return out;
    };
    // Clicks a radio button and waits up to five seconds, as the list may be filtered a little
    // later than the click. The condition walks the list anew at each try.
    const auto choose = [&](QButtonGroup* group, int id, const QStringList& expected) {
        group->button(id)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines() == expected; }, 5000)) << lines().join(u',').toStdString();
    };
    choose(form->StopUseStateRadio, 2, {QStringLiteral("503")});
    choose(form->StopUseStateRadio, 1, {QStringLiteral("501"), QStringLiteral("502")});
    choose(form->AuditRadio, 1, {QStringLiteral("501")});
    choose(form->AuditRadio, 2, {QStringLiteral("502")});

    // The bills of a line, with its amounts above them.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("502"))));
    QStringList bills;
    QString sums;
    // Reads the dialog's parts by object name in place of showing it: the label with the sums and
    // the grid of the bills.
    form->RunBillsDialog = [&](TvqBaseCustDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("信誉金对应销货单"));
        sums = dialog.findChild<QLabel*>(QStringLiteral("LineSums"))->text();
        TDataSet* rows = dialog.findChild<TDBGrid*>(QStringLiteral("GridBl"))->DataSet();
        for (rows->First(); !rows->Eof(); rows->Next()) bills << rows->FieldByName(QStringLiteral("BlNo")).AsString();
    };
    form->ActViewTBC003Execute();
    EXPECT_EQ(bills, QStringList{QStringLiteral("S1")});
    EXPECT_TRUE(sums.startsWith(QStringLiteral("  信誉金额:"))) << sums.toStdString();
    EXPECT_TRUE(sums.contains(QStringLiteral("已用:"))) << sums.toStdString();

    // The box over the check column ticks every customer, or none.
    auto* all = form->CustGrid->findChild<QCheckBox*>(QStringLiteral("chkVQIfCheckAll_1"));
    ASSERT_TRUE(all);
    all->setChecked(true);
    // Both controlled customers, 1 and 3, are selected by the one box, and clearing it selects
    // none.
    EXPECT_EQ(form->CustSelect()->SelectedCount(), 2);
    all->setChecked(false);
    EXPECT_EQ(form->CustSelect()->SelectedCount(), 0);

    // The name filter: every word in the name, or in the code; a quote is only a quote.
    const auto customers = [&] {
        QStringList out;
        for (form->CustDataSet.First(); !form->CustDataSet.Eof(); form->CustDataSet.Next())
            if (const QString u = form->CustDataSet.FieldByName(QStringLiteral("CAUnitNo")).AsString(); !out.contains(u)) out << u;
        out.sort();
        return out;
    };
    // "u1" finds the code U1 in spite of its case, and "U 3" is two words that both occur in U3.
    // The text with a quote and a percent sign matches nothing and breaks nothing, and the empty
    // text brings both customers back.
    for (const auto& [typed, expected] : {std::pair{"丙", QStringList{"3"}}, {"u1", QStringList{"1"}}, {"U 3", QStringList{"3"}},
                                         {"O'B%", QStringList{}}, {"", QStringList{"1", "3"}}}) {
        form->CustFilter->setText(QString::fromUtf8(typed));
        // Setting the text from code does not make a line edit report the end of editing, so the
        // signal the filter waits for is sent by hand.
        emit form->CustFilter->editingFinished();
        EXPECT_TRUE(QTest::qWaitFor([&] { return customers() == expected; }, 5000)) << typed << ": " << customers().join(u',').toStdString();
    }
}

TEST_P(CreditSettingsTest, ControlFlagsAreEditedInTheListAndWrittenTogetherAndALinesKindFollowsItsRadio)
{
    direct(QStringLiteral("UPDATE TAF071 SET IfCredStandingContl = 1 WHERE CAUnitNo IN ('1', '4')"));
    auto form = make<TTAF217Form>();
    form->ObjectNo = CreditObject;
    form->EditControlFlags();
    EXPECT_TRUE(form->CustDataSet.FieldByName(QStringLiteral("IfCredStandingContl")).Visible());
    // Customer 3's lines are used by a bill: its flag stays.
    ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetControlFlag(false));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8071")));
    EXPECT_TRUE(form->CustDataSet.FieldByName(QStringLiteral("IfCredStandingContl")).AsBoolean());
    ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    EXPECT_TRUE(form->SetControlFlag(false));
    // The title's first click sets every flag, its second clears those it may.
    form->ToggleAllControlFlags();
    ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    EXPECT_TRUE(form->CustDataSet.FieldByName(QStringLiteral("IfCredStandingContl")).AsBoolean());
    form->ToggleAllControlFlags();
    // The list holds the changes while the table still has the old value; they reach it together
    // with ActOkSetExecute.
    EXPECT_EQ(text(QStringLiteral("SELECT IfCredStandingContl FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("1")) << "nothing written yet";
    boxes.requests.clear();
    form->ActOkSetExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 8069")));
    // The query finds three customers, but text yields the first row, customer 1. The count below
    // covers the other two.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo || ':' || IfCredStandingContl FROM TAF071 WHERE CAUnitNo IN ('1', '3', '4') ORDER BY CAUnitNo")),
              QStringLiteral("1:0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF071 WHERE IfCredStandingContl = 1")), 1) << "customer 3 alone";
    // The flag column goes back into hiding once the changes are written, which ends the editing.
    EXPECT_FALSE(form->CustDataSet.FieldByName(QStringLiteral("IfCredStandingContl")).Visible());

    // The kind of a line is its radio's.
    ASSERT_TRUE(form->CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("3"))));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CredStandingNo"), Variant(QStringLiteral("503"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_TRUE(form->TemporaryRadio->isChecked());
    EXPECT_FALSE(form->CustGrid->isEnabled()) << "the customer stays while a line is entered";
    form->FixedRadio->setChecked(true);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CredStandingTypeMark FROM TAF217 WHERE CredStandingNo = '503'")), QStringLiteral("1"));
    // After the post the customer list can be used again; it was locked so that the line could not
    // change its customer while being entered.
    EXPECT_TRUE(form->CustGrid->isEnabled());
}

TEST_P(CreditSettingsTest, TheHiddenLaunchStaysUnseenAndClosesItself)
{
    // Built by hand so that the mode and the preset customer are in place before show(), the call
    // that starts the launch.
    auto form = std::make_unique<TTAF217Form>();
    form->setDataModule(dm.get());
    form->Initialize();
    form->HiddenAppendMode = true;
    form->PresetCustNos = {QStringLiteral("4")};
    // Starts as true, so the check also fails if the hook never runs. Unseen means a right edge
    // left of the screen's origin, or no width.
    bool seen = true;
    form->RunBatchDialog = [&](TTAF217_1Form& d) {
        seen = form->geometry().right() >= 0 && form->width() > 0;
        EXPECT_EQ(d.CustNoList, QStringList({QStringLiteral("4")}));
        auto* customer = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("CustNo")));
        ASSERT_TRUE(customer);
        EXPECT_EQ(customer->DispatchCode(), QStringLiteral("TAF071_2")) << "every customer in the hidden launch";
    };
    form->show();
    EXPECT_FALSE(seen);
    // show() has run the batch dialog and closed the form by the time it returns.
    EXPECT_FALSE(form->isVisible());
}

TEST_P(CreditSettingsTest, TheActionsThatGoTogetherShowTogether)
{
    // Opened as the menu opens it: the rights of its object, then SetPope.
    struct Opened : TTAF217Form {
        using TTAF217Form::SetPope;
    };
    // The order matters: the rights are taken over before Initialize and SetPope, which settle
    // what the actions show, and the form is shown last.
    const auto opened = [&] {
        auto form = std::make_unique<Opened>();
        form->setDataModule(dm.get());
        form->ObjectNo = CreditObject;
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(CreditObject));
        form->Initialize();
        form->SetPope();
        form->show();
        return form;
    };
    // Asks the five actions in a fixed order, so the result can be compared as one text.
    const auto shown = [](TTAF217Form& form) {
        QStringList out;
        for (const char* name : {"actAppend", "ActSetCont", "actReSetCont", "ActionDyAudit", "ActCancelAudit"})
            if (form.Action(QLatin1String(name))->isVisible()) out << QLatin1String(name);
        return out.join(u',');
    };
    logInOperator({"201"});
    EXPECT_EQ(shown(*opened()), QStringLiteral("actAppend,ActSetCont,actReSetCont")) << "取消授信客户 follows 添加授信客户";
    // Right 204 allows the cancel on the server, but without 201 the action for it stays hidden
    // here. The two audit actions appear together.
    logInOperator({"204", "223"});
    EXPECT_EQ(shown(*opened()), QStringLiteral("ActionDyAudit,ActCancelAudit"));
}

} // namespace

// Runs each test above on both backends, so the SQL written in them has to be valid for either
// one.
ORVIA_BOTH_BACKENDS(CreditSettingsTest);
