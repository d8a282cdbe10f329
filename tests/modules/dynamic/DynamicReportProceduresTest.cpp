// The writes of dynamic reports and user functions, on both backends and
// both client paths: each runs in one transaction (a refusal midway leaves
// everything as it was), the maker-or-maintainer rule holds for a direct
// call, budget reports are not touched, and the user functions' upkeep
// rewrites the users' expansions inside the save that changed a function.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

#include <atomic>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Calls the procedures by name, without the editor and its checks in front of them, and judges
// each call twice: by the text refusal() returns, and by the rows read back afterwards. Operator 2
// stands for someone without rights until a test makes him a maintainer, while the connection of
// dm acts as the super user. Steps within a test build on the rows left by earlier ones, so they
// cannot be reordered freely.
class DynamicReportProceduresTest : public DynamicTest {
protected:
    // Items holds one line per item with eight fields parted by tabs: the item number first, the
    // name second and the formula last. An empty number means a new item, and an empty report
    // number a new report. Deleted lists quoted item numbers, such as 'RN3541'. The maintainers
    // are fixed to '0001' and the viewers are sent empty.
    void save(TADOConnection& conn, const char* report, const char* name, const QString& items, const char* deleted = "")
    {
        bills::callProcedure(conn, QStringLiteral("DynamicReportSave;1"),
                             {{QStringLiteral("@ReportNo"), Variant(QString::fromLatin1(report))},
                              {QStringLiteral("@ReportName"), Variant(QString::fromUtf8(name))},
                              {QStringLiteral("@ExamineManList"), Variant(QString())},
                              {QStringLiteral("@MaintenanceManList"), Variant(QStringLiteral("'0001'"))},
                              {QStringLiteral("@Items"), Variant(items)},
                              {QStringLiteral("@Deleted"), Variant(QString::fromLatin1(deleted))}});
    }
};

