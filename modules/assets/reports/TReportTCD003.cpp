/*
 * Fetches the asset statistics in two reads: the base form's query brings the rows, and the
 * procedure RCD003_01 brings totals by group level, which CalcTotals writes onto the group nodes.
 * Both depend on the text ConditionText leaves in m_condition, so it has to be built before
 * BuildLevelSums runs. m_groupFields is the grouping wanted now and m_sumFields the one DataSetSum
 * was read for; a difference makes CalcTotals read the totals again. The checked types restrict
 * the report and also narrow the asset box when it takes the focus.
 */
#include "modules/assets/reports/TReportTCD003.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>

namespace orvia::modules::assets {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BankrollTypeName", u"资产类型"}, {"Num", u"数量"},         {"PrimalValue", u"原值"},      {"DepreciSum", u"月折旧额"},
    {"AddupDepreciSum", u"累计折旧"},   {"NetWorth", u"净值"},      {"ComNm", u"公司"},          {"BankrollID", u"系统号"},
    {"BlNo", u"登记单号"},              {"UsedMonth", u"购置日期"}, {"UsedYear", u"使用年限"},   {"RemainderRate", u"残值率"},
    {"DepreciMeans", u"折旧方法"},      {"DepreciMonth", u"折旧月份"}, {"EquipmentName", u"资产名称"}};

// The types with 待分类 first, for the tree of the condition page.
const char* const TypeTreeSql = "SELECT '-99999' AS ID, '待分类' AS Name, NULL AS PID, '/-99999/' AS Nopath, 0 AS Sn "
                                "UNION ALL SELECT BankrollTypeNo, BankrollTypeName, ParentTypeNo, NoPath, Sn FROM TAC042 ORDER BY Sn";

// The group totals the server gives, by level and group values.
using SumKey = std::pair<int, QStringList>;

} // namespace

TReportTCD003::TReportTCD003(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TReportTCD003", "资产统计表", "RCD003;1");
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    // Captions and values pair up by position. The first choice has an empty value, for which
    // ConditionText adds no TWMark term; the other two ask for TWMark 0 or 1.
    QTWGroup = AddRadio("QTWGroup", "折旧状态:", {QStringLiteral("全部"), QStringLiteral("未提完"), QStringLiteral("已提完")},
                        {QString(), QStringLiteral("0"), QStringLiteral("1")});
    BankrollTypeTree = AddTree("BankrollTypeTree", "资产类型:", QString::fromUtf8(TypeTreeSql), "Nopath");
    QBankrollNo = AddChooser("QBankrollNo", "资产名称:", "TAD040_1");
    IfContTransedCekBox = new QCheckBox(QStringLiteral("包含已处置资产"), TabSheet1);
    IfContTransedCekBox->setObjectName(QStringLiteral("IfContTransedCekBox"));
    ConditionRows()->addRow(QString(), IfContTransedCekBox);
    QBankrollNo->installEventFilter(this);
}

bool TReportTCD003::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QBankrollNo && event->type() == QEvent::FocusIn) QBankrollNoEnter();
    // The event is passed on in either case, so refreshing the asset list does not use up the
    // focus change.
    return TOrderLinesReportForm::eventFilter(watched, event);
}

