// Purchase kits: the bill of materials is expanded through its made
// components (a bill naming an ancestor ends there), the bought rows and a
// kit's lines go into the lines with one line per product, a taken row leaves
// its source and comes back with its line, every line needs a product and a
// quantity, a product has one kit, and auditing saves through the kit's save.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/products/purchase/TPurchaseKitSources.h"
#include "modules/products/purchase/TTAF091Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks purchase kits from their sources to the stored rows. A product set in the master fills
// BOMDt from its bill of materials, and a kit chosen in WholePrd fills WholeDt. Rows taken from
// either are merged into datasetDetail, and posting writes TAF091 with its lines in TAF092. The
// tests follow quantities along that path and back, then cover locking, the checks on saving,
// auditing and the list's conditions. Many form calls act on a dataset's current row, so a Locate
// before them is part of the sequence.
class PurchaseKitsTest : public ProductsTest {
protected:
    // The base seeds the units and products these rows refer to, so it runs first. A skip or fatal
    // failure there only ends the base's own function, so it has to be tested again here before
    // anything is inserted.
    void SetUp() override
    {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF091"});
        // 9101 is made of 2 × 9103 and the part 9102; 9102 of 3 × 9104, 9103 and (a fault) 9101 again.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, FinishedProductMark, PartsMark, StopUseState) "
                              "VALUES ('9101', 'CP-1', '成品机', '71', 1, 0, 1), ('9102', 'BJ-1', '机芯部件', '71', 0, 1, 1), "
                              "('9103', 'CL-1', '螺丝', '71', 0, 0, 1), ('9104', 'CL-2', '钢板', '71', 0, 0, 1)"));
        // Only 9101 and 9102 get a bill. 9103 and 9104 have none and carry neither mark, so they
        // count as bought.
        direct(QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo) VALUES ('B1', '9101'), ('B2', '9102')"));
        direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, InclusivePrdNo, RationNum) VALUES ('B1', '9103', 2), ('B1', '9102', 1), "
                              "('B2', '9104', 3), ('B2', '9103', 1), ('B2', '9101', 1)"));
        // The kit T9 holds the product itself (left out of the source), 4 × 9103 and 9104.
        direct(QStringLiteral("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc) VALUES ('T9', '成品套装', 'CPTZ', 0)"));
        direct(QStringLiteral("INSERT INTO TAF079 (WholePrdNo, PrdWithinNo, Num, RowNo) VALUES ('T9', '9101', 1, 1), ('T9', '9103', 4, 2), "
                              "('T9', '9104', 1, 3)"));
    }
    // Renders rows as product×quantity, sorted, so that comparisons don't depend on row order. The
    // quantity comes from RationNum where the dataset has that field and from Num otherwise, as in
    // the kit source. The loop leaves the dataset at its end, so a caller must locate a row again
    // before acting on the current one.
    static QStringList lines(TDataSet& rows)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() + u'×'
                       + QString::number(rows.FieldByName(rows.FindField(QStringLiteral("RationNum")) ? QStringLiteral("RationNum")
                                                                                                       : QStringLiteral("Num"))
                                             .AsFloat());
        out.sort();
        return out;
    }
};

TEST_P(PurchaseKitsTest, TheBillOfMaterialsExpandsThroughItsMadeComponentsAndEndsAtACycle)
{
    const std::vector<TKitSourceRow> rows = ExpandBom(dm->DBConn, QStringLiteral("9101"), QStringLiteral("成品机"));
    QStringList seen;
    for (const TKitSourceRow& r : rows) seen << r.path + (r.made ? QStringLiteral(" made") : QString());
    // Rows come level by level, by product key within a level. 9101 turns up again below 9102 and
    // is still marked made, but nothing follows under /9101/9102/9101/: the repeated ancestor is
    // listed and not expanded, which is what ends the recursion.
    EXPECT_EQ(seen, (QStringList{"/9101/ made", "/9101/9102/ made", "/9101/9103/", "/9101/9102/9101/ made", "/9101/9102/9103/",
                                 "/9101/9102/9104/"}))
        << seen.join(u';').toStdString();
    EXPECT_TRUE(ExpandBom(dm->DBConn, QStringLiteral("9104"), QString()).size() == 1) << "a bought product has only its own row";
}

