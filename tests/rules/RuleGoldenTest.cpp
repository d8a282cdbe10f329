// The rule's saves from golden folders (tests/rules/cases/<case>/): each case
// loads its fixture, runs its action below through TRule on the remote and
// on the local path, and must leave exactly the expected rows and trace.

#include "tests/rules/RuleFixture.h"

#include "platform/core/Exceptions.h"

#include <map>

using namespace orvia;
using namespace orvia::testing;

namespace {

using Action = std::function<void(RuleTest&, TADOConnection&, QStringList& trace)>;

// The test's access to the fixture's helpers.
struct Steps : RuleTest {
    using RuleTest::appendBill;
    using RuleTest::openBill;
    using RuleTest::openEmpty;
};

// The hook keeps a reference to the list, not a copy, so the list must outlive the rule. In the
// actions below it does: the rule is local to the action, while the trace belongs to the calling
// test.
void traceInto(TRule& rule, QStringList& trace)
{
    rule.OnStep = [&trace](const QString& step) { trace << step; };
}

// Fills the current record only. The caller puts the dataset into append or edit mode before the
// call and posts afterwards.
void setLine(TDataSet& ds, int rowNo, const char* prod, int qty)
{
    ds.FieldByName(QStringLiteral("RowNo")).SetValue(rowNo);
    ds.FieldByName(QStringLiteral("ProdNo")).SetValue(QString::fromLatin1(prod));
    ds.FieldByName(QStringLiteral("Qty")).SetValue(qty);
}

// The keys must equal the case folder names, since the test finds an action by its folder's name.
// The table is built once, on the first call, and serves both paths, so the actions capture
// nothing and take the fixture, connection and trace as arguments.
const std::map<QString, Action>& actions()
{
    static const std::map<QString, Action> table = {
        {QStringLiteral("append-two-lines"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, false);
             traceInto(rule, trace);
             static_cast<Steps&>(t).appendBill(rule, QStringLiteral("一号单"), 2);
         }},
        {QStringLiteral("append-with-check-and-audit"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             // No trace is hooked up here, so the list stays empty and the case is judged on its
             // rows and an empty trace.
             TestBillRule rule(conn, false);
             static_cast<Steps&>(t).appendBill(rule, QStringLiteral("待审单"), 1);
         }},
        {QStringLiteral("append-renumbers-plans"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, true);
             traceInto(rule, trace);
             // The bill is put together by hand because appendBill takes only a memo, a line count
             // and a state, and has no argument for plans.
             static_cast<Steps&>(t).openEmpty(rule);
             rule.master.Append();
             rule.master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("REA"));
             rule.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("计划单"));
             rule.master.Post();
             // The plans get temporary numbers, which the lines below use to name their plan
             // before the save renumbers them.
             for (const char* temp : {"-1", "-2"}) {
                 rule.plans.Append();
                 rule.plans.FieldByName(QStringLiteral("PlanNo")).SetValue(QString::fromLatin1(temp));
                 rule.plans.FieldByName(QStringLiteral("Memo")).SetValue(QString(QStringLiteral("计划") + QString::fromLatin1(temp)));
                 rule.plans.Post();
             }
             // The lines are deliberately not in plan order: -2 gets quantities 5 and 9, with the
             // 7 of -1 between them. Linking by position instead of by temporary number would
             // therefore give wrong rows.
             for (auto [temp, qty] : {std::pair{"-2", 5}, std::pair{"-1", 7}, std::pair{"-2", 9}}) {
                 rule.planLines.Append();
                 rule.planLines.FieldByName(QStringLiteral("PlanNo")).SetValue(QString::fromLatin1(temp));
                 rule.planLines.FieldByName(QStringLiteral("Qty")).SetValue(qty);
                 rule.planLines.Post();
             }
             rule.SaveBill(SaveModes::Append);
         }},
        {QStringLiteral("modify-replaces-a-line"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, false);
             traceInto(rule, trace);
             // The bill TS0007 has to come from the case's fixture statements, because the tables
             // are cleared before each run.
             static_cast<Steps&>(t).openBill(rule, QStringLiteral("TS0007"));
             rule.master.Edit();
             rule.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改过"));
             rule.master.Post();
             // Delete acts on the current record, so the cursor is moved to the first line
             // beforehand.
             rule.lines.First();
             rule.lines.Delete(); // row 1 goes
             rule.lines.Append();
             setLine(rule.lines, 3, "P9", 90);
             rule.lines.Post();
             rule.SaveBill(SaveModes::Modify);
         }},
        {QStringLiteral("delete-removes-bill-lines-and-attachments"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, false);
             traceInto(rule, trace);
             // Nothing is edited before the delete, but the bill still has to be loaded: opening
             // it also fills the lines' filter text with the keys of the loaded rows.
             static_cast<Steps&>(t).openBill(rule, QStringLiteral("TS0007"));
             rule.SaveBill(SaveModes::Delete);
         }},
        {QStringLiteral("failing-before-save-writes-nothing"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, false);
             traceInto(rule, trace);
             // The hook name must be set before appendBill, which runs the save and with it the
             // hook.
             rule.failIn = QStringLiteral("BeforeSave");
             EXPECT_THROW(static_cast<Steps&>(t).appendBill(rule, QStringLiteral("不保存"), 2), EDatabaseError);
             // The exception alone would not show that the save had closed its transaction, so the
             // connection is asked as well.
             EXPECT_FALSE(conn.InTransaction());
         }},
        {QStringLiteral("failing-after-append-post-keeps-no-marker"),
         [](RuleTest& t, TADOConnection& conn, QStringList& trace) {
             TestBillRule rule(conn, false);
             traceInto(rule, trace);
             rule.failIn = QStringLiteral("AfterAppendPost");
             EXPECT_THROW(static_cast<Steps&>(t).appendBill(rule, QStringLiteral("半途"), 1), EDatabaseError);
             EXPECT_FALSE(conn.InTransaction());
         }},
    };
    return table;
}

class RuleGoldenTest : public RuleTest {};

TEST_P(RuleGoldenTest, EveryCaseLeavesItsExpectedRowsAndTrace)
{
    // An empty folder list would let the loop pass without testing anything, hence the assertion.
    const QStringList names = GoldenCase::caseNames(GoldenCase::casesRoot());
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const GoldenCase golden = GoldenCase::load(GoldenCase::casesRoot() + u'/' + name);
        const auto action = actions().find(name);
        ASSERT_NE(action, actions().end()) << "no action for case " << name.toStdString();
        for (Path path : BothPaths) {
            SCOPED_TRACE(name.toStdString() + ", " + pathName(path));
            clearTables();
            // This runs before the fixture statements, so rows they insert for the kind survive,
            // while those left by the previous path or case are gone.
            direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TST001'"));
            for (const QString& statement : golden.fixture) direct(statement);
            auto conn = open(path);
            // Each path starts with a new list, so both must produce the same expected trace on
            // their own.
            QStringList trace;
            action->second(*this, *conn, trace);
            // Both comparisons return an empty string on a match, so a failure prints the text
            // they return.
            EXPECT_EQ(compareRows(golden, [this](const QString& q) { return rows(q); }), QString());
            EXPECT_EQ(compareTrace(golden, trace), QString());
        }
    }
}

ORVIA_BOTH_BACKENDS(RuleGoldenTest);

} // namespace
