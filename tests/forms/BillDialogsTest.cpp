// The small windows around bill forms over a real account set: the bill-number
// list, the related-data frame, the sort dialog that writes a code table's
// order; and when the stock actions of a bill may run.

#include "tests/forms/FormsFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/DepotActionRules.h"
#include "framework/forms/TGridResultSortForm.h"
#include "framework/forms/TRevyDataFrame.h"
#include "framework/forms/TVQBlNoListViewDialog.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include "platform/ui/grid/GridEhLink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>

using namespace orvia;
using namespace orvia::testing;

namespace {

TEST(DepotActionsTest, TheStockActionsFollowTheBillsKindStateAndStockStates)
{
    const struct {
        const char* kind;
        const char* state;
        std::optional<int> in, out;
        bool inDepot, cancelIn, outDepot, cancelOut;
    } cases[] = {
        {"TBA001", "REA", std::nullopt, std::nullopt, true, true, true, true},
        {"TBA001", "STA", std::nullopt, std::nullopt, false, false, false, false},
        {"TEC005", "REA", std::nullopt, std::nullopt, false, false, true, true},
        {"TEC005", "END", std::nullopt, std::nullopt, true, true, false, false},
        {"TBC007", "END", std::nullopt, std::nullopt, true, true, true, true},
        {"TBA001", "REA", 0, 2, false, true, true, false}, // nothing left to take in, nothing moved out yet
        {"TBA001", "REA", 2, 1, true, false, true, true},
    };
    for (const auto& c : cases) {
        TDepotBillState b{true, QString::fromLatin1(c.kind), QStringLiteral("Active"), QString::fromLatin1(c.state), c.in, c.out};
        const TDepotActions a = DepotActionsFor(b);
        EXPECT_EQ(a.inDepot, c.inDepot) << c.kind << " " << c.state;
        EXPECT_EQ(a.cancelInDepot, c.cancelIn) << c.kind << " " << c.state;
        EXPECT_EQ(a.outDepot, c.outDepot) << c.kind << " " << c.state;
        EXPECT_EQ(a.cancelOutDepot, c.cancelOut) << c.kind << " " << c.state;
    }
    // A closed bill, or a form entering a bill, offers none.
    TDepotBillState closed{true, QStringLiteral("TBA001"), QStringLiteral("CLOSE"), QStringLiteral("REA"), {}, {}};
    EXPECT_FALSE(DepotActionsFor(closed).inDepot);
    TDepotBillState entering{false, QStringLiteral("TBA001"), QStringLiteral("ACTIVE"), QStringLiteral("REA"), {}, {}};
    EXPECT_FALSE(DepotActionsFor(entering).outDepot);
}

class BillDialogsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("CREATE TABLE TestKinds (KindID INTEGER PRIMARY KEY, KindName VARCHAR(20), ListSn INTEGER, "
                              "Grp VARCHAR(4))"));
        direct(QStringLiteral("INSERT INTO TestKinds VALUES (1, '甲', 1, 'A'), (2, '乙', 2, 'A'), (3, '丙', 3, 'A'), "
                              "(4, '丁', 1, 'B')"));
    }
    QStringList order(const char* group = "A")
    {
        TADODataSet rows;
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(QStringLiteral("SELECT KindName FROM TestKinds WHERE Grp = '%1' ORDER BY ListSn, KindID")
                                .arg(QString::fromLatin1(group)));
        rows.Open();
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.Fields(0).AsString();
        return out;
    }
    static QStringList shown(TDataSet& list)
    {
        QStringList out;
        for (list.First(); !list.Eof(); list.Next()) out << list.FieldByName(QStringLiteral("Name")).AsString();
        return out;
    }
    const QString listSql = QStringLiteral("SELECT KindID AS ID, KindName AS Name FROM TestKinds WHERE Grp = 'A' ORDER BY ListSn");
};

