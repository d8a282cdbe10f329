/*
 * Supplies the building blocks shared by purchasing forms: rows for query dialogs, defaults for
 * new bills, lookup filters that follow other fields, and helpers for bill lines. The row builders
 * create their widgets under the form layout's parent, name them and return them for the caller to
 * read later. Several helpers install handlers that hold references to the form, data set or
 * control passed in, so those must outlive the handlers. Work on an open bill is tied to the form
 * state, with Append and Edit counting as entering.
 */
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"

#include "framework/forms/BillOpening.h"
#include "platform/ui/grid/GridColumns.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TvqDialog.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

// The position is both input and output: after the call it stands below the new table, ready for
// the next one. With y at 3000 and a table height of 1200 it becomes 3000 + 1200 + 500 = 4700; x
// stays.
void AddRebatesToPrint(print::TBillPrintTemplate& printTemplate, TDBGrid* grid, QPoint& at, const QString& view)
{
    print::TDataTableElement* rebates = printTemplate.AddGridTable(grid, at.x(), at.y(), QStringLiteral("返款信息"));
    rebates->SetTableName(view);
    rebates->FKName = QStringLiteral("BLNO");
    at.ry() += rebates->GetHeight() + 500;
}

TDayRangeEdits AddDayRangeRow(QFormLayout& rows, const QString& caption, const QString& fromName, const QString& toName,
                              TADOConnection* connection)
{
    return AddDayRangeRow(rows, new QLabel(caption, rows.parentWidget()), fromName, toName, connection);
}

// The label may be any widget, which lets AddDayPairChoice put a radio button in its place.
TDayRangeEdits AddDayRangeRow(QFormLayout& rows, QWidget* label, const QString& fromName, const QString& toName,
                              TADOConnection* connection)
{
    QWidget* parent = rows.parentWidget();
    TDayRangeEdits edits{new TDateEdit(parent), new TDateEdit(parent)};
    edits.from->setObjectName(fromName);
    edits.to->setObjectName(toName);
    // The day comes from the server, so a wrong clock on the workstation does not shift the range.
    // On the 15th it runs from the 1st to the 15th; on the 1st both edits show the same day.
    const QDate today = GetServerDateTime(connection).toQDateTime().date();
    edits.from->setDate(QDate(today.year(), today.month(), 1));
    edits.to->setDate(today);
    auto* line = new QHBoxLayout;
    line->addWidget(edits.from);
    line->addWidget(new QLabel(QStringLiteral("至"), parent));
    line->addWidget(edits.to);
    rows.addRow(label, line);
    return edits;
}

// Switches one range on and the other off. The range switched off also loses its dates, so they
// cannot linger in a query, and it comes back empty when chosen again.
void TDayPairChoice::Choose(bool chosenFirst) const
{
    // The pairs copy the range structures, but these hold pointers, so the calls below reach the
    // real edits.
    for (const auto& [days, on] : {std::pair{firstDays, chosenFirst}, {secondDays, !chosenFirst}}) {
        if (!on) {
            days.from->clearDate();
            days.to->clearDate();
        }
        days.from->setEnabled(on);
        days.to->setEnabled(on);
    }
}

// The radio buttons have fixed names and share the layout's parent. A second pair under that
// parent would repeat the names and, by Qt's automatic exclusivity, join the same group.
TDayPairChoice AddDayPairChoice(QFormLayout& rows, QObject& owner, const QString& firstCaption, const QString& firstFromName,
                                const QString& firstToName, const QString& secondCaption, const QString& secondFromName,
                                const QString& secondToName, TADOConnection* connection)
{
    QWidget* parent = rows.parentWidget();
    TDayPairChoice choice;
    choice.first = new QRadioButton(firstCaption, parent);
    choice.first->setObjectName(QStringLiteral("RadioButton1"));
    choice.firstDays = AddDayRangeRow(rows, choice.first, firstFromName, firstToName, connection);
    choice.second = new QRadioButton(secondCaption, parent);
    choice.second->setObjectName(QStringLiteral("RadioButton2"));
    choice.secondDays = AddDayRangeRow(rows, choice.second, secondFromName, secondToName, connection);
    // The choice is captured by value because the local one ends with this function. The
    // connections must therefore come after both ranges are filled in, or the copies would hold
    // missing edits.
    QObject::connect(choice.first, &QRadioButton::clicked, &owner, [choice] { choice.Choose(true); });
    QObject::connect(choice.second, &QRadioButton::clicked, &owner, [choice] { choice.Choose(false); });
    choice.first->setChecked(true);
    // setChecked does not emit clicked, so the first state is applied by hand; this also clears
    // the dates the second range was just given.
    choice.Choose(true);
    return choice;
}