TEST_P(DynamicReportProceduresTest, WritesOfAReportNeedItsMakerOrAMaintainerAndRunWhole)
{
    // Taken once, before both paths, so the second path is held to the same rows as the first.
    const QString before = reportRows("N3540");
    for (const Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // Asserted because without this login the refusals below would not show anything about
        // employee 0002.
        ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0); // employee 0002: neither maker nor maintainer
        const QString items = QStringLiteral("RN3540\t收入\t1\t0\t0\t0\t0\t\n");
        // The calls are only stored here and run in the loop below, against the connection of the
        // current path. For the lists, Which 0 means the viewers and 1 the maintainers.
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"save", [&] { save(*conn, "N3540", "利润分析", items); }},
            {"delete", [&] { bills::callProcedure(*conn, QStringLiteral("DynamicReportDelete;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))}}); }},
            {"import", [&] { bills::callProcedure(*conn, QStringLiteral("DynamicReportImport;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))}, {QStringLiteral("@Items"), Variant(QStringLiteral("新\t1\t0"))}}); }},
            {"viewers", [&] { bills::callProcedure(*conn, QStringLiteral("DynamicReportLists;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))}, {QStringLiteral("@Which"), Variant(0)}, {QStringLiteral("@List"), Variant(QStringLiteral("'0002'"))}}); }},
        };
        for (const auto& [what, call] : calls)
            EXPECT_EQ(refusal(call), QStringLiteral("您没有权限维护此报表！")) << what;
        EXPECT_EQ(reportRows("N3540"), before);
        // The viewers are read separately because reportRows leaves them out.
        EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N3540'")), QString());
        // A budget report is no dynamic report, even for its maker.
        EXPECT_FALSE(refusal([&] { bills::callProcedure(*conn, QStringLiteral("DynamicReportDelete;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3541"))}}); }).isEmpty());
        // RN3549 is the only item of N3541, so a count of 1 shows that the delete took nothing.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = 'N3541'")), QStringLiteral("1"));

        // A maintainer may; changing the maintainers leaves the viewers as they were.
        direct(QStringLiteral("UPDATE TAF220 SET MaintenanceManList = '''0002''', ExamineManList = '''0009''' WHERE ReportNo = 'N3540'"));
        // The same session that was refused above now passes, since 0002 stands in the stored
        // maintainer list.
        EXPECT_EQ(refusal([&] { bills::callProcedure(*conn, QStringLiteral("DynamicReportLists;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))}, {QStringLiteral("@Which"), Variant(1)}, {QStringLiteral("@List"), Variant(QStringLiteral("'0002','0001'"))}}); }), QString());
        EXPECT_EQ(text(QStringLiteral("SELECT MaintenanceManList FROM TAF220 WHERE ReportNo = 'N3540'")), QStringLiteral("'0002','0001'"));
        // '0009' was stored just to be recognised here: it would be lost if the call wrote both
        // lists.
        EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N3540'")), QStringLiteral("'0009'"));
        // Puts both lists back as seeded. Otherwise the second path would find 0002 still a
        // maintainer, and its refusals would not come.
        direct(QStringLiteral("UPDATE TAF220 SET MaintenanceManList = '''0001''', ExamineManList = NULL WHERE ReportNo = 'N3540'"));
    }
}

TEST_P(DynamicReportProceduresTest, ASaveIsWholeOrNothingAndANewReportIsTheOperators)
{
    auto& conn = dm->DBConn; // the super user
    // Both groups of refusals below are compared with this snapshot.
    const QString before = reportRows("N3540");
    // The deletion of 成本 runs first; then an item of another report is refused: nothing stays changed.
    EXPECT_EQ(refusal([&] { save(conn, "N3540", "利润表", QStringLiteral("RN3540\t收入\t1\t0\t0\t0\t0\t\nRN3549\t费用\t1\t0\t0\t0\t0\t\n"), "'RN3541'"); }),
              QStringLiteral("报表项目RN3549属于其他报表。"));
    // The snapshot covers the name as well, so equality means that the new name 利润表 and the
    // deletion of RN3541 were both undone.
    EXPECT_EQ(reportRows("N3540"), before);
    // The second line has a formula but no name, which is refused. An empty line without a formula
    // is only dropped, as the successful save further down shows.
    EXPECT_EQ(refusal([&] { save(conn, "N3540", "利润表", QStringLiteral("RN3540\t收入\t1\t0\t0\t0\t0\t\n\t\t1\t0\t0\t0\t0\tDPN11[SubjectNo=1]\n"), "'RN3541'"); }),
              QStringLiteral("存在项目名称为空的记录，不能保存！"));
    // 费用预算 is the name of budget report N3541, so a name must be free among budget reports too.
    EXPECT_EQ(refusal([&] { save(conn, "", "费用预算", QString()); }), QStringLiteral("此报表名称已存在，请重新输入。"));
    EXPECT_EQ(reportRows("N3540"), before);

    // Saved: 成本 gone with its formula, a new item numbered, an empty name dropped, list numbers 1..n.
    EXPECT_EQ(refusal([&] { save(conn, "N3540", "利润表", QStringLiteral("\t\t1\t0\t0\t0\t0\t\n\t利润\t1\t0\t0\t0\t0\tDPN11[SubjectNo=1]\nRN3540\t收入\t1\t0\t0\t0\t0\t\n"), "'RN3541'"); }), QString());
    // Three lines were sent: an empty one, 利润 without a number, and RN3540. The first is dropped
    // and the others are numbered in the order sent, so 收入 moves from 1 to 2.
    const QString after = reportRows("N3540");
    // The number of the new item is made during the save and is not known here. This check
    // therefore stops at its RN, and the next one starts at the slash behind it.
    EXPECT_TRUE(after.startsWith(QStringLiteral("利润表;'0001';RN"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("/利润/1/DPN11[SubjectNo=1];RN3540/收入/2/"))) << after.toStdString();
    // reportRows starts from the items, so a formula left behind by a deleted item would not show
    // there and is counted directly.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN3541'")), QStringLiteral("0"));

    // A new report by operator 2 is his.
    auto other = connect(Path::Remote);
    ASSERT_EQ(logIn(*other, 2, seededPassword(2)), 0);
    // Called without save() because that helper sends '0001' as maintainer and does not hand back
    // the call, whose output parameter is needed below.
    auto call = bills::callProcedure(*other, QStringLiteral("DynamicReportSave;1"),
                                     {{QStringLiteral("@ReportNo"), Variant(QString())}, {QStringLiteral("@ReportName"), Variant(QStringLiteral("新报表"))},
                                      {QStringLiteral("@ExamineManList"), Variant(QString())}, {QStringLiteral("@MaintenanceManList"), Variant(QString())},
                                      {QStringLiteral("@Items"), Variant(QStringLiteral("\t项目\t1\t0\t0\t0\t0\t\n"))}, {QStringLiteral("@Deleted"), Variant(QString())}});
    const QString made = call->Parameters().ParamByName(QStringLiteral("@NewReportNo")).Value.toStringOr(QString());
    EXPECT_TRUE(made.startsWith(u'N'));
    // None of the parameters names a maker, so 0002 has to come from the session's login.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TAF220 WHERE ReportNo = '%1'").arg(made)), QStringLiteral("0002"));
}

TEST_P(DynamicReportProceduresTest, AnImportReplacesTheItemsOnlyWithoutStatementFigures)
{
    auto& conn = dm->DBConn;
    // Returns the refusal text, empty when the import passed. An imported line has only three
    // fields, the name and two numbers, with no item number and no formula.
    const auto import = [&](const QString& items) {
        return refusal([&] {
            bills::callProcedure(conn, QStringLiteral("DynamicReportImport;1"),
                                 {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))}, {QStringLiteral("@Items"), Variant(items)}});
        });
    };
    // This row alone, with no figures in TAC071, is enough to block the import.
    direct(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (3540, 'N3540', '01', '2009-01-01')"));
    const QString before = reportRows("N3540");
    EXPECT_EQ(import(QStringLiteral("营业收入\t1\t0\n")), QStringLiteral("利润分析已存在报表数据，不能再导入报表项目。"));
    EXPECT_EQ(reportRows("N3540"), before);
    // Removes the block, so that the same kind of import passes next.
    direct(QStringLiteral("DELETE FROM TAC070"));
    EXPECT_EQ(import(QStringLiteral("营业收入\t1\t0\n主营\t2\t1\n")), QString());
    const QString after = reportRows("N3540");
    // The imported items are expected at 2 and 3, not at 1 and 2 as after a save. Nothing stands
    // between the last slash and the semicolon because an import brings no formulas.
    EXPECT_TRUE(after.contains(QStringLiteral("/营业收入/2/;"))) << after.toStdString();
    EXPECT_TRUE(after.endsWith(QStringLiteral("/主营/3/"))) << after.toStdString();
    // The replaced items are gone from the snapshot, so their formulas are looked up by the old
    // numbers.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo IN ('RN3540', 'RN3541')")), QStringLiteral("0"));
}

TEST_P(DynamicReportProceduresTest, AFunctionsSaveRewritesItsUsersOrIsRefusedWhole)
{
    auto& conn = dm->DBConn;
    // Stores the formula and runs the upkeep in one transaction, so a refusal by the upkeep takes
    // the formula back as well. The text goes unchanged into both columns, which is a true
    // expansion only while it names system functions alone.
    const auto saveY1 = [&](const QString& formula) {
        return refusal([&] {
            conn.BeginTrans();
            try {
                bills::execute(conn, QStringLiteral("UPDATE TAF150 SET PrimalExpressions = :f, SysFunctionExpressions = :f2 WHERE FunctionNo = 'Y1'"),
                               {{QStringLiteral("f"), Variant(formula)}, {QStringLiteral("f2"), Variant(formula)}});
                bills::callProcedure(conn, QStringLiteral("UserFunctionUpkeep;1"), {{QStringLiteral("@FunctionNo"), Variant(QStringLiteral("Y1"))}});
                conn.CommitTrans();
            } catch (...) {
                // Rolls back only if a transaction is still open, then throws again so that
                // refusal() receives the message.
                if (conn.InTransaction()) conn.RollbackTrans();
                throw;
            }
        });
    };
    // Joins the stored expansions of Y1, Y2 and Y3, so that one comparison covers the function and
    // its direct and indirect users.
    const auto expansions = [&]() -> QString {
        return text(QStringLiteral("SELECT SysFunctionExpressions FROM TAF150 WHERE FunctionNo = 'Y1'")) + u';'
               + text(QStringLiteral("SELECT SysFunctionExpressions FROM TAF150 WHERE FunctionNo = 'Y2'")) + u';'
               + text(QStringLiteral("SELECT SysFunctionExpressions FROM TAF150 WHERE FunctionNo = 'Y3'"));
    };
    EXPECT_EQ(saveY1(QStringLiteral("S1+S2")), QString());
    // Y2 = Y1-S3 takes in the new Y1 in brackets and becomes (S1+S2)-S3. Y3 = S2-Y2 names only Y2,
    // yet it changes too, so the upkeep must follow users of users.
    EXPECT_EQ(expansions(), QStringLiteral("S1+S2;(S1+S2)-S3;S2-((S1+S2)-S3)"));

    // Y3 would pass 500 characters: refused naming Y3, and Y1, Y2 and Y3 stay as they were.
    QString longFormula = QStringLiteral("S1");
    while (longFormula.size() < 280) longFormula += QStringLiteral("+S2");
    // The loop stops at 281 characters. Y2 = (Y1)-S3 then has 286, and Y3 = S2-(Y2)+(Y1) has 575,
    // over the limit of 500. With its seeded formula S2-Y2, Y3 would reach only 291 and pass.
    direct(QStringLiteral("UPDATE TAF150 SET PrimalExpressions = 'S2-Y2+Y1' WHERE FunctionNo = 'Y3'"));
    EXPECT_TRUE(saveY1(longFormula).endsWith(QStringLiteral("函数Y3展开后的公式超过500个字符，不能保存。")));
    // The direct update above changed only the formula of Y3 and not its expansion, so the earlier
    // string is still the right one.
    EXPECT_EQ(expansions(), QStringLiteral("S1+S2;(S1+S2)-S3;S2-((S1+S2)-S3)"));

    // A formula that would close a cycle with a user is refused inside the save.
    const QString cycle = saveY1(QStringLiteral("S1+Y3"));
    // Y3 now uses Y1 both directly and through Y2, so S1+Y3 would make Y1 call itself.
    EXPECT_TRUE(cycle.contains(QStringLiteral("不能隐式或显式的循环调用函数："))) << cycle.toStdString();
    // The formula column is checked too: the update had already run when the upkeep refused, and
    // it must be undone.
    EXPECT_EQ(text(QStringLiteral("SELECT PrimalExpressions FROM TAF150 WHERE FunctionNo = 'Y1'")), QStringLiteral("S1+S2"));
}

TEST_P(DynamicReportProceduresTest, TheColumnFiguresGiveOneRowPerItemAndOneColumnPerMonthAndLeaf)
{
    // Each tuple is a statement's number, company and month. Statement 2 belongs to another
    // company and statement 4 to March, which lies outside the months asked for below.
    for (const auto& [id, company, month] : {std::tuple{1, "01", 1}, {2, "02", 1}, {3, "01", 2}, {4, "01", 3}}) {
        procedures::ProcSql(*db).execute(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo, YearMonth) VALUES (?, 'N3540', ?, ?)"),
                                         {Variant(id), Variant(QString::fromLatin1(company)), Variant(DateTime::fromDate(2009, month, 1))});
    }
    // A plain item number holds the figure of the first leaf, and the suffix |2 that of the
    // second.
    for (const char* statement : {
             "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (1, 'RN3540', 10.5)",
             "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (1, 'RN3540|2', 3)",
             "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (2, 'RN3540', 100)",
             "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (3, 'RN3541|2', 7.25)",
             "INSERT INTO TAC071 (FinanceDataID, ReportProjNo, Sum) VALUES (4, 'RN3541', 99)",
         })
        direct(QString::fromUtf8(statement));
    TADOStoredProc proc;
    const auto run = [&](const char* companies) -> QString {
        // The same object serves both runs, so the previous result is closed before the procedure
        // is prepared again.
        proc.Close();
        proc.Prepare(dm->DBConn, QStringLiteral("RAC070_4;1"));
        // The inputs start at index 1: report, companies, first month, last month, and a 2 that
        // matches the two leaf columns per month expected below.
        proc.Parameters().Items(1).SetValue(Variant(QStringLiteral("N3540")));
        proc.Parameters().Items(2).SetValue(Variant(QString::fromLatin1(companies)));
        proc.Parameters().Items(3).SetValue(Variant(QStringLiteral("2009-01-01")));
        proc.Parameters().Items(4).SetValue(Variant(QStringLiteral("2009-02-01")));
        proc.Parameters().Items(5).SetValue(Variant(2));
        proc.Open();
        QStringList rows;
        for (proc.First(); !proc.Eof(); proc.Next()) {
            QStringList cells;
            // Field names go into the text as well, because the columns are part of the result:
            // 200901_2 is January 2009, second leaf.
            for (int i = 0; i < proc.FieldCount(); ++i)
                cells << proc.Fields(i).FieldName() + u'=' + proc.Fields(i).AsString();
            rows << cells.join(u',');
        }
        return rows.join(u';');
    };
    // For company 01, January has 10.5 and 3 for 收入, and February has 7.25 in the second leaf of
    // 成本. Places without a figure show 0. The 100 of company 02 and the 99 of March must not
    // appear.
    EXPECT_EQ(run("'01'"), QStringLiteral("ID=RN3540,ReportItemName=收入,200901_1=10.5,200901_2=3,200902_1=0,200902_2=0;"
                                          "ID=RN3541,ReportItemName=成本,200901_1=0,200901_2=0,200902_1=0,200902_2=7.25"));
    // Without a company the January figures add up: 10.5 + 100 = 110.5.
    EXPECT_TRUE(run("").startsWith(QStringLiteral("ID=RN3540,ReportItemName=收入,200901_1=110.5,"))) << "every company when none is chosen";
}

TEST_P(DynamicReportProceduresTest, TwoSavesThatWouldCloseACycleBetweenThemCannotBothPass)
{
    // Y1 := S1+Y2 and Y2 := S1+Y1 from two sessions at once: each alone passes its own check.
    direct(QStringLiteral("UPDATE TAF150 SET PrimalExpressions = 'S1', SysFunctionExpressions = 'S1' WHERE FunctionNo = 'Y2'"));
    // Y2 no longer refers to Y1, and Y3, which used Y2, is removed. Only the two saves below can
    // therefore create a cycle.
    direct(QStringLiteral("DELETE FROM TAF150 WHERE FunctionNo = 'Y3'"));
    // Atomic because both threads may count a refusal at the same moment.
    std::atomic<int> refused{0};
    // Each thread has a connection of its own, and so a transaction of its own. A failed login
    // returns without counting.
    const auto session = [&](const char* function, const char* formula) {
        auto conn = connect(Path::Remote);
        if (logIn(*conn, 1, seededPassword(1)) != 0) return;
        const QString refusalText = refusal([&] {
            conn->BeginTrans();
            // The change is written before the upkeep checks it, and stays uncommitted until the
            // check has passed.
            bills::execute(*conn, QStringLiteral("UPDATE TAF150 SET PrimalExpressions = :f WHERE FunctionNo = :n"),
                           {{QStringLiteral("f"), Variant(QString::fromLatin1(formula))}, {QStringLiteral("n"), Variant(QString::fromLatin1(function))}});
            bills::callProcedure(*conn, QStringLiteral("UserFunctionUpkeep;1"), {{QStringLiteral("@FunctionNo"), Variant(QString::fromLatin1(function))}});
            conn->CommitTrans();
        });
        // Any error counts here, not only the cycle message, because refusal() catches every
        // std::exception. A session that lost must not leave its formula in an open transaction.
        if (!refusalText.isEmpty()) {
            if (conn->InTransaction()) conn->RollbackTrans();
            ++refused;
        }
    };
    std::thread first(session, "Y1", "S1+Y2");
    std::thread second(session, "Y2", "S1+Y1");
    // Both threads must have ended before the count and the rows are read; a std::thread destroyed
    // while still joinable ends the program.
    first.join();
    second.join();
    // A count of 0 would mean that both saves passed, and 2 that neither did.
    EXPECT_EQ(refused.load(), 1);
    const QString y1 = text(QStringLiteral("SELECT PrimalExpressions FROM TAF150 WHERE FunctionNo = 'Y1'"));
    const QString y2 = text(QStringLiteral("SELECT PrimalExpressions FROM TAF150 WHERE FunctionNo = 'Y2'"));
    // The count alone does not show what was stored, so the formulas themselves are checked for
    // not naming each other.
    EXPECT_TRUE(!(y1.contains(QStringLiteral("Y2")) && y2.contains(QStringLiteral("Y1")))) << y1.toStdString() << " " << y2.toStdString();
}

ORVIA_BOTH_BACKENDS(DynamicReportProceduresTest);

} // namespace