TEST_P(BillDialogsTest, TheSortDialogWritesTheMovedOrderOfItsGroupOnly)
{
    TGridResultSortForm dialog(nullptr, &dm->DBConn);
    dialog.SetParams(listSql, QStringLiteral("TestKinds"), QStringLiteral("KindID"), QStringLiteral("ListSn"),
                     QStringLiteral("Grp"), QStringLiteral("A"));
    dialog.MoveRow(2, 2);
    EXPECT_EQ(shown(dialog.List()), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    // The last row dragged onto the first: every other row moves down by one.
    dialog.MoveRow(3, 1);
    EXPECT_EQ(shown(dialog.List()), (QStringList{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(order(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})) << "nothing is written before OK";
    dialog.ActPostExecute();
    EXPECT_EQ(order(), (QStringList{QStringLiteral("丙"), QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ListSn FROM TestKinds WHERE Grp = 'B'")).toInt(), 1);

    // A title sort becomes the list's own order and is what OK writes.
    TGridResultSortForm sorted(nullptr, &dm->DBConn);
    sorted.SetParams(listSql, QStringLiteral("TestKinds"), QStringLiteral("KindID"), QStringLiteral("ListSn"),
                     QStringLiteral("Grp"), QStringLiteral("A"));
    TColumn& name = *sorted.GridShift()->Columns().FindColumnByField(QStringLiteral("Name"));
    sorted.GridShift()->TitleClick(name, false);
    sorted.GridShift()->OnTitleClick(name);
    EXPECT_TRUE(sorted.List().Sort().isEmpty());
    const QStringList byName{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")};
    EXPECT_EQ(shown(sorted.List()), byName);
    sorted.ActPostExecute();
    EXPECT_EQ(order(), byName);

    // Without an order field nothing is written.
    TGridResultSortForm incomplete(nullptr, &dm->DBConn);
    incomplete.SetParams(listSql, QStringLiteral("TestKinds"), QStringLiteral("KindID"), QString());
    incomplete.MoveRow(1, 3);
    incomplete.ActPostExecute();
    EXPECT_EQ(order(), byName);
}

TEST_P(BillDialogsTest, TheRelatedDataFrameKeepsItsTitleSortWhenTheDataIsOpenedAgain)
{
    TADODataSet rows;
    rows.SetConnection(&dm->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT KindID, KindName FROM TestKinds"));
    rows.Open();
    TRevyDataFrame frame;
    frame.SetDataSet(&rows);
    TDBGrid* grid = frame.RevyGridResult();
    TColumn& id = *grid->Columns().FindColumnByField(QStringLiteral("KindID"));
    grid->TitleClick(id, false);
    grid->TitleClick(id, false); // the other direction: descending
    grid->OnTitleClick(id);
    ASSERT_FALSE(frame.SortText().isEmpty());
    rows.Close();
    rows.Open();
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("KindID")).AsInteger(), 4);

    // A form holding the frame twice keeps each one's layout under the frame's name.
    TvqRootForm owner;
    owner.setObjectName(QStringLiteral("CustomerForm"));
    owner.setDataModule(dm.get());
    TDataSet first, second;
    QStringList keys;
    for (const auto& [name, data] : {std::pair{"FrameA", &first}, std::pair{"FrameB", &second}}) {
        data->CreateField("Code", ftString, 10);
        data->CreateDataSet();
        auto* shown = new TRevyDataFrame(&owner);
        shown->setObjectName(QString::fromLatin1(name));
        shown->SetDataSet(data);
        TGridEx* ex = FindGridEx(shown->RevyGridResult());
        ASSERT_TRUE(ex);
        keys << ex->FormName() + u'/' + ex->LayoutName();
    }
    EXPECT_EQ(keys, (QStringList{QStringLiteral("CustomerForm/FrameA"), QStringLiteral("CustomerForm/FrameB")}));
}

TEST_P(BillDialogsTest, TheBillListShowsItsFieldsAndOpensABillFromItsNumberOnly)
{
    TDataSet bills;
    bills.CreateField("BlKindNo", ftString, 20);
    bills.CreateField("BlKindName", ftString, 20);
    bills.CreateField("BlNo", ftString, 20);
    bills.CreateField("Memo", ftString, 20);
    bills.CreateDataSet();
    bills.AppendRecord({QStringLiteral("TBC001"), QStringLiteral("采购入库单"), QStringLiteral("CR0001"), QStringLiteral("x")});
    bills.First();
    TVQBlNoListViewDialog dialog;
    dialog.VisibleFields = QStringLiteral("blno, BLKINDNAME");
    QStringList opened;
    dialog.OpenBillOf = [&](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    dialog.SetDataSet(&bills);
    EXPECT_FALSE(bills.FieldByName(QStringLiteral("Memo")).Visible());
    EXPECT_TRUE(bills.FieldByName(QStringLiteral("BlNo")).Visible());
    EXPECT_EQ(dialog.EditBlKindNm()->text(), QStringLiteral("采购入库单"));
    dialog.CellDoubleClicked(QStringLiteral("BlKindName"));
    EXPECT_TRUE(opened.isEmpty());
    dialog.CellDoubleClicked(QStringLiteral("BlNo"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("TBC001/CR0001")});
    // Shown, its bill numbers look like links; its menu copies and selects every row.
    bills.AppendRecord({QStringLiteral("TBC001"), QStringLiteral("采购入库单"), QStringLiteral("CR0002"), QStringLiteral("y")});
    dialog.show();
    ASSERT_TRUE(dialog.Links());
    const TColumn& number = *dialog.BlNoGrid()->Columns().FindColumnByField(QStringLiteral("BlNo"));
    const TColumn& kind = *dialog.BlNoGrid()->Columns().FindColumnByField(QStringLiteral("BlKindName"));
    EXPECT_TRUE(dialog.Links()->IsLinkCell(number, 0, QStringLiteral("CR0001")));
    EXPECT_FALSE(dialog.Links()->IsLinkCell(kind, 0, QStringLiteral("采购入库单")));
    QStringList captions;
    for (QAction* a : dialog.PopupMenu()->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("复制"), QStringLiteral("全选")}));
    dialog.EditSelectAll()->trigger();
    EXPECT_EQ(dialog.BlNoGrid()->selectionModel()->selectedRows().size(), 2);
    dialog.EditCopy()->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("CR0002")));
    dialog.hide();
}

ORVIA_BOTH_BACKENDS(BillDialogsTest);

} // namespace
