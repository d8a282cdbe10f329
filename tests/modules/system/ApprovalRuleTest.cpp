// The approval definitions written and read through the set-up's rule, on
// both paths and both backends: the writes' edge cases, the path grid, a flow
// deleted whole, a flow dialog's save undone whole by a failing step and the
// set-up right checked by the server.

#include "tests/rules/RuleFixture.h"
#include "tests/support/ApprovalDefinitions.h"

#include "framework/data/datamodules/TPhrase.h"
#include "framework/forms/query/EditRowOrder.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "modules/system/approval/TPopeExamineRule.h"
#include "platform/core/Exceptions.h"

#include <functional>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

constexpr int Object = ApprovalObject;
// The expected texts below write this login as 2, for instance in P1|2302|2, so they hold only
// while the seeded number is 2.
constexpr int Operator = seed::seeded::OperatorLoginId;

// Returns the message of the exception thrown by the work, or an empty string if nothing is
// thrown. A check for a part of the message therefore also fails when the call wrongly succeeds.
QString thrownMessage(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Adds the approval conditions to the rule fixture and offers the whole definition state as one
// comparable text. The tables are not emptied in SetUp: a test that compares or counts definition
// rows calls clearDefinitions itself, also between the rounds of its loops.
class ApprovalRuleTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before db is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        defineApprovalConditions(*db);
    }

    // Empties the flows, their conditions and levels, the paths and the approvers. The condition
    // fields in TAQ013 and the names in TAW013 and TAW031 stay, since the rules need them to build
    // new paths and grids.
    void clearDefinitions()
    {
        for (const char* t : {"TAW026", "TAW027", "TAW028", "TAW029", "TAW030", "TAQ012", "TAQ014"})
            direct(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }

    // The definition rows as text, paths numbered by their order of creation
    // (P1, P2, ...), so that counters drawn do not show.
    QString state()
    {
        QHash<QString, QString> paths;
        for (const QString& p : rows(QStringLiteral("SELECT DISTINCT CondGroupNo FROM TAQ014 ORDER BY CondGroupNo")))
            paths.insert(p, QStringLiteral("P%1").arg(paths.size() + 1));
        QStringList out;
        // The order of these queries is the order of the parts in the expected texts: path
        // conditions, approvers of the nodes, extra conditions of approvers, flow conditions, flow
        // levels. The parts are separated by " / ", and one without rows reads "-".
        for (const char* q : {"SELECT CondGroupNo, CondField, CondFieldValue FROM TAQ014 ORDER BY CondGroupNo, CondField",
                              "SELECT CondGroupNo, HandleNo, LoginID FROM TAQ012 ORDER BY CondGroupNo, HandleNo, LoginID",
                              "SELECT CondGroupNo, HandleNo, LoginID, CondField, CondFieldValue FROM TAW030 "
                              "ORDER BY CondGroupNo, HandleNo, LoginID, CondField",
                              "SELECT CondField, CondValue FROM TAW027 ORDER BY CondField",
                              "SELECT HandleNo FROM TAW028 ORDER BY HandleNo"}) {
            QStringList part;
            auto c = db->query(QString::fromLatin1(q));
            while (c->next()) {
                QStringList cells;
                for (int i = 0; i < c->columnCount(); ++i) {
                    // NULL and an empty string both come out as an empty cell, and padding blanks
                    // are cut, so the same expected text serves columns of either kind.
                    const QString v = c->isNull(i) ? QString() : c->value(i).toString().trimmed();
                    // Path numbers stand in the first column, so a level or login in a later
                    // column is left as it is even if it equals a path number.
                    cells << (i == 0 && paths.contains(v) ? paths.value(v) : v);
                }
                part << cells.join(u'|');
            }
            out << (part.isEmpty() ? QStringLiteral("-") : part.join(u';'));
        }
        return out.join(u" / ");
    }

    // Creates a flow whose given levels all need approval, without path fields or flow conditions,
    // and returns its number. The -1 asks for a new flow; the rule writes the number drawn back
    // into the same variable.
    QString flow(TPopeExamineRule& rule, const char* name = "甲", const QString& levels = QStringLiteral("2301,2302,2303"))
    {
        QString number = QStringLiteral("-1");
        rule.SaveFlowDefinition(Object, nullptr, {}, levels, nullptr, number, QString::fromUtf8(name));
        return number;
    }
};