void LinkVerificationColumn(TDBGrid* grid, TDataSet& list)
{
    if (!grid) return;
    // This assignment replaces any earlier click handler of the grid. The list is held by
    // reference and must live as long as the handler can be called.
    grid->OnCellClick = [&list](TColumn& column) {
        if (column.FieldName().compare(u"InvVerifyNo", Qt::CaseInsensitive) != 0 || !list.Active() || list.IsEmpty()) return;
        const TField& group = list.FieldByName(QStringLiteral("InvVerifyNo"));
        // A row without a verification number does nothing when clicked.
        if (!group.IsNull() && !group.AsString().trimmed().isEmpty())
            OpenBill(QStringLiteral("TBA003"), group.AsString().trimmed(), QStringLiteral("InvVerifyNo"));
    };
}

TDBGrid* AddGridPage(QTabWidget* pages, TDataSource* source, const QString& pageName, const QString& gridName, const QString& caption,
                     bool readOnly)
{
    auto* page = new QWidget(pages);
    page->setObjectName(pageName);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TDBGrid(page);
    grid->setObjectName(gridName);
    grid->SetDataSource(source);
    grid->SetReadOnly(readOnly);
    box->addWidget(grid);
    pages->addTab(page, caption);
    return grid;
}

// The layout must already be set on a widget; otherwise parentWidget() is null and the edit starts
// out without a parent. The other row builders here rely on the same thing.
QLineEdit* AddTextRow(QFormLayout& rows, const QString& caption, const QString& name)
{
    auto* edit = new QLineEdit(rows.parentWidget());
    edit->setObjectName(name);
    rows.addRow(caption, edit);
    return edit;
}

TSigleNaviTreeView* AddDepartmentTreeRow(QFormLayout& rows, const QString& caption, const QString& name)
{
    auto* departments = new TSigleNaviTreeView(rows.parentWidget());
    departments->setObjectName(name);
    departments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several departments can be ticked at once; OfferTickedDepartmentsStaff turns the ticks into
    // a staff filter.
    departments->SetMutilCheck(true);
    departments->SetSQL(QStringLiteral("SELECT DeptNo AS ID, DeptNm AS Name, UP AS PID, NoPath, ListSn FROM TAF066 ORDER BY NoPath"));
    departments->setMinimumHeight(90);
    rows.addRow(caption, departments);
    return departments;
}

TvqLookUpComboBox2* AddLookupRow(QFormLayout& rows, const QString& caption, const QString& name, const QString& dispatchCode)
{
    auto* combo = new TvqLookUpComboBox2(rows.parentWidget());
    combo->setObjectName(name);
    combo->setDispatchCode(dispatchCode);
    rows.addRow(caption, combo);
    return combo;
}

// Picks the lowest type code in use for the kind, with the type number settling ties so the result
// is repeatable. Returns null when the kind has no such type.
Variant FirstOperationType(TADOConnection& connection, const QString& kind)
{
    auto first = bills::openRows(connection, QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND "
                                                            "StopUseState = 1 ORDER BY OperationTypeCode, OperationTypeNo"),
                                 {{QStringLiteral("Kind"), kind}});
    return first->IsEmpty() ? Variant::null() : first->Fields(0).Value();
}

// Writes straight into the current record, so the data set must already be in an inserting or
// editing state. An empty handler leaves the people and department fields alone, and a null
// connection leaves the operation type alone.
void FillOperatorBillDefaults(TDataSet& master, const QString& kind, const QString& handler, TADOConnection* connection)
{
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(kind);
    master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    master.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    if (!handler.isEmpty()) {
        master.FieldByName(QStringLiteral("RecManNo")).SetValue(handler);
        // A bill requested by an employee is his department's.
        if (master.FindField(QStringLiteral("OperationEmpNo"))) {
            const Variant dept = GetEmpDeptNo(handler);
            // The department is written before the employee, because a handler from
            // ClearStaffOnDepartmentChange on these fields would wipe an employee set first.
            // Without a department the employee stays unset.
            master.FieldByName(QStringLiteral("DeptNo")).SetValue(dept);
            if (!dept.isNull()) master.FieldByName(QStringLiteral("OperationEmpNo")).SetValue(handler);
        }
    }
    if (connection) master.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(FirstOperationType(*connection, kind));
}

