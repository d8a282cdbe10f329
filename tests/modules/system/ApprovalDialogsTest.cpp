// The dialogs of the approval set-up on the purchase receipts' definitions
// (department R, date D, amount N, memo C; three levels), offscreen on both
// backends: a condition value read and written, the flow dialog saving whole
// or nothing, the level switches, the node's approvers and an approver's
// extra condition.

#include "tests/forms/FormsFixture.h"
#include "tests/support/ApprovalDefinitions.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/system/approval/TPopeExamineRule.h"
#include "modules/system/approval/dialogs/ApproverDialogs.h"
#include "modules/system/approval/dialogs/LevelFlowDialogs.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Checks the approval dialogs by driving their controls and methods directly, then comparing their
// return values, the last message box and the rows left in the tables. The fixture clears the
// approval tables and shares one rule object with the dialogs, so set-up done through the rule and
// saves done by a dialog meet in the same database. A typical test stores a flow and a path, hands
// the dialog its data module where it takes one, opens it, edits and saves. Refused saves are
// checked before accepted ones, so the tables also show that a refusal wrote nothing.
constexpr int Object = ApprovalObject;

class ApprovalDialogsTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so without
        // this check the lines below would go on with a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        defineApprovalConditions(*db);
        // Several tests count or select whole tables without a filter, so rows left by seeding
        // would break their expected numbers.
        for (const char* t : {"TAW026", "TAW027", "TAW028", "TAW029", "TAW030", "TAQ012", "TAQ014"})
            direct(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The rule works on the data module's own connection, which the dialogs are given too, so
        // it can only be created after the base set-up.
        rule = std::make_unique<TPopeExamineRule>(dm->DBConn);
    }
    // Gives an empty text when no box was shown. The list is not emptied between steps, so this is
    // the latest box of the whole test so far, not necessarily of the last call.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // The condition goes into the statement as it stands; the default 1=1 counts the whole table.
    int count(const char* table, const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), where)).toInt();
    }
    // A flow with the memo as its flow condition, the department as path field and all three levels.
    QString flowWithOnePath(int* path = nullptr)
    {
        // "-1" stands for a flow that has no number yet. The save takes the variable itself, and
        // what it holds afterwards is used as the flow's number.
        QString flow = QStringLiteral("-1");
        const QStringList fields{QStringLiteral("DeptNo")};
        const approval::FieldValueRows conditions{{QStringLiteral("Memo"), QStringLiteral("53※急")}};
        rule->SaveFlowDefinition(Object, &fields, {}, QStringLiteral("2301,2302,2303"), &conditions, flow, QStringLiteral("甲"));
        // The returned path number is what TAQ012 holds as CondGroupNo; tests that look at a
        // path's nodes ask for it through the pointer.
        const int p = rule->AddPath(QStringLiteral("'1'"), Object, -1, flow);
        if (path) *path = p;
        return flow;
    }
    std::unique_ptr<TPopeExamineRule> rule;
};

// Builds the input for one condition value. Type R also needs its reference table and field names,
// which the caller adds.
ConditionFieldInput field(const char* type, const QString& value)
{
    ConditionFieldInput in;
    in.typeLetter = QString::fromLatin1(type);
    in.valueText = value;
    in.caption = QStringLiteral("条件");
    return in;
}

