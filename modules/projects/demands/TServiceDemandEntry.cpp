/*
 * Adds entry aids to the demand form's single-record panel: phone, summary, time pickers, a
 * submitter choice, and dialogs for the description and the unit faults. The constructor builds
 * the controls and hooks the datasets; each opening of the master runs attachTo, which hooks the
 * columns and fills the controls. From then on data travels through the record: dialogs and
 * pickers write columns, and the columns' change events refresh phone, summary, lookups and times.
 * The dialogs and pickers write only while entering(record) holds. The flag m_loadingTimes keeps a
 * picker and its column from answering each other.
 */
#include "modules/projects/demands/TServiceDemandEntry.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TvqDialog.h"
#include "modules/projects/common/CustomerLookups.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/templates/TTAF187Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QTextEdit>
#include <QTimeEdit>

namespace orvia::modules::projects {

namespace {

// A time of day alone, on the calendar's zero day as the close-time dialog keeps it; midnight is none.
Variant timeOfDay(QTime t)
{
    // 08:30:00 becomes 1899-12-30 08:30:00, while 00:00:00 becomes null, so a stored midnight
    // cannot be told from no time given.
    return t == QTime(0, 0) ? Variant::null() : Variant(DateTime::fromParts(1899, 12, 30, t.hour(), t.minute(), t.second()));
}

} // namespace

TServiceDemandEntry::TServiceDemandEntry(TTDF005Form& form) : m_form(form)
{
    auto* layout = qobject_cast<QFormLayout*>(form.panSingleTable()->layout());
    Phone = new QLineEdit(form.panSingleTable());
    Phone->setObjectName(QStringLiteral("edtTELNo"));
    Phone->setReadOnly(true);
    Summary = new QTextEdit(form.panSingleTable());
    Summary->setObjectName(QStringLiteral("SummaryBox"));
    Summary->setReadOnly(true);
    Summary->setMinimumHeight(90);
    // Without a form layout the panel gets no extra rows, buttons or pickers and TimePickers stays
    // empty. Phone and Summary exist either way as children of the panel, so the methods that fill
    // them need no layout.
    if (layout) {
        layout->addRow(QStringLiteral("联系电话:"), Phone);
        layout->addRow(Summary);
        addSubmitterButton(*layout);
        addTimePickers(*layout);
        addMiddleToggles(*layout);
    }
    // Must follow the pickers and toggles: it hides the panels that besideControl has put around
    // StartDt and EndDt and decides which of the two buttons is seen.
    ShowMiddleRows(false);
    ActDescribe = form.ActionList()->addAction(QStringLiteral("ActDescribe"), QStringLiteral("服务描述"));
    ActDescribe->OnExecute = [this](TAction*) { Describe(); };
    ActFaults = form.ActionList()->addAction(QStringLiteral("ActFaults"), QStringLiteral("设备故障描述"));
    ActFaults->OnExecute = [this](TAction*) { DescribeFaults(); };
    ActAppendTemplate = form.ActionList()->addAction(QStringLiteral("ActAppendTemplate"), QStringLiteral("服务描述:"));
    ActAppendTemplate->setToolTip(QStringLiteral("格式"));
    ActAppendTemplate->OnExecute = [this](TAction*) { AppendTemplate(); };
    // A department or person made from its lookup belongs to the customer (and department) chosen:
    // the new-record form is opened on them.
    const auto presetFor = [this](const char* lookup, bool withDept) {
        auto* box = qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QLatin1String(lookup)));
        if (!box) return;
        // The record is read when the new-record form is about to open, not when the hook is set,
        // so the preset follows the current choice. Customer 12 with department 5 gives "12;5" for
        // a person and "12" for a department; without a customer no preset is sent.
        box->OnBeforeNewForm = [this, withDept](QWidget* made) {
            auto* rows = qobject_cast<TvqBaseCustomizeTableForm*>(made);
            const TDataSet& record = m_form.datasetMaster;
            const QString customer = textOf(record, "ExteriorUnitNo"), dept = textOf(record, "CustDeptNo");
            if (rows && !customer.isEmpty()) rows->WMOpenForUnit(withDept && !dept.isEmpty() ? customer + u';' + dept : customer);
        };
    };
    presetFor("CustDeptNo", false);
    presetFor("CustManNo", true);
    // The columns are hooked on opening because attachTo looks them up in the opened set; a column
    // the set lacks is passed over.
    form.datasetMaster.AfterOpen.add([this](TDataSet& master) { attachTo(master); });
    for (auto* event : {&form.datasetDetail.AfterPost, &form.datasetDetail.AfterDelete, &form.datasetDetail.AfterOpen})
        event->add([this](TDataSet&) { RebuildSummary(); });
}