// Every case starts from one flow with one path, acts on it through the rule and compares the full
// state. A write that touches rows beyond its own node or path thus fails the case too.
TEST_P(ApprovalRuleTest, TheWritesKeepTheNodesAndConditionsConsistent)
{
    struct Case {
        const char* what;
        std::function<void(TPopeExamineRule&, const QString& flow, int path)> act;
        const char* expected;
    };
    // A condition value is an operator code, the mark ※ and the operand: 11※01 reads 属于 综合部 in the
    // path grid.
    const QString dept = QStringLiteral("11※01");
    // Unless a case changes it, the state is four empty conditions for P1, the marker P1|2303|-1
    // for the level without approval, and 2301;2302 as the flow's levels.
    const Case cases[] = {
        {"a new path of a flow without levels gets no marker",
         [](TPopeExamineRule& r, const QString&, int) {
             // SaveFlow stores just the name, so this second flow has no levels. Its path P2 still
             // gets the four condition rows but no approver row, where P1 has its marker at 2303.
             QString bare = QStringLiteral("-1");
             r.SaveFlow(Object, QStringLiteral("乙"), bare);
             r.AddPath(QStringLiteral("'1'"), Object, -1, bare);
         },
         "P1|DeptNo|;P1|InvVerifyNo|;P1|Memo|;P1|OperationDt|;P2|DeptNo|;P2|InvVerifyNo|;P2|Memo|;P2|OperationDt| / P1|2303|-1 / - / - / "
         "2301;2302"},
        {"a copied path keeps the source's values but the flow condition wins",
         [dept](TPopeExamineRule& r, const QString& f, int p) {
             r.SavePathCondition(Object, f, dept, QStringLiteral("DeptNo"), p);
             r.SavePathCondition(Object, f, QStringLiteral("53※急"), QStringLiteral("Memo"), p);
             r.SaveFlowConditionFields(Object, f, true, {QStringLiteral("Memo")});
             r.SaveFlowConditionValues(Object, {{QStringLiteral("Memo"), QStringLiteral("52※缓")}}, f);
             // Written again after the flow condition, so that the source path surely holds 53※急
             // while the flow says 52※缓. The copy P2 then shows which one wins: DeptNo comes from
             // the path, Memo from the flow.
             r.SavePathCondition(Object, f, QStringLiteral("53※急"), QStringLiteral("Memo"), p);
             // The fourth argument is the path to copy; the other cases pass -1 there for a path
             // that starts empty.
             r.AddPath(QStringLiteral("'1'"), Object, p, f);
         },
         "P1|DeptNo|11※01;P1|InvVerifyNo|;P1|Memo|53※急;P1|OperationDt|;P2|DeptNo|11※01;P2|InvVerifyNo|;P2|Memo|52※缓;"
         "P2|OperationDt| / P1|2303|-1;P2|2303|-1 / - / Memo|52※缓 / 2301;2302"},
        {"marking a node drops its approvers and their extra conditions",
         [](TPopeExamineRule& r, const QString& f, int p) {
             r.SaveFlowConditionFields(Object, f, false, {QStringLiteral("DeptNo")});
             r.SaveApprovers(Object, 2301, QStringLiteral("1,2"), p);
             // Gives login 2 an extra condition on top of the approvers 1 and 2. After the
             // marking, node 2301 has the single row -1 and the third part of the state is empty.
             r.SaveApproverConditions({{QStringLiteral("Memo"), QStringLiteral("53※急")}}, Object, Operator, p, 2301);
             r.MarkNoApprovalLevels(Object, f, QStringLiteral("2301"), QString::number(p));
         },
         "P1|DeptNo|;P1|InvVerifyNo|;P1|Memo|;P1|OperationDt| / P1|2301|-1;P1|2303|-1 / - / - / 2301;2302"},
        {"the marker alone, then no approver at all",
         [](TPopeExamineRule& r, const QString&, int p) {
             // A save replaces the node's approvers instead of adding to them: 2 gives way to -1
             // at 2302, and the empty list at 2301 removes 1 without putting a marker in its
             // place.
             r.SaveApprovers(Object, 2302, QStringLiteral("2"), p);
             r.SaveApprovers(Object, 2302, QStringLiteral("-1"), p);
             r.SaveApprovers(Object, 2301, QStringLiteral("1"), p);
             r.SaveApprovers(Object, 2301, QString(), p);
         },
         "P1|DeptNo|;P1|InvVerifyNo|;P1|Memo|;P1|OperationDt| / P1|2302|-1;P1|2303|-1 / - / - / 2301;2302"},
        {"emptied extra conditions leave the operator an approver of the node",
         [](TPopeExamineRule& r, const QString& f, int p) {
             r.SaveFlowConditionFields(Object, f, false, {QStringLiteral("DeptNo")});
             r.SaveApproverConditions({{QStringLiteral("Memo"), QStringLiteral("53※急")}}, Object, Operator, p, 2302);
             // Clears the node between the two saves, so the approver expected at the end can only
             // come from the second save of extra conditions, which makes the operator an approver
             // if it is not one.
             r.SaveApprovers(Object, 2302, QString(), p);
             r.SaveApproverConditions({{QStringLiteral("Memo"), QStringLiteral("53※急")}}, Object, Operator, p, 2302);
             r.SaveApproverConditions({}, Object, Operator, p, 2302);
             // The opposite case: an empty list for login 1, which is no approver at 2301, must
             // not make it one, so the expected text has no row for 2301.
             r.SaveApproverConditions({}, Object, 1, p, 2301);
         },
         "P1|DeptNo|;P1|InvVerifyNo|;P1|Memo|;P1|OperationDt| / P1|2302|2;P1|2303|-1 / - / - / 2301;2302"},
        {"pasted conditions and approvers replace the target's",
         [dept](TPopeExamineRule& r, const QString& f, int p) {
             r.SavePathCondition(Object, f, dept, QStringLiteral("DeptNo"), p);
             r.SaveApprovers(Object, 2301, QStringLiteral("1"), p);
             // The target of both pastes, P2. It gets an approver of its own first, so that 2
             // giving way to 1 shows a replacement and not an addition.
             const int other = r.AddPath(QStringLiteral("'1'"), Object, -1, f);
             r.SaveApprovers(Object, 2301, QStringLiteral("2"), other);
             // The target path comes before the columns and the source path after them. What to
             // paste is named by grid columns: V_DeptNo stands for the condition DeptNo, FN_2301
             // for the level 2301.
             r.PasteConditions(Object, f, QString::number(other), QStringLiteral("V_DeptNo"), QString::number(p));
             r.PasteApprovers(Object, f, QString::number(other), QStringLiteral("FN_2301,FN_2303"), QString::number(p));
         },
         "P1|DeptNo|11※01;P1|InvVerifyNo|;P1|Memo|;P1|OperationDt|;P2|DeptNo|11※01;P2|InvVerifyNo|;P2|Memo|;"
         "P2|OperationDt| / P1|2301|1;P1|2303|-1;P2|2301|1;P2|2303|-1 / - / - / 2301;2302"},
    };
    for (Path path : BothPaths) {
        auto conn = open(path);
        TPopeExamineRule rule(*conn);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pathName(path)) + ": " + c.what);
            // The cases share one connection and one rule, and the expected texts cover whole
            // tables, so rows of the case before would show up in the next.
            clearDefinitions();
            const QString f = flow(rule, "甲", QStringLiteral("2301,2302"));
            // The third argument lists the levels without approval, the fourth those with it. The
            // path is added afterwards and so receives its -1 at 2303 from this setting.
            rule.SaveFlowLevels(Object, f, QStringLiteral("2303"), QStringLiteral("2301,2302"));
            const int p = rule.AddPath(QStringLiteral("'1'"), Object, -1, f);
            // A path number is positive. The assertion ends the whole test, as the remaining steps
            // would work on a path that does not exist.
            ASSERT_GT(p, 0);
            c.act(rule, f, p);
            EXPECT_EQ(state(), QString::fromUtf8(c.expected));
        }
    }
}

