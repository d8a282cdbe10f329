// The pieces a statement formula is made of: the sum of ticked report items
// (a leading "+" dropped, a subtracted first item kept with its "-"), the
// ticks read from a stored formula, and the chooser's functions by report
// object and its list of reports and templates.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "framework/data/formula/ItemSumFormula.h"
#include "framework/forms/formula/TSetFetchDataForm.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Turns ticked report items into formula text, first on a plain vector and then through the
// chooser form on seeded tables. In the form tests the data module, object number and, for items,
// the mode, template and stored selection are set first, because SetFetchKind fills the lists from
// them. After that the tests tick or select rows and read the result key or text.
class FetchDataFormTest : public DynamicTest {};

// The cases go through ApplyInitialSelection, which sets the ticks, and BuildItemFormula, which
// reads them. Neither needs a form or a database.
TEST(ItemSumFormula, TicksGiveTheSumOfItems)
{
    std::vector<TItemTick> rows{{"RN1", "营业 收入"}, {"RN2", "成本"}, {"RN3", "费用　"}};
    const struct {
        const char* selection;
        const char* formula;
    } cases[] = {
        {"", "利润表('营业收入')+利润表('成本')+利润表('费用')"}, // no list: every item added
        {",RN1,-,RN2", "利润表('营业收入')-利润表('成本')"},
        {"-,RN2,-,RN3", "-利润表('成本')-利润表('费用')"},     // only subtracted: the sum begins with "-"
        {"RN1,+,RN3", "利润表('费用')"},                         // the first entry has no sign before it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        // The same rows serve each case, so the call must also clear old ticks. After
        // "-,RN2,-,RN3" the next case expects RN3 alone, added, with nothing left of the two
        // subtractions.
        ApplyInitialSelection(rows, QString::fromLatin1(c.selection));
        EXPECT_EQ(BuildItemFormula(QStringLiteral("利润表"), rows), QString::fromUtf8(c.formula));
    }
    // The preview shows bare item names with blanks around the sign, where the formula wraps each
    // name in the report's call.
    ApplyInitialSelection(rows, QStringLiteral(",RN1,-,RN2"));
    EXPECT_EQ(ItemFormulaPreview(QStringLiteral("利润表"), rows), QStringLiteral("营业收入 - 成本"));
}

TEST_P(FetchDataFormTest, FunctionsFollowTheReportObjectAndReportsAreListedByName)
{
    // A function belongs to an object when its StorageProc equals the object's CalcExpressions:
    // P3545 ties DPN3545 to object 3545, and DPN3546 must stay out of that list.
    for (const char* statement : {
             "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, ExpressionsExp) VALUES ('DPN3545', '科目余额', 'P3545', '余额')",
             "INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, ExpressionsExp) VALUES ('DPN3546', '现金流量', 'P3546', '流量')",
             "INSERT INTO TAC030 (ReportObjectNo, CalcExpressions) VALUES (3545, 'P3545')",
             "INSERT INTO TAC030 (ReportObjectNo, CalcExpressions) VALUES (3546, 'P3546')",
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo) VALUES ('T3545', '资产负债表', 3545)",
         })
        direct(QString::fromUtf8(statement));
    TSetFetchDataForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = QStringLiteral("3545");
    form.SetFetchKind(1);
    ASSERT_EQ(form.gridTAF224->rowCount(), 1);
    // Names and descriptions wrap in rows of 32 pixels, the name 173 wide.
    EXPECT_EQ(form.gridTAF224->rowHeight(0), 32);
    EXPECT_EQ(form.gridTAF224->columnWidth(0), 173);
    EXPECT_TRUE(form.gridTAF224->wordWrap());
    // The key and text are read with no row chosen by the test, so the single function offered
    // must already be the current one.
    EXPECT_EQ(form.GetResultKey(), QStringLiteral("DPN3545"));
    EXPECT_EQ(form.GetResultText(), QStringLiteral("科目余额"));
    form.ObjectNo.clear();
    // Clearing the object does not refill the grid by itself here; the list is asked for again. At
    // least two rows are expected, the two functions inserted above.
    form.SetFetchKind(1);
    EXPECT_GE(form.gridTAF224->rowCount(), 2) << "no object: every object's functions";

    form.SetFetchKind(2);
    QStringList names;
    for (int i = 0; i < form.RelevancySubjectList->count(); ++i) names << form.RelevancySubjectList->item(i)->text();
    EXPECT_TRUE(names.contains(QStringLiteral("资产负债表")));
    // This name is not among the rows inserted here. It is a report of the fixture, so reports and
    // templates share one list.
    EXPECT_TRUE(names.contains(QStringLiteral("利润分析")));
    boxes.requests.clear();
    // Row -1 leaves nothing selected, which Accept must refuse with a message. The requests were
    // emptied just before, so the last one belongs to this attempt.
    form.RelevancySubjectList->setCurrentRow(-1);
    EXPECT_FALSE(form.Accept());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("必须选择报表。"));
    // The names were gathered in row order, so the index in names is also the row in the list. The
    // key then is the TemplateNo, not the name shown.
    form.RelevancySubjectList->setCurrentRow(int(names.indexOf(QStringLiteral("资产负债表"))));
    EXPECT_TRUE(form.Accept());
    EXPECT_EQ(form.GetResultKey(), QStringLiteral("T3545"));
}