// Links the columns to the controls that depend on them. The three calls at the end bring lookups,
// phone, summary and pickers in line with the record just opened, before any column has changed.
void TServiceDemandEntry::attachTo(TDataSet& master)
{
    if (TField* f = master.FindField(QStringLiteral("ExteriorUnitNo"))) f->OnChange.add([this](TField&) { FollowCustomer(true); });
    if (TField* f = master.FindField(QStringLiteral("CustDeptNo"))) f->OnChange.add([this](TField&) { FollowCustomer(false); });
    if (TField* f = master.FindField(QStringLiteral("CustManNo"))) f->OnChange.add([this](TField&) { ShowPhone(); });
    if (TField* f = master.FindField(QStringLiteral("ProjDescr"))) f->OnChange.add([this](TField&) { RebuildSummary(); });
    for (const TimePicker& p : TimePickers)
        if (TField* f = master.FindField(QLatin1String(p.time)))
            f->OnChange.add([this, edit = p.edit](TField& at) {
                // This is the column's half of the link. When the picker itself wrote the column
                // the flag is already set and nothing is left to do; otherwise the flag is set
                // here, so that setTime does not write the same value back.
                if (m_loadingTimes) return;
                const QScopedValueRollback<bool> quiet(m_loadingTimes, true);
                edit->setTime(at.IsNull() ? QTime(0, 0) : at.AsDateTime().time());
            });
    // The submitter brings his department; a department narrows the submitters.
    if (TField* f = master.FindField(QStringLiteral("PutInManNo")))
        f->OnChange.add([this](TField& man) {
            TDataSet& record = m_form.datasetMaster;
            if (!entering(record) || man.IsNull() || man.AsString().trimmed().isEmpty()) return;
            // An employee for whom no department is found leaves PutInDeptNo as it was. A
            // department that is found goes into the column, whose own handler below then narrows
            // the list of submitters to it.
            const Variant dept = GetEmpDeptNo(man.AsString().trimmed());
            if (!dept.isNull() && !dept.toString().trimmed().isEmpty()) record.FieldByName(QStringLiteral("PutInDeptNo")).SetValue(Variant(dept.toString().trimmed()));
        });
    if (TField* f = master.FindField(QStringLiteral("PutInDeptNo")))
        f->OnChange.add([this](TField& dept) {
            auto* men = qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("PutInManNo")));
            if (!men) return;
            const QString no = dept.IsNull() ? QString() : dept.AsString().trimmed();
            // The number is quoted as an SQL literal, so its characters cannot change the
            // condition. An empty department clears the filter text and switches filtering off,
            // which lifts the narrowing.
            men->SetFilter(no.isEmpty() ? QString() : QStringLiteral("DeptNo=%1").arg(sql::quotedLiteral(no)));
            men->SetFiltered(!no.isEmpty());
        });
    FollowCustomer(false);
    RebuildSummary();
    LoadTimes();
}