// Follows one kit through both sources, the removal of a line, saving and auditing. The quantities
// expected at each step are the result of the steps before it.
TEST_P(PurchaseKitsTest, SourcesGiveOneLinePerProductAndATakenRowComesBackWithItsLine)
{
    auto form = make<TTAF091Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The form is shown offscreen, so the question is whether the panel would be visible along
    // with its form, not whether it is on a screen.
    EXPECT_TRUE(form->SelLeftPanel->isVisibleTo(form.get()));
    form->datasetMaster.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("9101")));
    // 9103 appears twice because the source keeps one row per place in the bill: 2 directly under
    // 9101 and 1 through 9102. The made 9102 and the repeated 9101 are left out.
    EXPECT_EQ(lines(form->BOMDt), (QStringList{"9103×1", "9103×2", "9104×3"})) << "the bought rows of both levels";
    // Both rows of 9103 merge into one line, 2 + 1 = 3, and 9104 keeps its 3.
    form->AddAllSourceRows();
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{"9103×3", "9104×3"}));
    EXPECT_TRUE(form->BOMDt.IsEmpty()) << "taken rows leave the source";

    // The page shown decides which source AddSourceRow takes from, so it is switched before the
    // kit is chosen.
    form->PageImport->setCurrentIndex(1);
    form->WholePrd->SetValue(QStringLiteral("T9"));
    EXPECT_EQ(lines(form->WholeDt), (QStringList{"9103×4", "9104×1"})) << "the kit's product itself is made, not bought";
    // lines() has just run WholeDt to its end, so the row to take must be located first. Its 4 are
    // added to the 3 already on the line, giving 7.
    form->WholeDt.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9103")));
    form->AddSourceRow();
    EXPECT_EQ(lines(form->datasetDetail), (QStringList{"9103×7", "9104×3"}));

    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9103"))));
    // The whole line of 7 goes, not just the last 4 added, and each source gets back its own rows
    // with their own quantities: 4 in the kit, 2 and 1 in the bill.
    form->RemoveLine();
    EXPECT_EQ(lines(form->WholeDt), (QStringList{"9103×4", "9104×1"}));
    form->PageImport->setCurrentIndex(0);
    // 9104×3 is missing here because its line is still in the detail, so its source row remains
    // taken.
    EXPECT_EQ(lines(form->BOMDt), (QStringList{"9103×1", "9103×2"})) << "both rows of the removed product come back";

    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    // The kit's number is assigned on saving, so it is looked up by product, which is unique among
    // kits.
    const QString kit = text(QStringLiteral("SELECT StockMatchNo FROM TAF091 WHERE PrdWithinNo = '9101'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF092 WHERE StockMatchNo = '%1' AND PrdWithinNo = '9104' AND RationNum = 3").arg(kit)), 1);
    // The count before shows that the right line was saved, this one that no other was, so the
    // removed 9103 left nothing behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF092 WHERE StockMatchNo = '%1'").arg(kit)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT SourceKindNo FROM VAF092 WHERE StockMatchNo = '%1'").arg(kit)), 0) << "a material";

    // Auditing and un-auditing save through the kit's save.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("StockMatchNo"), Variant(kit)));
    // SetAudit works on the current row of the result list, hence the Locate before each call. The
    // auditor and the date must be set together and, on un-auditing, cleared together.
    form->SetAudit(true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF091 WHERE StockMatchNo = '%1' AND AuditManNo IS NOT NULL AND AuditDt IS NOT NULL")
                        .arg(kit)),
              1);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("StockMatchNo"), Variant(kit)));
    form->SetAudit(false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF091 WHERE StockMatchNo = '%1' AND AuditManNo IS NULL AND AuditDt IS NULL").arg(kit)),
              1);
}

