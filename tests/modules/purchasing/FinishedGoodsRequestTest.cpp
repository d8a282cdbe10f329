// A finished-goods request's component lines follow its products' purchase
// kits on every save: a component made in house gives none, every kit of a
// product counts, a changed request reuses its stored lines (their IDs kept)
// and a deleted one takes them along; a goods requisition of the same number
// keeps its lines.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/purchasing/requests/TTBA012Form.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Fixture for the request tests: SetUp lays down products and kits, and the helpers enter a
// request through the form, then read the result from two sides. components() and ids() go to the
// database, so they see what was saved; shown() walks a form dataset, so it sees what the user
// would. Several tests compare the two, because the page adds up components that are stored line
// by line.
class FinishedGoodsRequestTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before rows are inserted into a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // 9004 is made in house; 9005 is bought. Kit PT1 of 8001: 9001 ×2, 9004 ×1, 9003 ×3, 9005 ×1; 8002 has the
        // kits PT2 (9001 ×1) and PT3 (9001 ×2, 9003 ×1); 8003 has none.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState, HomemadeMark) VALUES "
                              "('9004', 'BJ-4', '门封', '71', 0.13, 1, 1), ('9005', 'LS-5', '螺丝', '71', 0.13, 1, 0), "
                              "('8001', 'CP-1', '冰箱套件', '71', 0.13, 1, 1), ('8002', 'CP-2', '空调套件', '71', 0.13, 1, 1), "
                              "('8003', 'CP-3', '毛巾套件', '71', 0.13, 1, 1)"));
        // The two rows for 8002 make it the product with more than one kit; 8003 gets no row on
        // purpose.
        direct(QStringLiteral("INSERT INTO TAF091 (StockMatchNo, PrdWithinNo) VALUES ('PT1', '8001'), ('PT2', '8002'), ('PT3', '8002')"));
        // 9004 stands second in PT1, between bought components, so leaving it out shows up as a
        // gap in the numbering and not just as a shorter list.
        direct(QStringLiteral("INSERT INTO TAF092 (StockMatchNo, RowNo, RowMark, PrdWithinNo, RationNum) VALUES "
                              "('PT1', 1, 1, '9001', 2), ('PT1', 2, 2, '9004', 1), ('PT1', 3, 3, '9003', 3), ('PT1', 4, 4, '9005', 1), "
                              "('PT2', 1, 1, '9001', 1), ('PT3', 1, 1, '9001', 2), ('PT3', 2, 2, '9003', 1)"));
    }
    // Enters a request with one detail line per pair but does not save it, so a caller can look at
    // the entry pages first. The checks are EXPECT, because gtest's ASSERT cannot be used in a
    // function that returns a value.
    std::unique_ptr<TTBA012Form> newRequest(std::initializer_list<std::pair<const char*, double>> products)
    {
        auto form = make<TTBA012Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form->datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form->datasetMaster, "OperationTypeNo", QStringLiteral("TBA010_9"));
        // Lines are entered in the order given, and that order decides the product line number
        // that components() prints after "<".
        for (const auto& [product, sets] : products) line(*form, product, {{"Num", Variant(sets)}});
        return form;
    }
    // "row:component×quantity<product line" of the request's component lines.
    QString components()
    {
        auto c = db->query(QStringLiteral("SELECT RowNo, PrdWithinNo, Num, CTableRowMark, RationNum, BlKindNo FROM TBA011 "
                                          "WHERE BlKindNo = 'TBA010_1' ORDER BY RowNo"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1:%2x%3<%4").arg(c->getInt64(0)).arg(c->getString(1)).arg(c->getDouble(2)).arg(c->getInt64(3));
        return out.join(u' ');
    }
    // The lowest ID among the stored component lines. If it is unchanged after a save, that row
    // was overwritten in place and not replaced by a new one.
    QString ids() { return text(QStringLiteral("SELECT MIN(ID) FROM TBA011 WHERE BlKindNo = 'TBA010_1'")); }
    // "component×quantity:per set" of the rows a "商品明细" page shows.
    static QString shown(TDataSet& rows)
    {
        QStringList out;
        // A dataset that is not open gives the same empty string as one without rows, so an
        // expected "" accepts either. The walk leaves the cursor at the end.
        if (rows.Active())
            for (rows.First(); !rows.Eof(); rows.Next())
                out << QStringLiteral("%1x%2:%3")
                           .arg(rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed())
                           .arg(rows.FieldByName(QStringLiteral("Num")).AsFloat())
                           .arg(rows.FieldByName(QStringLiteral("RationNum")).AsFloat());
        return out.join(u' ');
    }
    // Sets the product and then emits the change signal itself, in that order, so whatever listens
    // reads the new value. An empty key stands for no product, which means the whole request.
    static void choose(TvqLookUpComboBox2* product, const char* key)
    {
        product->SetValue(QString::fromLatin1(key));
        Q_EMIT product->VQOnChange();
    }
    // A stored request of the products (sets each), its number.
    QString storedRequest(std::initializer_list<std::pair<const char*, double>> products)
    {
        // The form is gone when this returns, so callers read the request back through a form of
        // their own. The number is taken after the save.
        auto form = newRequest(products);
        EXPECT_EQ(save(*form), QString());
        return form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
    }
};

TEST_P(FinishedGoodsRequestTest, WhileEnteredALineOffersOnlyProductsInUseWithAPurchaseKitElseEveryProduct)
{
    // 8009 has a kit but is no longer in use.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState, HomemadeMark) VALUES "
                          "('8009', 'CP-9', '旧套件', '71', 0.13, 0, 1)"));
    // With a kit in place, StopUseState 0 is all that can keep 8009 out. Despite its name the
    // column holds 1 for a product in use, as in the rows of SetUp.
    direct(QStringLiteral("INSERT INTO TAF091 (StockMatchNo, PrdWithinNo) VALUES ('PT9', '8009')"));
    auto form = make<TTBA012Form>(1000, 700);
    // Builds the product column's cell editor the way the grid is set up to and returns the
    // product numbers it lists. The bracketed texts tell in a failure message which step found no
    // lookup.
    const auto offered = [&] {
        TColumn* column = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdWithinNo"));
        auto* editor = column ? dynamic_cast<TControlCellEditor*>(column->Editor().get()) : nullptr;
        if (!editor) return QStringLiteral("(no lookup)");
        // A new editor is made on each call, so it reflects the form state of that moment; the
        // unique_ptr destroys it again although the grid was given as its parent.
        std::unique_ptr<QWidget> shown(editor->Create(form->DetailGrid(), form->DetailGrid()->DataSource(), QStringLiteral("PrdWithinNo")));
        auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(shown.get());
        if (!combo) return QStringLiteral("(no combo)");
        combo->EnsureItems();
        // Product numbers are recognised by shape, exactly four digits, so codes such as CP-1 and
        // names drop out and the order of the lookup's columns does not matter.
        static const QRegularExpression productNo(QStringLiteral("^\\d{4}$"));
        QStringList keys;
        for (const QString& item : combo->Items())
            for (const QString& part : item.split(u'\t'))
                if (productNo.match(part.trimmed()).hasMatch()) keys << part.trimmed();
        // Duplicates are removed and the rest sorted, so the comparison depends neither on the
        // list's order nor on a number appearing in two columns.
        keys.removeDuplicates();
        keys.sort();
        return keys.join(u' ');
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(offered(), QStringLiteral("8001 8002"));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // The second half means something only once entry has ended; were the form still appending,
    // the narrowed list would be offered again.
    ASSERT_NE(form->GetFormState(), FormStates::Append);
    // Browsing, a stored line of any product shows its name.
    EXPECT_TRUE(offered().startsWith(QStringLiteral("8001 8002 8003 "))) << offered().toStdString();
}