// Edits ProjDescr in a memo of its own. An empty description starts from the template, which
// reaches the record only when the answer is mrOk. Text made of blanks alone is stored as null,
// other text untrimmed. RunDescription, when set, gives the answer in place of the modal window.
void TServiceDemandEntry::Describe()
{
    TDataSet& record = m_form.datasetMaster;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !entering(record)) return;
    TvqDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("DescribeDialog"));
    dialog.setWindowTitle(QStringLiteral("需求描述"));
    auto* memo = new QPlainTextEdit(dialog.ClientArea());
    memo->setObjectName(QStringLiteral("DescrMemo"));
    auto* column = new QVBoxLayout(dialog.ClientArea());
    column->addWidget(memo);
    const QString now = textOf(record, "ProjDescr");
    memo->setPlainText(!now.isEmpty() ? now : templateText());
    QObject::connect(dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrOk); });
    dialog.SetModalSize(QPoint(400, 360));
    const int answer = RunDescription ? RunDescription(dialog, *memo) : dialog.ShowModal();
    if (answer != mrOk) return;
    const QString text = memo->toPlainText();
    record.FieldByName(QStringLiteral("ProjDescr")).SetValue(text.trimmed().isEmpty() ? Variant::null() : Variant(text));
    RebuildSummary();
}

// Lets the user pick one customer with registered equipment and writes it to ExteriorUnitNo.
// Returns false when nothing is picked, and then hasFreeUnits keeps the value the caller gave it.
bool TServiceDemandEntry::pickCustomer(bool& hasFreeUnits)
{
    TvqDM* dm = m_form.DataModule();
    TDataSet& record = m_form.datasetMaster;
    // A unit is free when no open demand other than this record holds it.
    const QString freeUnit = QStringLiteral(
        "EXISTS (SELECT 1 FROM TBD009 S INNER JOIN TBD007 R ON R.EquipmentRegNo = S.EquipmentRegNo WHERE R.UserNo = U.CAUnitNo "
        "AND COALESCE(S.StopUseState, 1) = 1 AND NOT EXISTS (SELECT 1 FROM TAD020 A INNER JOIN TDF005 D ON D.ProjNo = A.ProjNo "
        "WHERE A.EquipmentSysNo = S.EquipmentSysNo AND D.BlProcStateNo = 'REA' AND D.ProjNo <> :No))");
    // A new record is offered only customers with a free unit. For an existing record the others
    // are listed too, with FreeUnits 0, and the caller acts on that mark. In the query a null
    // StopUseState counts as 1, and a null CAUnitTypeNo does not shut a customer out.
    const bool appending = record.State() == dsInsert;
    auto customers = bills::openRows(
        dm->DBConn,
        QStringLiteral("SELECT U.CAUnitNo AS ID, U.CAUnitCode AS Code, U.CAUnitNm AS Name, CASE WHEN %1 THEN 1 ELSE 0 END AS FreeUnits "
                       "FROM TAF071 U WHERE COALESCE(U.CAUnitTypeNo, '') <> '2' "
                       "AND EXISTS (SELECT 1 FROM TBD007 R WHERE R.UserNo = U.CAUnitNo)%2 ORDER BY U.CAUnitCode, U.CAUnitNm")
            .arg(freeUnit, appending ? QStringLiteral(" AND ") + freeUnit : QString()),
        {{QStringLiteral("No"), Variant(textOf(record, "ProjNo"))}});
    TPickDialog dialog(&m_form);
    TLookupSelectRequest& request = dialog.request;
    // The request takes a bare pointer, so the customer rows must outlive the dialog. They are
    // declared before it and therefore destroyed after it.
    request.source = customers.get();
    request.keyField = QStringLiteral("ID");
    request.codeField = QStringLiteral("Code");
    request.nameField = QStringLiteral("Name");
    request.multiple = false;
    request.canAppend = false;
    request.displayFields = {QStringLiteral("Code,编码"), QStringLiteral("Name,名称")};
    dialog.Prepare();
    const int answer = RunCustomerPicker ? RunCustomerPicker(dialog) : dialog.exec();
    if (answer != QDialog::Accepted || dialog.SelectedIds.isEmpty()) return false;
    const QString chosen = dialog.SelectedIds.first();
    record.FieldByName(QStringLiteral("ExteriorUnitNo")).SetValue(Variant(chosen));
    // The current row need not be the chosen one after the dialog, so the customer is looked up
    // again before FreeUnits is read. A customer not found counts as having no free unit.
    hasFreeUnits = customers->Locate(QStringLiteral("ID"), Variant(chosen)) && customers->FieldByName(QStringLiteral("FreeUnits")).AsInteger() == 1;
    return true;
}

