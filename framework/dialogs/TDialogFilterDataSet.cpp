/*
 * Sorts a grid's columns into fields offered for filtering and fields already chosen, and hands
 * the choice back as text. SetExcludedFields has to come before LoadFromGridEh, which reads the
 * exclusions and AllowFields while it fills the lists. OK only closes the dialog; the caller then
 * reads GetChosenFields.
 */
#include "framework/dialogs/TDialogFilterDataSet.h"

#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvia {

TDialogFilterDataSet::TDialogFilterDataSet(QWidget* parent)
    : TTwoListFieldDialog(parent, {QStringLiteral("可选过滤字段"), QStringLiteral("已选过滤字段"), "actSelect", "actUnselect", false})
{
    setObjectName(QStringLiteral("DialogFilterDataSet"));
    setCaption(QStringLiteral("过滤列筛选"));
    resize(582, 424);
    // These are the base dialog's own actions under second names, not new ones.
    actSelect = actToChosen;
    actUnselect = actToAvailable;
    QHBoxLayout* bottom = BottomRow();
    bottom->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("确认"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(BitBtn1);
    bottom->addWidget(btnCancel);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TDialogFilterDataSet::SetExcludedFields(const QString& commaText)
{
    m_excluded.clear();
    for (const QString& f : commaText.split(QLatin1Char(','), Qt::SkipEmptyParts)) m_excluded << f.trimmed().toUpper();
}

// Fills in two passes: the first offers columns in grid order, the second adds the chosen fields
// in the order of the text. With columns A, B, C, the text "b,a" and AllowFields set, C is offered
// and B, A are chosen.
void TDialogFilterDataSet::LoadFromGridEh(TDBGrid& grid, const QString& chosenText)
{
    static const QStringList system = {QStringLiteral("ROWNO"), QStringLiteral("VQRESULTMARK"), QStringLiteral("MARK"),
                                       QStringLiteral("CHECK"), QStringLiteral("MASTERMARK")};
    m_items.Clear();
    QStringList chosen;
    for (const QString& c : chosenText.split(QLatin1Char(','))) chosen << c.trimmed().toUpper();
    const TDBGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn& column = columns[i];
        const QString upper = column.FieldName().toUpper();
        // A field shown or typed through a text handler of its own cannot be
        // matched by the text a user types; the state name is the exception.
        const TField* field = column.Field();
        // The exception covers the display handler only: a state name field with an OnSetText
        // handler is still left out. A column without a field counts as not handled.
        const bool handled = field && ((!field->OnGetText.empty() && upper != u"BLPROCSTATENAME") || !field->OnSetText.empty());
        if (column.Title().trimmed().isEmpty() || system.contains(upper) || chosen.contains(upper) ||
            m_excluded.contains(upper) || !AllowFields || handled)
            continue;
        TSelectItem& item = m_items.Add();
        item.Caption = column.Title();
        item.FieldName = column.FieldName();
        item.Visible = column.Tag() == 0;
    }
    for (const QString& name : chosen) {
        // An exclusion wins even over a chosen field, but the title, system name and handler tests
        // of the first pass do not apply here. Empty entries come from splitting an empty text or
        // from doubled commas.
        if (name.isEmpty() || m_excluded.contains(name)) continue;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName().toUpper() == name) {
                TSelectItem& item = m_items.Add();
                item.Caption = columns[i].Title();
                item.FieldName = columns[i].FieldName();
                item.SetSelected(true);
                break;
            }
    }
    fillLists();
}

QString TDialogFilterDataSet::GetChosenFields() const
{
    QStringList out;
    for (TSelectItem* item : m_items.SelectedItems()) out << item->FieldName.toUpper();
    return out.join(QLatin1Char(','));
}

} // namespace orvia