void FillNewOperatorBill(TvqRootForm& form, TDataSet& master, const QString& kind)
{
    TADOConnection* conn = form.DataModule() ? &form.DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    master.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    // Uses the same clock reading as RecDt, so the two fields cannot fall on different days around
    // midnight.
    master.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    FillOperatorBillDefaults(master, kind, form.DataModule() ? form.DataModule()->LoginInfo.HandlerNo : QString(), conn);
}

// Starts a new bill, runs the dialog over it and returns true only for mrOk; any other answer
// cancels the bill again.
bool AppendThroughDialog(TvqBaseInputForm& form, TvqDialog& dialog, const std::function<void()>& prepare,
                         const std::function<int(TvqDialog&)>& run)
{
    TAction* append = form.Action(QStringLiteral("actAppend"));
    // Stops before the dialog if the action is missing, does not execute, or leaves the form in a
    // state other than Append.
    if (!append || !append->Execute() || form.GetFormState() != FormStates::Append) return false;
    // Runs when the new bill already exists but before the dialog is shown, so it can set up the
    // dialog from the bill.
    if (prepare) prepare();
    int answer = mrNone;
    {
        // The form's list keeps still while the dialog runs: a move in it would load another bill over the new one.
        auto quietList = form.datasetResult.AfterScroll.suspend();
        answer = run ? run(dialog) : dialog.ShowModal();
    }
    if (answer == mrOk) return true;
    form.Cancel(false);
    return false;
}

// Returns the ticked bills, or the current row's bill when nothing is ticked. Duplicates stay: two
// ticked rows with the same BlNo give it twice.
QStringList ChosenBillNumbers(TvqQueryInputForm& form)
{
    QStringList bills;
    TDataSet& list = form.datasetResult;
    if (!list.Active() || list.IsEmpty()) return bills;
    const QString key = form.ResultKeyField();
    TDataSet rows;
    // Walking a clone leaves the current row of the visible list where it is.
    rows.Clone(list);
    if (form.Marks().Ticked() > 0)
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (form.Marks().IsTicked(rows.FieldByName(key).AsString())) bills << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        }
    else
        bills << list.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // Qt treats null and empty strings as equal, so this also drops numbers that were only spaces.
    bills.removeAll(QString());
    return bills;
}

void OfferDepartmentStaff(QWidget* staff, TvqBaseInputForm& form, TDataSet& master, const QString& deptField)
{
    if (!staff) return;
    new TDepartmentStaffOffer(*staff, form, [&form, &master, deptField]() -> std::optional<QString> {
        const bool entering = form.GetFormState() == FormStates::Append || form.GetFormState() == FormStates::Edit;
        // No value means the form is not entering a bill, which is kept apart from the empty
        // string returned below for a bill without a department.
        if (!entering || !master.Active()) return std::nullopt;
        const TField* dept = master.FindField(deptField);
        return dept && !dept->IsNull() ? dept->AsString() : QString();
    });
}

// The department field must exist when this is called, while the staff field is looked up on each
// change. The connection goes back to the caller.
Event<TField&>::Connection ClearStaffOnDepartmentChange(TvqBaseInputForm& form, TDataSet& master, const QString& deptField,
                                                        const QString& staffField)
{
    return master.FieldByName(deptField).OnChange.connect([&form, &master, staffField](TField&) {
        // Changes outside entry, such as those made while a bill is only being shown, leave the
        // staff field untouched.
        if (form.GetFormState() == FormStates::Append || form.GetFormState() == FormStates::Edit) master.FieldByName(staffField).Clear();
    });
}

void OfferTickedDepartmentsStaff(TvqLookUpComboBox2& staff, TvqRootForm& form, TSigleNaviTreeView& departments)
{
    new TDepartmentStaffOffer(
        staff, [&form]() -> TADOConnection* { return form.DataModule() ? &form.DataModule()->DBConn : nullptr; },
        [&departments](TADOConnection& connection) -> std::optional<QString> {
            // With no department ticked there is nothing to filter by, so no value is returned
            // instead of a condition.
            if (departments.GetValues().isEmpty()) return std::nullopt;
            return DepartmentStaffFilter(connection, departments.GetCondition(QStringLiteral("DeptNo"), QStringLiteral("DeptNo"),
                                                                              QStringLiteral("NoPath"), QStringLiteral("TAF066")));
        });
}