// Sees to the demand's units first, then edits their FailDescr row by row in a dialog. Typing is
// posted to the detail rows at once, so a cancel has to write the earlier texts back; it does not
// undo a choice of units. The detail set must be open.
void TServiceDemandEntry::DescribeFaults()
{
    TDataSet& record = m_form.datasetMaster;
    TDataSet& rows = m_form.datasetDetail;
    if (!m_form.DataModule() || !entering(record) || !rows.Active()) return;
    bool offerUnits = true;
    if (rows.IsEmpty()) {
        const QString customer = textOf(record, "ExteriorUnitNo");
        // An empty number and "-1" both count as no customer, and then one is asked for before the
        // units.
        if (!customer.isEmpty() && customer != u"-1") {
            m_form.SelectFaultEquipment();
        } else {
            // offerUnits starts true and changes only when a customer is picked. A cancelled
            // customer choice therefore still leads to the unit choice, while a picked customer
            // with FreeUnits 0 skips it. The same flag later hides the dialog's own button for
            // choosing units.
            const bool picked = pickCustomer(offerUnits);
            // A customer without a free unit has none to choose.
            if (!picked || offerUnits) m_form.SelectFaultEquipment();
        }
    }
    // An edit under way is posted before the walk, so its text is among the values that a cancel
    // gives back.
    if (rows.State() != dsBrowse) rows.Post();
    // What the rows said before, given back on "取消".
    std::vector<std::pair<TBookmark, Variant>> before;
    for (rows.First(); !rows.Eof(); rows.Next()) before.emplace_back(rows.GetBookmark(), rows.FieldByName(QStringLiteral("FailDescr")).Value());
    rows.First();

    TvqDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("FaultsDialog"));
    dialog.setWindowTitle(QStringLiteral("设备故障描述"));
    auto* line = new QHBoxLayout(dialog.ClientArea());
    auto* grid = new TDBGrid(dialog.ClientArea());
    grid->setObjectName(QStringLiteral("GridFaultRows"));
    grid->SetReadOnly(true);
    grid->SetDataSet(&rows);
    grid->setFixedWidth(350);
    line->addWidget(grid);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("故障描述"), dialog.ClientArea()));
    auto* memo = new QPlainTextEdit(dialog.ClientArea());
    memo->setObjectName(QStringLiteral("FaultMemo"));
    side->addWidget(memo, 1);
    line->addLayout(side, 1);
    // Set while load fills the memo. Without it, moving to another row would look like typing, and
    // the text just read would be posted back to the row.
    bool loading = false;
    const auto load = [&] {
        const QScopedValueRollback<bool> quiet(loading, true);
        memo->setPlainText(rows.IsEmpty() ? QString() : textOf(rows, "FailDescr"));
        memo->setEnabled(!rows.IsEmpty());
    };
    // The memo is the current row's description.
    const auto scrolled = rows.AfterScroll.add([&](TDataSet&) { load(); });
    QObject::connect(memo, &QPlainTextEdit::textChanged, &dialog, [&] {
        if (loading || rows.IsEmpty()) return;
        // Each change of the text is a whole edit and post. The row is back in browse state
        // between keystrokes, which RebuildSummary requires, and the AfterPost hook from the
        // constructor keeps the summary up with the typing.
        if (rows.State() == dsBrowse) rows.Edit();
        const QString text = memo->toPlainText();
        rows.FieldByName(QStringLiteral("FailDescr")).SetValue(text.trimmed().isEmpty() ? Variant::null() : Variant(text));
        rows.Post();
    });
    load();
    QPushButton* choose = dialog.AddButton(QStringLiteral("btnSelectEquipment"), QStringLiteral("选择故障设备"));
    choose->setVisible(offerUnits);
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        m_form.SelectFaultEquipment();
        // The choice may have added or removed rows, so the dialog starts again at the first one.
        // load is called directly so that the memo's text and enabled state are right even if
        // First raises no scroll event, as with an empty set.
        rows.First();
        load();
    });
    QObject::connect(dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrOk); });
    QObject::connect(dialog.AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, &dialog,
                     [&dialog] { dialog.setModalResult(mrCancel); });
    dialog.SetModalSize(QPoint(680, 360));
    const int answer = RunFaultsDialog ? RunFaultsDialog(dialog, *memo) : dialog.ShowModal();
    // The handler refers to memo and loading, which are local to this method. It has to go before
    // they do, and before the restore below moves through the rows. The grid lets go of the rows
    // for the same reason.
    rows.AfterScroll.remove(scrolled);
    grid->SetDataSet(nullptr);
    if (rows.State() != dsBrowse) rows.Post();
    // Any answer but mrOk puts the saved texts back. Rows taken out during the dialog fail
    // BookmarkValid and are skipped; rows added in it have no saved text and keep what they hold.
    if (answer != mrOk)
        for (const auto& [at, text] : before) {
            if (!rows.BookmarkValid(at)) continue;
            rows.GotoBookmark(at);
            rows.Edit();
            rows.FieldByName(QStringLiteral("FailDescr")).SetValue(text);
            rows.Post();
        }
    RebuildSummary();
}