// Quantity is sets times the kit's amount. Two sets of 8001 give 9001 2×2=4, 9003 3×2=6 and 9005
// 1×2=2, with number 2 left unused for 9004. Three sets of 8002 run through PT2 and then PT3: 3, 6
// and 3, with 9001 listed twice because stored lines are not merged across kits. A second product
// line goes on counting rows, so its components are 4 to 6.
TEST_P(FinishedGoodsRequestTest, ComponentLinesComeFromEveryKitOfTheProductsLeavingOutWhatIsMadeInHouse)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, double>> products;
        const char* expected;
    } cases[] = {
        {"no kit", {{"8003", 5}}, ""},
        // The home-made component keeps its number on a new request.
        {"home-made gap", {{"8001", 2}}, "1:9001x4<1 3:9003x6<1 4:9005x2<1"},
        {"two kits", {{"8002", 3}}, "1:9001x3<1 2:9001x6<1 3:9003x3<1"},
        {"two lines of one product", {{"8002", 1}, {"8002", 2}}, "1:9001x1<1 2:9001x2<1 3:9003x1<1 4:9001x2<2 5:9001x4<2 6:9003x2<2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // components() does not filter by number, so the component lines, product lines and
        // headers of the previous case have to go first.
        direct(QStringLiteral("DELETE FROM TBA011"));
        direct(QStringLiteral("DELETE FROM TBA012"));
        direct(QStringLiteral("DELETE FROM TBA010"));
        auto form = newRequest(c.products);
        ASSERT_EQ(save(*form), QString());
        EXPECT_EQ(components(), QString::fromLatin1(c.expected));
    }
}