TEST_P(ApprovalRuleTest, FlowNamesAreUniquePerObject)
{
    auto conn = open(Path::Remote);
    TPopeExamineRule rule(*conn);
    clearDefinitions();
    const QString first = flow(rule, "甲");
    // An empty flow number asks on behalf of a new flow, for which the name is taken. With its own
    // number, in the next check, a flow may keep its name, and another object may use the same
    // one.
    EXPECT_TRUE(rule.FlowNameExists(Object, QString(), QStringLiteral("甲")));
    EXPECT_FALSE(rule.FlowNameExists(Object, first, QStringLiteral("甲")));
    EXPECT_FALSE(rule.FlowNameExists(Object, QString(), QStringLiteral("乙")));
    EXPECT_FALSE(rule.FlowNameExists(seed::seeded::SalesInvoiceObject, QString(), QStringLiteral("甲")));
}

TEST_P(ApprovalRuleTest, ThePathGridHasARowPerPathAndColumnsPerFieldAndLevel)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clearDefinitions();
        auto conn = open(path);
        TPopeExamineRule rule(*conn);
        TADOStoredProc grid;
        // Asks for a flow number that has no path, to get the columns without a row. They come
        // from the object's fields and levels and not from the data, so a form can bind to them at
        // once.
        rule.OpenPathGrid(grid, QStringLiteral("'1'"), Object, 0, QString(), QStringLiteral("999"));
        EXPECT_TRUE(grid.IsEmpty());
        ASSERT_NE(grid.FindField(QStringLiteral("FV_2303")), nullptr) << "typed columns also without rows";
        EXPECT_NE(grid.FindField(QStringLiteral("N_DeptNo")), nullptr);

        const QString f = flow(rule);
        const int a = rule.AddPath(QStringLiteral("'1'"), Object, -1, f);
        const int b = rule.AddPath(QStringLiteral("'1'"), Object, -1, f);
        rule.SavePathCondition(Object, f, QStringLiteral("11※01,02"), QStringLiteral("DeptNo"), a);
        // Two comparisons joined by ＆ form a range: 24※100＆25※500 is shown as 大于等于 100 且 小于 500.
        rule.SavePathCondition(Object, f, QStringLiteral("24※100＆25※500"), QStringLiteral("InvVerifyNo"), b);
        rule.SaveApprovers(Object, 2301, QStringLiteral("1,2"), a);
        // The marker is kept as an approver row, so FV_2302 reads -1 and FN_2302 shows 无需审批, while
        // a level without a row leaves both cells empty.
        rule.SaveApprovers(Object, 2302, QStringLiteral("-1"), a);
        rule.SaveApprovers(Object, 2303, QStringLiteral("2"), b);
        rule.OpenPathGrid(grid, QStringLiteral("'1'"), Object, 0, QString(), f);
        QStringList seen;
        for (grid.First(); !grid.Eof(); grid.Next()) {
            QStringList cells;
            for (const char* c : {"ID", "CN_Grouping", "N_DeptNo", "V_DeptNo", "N_InvVerifyNo", "FN_2301", "FV_2301",
                                  "FN_2302", "FV_2302", "FN_2303", "FV_2303"})
                cells << grid.FieldByName(QString::fromLatin1(c)).AsString();
            seen << cells.join(u'|');
        }
        // ID counts the rows from 1 and is not the path number. A condition without a value shows
        // 全部 beside an empty V_ cell, and names are listed in the order of their codes, as
        // 系统管理员,采购员 for 1,2.
        EXPECT_EQ(seen, (QStringList{QStringLiteral("1|甲|属于 综合部,采购部|11※01,02|全部|系统管理员,采购员|1,2|无需审批|-1||"),
                                     QStringLiteral("2|甲|全部||大于等于 100 且 小于 500|||||采购员|2")}));
        // Both names are changed after the grid was opened, so the labels 编码 and 经理 below show
        // that the formatting reads them from the tables when it is called.
        direct(QStringLiteral("UPDATE TAW013 SET FieldChsName = '编码' WHERE FieldName = 'Memo'"));
        direct(QStringLiteral("UPDATE TAW031 SET UserCustomName = '经理' WHERE LayNo = 2302"));
        rule.FormatPathGridColumns(grid, Object, false);
        // Collects label, display width and a mark for read-only columns, visible ones only. The
        // code columns, the ID and the flow name are absent from the expected text because the
        // formatting hides them.
        QStringList shown;
        for (int i = 0; i < grid.FieldCount(); ++i)
            if (grid.Fields(i).Visible())
                shown << grid.Fields(i).DisplayLabel() + u':' + QString::number(grid.Fields(i).DisplayWidth()) +
                             (grid.Fields(i).ReadOnly() ? QStringLiteral(":ro") : QString());
        EXPECT_EQ(shown.join(u' '), QStringLiteral("部门:30:ro 日期:30:ro 金额:30:ro 编码:30:ro 第1级:5 经理:5 第3级:5"));
        // With 1 as the fourth argument the level cells tell whether the given login approves
        // there: T at 2301, where the approvers are 1,2, and empty at 2302, which has the marker
        // alone.
        rule.OpenPathGrid(grid, QStringLiteral("'1'"), Object, 1, QString::number(Operator), f);
        grid.First();
        EXPECT_EQ(grid.FieldByName(QStringLiteral("FN_2301")).AsString(), QStringLiteral("T"));
        EXPECT_EQ(grid.FieldByName(QStringLiteral("FN_2302")).AsString(), QString());
    }
}

