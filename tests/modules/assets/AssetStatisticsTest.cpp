// 资产统计表: the registered units month by month at their values of each
// month's end; a group counts each of its units once (once per month under
// the month); disposed units only when asked for; the depreciation state
// splits the units; the server refuses group fields it does not know.
#include "tests/modules/assets/AssetsFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "framework/controls/TSelectItems.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/assets/reports/TReportTCD003.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>

using namespace orvia;
using namespace orvia::testing;

namespace {

class AssetStatisticsTest : public AssetsTest {
protected:
    using Report = modules::assets::TReportTCD003;

    // The groups below the root as shown: "value | count | original | accumulated | net".
    static QStringList groups(Report& report)
    {
        auto* root = static_cast<TGroupNode*>(report.Pages->GetActiveNode()->Root());
        QStringList out;
        const auto value = [&](TGroupNode& node, const char* field) {
            return node.GetValue(report.TotalItems.IndexOf(QString::fromLatin1(field))).toString();
        };
        const auto line = [&](TGroupNode& node, const QString& name) {
            return QStringList{name, value(node, "Num"), value(node, "PrimalValue"), value(node, "AddupDepreciSum"), value(node, "NetWorth")}
                .join(QStringLiteral(" | "));
        };
        out << line(*root, QStringLiteral("合计"));
        for (int i = 0; i < root->ChildCount(); ++i)
            if (TGroupNode* g = root->Child(i)->AsGroup()) out << line(*g, TGroupNode::KeyText(g->Value));
        std::sort(out.begin() + 1, out.end());
        return out;
    }
    static void groupBy(Report& report, std::initializer_list<const char16_t*> captions)
    {
        for (int i = 0; i < report.GroupItems.Count(); ++i) report.GroupItems.Item(i).SetSelected(false);
        for (const char16_t* c : captions)
            for (int i = 0; i < report.GroupItems.Count(); ++i)
                if (report.GroupItems.Item(i).Caption == QString::fromUtf16(c)) report.GroupItems.Item(i).SetSelected(true);
    }
    static QStringList units(Report& report)
    {
        QStringList out;
        TDataSet& r = report.ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << r.FieldByName(QStringLiteral("BankrollID")).AsString().trimmed() + u'@' + r.FieldByName(QStringLiteral("YearMonth")).AsString();
        out.sort();
        return out;
    }
};

TEST_P(AssetStatisticsTest, UnitsCountOncePerGroupAndOncePerMonthWithTheirValuesAtTheMonthsEnd)
{
    const QDate on = opening.addDays(9);
    const QDate month1 = opening.addMonths(1), month2 = opening.addMonths(2);
    // Two computers of 6000 (100 a month each) and a machine of 12000 (400, then 386.6667).
    auto form = registration(on, {{"A1", 2, 12000, on}, {"A2", 1, 12000, on}});
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(runDepreciation("C9", opening), QStringLiteral("操作成功!"));
    closeMonth("C9", opening);
    EXPECT_EQ(runDepreciation("C9", month1), QStringLiteral("操作成功!"));
    closeMonth("C9", month1);
    EXPECT_EQ(runDepreciation("C9", month2), QStringLiteral("操作成功!"));
    ASSERT_EQ(dispose(month2.addDays(3), {"DN002"}), QString());
    const QString m1 = month1.toString(QStringLiteral("yyyyMM")),
                  m2 = month2.toString(QStringLiteral("yyyyMM"));

    auto report = make<Report>(1000, 700);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("资产统计表"));
    boxes.requests.clear();
    ASSERT_TRUE(runStatistics(*report));
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // By month (the fixed group): the disposed computer is left out.
    EXPECT_EQ(units(*report), (QStringList{"DN001@" + m1, "DN001@" + m2, "JC001@" + m1, "JC001@" + m2}));
    EXPECT_EQ(groups(*report), (QStringList{"合计 | 2 | 18000 | 986.6667 | 17013.3333", m1 + " | 2 | 18000 | 500 | 17500",
                                            m2 + " | 2 | 18000 | 986.6667 | 17013.3333"}))
        << "each unit once in the whole, at its largest values";

    // By company, the disposed one included: three units, not six rows.
    report->IfContTransedCekBox->setChecked(true);
    groupBy(*report, {u"公司"});
    boxes.requests.clear();
    ASSERT_TRUE(runStatistics(*report));
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(report->ResultDataset.RecordCount(), 6);
    EXPECT_EQ(groups(*report), (QStringList{"合计 | 3 | 24000 | 1186.6667 | 22813.3333", "华东九公司 | 3 | 24000 | 1186.6667 | 22813.3333"}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*report, "DepreciSum"), 1186.6667) << "the month's depreciation stays the rows' sum";

    // Nothing is fully depreciated yet; 未提完 keeps every unit.
    for (const auto& [state, rows] : {std::pair{2, 0}, {1, 6}, {0, 6}}) {
        report->QTWGroup->setItemIndex(state);
        ASSERT_TRUE(runStatistics(*report));
        EXPECT_EQ(report->ResultDataset.RecordCount(), rows) << state;
    }
    // A computer of a year's life bought thirteen months before its registration is fully depreciated at once:
    // 已提完 lists it alone, in its registration month.
    auto old = registration(month2.addDays(5), {{"A1", 1, 100, month2.addMonths(-13), Variant(1)}});
    boxes.answers = {IDYES}; // saved although it may look like an opening entry
    ASSERT_EQ(post(*old), QString());
    report->QTWGroup->setItemIndex(2);
    ASSERT_TRUE(runStatistics(*report));
    EXPECT_EQ(units(*report), QStringList{"DN003@" + m2});
    EXPECT_EQ(groups(*report), (QStringList{"合计 | 1 | 100 | 100 | 0", "华东九公司 | 1 | 100 | 100 | 0"}));

