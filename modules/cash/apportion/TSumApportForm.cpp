/*
 * Edits the department and employee shares of one bill in a dialog that switches between viewing
 * and setting. ShowForBill takes the bill's keys and amount, loadRows reads the shares into a
 * batch dataset and attaches the handlers, and enterMode decides which controls can be used. Edits
 * stay in the dataset until Ok has checked them and saveRows writes them, together with the bill's
 * own department and employee, in one transaction. Each return to viewing loads the rows again, so
 * no abandoned edit stays on show.
 */
#include "modules/cash/apportion/TSumApportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/apportion/TSplitSumCalc.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Trimmed, so a field of nothing but spaces counts as empty in the checks that use it.
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); }

} // namespace

TSumApportForm::TSumApportForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), m_dm(dataModule)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("SumApportForm"));
    setWindowTitle(QStringLiteral("部门员工金额分摊窗"));
    LabelCaption()->setText(windowTitle());
    resize(620, 360);
    DataSetSumApport.SetConnection(&dataModule.DBConn);
    // The rows change in the window's copy until "确定" writes them together.
    DataSetSumApport.SetLockType(ltBatchOptimistic);

    auto* box = new QVBoxLayout(ClientArea());
    auto* top = new QWidget(ClientArea());
    top->setObjectName(QStringLiteral("PanTop"));
    auto* header = new QFormLayout(top);
    m_kindBox = new TvqLookUpComboBox2(top);
    m_kindBox->setObjectName(QStringLiteral("BlKindNo"));
    m_kindBox->setDispatchCode(QStringLiteral("TAS030"));
    m_kindBox->setEnabled(false);
    m_billNoEdit = new QLineEdit(top);
    m_billNoEdit->setObjectName(QStringLiteral("BlNo"));
    m_billNoEdit->setReadOnly(true);
    m_amountEdit = new QLineEdit(top);
    m_amountEdit->setObjectName(QStringLiteral("ApportSum"));
    m_amountEdit->setReadOnly(true);
    header->addRow(QStringLiteral("单据种类："), m_kindBox);
    header->addRow(QStringLiteral("单据号码:"), m_billNoEdit);
    header->addRow(QStringLiteral("结算金额:"), m_amountEdit);
    box->addWidget(top);

    m_panMain = new QWidget(ClientArea());
    m_panMain->setObjectName(QStringLiteral("PanMain"));
    auto* main = new QVBoxLayout(m_panMain);
    main->setContentsMargins(0, 0, 0, 0);
    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetSumApport);
    m_grid = new TDBGrid(m_panMain);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(m_source);
    main->addWidget(m_grid);
    box->addWidget(m_panMain, 1);
    // The menu is opened from the grid, which sits in the panel that enterMode disables, so it
    // cannot be reached by mouse while viewing. Append and DeleteRow test the mode themselves as
    // well.
    auto* menu = new QMenu(m_grid);
    menu->addAction(QStringLiteral("新增"), this, [this] { Append(); })->setObjectName(QStringLiteral("ActAppend"));
    QAction* remove = menu->addAction(QStringLiteral("删除"), this, [this] { DeleteRow(); });
    remove->setObjectName(QStringLiteral("ActDelete"));
    // Decided each time the menu opens, because rows come and go while the window stands.
    connect(menu, &QMenu::aboutToShow, this, [this, remove] { remove->setEnabled(DataSetSumApport.Active() && !DataSetSumApport.IsEmpty()); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) { menu->popup(m_grid->mapToGlobal(at)); });

    m_btnCancelApp = AddButton(QStringLiteral("btnCancelApp"), QStringLiteral("取消分摊"));
    connect(m_btnCancelApp, &QPushButton::clicked, this, [this] { CancelApport(); });
    m_btnSet = AddButton(QStringLiteral("btnSet"), QStringLiteral("设置"));
    connect(m_btnSet, &QPushButton::clicked, this, [this] { Set(); });
    m_btnOk = AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    connect(m_btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    // "取消" drops the changes and stays; only "关闭" closes.
    QObject::disconnect(btnCancel(), &QPushButton::clicked, nullptr, nullptr);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { CancelOrClose(); });
}

