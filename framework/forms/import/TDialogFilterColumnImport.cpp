/*
 * Uses the base column dialog with its two sides turned round: items selected in the base are the
 * candidates left out of the import, unselected ones are the chosen columns. Filling the lists
 * applies the stored choice, and OK writes the current one back. SetChoiceStorage and
 * SetDefaultColumns must therefore be called before FillFromImportGrid to have effect on it.
 * Without storage the dialog still works, but nothing is loaded or kept.
 */
#include "framework/forms/import/TDialogFilterColumnImport.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>

namespace orvia {

namespace {

// Loading and storing both take the first row of this query, so if a key has several rows, the one
// with the lowest ID counts for both.
const QString ChoiceQuery = QStringLiteral("SELECT ID, IndividuationText FROM TAS068 WHERE HandlerNo = :Handler AND "
                                           "IndividuationType = :Type AND TableMark = :Mark ORDER BY ID");

// Takes the first label found under the list's parent; without one nothing happens.
void setHeading(QListWidget* list, const QString& caption)
{
    if (QLabel* title = list->parentWidget()->findChild<QLabel*>())
        title->setText(caption);
}

} // namespace

TDialogFilterColumnImport::TDialogFilterColumnImport(QWidget* parent) : TDialogFilterColumn(parent)
{
    setObjectName(QStringLiteral("DialogFilterColumnImport"));
    setCaption(QStringLiteral("导出字段选择窗"));
    setHeading(lbSelected, QStringLiteral("待选"));
    setHeading(lbUnselect, QStringLiteral("已选"));
    // The import has two lists, so the third one of the base is hidden together with its actions.
    lbUnVisible->parentWidget()->hide();
    for (QAction* a : {actVisSelect, actUnVisselect, actVisSelectAll, actUnVisSelectAll, actVisUp, actVisDown})
        a->setVisible(false);
}

void TDialogFilterColumnImport::SetChoiceStorage(TADOConnection& connection, const QString& loginId, const QString& key)
{
    // The connection is kept as a pointer and used again on OK, so it must outlive the dialog's
    // use.
    m_connection = &connection;
    m_loginId = loginId;
    m_key = key;
}

void TDialogFilterColumnImport::LoadStoredChoice(QStringList& candidates, QStringList& chosen) const
{
    // Cleared first, so that each early return below leaves both lists empty.
    candidates.clear();
    chosen.clear();
    if (!m_connection)
        return;
    auto rows = bills::openRows(*m_connection, ChoiceQuery,
                                {{QStringLiteral("Handler"), m_loginId},
                                 {QStringLiteral("Type"), Variant(IndividuationType)},
                                 {QStringLiteral("Mark"), m_key}});
    if (rows->IsEmpty())
        return;
    const QStringList parts = rows->FieldByName(QStringLiteral("IndividuationText")).AsString().split(QLatin1Char('|'));
    if (parts.size() < 2)
        return;
    // "A,B|C" gives the candidates A and B and the chosen C; "|C" gives no candidates. Text after
    // a second "|" is ignored.
    candidates = parts[0].split(QLatin1Char(','), Qt::SkipEmptyParts);
    chosen = parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void TDialogFilterColumnImport::GetChoiceLists(QStringList& candidates, QStringList& chosen) const
{
    candidates.clear();
    chosen.clear();
    // The const_cast is there because SelectItems() is called on a non-const object; the items are
    // just read.
    for (const TSelectItem* item : const_cast<TDialogFilterColumnImport*>(this)->SelectItems().SelectedItems())
        candidates << item->FieldName;
    // Items tagged -1 are left out of the chosen names, and so out of the stored text.
    for (const TSelectItem* item : const_cast<TDialogFilterColumnImport*>(this)->SelectItems().UnselectedItems())
        if (item->Tag != -1)
            chosen << item->FieldName;
}

void TDialogFilterColumnImport::StoreImportChoice()
{
    if (!m_connection)
        return;
    QStringList candidates, chosen;
    GetChoiceLists(candidates, chosen);
    const QString text = candidates.join(QLatin1Char(',')) + QLatin1Char('|') + chosen.join(QLatin1Char(','));
    const bills::SqlArgs key{{QStringLiteral("Handler"), m_loginId},
                             {QStringLiteral("Type"), Variant(IndividuationType)},
                             {QStringLiteral("Mark"), m_key}};
    // The row is looked up again at this point, to decide between changing it by its ID and adding
    // a new one.
    auto rows = bills::openRows(*m_connection, ChoiceQuery, key);
    if (!rows->IsEmpty()) {
        bills::execute(*m_connection, QStringLiteral("UPDATE TAS068 SET IndividuationText = :Text WHERE ID = :ID"),
                       {{QStringLiteral("Text"), text}, {QStringLiteral("ID"), rows->FieldByName(QStringLiteral("ID")).Value()}});
        return;
    }
    bills::execute(*m_connection,
                   QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, FormsMark, TableMark) "
                                  "VALUES (:Handler, :Type, :Text, :Forms, :Mark)"),
                   {{QStringLiteral("Handler"), m_loginId},
                    {QStringLiteral("Type"), Variant(IndividuationType)},
                    {QStringLiteral("Text"), text},
                    {QStringLiteral("Forms"), QString()},
                    {QStringLiteral("Mark"), m_key}});
}

