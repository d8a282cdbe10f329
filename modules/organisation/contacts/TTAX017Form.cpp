/*
 * Shows the address book as a sheet with a row an employee and a column a communication kind,
 * takes the entries of one employee, and exports the sheet in SYLK format. ReloadAddressBook reads
 * the kinds, contacts and employees again and pivots them into DataSetCommu, whose filter handler
 * judges rows by m_staffMode and m_only. BuildEmployeeFilter then limits both employee lookups to
 * the rows that pass, so it has to run after a change of the filter. An entry goes from DoAppend
 * through ChooseEmployee into DataSetAppend, and DoPost hands that dataset to the rule and
 * rebuilds the sheet after a save.
 */
#include "modules/organisation/contacts/TTAX017Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/organisation/contacts/ContactRows.h"
#include "modules/organisation/contacts/TTAX017Rule.h"
#include "modules/organisation/TConditionPanel.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {

// Records are kept in TAX017 while the result list reads the view VAX017_1. The grid does not stay
// on that list: showSheet puts the pivoted sheet in its place.
TBillFormDescriptor describeAddressBook()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAX017");
    d.Rule = RuleOf<TTAX017Rule>();
    d.BillKind = QStringLiteral("TAX017");
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TAX017"), QStringLiteral("SELECT * FROM TAX017"), QStringLiteral("ID,ManNo,MessageClsNo,MessageReg,StopUseState"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAX017_1"), QStringLiteral("SELECT * FROM VAX017_1"), {}, QStringLiteral("ManNo")};
    return d;
}

// These three arrays run in step and are indexed by staff mode less one: mode 1 is staff in
// service, 2 everybody, 3 those who left. Mode 3 thus takes index 2, "离职员工:" and actNX.
const char* const StaffLabels[] = {"在职员工:", "全部员工:", "离职员工:"};
const char* const StaffMenus[] = {"显示在职员工", "显示全部员工", "显示离职员工"};
const char* const StaffActions[] = {"actSX", "actAll", "actNX"};

// Trimmed because the results serve as keys and field names, where trailing blanks would make
// equal numbers differ.
QString text(const TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// "C;K" and a double-quoted text.
QString quoted(const QString& value) { return QStringLiteral("C;K\"") + value + u'"'; }

// Gives the number of the cell picture in an exported file, counted from 0 in the order WriteSylk
// lists its "P;P" lines: 0 general, 1 two decimals, 2 date, 3 time. Whole numbers, texts and
// booleans fall to 0. Reordering those lines means changing these numbers too.
int pictureOf(TFieldType type)
{
    switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return 1;
    case ftDate: case ftDateTime: case ftTimeStamp: return 2;
    case ftTime: return 3;
    default: return 0;
    }
}

} // namespace

