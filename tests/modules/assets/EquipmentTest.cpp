// Equipment kept piece by piece: a registration bill makes one numbered piece
// per unit of its rows and keeps them in step with the rows; the pieces are
// issued to employees and returned.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/equipment/TTCD003_1Form.h"
#include "modules/assets/equipment/TTCD003_2DetailFrm.h"
#include "modules/assets/equipment/TTCD003_2Form.h"
#include "modules/assets/equipment/TTCD003_CardExForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "modules/assets/equipment/TTCD007Form.h"
#include "modules/assets/picker/TSelectBankrollDialog.h"
#include "modules/assets/picker/TUnitPicking.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "framework/controls/TSelectItems.h"
#include "modules/assets/codes/TTAD040_1Form.h"
#include "modules/assets/types/TTAC042Form.h"
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "framework/forms/sheet/TSaveForm.h"
#include "platform/ui/grid/DBGrid.h"
#include "modules/assets/reports/TEquipmentReports.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include <QTest>

#include <type_traits>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Drives the real forms the way a user would and then reads the tables back by SQL, so each
// assertion covers form and server together. The helpers share state through the fixture's
// database alone: registration() builds an unsaved bill, post() saves it and makes the pieces, and
// move() and disposeEquipment() act on pieces by system number. Saving helpers return the form's
// message, empty meaning saved. Movements are dated some days apart because the order of dates
// decides who holds a piece.
class EquipmentTest : public AssetsTest {
protected:
    using EquipmentForm = modules::assets::TTCD003_1Form;
    using IssueForm = modules::assets::TTCD007Form;
    using ReturnForm = modules::assets::TTCD007_2Form;
    using EquipmentDisposalForm = modules::assets::TTCD014_1Form;

    void SetUp() override
    {
        AssetsTest::SetUp();
        // A GoogleTest skip or fatal failure leaves only the function it occurs in, so the base
        // SetUp can return here with nothing ready. Without this test the inserts below would run
        // against a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The prefix, the counter at 0 and the two-digit width make the piece numbers predictable:
        // the first piece of S1 is TY01 and the first of S2 is SX01. The tests spell these numbers
        // out, so a change to NowSn, SnDigit or the prefixes breaks nearly all of their
        // expectations.
        direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark, StopUseState, "
                              "DepreciMeansID, NowSn, SnDigit, BankrollEquipmentNoPrefix) VALUES "
                              "('S1', 'SB', '投影仪', 0, 1, 1, '4', 0, 2, 'TY'), ('S2', 'SX', '摄像机', 0, 1, 1, '4', 0, 2, 'SX')"));
        // A second employee beside E9, needed wherever a piece must be held by one person and
        // asked for or returned by another.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E8', 'LS8', '李八', 1)"));
    }

    // A new issue or return of C9 by the employee at the time, of the pieces typed; the message on saving.
    template <class Form>
    QString move(const char* employee, const DateTime& at, std::initializer_list<const char*> sysNos)
    {
        auto form = make<Form>(1000, 700);
        // An issue's "新增" opens the picker first: the pieces it offers free are ticked there. When it offers
        // them not, the bill is started as an opener starts it and the rows crafted in.
        bool picked = false;
        // The hook stands in for the picker's modal run. It first looks at all wanted pieces and
        // cancels if one is not listed or already has UsedState 1, before ticking anything, so a
        // bill is either picked completely or crafted completely and never half of each.
        if constexpr (std::is_same_v<Form, IssueForm>)
            form->Picking()->run = [&](modules::assets::TSelectBankrollDialog& picker) {
                for (const char* sysNo : sysNos)
                    if (!picker.DataSetList.Locate(QStringLiteral("SysNo"), Variant(QString::fromLatin1(sysNo))) ||
                        picker.DataSetList.FieldByName(QStringLiteral("UsedState")).AsString().trimmed() == u"1")
                        return int(mrCancel);
                for (const char* sysNo : sysNos) picker.Selection()->Select(Variant(QString::fromLatin1(sysNo)));
                picker.btnOK->click();
                // The picker may refuse its own OK, so success is read from the modal result after
                // the click and not assumed from having ticked the pieces.
                picked = picker.ModalResult() == mrOk;
                return picker.ModalResult();
            };
        // This has to hold for a cancelled picker too, as in the refusal cases, so a true result
        // does not show that a bill was started. The picked flag carries that information to the
        // steps below.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        if constexpr (std::is_same_v<Form, IssueForm>)
            if (!picked) {
                // With DirectEntry set, the second "新增" starts the bill without the picker. This
                // is how a piece the picker would not give, such as the unknown TY09 or the issued
                // TY02, still reaches the server and gets its refusal from there.
                form->DirectEntry = true;
                EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            }
        // The header goes in before the rows. For a return, the company, employee and date decide
        // which pieces are offered, and changing them later rebuilds the list. The department
        // precedes the employee because a department the employee is not listed in clears him
        // again.
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "DeptNo", QStringLiteral("D9"));
        type(*form, "OperationEmpNo", QString::fromLatin1(employee));
        type(*form, "OperationDt", Variant(at));
        for (const char* sysNo : sysNos) {
            // A return ticks the employee's piece; one not offered is crafted in, as a client that passes the list by would.
            const bool offered = (std::is_same_v<Form, ReturnForm> || picked) &&
                                 form->datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QString::fromLatin1(sysNo)));
            // Rows that came from the picker are complete already, so an issue has nothing to add
            // for them. A return goes on, because its offered row still needs the tick.
            if (std::is_same_v<Form, IssueForm> && offered) continue;
            if (!offered) {
                form->datasetDetail.Append();
                type(form->datasetDetail, "EquipmentSysNo", QString::fromLatin1(sysNo));
            }
            // A return saves the ticked rows, so the crafted row is ticked as well; left unticked,
            // it would not reach the server check that the test is after. An issue has no such
            // tick, hence the compile-time branch.
            if constexpr (std::is_same_v<Form, ReturnForm>) type(form->datasetDetail, "MARK", Variant(true));
            // Each row is posted before the loop goes on, as the next turn moves the cursor with
            // Locate or Append.
            form->datasetDetail.Post();
        }
        return post(*form);
    }
    // The rows a return offers, "piece | ticked | issue bill" in row order.
    static QStringList offered(ReturnForm& form)
    {
        // Walks the dataset with its own cursor and leaves it at the end, so callers must Locate
        // again before editing a row. The bill number is cut to its first four characters because
        // the rest varies: a held piece reads "TY01 | 0 | SBLY", and a row without an issue number
        // ends in an empty part.
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << QStringLiteral("%1 | %2 | %3")
                       .arg(form.datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).AsString(),
                            form.datasetDetail.FieldByName(QStringLiteral("MARK")).AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"),
                            form.datasetDetail.FieldByName(QStringLiteral("UseBlNo")).AsString().left(4));
        return out;
    }
    // A new equipment disposal of C9 on the day of the piece typed; the amount the row offers, and the message on saving.
    QString disposeEquipment(const QDate& on, const char* sysNo, Currency* offered = nullptr)
    {
        auto form = make<EquipmentDisposalForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "ChangeDt", Variant(DateTime::fromQDate(on)));
        form->datasetDetail.Append();
        type(form->datasetDetail, "BankrollSysNo", QString::fromLatin1(sysNo));
        // Typing the system number is what fills in the amount, so it is read after that and
        // before the row is posted. For one of two pieces registered together at 3000 it gives
        // 1500.
        if (offered) *offered = form->datasetDetail.FieldByName(QStringLiteral("TransactSum")).AsCurrency();
        form->datasetDetail.Post();
        return post(*form);
    }
    // The pieces issued now, in system-number order.
    QStringList issued() { return rows(QStringLiteral("SELECT SysNo FROM TCD009 WHERE EquipmentUsedState = 1 ORDER BY SysNo")); }
    // Compares the end of the message, so text put in front of the server's own sentence does not
    // matter. It suits refusals only: an empty expected text would prove nothing, which is why
    // successful saves are compared with an empty QString instead.
    static bool refused(const QString& message, const char* text) { return message.endsWith(QString::fromUtf8(text)); }

    // A new equipment registration of C9 dated `on` with one row of the code, typed as a user types it.
    std::unique_ptr<EquipmentForm> registration(const QDate& on, const char* code, double num, double sum)
    {
        // The bill is handed back unsaved, with its single row posted to the detail dataset. The
        // caller saves it with post(), which lets the same helper serve both the accepted and the
        // refused registrations, and keeps the form at hand for later changes.
        auto form = make<EquipmentForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "OperationDt", Variant(DateTime::fromQDate(on)));
        type(*form, "RegDept", QStringLiteral("D9"));
        type(*form, "RegEmp", QStringLiteral("E9"));
        form->datasetDetail.Append();
        type(form->datasetDetail, "BankrollEquipmentNo", QString::fromLatin1(code));
        type(form->datasetDetail, "Num", Variant(num));
        type(form->datasetDetail, "Sum", Variant(Currency::fromDouble(sum)));
        form->datasetDetail.Post();
        return form;
    }
    // The pieces of the bill's first row, "serial | system number" in serial order.
    QStringList pieces(const QString& bill)
    {
        // Joins the two columns with " | ", so a bill of three S1 pieces gives "1 | TY01", "2 |
        // TY02", "3 | TY03". Ordering by serial makes the list comparable as it stands, whatever
        // order the rows were written in.
        return rows(QStringLiteral("SELECT EquipmentSn, SysNo FROM TCD009 WHERE EquipmentBlNo = '%1' AND EquipmentRowMark = 1 "
                                   "ORDER BY EquipmentSn")
                        .arg(bill));
    }
    // Changes the first row of the saved bill as a user does; the form's message on saving.
    QString changeRow(EquipmentForm& form, const QString& bill, const char* field, const Variant& value)
    {
        // The unfiltered query reloads the result list, since editRow looks the bill up there by
        // its number. The detail row is posted first and the bill after it, so the returned
        // message is that of the whole save.
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(editRow(form, "BlNo", bill.toUtf8().constData()));
        form.datasetDetail.First();
        type(form.datasetDetail, field, value);
        form.datasetDetail.Post();
        return post(form);
    }
};