std::optional<QStringList> TReportTCD003::CheckedTypes()
{
    std::optional<QStringList> types = TreeKeys(*BankrollTypeTree, QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE %1"));
    // The node -99999 is made up by TypeTreeSql and is not read from TAC042, so the key lookup
    // through that table cannot be relied on for it and it is added by hand. With only that node
    // checked the result is {"-99999"}, not an empty optional, which would mean no restriction.
    if (BankrollTypeTree->GetCheckedIDs().split(u',').contains(Unclassified)) {
        if (!types) types = QStringList();
        types->append(Unclassified);
    }
    return types;
}

void TReportTCD003::QBankrollNoEnter()
{
    const std::optional<QStringList> types = CheckedTypes();
    if (!types || !DataModule()) {
        QBankrollNo->setFiltered(false);
        return;
    }
    TSqlCondition codes;
    codes.sql(QStringLiteral("SELECT EquipmentNo FROM TAD040 WHERE "));
    QStringList named = *types;
    // Assets without a type hold NULL, which an IN list cannot match, so the placeholder is taken
    // out and becomes an IS NULL test. {"01", "-99999"} asks for type 01 or NULL; {"-99999"} alone
    // asks for NULL only, without the leading OR.
    const bool unclassified = named.removeAll(Unclassified) > 0;
    if (!named.isEmpty()) codes.inList(QStringLiteral("BankrollTypeNo"), named);
    if (unclassified) codes.sql(named.isEmpty() ? QStringLiteral("BankrollTypeNo IS NULL") : QStringLiteral(" OR BankrollTypeNo IS NULL"));
    TADODataSet rows;
    OpenSqlCondition(rows, DataModule()->DBConn, codes);
    QStringList quoted;
    for (rows.First(); !rows.Eof(); rows.Next()) quoted << sql::quotedLiteral(rows.Fields(0).AsString().trimmed());
    // With no asset found, "ID in ()" would be no valid filter; "ID is null" takes its place,
    // which a row with an ID fails.
    QBankrollNo->setFilter(quoted.isEmpty() ? QStringLiteral("ID is null") : QStringLiteral("ID in (%1)").arg(quoted.join(u',')));
    QBankrollNo->setFiltered(true);
}

void TReportTCD003::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月", true).Fixed = true;
    // One level a depth of the type tree, level 0 the top types (待分类 among them).
    TSelectItem& types = AddPlainItem(items, "BankrollTypeNo", "BankrollTypeName", u"资产类型");
    types.TagName = QStringLiteral("Bankroll");
    types.GroupIndex = 3;
    types.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAC042"), "NoPath"));
    AddPlainItem(items, "BankrollNo", "EquipmentName", u"资产名称");
}

void TReportTCD003::InitTotalVariants(TAggregateList& list)
{
    // FillGroupSums looks these totals up by field name, so their order is free, and a field left
    // out here is skipped there.
    for (const char* field : {"PrimalValue", "DepreciSum", "NetWorth", "AddupDepreciSum", "Num"})
        list.Add<TSumVariant>(QString::fromLatin1(field));
}

namespace {
QStringList fieldsOf(const QString& list)
{
    // An empty list gives no fields instead of one empty name. Trimming makes "ComNo, BankrollNo"
    // equal to "ComNo,BankrollNo", which the comparison in CalcTotals depends on.
    QStringList out = list.split(u',', Qt::SkipEmptyParts);
    for (QString& f : out) f = f.trimmed();
    return out;
}
} // namespace

void TReportTCD003::MapGroupFields(const QString& list, QString& mapped)
{
    mapped = list;
    // The list goes through unchanged; it is only noted here for the totals' @Groups parameter.
    m_groupFields = fieldsOf(list);
}

QString TReportTCD003::ConditionText()
{
    ReportTerms terms;
    AddKeysTerm(terms, *qCom, "ComNo");
    // The placeholder -99999 stays in the list as a plain value here, unlike in QBankrollNoEnter,
    // where it turns into IS NULL.
    if (const std::optional<QStringList> types = CheckedTypes()) terms.Add({ReportTerm::In, QStringLiteral("BankrollTypeNo"), *types});
    AddKeysTerm(terms, *QBankrollNo, "BankrollNo");
    if (const QString state = QTWGroup->Value(); !state.isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("TWMark"), {state}});
    // Unticked keeps only rows with Transacted 0; ticked adds no term, so the rows come whatever
    // their mark.
    if (!IfContTransedCekBox->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("Transacted"), {QStringLiteral("0")}});
    m_condition = terms.Text();
    return m_condition;
}

void TReportTCD003::SetQueryParams(TParameters& params, bool emptyRun)
{
    // After an empty run BuildLevelSums and CalcTotals return at once, so the server is not asked
    // for totals of a report without rows.
    m_ran = !emptyRun;
    TOrderLinesReportForm::SetQueryParams(params, emptyRun);
}