TSumApportForm::~TSumApportForm()
{
    // The calculator and the links watch the dataset's events, and the grid shows it: they let go of it first.
    m_split.reset();
    m_links.clear();
    m_source->setDataSet(nullptr);
}

void TSumApportForm::refuse(const QString& message, const QString& caption, unsigned flags) { MessageBox(this, message, caption, flags); }

// The amount given here is the total that the shares must add up to. When `run` is given it takes
// the place of the modal loop and its result is returned, so the window can be worked without
// being shown.
int TSumApportForm::ShowForBill(const QString& kind, const QString& billNo, int mode, Currency amount, const QString& emp, const QString& dept,
                                const std::function<int(TSumApportForm&)>& run)
{
    m_kind = kind;
    m_billNo = billNo.trimmed();
    m_dept = dept.trimmed();
    m_emp = emp.trimmed();
    m_amount = amount;
    m_kindBox->SetValue(kind);
    m_billNoEdit->setText(m_billNo);
    m_amountEdit->setText(QLocale(QLocale::C).toString(amount.toDouble(), 'f', 2));
    // Must come before enterMode, which counts the loaded rows.
    loadRows();
    enterMode(mode);
    // The button "设置" shows in both modes as the window opens.
    m_btnSet->setVisible(true);
    return run ? run(*this) : ShowModal();
}

void TSumApportForm::enterMode(int mode)
{
    m_mode = mode;
    const bool setting = mode == ApportModes::Set;
    // One button serves both modes; CancelOrClose looks at m_mode to decide what a click does.
    btnCancel()->setText(setting ? QStringLiteral("取消") : QStringLiteral("关闭"));
    m_btnOk->setVisible(setting);
    m_btnSet->setVisible(!setting);
    m_panMain->setEnabled(setting);
    // Stored shares can be dropped while they are looked at; one row or none is no split.
    const int stored = DataSetSumApport.Active() ? DataSetSumApport.RecordCount() : 0;
    // The default row that loadRows adds for a bill without shares counts as one here, so the
    // button stays off for such a bill.
    m_btnCancelApp->setEnabled(!setting && stored > 1);
}

