/*
 * Fills the account set with one fixed set of budget rows and gives the tests the means to save
 * through a rule and see what the save left behind. A test opens a dataset with openOn, changes
 * it, hands its rule to save, and reads the result back with levels, rowsOf or a query of its own.
 * The helpers work through the db and dm of the base fixture, so they can be called only once
 * SetUp has run to its end. The seeded numbers are used literally by the test files, so a changed
 * row here changes expectations there.
 */
#pragma once
// The budget statistics reports over an account set on each backend: the
// declared rows installed, the budget forms registered, and a small report
// tree to work on: N1 with its items, columns, formulas, manual figures,
// companies and levels; N2 under N1; N3 apart.

#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "modules/reports/budget/BudgetModule.h"
#include "platform/core/Exceptions.h"

namespace orvia::testing {

// A derived fixture with a SetUp of its own calls this one first and then repeats the skip check,
// because a return from here does not stop the derived body.
class BudgetTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the lines below would go on to use db and dm of a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::budget::registerBudgetModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), false);
        // N3 repeats N1's shape with RN9 and COL9, so a test can change one report and see that
        // the other kept its rows. Counting these rows alone, rowsOf gives "2 1 1 1 1 1 1" for N1,
        // "1 1 1 1 1 1 1" for N3 and seven zeros for N2, which has only its own TAF220 row.
        for (const char* statement : {
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('N1', '费用预算', '1')",
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ParentReport) VALUES ('N2', '部门预算', '1', 'N1')",
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('N3', '收入预算', '1')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N1', 'RN1', '合计', '', '/RN1/', '/合计/', 1, 1)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N1', 'RN2', '办公费', 'RN1', '/RN1/RN2/', '/合计/办公费/', 2, 1)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N3', 'RN9', '收入', '', '/RN9/', '/收入/', 1, 1)",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL1', '预算|本月', 'N1', 1)",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL9', '本月', 'N3', 1)",
                 "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN2', 'COL1', 'DNP16', 3)",
                 "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN9', 'COL9', 'DNP16', 3)",
                 "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo) VALUES ('TAF231', 'B1', 'N1', '01')",
                 "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo) VALUES ('TAF231', 'B9', 'N3', '01')",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B1', 'RN2', 'COL1', 10)",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B9', 'RN9', 'COL9', 10)",
                 "INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('N1', '01')",
                 "INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('N3', '01')",
                 "INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('N1', 'RN2', 'COL1', 1)",
                 "INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('N3', 'RN9', 'COL9', 1)",
             })
            direct(QString::fromUtf8(statement));
    }
    // The dataset opened on the data module's connection, as a form hands it to its rule.
    void openOn(TADODataSet& ds, const QString& text)
    {
        // Closing first lets a test reuse one dataset for several texts. In batch optimistic mode
        // a Post changes only the rows held by the dataset, so the database stays as it was until
        // the rule saves.
        ds.Close();
        ds.SetConnection(&dm->DBConn);
        ds.SetLockType(ltBatchOptimistic);
        ds.SetCommandText(text);
        ds.Open();
    }
    // The error a save raises, empty when it saved.
    template <class Rule>
    static QString save(Rule& rule, int mode)
    {
        try {
            rule.SaveBill(mode);
            return {};
        } catch (const std::exception& e) {
            // The program's own exceptions carry their message as a QString, others only the bytes
            // of what(), read here as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            return own ? own->message() : QString::fromUtf8(e.what());
        }
    }
    void seedLevels(const char* report)
    {
        // RNX and COLX belong to no seeded item or column. The row exists only so that a later
        // levels() of 0 shows that a save cleared the report's levels.
        direct(QStringLiteral("INSERT INTO TAF350 (ReportNo, ReportProjNo, ReportColNo, CalcPriGrade) VALUES ('%1', 'RNX', 'COLX', 1)")
                   .arg(QString::fromLatin1(report)));
    }
    int levels(const char* report) { return count(QStringLiteral("SELECT COUNT(*) FROM TAF350 WHERE ReportNo = '%1'").arg(QString::fromLatin1(report))); }
    // The rows of each table that belong to the report.
    QString rowsOf(const char* report)
    {
        const QString r = QString::fromLatin1(report);
        QStringList counts;
        // The order of the queries is the order of the numbers in the result. TAF222 and TAF232
        // are reached through the report's items and documents, so once those are gone their
        // counts are 0 whatever the two tables still hold.
        for (const QString& query : {
                 QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportNo = '%1'"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF230 WHERE AscrReportNo = '%1'"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = '%1')"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE ReportNo = '%1'"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE BlNo IN (SELECT BlNo FROM TAF231 WHERE ReportNo = '%1')"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF233 WHERE ReportNo = '%1'"),
                 QStringLiteral("SELECT COUNT(*) FROM TAF350 WHERE ReportNo = '%1'"),
             })
            counts << QString::number(count(query.arg(r)));
        return counts.join(u' ');
    }
};

} // namespace orvia::testing