// Without a data module the text is empty: Describe then opens an empty memo and AppendTemplate
// leaves the record alone.
QString TServiceDemandEntry::templateText() const
{
    TvqDM* dm = m_form.DataModule();
    return dm ? TTAF187Form::TemplateText(dm->DBConn, QStringLiteral("1"), QStringLiteral("服务描述")) : QString();
}

void TServiceDemandEntry::AppendTemplate()
{
    TDataSet& record = m_form.datasetMaster;
    if (!entering(record)) return;
    const QString format = templateText(), now = textOf(record, "ProjDescr");
    if (format.isEmpty()) return;
    // The template goes below what is there: "A" with template "B" becomes "A", a line break and
    // "B", while an empty description becomes "B" alone. Repeated calls add it again.
    record.FieldByName(QStringLiteral("ProjDescr")).SetValue(Variant(now.isEmpty() ? format : now + QStringLiteral("\r\n") + format));
}

// Moves a control from its form row into a panel in the same row and returns the panel's layout,
// so that a button or picker can be put beside it. Returns null when the control is missing or not
// placed in the form layout, and the callers then add nothing.
QHBoxLayout* TServiceDemandEntry::besideControl(QFormLayout& layout, QWidget* control)
{
    int row = -1;
    QFormLayout::ItemRole role{};
    if (control) layout.getWidgetPosition(control, &row, &role);
    if (row < 0) return nullptr;
    auto* both = new QWidget(m_form.panSingleTable());
    both->setObjectName(QStringLiteral("pan") + control->objectName());
    auto* line = new QHBoxLayout(both);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    // The field cell must be emptied first, because QFormLayout does not put a widget into an
    // occupied cell. The row and its label stay in place, so the panel takes over the same label.
    layout.removeWidget(control);
    control->setParent(both);
    line->addWidget(control, 1);
    layout.setWidget(row, QFormLayout::FieldRole, both);
    return line;
}

void TServiceDemandEntry::addSubmitterButton(QFormLayout& layout)
{
    QHBoxLayout* line = besideControl(layout, m_form.MasterControl(QStringLiteral("PutInManNo")));
    if (!line) return;
    QWidget* both = line->parentWidget();
    PickSubmitter = new QToolButton(both);
    PickSubmitter->setObjectName(QStringLiteral("btnPutInMan"));
    PickSubmitter->setText(QStringLiteral("..."));
    line->addWidget(PickSubmitter);
    QObject::connect(PickSubmitter, &QToolButton::clicked, both, [this] { ChooseSubmitter(); });
}