// Builds a kit with lines of all three origins, bill of materials, kit and typed, because both the
// lock on the product and the source filter of the list depend on where a line came from.
TEST_P(PurchaseKitsTest, AnImportedProductIsLockedOnItsLineAndTheListLinesGoBySource)
{
    // 9105 is bought by hand; 9106 comes only with the kit.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, FinishedProductMark, PartsMark, StopUseState) "
                          "VALUES ('9105', 'CL-3', '包装箱', '71', 0, 0, 1), ('9106', 'CL-4', '说明书', '71', 0, 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF079 (WholePrdNo, PrdWithinNo, Num, RowNo) VALUES ('T9', '9106', 2, 4)"));
    auto form = make<TTAF091Form>();
    ASSERT_TRUE(form->PageImport->isTabVisible(1)) << "the kit function is in use";
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    form->datasetMaster.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("9101")));
    form->AddAllSourceRows();
    form->PageImport->setCurrentIndex(1);
    form->WholePrd->SetValue(QStringLiteral("T9"));
    ASSERT_TRUE(form->WholeDt.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9106"))));
    form->AddSourceRow();
    // This line comes from no source list, so its product must stay editable. The 5 also sets its
    // total apart from those of the other sources.
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QStringLiteral("9105")));
    form->datasetDetail.FieldByName(QStringLiteral("RationNum")).SetValue(Variant(5));
    form->datasetDetail.Post();
    TColumn* productColumn = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"));
    ASSERT_NE(productColumn, nullptr);
    // ReadOnly belongs to the field and the column, not to a row, so it has to be set anew each
    // time the current row changes. Checking the typed 9105 after two locked lines shows that the
    // lock is also lifted again, and both flags must agree.
    const auto locked = [&](const char* product) {
        EXPECT_TRUE(form->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QString::fromLatin1(product))));
        const bool field = form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).ReadOnly();
        EXPECT_EQ(productColumn->ReadOnly(), field) << product;
        return field;
    };
    EXPECT_TRUE(locked("9103")) << "from the bill of materials";
    EXPECT_TRUE(locked("9106")) << "from the kit";
    EXPECT_FALSE(locked("9105")) << "typed";
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).ReadOnly()) << "nothing is locked while browsing";

    // The listed kit's lines by source, their quantity summed.
    const QString kit = text(QStringLiteral("SELECT StockMatchNo FROM TAF091 WHERE PrdWithinNo = '9101'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("StockMatchNo"), Variant(kit)));
    TColumn* sum = form->ListLinesGrid->Columns().FindColumnByField(QStringLiteral("RationNum"));
    ASSERT_NE(sum, nullptr);
    const struct {
        int kind;
        QStringList lines;
        double total;
    } cases[] = {{-1, {"9103×3", "9104×3", "9105×5", "9106×2"}, 13}, {0, {"9103×3", "9104×3"}, 6}, {1, {"9106×2"}, 2}, {2, {"9105×5"}, 5}};
    // Kind -1 shows all lines and 0, 1 and 2 those from the bill, the kit and typing. The totals
    // add up accordingly: 6 + 2 + 5 = 13.
    for (const auto& c : cases) {
        // The entry is found by its data, so the test doesn't depend on the order of the box.
        form->SKindBox->setCurrentIndex(form->SKindBox->findData(c.kind));
        EXPECT_EQ(lines(form->dataSetResultDetail), c.lines) << c.kind;
        // The footer is formatted text, so group separators are removed before it is read as a
        // number.
        EXPECT_DOUBLE_EQ(form->ListLinesGrid->FooterText(*sum).remove(u',').toDouble(), c.total) << c.kind;
    }

    // Where the kit function is not in use the kits are not offered.
    direct(QStringLiteral("UPDATE TAS050 SET StopUseState = 0 WHERE BasedDataKindNo = 'TAF078'"));
    // A second form is made after the switch, so that its pages are set up with the kit function
    // off.
    auto without = make<TTAF091Form>();
    EXPECT_FALSE(without->PageImport->isTabVisible(1));
}

TEST_P(PurchaseKitsTest, EveryLineNeedsAProductAndAQuantityAndAProductHasOneKit)
{
    // Gives 9102 its kit in advance, so that the fourth case fails for that reason alone, its one
    // line being complete.
    direct(QStringLiteral("INSERT INTO TAF091 (StockMatchNo, PrdWithinNo) VALUES ('P1', '9102')"));
    struct Case {
        const char* product;
        std::vector<std::pair<const char*, double>> lines; // quantity 0: none given
        bool saved;
    };
    // The case that saves must come last: once 9101 has a kit, any later case for it would be
    // refused for that and no longer for its lines.
    const Case cases[] = {
        {"9101", {}, false},                           // no line
        {"9101", {{"9103", 2}, {"9104", 0}}, false},   // a line without quantity, not the current one
        {"9101", {{"9103", 2}, {"", 1}}, false},       // a line without product
        {"9102", {{"9103", 1}}, false},                // the product has a kit
        {"9101", {{"9103", 2}, {"9104", 1}}, true},
    };
    for (const Case& c : cases) {
        auto form = make<TTAF091Form>();
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        form->datasetMaster.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QString::fromLatin1(c.product)));
        for (const auto& [product, num] : c.lines) {
            form->datasetDetail.Append();
            form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QString::fromLatin1(product)));
            // Zero leaves the field unset, so the case is about a missing quantity, not an entered
            // 0.
            if (num != 0) form->datasetDetail.FieldByName(QStringLiteral("RationNum")).SetValue(Variant(num));
            form->datasetDetail.Post();
        }
        // Moves off the line typed last. In the second case that is 9104 without a quantity, so
        // the save has to go through all lines and can't check only the current one.
        if (!form->datasetDetail.IsEmpty()) form->datasetDetail.First();
        form->Action(QStringLiteral("actPost"))->Execute();
        // The state tells the outcome: a saved kit returns to Browse, a refused one stays in
        // editing and is cancelled below before its form goes away.
        EXPECT_EQ(form->GetFormState() == FormStates::Browse, c.saved) << c.product << " with " << c.lines.size() << " lines";
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // One kit for 9101 comes from the last case, so the refused ones stored nothing. The one for
    // 9102 is the row inserted at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF091 WHERE PrdWithinNo = '9101'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF091 WHERE PrdWithinNo = '9102'")), 1);
}

