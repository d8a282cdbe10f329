/*
 * Writes the given tree nodes as a SYLK sheet, one sheet row a node in the order received, below a
 * row of captions. The columns are first resolved to dataset fields and aggregates; then the
 * header records go out, and after them the cells, each as a format record followed by a content
 * record when there is something to show. Group rows take their figures from the tree, while
 * detail rows move the cursor of data.Rows to the node's bookmark and read the fields there. The
 * closing record and Commit come last, so an exception on the way leaves the output uncommitted.
 */
#include "framework/reports/ReportSylk.h"

#include "framework/reports/ReportData.h"
#include "platform/core/FloatFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/core/Gbk.h"
#include "platform/sheet/SylkRecords.h"

#include <charconv>

namespace orvia {

namespace {

struct ExportColumn {
    QString name;
    TField* field = nullptr; // the result field, when there is one
    // Stays -1 for a column without totals; group rows then get a bare bordered cell.
    int aggregateIndex = -1; // index into a group's values
    // A digit from SylkTypeClass, used both as the picture number in the format record and to
    // choose between text and number.
    char typeClass = '0';
};

// Numbers in full; a date-time as its serial number, so the time of day stays.
QString number(const Variant& v)
{
    if (v.type() == VarType::DateTime)
        return formatGeneralFloat(v.toDateTime().serial());
    if (v.type() == VarType::Double)
        return formatGeneralFloat(v.toDouble());
    return v.toString();
}

// The two records of each cell, put together in bytes in one reused buffer:
// a report runs to hundreds of thousands of cells, and building every record
// as a formatted text cost more than reading the rows.
class CellRecords {
public:
    explicit CellRecords(TSylkRecords& out) : m_out(out) { m_record.reserve(256); }

    // "F;P<picture>;SLTRBM<border>;FG0<align>;Y<y>;X<x>"
    void Format(char picture, char border, char align, int y, int x)
    {
        // Sets the length to 0 but keeps the reserved memory, which clear would give up.
        m_record.resize(0);
        m_record.append("F;P").append(picture).append(";SLTRBM").append(border).append(";FG0").append(align);
        m_record.append(";Y");
        appendNumber(y);
        m_record.append(";X");
        appendNumber(x);
        m_out.Record(m_record);
    }
    // C;K"text", the text already escaped.
    void Text(const QString& text)
    {
        m_record.resize(0);
        m_record.append("C;K\"").append(toGbk(text, GbkUnencodable::Replace)).append('"');
        m_out.Record(m_record);
    }
    void Number(const Variant& v)
    {
        m_record.resize(0);
        m_record.append("C;K").append(number(v).toLatin1());
        m_out.Record(m_record);
    }

private:
    void appendNumber(int value)
    {
        // Room for the longest 32-bit value, 11 characters with its sign.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_record.append(digits, end - digits);
    }
    TSylkRecords& m_out;
    QByteArray m_record;
};

} // namespace

// The digits count the picture records from 0 in the order ExportReportSylk writes them, so the
// two must change together. Integers fall under '0' along with text, which is why detail rows test
// the field type itself.
char SylkTypeClass(TFieldType type)
{
    switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return '1';
    case ftDate: case ftDateTime: case ftTimeStamp: return '2';
    case ftTime: return '3';
    default: return '0';
    }
}

// Add the indent outside SylkText, which would trim it away.
QString SylkIndent(int count) { return QString(count * 4, QLatin1Char(' ')); }

QString SylkText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1String("\r\n"), QLatin1String("  "));
    t = TSylkRecords::Escaped(t);
    // An empty text becomes one space, so the cell still has content.
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

