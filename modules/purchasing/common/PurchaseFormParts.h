#pragma once
// Pieces the purchasing forms build the same way: a query row of two dates
// set to the server's month to date, a text row, and the first operation type
// in use of a bill kind.

#include "framework/forms/TvqRootForm.h"
#include "platform/core/Variant.h"
#include "platform/db/Event.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <utility>

class QFormLayout;
class QLineEdit;
class QObject;
class QPoint;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace orvia {
class TADOConnection;
class TADODataSet;
class TDataSet;
class TDataSource;
class TField;
class TDBGrid;
class TDateEdit;
class TvqBaseInputForm;
class TvqDialog;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
class TSigleNaviTreeView;
namespace print {
class TBillPrintTemplate;
}
} // namespace orvia

namespace orvia::modules::purchasing {

// A bill's rebate lines printed at `at` as the grid shows them ("返款信息", the rows of `view` linked
// by "BLNO"); `at` moves below them.
void AddRebatesToPrint(print::TBillPrintTemplate& printTemplate, TDBGrid* grid, QPoint& at, const QString& view);

struct TDayRangeEdits {
    TDateEdit* from = nullptr;
    TDateEdit* to = nullptr;
};

// "<caption> [from] 至 [to]", from the first of the server's month to its day.
TDayRangeEdits AddDayRangeRow(QFormLayout& rows, const QString& caption, const QString& fromName, const QString& toName,
                              TADOConnection* connection);
// The same under a label of the caller's (a radio button choosing the row, say).
TDayRangeEdits AddDayRangeRow(QFormLayout& rows, QWidget* label, const QString& fromName, const QString& toName,
                              TADOConnection* connection);
// Two day rows chosen by radio buttons ("RadioButton1", "RadioButton2"), the
// first chosen: the chosen row's dates are enabled, the other's cleared and
// disabled. The buttons' clicks are handled by `owner`.
struct TDayPairChoice {
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
    TDayRangeEdits firstDays, secondDays;
    // Makes the first (or the second) row the chosen one.
    void Choose(bool first) const;
};
TDayPairChoice AddDayPairChoice(QFormLayout& rows, QObject& owner, const QString& firstCaption, const QString& firstFromName,
                                const QString& firstToName, const QString& secondCaption, const QString& secondFromName,
                                const QString& secondToName, TADOConnection* connection);
// A page of the tabs holding one grid over the source; the page's layout is the grid's parent's.
TDBGrid* AddGridPage(QTabWidget* pages, TDataSource* source, const QString& pageName, const QString& gridName, const QString& caption,
                     bool readOnly);
QLineEdit* AddTextRow(QFormLayout& rows, const QString& caption, const QString& name);
// A click on a verification number of the list opens that verification ("TBA003") alone.
void LinkVerificationColumn(TDBGrid* grid, TDataSet& list);
// "<caption> [code-table choice]" over the dispatch code.
TvqLookUpComboBox2* AddLookupRow(QFormLayout& rows, const QString& caption, const QString& name, const QString& dispatchCode);
// "<caption> [department tree]": departments ticked one by one or with their subtree; filled by FillTree once a connection is set.
TSigleNaviTreeView* AddDepartmentTreeRow(QFormLayout& rows, const QString& caption, const QString& name);
// The first operation type of the kind in use, by code; null without one.
Variant FirstOperationType(TADOConnection& connection, const QString& kind);
// A new bill of the kind made by the operator (handler): submitted and active, of
// the kind's first operation type, made by him and, where the bill names who requests
// it (OperationEmpNo), requested by him for his department.
void FillOperatorBillDefaults(TDataSet& master, const QString& kind, const QString& handler, TADOConnection* connection);
// The same for a new bill of the form's own operator, recorded at the server's time and
// dated on its day.
void FillNewOperatorBill(TvqRootForm& form, TDataSet& master, const QString& kind);
// The dialog of the form made once, on the form's data module, and kept with it.
template <class Dialog, class... Args>
Dialog& KeepDialog(Dialog*& kept, TvqRootForm& owner, Args&&... args)
{
    if (!kept) {
        kept = new Dialog(std::forward<Args>(args)..., &owner);
        kept->setDataModule(owner.DataModule());
        kept->Initialize();
    }
    return *kept;
}
// A new bill of the form filled in a picking dialog (prepared once the bill
// is new, run through `run` when set): false, and no new bill but the one
// shown before, when the dialog ends without OK.
bool AppendThroughDialog(TvqBaseInputForm& form, TvqDialog& dialog, const std::function<void()>& prepare,
                         const std::function<int(TvqDialog&)>& run);
// The numbers of the list's ticked bills, else the current row's; none without rows.
QStringList ChosenBillNumbers(TvqQueryInputForm& form);
// While a bill is entered, the staff lookup `staff` offers the employees serving in the
// department the master's `deptField` names (none chosen: a request to choose it first).
void OfferDepartmentStaff(QWidget* staff, TvqBaseInputForm& form, TDataSet& master, const QString& deptField);
// While a bill is entered, another department clears the employee of the former one (made again whenever the master opens).
Event<TField&>::Connection ClearStaffOnDepartmentChange(TvqBaseInputForm& form, TDataSet& master, const QString& deptField,
                                                        const QString& staffField);
// The query's staff lookup offers the employees of the departments ticked in the tree (none ticked: everyone).
void OfferTickedDepartmentsStaff(TvqLookUpComboBox2& staff, TvqRootForm& form, TSigleNaviTreeView& departments);
// The query's depot lookup offers the depots of the companies chosen (none chosen: every depot); another
// choice of companies clears the depots chosen.
void OfferChosenCompaniesDepots(TvqLookUpComboBox2& depots, TvqLookUpComboBox2& companies);
// The rows read are the ones a save may delete (their keys in the filter text).
void KeepLoadedKeys(TADODataSet& rows);
// Rows of a bill in a table of their own, read by the bill's kind and number in row order (with the
// extra columns given, ", X AS Y"), their keys kept. False without a data module.
bool OpenBillRows(TvqRootForm& form, TADODataSet& rows, const QString& table, const QString& kind, const QString& billNo,
                  const QString& extraColumns = {});
// The captions (field, UTF-8 text) of the fields the data dictionary leaves unnamed.
using FieldCaption = std::pair<const char*, const char*>;
void LabelUnnamedFields(TDataSet& dataSet, std::span<const FieldCaption> captions);

// The lines' "删除" of a bill form also waits for the form's own condition: asked whenever the
// form reports a change of state (Refresh), on every move in the lines, and again when it runs.
class TLineDeleteGuard {
public:
    TLineDeleteGuard(TvqBaseInputForm& form, std::function<bool()> allowed);
    void Refresh();

private:
    TvqBaseInputForm& m_form;
    std::function<bool()> m_allowed;
    Event<TDataSet&>::Connection m_moved;
};

} // namespace orvia::modules::purchasing