TEST_P(ApprovalDialogsTest, TheValueDialogReadsTheStoredTextAndWritesWhatItsControlsHold)
{
    // A null edit means the dialog is accepted just as it was loaded, which checks that reading
    // and writing a stored text are inverse. An empty expected text means that no condition is
    // left.
    struct Case {
        const char* what;
        const char* type;
        const char* stored;
        std::function<void(TPopeExamine_ExpandCondSetFrom&)> edit;
        const char* expected;
    };
    // In a stored text ※ parts the operator from its value, and ¤ (或) or ＆ (且) joins two tests. So
    // 23※100¤25※500 is two tests, and setting the relation to its first entry leaves 23※100.
    const Case cases[] = {
        {"a text without the marker is the value, with the first operator", "C", "急", nullptr, "51※急"},
        {"a number range with 或 keeps both tests", "N", "23※100¤25※500", nullptr, "23※100¤25※500"},
        {"a date range with 且 keeps both tests", "D", "34※2026-01-01＆36※2026-12-31", nullptr, "34※2026-01-01＆36※2026-12-31"},
        {"a truth value", "B", "41※0", nullptr, "41※0"},
        {"an operator without a value is no condition", "C", "51※急", [](auto& d) { d.EditValue->clear(); }, ""},
        {"the relation taken off drops the second test", "N", "23※100¤25※500",
         [](auto& d) { d.cbbAnd->setCurrentIndex(0); }, "23※100"},
        {"a relation without a second value is the first test alone", "N", "23※100",
         [](auto& d) { d.cbbAnd->setCurrentIndex(2); }, "23※100"},
        {"清空 keeps the operators but no value is left", "D", "33※2026-03-01", [](auto& d) { d.ClearValues(); }, ""},
        {"a chosen department list", "R", "11※02",
         [](auto& d) { d.TreeViewValue->SetCheckedIDs(QStringLiteral("01,02")); }, "11※01,02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPopeExamine_ExpandCondSetFrom dialog;
        dialog.setDataModule(dm.get());
        // The stored texts hold characters outside Latin-1 and must be read as UTF-8, unlike the
        // single type letter that field() converts.
        ConditionFieldInput in = field(c.type, QString::fromUtf8(c.stored));
        if (in.typeLetter == u"R") {
            in.relevancyTable = QStringLiteral("TAF066");
            in.relevancyField = QStringLiteral("DeptNo");
            in.listField = QStringLiteral("DeptNm");
            in.parentField = QStringLiteral("UP");
            in.pathField = QStringLiteral("NoPath");
        }
        // The order matters: the input is set first, Prepare loads it into the controls, and only
        // then can an edit change what Accept reads back.
        dialog.SetInput(in, dm->DBConn);
        dialog.Prepare();
        if (c.edit) c.edit(dialog);
        // Accept succeeds even where the result is empty: a test whose value was cleared is
        // dropped, not refused.
        EXPECT_TRUE(dialog.Accept());
        EXPECT_EQ(dialog.GetValueText(), QString::fromUtf8(c.expected));
    }
}

TEST_P(ApprovalDialogsTest, TheValueDialogRefusesAValueWithoutItsOperatorAndReferenceNamesOutsideTheAccountSet)
{
    TPopeExamine_ExpandCondSetFrom dialog;
    dialog.setDataModule(dm.get());
    dialog.SetInput(field("N", QStringLiteral("23※100¤25※500")), dm->DBConn);
    dialog.Prepare();
    // Takes away the second operator while its value 500 stays. This is the reverse of an operator
    // without a value, and it is refused instead of dropped.
    dialog.cbbOpr2->setCurrentIndex(0);
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2126));

    // A reference table the dictionary names must be the account set's own.
    ConditionFieldInput bad = field("R", QStringLiteral("11※01"));
    // The text begins with a real table name, so it is only refused if the name is checked as a
    // whole.
    bad.relevancyTable = QStringLiteral("TAF066 WHERE 1=1 --");
    bad.relevancyField = QStringLiteral("DeptNo");
    bad.listField = QStringLiteral("DeptNm");
    TPopeExamine_ExpandCondSetFrom refused;
    refused.setDataModule(dm.get());
    refused.SetInput(bad, dm->DBConn);
    // The names are checked in Prepare; SetInput only takes them over and must not throw.
    EXPECT_THROW(refused.Prepare(), std::exception);
}