// A condition value's name is read from the code table only through the columns
// the dictionary names for the field; a client naming another column is refused.
TEST_P(ApprovalRuleTest, AConditionValuesNameIsReadOnlyThroughTheDictionarysColumns)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = open(path);
        TPopeExamineRule rule(*conn);
        // Varies the last two arguments alone, the name column and the path column; code table,
        // key column and value stay valid, so a refusal can only be due to these two.
        const auto name = [&](const char* listField, const char* pathField) {
            return rule.GetConditionValueName(QStringLiteral("DeptNo"), QStringLiteral("11※01"), QStringLiteral("R"), QStringLiteral("TAF066"),
                                              QStringLiteral("DeptNo"), QString::fromLatin1(listField), QString::fromLatin1(pathField));
        };
        EXPECT_EQ(name("DeptNm", "NoPath"), QStringLiteral("属于 综合部"));
        // A valid name column with a wrong and with an empty path column, then a wrong name column
        // with the valid path column: each of the two is checked by itself.
        for (const auto& crafted : {std::pair{"DeptNm", "DeptNm"}, {"DeptNm", ""}, {"DeptNoPath", "NoPath"}})
            EXPECT_TRUE(thrownMessage([&] { name(crafted.first, crafted.second); }).contains(QStringLiteral("不在数据字典中")))
                << crafted.first << ' ' << crafted.second;
    }
}

