/*
 * Writes a small set of reports and functions before each test and gives the tests ways to read it
 * back as plain strings. A typical test takes a snapshot of a report, runs a write that should be
 * refused, compares the message and then compares a second snapshot with the first. An empty
 * message stands for success throughout.
 */
#pragma once
// Dynamic reports and user functions over a seeded account set on each
// backend: report N3540 (maker 0001, maintainer 0001) with the items 收入 and
// 成本 and their formulas, budget report N3541 with one item; on form 3545
// the system functions S1..S3 and the user functions Y1 = S1, Y2 = Y1-S3
// and Y3 = S2-Y2.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

#include <functional>

namespace orvia::testing {

// Adds no fields of its own. The seeded numbers are repeated as literals in the derived tests, so
// changing one here breaks their expectations.
class DynamicTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        // Comes first because the rows below go into the account set it prepares.
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Tripled quotes store the maintainer list with its quotes, as '0001'. The expansions must
        // agree with the formulas: Y2 = Y1-S3 with Y1 = S1 is (S1)-S3, and Y3 = S2-Y2 is
        // S2-((S1)-S3).
        for (const char* statement : {
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo, MaintenanceManList) VALUES ('N3540', '利润分析', '0100', '0001', '''0001''')",
                 "INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo) VALUES ('N3541', '费用预算', '1', '0002')",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3540', 'RN3540', '收入', 1, 1)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3540', 'RN3541', '成本', 1, 2)",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn) VALUES ('N3541', 'RN3549', '费用', 1, 1)",
                 "INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES ('RN3540', '3540', 'DPN11[SubjectNo=1001]')",
                 "INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES ('RN3541', '3541', 'DPN12[SubjectNo=5401]')",
                 "INSERT INTO TAS063 (FunctionNo, FunctionName, GetDataProcNo) VALUES ('S1', '收入', 'P1')",
                 "INSERT INTO TAS063 (FunctionNo, FunctionName, GetDataProcNo) VALUES ('S2', '其他收入', 'P1')",
                 "INSERT INTO TAS063 (FunctionNo, FunctionName, GetDataProcNo) VALUES ('S3', '成本', 'P1')",
                 "INSERT INTO TAS064 (FormNo, GetDataProcNo) VALUES (3545, 'P1')",
                 "INSERT INTO TAF150 (FunctionNo, UserDefineName, PrimalExpressions, SysFunctionExpressions, FormNo) VALUES ('Y1', '毛收入', 'S1', 'S1', '3545')",
                 "INSERT INTO TAF150 (FunctionNo, UserDefineName, PrimalExpressions, SysFunctionExpressions, FormNo) VALUES ('Y2', '毛利', 'Y1-S3', '(S1)-S3', '3545')",
                 "INSERT INTO TAF150 (FunctionNo, UserDefineName, PrimalExpressions, SysFunctionExpressions, FormNo) VALUES ('Y3', '净额', 'S2-Y2', 'S2-((S1)-S3)', '3545')",
             })
            direct(QString::fromUtf8(statement));
    }
    // A NULL becomes an empty string, so a comparison with QString() holds for both.
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()); }
    // What the report holds: name, lists, and each item with its formula.
    QString reportRows(const char* report)
    {
        // The parts are joined by semicolons. The seeded N3540 starts
        // 利润分析;'0001';RN3540/收入/1/DPN11[SubjectNo=1001]. The viewers are not included.
        QStringList rows{text(QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = '%1'").arg(QString::fromLatin1(report))),
                         text(QStringLiteral("SELECT MaintenanceManList FROM TAF220 WHERE ReportNo = '%1'").arg(QString::fromLatin1(report)))};
        // The left join keeps items without a formula, which then end in a slash. Sorting by
        // ListSn makes two snapshots comparable.
        auto items = bills::openRows(dm->DBConn, QStringLiteral("SELECT I.ReportProjNo, I.ReportProjName, I.ListSn, F.Expressions FROM TAF221 I "
                                                        "LEFT JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo WHERE I.ReportNo = '%1' ORDER BY I.ListSn")
                                                 .arg(QString::fromLatin1(report)));
        for (items->First(); !items->Eof(); items->Next())
            rows << items->FieldByName(QStringLiteral("ReportProjNo")).AsString() + u'/' + items->FieldByName(QStringLiteral("ReportProjName")).AsString()
                        + u'/' + items->FieldByName(QStringLiteral("ListSn")).AsString() + u'/' + items->FieldByName(QStringLiteral("Expressions")).AsString();
        return rows.join(u';');
    }
    static QString refusal(const std::function<void()>& work)
    {
        // Returns an empty string when the work does not throw. Something thrown that is no
        // std::exception passes through.
        try {
            work();
            return {};
        } catch (const std::exception& e) {
            // The project's own exceptions carry their text as a QString; others are read from
            // what() as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            return own ? own->message() : QString::fromUtf8(e.what());
        }
    }
};

} // namespace orvia::testing