TEST_P(EquipmentTest, ThePiecesFollowTheRowsQuantityAndCode)
{
    // Three days after the opening date, so the bill is clear of the check that refuses
    // registrations dated before it.
    const QDate on = opening.addDays(3);
    auto form = registration(on, "S1", 3, 3000);
    EXPECT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD003 WHERE BlKindNo = 'TCD003_1'"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("SBZC"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCD003 WHERE BlNo = '%1' AND EquipmentMark = 1 AND BankrollMark = 0").arg(no)),
              QStringLiteral("1"));
    // The starting point for the steps below: a quantity of 3 has made three pieces with serials 1
    // to 3.
    EXPECT_EQ(pieces(no), (QStringList{"1 | TY01", "2 | TY02", "3 | TY03"}));

    // The steps run one after another on the same bill, each from the state the last one left, so
    // their order matters. Going from 3 to 5 adds TY04 and TY05, going to 2 drops the three
    // highest serials, and a change of code replaces TY01 and TY02 by SX01 and SX02. The halves
    // show rounding to even: 2.5 gives 2 pieces and 3.5 gives 4.
    const struct {
        const char* field;
        Variant value;
        QStringList after;
    } steps[] = {
        {"Num", Variant(5), {"1 | TY01", "2 | TY02", "3 | TY03", "4 | TY04", "5 | TY05"}},
        {"Num", Variant(2), {"1 | TY01", "2 | TY02"}},
        {"Num", Variant(2.5), {"1 | TY01", "2 | TY02"}},        // a half goes to the even number
        {"Memo", Variant(QStringLiteral("会议室")), {"1 | TY01", "2 | TY02"}},
        {"BankrollEquipmentNo", Variant(QStringLiteral("S2")), {"1 | SX01", "2 | SX02"}},
        {"Num", Variant(3.5), {"1 | SX01", "2 | SX02", "3 | SX03", "4 | SX04"}},
    };
    for (const auto& s : steps) {
        // The save is checked before the pieces, so a refused step shows its message and not
        // merely an unchanged list.
        EXPECT_EQ(changeRow(*form, no, s.field, s.value), QString()) << s.field;
        EXPECT_EQ(pieces(no), s.after) << s.field << " " << s.value.toString().toStdString();
    }
    // S1's counter reached 5 when the quantity was 5. Cutting the row to 2 and moving it to S2
    // took pieces away but left the counter where it was.
    EXPECT_EQ(text(QStringLiteral("SELECT NowSn FROM TAD040 WHERE EquipmentNo = 'S1'")), QStringLiteral("5")) << "serials are never given twice";

    // Deleting the bill has to take its pieces with it, and to leave nothing behind in TCF002.
    // Both counts cover the whole table, which works because this test saved no other bill.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCF002")), 0);
}

TEST_P(EquipmentTest, TheServerChecksTheOpeningAndTheAmounts)
{
    // Each of the first three cases breaks one rule and keeps the others: a date one day before
    // the opening, an amount of 0, and A1, which is no equipment code. The last case, on the
    // opening day itself with a positive amount, must pass and marks the lower limit of the date.
    const struct {
        QDate on;
        const char* code;
        double sum;
        const char* message;
    } cases[] = {
        {opening.addDays(-1), "S1", 100, "设备登记日期不能小于开账日期!"},
        {opening, "S1", 0, "金额不能小于等于0！"},
        {opening, "A1", 100, "编码“A1”不是设备编码，不能做设备登记。"},
        {opening, "S1", 100, ""},
    };
    for (const auto& c : cases) {
        // A new form for each case, so input left over from a refused save cannot affect the next
        // one.
        auto form = registration(c.on, c.code, 1, c.sum);
        const QString message = post(*form);
        if (*c.message == 0) EXPECT_EQ(message, QString());
        else EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.message))) << message.toStdString();
    }
    // One piece in all, from the accepted last case with its quantity of 1; the three refused
    // bills add none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 1) << "a refused save leaves no piece";
}

TEST_P(EquipmentTest, PiecesAreIssuedToOneHolderAndReturnedByThem)
{
    const QDate on = opening.addDays(3);
    auto registered = registration(on, "S1", 3, 3000);
    ASSERT_EQ(post(*registered), QString());
    const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD003 WHERE BlKindNo = 'TCD003_1'"));
    // One movement per day, so that the latest one is never in doubt: issued on day 1, returned on
    // day 2, issued to someone else on day 3. The registration lies before them all.
    const DateTime day1 = DateTime::fromQDate(on.addDays(1)), day2 = DateTime::fromQDate(on.addDays(2)),
                   day3 = DateTime::fromQDate(on.addDays(3));

    // TY03 is left in stock on purpose, to serve below as a piece that nobody can return.
    EXPECT_EQ(move<IssueForm>("E9", day1, {"TY01", "TY02"}), QString());
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY02"}));
    const QString issue = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007'"));
    EXPECT_TRUE(issue.startsWith(QStringLiteral("SBLY"))) << issue.toStdString();

    // Refused on the server, whatever the form let through.
    const struct {
        // Chooses the form: true tries an issue, false a return. The cases cover a piece already
        // held, one that does not exist, one held by somebody else and one held by nobody.
        bool issue;
        const char* employee;
        const char* sysNo;
        const char* message;
    } refusals[] = {
        {true, "E8", "TY02", "设备“TY02”已被领用，不能重复领用！"},
        {true, "E8", "TY09", "设备“TY09”不存在或已删除"},
        {false, "E8", "TY01", "设备“TY01”不在该员工名下，不能还入！"},
        {false, "E9", "TY03", "设备“TY03”不在该员工名下，不能还入！"},
    };
    for (const auto& r : refusals) {
        // move() crafts these rows because neither the picker nor the return's list offers the
        // pieces, so the messages compared below come from the save.
        const QString message = r.issue ? move<IssueForm>(r.employee, day2, {r.sysNo}) : move<ReturnForm>(r.employee, day2, {r.sysNo});
        EXPECT_TRUE(refused(message, r.message)) << r.sysNo << ": " << message.toStdString();
    }
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY02"})) << "a refused save changes no state";

    // Returned by its holder, issued again to another: the latest movement holds.
    EXPECT_EQ(move<ReturnForm>("E9", day2, {"TY01"}), QString());
    EXPECT_EQ(issued(), (QStringList{"TY02"}));
    EXPECT_TRUE(text(QStringLiteral("SELECT MAX(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007_2'")).startsWith(QStringLiteral("SBHR")));
    EXPECT_EQ(move<IssueForm>("E8", day3, {"TY01"}), QString());
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY02"}));
    // E9 did hold TY01 once, but the issue to E8 on day 3 came later. What counts is the present
    // holder, not an earlier issue to the same employee.
    EXPECT_TRUE(refused(move<ReturnForm>("E9", DateTime::fromQDate(on.addDays(4)), {"TY01"}), "设备“TY01”不在该员工名下，不能还入！"));
    // The pieces as the pickers list them: the latest holder, none once back.
    EXPECT_EQ(rows(QStringLiteral("SELECT SysNo, HolderEmpNo, UsedStateStr FROM VCD008_03 ORDER BY SysNo")),
              (QStringList{"TY01 | E8 | 已领用", "TY02 | E9 | 已领用", "TY03 | NULL | 在库"}));

    // The first issue has a later return: the form opens it read only and refuses its deletion, naming the
    // piece moved since; the server refuses the deletion whatever the form lets through. Nor can the
    // registration change. The return, overtaken by the later issue, keeps only its ticks open.
    auto issueForm = make<IssueForm>(1000, 700);
    issueForm->Query(QStringLiteral("1=1"));
    const QString firstReturn = text(QStringLiteral("SELECT MIN(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007_2'"));
    auto returnForm = make<ReturnForm>(1000, 700);
    returnForm->Query(QStringLiteral("1=1"));
    // The two bills are overtaken in different degrees. The issue can be neither changed nor
    // deleted and opens for viewing, so its list of open columns is empty; the return still opens
    // for editing, but with MARK as its one writable column.
    const struct {
        IssueForm* form;
        QString bill;
        const char* notice;
        QStringList open; // none: the bill is only shown
    } overtaken[] = {{issueForm.get(), issue, "设备“TY01”在本单之后已有领用或还入", {}},
                     {returnForm.get(), firstReturn, "“投影仪”已有领用记录", {QStringLiteral("MARK")}}};
    for (const auto& o : overtaken) {
        // The boxes are emptied first, so that the notice found after opening the bill belongs to
        // this bill and not to an earlier step.
        boxes.requests.clear();
        ASSERT_TRUE(editRow(*o.form, "BlNo", o.bill.toUtf8().constData()));
        ASSERT_FALSE(boxes.requests.isEmpty()) << o.bill.toStdString();
        EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(o.notice))) << boxes.requests.last().text.toStdString();
        EXPECT_TRUE(o.form->IsEditLimited());
        // editRow succeeds for both bills, so the form's state is what tells a bill that is merely
        // shown from one that can be edited.
        EXPECT_EQ(o.form->GetFormState(), o.open.isEmpty() ? FormStates::Browse : FormStates::Edit);
        const auto& columns = o.form->DetailGrid()->Columns();
        // Checks both directions for each column: those named as open must be writable and the
        // others read only. The loop does nothing for the bill that is only shown, as its state
        // has already been checked.
        for (int i = 0; i < columns.Count() && !o.open.isEmpty(); ++i)
            EXPECT_EQ(!columns[i].ReadOnly(), o.open.contains(columns[i].FieldName())) << columns[i].FieldName().toStdString();
        // Leaves the opened bill and loads the list again, because deleteRow starts from the
        // result list.
        o.form->Action(QStringLiteral("actCancel"))->Execute();
        o.form->Query(QStringLiteral("1=1"));
        deleteRow(*o.form, "BlNo", o.bill.toUtf8().constData());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.contains(QString::fromUtf8(o.notice))) << boxes.requests.last().text.toStdString();
    }
    EXPECT_EQ(issueForm->LockedSysNos, (QStringList{"TY01"})) << "the picker keeps the moved piece's tick";
    // The two issues and the one return. Neither the refused saves nor the refused deletions have
    // changed the number of bills.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD007")), 3);
    struct UncheckedIssueForm : IssueForm {
        using IssueForm::IssueForm;
        // Returning false turns off the form's own search for later movements. The deletion then
        // goes through to the server, whose refusal is the one tested; with the plain form the
        // request would stop at the notice.
        bool CheckRelationKind(const QString&, const QString&, int, QString&, const QString&) override { return false; }
    };
    auto unchecked = make<UncheckedIssueForm>(1000, 700);
    unchecked->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(refused(deleteRow(*unchecked, "BlNo", issue.toUtf8().constData()), "在本单之后已有领用或还入，不能修改或删除本单！"));
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY02"}));
    // Cutting the quantity to 1 would have to remove pieces, two of which are issued at this
    // point. The server refuses the save as a whole, and the same state blocks the deletion of the
    // registration below.
    EXPECT_TRUE(refused(changeRow(*registered, bill, "Num", Variant(1)), "存在被领用还入设备，不能编辑！"));
    registered->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(refused(deleteRow(*registered, "BlNo", bill.toUtf8().constData()), "存在被领用还入设备，不能删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 3);

    // The latest issue, with nothing after it, may go: its piece is back with nobody.
    const QString last = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007'"));
    issueForm->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*issueForm, "BlNo", last.toUtf8().constData()), QString());
    EXPECT_EQ(issued(), (QStringList{"TY02"}));
}

