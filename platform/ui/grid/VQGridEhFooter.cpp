/*
 * Fills a grid's footer in one of two ways: it hands the columns a footer type, so that the grid
 * sums for itself, or it sums chosen rows here and writes the results as static text. Both start
 * from one list of field names with types, first pruned of summed fields that are gone or hidden.
 * Static text replaces a column's footer type, so ApplyFooterTypes must run again to return from
 * computed sums to the grid's own.
 */
#include "platform/ui/grid/VQGridEhFooter.h"

#include "platform/core/CommaText.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/grid/DBGrid.h"

#include <QSet>

namespace orvia {

namespace {

// The shown columns of a field (letter case ignored).
std::vector<TColumn*> shownColumnsOf(TDBGrid& grid, const QString& field)
{
    std::vector<TColumn*> out;
    TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible() && columns[i].FieldName().compare(field, Qt::CaseInsensitive) == 0)
            out.push_back(&columns[i]);
    return out;
}

bool isMoney(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

} // namespace

TVQGridEhFooter::TVQGridEhFooter(TDBGrid* grid) : m_grid(grid) {}

TVQGridEhFooter::~TVQGridEhFooter() = default;

void TVQGridEhFooter::AddFields(const QString& fields, TFooterValueType type)
{
    // Pieces are taken as they stand, blanks included.
    for (const QString& piece : fields.split(QLatin1Char(',')))
        if (!piece.isEmpty())
            m_fields.emplace_back(piece, type);
}

std::vector<QString> TVQGridEhFooter::Fields() const
{
    std::vector<QString> out;
    for (const auto& f : m_fields)
        out.push_back(f.first);
    return out;
}

void TVQGridEhFooter::HideFooter()
{
    if (m_grid->FooterRowCount() > 0)
        m_grid->SetFooterRowCount(0);
}

void TVQGridEhFooter::ShowFooter() { m_grid->SetFooterRowCount(1); }

std::vector<QString> TVQGridEhFooter::shownSumFields()
{
    std::vector<QString> out;
    TDataSet* ds = m_grid->DataSet();
    // The walk starts at the end because entries are erased on the way. Inserting each name at the
    // front gives back the listed order: C, B, A comes out as A, B, C.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {
        const auto [name, type] = m_fields[size_t(i)];
        if (type == fvtStaticText)
            continue;
        // Without a dataset every summed field counts as missing, so the call erases all of them
        // from the list.
        TField* f = ds ? ds->FindField(name) : nullptr;
        if (!f || !f->Visible()) {
            // A field the grid lost or hides is not summed again.
            for (size_t k = 0; k < m_fields.size(); ++k)
                if (m_fields[k].first == name) {
                    // Among duplicates the first of that name goes; the entry at i then moves down
                    // by one and the next step meets it again.
                    m_fields.erase(m_fields.begin() + std::ptrdiff_t(k));
                    break;
                }
            continue;
        }
        out.insert(out.begin(), name);
    }
    return out;
}

void TVQGridEhFooter::ApplyFooterTypes()
{
    TDataSet* ds = m_grid->DataSet();
    const bool empty = !ds || !ds->Active() || ds->IsEmpty();
    TDBGridColumns& columns = m_grid->Columns();
    columns.BeginUpdate();
    for (const QString& name : shownSumFields()) {
        // When a name is listed twice, the entry added last decides the type.
        TFooterValueType type = fvtSum;
        for (const auto& f : m_fields)
            if (f.first == name)
                type = f.second;
        for (TColumn* column : shownColumnsOf(*m_grid, name)) {
            column->SetFooterValueType(type);
            // Must follow the type set above: an empty result ends with blank static text in place
            // of a sum.
            if (empty)
                SetFooterText(name, QString());
        }
    }
    columns.EndUpdate();
}