TEST_P(FetchDataFormTest, InItemModeATemplatesItemsAreTickedAsAddedOrSubtractedAndGiveTheirSum)
{
    // I3545 has TextMark 1 and is the label row; the three items with TextMark 0 fill grid rows 0
    // to 2.
    for (const char* statement : {
             "INSERT INTO TAC061 (TemplateNo, TemplateName, ReportObjectNo) VALUES ('T3545', '资产负债表', 3545)",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, TextMark) VALUES ('T3545', 'I3545', '流动资产', '/I3545/', 1, 1)",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, TextMark) VALUES ('T3545', 'I3546', '货币 资金', '/I3546/', 2, 0)",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, TextMark) VALUES ('T3545', 'I3547', '应收账款', '/I3547/', 3, 0)",
             "INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, TextMark) VALUES ('T3545', 'I3548', '存货', '/I3548/', 4, 0)",
         })
        direct(QString::fromUtf8(statement));
    TSetFetchDataForm form;
    form.setDataModule(dm.get());
    form.ItemMode = true;
    form.ObjectNo = QStringLiteral("3545");
    form.ItemTemplateNo = QStringLiteral("T3545");
    // The stored formula with its cell references read as a list: each item follows its sign.
    form.InitialSelection = QStringLiteral(",I3546,-,I3547");
    form.SetFetchKind(2);
    // Writes each row as name, slash, then "+" or "." for the added column and "-" or "." for the
    // subtracted one. An added item thus reads "/+." and an unticked one "/..".
    const auto ticks = [&] {
        QStringList out;
        for (int r = 0; r < form.datasetTreeDSGrid->rowCount(); ++r)
            out << form.datasetTreeDSGrid->item(r, 2)->text() + u'/'
                       + (form.datasetTreeDSGrid->item(r, 0)->checkState() == Qt::Checked ? u'+' : u'.')
                       + (form.datasetTreeDSGrid->item(r, 1)->checkState() == Qt::Checked ? u'-' : u'.');
        return out;
    };
    EXPECT_EQ(ticks(), QStringList({"货币 资金/+.", "应收账款/.-", "存货/.."})) << "the label item is not offered; an item not listed is not ticked";
    // Ticks are exclusive per row, and the preview follows them.
    form.SetTick(0, false, true);
    // The second argument picks the added (true) or subtracted (false) column. Row 2 is added
    // first and then subtracted, so the second call must clear the first tick and leave ".-".
    form.SetTick(2, true, true);
    form.SetTick(2, false, true);
    EXPECT_EQ(ticks(), QStringList({"货币 资金/.-", "应收账款/.-", "存货/.-"}));
    // The preview keeps the sign of a subtracted first item with a blank on both sides, while the
    // formula below begins with a bare "-".
    EXPECT_EQ(form.OriginMemo->toPlainText(), QStringLiteral(" - 货币资金 - 应收账款 - 存货"));
    ASSERT_TRUE(form.Accept());
    EXPECT_EQ(form.GetResultText(), QStringLiteral("-资产负债表('货币资金')-资产负债表('应收账款')-资产负债表('存货')"))
        << "subtracted items only: the sum begins with its sign, blanks removed";
}

ORVIA_BOTH_BACKENDS(FetchDataFormTest);

} // namespace
