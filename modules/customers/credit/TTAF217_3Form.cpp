/*
 * Edits credit terms for several customers in an in-memory table, so nothing reaches the database
 * before the save. The constructor builds the table and the grid; LoadRows then needs CustNoList
 * filled, makes the rows and sets up the cell editors. Typing, the department chooser and the two
 * fill commands all change Rows, and the fills post a pending edit before they walk the rows.
 * btnSaveClick checks the rows one by one, turns them into CreditLineValues and hands them over in
 * one write.
 */
#include "modules/customers/credit/TTAF217_3Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/CreditRoutines.h"
#include "modules/customers/credit/TCreditDepartments.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// The values each row must hold before the rows are saved.
const char* const RequiredFields[] = {"CredStandingTypeMark", "CredStandingSum", "VolidPeriod", "CredStandingPeriodLimit"};
// What "下填所有记录" copies from the first row.
const char* const FilledFields[] = {"CredStandingTypeMark", "CredStandingSum", "CredStandingPeriodLimit", "VolidPeriod",
                                    "OperationDeptList",    "DeptList",        "OperationCom"};

// The company cell offers only the companies the operator may create credit lines for.
class CompanyCellEditor : public TControlCellEditor {
public:
    CompanyCellEditor(QString limit) : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF022_NAll")), m_limit(std::move(limit)) {}
    // The base class builds the lookup, and the limit is put on the finished control. An empty
    // limit sets no restriction, so the lookup then offers what its dispatch code gives.
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor); combo && !m_limit.isEmpty()) combo->SetLimitIDs(m_limit);
        return editor;
    }

private:
    // A copy of CompanyLimit from the time LoadRows ran; a later change of CompanyLimit does not
    // reach this editor.
    QString m_limit;
};

// A cell takes input only when both the column and its field allow it. A column without a field
// counts as closed, so Enter skips it.
bool editableColumn(const TColumn& c)
{
    const TField* f = c.Field();
    return c.Visible() && !c.ReadOnly() && f && !f->ReadOnly();
}

} // namespace

TTAF217_3Form::TTAF217_3Form(TvqRootForm& host) : QDialog(&host), m_host(host)
{
    setObjectName(QStringLiteral("TAF217_3Form"));
    setWindowTitle(QStringLiteral("设置信誉金信息窗"));
    resize(760, 420);
    TFieldDefs& defs = Rows.FieldDefs();
    defs.Add(QStringLiteral("RowMark"), ftInteger);
    defs.Add(QStringLiteral("CustNo"), ftString, 50);
    defs.Add(QStringLiteral("CredStandingTypeMark"), ftString, 2);
    defs.Add(QStringLiteral("CredStandingSum"), ftFloat);
    defs.Add(QStringLiteral("VolidPeriod"), ftDateTime);
    defs.Add(QStringLiteral("CredStandingPeriodLimit"), ftInteger);
    defs.Add(QStringLiteral("OperationDeptList"), ftString, 50);
    defs.Add(QStringLiteral("DeptList"), ftString, 50);
    defs.Add(QStringLiteral("OperationCom"), ftString, 20);
    // The field definitions must be complete before this call creates the fields; the labels,
    // visibility and display format below are set on those fields.
    Rows.CreateDataSet();
    m_host.SetDisplayLabels(Rows, QStringLiteral("VAF217"));
    // The department numbers stay hidden but are what the save writes; the grid shows the names in
    // DeptList. Code that changes one of the two fields has to change the other with it.
    Rows.FieldByName(QStringLiteral("OperationDeptList")).SetVisible(false);
    Rows.FieldByName(QStringLiteral("CredStandingSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    m_source.setDataSet(&Rows);

    auto* layout = new QVBoxLayout(this);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDataSource(&m_source);
    layout->addWidget(Grid, 1);
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    auto* fill = new QAction(QStringLiteral("下填"), Grid);
    fill->setObjectName(QStringLiteral("actAppendALL"));
    Grid->addAction(fill);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(fill, &QAction::triggered, this, [this] { actAppendALLExecute(); });
    // The departments are chosen, not typed: a double click on their cell opens the chooser.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Grid->SelectedColumn() && Grid->SelectedColumn()->FieldName() == u"DeptList") DeptListCustomDlg();
    });
    auto* buttons = new QHBoxLayout;
    btnDownFill = new QPushButton(QStringLiteral("下填所有记录"), this);
    btnDownFill->setObjectName(QStringLiteral("ActDownFill"));
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnDownFill);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnDownFill, &QPushButton::clicked, this, [this] { ActDownFillExecute(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void TTAF217_3Form::LoadRows()
{
    // Read before the columns are set up, because the company editor below takes its copy of the
    // limit from here.
    CompanyLimit = CreditCompanyLimit(m_host);
    Rows.EmptyDataSet();
    int mark = 0;
    for (QString customer : CustNoList) {
        // The numbers may arrive quoted for SQL: 'C001' with its apostrophes becomes C001. The
        // loop variable is a copy, so CustNoList keeps its own form.
        customer.remove(u'\'');
        Rows.Append();
        Rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(++mark));
        Rows.FieldByName(QStringLiteral("CustNo")).SetValue(Variant(customer.trimmed()));
        Rows.Post();
    }
    Rows.First();
    TDBGridColumns& columns = Grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& column = columns[i];
        const QString field = column.FieldName();
        // The row number and the customer are fixed by LoadRows. DeptList is closed to typing
        // because typed names would no longer match the numbers in OperationDeptList.
        column.SetReadOnly(field == u"RowMark" || field == u"CustNo" || field == u"DeptList");
        if (field == u"CustNo") column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QStringLiteral("TAF071_2_Cred")));
        if (field == u"CredStandingTypeMark")
            column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QStringLiteral("TAF217_TypeMark")));
        if (field == u"OperationCom") column.SetEditor(std::make_shared<CompanyCellEditor>(CompanyLimit));
        if (field == u"VolidPeriod") column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Date, QString()));
    }
    // Moves the kind to the third place. This waits until the loop is over, since moving a column
    // inside it would shift the indexes being walked.
    if (TColumn* kind = columns.FindColumnByField(QStringLiteral("CredStandingTypeMark"))) kind->SetIndex(2);
    btnSave->setFocus();
}

