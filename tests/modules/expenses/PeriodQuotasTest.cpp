// The period quotas as the claims clerk keeps them in "区间定额设置" with his
// own rights: new quotas of a subject for employees who hold none (every row
// checked before anything is written), a changed quota that leaves its old
// row stopped beside a new one, edits that write each quota into its own row,
// delete and stop on the ticked rows, and the quota subjects with their
// control period, whose removal takes their quotas along.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/quotas/TTCA029Dialogs.h"
#include "modules/expenses/quotas/TTCA029Form.h"
#include "platform/core/Currency.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/grid/VQUnionGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <cstdlib>

#include <QDateEdit>
#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Drives the period quota form as the claims operator and checks each step twice, in the form's
// own datasets and in table TCA029. SetUp seeds the demo, logs in and opens the form, so a test
// starts from four quotas of subject FY0104: DE0001, DE0002 and DE0004 in use and DE0003 stopped.
// Callbacks such as RunDialog, ChooseSubjects and AskControl take the place of the modal dialogs,
// and boxes.answers holds the replies to message boxes, so both must be set before the action is
// executed. The actions work on the form's current subject, view, ticked rows and cursor, which
// makes the order of steps within a test matter.
class PeriodQuotasTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or a fatal failure leaves only the base SetUp, not this one. Without this return
        // the seeding and login would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        // The seed has to come before the login and the form: the operator is one of its logins,
        // and the tests read the form's list straight after opening.
        seed::seedDemo(*db);
        logInAs(seed::seeded::ClaimsOperatorLoginId);
        form = opened<TTCA029Form>("TCA029");
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        // Left to the fixture's destructor, the form would be destroyed only after the base
        // TearDown has run.
        form.reset();
        DemoOperatorTest::TearDown();
    }
    // The parse result is dereferenced without a test, so pass only texts that parse as an amount,
    // such as "180".
    static Variant money(const char* typed) { return Variant(*Currency::parse(QString::fromLatin1(typed))); }
    // The quotas of the communication subject as "employee:amount:in use", in row order.
    QString quotas(const char* where = "1 = 1")
    {
        // The columns of a row come joined by " | " and the rows are then joined by commas, as in
        // "0022 | 200 | 0,0022 | 260 | 1". Ordering by ID puts a stopped quota before its later
        // successor. The condition is pasted into the SQL as it stands.
        return rows(QStringLiteral("SELECT EmpNo, CAST(StandardSum AS INTEGER), StopUseMark FROM TCA029 WHERE SubjectNo = 'FY0104' AND %1 ORDER BY ID")
                        .arg(QString::fromLatin1(where)))
            .join(u',');
    }
    QStringList shown()
    {
        // Reads the list as the form holds it, without a refresh, and leaves the cursor at the
        // end. A test that needs a certain current row calls onRow() afterwards.
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("RationNo")).AsString().trimmed();
        return out;
    }
    // A failed ASSERT_TRUE ends only this helper; the calling test records the failure but carries
    // on with whatever row is current.
    void onRow(const char* rationNo) { ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("RationNo"), Variant(QString::fromLatin1(rationNo)))); }
    std::unique_ptr<TTCA029Form> form;
};

