#pragma once
// The rows of a base table for the forms and lookup controls, which reach the
// routine by name through TVQMethodRegist ("R7PublicFun_GetBaseTableData").
// The data module's variant answers from the code-table dispatcher over the
// data server. It is registered before the application server's variant, and
// the first registration of a name is the one in force, so it serves every
// caller.

#include "platform/db/DataSet.h"

#include <QString>

class QWidget;

namespace orvia {

class TCodeTableDispatch;

using BaseTableDataRoutine = TDataSet*(const QString& code, const QString& IDs, bool Refresh);
inline constexpr char16_t BaseTableDataRoutineName[] = u"R7PublicFun_GetBaseTableData";

// The dispatcher's shared dataset of the code (the caller never frees it), or
// none when the dispatcher gives none. Refresh reloads it first; with IDs (a
// comma text) it is reloaded once at the first ID its field "ID" lacks.
TDataSet* GetBaseTableData(TCodeTableDispatch& dispatch, const QString& code, const QString& IDs, bool Refresh);
// The same on the data module's dispatcher; none while there is no data module.
TDataSet* GetBaseTableDataOfDataModule(const QString& code, const QString& IDs, bool Refresh);

// The form that appends a record of the code table ("R7PublicFun_GetNewForm"):
// the dispatcher's registration event runs, then its creation event; none
// while there is no data module or the dispatcher makes none.
using NewFormRoutine = QWidget*(const QString& code);
inline constexpr char16_t NewFormRoutineName[] = u"R7PublicFun_GetNewForm";
QWidget* GetNewFormOfDataModule(const QString& code);

// Registers the data module's base-table routine, then its new-form routine.
void registerBaseTableDataOfDataModule();

} // namespace orvia
