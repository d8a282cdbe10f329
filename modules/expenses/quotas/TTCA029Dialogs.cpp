#include "modules/expenses/quotas/TTCA029Dialogs.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

constexpr int ModifyHandle = 203;
constexpr int AppendHandle = 201;

void say(TvqRootForm* owner, QString& last, const QString& text)
{
    last = text;
    owner->MessageBox(owner, text, owner->GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
}

QString selectedField(const TDBGrid& grid)
{
    const TColumn* column = grid.SelectedColumn();
    return column ? column->FieldName() : QString();
}

// "下填": the value of the current row's field into every row from it to the last.
void fillDown(TDataSet& rows, const QString& field)
{
    if (!rows.Active() || rows.IsEmpty() || !rows.FindField(field)) return;
    rows.CheckBrowseMode();
    const TBookmark start = rows.GetBookmark();
    const Variant value = rows.FieldByName(field).Value();
    while (!rows.Eof()) {
        rows.Edit();
        rows.FieldByName(field).SetValue(value);
        rows.Post();
        rows.Next();
    }
    rows.GotoBookmark(start);
}

TDBGrid* makeGrid(QWidget* parent, TDataSource& source, TDataSet& rows)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QStringLiteral("gridResult"));
    source.setDataSet(&rows);
    grid->SetDataSource(&source);
    return grid;
}

} // namespace

std::vector<QString> QuotaWriter::DrawNumbers(int count) const
{
    std::vector<QString> out;
    if (count <= 0) return out;
    TBillNumber numbers(&connection, QStringLiteral("TCA029"), 2);
    for (const Variant& v : numbers.DrawSequence(count)) out.push_back(v.toString());
    return out;
}

void QuotaWriter::Run(int handle, const std::function<void(TADOConnection&)>& work) const
{
    TOperationScope tx(connection, TOperation::OfObject(objectNo, handle));
    work(connection);
    tx.commit();
}

TTCA029_ContrlDialog::TTCA029_ContrlDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA029_ContrlDialog"));
    setWindowTitle(QStringLiteral("设置控制方式"));
    auto* row = new QHBoxLayout(ClientArea());
    SectionRationContlTypeGroup = new QButtonGroup(this);
    int value = 0;
    for (const char* name : {"月", "季", "年"}) {
        auto* b = new QRadioButton(QString::fromUtf8(name), ClientArea());
        row->addWidget(b);
        SectionRationContlTypeGroup->addButton(b, value++);
    }
    SetIndex(0);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    SetModalSize({300, 140});
}

void TTCA029_ContrlDialog::SetIndex(int index)
{
    if (QAbstractButton* b = SectionRationContlTypeGroup->button(index >= 0 && index <= 2 ? index : 0)) b->setChecked(true);
}

int TTCA029_ContrlDialog::Index() const { return SectionRationContlTypeGroup->checkedId(); }

TTCA029_TreeSelDlg::TTCA029_TreeSelDlg(const QString& title, const QList<std::pair<QString, QString>>& offered, QWidget* parent)
    : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCA029_SubjectDlg"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(ClientArea());
    column->addWidget(new QLabel(QStringLiteral(" 类别"), ClientArea()));
    m_list = new QListWidget(ClientArea());
    for (const auto& [no, name] : offered) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, no);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    column->addWidget(m_list, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize({360, 420});
}

void TTCA029_TreeSelDlg::Tick(const QString& subjectNo, bool on)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == subjectNo) m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList TTCA029_TreeSelDlg::Chosen() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked) out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