void TReportTCD003::BeforeQuery(TDataSet& result)
{
    TOrderLinesReportForm::BeforeQuery(result);
    // With the set closed, a recalculation that comes before AfterQuery reads the totals anew and
    // cannot take those of the previous run.
    DataSetSum.Close();
}

void TReportTCD003::AfterQuery(TDataSet& result)
{
    TOrderLinesReportForm::AfterQuery(result);
    if (Pages) m_groupFields = fieldsOf(Pages->GetGroupFields());
    BuildLevelSums();
    // The group tree may stand already: its totals are put right at once.
    if (Pages) Pages->Recalculate();
}

void TReportTCD003::BuildLevelSums()
{
    // Closed before the checks, so an early return leaves no stale totals behind and the nodes
    // keep their own sums.
    DataSetSum.Close();
    if (!DataModule() || !m_ran) return;
    TADOStoredProc sums;
    sums.SetConnection(&DataModule()->DBConn);
    sums.SetProcedureName(QStringLiteral("RCD003_01;1"));
    sums.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(m_condition);
    sums.Parameters().ParamByName(QStringLiteral("@Groups")).SetValue(m_groupFields.join(u','));
    sums.Open();
    DataSetSum.OpenOnRecordset(sums.RecordsetPtr());
    // Set last: if the read raises, the set is still closed and the next CalcTotals tries again.
    m_sumFields = m_groupFields;
}

void TReportTCD003::CalcTotals(const TAggregateList&, TReportRecordNode& node)
{
    TGroupNode* root = node.Root();
    if (!root || !m_ran) return;
    // The tree may group by other fields than the totals were read for (the levels changed since).
    if (const QStringList fields = fieldsOf(node.GroupFields); !DataSetSum.Active() || fields != m_sumFields) {
        m_groupFields = fields;
        BuildLevelSums();
    }
    // Whichever node is passed in, filling starts at the root with level 0 and no keys, because
    // the key path of a group can only be built from the top down.
    if (DataSetSum.Active()) FillGroupSums(*root, 0, {});
}

void TReportTCD003::FillGroupSums(TRecordNode& node, int level, const QStringList& keys)
{
    if (!DataSetSum.Active() || !node.IsGroup()) return;
    TDataSet& sums = DataSetSum;
    TField* levelNo = sums.FindField(QStringLiteral("LevelNo"));
    if (!levelNo) return;
    bool found = false;
    // Finds the one row whose LevelNo is the node's level and whose first `level` group fields
    // equal the keys. With the fields ComNo and BankrollNo, the keys {"C1", "B7"} at level 2 need
    // LevelNo 2, ComNo C1 and BankrollNo B7. Level 0 compares no keys, so the first row with
    // LevelNo 0 serves the root.
    for (sums.First(); !sums.Eof(); sums.Next()) {
        if (levelNo->AsInteger() != level) continue;
        found = true;
        for (int k = 0; k < level && found; ++k) {
            const TField* f = sums.FindField(m_groupFields.value(k));
            found = f && f->AsString() == keys.value(k);
        }
        if (found) break;
    }
    // Without a matching row the node and everything below it keep the sums they have.
    if (!found) return;
    // The count, original value, accumulated depreciation and net value count each unit once; the month's depreciation stays the rows' sum.
    for (const char* field : {"PrimalValue", "NetWorth", "AddupDepreciSum", "Num"})
        if (const int index = TotalItems.IndexOf(QString::fromLatin1(field)); index >= 0)
            SetNodeValue(node, index, sums.FieldByName(QString::fromLatin1(field)).Value());
    if (level >= int(m_groupFields.size())) return;
    for (int i = 0; i < node.ChildCount(); ++i) {
        TRecordNode* child = node.Child(i);
        if (!child->IsGroup()) continue;
        QStringList next = keys;
        // The child's value is appended as text because the search compares it with the field's
        // AsString. Each child gets its own copy of the path, so siblings do not see each other's
        // keys.
        next << TGroupNode::KeyText(child->AsGroup()->Value);
        FillGroupSums(*child, level + 1, next);
    }
}

} // namespace orvia::modules::assets