void TDialogFilterColumnImport::FillFromImportGrid(TDBGrid& grid, const QStringList& fieldNames, const QStringList* moneyFields,
                                                   const QStringList& displayNames)
{
    TSelectItems& items = SelectItems();
    items.Clear();
    QStringList candidates, chosen;
    LoadStoredChoice(candidates, chosen);
    // One filled list is enough: "|A,B" is a stored choice with every column chosen.
    const bool stored = !candidates.isEmpty() || !chosen.isEmpty();
    Q_UNUSED(grid); // the offered names and captions come from it already
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const QString& field = fieldNames[i];
        // value() gives an empty text past the end of the list, so a field without a display name
        // is skipped like one with an empty caption.
        const QString caption = displayNames.value(i);
        if (caption.isEmpty() || caption.compare(QLatin1String("ROWNO"), Qt::CaseInsensitive) == 0
            || caption.compare(QLatin1String("MARK"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("VQResultMark"), Qt::CaseInsensitive) == 0)
            continue;
        if (!m_defaults.isEmpty() && !m_defaults.contains(field))
            continue;
        TSelectItem& item = items.Add();
        item.Caption = caption;
        item.FieldName = field;
        // The field name is put in upper case for this test, so the fixed names must be in upper
        // case to match.
        const bool fixed = FixedFields().contains(field.toUpper());
        // A required column is always chosen, whatever was stored.
        item.SetSelected(stored && candidates.contains(field) && !fixed);
        // With money fields given, they get level 0 and the others 1. A fixed column is set to -1
        // below, even when it is a money field.
        if (moneyFields)
            item.Level = moneyFields->contains(field) ? 0 : 1;
        if (fixed) {
            item.Fixed = true;
            item.Level = -1;
        }
    }
    // Without fixed fields the items stay in the order of `fieldNames`.
    if (!FixedFields().isEmpty())
        items.SortList(false);
    UseGroupBox->setText(QStringLiteral("金额字段"));
    UseGroupBox->setVisible(moneyFields != nullptr);
    UseGroupBox->setChecked(moneyFields != nullptr);
    fillLists();
}

void TDialogFilterColumnImport::BitBtn1Click()
{
    // The unselected items are the chosen columns, so this refuses an import of no columns; the
    // dialog stays open, as no modal result is set.
    if (SelectItems().UnselectedItems().empty()) {
        messageBox(this, QStringLiteral("至少有一个显示字段"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Stored before the dialog closes: if storing throws, the modal result is not set.
    StoreImportChoice();
    setModalResult(mrOk);
}

void TDialogFilterColumnImport::lbSelectedDblClick()
{
    // Choosing a candidate means unselecting it in the base's terms. The action is triggered, not
    // the move made directly, so a disabled action also blocks the double click.
    if (actUnselect->isEnabled())
        actUnselect->trigger();
}

bool TDialogFilterColumnImport::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events of a list arrive at its viewport, not at the list itself. Returning true ends
    // the handling here, so the base does not act on the same double click.
    if (watched == lbSelected->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lbSelectedDblClick();
        return true;
    }
    return TDialogFilterColumn::eventFilter(watched, event);
}

} // namespace orvia