TEST_P(ApprovalDialogsTest, TheFlowDialogSavesTheFlowWholeOrNothingAndChecksItsLevels)
{
    // Fills the flow dialog as a user would. The three hooks stand in for running the inner
    // dialogs, so each choice is made in code and returns at once with a modal result.
    const auto fill = [&](TTAW028Form& d, const char* levels) {
        d.RunFieldPicker = [](TForm& f) {
            // The cast is unchecked: each hook relies on the flow dialog passing exactly this form
            // type. Both pickers use the same form, the condition dialog another.
            auto& picker = static_cast<TTAW027_1Form&>(f);
            picker.SetSelectedIds({QStringLiteral("Memo")});
            return picker.Accept() ? mrOk : mrCancel;
        };
        d.RunConditionDialog = [](TForm& f) {
            auto& conditions = static_cast<TTAW027Form&>(f);
            conditions.SelectCondExecute();
            // SetCurrentValue works on the current row, so the cursor must first be on Memo. If
            // the picker had not added that row, no value would be set and the condition text
            // checked below would differ.
            if (conditions.StoredProcGroupingCond.Locate(QStringLiteral("CondField"), Variant(QStringLiteral("Memo"))))
                conditions.SetCurrentValue(QStringLiteral("53※急"));
            return mrOk;
        };
        d.RunPathPicker = [](TForm& f) {
            auto& picker = static_cast<TTAW027_1Form&>(f);
            picker.SetSelectedIds({QStringLiteral("DeptNo"), QStringLiteral("InvVerifyNo")});
            return picker.Accept() ? mrOk : mrCancel;
        };
        d.SetGroupingConditionExecute();
        d.SetGroupingPathConExecute();
        d.EditGroupingName->setText(QStringLiteral("丙"));
        d.EditExamineCondLay->setText(QString::fromLatin1(levels));
    };
    {
        // Cancelled after both choices: nothing of the flow is written.
        TTAW028Form cancelled;
        cancelled.setDataModule(dm.get());
        cancelled.Open(rule.get(), Object, QStringLiteral("-1"), QString());
        fill(cancelled, "2");
        // The stored 53※急 is shown as caption, operator and value.
        EXPECT_EQ(cancelled.EditGroupingCondition->text(), QStringLiteral("备注 包含 急"));
        EXPECT_EQ(cancelled.EditPathCondition->text(), QStringLiteral("部门编码，金额"));
    }
    // Counts cannot be negative, so a sum of zero proves each of the three tables empty.
    EXPECT_EQ(count("TAW026") + count("TAW027") + count("TAW029"), 0);

    TTAW028Form dialog;
    dialog.setDataModule(dm.get());
    dialog.Open(rule.get(), Object, QStringLiteral("-1"), QString());
    fill(dialog, "0");
    for (const char* levels : {"0", "9", ""}) {
        dialog.EditExamineCondLay->setText(QString::fromLatin1(levels));
        EXPECT_FALSE(dialog.OKExecute()) << levels;
        // Tests the first character, not the number: "0" starts with the digit character, which is
        // not zero, and expects the range message. Only the empty text expects the other one.
        EXPECT_EQ(lastBox(), *levels ? QStringLiteral("审批层次不能小于1或大于8！") : QStringLiteral("审批层次不能为空！"));
    }
    EXPECT_EQ(count("TAW026"), 0);
    dialog.EditExamineCondLay->setText(QStringLiteral("2"));
    ASSERT_TRUE(dialog.OKExecute());
    const QString flow = dialog.GroupingNo();
    // After a save the dialog reports the number the new flow was given, and the steps below use
    // it.
    EXPECT_NE(flow, QStringLiteral("-1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CondField, CondValue FROM TAW027")), QStringList{QStringLiteral("Memo | 53※急")});
    EXPECT_EQ(rows(QStringLiteral("SELECT CondField FROM TAW029 ORDER BY CondField")),
              (QStringList{QStringLiteral("DeptNo"), QStringLiteral("InvVerifyNo")}));
    // Two levels asked for means the first two of the three defined, in order.
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleNo FROM TAW028 ORDER BY HandleNo")),
              (QStringList{QStringLiteral("2301"), QStringLiteral("2302")}));
    // The third level, outside the flow, needs no approval on its new paths.
    const int path = rule->AddPath(QStringLiteral("'1'"), Object, -1, flow);
    // Only level 2303 gets a row, with login -1 for no approval. Levels 2301 and 2302 belong to
    // the flow but have no approver yet, so they have no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleNo, LoginID FROM TAQ012 WHERE CondGroupNo = %1").arg(path)),
              QStringList{QStringLiteral("2303 | -1")});

    // Edited again without opening the path picker: the stored path fields stay; the name must stay unique.
    TTAW028Form again;
    again.setDataModule(dm.get());
    again.Open(rule.get(), Object, flow, QStringLiteral("丙"));
    // Hands over the name, level count and display texts only; the field choices themselves must
    // come from what the flow already has stored.
    again.SetValues(QStringLiteral("丙"), QStringLiteral("备注 急"), 2, QStringLiteral("部门"));
    again.EditExamineCondLay->setText(QStringLiteral("8"));
    ASSERT_TRUE(again.OKExecute());
    EXPECT_EQ(count("TAW029"), 2);
    // Eight is within the allowed range, but only three levels are defined, so three rows are
    // stored.
    EXPECT_EQ(count("TAW028"), 3);
    QString other = QStringLiteral("-1");
    // Stores a second flow directly through the rule, so that renaming the first one to 丁 collides
    // with it.
    rule->SaveFlow(Object, QStringLiteral("丁"), other);
    again.EditGroupingName->setText(QStringLiteral("丁"));
    EXPECT_FALSE(again.OKExecute());
    EXPECT_EQ(lastBox(), QStringLiteral("流程名称不能重复！"));
}