// One form saves the same request three times, with three, one and again three component lines, so
// both shrinking and growing are tried on rows that already exist.
TEST_P(FinishedGoodsRequestTest, AChangedRequestReusesItsStoredLinesAndADeletedOneTakesThemAlong)
{
    auto form = newRequest({{"8002", 1}});
    ASSERT_EQ(save(*form), QString());
    // The kind is part of the condition because goods requisitions use kind TBA010 and may carry
    // the same number.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA010 WHERE BlKindNo = 'TBA010_1'"));
    // A line of a goods requisition under the same number is not the request's.
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBA010', '%1', 1, 1, '9001', '71', 7)")
               .arg(no));
    // Taken before the first change; both later saves must leave this ID in place.
    const QString first = ids();
    EXPECT_EQ(components(), QStringLiteral("1:9001x1<1 2:9001x2<1 3:9003x1<1"));

    // Three lines become one: the first stored row is overwritten, the others go.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    // There is one product line, so changing its product replaces the whole basis of the component
    // lines while its quantity stays 1.
    form->datasetDetail.First();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("8001"));
    form->datasetDetail.Post();
    // The kit is cut down after the line is posted but before the save. The single expected line
    // therefore shows that the save works from the kit as it is stored at that moment. With PT1
    // whole, 8001 would still give three bought components and nothing would shrink.
    direct(QStringLiteral("DELETE FROM TAF092 WHERE StockMatchNo = 'PT1' AND RowMark <> 1"));
    ASSERT_EQ(save(*form), QString());
    // One set of 8001 with what is left of PT1: 9001 2×1=2.
    EXPECT_EQ(components(), QStringLiteral("1:9001x2<1"));
    EXPECT_EQ(ids(), first);

    // One becomes three: the stored row is kept, two are added.
    editBill(*form, no);
    form->datasetDetail.First();
    // Back to 8002, whose kits PT2 and PT3 were not touched, so one set gives 1, 2 and 1 as at the
    // start.
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("8002"));
    form->datasetDetail.Post();
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(components(), QStringLiteral("1:9001x1<1 2:9001x2<1 3:9003x1<1"));
    // Since the minimum is unchanged, the two added rows have higher IDs than the one kept.
    EXPECT_EQ(ids(), first);

    // Deleted with the request, in its transaction; the goods requisition's line of the number stays.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE BlKindNo = 'TBA010_1'")), 0);
    // No filter is needed here, since the goods requisition was given a component line but no
    // product line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA012")), 0);
    EXPECT_EQ(components(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA011 WHERE BlKindNo = 'TBA010' AND BlNo = '%1'").arg(no)), 1);
}

// The preview is read from an unsaved request and merges by component, whereas the save stores one
// row for each product line and kit row. The first half of each case checks the merged figures,
// the second half the number of stored rows.
TEST_P(FinishedGoodsRequestTest, TheEntryPreviewShowsEachBoughtComponentOnceForWholeSets)
{
    // An empty `chosen` leaves the preview on the whole request, and then `sets` is expected to be
    // empty as well; a chosen product shows its own set count.
    const struct {
        const char* name;
        std::initializer_list<std::pair<const char*, double>> products;
        const char* chosen;
        const char* expected;
        const char* sets;
    } cases[] = {
        {"a line without product", {{"", 0}}, "", "", ""},
        // 9001 comes from both products' kits: one line, the quantities and per-set amounts added.
        {"a component of two products", {{"8001", 1}, {"8002", 1}}, "", "9001x5:5 9003x4:4 9005x1:1", ""},
        {"2.5 sets count as 2", {{"8001", 2.5}}, "", "9001x4:2 9003x6:3 9005x2:1", ""},
        {"one product chosen", {{"8001", 1}, {"8002", 3}}, "8002", "9001x9:3 9003x3:1", "3"},
        {"a product without kit", {{"8003", 4}}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests saved by earlier cases stay in the database, which is why the counts further
        // down are restricted to this form's bill number.
        auto form = newRequest(c.products);
        // The page is opened after the lines are entered, so it has them to work from. For 8001
        // and 8002 at one set each, 9001 is 2 from PT1, 1 from PT2 and 2 from PT3, 5 in all; 9003
        // is 3+1=4.
        form->PgCtlDetail()->setCurrentWidget(form->ComponentsPage());
        // Choosing 8002 at 3 sets leaves out the 8001 line: 9001 needs 1+2=3 per set, so 9 in all,
        // and 9003 needs 1 per set, so 3.
        if (*c.chosen) choose(form->ComponentsProduct(), c.chosen);
        EXPECT_EQ(shown(form->datasetDetail2), QString::fromLatin1(c.expected));
        EXPECT_EQ(form->SetCount()->text(), QString::fromLatin1(c.sets));
        // The stored lines are the rule's, one per product line and component: the preview is never saved.
        if (*c.products.begin()->first) {
            ASSERT_EQ(save(*form), QString());
            // The expected number is counted from the kits themselves: each kit row once per
            // product line of the request, without 9004 as the component made in house. For 8001
            // and 8002 together that is 3+3=6 stored rows, against the 3 merged ones in the
            // preview.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA011 WHERE BlKindNo = 'TBA010_1' AND BlNo = '%1'")
                                .arg(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString())),
                      count(QStringLiteral("SELECT COUNT(*) FROM TAF092 K JOIN TAF091 H ON H.StockMatchNo = K.StockMatchNo JOIN TBA012 L "
                                           "ON L.PrdWithinNo = H.PrdWithinNo AND L.BlNo = '%1' WHERE K.PrdWithinNo <> '9004'")
                                .arg(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString())));
        }
    }
}