void TServiceDemandEntry::addTimePickers(QFormLayout& layout)
{
    // The first name of a pair finds the row by its day control; the second is the time column the
    // picker edits. A day without a control gets no picker, and the loop goes on with the next.
    for (const auto& [day, time] : {std::pair{"PutInDt", "PutInTime"}, {"ExpecCompDt", "ExpecCompTime"}, {"StartDt", "StartTime"},
                                    {"EndDt", "EndTime"}}) {
        QHBoxLayout* line = besideControl(layout, m_form.MasterControl(QLatin1String(day)));
        if (!line) continue;
        auto* edit = new QTimeEdit(line->parentWidget());
        edit->setObjectName(QStringLiteral("dtp") + QLatin1String(time));
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        edit->setMinimumTime(QTime(0, 0));
        // Qt shows the special text at the minimum value, so 00:00:00 appears blank. That matches
        // timeOfDay, which stores this value as null.
        edit->setSpecialValueText(QStringLiteral(" "));
        line->addWidget(edit);
        TimePickers.push_back({day, time, edit});
        // What the picker shows is the record's: a change goes to the column at once.
        QObject::connect(edit, &QTimeEdit::timeChanged, edit, [this, field = QString::fromLatin1(time)](QTime t) {
            TDataSet& record = m_form.datasetMaster;
            // This is the picker's half of the link. A set flag means the change came from
            // LoadTimes or from the column, not from the user, and must not be written. Setting it
            // for the write keeps the column's handler from setting the picker again.
            if (m_loadingTimes || !record.Active() || !entering(record)) return;
            const QScopedValueRollback<bool> quiet(m_loadingTimes, true);
            record.FieldByName(field).SetValue(timeOfDay(t));
        });
    }
}

// The column name is matched without regard to case. The result is null when no picker was made
// for the column, so callers have to test it.
QTimeEdit* TServiceDemandEntry::TimePickerOf(const QString& timeField) const
{
    for (const TimePicker& p : TimePickers)
        if (timeField.compare(QLatin1String(p.time), Qt::CaseInsensitive) == 0) return p.edit;
    return nullptr;
}

// Shows the record's times with the flag held throughout, so that filling the pickers writes
// nothing back. A closed or empty set, a lacking column and a null value all show as 00:00:00,
// that is, blank.
void TServiceDemandEntry::LoadTimes()
{
    const QScopedValueRollback<bool> quiet(m_loadingTimes, true);
    const TDataSet& record = m_form.datasetMaster;
    for (const TimePicker& p : TimePickers) {
        const TField* f = record.Active() && !record.IsEmpty() ? record.FindField(QLatin1String(p.time)) : nullptr;
        p.edit->setTime(f && !f->IsNull() ? f->AsDateTime().time() : QTime(0, 0));
    }
}

// Unlike LoadTimes this does not set the flag, so a picker that changes also writes its column
// while the record is being entered: cleared ones store null, and a submission at 09:15:20 stores
// that time in PutInTime. A picker already at 00:00:00 signals no change and leaves its column
// alone.
void TServiceDemandEntry::ClearTimes(const DateTime& submitted)
{
    for (const TimePicker& p : TimePickers) p.edit->setTime(QTime(0, 0));
    if (QTimeEdit* submission = TimePickerOf(QStringLiteral("PutInTime"))) submission->setTime(submitted.time());
}

void TServiceDemandEntry::ChooseSubmitter()
{
    TDataSet& record = m_form.datasetMaster;
    TvqDM* dm = m_form.DataModule();
    if (!dm || !entering(record)) return;
    // The outer joins keep employees who have no TAF183 row with StopUseState 1; their department
    // columns are empty. An employee with two such rows is listed twice under the same ID.
    auto employees = bills::openRows(
        dm->DBConn, QStringLiteral("SELECT E.EmpNo AS ID, E.EmpCode AS Code, E.EmpNm AS Name, D.DeptNm, D.NamePath, E.GH, E.StopUseState, "
                                   "P.DeptNo FROM TAF074 E LEFT OUTER JOIN TAF183 P ON P.EmpNo = E.EmpNo AND P.StopUseState = 1 "
                                   "LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo ORDER BY E.EmpCode"));
    TPickDialog dialog(&m_form);
    dialog.SetDefinitionName(QStringLiteral("TvqEmpPlus"));
    TLookupSelectRequest& request = dialog.request;
    request.source = employees.get();
    request.keyField = QStringLiteral("ID");
    request.codeField = QStringLiteral("Code");
    request.nameField = QStringLiteral("Name");
    request.multiple = false;
    request.canAppend = false;
    request.displayFields = {QStringLiteral("Code,编码"), QStringLiteral("Name,姓名"), QStringLiteral("DeptNm,部门"),
                             QStringLiteral("NamePath,部门路径")};
    const QString now = textOf(record, "PutInManNo");
    if (!now.isEmpty()) request.selectedIds = {now};
    dialog.Prepare();
    const int answer = RunSubmitterDialog ? RunSubmitterDialog(dialog) : dialog.exec();
    if (answer != QDialog::Accepted || dialog.SelectedIds.isEmpty()) return;
    // Only the person is written here. The PutInManNo handler from attachTo brings the department.
    record.FieldByName(QStringLiteral("PutInManNo")).SetValue(Variant(dialog.SelectedIds.first()));
}

