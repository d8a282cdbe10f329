// Which functions a report's formulas may use and which parameters it asks
// once: added after the former ones, removed keeping the order (and the
// functions that may not be allowed dropped), the report parameters green.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/formulas/TTAF220_SetExprForm.h"

#include "platform/db/Field.h"

#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Seeds three functions: DPN3525 with one parameter, DPN3526 with two, DPN3527 with none. N1
// allows DPN3526, DNP16 and DPN3525 in an order that is deliberately unsorted, so code that sorts
// the list instead of keeping its order fails the comparisons.
class ReportFormulaSetUpTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the inserts use the database.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* statement : {
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName) VALUES ('DPN3525', '甲')",
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName) VALUES ('DPN3526', '乙')",
                 "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName) VALUES ('DPN3527', '丙')",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ListSn) VALUES ('DPN3525', 'DeptNo', '部门', 1)",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ListSn) VALUES ('DPN3526', 'DeptNo', '部门', 1)",
                 "INSERT INTO TAF318 (GetDataProcNo, ParameEnName, ParameChsName, ListSn) VALUES ('DPN3526', 'SubjectNo', '科目', 2)",
                 "UPDATE TAF220 SET ParalExpressionsList = 'DPN3526,DNP16,DPN3525' WHERE ReportNo = 'N1'",
             })
            direct(QString::fromUtf8(statement));
    }
    // Reads the ID column from the first row on and leaves the cursor at the end. Trimming keeps
    // blanks that pad a fixed-width column out of the comparison.
    static QStringList ids(TDataSet& rows)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        return out;
    }
    // Read from the table and not from the form, so it shows what was really saved.
    QString list() { return text(QStringLiteral("SELECT ParalExpressionsList FROM TAF220 WHERE ReportNo = 'N1'")); }
};

TEST_P(ReportFormulaSetUpTest, FunctionsAreAddedAfterTheFormerOnesAndRemovedInOrder)
{
    TTAF220_SetExprForm form;
    form.setDataModule(dm.get());
    form.ReportNo = QStringLiteral("N1");
    form.Reload();
    EXPECT_EQ(form.gridPara->rowCount(), 3) << "every function of the list, as it stands";
    QStringList offered;
    // Stands in for the picker window: it gets the rows on offer and the numbers already chosen,
    // and returns the new choice, or nullopt when cancelled.
    form.choose = [&offered](const QString&, TDataSet& rows, const QStringList&) -> std::optional<QStringList> {
        offered = ids(rows);
        return QStringList{"DPN3527"};
    };
    form.actSetExprExecute();
    EXPECT_EQ(offered, (QStringList{"DPN3527"})) << "neither allowed ones nor budget-only ones";
    // The new function goes to the end and the three former ones keep their places.
    EXPECT_EQ(list(), QStringLiteral("DPN3526,DNP16,DPN3525,DPN3527"));

    // The picker keeps the chosen rows it offers: DNP16 drops out; one removed.
    form.choose = [](const QString&, TDataSet& rows, const QStringList& preset) -> std::optional<QStringList> {
        const QStringList candidates = ids(rows);
        QStringList kept;
        // Walks the preset, not the candidates, so the stored order is kept. Of DPN3526, DNP16,
        // DPN3525 and DPN3527, DNP16 is not on offer and DPN3525 is left out, which leaves DPN3526
        // and DPN3527.
        for (const QString& id : preset)
            if (candidates.contains(id) && id != u"DPN3525") kept << id;
        return kept;
    };
    form.ActDeleteExprExecute();
    EXPECT_EQ(list(), QStringLiteral("DPN3526,DPN3527"));
    // An empty optional means cancelled, which differs from an empty list, a choice with nothing
    // in it.
    form.choose = [](const QString&, TDataSet&, const QStringList&) { return std::optional<QStringList>(); };
    form.ActDeleteExprExecute();
    EXPECT_EQ(list(), QStringLiteral("DPN3526,DPN3527")) << "a cancelled choice changes nothing";
}

TEST_P(ReportFormulaSetUpTest, AReportParameterColumnTurnsGreen)
{
    TTAF220_SetExprForm form;
    form.setDataModule(dm.get());
    form.ReportNo = QStringLiteral("N1");
    form.Reload();
    // One column stands before the parameters, and each parameter gets one column however many
    // functions use it. DeptNo belongs to two functions but counts once, so SubjectNo is column 2.
    ASSERT_EQ(form.gridPara->columnCount(), 3);
    EXPECT_EQ(form.gridPara->horizontalHeaderItem(2)->text(), QStringLiteral("科目"));
    form.choose = [](const QString&, TDataSet& rows, const QStringList& preset) -> std::optional<QStringList> {
        EXPECT_EQ(ids(rows), (QStringList{"DeptNo", "SubjectNo"}));
        // N1 has no report parameters stored yet, so nothing is preset.
        EXPECT_TRUE(preset.isEmpty());
        return QStringList{"SubjectNo"};
    };
    form.actSetParaExecute();
    EXPECT_EQ(text(QStringLiteral("SELECT ReportParameList FROM TAF220 WHERE ReportNo = 'N1'")), QStringLiteral("SubjectNo"));
    // The whole column turns green, also in rows of functions without that parameter, while DeptNo
    // in column 1 keeps its colour.
    for (int r = 0; r < form.gridPara->rowCount(); ++r) {
        EXPECT_EQ(form.gridPara->item(r, 2)->background().color(), QColor(192, 220, 192));
        EXPECT_NE(form.gridPara->item(r, 1)->background().color(), QColor(192, 220, 192));
    }
    // Without allowed functions nothing is offered.
    form.ReportNo = QStringLiteral("N3");
    form.Reload();
    EXPECT_EQ(form.gridPara->rowCount(), 0);
    form.choose = [](const QString&, TDataSet& rows, const QStringList&) -> std::optional<QStringList> {
        EXPECT_TRUE(ids(rows).isEmpty());
        return std::nullopt;
    };
    form.actSetParaExecute();
}

} // namespace

ORVIA_BOTH_BACKENDS(ReportFormulaSetUpTest);
