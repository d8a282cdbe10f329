// The batch entry window offscreen: the boxes it starts with from the
// formula that governs each cell, the boxes it lets change, and what its
// save writes (nothing for a cell that is no candidate, however its box was set).
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "modules/reports/budget/items/TTAF221_BatchSetExprForm.h"

#include <QCheckBox>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class BatchEntryFormTest : public BudgetTest {
protected:
    QString boxes_(TTAF221_BatchSetExprForm& form)
    {
        QStringList out;
        for (form.Cells.First(); !form.Cells.Eof(); form.Cells.Next()) {
            QString row = form.Cells.FieldByName(QStringLiteral("ReportProjName")).AsString() + u':';
            for (const char* c : {"COL1", "COL2"}) {
                const TField& f = form.Cells.FieldByName(QString::fromLatin1(c));
                row += f.IsNull() ? u'-' : f.AsBoolean() ? u'1' : u'0';
            }
            out << row;
        }
        return out.join(u' ');
    }
};

TEST_P(BatchEntryFormTest, BoxesStartFromTheGoverningFormulaAndOnlyCandidatesAreWritten)
{
    numberAbove({"TAF222"});
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'RN2*2' WHERE ReportProjNo = 'RN1'"));
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) VALUES ('COL2', '实际', 'N1', 2, 'DNP16')"));
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL1', 'RN5', 1)"));
    TADODataSet master, list;
    TTAF221_1Rule rule(dm->DBConn, &master, &list);
    TTAF221_BatchSetExprForm form(rule);
    form.setDataModule(dm.get());
    form.show();
    form.LoadCells(QStringLiteral("N1"));
    EXPECT_EQ(form.Cells.FieldByName(QStringLiteral("COL1")).DisplayLabel(), QStringLiteral("预算|本月"));
    // RN1's row formula governs COL1 (mark 1), the column's "DNP16" governs COL2; RN2's cell is entered by hand.
    EXPECT_EQ(boxes_(form), QStringLiteral("合计:-1   办公费:11"));
    EXPECT_FALSE(form.IsCandidate(QStringLiteral("RN1"), QStringLiteral("COL1")));
    EXPECT_TRUE(form.IsCandidate(QStringLiteral("RN1"), QStringLiteral("COL2")));

    form.IfCheckAll->click(); // checked
    form.IfCheckAll->click(); // unchecked: every candidate box off
    EXPECT_EQ(boxes_(form), QStringLiteral("合计:-0   办公费:00"));
    // A box of a non-candidate set anyway is not written.
    form.Cells.First();
    form.Cells.Edit();
    form.Cells.FieldByName(QStringLiteral("COL1")).SetValue(Variant(true));
    form.Cells.Post();
    form.Cells.Next();
    form.SetRowChecks(true);
    form.SaveSettings();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = 'RN1' AND ReportColumnNo = 'COL1'")), QStringLiteral("RN5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN1' AND ReportColumnNo = 'COL2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN2' AND Expressions = 'DNP16' AND ExpressionsMark = 3")), 2);
    EXPECT_EQ(levels("N1"), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(BatchEntryFormTest);