// Catches a plain Enter on the grid or its viewport and swallows it, so neither the grid nor the
// dialog's own Enter handling, which presses a button, acts on it. The Enter of the number pad
// carries KeypadModifier and is accepted too; with Shift or Ctrl held the key goes on as usual.
bool TTAF217_3Form::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Grid || watched == Grid->viewport()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
            MoveToNextCell();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTAF217_3Form::MoveToNextCell()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    // Stores what is being typed in the current row before the selection leaves the cell.
    Grid->commitOpenEditor();
    TDBGridColumns& columns = Grid->Columns();
    const TColumn* selected = Grid->SelectedColumn();
    // Starts right of the selected column, or at the first column when none is selected. With
    // column 3 selected, columns 4, 5 and so on are tried until one takes input.
    for (int i = selected ? selected->Index() + 1 : 0; i < columns.Count(); ++i)
        if (editableColumn(columns[i])) {
            Grid->SetSelectedColumn(&columns[i]);
            return;
        }
    // Past the row's last cell: the next row's first one (the last row keeps its place).
    if (Rows.RecNo() >= Rows.RecordCount()) return;
    // The row being left is posted before the cursor moves, and syncToCursor then brings the grid
    // to the new row so that the column is selected there.
    if (Rows.State() != dsBrowse) Rows.Post();
    Rows.Next();
    Grid->syncToCursor();
    for (int i = 0; i < columns.Count(); ++i)
        if (editableColumn(columns[i])) {
            Grid->SetSelectedColumn(&columns[i]);
            return;
        }
}

// A null or blank cell is not copied down, so "下填" cannot wipe the rows below. It tests the field
// at the cursor row and is asked again when the command runs.
bool TTAF217_3Form::actAppendALLEnabled()
{
    const TColumn* column = Grid->SelectedColumn();
    const TField* f = column ? Rows.FindField(column->FieldName()) : nullptr;
    return Rows.Active() && !Rows.IsEmpty() && f && !f->IsNull() && !f->DisplayText().trimmed().isEmpty();
}

void TTAF217_3Form::actAppendALLExecute()
{
    if (!actAppendALLEnabled()) return;
    const QString field = Rows.FindField(Grid->SelectedColumn()->FieldName())->FieldName();
    // The value is taken while the cursor is still on the source row; the loop below moves it
    // away.
    const Variant value = Rows.FieldByName(field).Value();
    // The department names go down with their numbers.
    const bool departments = field == u"DeptList";
    const Variant numbers = departments ? Rows.FieldByName(QStringLiteral("OperationDeptList")).Value() : Variant();
    if (Rows.State() != dsBrowse) Rows.Post();
    // The loop starts at the current row, not at the first. From row 3 of 5 it writes rows 3, 4
    // and 5, leaves rows 1 and 2 alone and then returns to row 3.
    const int at = Rows.RecNo();
    while (!Rows.Eof()) {
        Rows.Edit();
        Rows.FieldByName(field).SetValue(value);
        if (departments) Rows.FieldByName(QStringLiteral("OperationDeptList")).SetValue(numbers);
        Rows.Post();
        Rows.Next();
    }
    Rows.SetRecNo(at);
}

