#include "framework/reports/ReportData.h"

#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

const QString TotalText = QStringLiteral("合计");
const QString SubtotalSuffix = QStringLiteral("小计");

bool stringField(const TField& field)
{
    return field.DataType() == ftString || field.DataType() == ftWideString || field.DataType() == ftFixedChar;
}

} // namespace

void MissingGroupField(const QString& name) { throw Exception(QStringLiteral("没有找到汇总字段\"%1\"").arg(name)); }
void MissingTotalField(const QString& name) { throw Exception(QStringLiteral("没有找到统计字段\"%1\"").arg(name)); }

TQuietDataSet::TQuietDataSet(TDataSet& dataSet)
    : m_dataSet(dataSet), m_afterOpen(dataSet.AfterOpen.suspend()), m_afterScroll(dataSet.AfterScroll.suspend())
{
    m_dataSet.DisableControls();
}

TQuietDataSet::~TQuietDataSet() { m_dataSet.EnableControls(); }

std::vector<TGroupNode*> NodesAtDepth(TGroupNode& top, int depth)
{
    std::vector<TGroupNode*> level{&top};
    for (int d = 0; d < depth; ++d) {
        std::vector<TGroupNode*> next;
        for (TGroupNode* node : level)
            for (int i = 0; i < node->ChildCount(); ++i)
                if (TGroupNode* g = node->Child(i)->AsGroup())
                    next.push_back(g);
        level = std::move(next);
    }
    return level;
}

TReportData::TReportData(TDataSet* rows) : Rows(rows), m_root(std::make_unique<TGroupNode>(TotalText, QString())) {}

TReportData::~TReportData() = default;

QStringList TReportData::groupFieldList() const { return FieldListEntries(GroupFields); }

void TReportData::BuildTree(int firstId)
{
    TQuietDataSet quiet(*Rows);
    const QStringList groups = groupFieldList();
    std::vector<TField*> groupFields;
    for (const QString& name : groups) {
        TField* f = Rows->FindField(name);
        if (!f)
            MissingGroupField(name);
        groupFields.push_back(f);
    }
    UsedAggregates.clear();
    const int aggregateCount = Aggregates ? Aggregates->Count() : 0;
    for (int i = 0; i < aggregateCount; ++i) {
        TVariant& a = Aggregates->At(i);
        bool include = true;
        if (OnIncludeAggregate)
            OnIncludeAggregate(a, include);
        if (!include)
            continue;
        TField* f = Rows->FindField(a.EffectField);
        if (!f)
            MissingTotalField(a.EffectField);
        a.Bind(Aggregates);
        a.SetField(f);
        a.SetGroupFields(groups.join(QLatin1Char(',')));
        UsedAggregates.push_back(&a);
    }
    m_root = std::make_unique<TGroupNode>(TotalText, QString());
    TGroupNode& root = *m_root;
    root.ID = firstId;
    root.Visible = true;
    root.SetValueCount(aggregateCount);
    if (Rows->IsEmpty()) {
        for (TVariant* a : UsedAggregates)
            SetNodeValue(root, a->ValueIndex, TVariant::IsNumericType(a->Field->DataType()) ? Variant(0) : Variant::null());
        return;
    }
    TField* idField = Rows->FindField(QStringLiteral("ID"));
    int nextId = firstId;
    std::vector<TGroupNode*> path(groupFields.size() + 1);
    path[0] = &root;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        TGroupNode* at = &root;
        for (size_t i = 0; i < groupFields.size(); ++i) {
            bool created = false;
            // A null stays null (keyed by the empty text), so that code-list orders can put it last.
            const Variant value = groupFields[i]->IsNull() ? Variant::null() : Variant(groupFields[i]->DisplayText());
            TGroupNode& child = GetOrAddGroupChild(*at, value, groupFields[i]->FieldName(), created);
            if (created) {
                child.ID = ++nextId;
                child.Visible = true;
                child.SetValueCount(aggregateCount);
            }
            at = &child;
            path[i + 1] = at;
        }
        auto row = std::make_unique<TRecordNode>();
        row->ID = idField ? idField->AsInteger() : 0;
        row->Visible = true;
        row->Bookmark = Rows->GetBookmark();
        at->AddChild(std::move(row));
        for (size_t i = path.size(); i-- > 0;)
            for (TVariant* a : UsedAggregates)
                SetNodeValue(*path[i], a->ValueIndex, a->GetNodeValue(*path[i]));
    }
    for (TVariant* a : UsedAggregates)
        a->FinishNode(root);
}