TTAX017Form::TTAX017Form(QWidget* parent) : TvqBaseCustomizeTableForm(describeAddressBook(), parent)
{
    setObjectName(QStringLiteral("TAX017Form"));
    setWindowTitle(QStringLiteral("员工通讯录"));
    // The query panel: an employee and his records.
    qEmpNo = new TvqLookUpComboBox2(panCondition());
    qEmpNo->setObjectName(QStringLiteral("qEmpNo"));
    qEmpNo->setDispatchCode(QStringLiteral("TAF074_All"));
    {
        TConditionPanel conditions(panCondition());
        conditions.Add(QStringLiteral("员工姓名:"), qEmpNo);
    }
    // The label is found by its text, so this has to come before SetStaffFilter first replaces
    // that text.
    for (QLabel* label : panCondition()->findChildren<QLabel*>())
        if (label->text() == u"员工姓名:") LabelQEmp = label;
    connect(qEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadEmployeeContacts(qEmpNo->Value()); });

    // The input panel: the employee and one row a kind.
    auto* input = static_cast<QFormLayout*>(panSingleTable()->layout());
    AppEmpNo = new TvqLookUpComboBox2(panSingleTable());
    AppEmpNo->setObjectName(QStringLiteral("AppEmpNo"));
    AppEmpNo->setDispatchCode(QStringLiteral("TAF074_All"));
    LabelAppEmp = new QLabel(QStringLiteral("员工姓名:"), panSingleTable());
    input->addRow(LabelAppEmp, AppEmpNo);
    connect(AppEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ChooseEmployee(AppEmpNo->Value()); });
    GridAppend = new TDBGrid(panSingleTable());
    GridAppend->setObjectName(QStringLiteral("GridAppend"));
    GridAppend->SetDataSet(&DataSetAppend);
    GridAppend->SetFrozenCols(1);
    GridAppend->setMinimumHeight(160);
    input->addRow(GridAppend);

    GroupEmpNo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // mid(2) drops the leading "显示", so "显示在职员工" becomes "在职员工". The button ids run from 0 to
        // 2, hence the id + 1 that turns a click into a mode.
        auto* radio = new QRadioButton(QString::fromUtf8(StaffMenus[i]).mid(2), this);
        radio->hide();
        GroupEmpNo->addButton(radio, i);
    }
    connect(GroupEmpNo, &QButtonGroup::idClicked, this, [this](int id) { SetStaffFilter(id + 1); });
    for (int i = 0; i < 3; ++i) {
        TAction* a = ActionList()->findAction(QString::fromLatin1(StaffActions[i]));
        // An action the form already has under this name is reused, and one is added just when
        // there is none.
        if (!a) a = ActionList()->addAction(QString::fromLatin1(StaffActions[i]), QString::fromUtf8(StaffMenus[i]), -1);
        a->setText(QString::fromUtf8(StaffMenus[i]));
        a->setCheckable(true);
        a->OnExecute = [this, i](TAction*) { SetStaffFilter(i + 1); };
    }
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setText(QStringLiteral("设置"));
    if (TAction* exportAction = Action(QStringLiteral("actExport"))) exportAction->OnExecute = [this](TAction*) { ExportAddressBook(); };
    OpenExport = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };

    // The entry grid never grows: a row the form does not add itself is dropped at once.
    m_events.push_back(DataSetAppend.AfterInsert.connect([this](TDataSet& rows) {
        // The rows LoadContactRows appends raise this event as well; m_filling lets them through
        // while it runs.
        if (!m_filling) rows.Cancel();
    }));
    m_filter = DataSetCommu.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        // A true StopUseState counts as in service here, and a null one as having left.
        const TField& state = rows.FieldByName(QStringLiteral("StopUseState"));
        const bool inService = !state.IsNull() && state.AsBoolean();
        accept = m_staffMode == 1 ? inService : m_staffMode == 3 ? !inService : true;
        // This replaces the staff test instead of adding to it: with m_only set, that employee
        // shows even if he has left and the mode is 1.
        if (!m_only.isEmpty()) accept = rows.FieldByName(QStringLiteral("EmpNo")).AsString() == m_only;
    });
}

TTAX017Form::~TTAX017Form()
{
    // The handlers capture this form, so they are disconnected before its members are destroyed.
    m_events.clear();
    m_filter = {};
}

