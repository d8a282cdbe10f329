#include "framework/controls/TGroupProcess.h"
#include "framework/dialogs/TSetColGroupFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A stock report grid: a product column, the purchase, sales and stock groups
// with their fields not next to each other, and a closing note.
struct StockReport {
    TDataSet data;
    TDBGrid grid;
    explicit StockReport(const QStringList& fields = {"PrdNm", "JHSum", "XHSum", "JHPrice", "XHPrice", "XHNum",
                                                      "QieCunSum", "JHNum", "Memo"})
    {
        for (const QString& f : fields) data.CreateField(f, ftString, 10).SetDisplayLabel(f.toLower());
        data.CreateDataSet();
        grid.setObjectName(QStringLiteral("ReportList"));
        grid.SetDataSet(&data);
    }
    QStringList order() const
    {
        QStringList out;
        for (int i = 0; i < grid.Columns().Count(); ++i) out << grid.Columns()[i].FieldName();
        return out;
    }
    void drag(TGroupProcess& groups, const QString& field, int to)
    {
        // What the grid does: move the column, then report from and to.
        const int from = grid.Columns().FindColumnByField(field)->Index();
        grid.Columns().Move(from, to);
        grid.OnColumnMoved(from, to);
    }
};

QStringList captions(const TRegiItems& items)
{
    QStringList out;
    for (const auto& i : items) out << i->Caption;
    return out;
}

} // namespace

TEST(ColumnGroups, RegisteredGroupsByFormAndGrid)
{
    struct Case {
        const char* form;
        const char* grid;
        QStringList movable;
        QStringList fixed;
    };
    const Case cases[] = {
        {"TReportTBC003_9Form", "ReportList", {"费用", "毛利"}, {"合计"}},
        {"TReportTBC003_10Form", "ReportList", {"费用", "毛利"}, {"合计"}},
        {"TTBC025_1Form", "XHDBGridEh", {"采购信息", "销售信息"}, {}},
        {"TTCC001_BMReportForm", "ReportList", {"期初余额", "本期发生额", "期末余额"}, {}},
        {"TReportTBC003_9Form", "gridResult", {}, {}},  // the grid must match too
        {"treporttbc003_9form", "ReportList", {}, {}},  // exact names
        {"TUnknownForm", "ReportList", {}, {}},
    };
    for (const Case& c : cases) {
        TDBGrid grid;
        grid.setObjectName(QString::fromLatin1(c.grid));
        TGroupProcess groups(QString::fromLatin1(c.form), &grid);
        EXPECT_EQ(captions(groups.GetGroups()), c.movable) << c.form << " " << c.grid;
        EXPECT_EQ(captions(groups.GetFixedGroups()), c.fixed) << c.form << " " << c.grid;
    }
    TRegiItems list;
    TRegisterGroupField::RegisterGroupFields(QStringLiteral("TTBC017_01ReportFormEx"), QStringLiteral("ReportList"), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Fields, QStringLiteral(",StateNo1,StateNo2,StateNo3,StateNoTotal"));
    EXPECT_TRUE(list[0]->Contains(QStringLiteral("StateNo2")));
    EXPECT_FALSE(list[0]->Contains(QStringLiteral("StateNo"))); // whole names only
    EXPECT_FALSE(list[0]->Contains(QStringLiteral("stateno2")));
}

TEST(ColumnGroups, GroupTextReplacesMovableGroupsOnly)
{
    struct Case {
        const char* text;
        QStringList captions;
        QStringList firstFields;
    };
    const Case cases[] = {
        {"费用-SumFY,BXOutCome;毛利-SumLR,SaleInCome", {"费用", "毛利"}, {"SumFY", "BXOutCome"}},
        {"a-b-c;进货-JHSum,JHNum", {"进货"}, {"JHSum", "JHNum"}},  // three parts: ignored
        {"甲 乙-X;丙-Y", {"乙", "丙"}, {"X"}},                       // a blank separates too
        {"\"甲 乙-X\";丙-Y", {"丙"}, {"Y"}},                         // quoted: one entry of three parts
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        StockReport r;
        TGroupProcess groups(QStringLiteral("TReportTBC003_9Form"), &r.grid);
        groups.SetGroupText(QString::fromUtf8(c.text));
        EXPECT_EQ(captions(groups.GetGroups()), c.captions) << c.text;
        if (!c.captions.isEmpty())
            EXPECT_EQ(groups.GetGroups()[0]->Fields.split(QLatin1Char(',')), c.firstFields) << c.text;
        EXPECT_EQ(captions(groups.GetFixedGroups()), QStringList{QStringLiteral("合计")}) << c.text;
        EXPECT_EQ(groups.GroupText(), QString::fromUtf8(c.text));
    }
}

