// "仓库存货查询" as a store keeper uses it beside a bill: the stock the server booked
// from receipts, per depot and storage place, narrowed by the conditions he picks.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "modules/inventory-reports/queries/TStorageQueryForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::testing {

using modules::inventory_reports::TStorageQueryForm;

// The expected sums rest on the three receipts booked in SetUp: 10 + 4 = 14 for product 9001 and
// 14 + 3 = 17 with 9002 added, so changing a quantity there shifts the totals in the tests.
class StorageQueryTest : public CostingTest {
protected:
    void SetUp() override
    {
        CostingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here; otherwise the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState, DummyDepotMark) "
                              "VALUES ('K3', 'K3', '在途库', 'C9', 1, 1, 1)"));
        // D11 lies below D1 and 9001 is put into D11, so choosing D1 can find 9001 only by way of
        // the subclass.
        direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsName, ParentClsNo, NoPath, ListSn, StopUseState) VALUES "
                              "('D1', '家电', NULL, '/D1/', 1, 1), ('D11', '制冷', 'D1', '/D1/D11/', 2, 1)"));
        direct(QStringLiteral("UPDATE TAF068 SET PrdClsNo = 'D11', HomemadeMark = 1 WHERE PrdWithinNo = '9001'"));
        // 9003 gets no receipt, which makes it the product without stock in the second test.
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES ('9003', 'XY-1', '洗衣机', 1)"));
        direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, NoPath, AscrpDepotNo, StopUseState) "
                              "VALUES ('P1', '一排', 'P1', '/P1/', 'K1', 1)"));
        // Only 9001 in K1 is given a place here; the other rows are expected with nothing after
        // the last slash, as in "9001/K3/".
        direct(QStringLiteral("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C9', 'K1', '9001', 'P1')"));
        bill("R1", "2024-01-05 09:00:00", "K1", "9001", 10, "1000.00");
        bill("R2", "2024-01-06 09:00:00", "K3", "9001", 4, "400.00");
        bill("R3", "2024-01-07 09:00:00", "K1", "9002", 3, "900.00");
    }
    // The dialog shown beside a bill whose lines hold the products.
    std::unique_ptr<TStorageQueryForm> shownFor(const QStringList& products)
    {
        auto dialog = std::make_unique<TStorageQueryForm>();
        dialog->setDataModule(dm.get());
        dialog->Initialize();
        // This data set ends with the function while the dialog lives on, so the dialog must take
        // what it needs from it during SetProductList.
        TDataSet lines;
        lines.CreateField(QStringLiteral("PrdwithinNo"), ftString, 20);
        lines.CreateDataSet();
        for (const QString& p : products) {
            lines.Append();
            lines.FieldByName(QStringLiteral("PrdwithinNo")).SetValue(p);
        }
        dialog->SetProductList(lines, QStringLiteral("PrdwithinNo"));
        dialog->show();
        return dialog;
    }
    // Turns each row into "product/depot/place" and sorts the result, so the expectations don't
    // depend on the order of the query. It moves the cursor of the dialog's own data set and
    // leaves it at the end.
    static QStringList shown(TStorageQueryForm& d)
    {
        QStringList out;
        TDataSet& rows = d.DataSetPrd();
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() + u'/' +
                       rows.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed() + u'/' +
                       rows.FieldByName(QStringLiteral("DepositaryName")).AsString().trimmed();
        out.sort();
        return out;
    }
};