void OfferChosenCompaniesDepots(TvqLookUpComboBox2& depots, TvqLookUpComboBox2& companies)
{
    QObject::connect(&companies, &TvqLookUpComboBox2::VQOnChange, &depots, [&depots, &companies] {
        // The depot chosen so far may belong to a company no longer selected, so it is cleared on
        // every change.
        depots.SetValue(QString());
        QStringList terms;
        // Companies 01 and 02 give one AscrpComNo term each, joined by OR. With no company the
        // list of terms is empty and the filter is switched off below.
        for (const QString& company : ChosenLookupKeys(&companies)) terms << QStringLiteral("AscrpComNo = %1").arg(sql::quotedLiteral(company));
        depots.setFilter(terms.join(QStringLiteral(" OR ")));
        depots.setFiltered(!terms.isEmpty());
    });
}

void LabelUnnamedFields(TDataSet& dataSet, std::span<const FieldCaption> captions)
{
    // A label that differs from the field name was set on purpose elsewhere and is kept; fields
    // absent from the data set are skipped.
    for (const auto& [field, caption] : captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(caption));
}

// Wraps the form's delete-line action with an extra condition. The new handler captures this
// object, so the guard must live as long as the action can run.
TLineDeleteGuard::TLineDeleteGuard(TvqBaseInputForm& form, std::function<bool()> allowed)
    : m_form(form), m_allowed(std::move(allowed))
{
    m_moved = form.datasetDetail.AfterScroll.connect([this](TDataSet&) { Refresh(); });
    if (TAction* drop = form.Action(QStringLiteral("actDeleteDetail"))) {
        // The old handler is copied before it is replaced, otherwise the wrapper would call
        // itself. A second guard on the same form wraps the first, and both conditions then have
        // to hold.
        const std::function<void(TAction*)> deleteLine = drop->OnExecute;
        drop->OnExecute = [this, deleteLine](TAction* a) {
            // Asked again at execution, since the enabled state dates from the last Refresh and
            // the answer may have changed since.
            if (m_allowed() && deleteLine) deleteLine(a);
        };
    }
}

void TLineDeleteGuard::Refresh()
{
    TAction* drop = m_form.Action(QStringLiteral("actDeleteDetail"));
    if (!drop) return;
    const uint8_t state = m_form.GetFormState();
    TDataSet& lines = m_form.datasetDetail;
    // The condition of the caller comes last, so it is asked only when the form is entering, a
    // line exists and the grid is not locked.
    drop->setEnabled((state == FormStates::Append || state == FormStates::Edit) && lines.Active() && !lines.IsEmpty() &&
                     !(m_form.DetailGrid() && m_form.IsGridLocked(*m_form.DetailGrid())) && m_allowed());
}

// Joins the IDs of the loaded rows into the filter text, each followed by a comma: 3, 7 and 9 give
// "3,7,9,". The rows need an ID field, and the walk goes over a clone.
void KeepLoadedKeys(TADODataSet& rows)
{
    QString ids;
    TDataSet view;
    view.Clone(rows);
    for (view.First(); !view.Eof(); view.Next()) ids += view.FieldByName(QStringLiteral("ID")).AsString() + u',';
    rows.SetFilter(ids);
}

bool OpenBillRows(TvqRootForm& form, TADODataSet& rows, const QString& table, const QString& kind, const QString& billNo,
                  const QString& extraColumns)
{
    // Closed first, so a form without a data module leaves the rows closed and not showing the
    // previous bill.
    rows.Close();
    if (!form.DataModule()) return false;
    rows.SetConnection(&form.DataModule()->DBConn);
    // The extra columns follow the asterisk directly and must start with a comma, as in ", 0 AS
    // Mark". Table and columns enter as SQL text, while kind and number are bound as parameters.
    rows.SetCommandText(QStringLiteral("SELECT *%2 FROM %1 WHERE BlKindNo = :BlKindNo AND BlNo = :BlNo ORDER BY RowNo").arg(table, extraColumns));
    rows.Parameters().ParamByName(QStringLiteral("BlKindNo")).SetValue(Variant(kind));
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(billNo));
    rows.Open();
    // Has to follow Open, as it reads the rows just loaded. The result is true even when the bill
    // has no rows.
    KeepLoadedKeys(rows);
    return true;
}

} // namespace orvia::modules::purchasing
