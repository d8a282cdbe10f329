// A finished-goods request's component lines follow its products' purchase
// kits on every save: a component made in house gives none, every kit of a
// product counts, a changed request reuses its stored lines (their IDs kept)
// and a deleted one takes them along; a goods requisition of the same number
// keeps its lines.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/requests/TTBA012Form.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class FinishedGoodsRequestTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 9004 is made in house; 9005 is bought. Kit PT1 of 8001: 9001 ×2, 9004 ×1, 9003 ×3, 9005 ×1; 8002 has the
        // kits PT2 (9001 ×1) and PT3 (9001 ×2, 9003 ×1); 8003 has none.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState, HomemadeMark) VALUES "
                              "('9004', 'BJ-4', '门封', '71', 0.13, 1, 1), ('9005', 'LS-5', '螺丝', '71', 0.13, 1, 0), "
                              "('8001', 'CP-1', '冰箱套件', '71', 0.13, 1, 1), ('8002', 'CP-2', '空调套件', '71', 0.13, 1, 1), "
                              "('8003', 'CP-3', '毛巾套件', '71', 0.13, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TAF091 (StockMatchNo, PrdWithinNo) VALUES ('PT1', '8001'), ('PT2', '8002'), ('PT3', '8002')"));
        direct(QStringLiteral("INSERT INTO TAF092 (StockMatchNo, RowNo, RowMark, PrdWithinNo, RationNum) VALUES "
                              "('PT1', 1, 1, '9001', 2), ('PT1', 2, 2, '9004', 1), ('PT1', 3, 3, '9003', 3), ('PT1', 4, 4, '9005', 1), "
                              "('PT2', 1, 1, '9001', 1), ('PT3', 1, 1, '9001', 2), ('PT3', 2, 2, '9003', 1)"));
    }
    std::unique_ptr<TTBA012Form> newRequest(std::initializer_list<std::pair<const char*, double>> products)
    {
        auto form = make<TTBA012Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
        type(form->datasetMaster, "RecManNo", QStringLiteral("E9"));
        type(form->datasetMaster, "OperationTypeNo", QStringLiteral("TBA010_9"));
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
    QString ids() { return text(QStringLiteral("SELECT MIN(ID) FROM TBA011 WHERE BlKindNo = 'TBA010_1'")); }
};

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
        direct(QStringLiteral("DELETE FROM TBA011"));
        direct(QStringLiteral("DELETE FROM TBA012"));
        direct(QStringLiteral("DELETE FROM TBA010"));
        auto form = newRequest(c.products);
        ASSERT_EQ(save(*form), QString());
        EXPECT_EQ(components(), QString::fromLatin1(c.expected));
    }
}

TEST_P(FinishedGoodsRequestTest, AChangedRequestReusesItsStoredLinesAndADeletedOneTakesThemAlong)
{
    auto form = newRequest({{"8002", 1}});
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA010 WHERE BlKindNo = 'TBA010_1'"));
    // A line of a goods requisition under the same number is not the request's.
    direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                          "('TBA010', '%1', 1, 1, '9001', '71', 7)")
               .arg(no));
    const QString first = ids();
    EXPECT_EQ(components(), QStringLiteral("1:9001x1<1 2:9001x2<1 3:9003x1<1"));

    // Three lines become one: the first stored row is overwritten, the others go.
    form->Query(QStringLiteral("1=1"));
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("8001"));
    form->datasetDetail.Post();
    direct(QStringLiteral("DELETE FROM TAF092 WHERE StockMatchNo = 'PT1' AND RowMark <> 1"));
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(components(), QStringLiteral("1:9001x2<1"));
    EXPECT_EQ(ids(), first);

    // One becomes three: the stored row is kept, two are added.
    editBill(*form, no);
    form->datasetDetail.First();
    type(form->datasetDetail, "PrdWithinNo", QStringLiteral("8002"));
    form->datasetDetail.Post();
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(components(), QStringLiteral("1:9001x1<1 2:9001x2<1 3:9003x1<1"));
    EXPECT_EQ(ids(), first);

    // Deleted with the request, in its transaction; the goods requisition's line of the number stays.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA010 WHERE BlKindNo = 'TBA010_1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA012")), 0);
    EXPECT_EQ(components(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA011 WHERE BlKindNo = 'TBA010' AND BlNo = '%1'").arg(no)), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(FinishedGoodsRequestTest);