TEST_P(ApprovalDialogsTest, TheFieldPickersLimitFlowConditionsAndNeedAPathField)
{
    TTAW027_1Form flowConditions;
    flowConditions.setDataModule(dm.get());
    flowConditions.Open(rule.get(), Object, TTAW027_1Form::FlowConditions, QStringLiteral("-1"));
    // Three fields are refused and the two chosen next are accepted, so a flow takes at most two
    // condition fields.
    flowConditions.SetSelectedIds({QStringLiteral("Memo"), QStringLiteral("DeptNo"), QStringLiteral("OperationDt")});
    EXPECT_FALSE(flowConditions.Accept());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2122));
    flowConditions.SetSelectedIds({QStringLiteral("Memo"), QStringLiteral("DeptNo")});
    EXPECT_TRUE(flowConditions.Accept());
    EXPECT_EQ(count("TAW027"), 0); // the flow's save writes them

    TTAW027_1Form pathFields;
    pathFields.setDataModule(dm.get());
    // The helper stored DeptNo as this flow's path field, and that is the choice the picker must
    // start with.
    pathFields.Open(rule.get(), Object, TTAW027_1Form::PathFields, flowWithOnePath());
    // Without stored path fields every candidate starts chosen; the flow condition is no candidate.
    EXPECT_EQ(pathFields.SelectedIds(), (QStringList{QStringLiteral("DeptNo")}));
    pathFields.SetSelectedIds({});
    EXPECT_FALSE(pathFields.Accept());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2123));
}

TEST_P(ApprovalDialogsTest, LevelsSwitchInOrderTheFirstStaysOnAndNamesMustBeGivenOnce)
{
    // An empty optional in "after" means that the switch is refused.
    struct Case {
        std::vector<bool> before;
        int index;
        bool on;
        std::optional<std::vector<bool>> after;
    };
    // The levels that are on form an unbroken run from the first. Switching index 1 off in on, on,
    // on also takes index 2 off; switching index 2 on in on, off, off also brings index 1 on.
    const Case cases[] = {{{true, true, true}, 1, false, std::vector<bool>{true, false, false}},
                          {{true, false, false}, 2, true, std::vector<bool>{true, true, true}},
                          {{true, true, false}, 0, false, std::nullopt},
                          {{true, true, true}, 2, false, std::vector<bool>{true, true, false}}};
    for (const Case& c : cases) EXPECT_EQ(SwitchLevels(c.before, c.index, c.on), c.after);

    TPopeExamine_LaySetForm levels;
    levels.setDataModule(dm.get());
    levels.Open(rule.get(), Object);
    levels.SwitchLevel(0, false);
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2120));
    levels.SwitchLevel(1, false);
    TDataSet& lay = levels.DataSetLaySet;
    // Switching a level leaves the cursor on its row. This has to be read before the loop below
    // moves the cursor.
    EXPECT_EQ(lay.RecNo(), 2);
    QStringList states;
    for (lay.First(); !lay.Eof(); lay.Next()) states << lay.FieldByName(QStringLiteral("StopUseState")).AsString();
    // In StopUseState 1 means the level is on and 0 that it is off, whatever the column's name
    // suggests.
    EXPECT_EQ(states.join(u','), QStringLiteral("1,0,0"));
    // A switched-off level may not repeat a name either.
    levels.ResumeDefaultExecute();
    lay.SetRecNo(3);
    lay.Edit();
    lay.FieldByName(QStringLiteral("UserCustomName")).SetAsString(QStringLiteral("第1级"));
    EXPECT_FALSE(levels.OKExecute());
    EXPECT_EQ(lastBox(), QStringLiteral("层次名称不能重复！"));
    // Puts the default names back, so the third level is 第3级 again, but leaves the switches alone:
    // the rows saved below still read 1, 0, 0.
    levels.ResumeDefaultExecute();
    lay.SetRecNo(1);
    // No Post follows the change, so OKExecute must also take in the row that is still being
    // edited.
    lay.Edit();
    lay.FieldByName(QStringLiteral("UserCustomName")).SetAsString(QStringLiteral("主管"));
    ASSERT_TRUE(levels.OKExecute());
    EXPECT_EQ(rows(QStringLiteral("SELECT LayNo, UserCustomName, StopUseState FROM TAW031 WHERE BlKindNo = '%1' ORDER BY ListSn")
                       .arg(QString::fromLatin1(seed::seeded::PurchaseReceipt))),
              (QStringList{QStringLiteral("2301 | 主管 | 1"), QStringLiteral("2302 | 第2级 | 0"), QStringLiteral("2303 | 第3级 | 0")}));
}