// The stored rows behind the figures are 1, 2 and 1 for the first line of 8002, 2, 4 and 2 for the
// second, and 2, 3 and 1 for 8001. So 9001 sums to 3+6+2=11, 9003 to 1+2+3=6, and 9005 to 1.
TEST_P(FinishedGoodsRequestTest, StoredComponentsAreShownForTheRequestOrOneOfItsProducts)
{
    // Two lines of 8002 (1 and 2 sets) and one of 8001.
    const QString no = storedRequest({{"8002", 1}, {"8002", 2}, {"8001", 1}});
    // A second form is used, so what it shows has come from the database and not from the entry
    // that was saved.
    auto form = make<TTBA012Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // Locate only moves to the row in the list; the bill's details are loaded for it here, before
    // its component page is opened.
    form->ReloadCurrentBill();
    form->PageControl1()->setCurrentWidget(form->ResultComponentsPage());
    // For 8002 the set count is 1+2=3 over its two lines, and the per-set amounts 3 and 1 are
    // those of one set, so 3×3=9 and 1×3=3 agree with the quantities.
    const struct {
        const char* product;
        const char* expected;
        const char* sets;
    } cases[] = {
        // The whole request: each component once, a set counting 1.
        {"", "9001x11:1 9003x6:1 9005x1:1", ""},
        // 8002: the components of its first line, counted over both its lines, with what one set takes.
        {"8002", "9001x9:3 9003x3:1", "3"},
        {"8001", "9001x2:2 9003x3:3 9005x1:1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        choose(form->ResultComponentsProduct(), c.product);
        EXPECT_EQ(shown(form->dataSetResultDetail2), QString::fromLatin1(c.expected));
        EXPECT_EQ(form->ResultSetCount()->text(), QString::fromLatin1(c.sets));
        // The entry page of the bill shown reads the same lines.
        form->PgCtlDetail()->setCurrentWidget(form->ComponentsPage());
        choose(form->ComponentsProduct(), c.product);
        EXPECT_EQ(shown(form->datasetDetail2), QString::fromLatin1(c.expected));
        // Going back to the first page makes the next round a real page change; setting a tab that
        // is already current signals nothing.
        form->PgCtlDetail()->setCurrentIndex(0);
    }
    // A goods requisition of the same number adds nothing.
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, CTableRowMark) VALUES "
                          "('TBA010', '%1', 1, 1, '9001', '71', 50, 1)")
               .arg(no));
    // Choosing the empty product again makes the page read its lines after the insert. If the
    // other bill's row were counted, 9001 would show 61 and not 11.
    choose(form->ResultComponentsProduct(), "");
    EXPECT_EQ(shown(form->dataSetResultDetail2), QStringLiteral("9001x11:1 9003x6:1 9005x1:1"));
}