TEST_P(EquipmentTest, AReturnOffersThePiecesTheEmployeeHoldsAndSavesTheTickedOnes)
{
    const QDate on = opening.addDays(3);
    // The form is a temporary that lives until the end of this statement, which is long enough for
    // post() to save it. Nothing later in the test needs the registration form.
    ASSERT_EQ(post(*registration(on, "S1", 5, 5000)), QString());
    // The two issues lie on either side of day 2, the date of the return below: TY01 to TY04 are
    // held by then, TY05 not yet.
    ASSERT_EQ(move<IssueForm>("E9", DateTime::fromQDate(on.addDays(1)), {"TY01", "TY02", "TY03", "TY04"}), QString());
    ASSERT_EQ(move<IssueForm>("E9", DateTime::fromQDate(on.addDays(3)), {"TY05"}), QString());

    // Lists E9 in department D9 of C9 from the opening day. Two later steps rest on this: typing
    // the department after the employee leaves him in place, and the preset return finds D9 by
    // itself.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, Start1dt, StopUseState) VALUES ('E9', 'C9', 'D9', '%1', 1)").arg(day(opening)));

    auto form = make<ReturnForm>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled()) << "rows come only from the held pieces";
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "OperationEmpNo", QStringLiteral("E8"));
    // An employee without pieces gets an empty list, and as rows cannot be added by hand the save
    // fails on the missing details.
    EXPECT_EQ(post(*form), QStringLiteral("不能保存数据：明细记录不能为空！")) << "E8 holds nothing";

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "OperationDt", Variant(DateTime::fromQDate(on.addDays(2))));
    type(*form, "OperationEmpNo", QStringLiteral("E9"));
    // Each offered row starts unticked and names the issue that gave out the piece. Dated on day
    // 2, the return leaves out TY05, which was issued on day 3.
    EXPECT_EQ(offered(*form), (QStringList{"TY01 | 0 | SBLY", "TY02 | 0 | SBLY", "TY03 | 0 | SBLY", "TY04 | 0 | SBLY"}))
        << "a piece issued after the return day is not offered";
    for (const char* piece : {"TY02", "TY03"}) {
        ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QString::fromLatin1(piece))));
        type(form->datasetDetail, "MARK", Variant(true));
        form->datasetDetail.Post();
    }
    // Moving the date to day 4 brings in TY05, so five rows are offered. The list is built anew
    // and the ticks on TY02 and TY03 go with the old one, which is why the save that follows is
    // refused.
    type(*form, "OperationDt", Variant(DateTime::fromQDate(on.addDays(4))));
    EXPECT_EQ(offered(*form).size(), 5) << "a changed date rebuilds the list";
    EXPECT_EQ(post(*form), QStringLiteral("请勾选要还入的设备！")) << "the rebuilt list drops the ticks";

    // Starts over with the same header and ticks, but leaves the date alone once the pieces are
    // ticked. The department may be typed last here because E9 is listed in it.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "OperationDt", Variant(DateTime::fromQDate(on.addDays(2))));
    type(*form, "OperationEmpNo", QStringLiteral("E9"));
    type(*form, "DeptNo", QStringLiteral("D9"));
    for (const char* piece : {"TY02", "TY03"}) {
        ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QString::fromLatin1(piece))));
        type(form->datasetDetail, "MARK", Variant(true));
        form->datasetDetail.Post();
    }
    EXPECT_EQ(post(*form), QString());
    const QString returned = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007_2'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT EquipmentSysNo FROM TCD008 WHERE BlNo = '%1' ORDER BY RowNo").arg(returned)),
              (QStringList{"TY02", "TY03"}))
        << "only the ticked pieces";
    // Of the five pieces E9 held, the two ticked ones are back; the unticked rows were offered but
    // not returned.
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY04", "TY05"}));

    // Opened for the holder with pieces to tick, as the ledger opens it.
    auto preset = make<ReturnForm>(1000, 700);
    // The presets are set before "新增", as starting the bill is what uses them: it fills in the
    // company and the holder's department and ticks the pieces named. The system numbers are one
    // string separated by commas.
    preset->PresetEmpNo = QStringLiteral("E9");
    preset->PresetComNo = QStringLiteral("C9");
    preset->PresetSysNos = QStringLiteral("TY04,TY05");
    ASSERT_TRUE(preset->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(preset->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
    EXPECT_EQ(preset->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("D9")) << "the holder's department";
    // TY02 and TY03 came back in the previous return and are no longer offered. TY01 is offered
    // without a tick, since the preset chooses among the held pieces and does not narrow the list.
    EXPECT_EQ(offered(*preset), (QStringList{"TY01 | 0 | SBLY", "TY04 | 1 | SBLY", "TY05 | 1 | SBLY"}));
    EXPECT_EQ(post(*preset), QString());
    EXPECT_EQ(issued(), (QStringList{"TY01"}));

    // Edited, the return shows its own pieces ticked and the employee's other pieces of the company beside them.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", returned.toUtf8().constData()));
    // The rows of an opened return can arrive after editRow has come back, so the test lets the
    // event loop run, for ten seconds at most, until all three are there. A failure prints the
    // rows that did arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->datasetDetail.RecordCount() == 3; }, 10000)) << offered(*form).join(u',').toStdString();
    // The bill's own two pieces come first and ticked, then TY01, the one piece E9 still holds.
    // None of the three rows carries an issue number here, so the last part is empty.
    EXPECT_EQ(offered(*form), (QStringList{"TY02 | 1 | ", "TY03 | 1 | ", "TY01 | 0 | "}));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(EquipmentTest, APieceIsDisposedOfOnceAndOnlyByAnEquipmentDisposal)
{
    const QDate on = opening.addDays(3);
    // Two pieces for 3000 in one row, which makes the share of one piece 1500, a figure that
    // differs from both the row's sum and the quantity.
    ASSERT_EQ(post(*registration(on, "S1", 2, 3000)), QString());
    // The base class's registration has to be named in full, because the helper of the same name
    // in this fixture hides it. It registers an asset, so the refusals below can try an asset's
    // number as equipment and a piece's number as an asset.
    auto asset = AssetsTest::registration(on, {{"A1", 1, 1000, on}});
    ASSERT_EQ(post(*asset), QString());
    const QDate later = on.addDays(2);
    // TY02 is put into someone's hands so that its disposal can be refused for being issued, while
    // TY01 stays free and can go.
    ASSERT_EQ(move<IssueForm>("E9", DateTime::fromQDate(on.addDays(1)), {"TY02"}), QString());

    Currency offered;
    EXPECT_EQ(disposeEquipment(later, "TY01", &offered), QString());
    EXPECT_EQ(offered, Currency::fromInt(1500)) << "the piece's share of its row";
    EXPECT_TRUE(text(QStringLiteral("SELECT MAX(BlNo) FROM TCD014 WHERE BlKindNo = 'TCD014_1'")).startsWith(QStringLiteral("SBCL")));
    const struct {
        // True uses the equipment disposal, false the asset disposal of the base fixture. Each
        // kind must reject the other's numbers: DN001 is unknown as equipment, and TY01 is unknown
        // as an asset although it exists as a piece.
        bool equipment;
        const char* sysNo;
        const char* message;
    } refusals[] = {
        {true, "TY01", "设备系统号“TY01”已被处置过，不能重复处置！"},
        {true, "TY02", "设备\"TY02\"当前在领用状态,不能处置!"},
        {true, "DN001", "设备系统号“DN001”不存在。"},
        {false, "TY01", "资产系统号“TY01”不存在。"},
    };
    for (const auto& r : refusals) {
        const QString message = r.equipment ? disposeEquipment(later, r.sysNo) : dispose(later, {r.sysNo});
        EXPECT_TRUE(refused(message, r.message)) << r.sysNo << ": " << message.toStdString();
    }
    // A disposed piece is held by nobody, but that does not make it free to issue. The refusal
    // names the disposal as its reason.
    EXPECT_TRUE(refused(move<IssueForm>("E8", DateTime::fromQDate(later.addDays(1)), {"TY01"}), "设备“TY01”已处置，不能领用！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009 WHERE BankrollTransactNo IS NOT NULL")), 1);
}

TEST_P(EquipmentTest, TheLedgerCountsThePiecesShowsTheirLatestHolderAndStartsTheirBills)
{
    const QDate on = opening.addDays(3);
    // The movements that follow leave one piece in each state the ledger must tell apart: TY01 and
    // TY03 with E8, TY02 with E9, TY04 disposed and SX01 never issued.
    ASSERT_EQ(post(*registration(on, "S1", 4, 4000)), QString());
    ASSERT_EQ(post(*registration(on, "S2", 1, 700)), QString());
    const auto at = [&](int days) { return DateTime::fromQDate(on.addDays(days)); };
    ASSERT_EQ(move<IssueForm>("E9", at(1), {"TY01", "TY02"}), QString());
    ASSERT_EQ(move<IssueForm>("E8", at(1), {"TY03"}), QString());
    ASSERT_EQ(move<ReturnForm>("E9", at(2), {"TY01"}), QString());
    ASSERT_EQ(move<IssueForm>("E8", at(3), {"TY01"}), QString());
    ASSERT_EQ(disposeEquipment(on.addDays(4), "TY04"), QString());

    // The issues' query panel: a number alone, else the employee and the days.
    auto issues = make<IssueForm>(1000, 700);
    const QString firstIssue = text(QStringLiteral("SELECT MIN(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007'"));
    // Three issues exist: E9's and E8's on day 1 and E8's on day 3. E8 alone therefore finds 2, E8
    // from day 2 on finds 1, and an empty panel finds 3. With a number given, the employee and day
    // are ignored, so the last case finds 3 again instead of 1.
    const struct {
        const char *number, *employee;
        int fromDay;
        int bills;
    } queries[] = {{"", "E8", -1, 2}, {"", "E8", 2, 1}, {"", "", -1, 3}, {"LY", "E8", 2, 3}};
    for (const auto& q : queries) {
        SCOPED_TRACE(q.employee);
        // The table's number only tells whether the field is filled. What goes in is the start of
        // a real bill number, which all three issues share.
        issues->QueryBlNo()->setText(*q.number ? firstIssue.left(2) : QString());
        issues->QEmpNo->SetValue(QString::fromLatin1(q.employee));
        // A negative day stands for no lower limit, expressed by the earliest date the control
        // accepts.
        issues->QdtFrom->setDate(q.fromDay < 0 ? issues->QdtFrom->minimumDate() : on.addDays(q.fromDay));
        issues->Query(issues->GetStartCondition().LiteralText());
        EXPECT_EQ(issues->datasetResult.RecordCount(), q.bills);
    }
    // Days the wrong way round are refused, not read as none.
    issues->QueryBlNo()->clear();
    issues->QdtFrom->setDate(on.addDays(5));
    issues->QdtTo->setDate(on.addDays(2));
    // GetStartCondition reports reversed days by an exception. Reaching the line after the call
    // therefore means they were accepted, which ADD_FAILURE records.
    try {
        issues->GetStartCondition();
        ADD_FAILURE() << "the reversed days were taken";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    }
    issues->QdtTo->setDate(on.addDays(9));

    auto ledger = make<modules::assets::TTCD003_2Form>(1200, 700);
    QStringList codes;
    for (ledger->datasetResult.First(); !ledger->datasetResult.Eof(); ledger->datasetResult.Next())
        codes << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                     .arg(ledger->datasetResult.FieldByName(QStringLiteral("BankrollEquipmentNo")).AsString(),
                          ledger->datasetResult.FieldByName(QStringLiteral("Num")).AsString(),
                          ledger->datasetResult.FieldByName(QStringLiteral("Price")).AsCurrency().toString(),
                          ledger->datasetResult.FieldByName(QStringLiteral("GetNum")).AsString(),
                          ledger->datasetResult.FieldByName(QStringLiteral("UnReTurnNum")).AsString());
    // S1 was registered with four pieces for 4000. Without TY04 three remain, worth 3000, all of
    // them issued and none in stock. S2 has its single piece, worth 700, never issued.
    EXPECT_EQ(codes, (QStringList{"S1 | 3 | 3000 | 3 | 0", "S2 | 1 | 700 | 0 | 1"})) << "the disposed piece is not counted";

    ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("S1"))));
    // The piece list belongs to the code row the cursor is on. The test moves the cursor itself,
    // so it asks for the pieces of S1 to be filtered before reading them.
    ledger->RefilterPieces();
    const auto pieces = [&] {
        QStringList out;
        for (ledger->datasetPrd.First(); !ledger->datasetPrd.Eof(); ledger->datasetPrd.Next())
            out << ledger->datasetPrd.FieldByName(QStringLiteral("EquipmentSysNo2")).AsString() + QStringLiteral(" | ") +
                       ledger->datasetPrd.FieldByName(QStringLiteral("UsedStateStr")).AsString().trimmed();
        return out;
    };
    const QString day = [&](int days) { return on.addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }(3);
    const QString first = on.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // A held piece shows its holder, the holder's department and the day of issue. For TY01 that
    // is day 3, the second issue, and not day 1. The disposed piece remains listed, marked in its
    // number and without a holder.
    EXPECT_EQ(pieces(), (QStringList{"TY01 | 李八(行政九部)，" + day, "TY02 | 张九(行政九部)，" + first, "TY03 | 李八(行政九部)，" + first,
                                      "TY04(已处置) | "}))
        << "issued, returned and issued again: the latest holder";

    // The boxes over the lists tick what each list shows; the export writes the list last worked in.
    ledger->chkDetailSelectAll->click();
    // All four pieces are ticked, the disposed one included, because the box goes by what the list
    // shows; a second click clears them again.
    EXPECT_EQ(ledger->PieceSelect()->SelectedCount(), 4);
    ledger->chkDetailSelectAll->click();
    EXPECT_EQ(ledger->PieceSelect()->SelectedCount(), 0);
    // The filter text is part of S2's name and not of S1's, so one code is left in view and the
    // box above the list may tick no more than that one.
    ledger->EquipmentNo->setText(QStringLiteral("摄像"));
    ledger->RefilterCodes();
    ledger->chkSelectAll->click();
    EXPECT_EQ(ledger->RowSelect()->SelectedCount(), 1) << "only the code the name filter shows";
    ledger->chkSelectAll->click();
    // Takes the filter off and returns to S1, since the exports below expect the piece list to
    // contain TY02.
    ledger->EquipmentNo->clear();
    ledger->RefilterCodes();
    ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("S1"))));
    ledger->RefilterPieces();
    QTemporaryDir folder;
    // The cast gives both pairs the same type, which the list needs because the two grids are
    // different classes.
    for (auto [grid, name] : {std::pair{static_cast<QWidget*>(ledger->ResultGrid()), "codes.xls"}, {ledger->GridDetail, "pieces.xls"}}) {
        // A plain copy of the name for the lambda below, since C++ before C++20 does not let a
        // lambda capture a structured binding.
        const char* file = name;
        // The export goes by the list last worked in, so the grid takes the focus and the pending
        // events are handled before it is called.
        grid->setFocus();
        QApplication::processEvents();
        FileChoiceRequest asked;
        {
            // Answers the file dialog for as long as the block lasts. It keeps the request, so
            // that the suggested name can be checked, and sends the output into the temporary
            // folder.
            ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
                asked = r;
                return folder.filePath(QString::fromLatin1(file));
            });
            ledger->ExportCurrentGrid();
        }
        EXPECT_TRUE(asked.defaultName.startsWith(QStringLiteral("设备台帐管理"))) << asked.defaultName.toStdString();
        QFile written(folder.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file;
        const QString content = QString::fromLocal8Bit(written.readAll());
        // The number TY02 occurs in the piece list but not in the list of codes. Finding it in
        // exactly one of the two files shows that each export wrote the grid that had the focus.
        EXPECT_EQ(content.contains(QStringLiteral("TY02")), std::string_view(file) == "pieces.xls") << file;
    }

    // The card of a piece: its latest holder while issued; nobody once disposed.
    for (const auto& [piece, user, shownState] : {std::tuple{"TY01", "李八", "已领用"}, {"TY04", "", "已处置"}}) {
        ASSERT_TRUE(ledger->datasetPrd.Locate(QStringLiteral("EquipmentSysNo"), Variant(QString::fromLatin1(piece))));
        QStringList card;
        // The card is read inside the hook, while it exists. If OpenCard did not open it, the list
        // would stay empty and the comparison after the call would fail.
        ledger->runCard = [&](modules::assets::TTCD003_CardExForm& shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("设备卡片"));
            card << shown.Shown(QStringLiteral("SysNo")) << shown.Shown(QStringLiteral("EquipmentName")) << shown.Shown(QStringLiteral("UsedEmpNm"))
                 << shown.Shown(QStringLiteral("UsedStateStr"));
        };
        ledger->OpenCard();
        EXPECT_EQ(card, (QStringList{QString::fromLatin1(piece), QStringLiteral("投影仪"), QString::fromUtf8(user), QString::fromUtf8(shownState)}));
    }

    // The details behind the counts, the kind's name in any letter case.
    const struct {
        // The first three kinds list pieces and the last two list movements, so GetCount shows
        // TY01 twice, once for each of its two issues. UnReTurnNum is empty because the three
        // pieces of S1 still in use are all issued.
        const char* kind;
        const char* caption;
        QStringList listed;
    } details[] = {{"Num", "登记设备明细", {"TY01", "TY02", "TY03", "TY04(已处置)"}},
                   {"GETNUM", "已领设备明细", {"TY01", "TY02", "TY03"}},
                   {"UnReTurnNum", "未领设备明细", {}},
                   {"GetCount", "设备领用记录", {"TY01", "TY02", "TY03", "TY01"}},
                   {"returncount", "设备还入记录", {"TY01"}}};
    for (const auto& d : details) {
        SCOPED_TRACE(d.kind);
        QStringList listed, hidingDisposed;
        ledger->runDetail = [&](modules::assets::TTCD003_2DetailFrm& shown) {
            EXPECT_EQ(shown.windowTitle(), QString::fromUtf8(d.caption));
            // The column is chosen by what the list contains. Where EquipmentSysNo2 is present it
            // is preferred, as it carries the mark for disposed pieces seen in "TY04(已处置)".
            const char* column = shown.Rows.FindField(QStringLiteral("EquipmentSysNo2")) ? "EquipmentSysNo2" : "EquipmentSysNo";
            for (shown.Rows.First(); !shown.Rows.Eof(); shown.Rows.Next())
                listed << shown.Rows.FieldByName(QString::fromLatin1(column)).AsString();
            // A kind that does not offer the box for disposed pieces ends here. Otherwise the rows
            // are read a second time with the box off, and for Num this takes the list from four
            // pieces to three.
            if (shown.chkDisposed->isHidden()) return;
            shown.chkDisposed->setChecked(false);
            for (shown.Rows.First(); !shown.Rows.Eof(); shown.Rows.Next())
                hidingDisposed << shown.Rows.FieldByName(QString::fromLatin1(column)).AsString();
        };
        ledger->ShowEquipmentDetail(QString::fromLatin1(d.kind));
        EXPECT_EQ(listed, d.listed);
        if (QString::fromLatin1(d.kind) == u"Num") {
            EXPECT_EQ(hidingDisposed, (QStringList{"TY01", "TY02", "TY03"})) << "含已处置 unticked";
        }
    }
    // The server knows only these kinds.
    modules::assets::TTCD003_2DetailFrm crafted;
    crafted.setDataModule(dm.get());
    // The text begins like a known kind but is not one. The kind has to match as a whole, and
    // loading ends in an exception instead of returning rows.
    crafted.DetailKind = QStringLiteral("NUM' OR '1'='1");
    crafted.EquipmentNoList = {QStringLiteral("S1")};
    EXPECT_ANY_THROW(crafted.LoadDetail());

    // Refused with a box, nothing opened.
    bool opened = false;
    // The hook merely notes that a bill form was about to open. The flag is checked after the
    // loop, so one assertion covers all the refusals.
    ledger->runOperation = [&](TvqQueryInputForm&) { opened = true; };
    const struct {
        std::vector<const char*> ticked;
        // A pointer to member lets one loop run the three ledger operations, each called on the
        // same ledger after the ticks are set anew.
        bool (modules::assets::TTCD003_2Form::*operation)();
        const char* refusal;
    } refusals[] = {
        {{"TY03", "TY02"}, &modules::assets::TTCD003_2Form::IssuePieces, "设备\"TY03,TY02\"已领用,不能重复领用!"},
        {{"TY04"}, &modules::assets::TTCD003_2Form::IssuePieces, "设备\"TY04\"已处置,不能领用!"},
        {{"TY01", "TY02"}, &modules::assets::TTCD003_2Form::ReturnPieces, "所选设备不属于同一员工！"},
        {{"TY04"}, &modules::assets::TTCD003_2Form::DisposePieces, "设备\"TY04\"已处置,不能重复处置!"},
        {{"TY02"}, &modules::assets::TTCD003_2Form::DisposePieces, "设备\"TY02\"已领用,不能处置!"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.refusal);
        ledger->PieceSelect()->UnselectAll();
        for (const char* piece : r.ticked) ledger->PieceSelect()->Select(Variant(QString::fromLatin1(piece)));
        boxes.requests.clear();
        EXPECT_FALSE((ledger.get()->*r.operation)());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.refusal));
    }
    EXPECT_FALSE(opened);

    // The return starts for the holder with the piece ticked; saving it reads the ledger again.
    ledger->PieceSelect()->UnselectAll();
    ledger->PieceSelect()->Select(Variant(QStringLiteral("TY02")));
    // An empty text means a successful save, so the starting value must be something else. If the
    // form never opened, this text would remain and the comparison with an empty QString would
    // fail.
    QString saved = QStringLiteral("(not opened)");
    ledger->runOperation = [&](TvqQueryInputForm& form) {
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).AsString(), QStringLiteral("E9"));
        form.datasetDetail.First();
        EXPECT_TRUE(form.datasetDetail.FieldByName(QStringLiteral("MARK")).AsBoolean());
        EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
        // Dated back: the list is rebuilt and ticked again.
        type(form, "OperationDt", Variant(at(6)));
        // A department the holder is not listed in drops him: he is chosen again.
        type(form, "DeptNo", QStringLiteral("D9"));
        // This test lists E9 in no department, so typing D9 clears him. Choosing him again brings
        // his pieces back, after which TY02 is looked up and ticked by hand.
        EXPECT_TRUE(form.datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).IsNull());
        type(form, "OperationEmpNo", QStringLiteral("E9"));
        ASSERT_TRUE(form.datasetDetail.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("TY02"))));
        type(form.datasetDetail, "MARK", Variant(true));
        form.datasetDetail.Post();
        saved = post(form);
    };
    EXPECT_TRUE(ledger->ReturnPieces());
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(issued(), (QStringList{"TY01", "TY03"}));
    ASSERT_TRUE(ledger->datasetResult.Locate(QStringLiteral("BankrollEquipmentNo"), Variant(QStringLiteral("S1"))));
    // Three pieces of S1 were issued before the return and two are now. The code is located again
    // first because reading the ledger anew may move the cursor.
    EXPECT_EQ(ledger->datasetResult.FieldByName(QStringLiteral("GetNum")).AsInteger(), 2) << "read again after the save";

    // The issue and the disposal start with the pieces in place.
    for (const bool issue : {true, false}) {
        ledger->PieceSelect()->UnselectAll();
        ledger->PieceSelect()->Select(Variant(QStringLiteral("TY02")));
        saved = QStringLiteral("(not opened)");
        ledger->runOperation = [&](TvqQueryInputForm& form) {
            form.datasetDetail.First();
            const char* pieceField = issue ? "EquipmentSysNo" : "BankrollSysNo";
            EXPECT_EQ(form.datasetDetail.FieldByName(QString::fromLatin1(pieceField)).AsString(), QStringLiteral("TY02"));
            EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("C9"));
            // Null when the form is a disposal, so it is used in the issue branches only.
            auto* issueForm = qobject_cast<IssueForm*>(&form);
            if (issue) {
                // The row is the ledger's piece as listed there, the picker passed by.
                EXPECT_EQ(form.datasetDetail.RecordCount(), 1);
                EXPECT_EQ(form.datasetDetail.FieldByName(QStringLiteral("EquipmentName")).AsString(), QStringLiteral("投影仪"));
                EXPECT_EQ(form.datasetDetail.FieldByName(QStringLiteral("ComNm")).AsString().trimmed(),
                          text(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = 'C9'")));
                EXPECT_FALSE(issueForm->WasBillSaved());
                EXPECT_FALSE(issueForm->Picking()->Action()->isEnabled()) << "opened for the ledger's pieces";
                // Department before employee, for the same reason as in move(). Day 7 follows the
                // return of day 6, so this issue becomes the latest movement of TY02.
                type(form, "DeptNo", QStringLiteral("D9"));
                type(form, "OperationEmpNo", QStringLiteral("E8"));
                type(form, "OperationDt", Variant(at(7)));
            } else {
                // Day 9 comes after the return of day 8, which is made outside this hook once the
                // issue has been saved.
                type(form, "ChangeDt", Variant(DateTime::fromQDate(on.addDays(9))));
            }
            saved = post(form);
            if (issue) {
                EXPECT_TRUE(issueForm->WasBillSaved());
                EXPECT_TRUE(issueForm->PresetSysNos.isEmpty()) << "the preset serves one bill";
            }
        };
        EXPECT_TRUE(issue ? ledger->IssuePieces() : ledger->DisposePieces());
        EXPECT_EQ(saved, QString()) << issue;
        if (issue) {
            // Back first, then disposed.
            ASSERT_EQ(move<ReturnForm>("E8", at(8), {"TY02"}), QString());
            // The return was saved through a form of its own, not through the ledger, so the
            // ledger must read the pieces again before it starts the disposal of TY02.
            ledger->RefreshData();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009 WHERE SysNo = 'TY02' AND BankrollTransactNo IS NOT NULL")), 1);
}

TEST_P(EquipmentTest, TheLedgerKeepsItsTypesAndShowsOrHidesItsPanels)
{
    using Ledger = modules::assets::TTCD003_2Form;
    auto ledger = make<Ledger>(1200, 700);
    // The button is used through its pointer from here on, so a missing one ends the test instead
    // of crashing it.
    ASSERT_NE(ledger->BntSetType, nullptr);
    EXPECT_EQ(ledger->BntSetType->text(), QStringLiteral("类型设置"));
    QStringList entries;
    for (QAction* a : ledger->BntSetType->menu()->actions()) entries << a->text();
    EXPECT_EQ(entries, (QStringList{"新增类型", "修改类型", "删除类型"}));
    // The menu opens as the mouse comes over the button.
    QEvent enter(QEvent::Enter);
    // Sends the enter event straight to the button, so the test depends on no real mouse position.
    // The menu is closed again afterwards to keep an open popup from getting in the way of later
    // steps.
    QApplication::sendEvent(ledger->BntSetType, &enter);
    EXPECT_TRUE(ledger->BntSetType->menu()->isVisible());
    ledger->BntSetType->menu()->close();
    const auto typeNo = [&](const char* name) {
        return text(QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE BankrollTypeName = '%1'").arg(QString::fromUtf8(name)));
    };
    const auto shown = [&] { return ledger->TreeView->currentItem() ? ledger->TreeView->currentItem()->text(0) : QString(); };
    // The type form answers as the user types in its dialog.
    QString typedName, typedCode, saved;
    // Set once for the whole test. The hook reads the typed texts by reference, so each step below
    // assigns them and then calls ChangeType. An empty code means that the field is left as it is.
    ledger->runTypeForm = [&](TvqBaseCustomizeTreeForm& types) {
        type(types, "BankrollTypeName", Variant(typedName));
        if (!typedCode.isEmpty()) type(types, "BankrollTypeCode", Variant(typedCode));
        saved = post(types);
    };

    // Added under the node chosen (全部类型 meaning none), the new type is chosen after.
    const struct {
        // The second type goes under the first, so the order of the two matters. No parent is
        // written as nullptr on the way in and as "NULL" in the text read back.
        const char *under, *name, *code, *parent;
    } additions[] = {{nullptr, "电子设备", "DZ", "NULL"}, {"电子设备", "电脑类", "DNL", "电子设备"}};
    for (const auto& a : additions) {
        ledger->SelectType(a.under ? typeNo(a.under) : Ledger::AllTypes);
        typedName = QString::fromUtf8(a.name);
        typedCode = QString::fromLatin1(a.code);
        ASSERT_TRUE(ledger->ChangeType(Ledger::AppendType));
        EXPECT_EQ(saved, QString());
        // The outer join keeps a type without a parent in the result, and COALESCE turns its
        // missing name into "NULL". An inner join would find no row at all for 电子设备.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(P.BankrollTypeName, 'NULL') FROM TAC042 T LEFT OUTER JOIN TAC042 P ON "
                                      "P.BankrollTypeNo = T.ParentTypeNo WHERE T.BankrollTypeName = '%1'")
                           .arg(QString::fromUtf8(a.name))),
                  QString::fromUtf8(a.parent));
        EXPECT_EQ(shown(), QStringLiteral("%1(%2)").arg(QString::fromUtf8(a.name), QString::fromLatin1(a.code)));
    }

    // The made-up nodes and a type with children are refused; nothing opens.
    const struct {
        // The table is built after the additions, so typeNo finds 电子设备 here, by then the parent of
        // 电脑类 and therefore not to be deleted.
        QString node;
        Ledger::TypeOperation operation;
        const char* message;
    } refusals[] = {{Ledger::AllTypes, Ledger::EditType, "全部类型节点不能修改！"},
                    {Ledger::AllTypes, Ledger::DeleteType, "全部类型节点不能删除！"},
                    {Ledger::Unsorted, Ledger::EditType, "待分类节点不能修改！"},
                    {Ledger::Unsorted, Ledger::DeleteType, "待分类节点不能删除！"},
                    {typeNo("电子设备"), Ledger::DeleteType, "子节点尚存在,不能删除！"}};
    for (const auto& r : refusals) {
        ledger->SelectType(r.node);
        boxes.requests.clear();
        // The type form's hook would overwrite this text, so finding it unchanged after the call
        // shows that the refusal came before any form was opened.
        saved = QStringLiteral("(not opened)");
        EXPECT_FALSE(ledger->ChangeType(r.operation));
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.first().text, QString::fromUtf8(r.message));
        EXPECT_EQ(saved, QStringLiteral("(not opened)"));
    }

    // Edited in place, then deleted: the tree follows.
    ledger->SelectType(typeNo("电脑类"));
    typedName = QStringLiteral("电脑");
    // With the code cleared, the hook changes the name alone, and the node must read 电脑 while
    // keeping DNL.
    typedCode.clear();
    ASSERT_TRUE(ledger->ChangeType(Ledger::EditType));
    EXPECT_EQ(saved, QString());
    EXPECT_EQ(shown(), QStringLiteral("电脑(DNL)"));
    // The answer to the confirmation that the deletion asks for. Once the type is gone, the tree
    // goes back to the 全部类型 node.
    boxes.answers = {IDOK};
    ASSERT_TRUE(ledger->ChangeType(Ledger::DeleteType));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC042 WHERE BankrollTypeCode = 'DNL'")), 0);
    EXPECT_EQ(shown(), QStringLiteral("全部类型"));

    // Each column hides with its controls and comes back.
    const struct {
        QToolButton *open, *close;
        // One control from within the panel serves as the sign that the whole panel is hidden or
        // shown.
        QWidget* inside;
        const char *openHint, *closeHint;
    } panels[] = {{ledger->BtnOpen, ledger->BtnClose, ledger->BntSetType, "显示类别", "隐藏类别"},
                  {ledger->RBtnOpen, ledger->RBtnClose, ledger->CbBUsed, "显示设备明细", "隐藏设备明细"}};
    for (const auto& p : panels) {
        EXPECT_EQ(p.open->toolTip(), QString::fromUtf8(p.openHint));
        EXPECT_EQ(p.close->toolTip(), QString::fromUtf8(p.closeHint));
        // Visibility is asked relative to the ledger, because isVisible() also depends on whether
        // the window itself is on screen. The open button shows only while its panel is hidden, so
        // the two are checked as opposites at each step.
        EXPECT_TRUE(p.inside->isVisibleTo(ledger.get()));
        EXPECT_FALSE(p.open->isVisibleTo(ledger.get()));
        p.close->click();
        EXPECT_FALSE(p.inside->isVisibleTo(ledger.get()));
        EXPECT_TRUE(p.open->isVisibleTo(ledger.get()));
        p.open->click();
        EXPECT_TRUE(p.inside->isVisibleTo(ledger.get()));
        EXPECT_FALSE(p.open->isVisibleTo(ledger.get()));
    }
}