TEST(ColumnGroups, LabelsTakeTheGroupCaptionsAndGroupsStandTogether)
{
    StockReport r;
    TGroupProcess groups(QStringLiteral("TFinanceStock_ReportFormExtend"), &r.grid);
    TDataSet other;
    groups.ApplyToDataSet(&other); // not the grid's dataset: nothing
    EXPECT_EQ(r.data.FieldByName("JHSum").DisplayLabel(), QStringLiteral("jhsum"));
    groups.ApplyToDataSet(&r.data);
    EXPECT_EQ(r.data.FieldByName("JHSum").DisplayLabel(), QStringLiteral("进货|jhsum"));
    EXPECT_EQ(r.grid.Columns().FindColumnByField(QStringLiteral("XHNum"))->TitleLevels(),
              (QStringList{QStringLiteral("销货"), QStringLiteral("xhnum")}));
    EXPECT_EQ(r.data.FieldByName("Memo").DisplayLabel(), QStringLiteral("memo"));
    EXPECT_EQ(r.order(), (QStringList{"PrdNm", "JHSum", "JHPrice", "JHNum", "XHSum", "XHPrice", "XHNum", "QieCunSum",
                                      "Memo"}));

    // A field of two groups carries both captions, the later group outermost.
    StockReport two({"A", "B", "C"});
    TGroupProcess g2(QStringLiteral("none"), &two.grid);
    g2.SetGroupText(QStringLiteral("一-A,B;二-B,C"));
    g2.ApplyToDataSet(&two.data);
    EXPECT_EQ(two.data.FieldByName("B").DisplayLabel(), QStringLiteral("二|一|b"));
}

TEST(ColumnGroups, DraggingAColumnOutOfItsGroupMovesTheGroup)
{
    const QStringList arranged{"PrdNm", "JHSum", "JHPrice", "JHNum", "XHSum", "XHPrice", "XHNum", "QieCunSum", "Memo"};
    struct Case {
        const char* field;
        int to;
        QStringList order;
    };
    const Case cases[] = {
        // Out of "销货" to the front: the whole group follows.
        {"XHPrice", 0, {"XHSum", "XHPrice", "XHNum", "PrdNm", "JHSum", "JHPrice", "JHNum", "QieCunSum", "Memo"}},
        // Between two ungrouped columns: the group ends where the column was dropped.
        {"XHPrice", 7, {"PrdNm", "JHSum", "JHPrice", "JHNum", "QieCunSum", "XHSum", "XHPrice", "XHNum", "Memo"}},
        // Into the middle of "进货": that group closes up again behind the moved block.
        {"XHPrice", 2, arranged},
        // The last place: no right neighbour counts as outside the group.
        {"XHSum", 8, {"PrdNm", "JHSum", "JHPrice", "JHNum", "QieCunSum", "Memo", "XHSum", "XHPrice", "XHNum"}},
        // Within its own group only that column moves.
        {"XHNum", 4, {"PrdNm", "JHSum", "JHPrice", "JHNum", "XHNum", "XHSum", "XHPrice", "QieCunSum", "Memo"}},
        // An ungrouped column moves alone.
        {"Memo", 0, {"Memo", "PrdNm", "JHSum", "JHPrice", "JHNum", "XHSum", "XHPrice", "XHNum", "QieCunSum"}},
    };
    for (const Case& c : cases) {
        StockReport r;
        TGroupProcess groups(QStringLiteral("TFinanceStock_ReportFormExtend"), &r.grid);
        groups.ApplyToDataSet(&r.data);
        ASSERT_EQ(r.order(), arranged);
        r.drag(groups, QString::fromLatin1(c.field), c.to);
        EXPECT_EQ(r.order(), c.order) << c.field << " to " << c.to;
    }
}

TEST(ColumnGroups, FrozenColumnsAreNotMovedAsGroupsAndTheOldHandlerRuns)
{
    StockReport r;
    int before = 0;
    r.grid.OnColumnMoved = [&](int, int) { ++before; };
    {
        TGroupProcess groups(QStringLiteral("TFinanceStock_ReportFormExtend"), &r.grid);
        groups.ApplyToDataSet(&r.data);
        r.grid.Columns()[8].SetTag(1); // a frozen column behind the drop place
        r.drag(groups, QStringLiteral("XHPrice"), 0);
        // Not moved as a block (the group keeps its inner order from the
        // dropped column on); arranging still closes the group up behind it.
        EXPECT_EQ(r.order().mid(0, 4), (QStringList{"XHPrice", "XHSum", "XHNum", "PrdNm"}));
        EXPECT_EQ(before, 1);
    }
    r.grid.OnColumnMoved(0, 0); // the handler is given back with the group handler gone
    EXPECT_EQ(before, 2);
}