void TTAX017Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    for (const char* hidden : {"actDelete", "actEdit", "actPrint", "actDesign", "actPreview", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    // Without the data module there is no connection, so the address book stays unopened.
    if (!DataModule()) return;
    for (TADODataSet* ds : {&DataSetTAX019, &DataSetTAX017, &DataSetTAF074}) ds->SetConnection(&DataModule()->DBConn);
    DataSetTAX019.SetCommandText(QStringLiteral("SELECT DISTINCT MessageClsNo, MessageClsName FROM TAX019"));
    DataSetTAX017.SetCommandText(QStringLiteral("SELECT ManNo, EmpNm, MessageClsNo, MessageClsName, MessageReg, StopUseState FROM VAX017 "
                                                "ORDER BY EmpNm, ManNo, MessageClsNo"));
    DataSetTAF074.SetCommandText(QStringLiteral("SELECT EmpNo, EmpNm, StopUseState FROM TAF074"));
    // The condition holds for every row, so the whole result list is loaded if the base class has
    // not opened it.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    ReloadAddressBook();
    // An empty number fills the entry grid with the kinds and blank records until an employee is
    // chosen.
    LoadEmployeeContacts(QString());
    // Zero is no valid mode. It makes the next call count as a change; with m_staffMode already 1,
    // SetStaffFilter would return before setting labels, checks and filter.
    m_staffMode = 0;
    SetStaffFilter(1);
    DataSetCommu.First();
    showSheet();
}

// The columns are rebuilt along with the dataset because their number follows the kinds in TAX019,
// and ReloadAddressBook defines the fields anew. DoPost therefore calls this again after a save.
void TTAX017Form::showSheet()
{
    ResultGrid()->SetDataSet(&DataSetCommu);
    ResultGrid()->Columns().RebuildFromFields(DataSetCommu);
}

// Defines the sheet's fields, with the kind number as the name of a kind's field. Kinds 01 and 02
// give EmpNo, EmpNm, 01, 02, StopUseState. DataSetTAX019 must be open, as it is walked twice: once
// to define the fields and, when CreateDataSet has made them, once to label them.
void TTAX017Form::buildCommuColumns()
{
    // The filter stays off until ReloadAddressBook sets it again, so that fillAddressBook can
    // locate employees the staff mode would hide.
    DataSetCommu.SetFiltered(false);
    DataSetCommu.Close();
    DataSetCommu.FieldDefs().Clear();
    while (DataSetCommu.FieldCount() > 0) DataSetCommu.RemoveField(DataSetCommu.Fields(0));
    DataSetCommu.FieldDefs().Add(QStringLiteral("EmpNo"), ftWideString, 50);
    DataSetCommu.FieldDefs().Add(QStringLiteral("EmpNm"), ftWideString, 50);
    for (DataSetTAX019.First(); !DataSetTAX019.Eof(); DataSetTAX019.Next())
        DataSetCommu.FieldDefs().Add(text(DataSetTAX019, "MessageClsNo"), ftWideString, 300);
    DataSetCommu.FieldDefs().Add(QStringLiteral("StopUseState"), ftBoolean);
    DataSetCommu.CreateDataSet();
    DataSetCommu.FieldByName(QStringLiteral("EmpNo")).SetVisible(false);
    DataSetCommu.FieldByName(QStringLiteral("EmpNm")).SetDisplayLabel(QStringLiteral("员工"));
    for (DataSetTAX019.First(); !DataSetTAX019.Eof(); DataSetTAX019.Next())
        DataSetCommu.FieldByName(text(DataSetTAX019, "MessageClsNo")).SetDisplayLabel(text(DataSetTAX019, "MessageClsName"));
    DataSetCommu.FieldByName(QStringLiteral("StopUseState")).SetVisible(false);
}

void TTAX017Form::ReloadAddressBook()
{
    // Closing first makes Open run the queries again, so a contact just saved is read back.
    for (TADODataSet* ds : {&DataSetTAX019, &DataSetTAX017, &DataSetTAF074}) {
        ds->Close();
        ds->Open();
    }
    buildCommuColumns();
    fillAddressBook();
    // Mode 2 accepts everybody, so the filter is needed just for modes 1 and 3 or when the form is
    // narrowed to one employee.
    DataSetCommu.SetFiltered(m_staffMode == 1 || m_staffMode == 3 || !m_only.isEmpty());
}

// Restricts the sheet to one employee and takes away the ways to reach another: the lookup of the
// input panel is disabled, the staff and query actions are hidden.
void TTAX017Form::NarrowTo(const QString& empNo)
{
    m_only = empNo;
    // Switched off and on so that the rows are judged again by the new m_only even if the filter
    // was already on.
    DataSetCommu.SetFiltered(false);
    DataSetCommu.SetFiltered(true);
    DataSetCommu.First();
    AppEmpNo->setEnabled(false);
    for (const char* hidden : {"actSX", "actAll", "actNX", "actQuery", "ActHideQueryPan"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
}

// Fills the sheet in two passes: a row an employee first, then the contacts written into the
// columns of their kinds. Employees without contacts keep a row with empty cells. A repeated kind
// of the same employee leaves the record read last.
void TTAX017Form::fillAddressBook()
{
    DataSetCommu.DisableControls();
    for (DataSetTAF074.First(); !DataSetTAF074.Eof(); DataSetTAF074.Next()) {
        DataSetCommu.Append();
        DataSetCommu.FieldByName(QStringLiteral("EmpNo")).SetValue(text(DataSetTAF074, "EmpNo"));
        DataSetCommu.FieldByName(QStringLiteral("EmpNm")).SetValue(text(DataSetTAF074, "EmpNm"));
        DataSetCommu.FieldByName(QStringLiteral("StopUseState")).SetValue(DataSetTAF074.FieldByName(QStringLiteral("StopUseState")).Value());
        DataSetCommu.Post();
    }
    for (DataSetTAX017.First(); !DataSetTAX017.Eof(); DataSetTAX017.Next()) {
        // The contacts come sorted by employee, so the current row often fits already and the
        // search is saved: three records of E01 in a row need at most one Locate.
        const QString emp = text(DataSetTAX017, "ManNo");
        // A contact of an employee missing from the employees is left out.
        if (text(DataSetCommu, "EmpNo") != emp && !DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(emp))) continue;
        TField* kind = DataSetCommu.FindField(text(DataSetTAX017, "MessageClsNo"));
        // A contact whose kind is not in TAX019 has no column and is left out of the sheet.
        if (!kind) continue;
        DataSetCommu.Edit();
        kind->SetValue(DataSetTAX017.FieldByName(QStringLiteral("MessageReg")).AsString());
        DataSetCommu.Post();
    }
    DataSetCommu.First();
    // Made read-only after the fill, since the first pass writes this field.
    DataSetCommu.FieldByName(QStringLiteral("StopUseState")).SetReadOnly(true);
    DataSetCommu.EnableControls();
}

void TTAX017Form::LoadEmployeeContacts(const QString& empNo)
{
    if (!DataModule()) return;
    // Raised around the load so that the AfterInsert handler does not cancel the rows being
    // appended.
    m_filling = true;
    LoadContactRows(DataModule()->DBConn, DataSetAppend, empNo);
    m_filling = false;
    GridAppend->SetDataSet(&DataSetAppend);
}

// Besides loading the rows this notes whose they are; DoPost uses the number to return to that
// employee in the rebuilt sheet.
void TTAX017Form::ChooseEmployee(const QString& empNo)
{
    m_editingEmpNo = empNo;
    LoadEmployeeContacts(empNo);
}

// Walks the sheet as currently filtered and joins its employees into one condition for both
// lookups, a term per employee linked by "or". The walk moves the cursor, so the place is marked
// before and restored after if the mark still holds.
QString TTAX017Form::BuildEmployeeFilter()
{
    QStringList terms;
    const TBookmark here = DataSetCommu.GetBookmark();
    for (DataSetCommu.First(); !DataSetCommu.Eof(); DataSetCommu.Next())
        terms << QStringLiteral("(ID=%1)").arg(sql::quotedLiteral(text(DataSetCommu, "EmpNo")));
    if (DataSetCommu.BookmarkValid(here)) DataSetCommu.GotoBookmark(here);
    const QString filter = terms.join(QStringLiteral(" or "));
    for (TvqLookUpComboBox2* combo : {qEmpNo, AppEmpNo}) {
        // With no employee shown, an empty filter would limit nothing, so a term on the number '-'
        // stands in for it. The returned text stays empty in that case.
        combo->setFilter(filter.isEmpty() ? QStringLiteral("ID='-'") : filter);
        combo->setFiltered(true);
    }
    return filter;
}

void TTAX017Form::locateEmployee(const QString& empNo)
{
    if (!empNo.isEmpty() && DataSetCommu.Active()) DataSetCommu.Locate(QStringLiteral("EmpNo"), Variant(empNo));
}

// Switches the sheet, labels, checks and lookups to one staff mode. The present mode, or one
// outside 1 to 3, changes nothing.
void TTAX017Form::SetStaffFilter(int mode)
{
    if (mode == m_staffMode || mode < 1 || mode > 3) return;
    // Noted before the filter changes, because the cursor may move with it; the employee is looked
    // up again at the end.
    const QString current = DataSetCommu.Active() && !DataSetCommu.IsEmpty() ? text(DataSetCommu, "EmpNo") : QString();
    m_staffMode = mode;
    if (LabelQEmp) LabelQEmp->setText(QString::fromUtf8(StaffLabels[mode - 1]));
    LabelAppEmp->setText(QString::fromUtf8(StaffLabels[mode - 1]));
    for (int i = 0; i < 3; ++i)
        if (TAction* a = ActionList()->findAction(QString::fromLatin1(StaffActions[i]))) a->setChecked(i == mode - 1);
    if (QAbstractButton* radio = GroupEmpNo->button(mode - 1)) radio->setChecked(true);
    if (DataSetCommu.Active()) {
        // From mode 1 to 3 the filter is on before and after, so it is switched off in between to
        // have the rows judged by the new mode.
        DataSetCommu.SetFiltered(false);
        DataSetCommu.SetFiltered(mode != 2 || !m_only.isEmpty());
    }
    BuildEmployeeFilter();
    locateEmployee(current);
}

void TTAX017Form::DoAppend()
{
    // The entry starts with the employee of the sheet's current row. An empty sheet gives an empty
    // number, and so the kinds with blank records.
    const QString emp = DataSetCommu.Active() && !DataSetCommu.IsEmpty() ? text(DataSetCommu, "EmpNo") : QString();
    GridAppend->SetReadOnly(false);
    GridAppend->SetRowSelect(false);
    ChooseEmployee(emp);
    TvqBaseCustomizeTableForm::DoAppend();
    AppEmpNo->RefreshItems(false);
    BuildEmployeeFilter();
    // Set last, when the lookup's items and filter are in place for it.
    AppEmpNo->SetValue(emp);
}

void TTAX017Form::DoPost()
{
    // Outside an entry the base class does the work, and the sheet just moves to the employee of
    // the query panel.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) {
        TvqBaseCustomizeTableForm::DoPost();
        locateEmployee(qEmpNo->Value());
        return;
    }
    // A row still being edited is posted first; otherwise its last text would be missing from the
    // rows handed to the rule.
    if (DataSetAppend.State() == dsEdit) DataSetAppend.Post();
    // The rule gets the address of the form's own dataset, not a copy, so it works on the rows as
    // they stand.
    if (auto* rule = dynamic_cast<TTAX017Rule*>(GetRule())) rule->Entries = &DataSetAppend;
    const QString emp = m_editingEmpNo;
    TvqBaseCustomizeTableForm::DoPost();
    // When nothing was saved, the sheet is not rebuilt and this method leaves the entries as they
    // are.
    if (!LastPostSaved()) return;
    ReloadAddressBook();
    BuildEmployeeFilter();
    locateEmployee(emp);
    showSheet();
}

// The base class goes first so that the settings below have the last word: delete is disabled in
// whatever state, and edit in the three viewing states depends on there being entry rows.
void TTAX017Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (TAction* remove = Action(QStringLiteral("actDelete"))) remove->setEnabled(false);
    if (TAction* edit = Action(QStringLiteral("actEdit")); edit && (state == FormStates::NoBill || state == FormStates::Browse || state == FormStates::BrowseOnly))
        edit->setEnabled(DataSetAppend.Active() && !DataSetAppend.IsEmpty());
}