void TServiceDemandEntry::addMiddleToggles(QFormLayout& layout)
{
    auto* toggles = new QWidget(m_form.panSingleTable());
    toggles->setObjectName(QStringLiteral("panMiddleToggles"));
    auto* line = new QHBoxLayout(toggles);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    ShowMore = new QToolButton(toggles);
    ShowMore->setObjectName(QStringLiteral("btnShowMiddle"));
    ShowMore->setText(QStringLiteral("√"));
    HideMore = new QToolButton(toggles);
    HideMore->setObjectName(QStringLiteral("btnHideMiddle"));
    HideMore->setText(QStringLiteral("x"));
    line->addWidget(ShowMore);
    line->addWidget(HideMore);
    // Above the middle rows, at the top rows' right edge.
    int at = layout.rowCount();
    if (QWidget* start = m_form.MasterControl(QStringLiteral("StartDt"))) {
        QFormLayout::ItemRole role{};
        layout.getWidgetPosition(start, &at, &role);
        if (at < 0) at = layout.rowCount();
    }
    layout.insertRow(at, toggles);
    QObject::connect(ShowMore, &QToolButton::clicked, toggles, [this] { ShowMiddleRows(true); });
    QObject::connect(HideMore, &QToolButton::clicked, toggles, [this] { ShowMiddleRows(false); });
}

// Shows or hides the rows of StartDt, EndDt and RegManNo and swaps the two buttons, so that just
// the one that applies is seen. Hidden rows keep their controls, and their pickers go on being
// loaded and cleared.
void TServiceDemandEntry::ShowMiddleRows(bool shown)
{
    m_middleShown = shown;
    if (auto* layout = qobject_cast<QFormLayout*>(m_form.panSingleTable()->layout()))
        for (const char* name : {"StartDt", "EndDt", "RegManNo"})
            if (QWidget* control = m_form.MasterControl(QLatin1String(name)))
                // A control that shares its row with a picker sits in the row's own panel.
                layout->setRowVisible(control->parentWidget() == m_form.panSingleTable() ? control : control->parentWidget(), shown);
    // The buttons are missing when the panel has no form layout, yet the constructor calls this
    // method in that case too.
    if (ShowMore) ShowMore->setVisible(!shown);
    if (HideMore) HideMore->setVisible(shown);
}

// Fits the form to a service demand or an installation bill. Both cases are set in full, so a call
// with the other value switches back. A demand uses phrase 10016 for the window title and the
// number's label; an installation bill has 10035 for the title and 10034 for the label.
void TServiceDemandEntry::ApplyLayout(bool installation)
{
    const QString kind = m_form.GetPhrase(installation ? 10035 : 10016);
    // An installation bill lists its units in the dialog in place of a description.
    if (ActDescribe) ActDescribe->setVisible(!installation);
    if (ActFaults) ActFaults->setVisible(!installation);
    if (QWidget* dialog = m_form.InputDialog()) dialog->setWindowTitle(kind + u'_' + m_form.GetPhrase(10033));
    if (auto* layout = qobject_cast<QFormLayout*>(m_form.panSingleTable()->layout()))
        if (QWidget* number = m_form.MasterControl(QStringLiteral("ProjNo")))
            if (auto* label = qobject_cast<QLabel*>(layout->labelForField(number)))
                label->setText(m_form.GetPhrase(installation ? 10034 : 10016) + u':');
}