    // A request naming another group field is refused by the server.
    TADOStoredProc sums;
    sums.SetConnection(&dm->DBConn);
    sums.SetProcedureName(QStringLiteral("RCD003_01;1"));
    sums.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(QString());
    sums.Parameters().ParamByName(QStringLiteral("@Groups")).SetValue(QStringLiteral("ComNm,(SELECT 1)"));
    EXPECT_ANY_THROW(sums.Open());
}

// By the levels of the type tree: the top types (待分类 for assets of none) and below them their
// subtypes, each unit once in its groups; the server's totals by level agree.
TEST_P(AssetStatisticsTest, TheTypeGroupsFollowTheLevelsOfTheTypeTree)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, ParentTypeNo, NoPath, NamePath, Sn, StopUseState) "
                          "VALUES ('T1', '办公设备', '01', NULL, '/T1/', '/办公设备/', 1, 1), "
                          "('T11', '电子设备', '0101', 'T1', '/T1/T11/', '/办公设备/电子设备/', 2, 1)"));
    direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T11' WHERE EquipmentNo = 'A1'"));
    direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T1' WHERE EquipmentNo = 'A2'"));
    const QDate on = opening.addDays(9);
    ASSERT_EQ(post(*registration(on, {{"A1", 2, 6000, on}, {"A2", 1, 12000, on}, {"A3", 1, 9000, on}})), QString());
    auto report = make<Report>(1000, 700);
    groupBy(*report, {u"资产类型"});
    TSelectItem* types = nullptr;
    for (int i = 0; i < report->GroupItems.Count(); ++i)
        if (report->GroupItems.Item(i).Caption == QStringLiteral("资产类型")) types = &report->GroupItems.Item(i);
    ASSERT_TRUE(types);
    EXPECT_EQ(types->Depth, 1) << "two levels";
    types->SetPeriodChecked(0, true);
    types->SetPeriodChecked(1, true);
    ASSERT_TRUE(runStatistics(*report));
    EXPECT_EQ(groups(*report), (QStringList{"合计 | 4 | 27000 | 0 | 27000", "办公设备 | 3 | 18000 | 0 | 18000", "待分类 | 1 | 9000 | 0 | 9000"}));

    TADOStoredProc sums;
    sums.SetConnection(&dm->DBConn);
    sums.SetProcedureName(QStringLiteral("RCD003_01;1"));
    sums.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(QString());
    sums.Parameters().ParamByName(QStringLiteral("@Groups")).SetValue(QStringLiteral("BankrollTypeName0,BankrollTypeName1"));
    sums.Open();
    QStringList second;
    for (sums.First(); !sums.Eof(); sums.Next())
        if (sums.FieldByName(QStringLiteral("LevelNo")).AsInteger() == 2)
            second << sums.FieldByName(QStringLiteral("BankrollTypeName0")).AsString() + u'/' + sums.FieldByName(QStringLiteral("BankrollTypeName1")).AsString() +
                          u':' + sums.FieldByName(QStringLiteral("Num")).AsString();
    second.sort();
    EXPECT_EQ(second, (QStringList{"办公设备/:1", "办公设备/电子设备:2", "待分类/:1"}));
}

// Entering the asset box after checking types: it offers the assets of those types (待分类: of
// none), every asset again once nothing is checked.
TEST_P(AssetStatisticsTest, TheAssetBoxOffersTheAssetsOfTheCheckedTypes)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, ParentTypeNo, NoPath, NamePath, Sn, StopUseState) "
                          "VALUES ('T1', '办公设备', '01', NULL, '/T1/', '/办公设备/', 1, 1), ('T2', '生产设备', '02', NULL, '/T2/', '/生产设备/', 2, 1)"));
    direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T1' WHERE EquipmentNo = 'A1'"));
    direct(QStringLiteral("UPDATE TAD040 SET BankrollTypeNo = 'T2' WHERE EquipmentNo IN ('A2', 'A3')"));
    auto report = make<Report>(1000, 700);
    // The assets the box offers, of the four of the fixture.
    const auto offered = [&] {
        QFocusEvent enter(QEvent::FocusIn);
        QApplication::sendEvent(report->QBankrollNo, &enter);
        const QString items = report->QBankrollNo->Items().join(u'|');
        QStringList names;
        for (const char* name : {"电脑", "机床", "汽车", "土地"})
            if (items.contains(QString::fromUtf8(name))) names << QString::fromUtf8(name);
        return names;
    };
    EXPECT_EQ(offered(), (QStringList{"电脑", "机床", "汽车", "土地"}));
    for (const auto& [checked, names] : {std::pair{"T1", QStringList{"电脑"}}, {"T2", QStringList{"机床", "汽车"}}, {"-99999", QStringList{"土地"}},
                                         {"T1,-99999", QStringList{"电脑", "土地"}}}) {
        report->BankrollTypeTree->ClearChecks();
        report->BankrollTypeTree->SetCheckedIDs(QString::fromLatin1(checked));
        EXPECT_EQ(offered(), names) << checked;
    }
    report->BankrollTypeTree->ClearChecks();
    EXPECT_EQ(offered(), (QStringList{"电脑", "机床", "汽车", "土地"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(AssetStatisticsTest);