TEST_P(PeriodQuotasTest, TheClerkGivesNewQuotasChangesOneAndTheChangedOneStaysStoppedBesideItsSuccessor)
{
    for (const char* name : {"actAppend", "actEdit", "actDelete", "actSetStop", "ActChange"})
        EXPECT_TRUE(form->Action(name)->isVisible()) << name << " is his";
    // Nothing has been selected yet: the form opens on the demo's single quota subject by itself.
    EXPECT_EQ(form->SelectedSubject(), QStringLiteral("FY0104"));
    EXPECT_EQ(form->KindPan->text(), QStringLiteral(" 控制方式:月"));
    // In use: 0003, 0022 and the successor of 0005's changed quota; all of them with the stopped one.
    EXPECT_EQ(shown(), (QStringList{"DE0001", "DE0002", "DE0004"}));
    form->SetUsedState(TTCA029Form::All);
    EXPECT_EQ(shown().size(), 4);
    form->SetUsedState(TTCA029Form::InUse);

    // 新增定额: a row without employee is dropped, one who holds a quota or an amount of 0 stops the save.
    int asked = 0;
    // Receives the dialog the action has built, fills it in as the clerk would and returns its
    // modal result.
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA029_1Form*>(&dialog);
        EXPECT_TRUE(d);
        // ASSERT_TRUE needs a function returning void, and this lambda returns an int. Hence an
        // EXPECT_TRUE followed by a return that cancels the dialog.
        if (!d) return int(mrCancel);
        ++asked;
        EXPECT_EQ(d->ControlLabel->text(), QStringLiteral("控制方式:月"));
        d->DBDateTime->setDate(QDate(2026, 12, 1));
        const struct {
            const char* emp;
            const char* sum;
        } rowsTyped[] = {{"", "50"}, {"0003", "100"}, {"0015", "0"}};
        for (const auto& r : rowsTyped) {
            d->datasetResult.Append();
            type(d->datasetResult, "EMPNO", QString::fromLatin1(r.emp));
            type(d->datasetResult, "StandardSum", money(r.sum));
            // This Post only stores the typed row in the dialog's dataset. The dialog's own
            // d->Post() checks the rows and writes them to the table.
            d->datasetResult.Post();
        }
        // Three rows went in and two remain, because the row without employee is dropped even
        // though the save is refused. 0003 already holds DE0001; the zero amount of 0015 is
        // reported only once that row is gone.
        EXPECT_FALSE(d->Post());
        EXPECT_EQ(d->LastMessage, QStringLiteral("员工“0003”已有该科目的定额！"));
        EXPECT_EQ(d->datasetResult.RecordCount(), 2) << "the row without employee is gone";
        // The first row is now 0003. Deleting it leaves 0015 as the one row, so the 180 typed
        // below goes to that employee.
        d->datasetResult.First();
        d->datasetResult.Delete();
        EXPECT_FALSE(d->Post());
        EXPECT_EQ(d->LastMessage, QStringLiteral("定额金额必须大于零！"));
        type(d->datasetResult, "StandardSum", money("180"));
        d->datasetResult.Post();
        return d->Post() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->Action("actAppend")->Execute());
    // The expectations inside the callback prove nothing if it is never called, so the calls are
    // counted.
    EXPECT_EQ(asked, 1);
    // A single row for 0015 also shows that the two refused saves wrote nothing for that employee.
    EXPECT_EQ(quotas("EmpNo = '0015'"), QStringLiteral("0015 | 180 | 1"));
    EXPECT_EQ(text(QStringLiteral("SELECT StartDt FROM TCA029 WHERE EmpNo = '0015'")).left(10), QStringLiteral("2026-12-01"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);

    // 变更定额 on 0022's quota: stopped, and a new row in use with the new amount from the new day.
    onRow("DE0002");
    // Drops the boxes of the earlier steps, so that the empty lastBox() below speaks for the
    // change alone.
    boxes.requests.clear();
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA029_2Form*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        // No row is ticked, so the change takes the current one, DE0002.
        EXPECT_EQ(d->datasetResult.RecordCount(), 1);
        EXPECT_EQ(d->KindPan->text(), QStringLiteral("  控制方式:月"));
        type(d->datasetResult, "StandardSum", money("260"));
        type(d->datasetResult, "StartDt", Variant(DateTime::fromDate(2026, 12, 1)));
        d->datasetResult.Post();
        return d->Post() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->Action("ActChange")->Execute());
    EXPECT_EQ(lastBox(), QString());
    // The old row keeps its 200 and only loses its in-use mark; the 260 stands in a row with a
    // number of its own.
    EXPECT_EQ(quotas("EmpNo = '0022'"), QStringLiteral("0022 | 200 | 0,0022 | 260 | 1"));
    EXPECT_NE(text(QStringLiteral("SELECT RationNo FROM TCA029 WHERE EmpNo = '0022' AND StopUseMark = 1")), QStringLiteral("DE0002"));
    EXPECT_FALSE(shown().contains(QStringLiteral("DE0002"))) << "the in-use view no longer lists the stopped row";

    // The employee angle: every quota of the subjects in use, by department and state.
    form->ShowPage->setCurrentIndex(1);
    form->SetEmpUsedState(TTCA029Form::All);
    // Four quotas from the demo, one added for 0015 and one made by the change give six. Stopped
    // are DE0003 from the demo and DE0002.
    EXPECT_EQ(form->TCA029DataSet.RecordCount(), 6);
    form->SetEmpUsedState(TTCA029Form::Stopped);
    EXPECT_EQ(form->TCA029DataSet.RecordCount(), 2);
}