void TServiceDemandEntry::FollowCustomer(bool clearChoices)
{
    TDataSet& record = m_form.datasetMaster;
    if (!record.Active()) return;
    // Another customer's department and person are not this one's.
    if (clearChoices && entering(record) && !textOf(record, "ExteriorUnitNo").isEmpty()) Phone->clear();
    FollowCustomerLookups(record, QStringLiteral("ExteriorUnitNo"), qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("CustDeptNo"))),
                          qobject_cast<TvqDBLookUpComboBox2*>(m_form.MasterControl(QStringLiteral("CustManNo"))));
    // Comes after the lookups have followed the customer, so that the phone is read for the person
    // the record holds by then.
    ShowPhone();
}

// Looks up the phone of the record's CustManNo. The office number goes first and the mobile number
// is shown only when that is empty; a person without a TAD007 row leaves the box empty. This runs
// a query at each call.
void TServiceDemandEntry::ShowPhone()
{
    TDataSet& record = m_form.datasetMaster;
    const QString person = record.Active() ? textOf(record, "CustManNo") : QString();
    TvqDM* dm = m_form.DataModule();
    if (person.isEmpty() || !dm) {
        Phone->clear();
        return;
    }
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT OfficeTELNo, MobileNo FROM TAD007 WHERE CustManNo = :No"),
                                {{QStringLiteral("No"), Variant(person)}});
    const QString office = rows->IsEmpty() ? QString() : textOf(*rows, "OfficeTELNo");
    Phone->setText(!office.isEmpty() ? office : rows->IsEmpty() ? QString() : textOf(*rows, "MobileNo"));
}

// Builds the plain text behind the summary box. Description "A" and a row with product "P1",
// serial "S9" and fault "B" give the first heading, "A", the second heading and "P1(序列号：S9):B",
// each on its own line. Rows without a fault text are left out, and without any fault the second
// heading is too.
QString TServiceDemandEntry::SummaryText(const QString& description, TDataSet& equipment)
{
    QString text = QStringLiteral("需求描述：\r\n") + description + QStringLiteral("\r\n");
    QStringList faults;
    if (equipment.Active() && !equipment.IsEmpty()) {
        // Walked on a copy: the grid's row stays where the user left it.
        TADODataSet rows;
        rows.Clone(equipment);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString fault = textOf(rows, "FailDescr");
            if (fault.isEmpty()) continue;
            faults << textOf(rows, "PrdNm") + QStringLiteral("(序列号：") + textOf(rows, "EquipmentListNo") + QStringLiteral("):") + fault;
        }
    }
    if (!faults.isEmpty()) text += QStringLiteral("设备故障描述：\r\n") + faults.join(QStringLiteral("\r\n"));
    return text;
}

void TServiceDemandEntry::RebuildSummary()
{
    TDataSet& record = m_form.datasetMaster;
    TDataSet& equipment = m_form.datasetDetail;
    // While a detail row is being edited or inserted the box keeps its old text; posting the row
    // calls this method again.
    if (!Summary || (equipment.Active() && equipment.State() != dsBrowse)) return;
    const QString description = record.Active() ? textOf(record, "ProjDescr") : QString();
    const QString text = SummaryText(description, equipment);
    // The headings in a colour of their own.
    QString html = text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    // The text was escaped before any tags went in, so an angle bracket typed by the user stays
    // text while the spans added here work as markup. Neither heading contains the other, so the
    // two replacements do not nest.
    for (const char* heading : {"需求描述：", "设备故障描述："})
        html.replace(QString::fromUtf8(heading), QStringLiteral("<span style=\"color:#0000c0\">%1</span>").arg(QString::fromUtf8(heading)));
    Summary->setHtml(html);
    Summary->setVisible(!text.trimmed().isEmpty());
    Summary->moveCursor(QTextCursor::Start);
}

} // namespace orvia::modules::projects