void TVQGridEhFooter::SetFooterText(const QString& fieldName, const QString& text)
{
    bool listed = false;
    for (const auto& f : m_fields)
        listed = listed || f.first == fieldName;
    TDataSet* ds = m_grid->DataSet();
    if (!listed || !ds || !ds->FindField(fieldName))
        return;
    TColumn* column = m_grid->Columns().FindColumnByField(fieldName);
    if (!column)
        return;
    TColumnFooter footer = column->Footer();
    if (footer.ValueType == fvtStaticText && footer.Value == text)
        return;
    footer.ValueType = fvtStaticText;
    footer.Value = text;
    column->SetFooter(footer);
}

void TVQGridEhFooter::CalcFooters(const QString& keys, const QString& keyField)
{
    // Checked before shownSumFields, which would drop every summed field for want of a dataset.
    TDataSet* ds = m_grid->DataSet();
    if (!ds)
        return;
    const std::vector<QString> names = shownSumFields();
    if (names.empty())
        return;
    // One accumulator for each way of storing: integers add up in 64 bits and scaled values as
    // Currency, so that neither is added as binary fractions; the rest are summed as double.
    struct Sum {
        TField* field;
        StorageKind kind;
        int64_t i = 0;
        double d = 0;
        Currency c;
    };
    std::vector<Sum> sums;
    for (const QString& name : names) {
        TField& f = ds->FieldByName(name);
        sums.push_back({&f, storageKind(f.DataType())});
    }
    auto addRow = [&](int r) {
        for (Sum& s : sums) {
            const Variant v = ds->ValueAt(r, s.field->Index());
            if (v.isEmpty())
                continue;
            switch (s.kind) {
            case StorageKind::Int: s.i += v.toInt64(); break;
            case StorageKind::Scaled: s.c += v.toCurrency(); break;
            default: s.d += v.toDouble(); break;
            }
        }
    };
    if (ds->Active()) {
        const int rows = ds->RecordCount();
        // When the dataset is closed, or keys are given but the key field is missing, no row is
        // added and the sums show zero.
        if (keys.trimmed().isEmpty()) {
            for (int r = 0; r < rows; ++r)
                addRow(r);
        } else if (TField* key = ds->FindField(keyField)) {
            QSet<QString> wanted;
            for (const QString& k : fromCommaText(keys))
                wanted.insert(k);
            for (int r = 0; r < rows && !wanted.isEmpty(); ++r) {
                // A key is struck off at its first row, so a further row with the same key is not
                // counted, and the loop ends once no key is left. With keys A01,A02 and rows A01
                // 5, A02 7, A02 9 the sum is 12.
                const Variant v = ds->ValueAt(r, key->Index());
                if (!v.isEmpty() && wanted.remove(v.toString()))
                    addRow(r);
            }
        }
    }
    TDBGridColumns& columns = m_grid->Columns();
    columns.BeginUpdate();
    for (const Sum& s : sums) {
        QString text;
        switch (s.kind) {
        case StorageKind::Int: text = QString::number(s.i); break;
        // The conversion to double serves the format alone, after the adding is done: 1234.5 shows
        // as 1,234.50.
        case StorageKind::Scaled: text = isMoney(s.field->DataType()) ? formatFloat(QStringLiteral("#,##0.00"), s.c.toDouble()) : s.c.toString(); break;
        default: text = isMoney(s.field->DataType()) ? formatFloat(QStringLiteral("#,##0.00"), s.d) : QString::number(s.d); break;
        }
        for (TColumn* column : shownColumnsOf(*m_grid, s.field->FieldName())) {
            TColumnFooter footer = column->Footer();
            footer.ValueType = fvtStaticText;
            footer.Value = text;
            column->SetFooter(footer);
        }
    }
    columns.EndUpdate();
}

// Goes by the declared type alone. AddFields and CalcFooters do not ask it, so picking fields that
// can be summed is up to the caller.
bool IsSummableField(const TField& f)
{
    switch (f.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

} // namespace orvia