TEST_P(ApprovalDialogsTest, AFlowsLevelsAndNameAreChosenInTheirDialogs)
{
    const QString flow = flowWithOnePath();
    TPopeExamine_CondLaySetForm levels;
    levels.setDataModule(dm.get());
    levels.Open(rule.get(), Object, flow);
    // One column for each level. The clicks below use column indexes, so the test stops here if
    // the number is wrong.
    ASSERT_EQ(levels.DBGridEh2->columnCount(), 3);
    levels.ClickLevel(0);
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2120));
    EXPECT_TRUE(levels.IsLevelOn(0));
    // Indexes count from zero: this switches off the second level, and the third has to follow it.
    levels.ClickLevel(1);
    EXPECT_FALSE(levels.IsLevelOn(2));
    ASSERT_TRUE(levels.OKExecute());
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleNo FROM TAW028 ORDER BY HandleNo")), QStringList{QStringLiteral("2301")});

    TTAW026_KForm name;
    name.setDataModule(dm.get());
    // A name of blanks counts as no name and gets a different message from a name already in use.
    name.Open(rule.get(), Object, QStringLiteral("-1"), QStringLiteral("  "));
    EXPECT_FALSE(name.OKExecute());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2131));
    // 甲 is taken by the flow that flowWithOnePath saved.
    name.EditName->setText(QStringLiteral("甲"));
    EXPECT_FALSE(name.OKExecute());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2132));
    name.EditName->setText(QStringLiteral("乙"));
    ASSERT_TRUE(name.OKExecute());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GroupingName FROM TAW026 WHERE GroupingNo = '%1'").arg(name.GroupingNo())).toString(),
              QStringLiteral("乙"));
}