// A request counts as taken in two independent ways, by the plan named in its header or by a link
// row for one of its lines. Each has to block both editing and deleting without the other.
TEST_P(FinishedGoodsRequestTest, ARequestTakenIntoAPlanIsNeitherChangedNorDeleted)
{
    const QString no = storedRequest({{"8002", 1}});
    // Looks through all boxes recorded since the last clear, because the refusal need not be the
    // only message or the last one.
    const auto said = [this](const char* text) {
        for (const auto& box : boxes.requests)
            if (box.text == QString::fromUtf8(text)) return true;
        return false;
    };
    const struct {
        const char* name;
        const char* taking;
    } cases[] = {
        {"named by the plan", "UPDATE TBA010 SET ShiftOutBlKindNo = 'TBA013', ShiftOutBlNo = 'JH7' WHERE BlKindNo = 'TBA010_1'"},
        {"a line linked", "INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, ShiftOutBlRowMark, "
                          "RelevancyNum) VALUES ('TBA010_1', '%1', 1, 'TBA013', 'JH7', 1, 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both marks are removed first, so the second case is refused for its link row alone and
        // not for what the first case left in the header.
        direct(QStringLiteral("UPDATE TBA010 SET ShiftOutBlKindNo = NULL, ShiftOutBlNo = NULL"));
        direct(QStringLiteral("DELETE FROM TBA019"));
        // The first statement has no %1; QString::arg then leaves the text as it is and merely
        // logs a warning. That statement finds the request by its kind, which works because just
        // one is stored.
        direct(QString::fromLatin1(c.taking).arg(no));
        auto form = make<TTBA012Form>(1000, 700);
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // Emptied before each action, so a message found afterwards belongs to that action.
        boxes.requests.clear();
        form->Action(QStringLiteral("actEdit"))->Execute();
        EXPECT_NE(form->GetFormState(), FormStates::Edit);
        EXPECT_TRUE(said("该请购单已被转出,不修改"));
        boxes.requests.clear();
        // The answers would agree to a deletion if asked, so the request's survival is due to the
        // refusal and not to a declined question.
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        EXPECT_TRUE(said("该请购单已被转出,不能删除"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE BlKindNo = 'TBA010_1'")), 1);
    }
}

TEST_P(FinishedGoodsRequestTest, ATypedNumberIsTheWholeConditionAndAProductFindsTheRequestsOfIt)
{
    const QString first = storedRequest({{"8001", 1}});
    const QString second = storedRequest({{"8002", 1}});
    // The doubled quote is SQL escaping, so the stored memo is O'Brien 50%. It holds a quote and a
    // LIKE wildcard, both of which the memo searches at the end try out.
    direct(QStringLiteral("UPDATE TBA010 SET OperationDt = '2020-01-01T00:00:00', Memo = 'O''Brien 50%' WHERE BlNo = '%1'").arg(first));
    auto form = make<TTBA012Form>(1000, 700);
    // Runs the query with whatever the query fields hold at that moment, so each step below has to
    // reset the fields of the step before it.
    const auto listed = [&] { return queriedBills(*form); };
    // Dated years ago, the first is found by its number alone, whatever the days say.
    EXPECT_EQ(listed(), second);
    form->QueryBlNo()->setText(first);
    EXPECT_EQ(listed(), first);
    form->QueryBlNo()->clear();
    // Unlike the number, a product is combined with the days, so the start day must be cleared or
    // the request of 2020 would stay out.
    form->QueryDateFrom()->clearDate();
    form->QueryProduct()->SetValue(QStringLiteral("8001"));
    EXPECT_EQ(listed(), first);
    form->QueryProduct()->SetValue(QString());
    // The memo matches as typed.
    for (const auto& [memo, found] : {std::pair{"O'Brien", true}, {"50%", true}, {"5_%", false}}) {
        // "5_%" tells literal matching from pattern matching: as a LIKE pattern, _ would match the
        // 0 and the memo would be found. Taken literally the text does not occur in it, so nothing
        // is listed.
        form->QueryMemo()->setText(QString::fromLatin1(memo));
        EXPECT_EQ(listed(), found ? first : QString()) << memo;
    }
}

TEST_P(FinishedGoodsRequestTest, WithoutCheckStepsTheApprovalStateIsHiddenYetItsChoiceStillNarrowsTheList)
{
    const QString approved = storedRequest({{"8001", 1}});
    const QString submitted = storedRequest({{"8002", 1}});
    direct(QStringLiteral("UPDATE TBA010 SET BlProcStateNo = 'REA' WHERE BlNo = '%1'").arg(approved));
    direct(QStringLiteral("UPDATE TBA010 SET BlProcStateNo = 'STA' WHERE BlNo = '%1'").arg(submitted));
    // The check steps of this kind are removed before the form is made, so it finds none when it
    // decides whether to show the approval state.
    direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBA010_1'"));
    auto form = make<TTBA012Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // isHidden is asked because the form was never shown: isVisible would be false for every
    // widget in it and prove nothing.
    EXPECT_TRUE(form->ExamineStateBox()->isHidden());
    EXPECT_TRUE(form->QueryExamineState()->isHidden());
    // No query is run here. Changing the index of the hidden box must by itself narrow the rows
    // already listed, and the walk reads what is left.
    const auto listed = [&form](int examined) {
        form->ExamineStateBox()->setCurrentIndex(examined);
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        return bills.join(u',');
    };
    EXPECT_EQ(listed(1), approved);
    EXPECT_EQ(listed(2), submitted);
}

TEST_P(FinishedGoodsRequestTest, Screenshots)
{
    // The "商品明细" page of a request being entered and of a stored one.
    auto entered = newRequest({{"8001", 1}, {"8002", 2}});
    entered->PgCtlDetail()->setCurrentWidget(entered->ComponentsPage());
    // Without an entry dialog this picture is left out and the test goes on to the stored request.
    if (QWidget* entry = entered->InputDialog()) {
        entry->resize(1000, 640);
        entry->show();
        EXPECT_FALSE(saveScreenshot(entry, QStringLiteral("finished-goods-request-components-entry")).isEmpty());
    }
    // The save comes after the first picture and gives the second form a bill to list.
    ASSERT_EQ(save(*entered), QString());
    auto form = make<TTBA012Form>(1100, 700);
    form->Query(QStringLiteral("1=1"));
    form->PageControl1()->setCurrentWidget(form->ResultComponentsPage());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("finished-goods-request-components")).isEmpty());
}

} // namespace

// TEST_P only defines the tests; without an instantiation of the suite none of the above would
// run.
ORVIA_BOTH_BACKENDS(FinishedGoodsRequestTest);