TEST_P(StorageQueryTest, TheBillsProductsShowTheirStockPerDepotAndPlaceAndEveryConditionNarrowsThem)
{
    auto d = shownFor({QStringLiteral("9001")});
    EXPECT_EQ(d->windowTitle(), QStringLiteral("仓库存货查询"));
    EXPECT_EQ(shown(*d), (QStringList{QStringLiteral("9001/K1/一排"), QStringLiteral("9001/K3/")}));
    EXPECT_DOUBLE_EQ(d->ShownStock(), 14);
    // Every column shown has its caption.
    TDataSet& rows = d->DataSetPrd();
    // A caption equal to the field name counts as missing.
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (rows.Fields(i).Visible()) EXPECT_NE(rows.Fields(i).DisplayLabel(), rows.Fields(i).FieldName());

    // No event loop runs between a change and the next reading, so the new condition has to be in
    // force at once.
    d->AllGoods->setChecked(true);
    EXPECT_EQ(shown(*d).size(), 3);
    EXPECT_DOUBLE_EQ(d->ShownStock(), 17);
    // Without virtual depots the depot in transit is gone.
    d->DummyCheckBox->setChecked(false);
    EXPECT_EQ(shown(*d), (QStringList{QStringLiteral("9001/K1/一排"), QStringLiteral("9002/K1/")}));
    // The conditions add up, so each is put back before the next is tried; left unchecked, this
    // one would hide the K3 row expected below.
    d->DummyCheckBox->setChecked(true);
    // A class takes its subclasses; "未分类" only what has no class.
    ASSERT_TRUE(d->TreeViewCls->LocateID(QStringLiteral("D1")));
    EXPECT_EQ(shown(*d), (QStringList{QStringLiteral("9001/K1/一排"), QStringLiteral("9001/K3/")}));
    ASSERT_TRUE(d->TreeViewCls->LocateID(QStringLiteral("-2")));
    EXPECT_EQ(shown(*d), QStringList{QStringLiteral("9002/K1/")});
    ASSERT_TRUE(d->TreeViewCls->LocateID(QStringLiteral("-1")));
    d->HomemadeNot->setChecked(true);
    EXPECT_EQ(shown(*d), QStringList{QStringLiteral("9002/K1/")});
    d->HomemadeAll->setChecked(true);
    // The texts filter as typed: the name or the code, whatever the case.
    d->Edit2->setText(QStringLiteral("kt-"));
    EXPECT_EQ(shown(*d), QStringList{QStringLiteral("9002/K1/")});
    d->Edit2->clear();
    d->DepotBox->SetValue(QStringLiteral("K3"));
    EXPECT_EQ(shown(*d), QStringList{QStringLiteral("9001/K3/")});
}

TEST_P(StorageQueryTest, ABillWithoutProductsShowsNothingAndTheProductFormsVariantListsAProductWithoutStockOnce)
{
    auto empty = shownFor({});
    // An empty bill yields the key "-1", which matches no product, so the list stays empty instead
    // of becoming unrestricted.
    EXPECT_EQ(empty->BillProducts(), QStringList{QStringLiteral("-1")});
    EXPECT_TRUE(shown(*empty).isEmpty());
    // SetUp adds two classes, yet neither appears, because no product listed belongs to them.
    EXPECT_EQ(empty->DataSetTree().RecordCount(), 2) << "only 全部 and 未分类";

    TStorageQueryForm depots;
    depots.setDataModule(dm.get());
    depots.Initialize();
    // With this set, ProductKeys still limits the list although AllGoods is checked: 9002 has
    // stock but is not expected.
    depots.KeepProductList = true;
    depots.DepotLevelOnly = true;
    depots.AllGoods->setChecked(true);
    // The last key holds quotes that would end an SQL literal and make the condition true for all
    // products; it must be treated as a plain value that matches nothing.
    depots.ProductKeys = {QStringLiteral("9001"), QStringLiteral("9003"), QStringLiteral("x') OR ('1'='1")};
    depots.show();
    // At depot level 9001 in K1 loses its place name, and 9003 appears with both depot and place
    // blank.
    EXPECT_EQ(shown(depots), (QStringList{QStringLiteral("9001/K1/"), QStringLiteral("9001/K3/"), QStringLiteral("9003//")}));
    EXPECT_DOUBLE_EQ(depots.ShownStock(), 14);
}

TEST_P(StorageQueryTest, TheBillFormsAndTheProductFormsRoutinesAreThereOnceTheModuleIsRegistered)
{
    using Routine = void(QWidget*, const QStringList&);
    // Only the presence of both routines under these exact names is checked; neither is called.
    EXPECT_NE(TVQMethodRegist::GetMethod<Routine>(QStringLiteral("TStorageQueryForm")), nullptr);
    EXPECT_NE(TVQMethodRegist::GetMethod<Routine>(QStringLiteral("TStorageQueryForm.DepotLevel")), nullptr);
}

// Parameterized tests run only when their suite is instantiated, so a new TEST_P above needs no
// further line here.
ORVIA_BOTH_BACKENDS(StorageQueryTest);

} // namespace orvia::testing