TEST_P(EquipmentTest, PiecesArePickedForAnIssueByTheirUseStateAndForADisposalWithinTheCompany)
{
    using Picker = modules::assets::TSelectBankrollDialog;
    const QDate on = opening.addDays(3);
    ASSERT_EQ(post(*registration(on, "S1", 3, 3000)), QString());
    ASSERT_EQ(post(*registration(on, "S2", 1, 700)), QString());
    ASSERT_EQ(move<IssueForm>("E9", DateTime::fromQDate(on.addDays(1)), {"TY01"}), QString());
    // Configured as the information dialog writes it, over two lines.
    TADOStoredProc info;
    info.SetConnection(&dm->DBConn);
    info.SetProcedureName(QStringLiteral("SetEquipmentPieceInfo;1"));
    // Each parameter is a JSON list, and entries at the same position belong together: the first
    // number and the first configuration go to the first piece. The escaped line break in the
    // configuration is two characters, which later show as the two spaces of "i5  8G".
    info.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(QStringLiteral(R"(["TY02"])"));
    info.Parameters().ParamByName(QStringLiteral("@EquipmentNo")).SetValue(QStringLiteral(R"(["P-2"])"));
    info.Parameters().ParamByName(QStringLiteral("@CfgMessage")).SetValue(QStringLiteral(R"(["i5\r\n8G"])"));
    info.ExecProc();
    const auto listed = [](Picker& picker) {
        QStringList out;
        for (picker.DataSetList.First(); !picker.DataSetList.Eof(); picker.DataSetList.Next())
            out << picker.DataSetList.FieldByName(QStringLiteral("SysNo")).AsString().trimmed() + u' ' +
                       picker.DataSetList.FieldByName(QStringLiteral("UsedStateStr")).AsString();
        return out;
    };
    const auto rowsOf = [](TvqQueryInputForm& form, const char* field) {
        QStringList out;
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << form.datasetDetail.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    };

    // "新增" opens the picker before the bill: cancelled, no bill is started.
    auto issueForm = make<IssueForm>(1000, 700);
    auto* picking = issueForm->Picking();
    ASSERT_NE(picking, nullptr);
    EXPECT_EQ(picking->Action()->text(), QStringLiteral("选择设备"));
    QString offeredNumber;
    picking->run = [&](Picker& picker) {
        // The picker already has a bill number before any bill has been started. It is kept here
        // because after the cancel there is no bill to read it from.
        offeredNumber = picker.BillNo;
        return int(mrCancel);
    };
    issueForm->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(issueForm->GetFormState(), FormStates::Append);
    EXPECT_TRUE(offeredNumber.startsWith(QStringLiteral("SBLY"))) << "the number the bill will get: " << offeredNumber.toStdString();
    QStringList all, free, refusals;
    picking->run = [&](Picker& picker) {
        picker.show();
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("选择设备"));
        all = listed(picker);
        picker.CBoxYLState->click();
        free = listed(picker);
        // The second click brings the issued pieces back into the list, so that TY01 can be ticked
        // and the refusal tried.
        picker.CBoxYLState->click();
        for (const char* sysNo : {"TY01", "TY02", "TY03"}) picker.Selection()->Select(Variant(QString::fromLatin1(sysNo)));
        boxes.requests.clear();
        picker.btnOK->click();
        // The first OK is refused because TY01 is issued. Its message is kept, the tick is taken
        // off, and the second OK ends the picker with the two free pieces.
        for (const auto& r : boxes.requests) refusals << r.text;
        picker.Selection()->Unselect(Variant(QStringLiteral("TY01")));
        picker.btnOK->click();
        return picker.ModalResult();
    };
    ASSERT_TRUE(issueForm->Action(QStringLiteral("actAppend"))->Execute());
    ASSERT_EQ(issueForm->GetFormState(), FormStates::Append);
    EXPECT_FALSE(issueForm->Action(QStringLiteral("actAppendDetail"))->isVisible()) << "rows are picked, not typed";
    EXPECT_TRUE(picking->Action()->isEnabled());
    type(*issueForm, "ComNo", QStringLiteral("C9"));
    type(*issueForm, "DeptNo", QStringLiteral("D9"));
    type(*issueForm, "OperationEmpNo", QStringLiteral("E8"));
    type(*issueForm, "OperationDt", Variant(DateTime::fromQDate(on.addDays(2))));
    EXPECT_EQ(all, (QStringList{"SX01 未领", "TY01 已领", "TY02 未领", "TY03 未领"})) << "every company's pieces with their use state";
    EXPECT_EQ(free, (QStringList{"SX01 未领", "TY02 未领", "TY03 未领"}));
    EXPECT_EQ(refusals, QStringList{"勾选了已领用的设备，不能重复领用。"});
    EXPECT_EQ(rowsOf(*issueForm, "EquipmentSysNo"), (QStringList{"TY02", "TY03"}));
    EXPECT_EQ(rowsOf(*issueForm, "EquipmentListNo"), (QStringList{"P-2", ""}));
    EXPECT_EQ(rowsOf(*issueForm, "EquipmentCfgMessage"), (QStringList{"i5  8G", ""})) << "the configuration on one line";
    EXPECT_EQ(rowsOf(*issueForm, "EquipmentName"), (QStringList{"投影仪", "投影仪"}));
    EXPECT_EQ(post(*issueForm), QString());
    const QString issue = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD007 WHERE BlKindNo = 'TCD007'"));

    // Edited, the bill's own pieces count free and stay ticked; a piece moved since keeps its tick.
    ASSERT_EQ(move<ReturnForm>("E8", DateTime::fromQDate(on.addDays(5)), {"TY03"}), QString());
    issueForm->Query(QStringLiteral("1=1"));
    // The bill is found and opened, so editRow succeeds, yet the form stays in the browsing state:
    // TY03 was returned on day 5, after this issue of day 2.
    ASSERT_TRUE(editRow(*issueForm, "BlNo", issue.toUtf8().constData()));
    EXPECT_EQ(issueForm->GetFormState(), FormStates::Browse) << "a bill with a moved piece is only shown";
    EXPECT_EQ(issueForm->LockedSysNos, QStringList{"TY03"});
    // The picker as it serves such an edit: the moved piece's tick is not the user's.
    Picker locked(issueForm.get());
    locked.setDataModule(dm.get());
    locked.Initialize();
    locked.SetModuleCode(QStringLiteral("TCD007"));
    // The bill number tells the picker whose edit it serves. TY02 is issued by this very bill, so
    // it is listed as 未领, whereas TY01, held through another bill, remains 已领.
    locked.BillNo = issue;
    locked.PresetSysNos = QStringLiteral("TY02,TY03");
    // The presets and the locked pieces must be in place before PrepareSelection, which sets up
    // the ticks from them.
    locked.LockedSysNos = QStringLiteral("TY03");
    locked.PrepareSelection();
    EXPECT_EQ(listed(locked), (QStringList{"SX01 未领", "TY01 已领", "TY02 未领", "TY03 未领"}));
    locked.Selection()->Unselect(Variant(QStringLiteral("TY03")));
    locked.Selection()->Unselect(Variant(QStringLiteral("TY02")));
    locked.Selection()->Select(Variant(QStringLiteral("SX01")));
    locked.btnOKClick();
    // TY02 went with its tick and SX01 came in, but TY03 is still in the result although it was
    // unselected as well, because it is locked.
    EXPECT_EQ(locked.SelectedSysNos, QStringLiteral("SX01,TY03"));

    // The disposal picks within its company the pieces not disposed.
    auto disposal = make<EquipmentDisposalForm>(1000, 700);
    ASSERT_TRUE(disposal->Action(QStringLiteral("actAppend"))->Execute());
    // The picking object is looked up as a child of the form, and run is replaced before Execute
    // so that no modal dialog opens.
    auto* disposing = disposal->findChild<modules::assets::TUnitPicking*>();
    ASSERT_NE(disposing, nullptr);
    EXPECT_EQ(disposing->Action()->text(), QStringLiteral("选择设备"));
    QStringList offered;
    disposing->run = [&](Picker& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("请选择所需处置的设备"));
        picker.ComNo->SetValue(QStringLiteral("C9"));
        picker.ApplyFilter();
        for (picker.DataSetList.First(); !picker.DataSetList.Eof(); picker.DataSetList.Next())
            offered << picker.DataSetList.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
        picker.Selection()->Select(Variant(QStringLiteral("SX01")));
        picker.btnOK->click();
        return picker.ModalResult();
    };
    ASSERT_TRUE(disposing->Execute());
    // TY01 and TY02 are issued and still listed: this picker shows the pieces not yet disposed of.
    // Whether an issued one may go is settled later, when the disposal is saved.
    EXPECT_EQ(offered, (QStringList{"SX01", "TY01", "TY02", "TY03"}));
    EXPECT_EQ(rowsOf(*disposal, "BankrollSysNo"), QStringList{"SX01"});
    EXPECT_EQ(rowsOf(*disposal, "TransactSum"), QStringList{"700"}) << "the piece's amount";
    EXPECT_EQ(disposal->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("C9"));
}