TEST(ColumnGroups, DialogListsGroupsFromTitlesAndAppliesTicks)
{
    StockReport r;
    TGroupProcess groups(QStringLiteral("TFinanceStock_ReportFormExtend"), &r.grid);
    groups.ApplyToDataSet(&r.data);
    r.grid.Columns().FindColumnByField(QStringLiteral("XHSum"))->SetVisible(false);
    r.grid.Columns().FindColumnByField(QStringLiteral("JHNum"))->SetTag(-1);

    TSetColGroupFrm dlg;
    dlg.SetFixedGroupList(&groups.GetFixedGroups());
    dlg.Prepare(&r.grid);
    ASSERT_EQ(dlg.ListView->count(), 3); // 进货, 销货, 结存 — each once
    EXPECT_EQ(dlg.ListView->item(1)->text(), QStringLiteral("销货"));
    EXPECT_EQ(dlg.ListView->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.ListView->item(1)->checkState(), Qt::Unchecked); // its first column is hidden
    EXPECT_TRUE(dlg.Panel3->isHidden());                             // no fixed groups

    dlg.ListView->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(r.grid.Columns().FindColumnByField(QStringLiteral("JHSum"))->Visible()); // mode 1: only on OK
    dlg.btnOK->click();
    EXPECT_EQ(dlg.ModalResult(), mrOk);
    for (const char* f : {"JHSum", "JHPrice", "JHNum"}) {
        EXPECT_FALSE(r.grid.Columns().FindColumnByField(QString::fromLatin1(f))->Visible()) << f;
        EXPECT_EQ(r.grid.Columns().FindColumnByField(QString::fromLatin1(f))->Tag(), 0) << f;
    }
    EXPECT_TRUE(r.grid.Columns().FindColumnByField(QStringLiteral("PrdNm"))->Visible());

    // Mode 3 applies at every click and tells the owner.
    TSetColGroupFrm live;
    live.Mode = 3;
    int applied = 0;
    live.OnApply = [&] { ++applied; };
    live.Prepare(&r.grid);
    live.ListView->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(r.grid.Columns().FindColumnByField(QStringLiteral("XHSum"))->Visible());
    EXPECT_EQ(applied, 1);
}

TEST(ColumnGroups, DialogNameListsAndExclusiveFixedGroups)
{
    TDBGrid grid;
    grid.setObjectName(QStringLiteral("ReportList"));
    TGroupProcess groups(QStringLiteral("TReportTBC003_9Form"), &grid);
    TRegiItems fixed;
    fixed.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("合计"), QStringLiteral("SumLR,SumFY"), 1}));
    fixed.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("小计"), QStringLiteral("A"), 1}));
    fixed.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("合计"), QStringLiteral("InComeSum"), 1}));

    TSetColGroupFrm dlg;
    dlg.SetFixedGroupList(&fixed);
    dlg.CheckedNames = {QStringLiteral("费用")};
    dlg.OtherNames = {QStringLiteral("毛利"), QStringLiteral("费用")};
    dlg.Mode = 2;
    dlg.PreCheckedNames = {QStringLiteral("费用"), QStringLiteral("合计")};
    dlg.Prepare(&grid);
    ASSERT_EQ(dlg.ListView->count(), 2);
    EXPECT_EQ(dlg.ListView->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(dlg.Panel3->isHidden());
    ASSERT_EQ(dlg.ListView1->count(), 3);
    EXPECT_EQ(dlg.GetCheckedFixedFields(), QStringLiteral("SumLR,SumFY,InComeSum,SumLR,SumFY,InComeSum"));
    EXPECT_EQ(dlg.GetAllFixedFields(), QStringLiteral("SumLR,SumFY,A,InComeSum"));

    // Ticking a movable group clears the fixed side, and the other way round.
    dlg.ListView->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dlg.GetCheckedFixedFields(), QString());
    dlg.ListView1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dlg.ListView->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.GetCheckedFixedFields(), QStringLiteral("A"));
    dlg.btnOK->click();
    EXPECT_TRUE(dlg.CheckedNames.isEmpty());
    EXPECT_EQ(dlg.OtherNames, (QStringList{QStringLiteral("费用"), QStringLiteral("毛利")}));
}
