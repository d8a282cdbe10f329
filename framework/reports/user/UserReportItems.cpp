/*
 * Turns a tree of report items into data set rows, with one currency field for each value column.
 * SetItemColumns has to come before SetItemValue, because it sizes the list the figures go into.
 * WriteUserRows first rebuilds the fields through PrepareDataSet and then lets CalcItem walk the
 * tree. Both derive a field's name from the column's key and position, so items and page data need
 * the same column list; a figure whose field is not found is left out.
 */
#include "framework/reports/user/UserReportItems.h"

#include "platform/db/Field.h"

namespace orvia {

namespace {

const TUserCols& noColumns()
{
    // Static because Columns() returns a reference that has to stay valid after the call.
    static const TUserCols none;
    return none;
}

} // namespace

TReportUserItem::TReportUserItem()
{
    Visible = true;
    Expanded = true;
}

void TReportUserItem::SetItemColumns(std::shared_ptr<const TUserCols> columns)
{
    m_columns = std::move(columns);
    // Discards earlier figures and sizes the list to the columns present now. Columns added to the
    // shared list later get no slot, a case the second bound in SetItemValue covers.
    m_values.assign(m_columns ? m_columns->size() : 0, Variant());
}

const TUserCols& TReportUserItem::Columns() const { return m_columns ? *m_columns : noColumns(); }

void TReportUserItem::SetItemValue(const QString& key, const Variant& value)
{
    const TUserCols& columns = Columns();
    for (size_t i = 0; i < columns.size() && i < m_values.size(); ++i)
        if (columns[i]->Key == key) {
            // An empty value stays empty instead of becoming 0. With a duplicate key only the
            // first column is filled.
            m_values[i] = value.isEmpty() ? Variant() : Variant(value.toCurrency());
            return;
        }
}

Variant TReportUserItem::GetItemValue(int index) const
{
    return index >= 0 && size_t(index) < m_values.size() ? m_values[size_t(index)] : Variant();
}

void TReportUserItem::CalcItem(TDataSet& rows) const
{
    if (ID != RootId) {
        rows.Append();
        rows.FieldByName(QStringLiteral("ID")).SetAsString(QString::number(ID));
        const auto* parent = dynamic_cast<const TReportUserItem*>(Parent());
        // Items directly under the root carry the root's ID here, although no row has that ID.
        rows.FieldByName(QStringLiteral("PID")).SetAsString(parent ? QString::number(parent->ID) : QString());
        rows.FieldByName(QStringLiteral("RcdFlg")).SetAsInteger(RcdFlg);
        rows.FieldByName(QStringLiteral("ReportItemNo")).SetAsString(ReportItemNo);
        rows.FieldByName(QStringLiteral("ReportItemName")).SetAsString(ReportItemName);
        const TUserCols& columns = Columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            const Variant v = GetItemValue(int(i));
            if (v.isEmpty() || v.toCurrency() == Currency()) continue;
            if (TField* f = rows.FindField(MakeColumnFieldName(columns[i]->Key, int(i)))) f->SetValue(v);
        }
        rows.Post();
    }
    for (int i = 0; i < ChildCount(); ++i) UserChild(i)->CalcItem(rows);
}

QString MakeColumnFieldName(const QString& key, int index)
{
    // The index keeps columns with the same prefix apart: "COL1_200801" at index 3 gives "COL1_3",
    // and "QTY" at index 3 gives "QTY3".
    const qsizetype bar = key.indexOf(u'_');
    return (bar < 0 ? key : key.left(bar + 1)) + QString::number(index);
}

QString ShownColumnCaption(const QString& caption)
{
    return caption.startsWith(QStringLiteral("全部|")) ? caption.mid(3) : caption;
}

TGroupNode* TActiveReportEx::GetRoot() const { return UserRoot ? UserRoot : TActiveReport::GetRoot(); }

void TActiveReportEx::PrepareDataSet(TDataSet& target)
{
    target.Close();
    while (target.FieldCount() > 0) target.RemoveField(target.Fields(target.FieldCount() - 1));
    TFieldDefs& defs = target.FieldDefs();
    defs.Clear();
    // The page's own rows store Mark as an ordinary field; another data set gets it as a
    // calculated one.
    const bool rows = &target == Rows;
    if (rows) defs.Add(QStringLiteral("Mark"), ftBoolean);
    else target.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    defs.Add(QStringLiteral("ID"), ftString, 50);
    defs.Add(QStringLiteral("PID"), ftString, 50);
    defs.Add(QStringLiteral("RcdFlg"), ftInteger);
    defs.Add(QStringLiteral("ReportItemNo"), ftString, 200);
    defs.Add(QStringLiteral("ReportItemName"), ftString, 200);
    const TUserCols none;
    const TUserCols& columns = Columns ? *Columns : none;
    for (size_t i = 0; i < columns.size(); ++i) defs.Add(MakeColumnFieldName(columns[i]->Key, int(i)), ftCurrency);
    // Here the definitions serve only as a template: each becomes a field after Mark, and the list
    // is emptied before the data set is created.
    if (!rows) {
        for (const TFieldDef& def : defs) target.CreateField(def.Name, def.DataType, def.Size);
        defs.Clear();
    }
    target.CreateDataSet();
    // Labels wait until after CreateDataSet, since Rows has only definitions and no fields before
    // it.
    target.FieldByName(QStringLiteral("ReportItemNo")).SetDisplayLabel(QStringLiteral("项目编码"));
    target.FieldByName(QStringLiteral("ReportItemName")).SetDisplayLabel(QStringLiteral("项目"));
    for (size_t i = 0; i < columns.size(); ++i)
        target.FieldByName(MakeColumnFieldName(columns[i]->Key, int(i))).SetDisplayLabel(ShownColumnCaption(columns[i]->Caption));
}

void TActiveReportEx::WriteUserRows(TDataSet& target)
{
    PrepareDataSet(target);
    if (UserRoot) UserRoot->CalcItem(target);
}

} // namespace orvia
