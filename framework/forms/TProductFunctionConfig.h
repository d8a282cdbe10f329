#pragma once
// The function configuration of the installation's product: what its switched-off
// functions would show on a form goes (the product's tables TAS180 pages, TAS182
// controls hidden or disabled, TAS181 grid fields), read for the form's class
// name (without namespace) and the data module's product.

#include "framework/forms/TvqRootForm.h"

#include <memory>

namespace orvia {

class TADODataSet;

class TProductFunctionConfig final : public IFunctionConfig {
public:
    void ApplyFunctionConfig(TvqRootForm& form, TADOConnection& connection) override;

    // The name a form is known by in the switch tables.
    static QString FormsNo(const QObject& form);
};

// The (grid name, field name) pairs the product's function configuration
// hides on the form class (its name without namespace).
QList<QPair<QString, QString>> OpenHiddenFieldsOfForm(const QString& formsNo, TvqDM& dm);

// Shows again (or enables) everything the function tables govern on the form
// (TAS116 pages, TAS117 controls, TAS118 grid fields and, for a form with an
// object, the actions of its TAS119 operations), before the configuration is
// applied anew after a change of the functions.
void ResetFunctionConfig(TvqRootForm& form, TADOConnection& connection);

// The components (TAS182) the product's functions hide or disable on the form's class, applied again after
// the form itself changed the state of its controls.
void ApplyProductComponentSwitches(TvqRootForm& form, TADOConnection& connection);

// The grid fields the product switches off on a report form (TAS181 of its
// class), hidden after each of its queries on the report connection.
void ApplyReportFieldSwitches(TvqRootForm& reportForm, TADOConnection& connection);
// The select of the field controls switched off now (FieldContlNo, ObjectNo,
// DataTableNo, FieldNo).
QString BuildHiddenFieldControlQuery();
// The report's condition components and fields hidden now, a name each
// (ComponentNo; ContlType 1): the components tied to switched-off field
// controls, and the grid fields of objects (TAS140) that are hidden while none
// of their objects is enabled (StopUseState 0) or while some is (above 0).
// `enabledObjects`: the data module's quoted list of enabled objects.
std::unique_ptr<TADODataSet> OpenReportHiddenControls(const QString& formsNo, TADOConnection& connection,
                                                      const QString& enabledObjects);

// Whether the action name is a whole entry (ignoring case) of one of the
// operations' ButtonMark lists.
bool IsActionInButtonMarks(const QString& actionName, TDataSet& handles);
// Hides every action of the form's action lists that an operation of the
// rows (a ButtonMark column) names.
void HideSwitchedOffActions(QObject& form, TDataSet& handles);

// Hides the pages of a tab widget whose object names are listed (ignoring case).
// When the current page goes, the last page still visible becomes current.
void HideTabPages(class QTabWidget& tabs, const QStringList& pageNames);

} // namespace orvia