TEST_P(PeriodQuotasTest, DeleteAndStopTakeTheTickedRowsAndAnEditWritesEachQuotaIntoItsOwnRow)
{
    // One row ticked, the cursor on another: the ticked one goes.
    form->RowSelect()->Select(Variant(QStringLiteral("DE0001")));
    onRow("DE0004");
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action("actSetStop")->Execute());
    EXPECT_EQ(lastBox(), GetPhraseText(7595));
    // DE0003 was stopped in the demo already, so DE0001 is the only new one. DE0004, under the
    // cursor, stays in use.
    EXPECT_EQ(rows(QStringLiteral("SELECT RationNo FROM TCA029 WHERE StopUseMark = 0 ORDER BY RationNo")).join(u','), QStringLiteral("DE0001,DE0003"));
    EXPECT_EQ(shown(), (QStringList{"DE0002", "DE0004"}));

    // The stopped view offers no new quota, edit, stop or change; delete stays.
    form->SetUsedState(TTCA029Form::Stopped);
    // The enabled states are worked out in UpdateActions(), called by hand because the checks
    // follow at once.
    form->Actions->UpdateActions();
    for (const char* name : {"actAppend", "actEdit", "actSetStop", "ActChange"}) EXPECT_FALSE(form->Action(name)->isEnabled()) << name;
    EXPECT_TRUE(form->Action("actDelete")->isEnabled());

    // Two quotas of one employee (his stopped one and its successor) edited together: each keeps its own amount.
    form->SetUsedState(TTCA029Form::All);
    for (const char* no : {"DE0003", "DE0004"}) form->RowSelect()->Select(Variant(QString::fromLatin1(no)));
    onRow("DE0004");
    form->Actions->UpdateActions();
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA029_2Form*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        EXPECT_EQ(d->datasetResult.RecordCount(), 2);
        for (const auto& [no, sum] : {std::pair{"DE0003", "110"}, {"DE0004", "0"}}) {
            EXPECT_TRUE(d->datasetResult.Locate(QStringLiteral("RationNo"), Variant(QString::fromLatin1(no))));
            type(d->datasetResult, "StandardSum", money(sum));
            d->datasetResult.Post();
        }
        // The first row is current, the refused amount is on the other: every row is checked.
        d->datasetResult.First();
        EXPECT_FALSE(d->Post());
        EXPECT_TRUE(d->LastMessage.endsWith(QStringLiteral("定额金额必须大于零！"))) << d->LastMessage.toStdString();
        EXPECT_TRUE(d->datasetResult.Locate(QStringLiteral("RationNo"), Variant(QStringLiteral("DE0004"))));
        type(d->datasetResult, "StandardSum", money("270"));
        d->datasetResult.Post();
        return d->Post() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->Action("actEdit")->Execute());
    // Both rows have the same employee and subject. A save that looked its row up by those two
    // would leave one amount in both, instead of 110 and 270.
    EXPECT_EQ(rows(QStringLiteral("SELECT RationNo, CAST(StandardSum AS INTEGER) FROM TCA029 WHERE EmpNo = '0005' ORDER BY RationNo")).join(u','),
              QStringLiteral("DE0003 | 110,DE0004 | 270"));

    // Two ticked: both deleted after the question for several.
    for (const char* no : {"DE0003", "DE0004"}) form->RowSelect()->Select(Variant(QString::fromLatin1(no)));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action("actDelete")->Execute());
    // Taking first() of an empty list is undefined, so the test stops here if no question was
    // asked.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("确定要删除所选的定额吗？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA029 WHERE EmpNo = '0005'")), 0);
}