// Unlike "下填", this copies the first row whatever it holds, so a field empty there becomes empty
// in the other rows too. A pending edit is posted first, so that values just typed in the first
// row are included. Afterwards the cursor returns to the row it was on.
void TTAF217_3Form::ActDownFillExecute()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    if (Rows.State() != dsBrowse) Rows.Post();
    const int at = Rows.RecNo();
    Rows.First();
    std::vector<Variant> first;
    // Kept in the order of FilledFields, since the loop below pairs value and field by their
    // index.
    for (const char* f : FilledFields) first.push_back(Rows.FieldByName(QLatin1String(f)).Value());
    for (Rows.First(); !Rows.Eof(); Rows.Next()) {
        Rows.Edit();
        for (size_t i = 0; i < std::size(FilledFields); ++i) Rows.FieldByName(QLatin1String(FilledFields[i])).SetValue(first[i]);
        Rows.Post();
    }
    Rows.SetRecNo(at);
}

void TTAF217_3Form::DeptListCustomDlg()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    QString chosen = fieldText(Rows, QStringLiteral("OperationDeptList"));
    // A row without departments starts the chooser with the last choice made in this dialog, which
    // saves choosing the same ones again for each customer.
    if (chosen.isEmpty()) chosen = m_deptNos;
    if (!ChooseDepartments(m_host, CreditObject, chosen, RunChooser)) return;
    m_deptNos = chosen;
    if (chosen.isEmpty()) return;
    Rows.Edit();
    // Names and numbers are written in one edit, so the row is not posted with just one of them
    // changed.
    Rows.FieldByName(QStringLiteral("DeptList")).SetValue(Variant(DepartmentNames(m_host.DataModule()->DBConn, chosen)));
    Rows.FieldByName(QStringLiteral("OperationDeptList")).SetValue(Variant(chosen));
    Rows.Post();
}

// Gathers the lines of all rows first and writes afterwards, so a row that fails the check stops
// the save before anything is written.
QString TTAF217_3Form::btnSaveClick()
{
    if (Rows.State() != dsBrowse) Rows.Post();
    std::vector<std::pair<QString, CreditLineValues>> lines;
    for (Rows.First(); !Rows.Eof(); Rows.Next()) {
        for (const char* f : RequiredFields)
            if (Rows.FieldByName(QLatin1String(f)).DisplayText().trimmed().isEmpty()) {
                // The return leaves the cursor on the incomplete row, and the dialog stays open
                // for it to be completed.
                const QString text = m_host.GetPhrase(8159);
                m_host.MessageBox(this, text, m_host.GetPhrase(7008) + QStringLiteral("(8159)"), MB_OK | MB_ICONINFORMATION);
                return text;
            }
        CreditLineValues v;
        // A kind of "1" is fixed credit and another value temporary; the check above has already
        // ruled out an empty kind.
        v.fixed = fieldText(Rows, QStringLiteral("CredStandingTypeMark")) == u"1";
        v.sum = Currency::fromDouble(Rows.FieldByName(QStringLiteral("CredStandingSum")).AsFloat());
        v.periodDays = Rows.FieldByName(QStringLiteral("CredStandingPeriodLimit")).AsInteger();
        // The grid field holds a date with a time; only the date goes into the line.
        v.validUntil = Rows.FieldByName(QStringLiteral("VolidPeriod")).AsDateTime().date();
        v.departments = fieldText(Rows, QStringLiteral("OperationDeptList"));
        v.company = fieldText(Rows, QStringLiteral("OperationCom"));
        lines.emplace_back(fieldText(Rows, QStringLiteral("CustNo")), v);
    }
    const QString shown = WriteCreditLines(
        m_host, this, [&] { addCreditLineRows(m_host.DataModule()->DBConn, lines, m_host.DataModule()->LoginInfo.HandlerNo); });
    done(QDialog::Accepted);
    return shown;
}

} // namespace orvia::modules::customers