void ExportReportSylk(TReportData& data, const std::vector<TRecordNode*>& nodes, const std::vector<TSylkColumn>& columns,
                      const QString& fileName)
{
    TDataSet& rows = *data.Rows;
    TQuietDataSet quiet(rows);
    std::vector<ExportColumn> cols;
    std::vector<const TSylkColumn*> shown;
    for (const TSylkColumn& c : columns) {
        if (c.FieldName.compare(QLatin1String("Mark"), Qt::CaseInsensitive) == 0)
            continue;
        ExportColumn col;
        col.name = c.FieldName;
        col.field = rows.FindField(c.FieldName);
        if (col.field)
            col.typeClass = SylkTypeClass(col.field->DataType());
        // The first column kept never gets an aggregate. If several aggregates share a field, the
        // last one wins.
        if (!cols.empty())
            for (TVariant* a : data.UsedAggregates)
                if (a->EffectField.toUpper() == c.FieldName.toUpper()) {
                    // The index must suit the values GetValue reads: the place in the full
                    // aggregate list when there is one, else the aggregate's own ValueIndex.
                    col.aggregateIndex = data.Aggregates ? data.Aggregates->IndexOf(a->EffectField) : a->ValueIndex;
                    col.typeClass = a->Field ? SylkTypeClass(a->Field->DataType()) : '0';
                }
        cols.push_back(col);
        // Points into the caller's columns, which stay unchanged for the whole export. Entries
        // match cols one for one, without the Mark column.
        shown.push_back(&c);
    }
    // Takes the value by copy, so the handler works on that copy and the result is what gets
    // written.
    auto exportValue = [&](const QString& field, Variant v) {
        if (data.OnExportValue)
            data.OnExportValue(field, v);
        return v;
    };
    QString mergedFields = data.MergedFields;
    if (data.MergedOn && mergedFields.contains(QLatin1String("TotalSum,"), Qt::CaseInsensitive)) {
        // Leaves only real group fields for the detail labels: "TotalSum,Dept" becomes ",Dept" and
        // then "Dept".
        mergedFields.replace(QLatin1String("TotalSum,"), QLatin1String(","), Qt::CaseInsensitive);
        if (mergedFields.startsWith(QLatin1Char(',')))
            mergedFields.remove(0, 1);
    }
    const QStringList merged = mergedFields.split(QLatin1Char(','), Qt::SkipEmptyParts);

    TSylkRecords out(fileName);
    // The order of the P records after the ID line is fixed: General is picture 0, the amount 1,
    // the date 2 and the time 3, as SylkTypeClass numbers them.
    for (const char* header : {"ID;PKARVO Tarno;N;E", "P;PGeneral", "P;P#,##0.00", "P;Pyyyy-m-d", "P;Ph:mm"})
        out.Record(QByteArray(header));
    for (const QString& font : {QStringLiteral("P;F宋体;M180"), QStringLiteral("P;F宋体;M200"), QStringLiteral("P;F宋体;M200;SB")})
        out.Record(font);
    out.Record(QByteArray("F;G;M255"));
    for (size_t i = 0; i < shown.size(); ++i)
        out.Record(QStringLiteral("F;W%1 %1 %2").arg(i + 1).arg(shown[i]->Width));
    for (size_t i = 0; i < shown.size(); ++i) {
        out.Record(QStringLiteral("F;SLRTBM2;FG0C;Y1;X%1").arg(i + 1));
        out.Record(QStringLiteral("C;K\"%1\"").arg(SylkText(shown[i]->Caption)));
    }
    CellRecords cells(out);
    constexpr char GroupBorder = '1', RowBorder = '0';
    for (size_t n = 0; n < nodes.size(); ++n) {
        TRecordNode* node = nodes[n];
        // Sheet rows count from 1 and the captions fill the first, so node 0 goes to row 2.
        const int y = int(n) + 2;
        if (TGroupNode* group = node->AsGroup()) {
            const int level = group->GetLevel();
            for (size_t i = 0; i < cols.size(); ++i) {
                const ExportColumn& c = cols[i];
                const int x = int(i) + 1;
                // The format record is written even without a value, so that the border runs
                // across the whole group row.
                if (c.aggregateIndex < 0) {
                    cells.Format('0', GroupBorder, 'C', y, x);
                    continue;
                }
                const Variant v = group->GetValue(c.aggregateIndex);
                if (v.isEmpty() && c.typeClass != '0') { // no value: the cell's format alone
                    cells.Format(c.typeClass, GroupBorder, 'R', y, x);
                    continue;
                }
                if (c.typeClass == '0') {
                    cells.Format('0', GroupBorder, 'L', y, x);
                    cells.Text(SylkText(TGroupNode::KeyText(v)));
                } else {
                    cells.Format(c.typeClass, GroupBorder, 'R', y, x);
                    cells.Number(v);
                }
            }
            int x = level - 1;
            QString label;
            if (!group->Parent()) {
                x = 1;
                label = QStringLiteral("合计");
            } else {
                const QString value = SylkText(TGroupNode::KeyText(exportValue(group->FieldName, group->Value)));
                if (data.MergedOn && level >= data.MergeFirst && level <= data.MergeLast) {
                    x = data.MergeFirst - 1;
                    label = SylkIndent(level - 1) + value + QStringLiteral("小计");
                } else {
                    // The merged levels share one column, so deeper levels move left by MergeLast
                    // - MergeFirst. With levels 2 to 3 merged, level 4 goes to column 4 + 2 - 3 -
                    // 1 = 2 instead of 3.
                    if (data.MergedOn && level > data.MergeLast)
                        x = level + data.MergeFirst - data.MergeLast - 1;
                    label = value + QStringLiteral("小计");
                }
            }
            cells.Format('0', GroupBorder, 'L', y, x);
            cells.Text(label);
            continue;
        }
        // Every field read below, the merged ones included, depends on this cursor position.
        rows.GotoBookmark(node->Bookmark);
        for (size_t i = 0; i < cols.size(); ++i) {
            const ExportColumn& c = cols[i];
            const int x = int(i) + 1;
            // The handler runs before the test for emptiness, so a value it blanks leaves a
            // formatted cell without content.
            const Variant v = c.field ? exportValue(c.name, c.field->Value()) : Variant::null();
            if (!c.field || v.isEmpty()) {
                cells.Format('0', RowBorder, 'L', y, x);
                continue;
            }
            const TFieldType type = c.field->DataType();
            if (type == ftString || type == ftWideString || type == ftFixedChar || type == ftMemo) {
                cells.Format('0', RowBorder, 'L', y, x);
                cells.Text(SylkText(v.toString()));
            } else {
                cells.Format(c.typeClass, RowBorder, 'R', y, x);
                cells.Number(v);
            }
        }
        if (data.MergedOn) {
            QStringList texts;
            for (const QString& name : merged)
                if (TField* f = rows.FindField(name.trimmed()))
                    texts << f->AsString();
            const QString joined = texts.join(QLatin1Char('\\'));
            TGroupNode* parent = node->Parent() ? node->Parent()->AsGroup() : nullptr;
            const int parentLevel = parent ? parent->GetLevel() : 1;
            // With nothing to join, the label is the parent group's value, without indent.
            // Otherwise the indent follows the parent's level: 12 spaces under a level 3 group.
            const QString label = !joined.isEmpty()
                ? SylkIndent(parentLevel) + SylkText(joined)
                : SylkText(parent ? TGroupNode::KeyText(exportValue(parent->FieldName, parent->Value)) : QString());
            cells.Format('0', GroupBorder, 'L', y, data.MergeFirst);
            cells.Text(label);
        }
    }
    if (data.OnExportRows) {
        // The handler gets the first free sheet row: three nodes fill rows 2 to 4, so it is told
        // 5. A blank answer adds no record.
        const QString extra = data.OnExportRows(int(nodes.size()) + 2, int(columns.size()));
        if (!extra.trimmed().isEmpty())
            out.Record(extra);
    }
    out.Record(QByteArray("E"));
    out.Commit();
}

} // namespace orvia