void TTCA029_TreeSelDlg::Confirm()
{
    if (Chosen().isEmpty()) {
        MessageBox(this, QStringLiteral("请选择定额科目！"), GetPhrase(7008) + QStringLiteral("(8074)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

TTCA029_1Form::TTCA029_1Form(const QuotaWriter& writer, QWidget* parent) : TvqDialog(parent), m_writer(writer)
{
    setObjectName(QStringLiteral("TCA029_1Form"));
    setWindowTitle(QStringLiteral("新增定额窗"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("开始日期:"), ClientArea()));
    DBDateTime = new QDateEdit(ClientArea());
    DBDateTime->setObjectName(QStringLiteral("DBDateTime"));
    DBDateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DBDateTime->setCalendarPopup(true);
    head->addWidget(DBDateTime);
    ControlLabel = new QLabel(QStringLiteral("控制方式:月"), ClientArea());
    head->addWidget(ControlLabel);
    head->addStretch(1);
    column->addLayout(head);
    datasetResult.FieldDefs().Add(QStringLiteral("EMPNO"), ftWideString, 20);
    datasetResult.FieldDefs().Add(QStringLiteral("StandardSum"), ftBCD, 0);
    datasetResult.CreateDataSet();
    datasetResult.FieldByName(QStringLiteral("EMPNO")).SetDisplayLabel(QStringLiteral("员工"));
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayLabel(QStringLiteral("定额金额"));
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    Grid = makeGrid(ClientArea(), m_source, datasetResult);
    Grid->Columns().RebuildFromFields(datasetResult);
    // The employee is picked from the staff's code table.
    for (int i = 0; i < Grid->Columns().Count(); ++i)
        if (TColumn& c = Grid->Columns()[i]; c.FieldName() == u"EMPNO") c.SetEditor(TControlCellEditor::For(c, TCellEditorKind::Auto, QStringLiteral("TAF074")));
    column->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    for (const auto& [name, text] : {std::pair{"btnAppend", "新增"}, {"btnDelete", "删除"}, {"btnReplaceAll", "下填"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        const QString which = QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == u"btnAppend") {
                datasetResult.CheckBrowseMode();
                datasetResult.Append();
            } else if (which == u"btnDelete") {
                if (!datasetResult.IsEmpty()) datasetResult.Delete();
            } else
                ReplaceAll(selectedField(*Grid));
        });
    }
    bar->addStretch(1);
    column->addLayout(bar);
    QPushButton* ok = AddButton(QStringLiteral("BtnPost"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Post()) setModalResult(mrOk);
    });
    SetModalSize({460, 420});
}

void TTCA029_1Form::SetExcludedEmployees(const QStringList& employees) { m_excluded = employees; }

void TTCA029_1Form::SetControlName(const QString& name) { ControlLabel->setText(QStringLiteral("控制方式:") + name); }

void TTCA029_1Form::ReplaceAll(const QString& field) { fillDown(datasetResult, field); }

bool TTCA029_1Form::Post()
{
    LastMessage.clear();
    if (!DBDateTime->date().isValid()) return say(this, LastMessage, QStringLiteral("请填选开始时间！!")), false;
    datasetResult.CheckBrowseMode();
    // Rows without an employee are dropped; every other row is checked before anything is written.
    for (datasetResult.First(); !datasetResult.Eof();)
        if (textOf(datasetResult, "EMPNO").isEmpty()) datasetResult.Delete();
        else datasetResult.Next();
    QStringList seen;
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        const QString emp = textOf(datasetResult, "EMPNO");
        if (datasetResult.FieldByName(QStringLiteral("StandardSum")).IsNull()) return say(this, LastMessage, GetPhrase(7728)), false;
        if (moneyOf(datasetResult, "StandardSum") <= Currency()) return say(this, LastMessage, GetPhrase(7726)), false;
        // An employee who holds a quota of the subject already, or twice in the grid, gets none.
        if (m_excluded.contains(emp) || seen.contains(emp))
            return say(this, LastMessage, QStringLiteral("员工“%1”已有该科目的定额！").arg(emp)), false;
        seen << emp;
    }
    if (datasetResult.IsEmpty()) return say(this, LastMessage, GetPhrase(7599)), false;
    try {
        const std::vector<QString> numbers = m_writer.DrawNumbers(datasetResult.RecordCount());
        const Variant start(DateTime::fromQDate(DBDateTime->date()));
        m_writer.Run(AppendHandle, [&](TADOConnection& c) {
            size_t i = 0;
            for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
                bills::execute(c,
                               QStringLiteral("INSERT INTO TCA029 (RationNo, SubjectNo, EmpNo, StandardSum, StartDt, StopUseMark, RationLeveled) "
                                              "VALUES (:No, :Subject, :Emp, :Sum, :Start, 1, 0)"),
                               {{QStringLiteral("No"), Variant(numbers[i++])},
                                {QStringLiteral("Subject"), Variant(m_subject)},
                                {QStringLiteral("Emp"), Variant(textOf(datasetResult, "EMPNO"))},
                                {QStringLiteral("Sum"), Variant(moneyOf(datasetResult, "StandardSum"))},
                                {QStringLiteral("Start"), start}});
        });
    } catch (const std::exception& e) {
        return say(this, LastMessage, QString::fromUtf8(e.what())), false;
    }
    return true;
}

TTCA029_2Form::TTCA029_2Form(const QuotaWriter& writer, QWidget* parent) : TvqDialog(parent), m_writer(writer)
{
    setObjectName(QStringLiteral("TCA029_2Form"));
    setWindowTitle(QStringLiteral("区间定额设置_员工定额项目编辑窗"));
    auto* column = new QVBoxLayout(ClientArea());
    KindPan = new QLabel(QStringLiteral("  控制方式:"), ClientArea());
    column->addWidget(KindPan);
    Grid = makeGrid(ClientArea(), m_source, datasetResult);
    column->addWidget(Grid, 1);
    auto* fill = new QPushButton(QStringLiteral("下填"), ClientArea());
    fill->setObjectName(QStringLiteral("btnReplaceAll"));
    connect(fill, &QPushButton::clicked, this, [this] { ReplaceAll(selectedField(*Grid)); });
    column->addWidget(fill, 0, Qt::AlignLeft);
    // The rows are read from the quotas' view and written by statement, never through the view.
    datasetResult.SetLockType(ltBatchOptimistic);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Post()) setModalResult(mrOk);
    });
    SetModalSize({520, 380});
}

