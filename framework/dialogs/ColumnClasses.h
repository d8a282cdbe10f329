#pragma once
// Column classes of a grid as module forms store them: the grid's current
// arrangement saved under a class name of the operator's classes for the
// form and grid (the same setting text the column-class dialog and the
// grids' layout keeper use).

#include <QString>
#include <QStringList>

class QWidget;

namespace orvia {

class IGridLayoutStore;
class IPhrase;
class TColumn;
class TDBGrid;
class TGroupProcess;

// The first column whose field name equals the name in any case, nullptr when none.
TColumn* FindColumnByFieldName(TDBGrid& grid, const QString& fieldName);

// The grid's fields kept in the side box, and all the others that stand in it.
void BuildPageFieldLists(const TDBGrid& grid, QStringList& otherFields, QStringList& sideFields);

// Stores the grid's arrangement as the class of that name. Without a setting
// row one is made with only that class; a row that holds no class of the name
// is left as it is. True when something was written.
bool SaveGridColumnClass(const TDBGrid& grid, const QString& formsMark, const QString& gridName,
                         const QString& handlerNo, IGridLayoutStore& store, const QString& className);

// The column-class dialog over the grid for the operator and the form, with
// the movable and fixed groups of the form's group handler (none without
// one) and the class tab the form shows: the class to apply afterwards, or
// empty after a cancel.
QString ShowFilterColumnDialog(TDBGrid& grid, IGridLayoutStore& store, const QString& handlerNo, int tabIndex,
                               const QString& kindFieldsText, const TGroupProcess* groups, const QString& gridName,
                               const QString& formName, IPhrase* phrases = nullptr);

// The named dialogs a bill form may open by name (none are registered).
class TForm;
using TNamedDialogFactory = TForm* (*)(QWidget* parent);
TNamedDialogFactory FindNamedDialogClass(const QString& name);

} // namespace orvia