TEST_P(PeriodQuotasTest, QuotaSubjectsAreAddedWithTheirControlPeriodAndRemovedWithAllTheirQuotas)
{
    // 添加定额科目: the leaves in use without the mark are offered; the office supplies join by quarter.
    QList<std::pair<QString, QString>> offered;
    form->ChooseSubjects = [&](const QList<std::pair<QString, QString>>& subjects) {
        // Copied out so that the offer can be checked after the action has returned.
        offered = subjects;
        return QStringList{QStringLiteral("FY010101")};
    };
    form->AskControl = [](int initial) {
        EXPECT_EQ(initial, 0);
        // The answer is stored as it is in SectionRationContlType: 1 appears in the caption as 季,
        // and the 2 chosen further down as 年.
        return 1;
    };
    ASSERT_TRUE(form->Action("ActAddObject")->Execute());
    QStringList offeredNos;
    for (const auto& s : offered) offeredNos << s.first;
    EXPECT_TRUE(offeredNos.contains(QStringLiteral("FY010101")));
    EXPECT_FALSE(offeredNos.contains(QStringLiteral("FY0104"))) << "a quota subject already";
    EXPECT_FALSE(offeredNos.contains(QStringLiteral("FY0101"))) << "a parent is no quota subject";
    EXPECT_EQ(rows(QStringLiteral("SELECT SectionRationMark, SectionRationContlType FROM TAC001 WHERE ChargeSubjectNo = 'FY010101'")).join(u','),
              QStringLiteral("1 | 1"));
    EXPECT_EQ(form->TreeView->topLevelItemCount(), 2);
    // The caption and the control period action both go by the selected subject, so the new one is
    // selected first.
    form->SelectSubject(QStringLiteral("FY010101"));
    EXPECT_EQ(form->KindPan->text(), QStringLiteral(" 控制方式:季"));

    // 设置控制方式 opens on the stored period and stores the chosen one.
    form->AskControl = [](int initial) {
        EXPECT_EQ(initial, 1);
        return 2;
    };
    ASSERT_TRUE(form->Action("ActSetObjType")->Execute());
    EXPECT_EQ(form->KindPan->text(), QStringLiteral(" 控制方式:年"));

    // 删除定额科目: the communication subject goes from the tree with its quotas, stopped ones too.
    form->ChooseSubjects = [](const QList<std::pair<QString, QString>>&) { return QStringList{QStringLiteral("FY0104")}; };
    // This question is answered with Yes, whereas stopping and deleting quotas take OK.
    boxes.answers = {IDYES};
    ASSERT_TRUE(form->Action("ActDeleteObject")->Execute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA029 WHERE SubjectNo = 'FY0104'")), 0);
    // The subject itself stays in TAC001; only its quota mark is taken back.
    EXPECT_EQ(text(QStringLiteral("SELECT SectionRationMark FROM TAC001 WHERE ChargeSubjectNo = 'FY0104'")), QStringLiteral("0"));
    EXPECT_EQ(form->TreeView->topLevelItemCount(), 1);
    form->ShowPage->setCurrentIndex(1);
    form->SetEmpUsedState(TTCA029Form::All);
    // FY010101 is still a quota subject but was never given a quota, so nothing is left to list.
    EXPECT_EQ(form->TCA029DataSet.RecordCount(), 0);
}

TEST_P(PeriodQuotasTest, TheEmployeesPickedForNewQuotasAreThoseWithoutOneAndAPickAgainKeepsTheAmountsOfThoseStillChosen)
{
    // Empty if this login has no employee behind it; the check in the picker is then left out.
    const QString superUser = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1"));
    // Walks the dataset to its end, so the cursor has to be placed again with Locate before a row
    // is typed into or moved.
    const auto keys = [](TDataSet& rows) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("EMPNO")).AsString().trimmed();
        return out;
    };
    form->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA029_1Form*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        int picks = 0;
        // Runs twice. The first time it chooses 0015 and 0016, the second time it finds both
        // chosen and takes 0016 out, so the caption counts 2 and then 1.
        d->RunPicker = [&](TTCA029_3Form& picker) {
            ++picks;
            const QStringList offered = keys(picker.dsEmpDataSet);
            for (const char* holder : {"0003", "0022", "0005"}) EXPECT_FALSE(offered.contains(QString::fromLatin1(holder))) << holder;
            if (!superUser.isEmpty()) EXPECT_FALSE(offered.contains(superUser));
            if (picks == 1) {
                EXPECT_FALSE(picker.Confirm()) << "none chosen";
                for (const char* emp : {"0015", "0016"}) {
                    EXPECT_TRUE(picker.dsEmpDataSet.Locate(QStringLiteral("EMPNO"), Variant(QString::fromLatin1(emp))));
                    picker.SelOne();
                }
            } else {
                EXPECT_EQ(keys(picker.dsSelectEmpDataSet), (QStringList{"0015", "0016"})) << "the grid's employees come chosen";
                EXPECT_TRUE(picker.dsSelectEmpDataSet.Locate(QStringLiteral("EMPNO"), Variant(QStringLiteral("0016"))));
                picker.DelOne();
            }
            EXPECT_EQ(picker.ChosenCaption->text(), QStringLiteral("已选员工列表:%1人").arg(picks == 1 ? 2 : 1));
            return picker.Confirm() ? int(mrOk) : int(mrCancel);
        };
        d->AppendEmployees();
        EXPECT_EQ(keys(d->datasetResult), (QStringList{"0015", "0016"}));
        EXPECT_TRUE(d->datasetResult.Locate(QStringLiteral("EMPNO"), Variant(QStringLiteral("0015"))));
        type(d->datasetResult, "StandardSum", money("120"));
        d->datasetResult.Post();
        d->AppendEmployees();
        EXPECT_EQ(keys(d->datasetResult), QStringList{QStringLiteral("0015")});
        // The second pick must keep the row of 0015 rather than build it anew, or the 120 typed
        // between the picks would be lost.
        EXPECT_EQ(d->datasetResult.FieldByName(QStringLiteral("StandardSum")).AsCurrency(), Currency::fromInt(120));
        return d->Post() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(form->Action("actAppend")->Execute());
    EXPECT_EQ(quotas("EmpNo IN ('0015', '0016')"), QStringLiteral("0015 | 120 | 1"));
}