void TTCA029_2Form::LoadQuotas(const QStringList& rationNos)
{
    m_keys = rationNos;
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < rationNos.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(rationNos[i]));
    }
    datasetResult.Close();
    datasetResult.SetConnection(&m_writer.connection);
    datasetResult.SetCommandText(QStringLiteral("SELECT * FROM VCA029 WHERE RationNo IN (%1) ORDER BY ID")
                                     .arg(marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u',')));
    for (const auto& [name, value] : args) datasetResult.Parameters().ParamByName(name).SetValue(value);
    datasetResult.Open();
    for (int i = 0; i < datasetResult.FieldCount(); ++i) datasetResult.Fields(i).SetVisible(false);
    for (const auto& [field, label] : {std::pair{"EmpNm", "员工"}, {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}}) {
        datasetResult.FieldByName(QString::fromLatin1(field)).SetVisible(true);
        datasetResult.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf8(label));
    }
    datasetResult.FieldByName(QStringLiteral("EmpNm")).SetReadOnly(true);
    datasetResult.FieldByName(QStringLiteral("StandardSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    Grid->Columns().RebuildFromFields(datasetResult);
    datasetResult.First();
    KindPan->setText(QStringLiteral("  控制方式:") + textOf(datasetResult, "SectionRationContlTypeNm"));
}

void TTCA029_2Form::ReplaceAll(const QString& field) { fillDown(datasetResult, field); }

bool TTCA029_2Form::Post()
{
    LastMessage.clear();
    datasetResult.CheckBrowseMode();
    // Every row is checked, not only the current one.
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        for (const auto& [field, label] : {std::pair{"EmpNo", "员工"}, {"StandardSum", "定额金额"}, {"StartDt", "开始日期"}})
            if (datasetResult.FieldByName(QString::fromLatin1(field)).IsNull() || textOf(datasetResult, field).isEmpty())
                return say(this, LastMessage, GetPhrase(1001) + u'\n' + QStringLiteral("\"%1\" 没有填写！").arg(QString::fromUtf8(label))), false;
        if (moneyOf(datasetResult, "StandardSum") <= Currency()) return say(this, LastMessage, GetPhrase(1001) + u'\n' + GetPhrase(7726)), false;
    }
    const bool change = m_mode == u"Change";
    try {
        const std::vector<QString> numbers = change ? m_writer.DrawNumbers(datasetResult.RecordCount()) : std::vector<QString>{};
        // A change stops rows and adds their successors: a modification of the quotas on the server.
        m_writer.Run(ModifyHandle, [&](TADOConnection& c) {
            size_t i = 0;
            for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
                const Variant no(textOf(datasetResult, "RationNo"));
                const Variant sum(moneyOf(datasetResult, "StandardSum"));
                const Variant start(DateTime::fromQDate(datasetResult.FieldByName(QStringLiteral("StartDt")).AsDateTime().date()));
                // Each row writes its own quota, found by its number.
                if (!change) {
                    bills::execute(c, QStringLiteral("UPDATE TCA029 SET StandardSum = :Sum, StartDt = :Start WHERE RationNo = :No"),
                                   {{QStringLiteral("Sum"), sum}, {QStringLiteral("Start"), start}, {QStringLiteral("No"), no}});
                    continue;
                }
                bills::execute(c, QStringLiteral("UPDATE TCA029 SET StopUseMark = 0 WHERE RationNo = :No"), {{QStringLiteral("No"), no}});
                bills::execute(c,
                               QStringLiteral("INSERT INTO TCA029 (RationNo, SubjectNo, EmpNo, StandardSum, StartDt, StopUseMark, RationLeveled) "
                                              "VALUES (:New, :Subject, :Emp, :Sum, :Start, 1, 0)"),
                               {{QStringLiteral("New"), Variant(numbers[i++])},
                                {QStringLiteral("Subject"), Variant(textOf(datasetResult, "SubjectNo"))},
                                {QStringLiteral("Emp"), Variant(textOf(datasetResult, "EmpNo"))},
                                {QStringLiteral("Sum"), sum},
                                {QStringLiteral("Start"), start}});
            }
        });
    } catch (const std::exception& e) {
        return say(this, LastMessage, QString::fromUtf8(e.what())), false;
    }
    return true;
}

} // namespace orvia::modules::expenses
