#include "framework/dialogs/FindSysLockForm.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia {

namespace {

void defineFields(TClientDataSet& ds, const std::vector<std::pair<const char*, TFieldType>>& fields)
{
    ds.Close();
    ds.FieldDefs().Clear();
    for (const auto& [name, type] : fields) ds.FieldDefs().Add(QString::fromLatin1(name), type, type == ftString ? 200 : 0);
    ds.CreateDataSet();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        f.SetDisplayLabel(dbLockCaption(f.FieldName().toUpper()));
    }
}

void hideColumns(TDBGrid* grid, const QStringList& names)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn& c = grid->Columns()[i];
        if (names.contains(c.FieldName(), Qt::CaseInsensitive)) c.SetVisible(false);
    }
}

} // namespace

TLockPassWord::TLockPassWord(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("LockPassWord"));
    setCaption(QStringLiteral("数据库管理员"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入数据库管理员登录名和密码"), this));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("登录名："), this));
    NmEdit = new TEdit(this);
    NmEdit->setObjectName(QStringLiteral("NmEdit"));
    nameRow->addWidget(NmEdit);
    layout->addLayout(nameRow);
    auto* passRow = new QHBoxLayout;
    passRow->addWidget(new QLabel(QStringLiteral("密码："), this));
    PasEdit = new TEdit(this);
    PasEdit->setObjectName(QStringLiteral("PasEdit"));
    PasEdit->setEchoMode(QLineEdit::Password);
    passRow->addWidget(PasEdit);
    layout->addLayout(passRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk = new QPushButton(QStringLiteral("确定"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TLockPassWord::BtnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

void TLockPassWord::FormCreate() { NmEdit->setText(QStringLiteral("Sa")); }

void TLockPassWord::FormShow() { PasEdit->setFocus(); }

void TLockPassWord::BtnOkClick()
{
    if (!NmEdit->text().trimmed().isEmpty()) setModalResult(mrOk);
}

TFindSysClock::TFindSysClock(TADOConnection& connection, QWidget* parent)
    : TForm(parent), m_dbLock(connection)
{
    setObjectName(QStringLiteral("FindSysClock"));
    setCaption(QStringLiteral("数据库阻塞进程列表"));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    EmptyLabel = new QLabel(TDbLock::unsupportedText(), this);
    EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel->setVisible(false);
    layout->addWidget(EmptyLabel);
    auto* splitter = new QSplitter(this);
    ProGrid = new TDBGrid(splitter);
    ProGrid->setObjectName(QStringLiteral("ProGrid"));
    ProGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResGrid = new TDBGrid(splitter);
    ResGrid->setObjectName(QStringLiteral("ResGrid"));
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({575, 185});
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    RefreshBtn = new QPushButton(QStringLiteral("刷新"), this);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    KillBtn = new QPushButton(QStringLiteral("终止阻塞"), this);
    KillBtn->setObjectName(QStringLiteral("KillBtn"));
    SaveBtn = new QPushButton(QStringLiteral("保存阻塞信息"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    btnCancel = new QPushButton(QStringLiteral("关闭"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {RefreshBtn, KillBtn, SaveBtn, btnCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(RefreshBtn, &QPushButton::clicked, this, &TFindSysClock::RefreshBtnClick);
    connect(KillBtn, &QPushButton::clicked, this, &TFindSysClock::KillBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TFindSysClock::SaveBtnClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        else close();
    });

    askLogin = [this](QString& login, QString& password) {
        TLockPassWord prompt(this);
        if (prompt.ShowModal() != mrOk) return false;
        login = prompt.NmEdit->text().trimmed();
        password = prompt.PasEdit->text();
        return true;
    };
    askSaveFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("DBLocks.txt"), QStringLiteral("*.txt"));
    };

    defineFields(m_processes, {{"SPID", ftInteger}, {"Blk", ftInteger}, {"LoginNm", ftString}, {"HostName", ftString},
                               {"DBName", ftString}, {"Program_Name", ftString}, {"Cmd", ftString}, {"Status", ftString}});
    defineFields(m_locks, {{"SPID", ftInteger}, {"DBName", ftString}, {"ObjectNm", ftString}});
    ProGrid->SetDataSet(&m_processes);
    ResGrid->SetDataSet(&m_locks);
    hideColumns(ProGrid, {QStringLiteral("Cmd"), QStringLiteral("Status")});
    m_processFit = new TGridColumnAutoFit(ProGrid);
    m_lockFit = new TGridColumnAutoFit(ResGrid);
    hideColumns(ResGrid, {QStringLiteral("SPID")});
    ProGrid->OnGetCellParams = [this](TCellParams& p) { ProGridGetCellParams(p); };
    m_scroll = m_processes.AfterScroll.connect([this](TDataSet& ds) {
        const TField& spid = ds.FieldByName(QStringLiteral("SPID"));
        if (ds.State() != dsBrowse || ds.IsEmpty() || spid.IsNull()) return;
        m_locks.SetFilter(QStringLiteral("SPID = %1").arg(ds.FieldByName(QStringLiteral("SPID")).AsString()));
        m_locks.SetFiltered(true);
    });
    Initialize();
}

TFindSysClock::~TFindSysClock() = default;

void TFindSysClock::fill()
{
    m_processes.DisableControls();
    m_locks.DisableControls();
    m_locks.SetFiltered(false);
    m_locks.EmptyDataSet();
    for (const DbLockRow& l : m_dbLock.locks()) m_locks.AppendRecord({Variant(int64_t(l.SPID)), Variant(l.DBName), Variant(l.ObjectNm)});
    m_processes.EmptyDataSet();
    for (const DbProcessRow& p : m_dbLock.processes())
        m_processes.AppendRecord({Variant(int64_t(p.SPID)), Variant(int64_t(p.Blk)), Variant(p.LoginNm), Variant(p.HostName),
                                  Variant(p.DBName), Variant(p.Program_Name), Variant(p.Cmd), Variant(p.Status)});
    m_locks.EnableControls();
    m_processes.EnableControls();
    m_processes.First();
    if (m_processes.IsEmpty()) {
        m_locks.SetFilter(QStringLiteral("SPID = -1"));
        m_locks.SetFiltered(true);
    }
    EmptyLabel->setVisible(!m_dbLock.supported());
    m_processFit->AutoFit();
    m_lockFit->AutoFit();
}

void TFindSysClock::FormShow() { RefreshBtnClick(); }

void TFindSysClock::RefreshBtnClick()
{
    m_dbLock.Refresh();
    fill();
}

void TFindSysClock::ProGridGetCellParams(TCellParams& params)
{
    if (params.row < 0 || m_processes.IsEmpty()) return;
    const int blk = m_processes.FieldDefs().IndexOf(QStringLiteral("Blk"));
    if (m_processes.ValueAt(params.row, blk).toIntOr(-1) == 0) params.background = QColor(255, 0, 0);
}

void TFindSysClock::KillBtnClick()
{
    if (m_processes.IsEmpty()) return;
    QString login, password;
    if (!askLogin || !askLogin(login, password)) return;
    try {
        m_dbLock.KillBlockers(login, password);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionHint());
    }
    RefreshBtnClick();
}

void TFindSysClock::SaveBtnClick()
{
    const QString fileName = askSaveFile ? askSaveFile() : QString();
    if (fileName.isEmpty()) return;
    const QString text = m_dbLock.BuildLog();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("无法写入文件“%1”：%2").arg(fileName, file.errorString()));
    file.write(text.toUtf8());
}

} // namespace orvia