TEST_P(PurchaseKitsTest, TheListIsNarrowedByNameRemarkAndWholeMakingDays)
{
    // P1 is made at 18:00 on the last day of March. An end date compared as midnight of the 31st
    // would lose it, and P2 on the next morning shows that the range doesn't reach too far.
    direct(QStringLiteral("INSERT INTO TAF091 (StockMatchNo, PrdWithinNo, RecDt, Memo) VALUES ('P1', '9101', '2026-03-31 18:00:00', '100%自制'), "
                          "('P2', '9102', '2026-04-01 08:00:00', '外购')"));
    auto form = make<TTAF091Form>();
    // Every call reads the panel as it stands. Conditions stay set between the checks, so each one
    // below narrows further unless it is cleared first.
    const auto keys = [&] {
        form->QueryByPanel();
        return listed(form->datasetResult, "StockMatchNo");
    };
    form->QDtFrom->setDate(QDate(2026, 3, 1));
    form->QDtTo->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(keys(), QStringList{"P1"}) << "the last day counts whole";
    form->QDtTo->setDate(QDate(2026, 4, 30));
    EXPECT_EQ(keys(), (QStringList{"P1", "P2"}));
    form->QMemo->setText(QStringLiteral("0%自"));
    EXPECT_EQ(keys(), QStringList{"P1"}) << "a % is itself";
    // As a wildcard pattern this would match 100%自制. Taken literally it isn't in the remark, so no
    // kit is listed.
    form->QMemo->setText(QStringLiteral("1%自"));
    EXPECT_EQ(keys(), QStringList{});
    form->QMemo->clear();
    // Matches the product's name, 机芯部件 of 9102, reached through the kit's product key.
    form->QPrdNm->setText(QStringLiteral("部件"));
    EXPECT_EQ(keys(), QStringList{"P2"});
    // The start now lies after the end of 30 April, so the query must answer with a message.
    form->QDtFrom->setDate(QDate(2026, 5, 1));
    boxes.requests.clear();
    form->QueryByPanel();
    // Stops the test when no box was shown, because last() may not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

} // namespace

// Supplies the parameters the TEST_P cases above need to run at all.
ORVIA_BOTH_BACKENDS(PurchaseKitsTest);
