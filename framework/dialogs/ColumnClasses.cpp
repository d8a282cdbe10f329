#include "framework/dialogs/ColumnClasses.h"

#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TGroupProcess.h"
#include "framework/dialogs/TDialogFilterColumnEx.h"

#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/interfaces/GridLayoutStore.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridLayout.h"

namespace orvia {

TColumn* FindColumnByFieldName(TDBGrid& grid, const QString& fieldName)
{
    return grid.Columns().FindColumnByField(fieldName);
}

void BuildPageFieldLists(const TDBGrid& grid, QStringList& otherFields, QStringList& sideFields)
{
    // The layout keeper's reading of a grid, so that a class saved here and
    // one the keeper writes agree. Hidden columns belong to neither list and
    // stay hidden when the class is applied again.
    const TColumnScheme scheme = gridColumnScheme(grid, QString());
    otherFields = scheme.Shown;
    sideFields = scheme.Hidden;
}

bool SaveGridColumnClass(const TDBGrid& grid, const QString& formsMark, const QString& gridName,
                         const QString& handlerNo, IGridLayoutStore& store, const QString& className)
{
    const QString tableMark = columnClassTableMark(grid, gridName);
    const QString stored = store.loadColumnSchemes(handlerNo, formsMark, tableMark);
    TColumnScheme scheme = gridColumnScheme(grid, className);
    TColumnSchemeText text(stored);
    if (stored.isEmpty())
        text.Put(scheme);
    else if (!text.Replace(scheme))
        return false;
    store.saveColumnSchemes(handlerNo, formsMark, tableMark, text.Text());
    return true;
}

QString ShowFilterColumnDialog(TDBGrid& grid, IGridLayoutStore& store, const QString& handlerNo, int tabIndex,
                               const QString& kindFieldsText, const TGroupProcess* groups, const QString& gridName,
                               const QString& formName, IPhrase* phrases)
{
    TDialogFilterColumnEx dialog(store, phrases, grid.window());
    dialog.Execute(grid, groups ? &groups->GetFixedGroups() : nullptr, groups ? &groups->GetGroups() : nullptr, tabIndex,
                   kindFieldsText, gridName, formName, handlerNo);
    return dialog.CurrentPage;
}

TNamedDialogFactory FindNamedDialogClass(const QString&)
{
    // No dialog is opened by name yet: a form asking for one opens nothing.
    return nullptr;
}

} // namespace orvia