TEST_P(ApprovalRuleTest, ADeletedFlowLeavesNoDefinitionRow)
{
    auto conn = open(Path::Remote);
    TPopeExamineRule rule(*conn);
    clearDefinitions();
    const QString f = flow(rule);
    // A second flow with a path of its own, to show that the deletion stops at the flow it was
    // asked for.
    const QString kept = flow(rule, "乙");
    approval::FieldValueRows fixed{{QStringLiteral("Memo"), QStringLiteral("53※急")}};
    // A copy, because the rule takes the number by reference. As it holds an existing number, the
    // save below changes that flow instead of creating one.
    QString again = f;
    const QStringList pathFields{QStringLiteral("DeptNo")};
    // Path fields, a level without approval and a flow condition are all set, so that the flow
    // owns rows in its dependent tables before it is deleted.
    rule.SaveFlowDefinition(Object, &pathFields, QStringLiteral("2303"), QStringLiteral("2301,2302"), &fixed, again,
                            QStringLiteral("甲"));
    const int p = rule.AddPath(QStringLiteral("'1'"), Object, -1, f);
    rule.SaveApprovers(Object, 2301, QStringLiteral("2"), p);
    // Extra conditions hang on the path, not directly on the flow, so the deletion has to reach
    // them through the flow's paths.
    rule.SaveApproverConditions({{QStringLiteral("InvVerifyNo"), QStringLiteral("23※5")}}, Object, Operator, p, 2301);
    const int other = rule.AddPath(QStringLiteral("'1'"), Object, -1, kept);
    rule.DeleteFlow(Object, f);
    for (const char* t : {"TAW027", "TAW028", "TAW029"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GroupingNo = '%2'").arg(QString::fromLatin1(t), f)).toInt(), 0) << t;
    EXPECT_EQ(rows(QStringLiteral("SELECT GroupingNo FROM TAW026")), QStringList{kept});
    // The path of the kept flow is the one left; those of the deleted flow have lost their
    // condition rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT CondGroupNo FROM TAQ014")), QStringList{QString::number(other)});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ012 WHERE CondGroupNo = %1").arg(p)).toInt(), 0);
    // Counts the whole table, since the deleted flow's path was the only one given extra
    // conditions.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW030")).toInt(), 0);
}

// The save runs several steps for one dialog. Each case gives it valid levels and path fields and
// lets the flow conditions fail, so whatever was written before that step has to be taken back.
TEST_P(ApprovalRuleTest, AFlowDialogsSaveIsUndoneWholeByAFailingStep)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        clearDefinitions();
        auto conn = open(path);
        TPopeExamineRule rule(*conn);
        const QString before = state();
        struct Case {
            const char* what;
            approval::FieldValueRows fixed;
            const char* message;
        };
        // A field the object does not have, three fields where two are the limit, and the value
        // 53急, which lacks the ※ between operator code and operand.
        const Case cases[] = {
            {"an unknown field", {{QStringLiteral("Nope"), QString()}}, "审批条件“Nope”不存在。"},
            {"a third flow condition",
             {{QStringLiteral("Memo"), QString()}, {QStringLiteral("DeptNo"), QString()}, {QStringLiteral("InvVerifyNo"), QString()}},
             "最多设置2个流程条件"},
            {"a value without its marker", {{QStringLiteral("Memo"), QStringLiteral("53急")}}, "审批条件值的格式错误"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Declared anew for each case, so that a number written by a failed save cannot turn
            // the next one into a change of an existing flow.
            QString number = QStringLiteral("-1");
            const QStringList pathFields{QStringLiteral("DeptNo")};
            const QString error = thrownMessage([&] {
                rule.SaveFlowDefinition(Object, &pathFields, QString(), QStringLiteral("2301"), &c.fixed, number,
                                        QStringLiteral("甲"));
            });
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
            EXPECT_EQ(state(), before);
            // state() does not read TAW026, so the flow row itself is counted here.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW026")).toInt(), 0);
        }
    }
}

// The order dialog of the condition fields: the rows its filter shows in their
// order, written back through the rule in the order chosen; cancel writes nothing.
TEST_P(ApprovalRuleTest, TheConditionFieldsAreRenumberedInTheOrderChosenAndACancelWritesNothing)
{
    // The dialog's caption is a phrase of the account set.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
    auto conn = open(Path::Remote);
    TPopeExamineRule rule(*conn);
    TADODataSet fields;
    // Puts DeptNo behind the other fields, so that moving it to the top in the dialog is a visible
    // change.
    direct(QStringLiteral("UPDATE TAQ013 SET Sn = 5 WHERE ObjectNo = %1 AND CondField = 'DeptNo'").arg(Object));
    rule.OpenConditionFieldSetup(fields, Object);
    fields.SetFilter(QStringLiteral("CondField <> 'OperationDt'"));
    fields.SetFiltered(true);
    // In this order: the field with the sequence number, the one with the text shown and the one
    // with the key. The keys are what the dialog returns and what the rule is given to save.
    const RowOrderFields order{QStringLiteral("Sn"), QStringLiteral("FieldChsName"), QStringLiteral("CondField")};
    // Reads all fields of the object from the table, including OperationDt, which the dialog's
    // filter hides. Equal numbers are ordered by CondField, so the result is the same at each
    // call.
    const auto sequence = [&] {
        return rows(QStringLiteral("SELECT CondField FROM TAQ013 WHERE ObjectNo = %1 ORDER BY Sn, CondField").arg(Object)).join(u',');
    };
    const QString before = sequence();
    QStringList shown;
    // The last argument acts in place of the user: it gets the dialog, and what it returns is
    // taken as the modal result. The write callback fails the test if a cancel reaches it.
    EXPECT_FALSE(EditRowOrder(fields, order, [&](const QStringList&) { ADD_FAILURE() << "written on cancel"; }, nullptr,
                              [&](TVQTaxiDialog& d) {
                                  EXPECT_EQ(d.windowTitle(), QStringLiteral("同级排序"));
                                  shown = d.Keys();
                                  return int(mrCancel);
                              }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("InvVerifyNo"), QStringLiteral("Memo"), QStringLiteral("DeptNo")}))
        << "by their order, the filtered row left out";
    EXPECT_EQ(sequence(), before);
    EXPECT_TRUE(EditRowOrder(fields, order, [&](const QStringList& keys) { rule.SaveConditionOrder(Object, keys); }, nullptr,
                             [](TVQTaxiDialog& d) {
                                 // Moves the third entry to the top: InvVerifyNo, Memo, DeptNo
                                 // becomes DeptNo, InvVerifyNo, Memo.
                                 d.MoveEntry(2, 0);
                                 return int(mrOk);
                             }));
    EXPECT_EQ(sequence(), QStringLiteral("DeptNo,InvVerifyNo,OperationDt,Memo")) << "OperationDt keeps its own number";
}