TEST_P(PeriodQuotasTest, TheVisibleQuotaButtonsStandInTheirOrderTwoPixelsApart)
{
    // Gives the gap before each visible button, the first measured from the left edge of its
    // parent. A button at 2 with a width of 60 sets right to 62, so the next one at 64 yields 2.
    // Pending events are processed first so that a changed layout has taken effect.
    const auto lineUp = [&] {
        QApplication::processEvents();
        QStringList out;
        int right = 0;
        for (const char* name : {"actAppend", "actEdit", "actDelete", "actSetStop", "ActChange"}) {
            auto* b = form->findChild<QWidget*>(QStringLiteral("btn") + QLatin1String(name));
            if (!b || !b->isVisible()) continue;
            out << QString::number(b->x() - right);
            right = b->x() + b->width();
        }
        return out.join(u',');
    };
    EXPECT_EQ(lineUp(), QStringLiteral("2,2,2,2,2"));
    // One the operator may not run leaves no gap.
    form->Action("actDelete")->setVisible(false);
    // Had the hidden button kept its place, the third gap would be its width plus 4.
    EXPECT_EQ(lineUp(), QStringLiteral("2,2,2,2"));
}

TEST_P(PeriodQuotasTest, TheEmployeeGridShowsAnEmployeesNameOnceAndSortsByATitleDescendingFirst)
{
    form->SetEmpUsedState(TTCA029Form::All);
    // Within this test the name hides the fixture's quotas() helper.
    TDataSet& quotas = form->TCA029DataSet;
    const auto column = [&](const char* field) { return quotas.FieldByName(QString::fromLatin1(field)).Index(); };
    const auto order = [&] {
        QStringList out;
        for (quotas.First(); !quotas.Eof(); quotas.Next()) out << quotas.FieldByName(QStringLiteral("RationNo")).AsString().trimmed();
        return out;
    };
    // Employee 0005's stopped quota and its successor: one name cell over two rows.
    ASSERT_EQ(order(), (QStringList{"DE0001", "DE0003", "DE0004", "DE0002"}));
    const int name = column("EmpNm");
    EXPECT_EQ(form->EmployeeNames().Mark(1, name), TVQUnionGrid::Ordinary);
    // Mark() counts rows from 1 and takes the field's index in the dataset. With the order above,
    // row 2 is DE0003, which carries the name, and row 3 is DE0004, which closes the merged cell.
    EXPECT_EQ(form->EmployeeNames().Mark(2, name), TVQUnionGrid::TopLine | TVQUnionGrid::CellText);
    EXPECT_EQ(form->EmployeeNames().Mark(3, name), TVQUnionGrid::BottomLine);
    EXPECT_EQ(form->EmployeeNames().Mark(2, column("StandardSum")), TVQUnionGrid::Ordinary);

    // A title click sorts by its field, descending first, then the other way; the names merge anew.
    const auto clickTitle = [&](const char* field) {
        TDBGridColumns& columns = form->TCA029Grid->Columns();
        // The header's signal is emitted directly, so no mouse is needed. It wants the column's
        // place in the grid, not the field index that Mark() takes.
        Q_EMIT form->TCA029Grid->horizontalHeader()->sectionClicked(columns.IndexOf(columns.FindColumnByField(QString::fromLatin1(field))));
    };
    const QString amounts = QStringLiteral("SELECT RationNo FROM TCA029 WHERE SubjectNo = 'FY0104' ORDER BY StandardSum %1, ID");
    clickTitle("StandardSum");
    EXPECT_EQ(order().first(), rows(amounts.arg(QStringLiteral("DESC"))).first());
    clickTitle("StandardSum");
    EXPECT_EQ(order().first(), rows(amounts.arg(QStringLiteral("ASC"))).first());
    clickTitle("EmpNm");
    const QStringList byName = order();
    // Either quota of 0005 may come first when sorted by name, so the smaller position counts. It
    // starts at 0 and Mark() at 1: if the two stand at 1 and 2, the rows to check are 2 and 3.
    const int first = int(std::min(byName.indexOf(QStringLiteral("DE0003")), byName.indexOf(QStringLiteral("DE0004"))));
    EXPECT_EQ(std::abs(byName.indexOf(QStringLiteral("DE0003")) - byName.indexOf(QStringLiteral("DE0004"))), 1) << byName.join(u',').toStdString();
    EXPECT_EQ(form->EmployeeNames().Mark(first + 1, name), TVQUnionGrid::TopLine | TVQUnionGrid::CellText);
    EXPECT_EQ(form->EmployeeNames().Mark(first + 2, name), TVQUnionGrid::BottomLine);
}

} // namespace

ORVIA_BOTH_BACKENDS(PeriodQuotasTest);