QString TTAX017Form::ExportAddressBook()
{
    DateTime now = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr);
    // The name is built from now by reference, so moving now changes the next name tried. A day
    // has 24 * 60 * 60 * 1000 = 86400000 milliseconds, which makes the loop's step one
    // millisecond.
    const auto named = [&] {
        return QDir(QDir::tempPath()).filePath(windowTitle() + now.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".slk"));
    };
    // An earlier export of the same millisecond is not written over.
    while (QFile::exists(named())) now = now.addDays(1.0 / 86400000.0);
    const QString file = named();
    // WriteSylk runs through the grid's dataset to its end, so the user's row is marked here and
    // restored afterwards.
    const TBookmark here = DataSetCommu.GetBookmark();
    WriteSylk(*ResultGrid(), file);
    if (DataSetCommu.BookmarkValid(here)) DataSetCommu.GotoBookmark(here);
    if (OpenExport) OpenExport(file);
    return file;
}

// Collects the whole file as lines before opening it: pictures and fonts, column widths, titles in
// row 1, then the data. In SYLK an F record formats the cell at Y and X and the C record after it
// gives the value.
void TTAX017Form::WriteSylk(TDBGrid& grid, const QString& fileName)
{
    TDataSet* rows = grid.DataSet();
    std::vector<TColumn*> columns;
    for (int i = 0; i < grid.Columns().Count(); ++i)
        if (grid.Columns()[i].Visible() && grid.Columns()[i].Field()) columns.push_back(&grid.Columns()[i]);
    QStringList out = {QStringLiteral("ID;PKARVO Tarno;N;E"), QStringLiteral("P;PGeneral"), QStringLiteral("P;P#,##0.00"),
                       QStringLiteral("P;Pyyyy-m-d"),         QStringLiteral("P;Ph:mm"),    QStringLiteral("P;F宋体;M180"),
                       QStringLiteral("P;F宋体;M200"),         QStringLiteral("P;F宋体;M200;SB"), QStringLiteral("F;G;M255")};
    // Both %1 take the column number, as arg replaces every occurrence of the lowest marker:
    // column 1 with width 20 gives "F;W1 1 20".
    for (size_t k = 1; k <= columns.size(); ++k)
        out << QStringLiteral("F;W%1 %1 %2").arg(k).arg(columns[k - 1]->Field()->DisplayWidth());
    for (size_t k = 1; k <= columns.size(); ++k)
        out << QStringLiteral("F;SLRTBM2;FG0C;Y1;X%1").arg(k) << quoted(columns[k - 1]->Title());
    // Row 1 holds the titles. Without an open dataset the file ends after them.
    int y = 2;
    if (rows && rows->Active())
        for (rows->First(); !rows->Eof(); rows->Next(), ++y)
            for (size_t k = 1; k <= columns.size(); ++k) {
                const TField& f = *columns[k - 1]->Field();
                const int picture = pictureOf(f.DataType());
                if (f.IsNull()) {
                    // An empty cell gets its format but no C record, so it carries no value.
                    out << QStringLiteral("F;P0;SLTRBM0;FG0L;Y%1;X%2").arg(y).arg(k);
                } else if (f.DataType() == ftString || f.DataType() == ftWideString || f.DataType() == ftMemo) {
                    // Texts are quoted, so a telephone number such as 010 keeps its leading zero
                    // instead of being read as a number.
                    out << QStringLiteral("F;P%1;SLTRBM0;FG0L;Y%2;X%3").arg(picture).arg(y).arg(k) << quoted(f.AsString());
                } else if (picture >= 2) {
                    // Dates and times go out as a day number with the time as its fraction, shown
                    // through picture 2 or 3: noon of day 45000 is 45000.50.
                    out << QStringLiteral("F;P%1;SLTRBM0;FG0R;Y%2;X%3").arg(picture).arg(y).arg(k)
                        << QStringLiteral("C;K") + QString::number(f.AsDateTime().serial(), 'f', 2);
                } else {
                    out << QStringLiteral("F;P%1;SLTRBM0;FG0R;Y%2;X%3").arg(picture).arg(y).arg(k) << QStringLiteral("C;K") + f.AsString();
                }
            }
    out << QStringLiteral("E");
    QFile file(fileName);
    // A file that cannot be opened raises an exception, so ExportAddressBook does not go on to
    // open it for the user.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw Exception(QStringLiteral("无法写入文件“%1”。").arg(fileName));
    // Characters GBK lacks are replaced, so a rare one in a name does not stop the export.
    file.write(toGbk(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), GbkUnencodable::Replace));
}

} // namespace orvia::modules::organisation