TEST_P(ApprovalRuleTest, TheServerRefusesDefinitionsToAnOperatorWithoutTheSetUpRight)
{
    clearDefinitions();
    // Takes the system rights from the operator with login 2 before it logs in below.
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '' WHERE LoginID = 2"));
    QString f;
    {
        // The flow is created under another login, in a block of its own so that this connection
        // is closed before the operator's attempts begin.
        auto admin = open(Path::Remote);
        TPopeExamineRule rule(*admin);
        f = flow(rule);
    }
    const QString before = state();
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        ASSERT_EQ(logIn(*conn, Operator, seededPassword(Operator)), 0);
        TPopeExamineRule rule(*conn);
        // One write of each kind, held as functions so that the same check of the refusal runs
        // over all of them. They refer to this round's rule and are called before it goes away.
        const std::function<void()> writes[] = {
            [&] { rule.AddPath(QStringLiteral("'1'"), Object, -1, f); },
            [&] { rule.SaveFlowLevels(Object, f, QString(), QStringLiteral("2301")); },
            [&] { rule.DeleteFlow(Object, f); },
            [&] { rule.SaveFlowConditionFields(Object, f, true, {QStringLiteral("Memo")}); },
            [&] { rule.SaveConditionOrder(Object, {QStringLiteral("Memo"), QStringLiteral("DeptNo")}); },
        };
        // An accepted write gives an empty message and fails this check as well.
        for (const auto& write : writes)
            EXPECT_TRUE(thrownMessage(write).startsWith(QStringLiteral("您没有修改“")));
        EXPECT_EQ(state(), before);
        TADOStoredProc grid;
        rule.OpenPathGrid(grid, QStringLiteral("'1'"), Object, 0, QString(), f);
        EXPECT_TRUE(grid.Active()) << "reading needs no set-up right";
    }
}

} // namespace

// Tests written with TEST_P run only for the parameters they are instantiated with; this line
// supplies the backends for the whole fixture.
ORVIA_BOTH_BACKENDS(ApprovalRuleTest);