TEST_P(EquipmentTest, APiecesNumberIsItsCodesOwnWhoeverWritesIt)
{
    const QDate on = opening.addDays(3);
    ASSERT_EQ(post(*registration(on, "S1", 2, 2000)), QString());
    ASSERT_EQ(post(*registration(on, "S2", 1, 700)), QString());
    // Gives back the error text instead of letting the exception out, so the refused and the
    // accepted calls can go through the same loop. An empty text means the call went through.
    const auto write = [&](const char* sysNos, const char* numbers, const char* configs) {
        TADOStoredProc call;
        call.SetConnection(&dm->DBConn);
        call.SetProcedureName(QStringLiteral("SetEquipmentPieceInfo;1"));
        call.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(QString::fromUtf8(sysNos));
        call.Parameters().ParamByName(QStringLiteral("@EquipmentNo")).SetValue(QString::fromUtf8(numbers));
        call.Parameters().ParamByName(QStringLiteral("@CfgMessage")).SetValue(QString::fromUtf8(configs));
        try {
            call.ExecProc();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const struct {
        // The calls build on one another. N1 is first given to SX01 and then to TY01, which is
        // allowed because the codes differ; after that TY02, of the same code as TY01, may not
        // have it.
        const char *sysNos, *numbers, *configs;
        bool saved;
    } calls[] = {
        {R"(["SX01"])", R"(["N1"])", R"(["投影室"])", true},
        {R"(["TY01"])", R"(["N1"])", R"(["i5 8G"])", true},      // another code's number
        {R"(["TY02"])", R"(["N1"])", R"(["i7"])", false},        // the code's own number
        {R"(["TY01","TY02"])", R"(["N2","N2"])", R"(["",""])", false}, // one number twice in one call
        {R"(["TY02"])", R"(["N3","N4"])", R"([""])", false},     // lists of unequal length
        {R"(TY02' OR '1'='1)", R"(["N5"])", R"([""])", false},  // no list at all
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.sysNos);
        const QString refused = write(c.sysNos, c.numbers, c.configs);
        EXPECT_EQ(refused.isEmpty(), c.saved) << refused.toStdString();
    }
    // TY01 keeps N1 although a refused call named it with N2, and TY02 is still without number or
    // configuration after four refusals. So a call is carried out for the whole list or not at
    // all.
    EXPECT_EQ(rows(QStringLiteral("SELECT SysNo, EquipmentNo, EquipmentCfgMessage FROM TCD009 ORDER BY SysNo")),
              (QStringList{"SX01 | N1 | 投影室", "TY01 | N1 | i5 8G", "TY02 | NULL | NULL"}))
        << "a refused call writes nothing";
}

TEST_P(EquipmentTest, TheReportsCountPiecesByCodeAndIssuesByEmployee)
{
    const QDate on = opening.addDays(3);
    ASSERT_EQ(post(*registration(on, "S1", 3, 3000)), QString());
    ASSERT_EQ(post(*registration(on, "S2", 2, 1400)), QString());
    const auto at = [&](int days) { return DateTime::fromQDate(on.addDays(days)); };
    ASSERT_EQ(move<IssueForm>("E9", at(1), {"TY01", "TY02"}), QString());
    ASSERT_EQ(move<IssueForm>("E8", at(1), {"SX01"}), QString());
    ASSERT_EQ(move<ReturnForm>("E9", at(2), {"TY01"}), QString());
    ASSERT_EQ(move<IssueForm>("E8", at(3), {"TY01"}), QString());
    ASSERT_EQ(disposeEquipment(on.addDays(4), "SX02"), QString());

    // Each group below the root: "name | counts".
    const auto groups = [](TvqReportFormExtend& report, std::initializer_list<const char*> counts) {
        auto* root = static_cast<TGroupNode*>(report.Pages->GetActiveNode()->Root());
        QStringList out;
        for (int i = 0; i < root->ChildCount(); ++i)
            if (TGroupNode* g = root->Child(i)->AsGroup()) {
                QStringList line{TGroupNode::KeyText(g->Value)};
                for (const char* c : counts) line << g->GetValue(report.TotalItems.IndexOf(QString::fromLatin1(c))).toString();
                out << line.join(QStringLiteral(" | "));
            }
        out.sort();
        return out;
    };
    auto byCode = make<modules::assets::TTCD003_1ReportForm>(1000, 700);
    EXPECT_EQ(byCode->windowTitle(), QStringLiteral("设备领用还入统计表"));
    // The report may speak through message boxes. They are emptied before the run, so that the
    // check after it speaks for this run alone.
    boxes.requests.clear();
    ASSERT_TRUE(runStatistics(*byCode));
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // S1 has three pieces, of which TY01 and TY02 are issued and TY03 is not. Of S2's two, SX02 is
    // disposed of, leaving one registered and one issued.
    EXPECT_EQ(groups(*byCode, {"RegNum", "GetNum", "UnGetNum"}), (QStringList{"投影仪 | 3 | 2 | 1", "摄像机 | 1 | 1 | 0"}))
        << "the disposed piece is left out";
    TDataSet& rows = byCode->ResultDataset;
    ASSERT_TRUE(rows.Locate(QStringLiteral("EquipmentSysNo"), Variant(QStringLiteral("TY01"))));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("EmpNm")).AsString(), QStringLiteral("李八")) << "issued, returned and issued again";

    auto byEmployee = make<modules::assets::TTCD003_2ReportForm>(1000, 700);
    byEmployee->DateTimePickerFrom->setDate(opening);
    byEmployee->DateTimePickerTo->setDate(on.addDays(3));
    boxes.requests.clear();
    ASSERT_TRUE(runStatistics(*byEmployee));
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // E9 was issued two pieces and returned one, which leaves one out. E8 received SX01 on day 1
    // and TY01 on day 3 and returned neither. The range has to reach day 3 to include that last
    // issue.
    EXPECT_EQ(groups(*byEmployee, {"GetNum", "ReTurnNum", "UnReTurnNum"}), (QStringList{"张九 | 2 | 1 | 1", "李八 | 2 | 0 | 2"}));
    // A day range that holds no issue: the columns stay, without rows.
    byEmployee->DateTimePickerFrom->setDate(on.addDays(5));
    byEmployee->DateTimePickerTo->setDate(on.addDays(6));
    ASSERT_TRUE(runStatistics(*byEmployee));
    EXPECT_EQ(byEmployee->ResultDataset.RecordCount(), 0);
    // Even without rows the result must keep its columns, so that whatever reads it by field name
    // still finds them.
    EXPECT_NE(byEmployee->ResultDataset.FindField(QStringLiteral("UnReTurnNum")), nullptr);

    // Grouped by the levels of the type tree: a type under a type, S1 put in it by the code form.
    {
        auto types = make<modules::assets::TTAC042Form>(1000, 700);
        for (const auto& [under, name, code] : {std::tuple{"", "电子设备", "DZ"}, {"电子设备", "投影类", "TYL"}}) {
            // An empty first entry means the top of the tree. The second type looks its parent up
            // by name, which works because the first one has been saved by then.
            const QString parent = *under ? text(QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE BankrollTypeName = '%1'")
                                                      .arg(QString::fromUtf8(under)))
                                          : TvqBaseCustomizeTreeForm::TopKey;
            ASSERT_TRUE(types->SelectNode(parent));
            ASSERT_TRUE(types->Action(QStringLiteral("actAppend"))->Execute());
            type(*types, "BankrollTypeName", Variant(QString::fromUtf8(name)));
            type(*types, "BankrollTypeCode", Variant(QString::fromLatin1(code)));
            ASSERT_EQ(post(*types), QString());
        }
        auto codes = make<modules::assets::TTAD040_1Form>(1000, 700);
        codes->Query(QStringLiteral("1=1"));
        // Stands in for the dialog's modal run: chooses 投影类 in the list and presses OK. It must be
        // set before the button is clicked, as the click leads to the dialog.
        codes->runTypeAdjustDialog = [](QDialog& window) {
            auto* list = window.findChild<QComboBox*>(QStringLiteral("cbxType"));
            list->setCurrentIndex(list->findText(QStringLiteral("投影类")));
            window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        codes->RowSelect()->Select(Variant(QStringLiteral("S1")));
        // The yes to the question that comes up when the type of the ticked codes is changed; it
        // has to be queued before the click.
        boxes.answers = {IDYES};
        codes->findChild<QToolButton*>(QStringLiteral("btnSetTypeNo"))->click();
        ASSERT_FALSE(text(QStringLiteral("SELECT BankrollTypeNo FROM TAD040 WHERE EquipmentNo = 'S1'")).isEmpty());
    }
    const auto byLevels = [&](TvqReportFormExtend& report, const char* sysNo, std::initializer_list<const char*> columns) {
        TSelectItem* typeItem = nullptr;
        for (int i = 0; i < report.GroupItems.Count(); ++i) {
            // Clears the other groupings, so the report is grouped by the type alone.
            report.GroupItems.Item(i).SetSelected(false);
            if (report.GroupItems.Item(i).Caption == u"设备分类") typeItem = &report.GroupItems.Item(i);
        }
        EXPECT_NE(typeItem, nullptr);
        if (!typeItem) return QStringList();
        // Levels 0 and 1 of the tree are chosen separately, and each gives a column of its own,
        // BankrollTypeName0 and BankrollTypeName1.
        typeItem->SetPeriodChecked(0, true);
        typeItem->SetPeriodChecked(1, true);
        typeItem->SetSelected(true);
        boxes.requests.clear();
        EXPECT_TRUE(runStatistics(report));
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
        EXPECT_TRUE(report.Pages->GroupFieldList.contains(QStringLiteral("BankrollTypeName1"))) << report.Pages->GroupFieldList.toStdString();
        QStringList out;
        TDataSet& r = report.ResultDataset;
        // The two texts in brackets keep apart what would otherwise look alike: a piece missing
        // from the report, a column missing from the result, and a level that is there but empty.
        if (!r.Locate(QStringLiteral("EquipmentSysNo"), Variant(QString::fromLatin1(sysNo)))) return QStringList{QStringLiteral("(no row)")};
        for (const char* c : columns) out << (r.FindField(QString::fromLatin1(c)) ? r.FieldByName(QString::fromLatin1(c)).AsString().trimmed() : QStringLiteral("(none)"));
        return out;
    };
    const struct {
        const char* sysNo;
        // TY01 belongs to S1, which was put under 投影类, so both levels are filled. S2 was given no
        // type, and its piece must still appear, with both levels empty.
        QStringList levels;
    } typed[] = {{"TY01", {"电子设备", "投影类"}}, {"SX01", {"", ""}}};
    for (const auto& t : typed) {
        auto perCode = make<modules::assets::TTCD003_1ReportForm>(1000, 700);
        EXPECT_EQ(byLevels(*perCode, t.sysNo, {"BankrollTypeName0", "BankrollTypeName1"}), t.levels) << t.sysNo;
        auto perEmployee = make<modules::assets::TTCD003_2ReportForm>(1000, 700);
        perEmployee->DateTimePickerFrom->setDate(opening);
        perEmployee->DateTimePickerTo->setDate(on.addDays(3));
        EXPECT_EQ(byLevels(*perEmployee, t.sysNo, {"BankrollTypeName0", "BankrollTypeName1"}), t.levels) << t.sysNo;
    }

    // A condition is terms of the view's columns, never SQL.
    for (const char* where : {"ComNo = 'C9' OR 1=1", "In|ComNo) OR (1=1|C9"}) {
        TADOStoredProc read;
        read.SetConnection(&dm->DBConn);
        read.SetProcedureName(QStringLiteral("RCD003_02;1"));
        read.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(QString::fromLatin1(where));
        read.Parameters().ParamByName(QStringLiteral("@ViewName")).SetValue(QString());
        EXPECT_ANY_THROW(read.Open()) << where;
    }
}

// A TEST_P suite runs only for the parameters it is instantiated with, so the tests above depend
// on this line to be run at all.
ORVIA_BOTH_BACKENDS(EquipmentTest);

} // namespace
