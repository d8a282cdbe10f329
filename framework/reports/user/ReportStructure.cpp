/*
 * Builds the row tree and column list of a report and later puts calculated values into them.
 * BuildReportStructure loads columns and rows, repeats the columns for the run's named conditions,
 * and only then hands them to the items. FillItemValues and LinkItemRows work on the finished
 * structure, the second tying items to grid rows by ID. The item list holds plain pointers, which
 * are good only while the tree under Root owns the items.
 */
#include "framework/reports/user/ReportStructure.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia {

ReportStructure TReportStructCreate::BuildReportStructure(TADOConnection& connection, const formula::RunArguments& args)
{
    ReportStructure s;
    LoadStructureColumns(connection, args.report, *s.Columns);
    LoadStructureItems(connection, args.report, s);
    ExpandColumnsByConditions(connection, args, *s.Columns);
    AssignColumns(s);
    return s;
}

void TReportStructCreate::LoadStructureColumns(TADOConnection& connection, const QString& report, TUserCols& columns)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT ReportColumnNo, ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                                {{QStringLiteral("R"), report}});
    // Key and ColumnNo start out the same; they part once conditions are applied.
    for (rows->First(); !rows->Eof(); rows->Next())
        columns.push_back(std::make_shared<TUserCol>(
            TUserCol{rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(0).AsString(), QString()}));
}

void TReportStructCreate::LoadStructureItems(TADOConnection& connection, const QString& report, ReportStructure& s)
{
    s.Root = std::make_unique<TReportUserItem>();
    s.Root->ID = TReportUserItem::RootId;
    s.Root->ReportItemNo = QString::number(TReportUserItem::RootId);
    s.Items.clear();
    s.Items.push_back({s.Root->ReportItemNo, s.Root.get()});

    // The report's rows in tree order, chosen by its number (never a filter text).
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetProcedureName(QStringLiteral("TreeItemOrder"));
    proc->SetConnection(&connection);
    proc->Parameters().ParamByName(QStringLiteral("@TableName")).SetValue(QStringLiteral("TAF221"));
    proc->Parameters().ParamByName(QStringLiteral("@ReportNo")).SetValue(report);
    proc->Parameters().ParamByName(QStringLiteral("@ViewFields")).SetValue(QStringLiteral("ReportProjNo,ReportProjName,ParentNo"));
    proc->Open();
    std::vector<std::unique_ptr<TReportUserItem>> made;
    int number = 0;
    for (proc->First(); !proc->Eof(); proc->Next()) {
        auto item = std::make_unique<TReportUserItem>();
        // Numbers run from 1 in tree order, and LinkItemRows later looks for them in the grid's ID
        // field.
        item->ID = ++number;
        item->ReportItemNo = proc->FieldByName(QStringLiteral("ReportProjNo")).AsString();
        item->ReportItemName = proc->FieldByName(QStringLiteral("ReportProjName")).AsString();
        item->ParentNo = proc->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed();
        item->RcdFlg = proc->FieldByName(QStringLiteral("Level")).AsInteger();
        s.Items.push_back({item->ReportItemNo, item.get()});
        made.push_back(std::move(item));
    }
    // Backwards, each child put first under its parent: the children keep the tree order.
    QHash<QString, TReportUserItem*> byNo;
    for (const auto& [no, item] : s.Items) byNo.insert(no, item);
    // With B and C both under A, C is added first and B is then put before it, which gives B, C.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        TReportUserItem* parent = byNo.value((*it)->ParentNo, nullptr);
        // An item with an empty or unknown parent number, or one naming itself, goes directly
        // under the root.
        if (!parent || parent == it->get() || (*it)->ParentNo.isEmpty()) parent = s.Root.get();
        parent->AddChild(std::move(*it));
    }
}

// Repeats the whole column set once per named condition. For names X;Y and a column C1 with
// caption Amount, the key becomes C1_X_Y and the caption X|Y|Amount, while ColumnNo stays C1.
// Conditions without names are passed over; if none has a name, the loaded columns stay.
void TReportStructCreate::ExpandColumnsByConditions(TADOConnection& connection, const formula::RunArguments& args, TUserCols& columns)
{
    TUserCols expanded;
    for (const formula::RunCondition& c : formula::BuildConditions(connection, args.begin, args.end, args.grouping,
                                                                   formula::ParameterList::Parse(args.parameters), args.mode)) {
        if (c.names.isEmpty()) continue;
        for (const auto& col : columns)
            expanded.push_back(std::make_shared<TUserCol>(TUserCol{col->Key + u'_' + QString(c.names).replace(u';', u'_'),
                                                                   QString(c.names + u'|' + col->Caption).replace(u';', u'|'),
                                                                   col->ColumnNo, c.names}));
    }
    if (!expanded.empty()) columns = std::move(expanded);
}

void TReportStructCreate::AssignColumns(ReportStructure& s)
{
    for (const auto& [no, item] : s.Items) item->SetItemColumns(s.Columns);
}

void TReportStructCreate::FillItemValues(ReportStructure& s, const formula::ReportValueSet& values)
{
    // The lookup goes by ColumnNo and Condition, since expanded copies share a ColumnNo, but the
    // value is stored under Key, which tells the copies apart. A missing or empty value leaves the
    // cell unset.
    for (const auto& [no, item] : s.Items)
        for (const auto& col : *s.Columns)
            if (const formula::ReportValue* v = values.Find(no, col->ColumnNo, col->Condition); v && v->value)
                item->SetItemValue(col->Key, *v->value);
}

void TReportStructCreate::LinkItemRows(ReportStructure& s, TDataSet& grid)
{
    // IDs are compared as text. A row with an unknown ID is skipped, and when two rows have one ID
    // the later bookmark stays.
    QHash<QString, TReportUserItem*> byId;
    for (const auto& [no, item] : s.Items) byId.insert(QString::number(item->ID), item);
    for (grid.First(); !grid.Eof(); grid.Next())
        if (TReportUserItem* item = byId.value(grid.FieldByName(QStringLiteral("ID")).AsString(), nullptr)) item->Bookmark = grid.GetBookmark();
}

} // namespace orvia