void TSumApportForm::loadRows()
{
    // The calculator and the links watch the fields of one opening.
    m_split.reset();
    m_links.clear();
    // Closing drops batch changes that were not written. Set and CancelOrClose rely on this to
    // start again from the stored shares.
    DataSetSumApport.Close();
    DataSetSumApport.SetCommandText(QStringLiteral("SELECT * FROM TCB028 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY ID"));
    DataSetSumApport.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(m_kind));
    DataSetSumApport.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(m_billNo));
    DataSetSumApport.Open();
    SetDisplayLabels(DataSetSumApport, QStringLiteral("TCB028"));
    DataSetSumApport.FieldByName(field("ApportScale")).SetDisplayFormat(QStringLiteral("0.00%"));
    DataSetSumApport.FieldByName(field("ApportSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBGridColumns& columns = m_grid->Columns();
    columns.Clear();
    for (const auto& [name, title, code] : {std::tuple{"DeptNo", "部门", "TAF066_1"}, {"EmpNo", "员工", "TAF074"}, {"ApportScale", "分摊比例", ""},
                                            {"ApportSum", "分摊金额", ""}, {"Memo", "备注", ""}}) {
        TColumn& column = columns.Add(field(name));
        column.SetTitle(QString::fromUtf8(title));
        // Only the department and employee columns name a code and get a lookup editor; the others
        // are typed directly.
        if (*code) column.SetEditor(TControlCellEditor::For(column, TCellEditorKind::Lookup, QString::fromLatin1(code)));
    }
    if (DataSetSumApport.IsEmpty()) {
        // Not stored yet: the bill's own department and employee over the whole amount.
        appendDefaultRow();
    }
    // Done before the calculator is made, because its constructor notes the values of the row the
    // dataset then stands on.
    DataSetSumApport.First();
    m_links.clear();
    // A new department leaves the employee to be chosen again; a share is never negative.
    m_links.push_back(DataSetSumApport.FieldByName(field("DeptNo")).OnChange.connect([this](TField&) {
        DataSetSumApport.FieldByName(field("EmpNo")).SetValue(Variant::null());
    }));
    m_links.push_back(DataSetSumApport.FieldByName(field("ApportScale")).OnChange.connect([this](TField& scale) {
        // Setting the 0 below fires this handler again; the second pass finds a value that is not
        // negative and ends here, so the message shows once.
        if (scale.IsNull() || scale.AsFloat() >= 0) return;
        scale.SetValue(Variant(0.0));
        refuse(GetPhrase(7104), GetPhrase(2008) + QStringLiteral("(7104)"), MB_OK | MB_ICONINFORMATION);
    }));
    // Made anew on each load, since it connects to the field objects of this opening and keeps its
    // own copy of the total.
    m_split = std::make_unique<TSplitSumCalc>(DataSetSumApport, m_amount, field("ApportSum"), field("ApportScale"));
    // The calculator restores the old value by itself; the window only has to show the message.
    m_split->Refuse = [this](const QString& message) { refuse(message, QStringLiteral("提示"), MB_OK | MB_ICONEXCLAMATION); };
}

// Runs while neither the links nor the calculator are attached. Setting the department therefore
// does not clear the employee, and the full amount and 100 per cent are taken as given. Post puts
// the row into the batch copy only; it reaches the table when Ok saves.
void TSumApportForm::appendDefaultRow()
{
    DataSetSumApport.Append();
    DataSetSumApport.FieldByName(field("BlKindNo")).SetValue(Variant(m_kind));
    DataSetSumApport.FieldByName(field("BlNo")).SetValue(Variant(m_billNo));
    DataSetSumApport.FieldByName(field("DeptNo")).SetValue(m_dept.isEmpty() ? Variant::null() : Variant(m_dept));
    DataSetSumApport.FieldByName(field("EmpNo")).SetValue(m_emp.isEmpty() ? Variant::null() : Variant(m_emp));
    DataSetSumApport.FieldByName(field("ApportSum")).SetValue(Variant(m_amount));
    DataSetSumApport.FieldByName(field("ApportScale")).SetValue(Variant(100.0));
    DataSetSumApport.Post();
}

void TSumApportForm::Append()
{
    if (m_mode != ApportModes::Set) return;
    // A new row only after one that names someone.
    if (!DataSetSumApport.IsEmpty() && text(DataSetSumApport, "DeptNo").isEmpty() && text(DataSetSumApport, "EmpNo").isEmpty()) return;
    // The row in hand is put among the stored ones first, so the calculator counts it when it
    // works out what is left.
    if (DataSetSumApport.State() != dsBrowse) DataSetSumApport.Post();
    // The insert event lets the calculator fill in amount and percentage, so only the bill's keys
    // are set here. If 600 of 1000 is given out, the new row starts with 400 and 40 per cent.
    DataSetSumApport.Append();
    DataSetSumApport.FieldByName(field("BlKindNo")).SetValue(Variant(m_kind));
    DataSetSumApport.FieldByName(field("BlNo")).SetValue(Variant(m_billNo));
}

// Takes the row out of the batch copy only. Its share is not spread over the others, so Ok refuses
// until the amounts add up again, unless no row is left at all.
void TSumApportForm::DeleteRow()
{
    if (m_mode == ApportModes::Set && DataSetSumApport.Active() && !DataSetSumApport.IsEmpty()) DataSetSumApport.Delete();
}

// Returns the first fault found, or empty text when the rows can be saved. A fault in a row leaves
// the dataset on that row, so the user is taken to it.
QString TSumApportForm::checkRows()
{
    if (DataSetSumApport.State() != dsBrowse) DataSetSumApport.Post();
    // No rows at all is a valid outcome: saving it removes the stored shares and clears the bill's
    // own department and employee.
    if (DataSetSumApport.IsEmpty()) return {};
    Currency sum;
    for (DataSetSumApport.First(); !DataSetSumApport.Eof(); DataSetSumApport.Next()) {
        if (text(DataSetSumApport, "DeptNo").isEmpty()) return QStringLiteral("部门字段不能为空！");
        if (text(DataSetSumApport, "EmpNo").isEmpty()) return QStringLiteral("员工字段不能为空！");
        // Rounding a half to the even neighbour makes 0.5 per cent count as zero and be refused,
        // while 0.51 passes.
        const TField& scale = DataSetSumApport.FieldByName(field("ApportScale"));
        // A share that rounds to no whole per cent is none.
        if (scale.IsNull() || std::nearbyint(scale.AsFloat()) == 0) return QStringLiteral("分摊比例不能为零！");
        const TField& amount = DataSetSumApport.FieldByName(field("ApportSum"));
        if (amount.IsNull() || amount.AsCurrency() == Currency()) return QStringLiteral("分摊金额不能为零！");
        sum += amount.AsCurrency();
    }
    DataSetSumApport.First();
    // Only the amounts must meet the total, and exactly. The percentages are not added up, because
    // rounded ones can miss 100: three equal shares of 33.33 make 99.99.
    if (sum != m_amount) return QStringLiteral("分摊金额合计必须等于结算金额!");
    return {};
}

bool TSumApportForm::Ok()
{
    if (m_mode != ApportModes::Set) return false;
    // The check also posts a row still being typed, so saveRows finds every change in the batch.
    const QString fault = checkRows();
    if (!fault.isEmpty()) {
        refuse(fault, QStringLiteral("错误"), MB_OK);
        return false;
    }
    try {
        saveRows();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their message as a QString; for others the bytes of
        // what() are read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        refuse(own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK);
        // The stored shares replace what was typed, and the mode stays Set, so the user has to
        // enter the changes again.
        loadRows();
        return false;
    }
    // Reloaded before the mode changes, so that enterMode counts the shares as stored.
    loadRows();
    enterMode(ApportModes::View);
    return true;
}

void TSumApportForm::saveRows()
{
    TADOConnection& conn = m_dm.DBConn;
    const int rows = DataSetSumApport.RecordCount();
    QString dept, emp;
    // With no row or with several, both texts stay empty and are written to the bill as null.
    if (rows == 1) {
        DataSetSumApport.First();
        dept = text(DataSetSumApport, "DeptNo");
        emp = text(DataSetSumApport, "EmpNo");
    }
    // The shares and the bill's own department and employee change together.
    conn.BeginTrans();
    // A failure in either write undoes both and goes on to Ok, which shows the message and
    // reloads.
    try {
        DataSetSumApport.UpdateBatch();
        // One share names the bill's owner; several leave it to the shares.
        SetBillOperationDeptEmp(conn, m_kind, m_billNo, dept, emp);
        conn.CommitTrans();
    } catch (...) {
        conn.RollbackTrans();
        throw;
    }
}

void TSumApportForm::Set()
{
    // Editing starts from the shares as they are stored now, not as they were when the window
    // opened.
    loadRows();
    enterMode(ApportModes::Set);
}

void TSumApportForm::CancelApport()
{
    // Works on the table at once, not through the batch copy. The reload then finds no shares and
    // shows the default row, which is not stored. The bill's own department and employee are left
    // as they are.
    DeleteApportRows(m_dm.DBConn, m_kind, m_billNo);
    loadRows();
    enterMode(ApportModes::View);
    m_btnCancelApp->setEnabled(false);
}

void TSumApportForm::CancelOrClose()
{
    if (m_mode == ApportModes::Set) {
        // Only a row still being edited needs this; changes already posted to the batch are
        // dropped by the reload.
        if (DataSetSumApport.State() != dsBrowse) DataSetSumApport.Cancel();
        loadRows();
        enterMode(ApportModes::View);
        return;
    }
    setModalResult(mrCancel);
}

int ShowSumApport(TvqDM& dataModule, QWidget* parent, const QString& kind, const QString& billNo, int mode, Currency amount, const QString& emp,
                  const QString& dept, const std::function<int(TSumApportForm&)>& run)
{
    // The window lives just for this call, so `run` must not keep the reference it is handed.
    TSumApportForm window(dataModule, parent);
    return window.ShowForBill(kind, billNo, mode, amount, emp, dept, run);
}

} // namespace orvia::modules::cash