TEST_P(ApprovalDialogsTest, ANodesApproversAreChosenOrItIsMarkedAsNeedingNoApproval)
{
    TExamineManSetForm::RegisterDefinition();
    int path = 0;
    flowWithOnePath(&path);
    const QString login = QString::number(seed::seeded::OperatorLoginId);
    rule->SaveApprovers(Object, 2301, QStringLiteral("1,") + login, path);
    // Gives the operator an extra condition on this node, so that the test can see it removed
    // together with the approver.
    rule->SaveApproverConditions({{QStringLiteral("OperationDt"), QStringLiteral("33※2026-01-01")}}, Object,
                                 seed::seeded::OperatorLoginId, path, 2301);
    // Tells a node's states apart: a list of logins for approvers, "-1" for no approval needed,
    // and an empty text when the node has no row.
    const auto node = [&] {
        return rows(QStringLiteral("SELECT LoginID FROM TAQ012 WHERE CondGroupNo = %1 AND HandleNo = 2301 ORDER BY LoginID").arg(path))
            .join(u',');
    };
    {
        TExamineManSetForm dialog;
        dialog.Open(rule.get(), Object, QStringLiteral("1,") + login, QStringLiteral("第1级"), 2301, path, QString());
        EXPECT_EQ(dialog.ChosenIds(), (QStringList{QStringLiteral("1"), login}));
        EXPECT_FALSE(dialog.IsNoApproval());
        // "无需审批": the list is emptied and nobody may be chosen.
        dialog.SetNoApproval(true);
        EXPECT_TRUE(dialog.ChosenIds().isEmpty());
        EXPECT_FALSE(dialog.CheckBoxMan->isChecked());
        dialog.SetCurrentId(login);
        dialog.AddCurrent();
        EXPECT_TRUE(dialog.ChosenIds().isEmpty());
        EXPECT_EQ(lastBox(), QStringLiteral("已选择“无需审批”，不能选择审批人！"));
        ASSERT_TRUE(dialog.Save());
        EXPECT_EQ(dialog.ResultNames(), QStringLiteral("无需审批"));
    }
    EXPECT_EQ(node(), QStringLiteral("-1"));
    // The extra condition went with its approver; otherwise it would belong to somebody who no
    // longer approves here.
    EXPECT_EQ(count("TAW030"), 0);
    {
        // "需要审批" with nobody chosen leaves the node without any row.
        TExamineManSetForm dialog;
        // Opened with "-1", the value stored by the first dialog, the form must come up as needing
        // no approval.
        dialog.Open(rule.get(), Object, QStringLiteral("-1"), QString(), 2301, path, QString());
        EXPECT_TRUE(dialog.IsNoApproval());
        dialog.SetNoApproval(false);
        ASSERT_TRUE(dialog.Save());
    }
    EXPECT_EQ(node(), QString());
}

TEST_P(ApprovalDialogsTest, AnApproversExtraConditionIsOneFieldAndAnotherPersonWaitsForTheAnswer)
{
    int path = 0;
    const QString flow = flowWithOnePath(&path);
    const int login = seed::seeded::OperatorLoginId;
    rule->SaveApprovers(Object, 2302, QStringLiteral("1,%1").arg(login), path);
    TExamineManCondSetForm dialog;
    dialog.setDataModule(dm.get());
    dialog.Open(rule.get(), Object, true, QStringLiteral("1,%1").arg(login), path, flow, 2302);
    dialog.QueryData();
    ASSERT_EQ(dialog.LoadedPerson(), 1);
    // Of the four condition fields, Memo is the flow's condition and DeptNo its path field, so
    // only the other two are left for an approver.
    EXPECT_EQ(dialog.ExtraFields(), QStringLiteral("'OperationDt','InvVerifyNo'"));
    dialog.SetCondField(QStringLiteral("OperationDt"));
    dialog.SetCurrentValue(QStringLiteral("33※2026-01-01"));
    // A second field replaces the first.
    dialog.SetCondField(QStringLiteral("InvVerifyNo"));
    ASSERT_EQ(dialog.StoredProcGroupingCond.RecordCount(), 1);
    dialog.SetCurrentValue(QStringLiteral("23※5000"));

    // Another person with the change unsaved: No keeps the first person's rows.
    boxes.answers = {IDNO};
    dialog.LUComboBoxExamineMan->setCurrentIndex(1);
    dialog.QueryData();
    EXPECT_EQ(dialog.LoadedPerson(), 1);
    // Refusing the change also has to set the combo box back; otherwise it would show one person
    // above another's rows.
    EXPECT_EQ(dialog.LUComboBoxExamineMan->currentData().toInt(), 1);
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("尚未保存对 ")));
    // The save writes only the second field for person 1; the replaced date condition leaves no
    // row.
    ASSERT_TRUE(dialog.OKExecute());
    EXPECT_EQ(rows(QStringLiteral("SELECT LoginID, CondField, CondFieldValue FROM TAW030")),
              QStringList{QStringLiteral("1 | InvVerifyNo | 23※5000")});

    // A flow without path condition fields offers none.
    QString bare = QStringLiteral("-1");
    // SaveFlow stores just a name, without condition or path fields. The form then reports "-1" as
    // its field list, not an empty text.
    rule->SaveFlow(Object, QStringLiteral("乙"), bare);
    TExamineManCondSetForm none;
    none.setDataModule(dm.get());
    none.Open(rule.get(), Object, true, QStringLiteral("1"), path, bare, 2302);
    EXPECT_EQ(none.ExtraFields(), QStringLiteral("-1"));
}