void TReportData::ExtendTree(const QString& fieldList, TDataSet& values)
{
    const QStringList groups = groupFieldList();
    const QStringList fields = FieldListEntries(fieldList);
    if (fields.isEmpty())
        return;
    int p = -1;
    for (int i = 0; i < groups.size() && p < 0; ++i)
        if (groups[i].compare(fields[0], Qt::CaseInsensitive) == 0)
            p = i;
    if (p < 0)
        return;
    for (TGroupNode* node : NodesAtDepth(*m_root, p)) {
        std::vector<TField*> valueFields;
        for (const QString& name : fields) {
            TField* f = values.FindField(name);
            if (!f)
                MissingGroupField(name);
            valueFields.push_back(f);
        }
        if (values.IsEmpty())
            continue;
        int counter = 0;
        for (values.First(); !values.Eof(); values.Next()) {
            TGroupNode* at = node;
            for (size_t i = 0; i < valueFields.size(); ++i) {
                const QString text = valueFields[i]->AsString();
                if (text.isEmpty())
                    break;
                bool created = false;
                TGroupNode& child = GetOrAddGroupChild(*at, valueFields[i]->Value(), groups.value(p + int(i), fields[int(i)]), created);
                if (created) {
                    child.ID = ++counter;
                    child.Visible = true;
                    child.Extended = true;
                    child.SetValueCount(int(node->Values.size()));
                }
                at = &child;
            }
        }
    }
}

void TReportData::FillRows(const std::vector<TRecordNode*>& nodes, TDataSet& target)
{
    TQuietDataSet quietTarget(target);
    TQuietDataSet quietRows(*Rows);
    QStringList levelNames{QStringLiteral("TotalSum")};
    levelNames << groupFieldList();
    std::vector<TField*> levels;
    for (const QString& name : levelNames) {
        TField* f = target.FindField(name);
        if (!f)
            MissingGroupField(name);
        levels.push_back(f);
    }
    std::vector<std::pair<TVariant*, int>> totals; // aggregate, target column
    for (TVariant* a : UsedAggregates) {
        TField* f = target.FindField(a->EffectField);
        if (!f)
            MissingTotalField(a->EffectField);
        totals.emplace_back(a, f->Index());
    }
    // Result column -> target column, once.
    std::vector<std::pair<int, int>> copies;
    for (int i = 0; i < Rows->FieldCount(); ++i)
        if (TField* f = target.FindField(Rows->Fields(i).FieldName()))
            copies.emplace_back(i, f->Index());
    TField* idField = target.FindField(QStringLiteral("ID"));
    TField* flagField = target.FindField(QStringLiteral("RcdFlg"));

    if (auto* client = dynamic_cast<TClientDataSet*>(&target))
        client->EmptyDataSet();
    else
        while (!target.IsEmpty()) {
            target.First();
            target.Delete();
        }
    std::vector<Variant> record(size_t(target.FieldCount()));
    for (TRecordNode* node : nodes) {
        std::fill(record.begin(), record.end(), Variant::null());
        if (idField)
            record[size_t(idField->Index())] = node->ID;
        if (TGroupNode* group = node->AsGroup()) {
            const int level = group->GetLevel();
            if (level == 1) {
                record[size_t(levels[0]->Index())] = TotalText;
                if (levels.size() > 1 && stringField(*levels[1]))
                    record[size_t(levels[1]->Index())] = TotalText;
            } else if (size_t(level - 1) < levels.size()) {
                record[size_t(levels[size_t(level - 1)]->Index())] = QString(TGroupNode::KeyText(group->Value) + SubtotalSuffix);
            }
            for (auto& total : totals)
                record[size_t(total.second)] = group->GetValue(total.first->ValueIndex);
            if (flagField)
                record[size_t(flagField->Index())] = level;
        } else {
            Rows->GotoBookmark(node->Bookmark);
            for (auto& copy : copies)
                record[size_t(copy.second)] = Rows->Fields(copy.first).Value();
        }
        target.AppendRecord(record);
    }
}

void TReportData::PrepareDataSet(TDataSet& target)
{
    TQuietDataSet quietRows(*Rows);
    target.Close();
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("totalsum"), ftString, 200);
    for (int i = 0; i < Rows->FieldCount(); ++i) {
        const TField& f = Rows->Fields(i);
        if (f.FieldName().compare(QLatin1String("totalsum"), Qt::CaseInsensitive) == 0)
            continue;
        if (stringField(f))
            defs.Add(f.FieldName(), f.DataType(), f.Size() + 200);
        else if (f.DataType() == ftAutoInc)
            defs.Add(f.FieldName(), ftInteger);
        else
            defs.Add(f.FieldName(), f.DataType(), f.Size());
    }
    target.CreateDataSet();
}

QStringList FieldListEntries(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString t = part.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

} // namespace orvia