TEST_P(ApprovalDialogsTest, OneApproversNodesAreSwitchedInEveryPathAndAnUntickedNodeLosesHisExtraCondition)
{
    int path = 0;
    const QString flow = flowWithOnePath(&path);
    rule->SaveApprovers(Object, 2301, QStringLiteral("1"), path);
    rule->SaveApproverConditions({{QStringLiteral("OperationDt"), QStringLiteral("33※2026-01-01")}}, Object, 1, path, 2301);
    TPopeExamine_BatchSetManForm dialog;
    dialog.setDataModule(dm.get());
    dialog.Open(rule.get(), Object, flow);
    // Nobody is chosen yet, so the save is refused.
    EXPECT_FALSE(dialog.OKExecute());
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2129));
    // Looks the person up by login number, not by position in the list.
    dialog.LUComboBoxExamineMan->setCurrentIndex(dialog.LUComboBoxExamineMan->findData(1));
    dialog.LoadApproverGrid();
    // The grid has a row for a path and a column FN_ plus the level number for a node. ToggleNode
    // is given only the column, so the cursor must be on the right path first.
    ASSERT_TRUE(dialog.Grid.Locate(QStringLiteral("CondGroupNo"), Variant(path)));
    EXPECT_EQ(dialog.Grid.FieldByName(QStringLiteral("FN_2301")).AsString(), QStringLiteral("T"));
    // One node is switched off and another on before a single save, so both removing and adding a
    // row are covered.
    dialog.ToggleNode(QStringLiteral("FN_2301"));
    dialog.ToggleNode(QStringLiteral("FN_2302"));
    ASSERT_TRUE(dialog.OKExecute());
    EXPECT_EQ(rows(QStringLiteral("SELECT HandleNo, LoginID, ListSn FROM TAQ012 WHERE CondGroupNo = %1 ORDER BY HandleNo").arg(path)),
              QStringList{QStringLiteral("2302 | 1 | 1")})
        << "a new approver row has its place in the node";
    EXPECT_EQ(count("TAW030"), 0);
}

TEST_P(ApprovalDialogsTest, TheConditionSetUpKeepsOneFieldInUse)
{
    // Leaves Memo as the only field in use, so that switching it off would leave none.
    direct(QStringLiteral("UPDATE TAQ013 SET StartState = 0 WHERE ObjectNo = %1 AND CondField <> 'Memo'").arg(Object));
    TPopeExamine_CollocateCondForm dialog;
    dialog.setDataModule(dm.get());
    dialog.SetRule(rule.get());
    dialog.SetObjectNo(Object);
    dialog.Prepare();
    TDataSet& fields = dialog.DataSetCond;
    ASSERT_TRUE(fields.Locate(QStringLiteral("CondField"), Variant(QStringLiteral("Memo"))));
    fields.Edit();
    fields.FieldByName(QStringLiteral("StartState")).SetAsBoolean(false);
    EXPECT_EQ(lastBox(), dm->Phrases->GetPhrase(2119));
    // The refusal comes as soon as the field is set, before any save, and the old value is put
    // back.
    EXPECT_TRUE(fields.FieldByName(QStringLiteral("StartState")).AsBoolean());
    ASSERT_TRUE(fields.Locate(QStringLiteral("CondField"), Variant(QStringLiteral("DeptNo"))));
    fields.Edit();
    fields.FieldByName(QStringLiteral("StartState")).SetAsBoolean(true);
    dialog.OKExecute();
    // Memo, which stayed on, and DeptNo, which was just switched on, make two.
    EXPECT_EQ(count("TAQ013", QStringLiteral("ObjectNo = %1 AND StartState = 1").arg(Object)), 2);
}

} // namespace

// The TEST_P bodies above are only patterns; they run once they are instantiated with parameters.
ORVIA_BOTH_BACKENDS(ApprovalDialogsTest);
