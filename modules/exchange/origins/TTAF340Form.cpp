#include "modules/exchange/origins/TTAF340Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/exchange/origins/TSetOutConnFrm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QSplitter>

namespace orvia::modules::exchange {

namespace {

const QString Kind = QStringLiteral("TAF340");
const QString Check = QStringLiteral("SelectMark");
constexpr int OriginsObject = 3070, ModifyHandle = 203;

void label(TDataSet& data, const char* field, const char* caption, bool visible = true)
{
    if (TField* f = data.FindField(QString::fromLatin1(field))) {
        f->SetDisplayLabel(QString::fromUtf8(caption));
        f->SetVisible(visible);
    }
}

} // namespace

TBillFormDescriptor TTAF340Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = QStringLiteral("DataOriginNo");
    d.BillNoField = QStringLiteral("DataOriginNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAF340"),
                QStringLiteral("DataOriginNo,DataOriginServiceName,DataOriginSuiteNmName,LoginUserName,DBType,StopUseState,LoginType,"
                               "OriginDataName"),
                QStringLiteral("ID")};
    // Never the password columns: the list names the origins, the server alone logs in to them.
    d.Result = {QStringLiteral("TAF340RESULT"),
                QStringLiteral("SELECT ID, DataOriginNo, OriginDataName, DataOriginServiceName, DataOriginSuiteNmName, LoginUserName, "
                               "DBType, LoginType, StopUseState FROM TAF340"),
                {}, QStringLiteral("ID")};
    return d;
}

TTAF340Form::TTAF340Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF340Form"));
    setWindowTitle(QStringLiteral("连接设置"));
    ResultGrid()->hide();

    SetDSPage = new QWidget(this);
    SetDSPage->setObjectName(QStringLiteral("SetDSPage"));
    auto* page = new QVBoxLayout(SetDSPage);
    page->setContentsMargins(0, 0, 0, 0);

    // The bill kinds and their links.
    SetBlConnect = new QWidget(SetDSPage);
    SetBlConnect->setObjectName(QStringLiteral("SetBlConnect"));
    auto* kinds = new QVBoxLayout(SetBlConnect);
    kinds->setContentsMargins(0, 0, 0, 0);
    CheckAll = new QCheckBox(QStringLiteral("全选"), SetBlConnect);
    CheckAll->setObjectName(QStringLiteral("CheckAll"));
    kinds->addWidget(CheckAll);
    DBGridEh2 = new TDBGrid(SetBlConnect);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->SetReadOnly(true);
    DBGridEh2->SetRowSelect(true);
    kinds->addWidget(DBGridEh2, 1);
    page->addWidget(SetBlConnect, 1);
    SetBlConn = new QPushButton(QStringLiteral("设置"), this);
    SetBlConn->setObjectName(QStringLiteral("SetBlConn"));
    SetBlConn->setToolTip(QStringLiteral("设置单据连接"));
    VAS030Dt.CreateField(Check, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));

    // The origins, shown in the origin window.
    SetDS = new QWidget(SetDSPage);
    SetDS->setObjectName(QStringLiteral("SetDS"));
    auto* origins = new QVBoxLayout(SetDS);
    DBGridEh1 = new TDBGrid(SetDS);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetRowSelect(true);
    DBGridEh1->SetDataSet(&datasetResult);
    origins->addWidget(DBGridEh1, 1);
    auto* buttons = new QHBoxLayout;
    origins->addLayout(buttons);
    const auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(caption), SetDS);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    ButtonNew = button("新增", "ButtonNew");
    ButtonUpdate = button("修改", "ButtonUpdate");
    ButtonDelete = button("删除", "ButtonDelete");
    buttons->addStretch(1);
    Button1 = button("确定", "Button1");
    Btncancel = button("取消", "Btncancel");
    page->addWidget(SetDS, 1);
    SetDS->hide();

    if (auto* split = qobject_cast<QSplitter*>(ResultGrid()->parentWidget())) split->insertWidget(0, SetDSPage);
    else if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, SetDSPage, 1);

    TAction* setDS = ActionList()->addAction(QStringLiteral("ActSetDS"), QStringLiteral("设置数据来源"));
    setDS->OnExecute = [this](TAction*) { attempt([this] { ActSetDSExecute(); }); };
    TAction* okSetDS = ActionList()->addAction(QStringLiteral("ActOkSetDS"), QStringLiteral("确定"));
    okSetDS->OnExecute = [this](TAction*) { attempt([this] { LinkKinds(); }); };
    // The tool bar's entries maintain the origins through the origin dialog.
    Action(QStringLiteral("actAppendButton"))->OnExecute = [this](TAction*) { attempt([this] { NewOrigin(); }); };
    Action(QStringLiteral("actAppend"))->OnExecute = [this](TAction*) { attempt([this] { NewOrigin(); }); };
    Action(QStringLiteral("actEdit"))->OnExecute = [this](TAction*) { attempt([this] { EditOrigin(); }); };
    Action(QStringLiteral("actDelete"))->OnExecute = [this](TAction*) { attempt([this] { DeleteOrigin(); }); };

    connect(SetBlConn, &QPushButton::clicked, this, [this] { attempt([this] { ActSetDSExecute(); }); });
    connect(ButtonNew, &QPushButton::clicked, this, [this] { attempt([this] { NewOrigin(); }); });
    connect(ButtonUpdate, &QPushButton::clicked, this, [this] { attempt([this] { EditOrigin(); }); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { attempt([this] { DeleteOrigin(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { attempt([this] { ChooseCurrentOrigin(); }); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { attempt([this] { ChooseCurrentOrigin(); }); });
    connect(Btncancel, &QPushButton::clicked, this, [this] {
        if (m_originWindow) m_originWindow->setModalResult(mrCancel);
    });
    connect(CheckAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_kinds) return;
        if (on) m_kinds->SelectAll();
        else m_kinds->UnselectAll();
    });
}

void TTAF340Form::attempt(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

TTAF340Form::~TTAF340Form()
{
    // The choice watches the grid and its dataset: it goes first; the grids let go of the datasets before those go.
    m_kinds.reset();
    DBGridEh2->SetDataSet(nullptr);
    DBGridEh1->SetDataSet(nullptr);
}

TSqlCondition TTAF340Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    return c;
}

void TTAF340Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    ShowOption()->hide();
    if (auto* strip = qobject_cast<QBoxLayout*>(ShowOption()->parentWidget()->layout()); strip && strip->indexOf(SetBlConn) < 0) {
        SetBlConn->setParent(ShowOption()->parentWidget());
        strip->insertWidget(0, SetBlConn);
        SetBlConn->show();
    }
    if (!datasetResult.Active()) requeryOrigins();
    if (!VAS030Dt.Active()) ReopenKinds();
}

void TTAF340Form::requeryOrigins()
{
    Query(QStringLiteral("1=1"));
    label(datasetResult, "OriginDataName", "来源数据名称");
    label(datasetResult, "DataOriginServiceName", "来源服务器");
    label(datasetResult, "DataOriginSuiteNmName", "来源账套");
    for (const char* hidden : {"ID", "DataOriginNo", "LoginUserName", "DBType", "LoginType", "StopUseState"})
        if (TField* f = datasetResult.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    enableOriginButtons();
}

void TTAF340Form::enableOriginButtons()
{
    const bool any = datasetResult.Active() && !datasetResult.IsEmpty();
    ButtonUpdate->setEnabled(any);
    ButtonDelete->setEnabled(any);
}

void TTAF340Form::ReopenKinds()
{
    m_kinds.reset();
    DBGridEh2->SetDataSet(nullptr);
    VAS030Dt.Close();
    VAS030Dt.SetConnection(&DataModule()->DBConn);
    VAS030Dt.SetCommandText(QStringLiteral("SELECT * FROM VAF343 ORDER BY BlKindNo"));
    VAS030Dt.Open();
    label(VAS030Dt, "BlKindName", "单据");
    label(VAS030Dt, "OriginDataName", "来源数据名称");
    label(VAS030Dt, "DataOriginServiceName", "来源服务器");
    label(VAS030Dt, "DataOriginSuiteNmName", "来源账套");
    label(VAS030Dt, "BlKindNo", "单据种类", false);
    label(VAS030Dt, "DataOriginNo", "来源编码", false);
    DBGridEh2->SetDataSet(&VAS030Dt);
    m_kinds = std::make_unique<TGridSelect>(DBGridEh2, Check, QStringLiteral("BlKindNo"));
    m_kinds->Checkable = true;
    CheckAll->setChecked(false);
}

TSetOutConnFrm* TTAF340Form::ConnectionWindow()
{
    if (!m_connection) {
        m_connection = std::make_unique<TSetOutConnFrm>(this);
        m_connection->setWindowFlag(Qt::Dialog);
        m_connection->setDataModule(DataModule());
    }
    m_connection->runModal = runConnectionWindow;
    return m_connection.get();
}

void TTAF340Form::NewOrigin()
{
    ConnectionWindow()->Execute(TSetOutConnFrm::New, &DataModule()->DBConn, QString());
    requeryOrigins();
    // The newest origin is the current one.
    if (!datasetResult.IsEmpty()) {
        int newest = -1;
        int at = 1;
        for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
            if (const int id = datasetResult.FieldByName(QStringLiteral("ID")).AsInteger(); id > newest) newest = id, at = datasetResult.RecNo();
        datasetResult.SetRecNo(at);
    }
    ReopenKinds();
}

void TTAF340Form::EditOrigin()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed();
    ConnectionWindow()->Execute(TSetOutConnFrm::Modify, &DataModule()->DBConn, no);
    requeryOrigins();
    datasetResult.Locate(QStringLiteral("DataOriginNo"), Variant(no));
    ReopenKinds();
}

void TTAF340Form::DeleteOrigin()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed();
    // The server removes the origin's links with it.
    if (!ConnectionWindow()->Execute(TSetOutConnFrm::Remove, &DataModule()->DBConn, no)) return;
    requeryOrigins();
    ReopenKinds();
}

void TTAF340Form::ActSetDSExecute()
{
    if (!datasetResult.Active()) requeryOrigins();
    if (datasetResult.IsEmpty()) NewOrigin();
    if (datasetResult.IsEmpty()) return;
    TvqRootForm window(this);
    window.setWindowFlag(Qt::Dialog);
    window.setObjectName(QStringLiteral("SetDSWindow"));
    window.setCaption(QStringLiteral("单据连接设置窗"));
    window.setDataModule(DataModule());
    window.resize(560, 380);
    auto* layout = new QVBoxLayout(&window);
    SetDS->setParent(&window);
    layout->addWidget(SetDS);
    SetDS->show();
    enableOriginButtons();
    m_originWindow = &window;
    struct Back {
        TTAF340Form& form;
        ~Back()
        {
            // The panel comes home whatever ended the window.
            form.m_originWindow = nullptr;
            form.SetDS->hide();
            form.SetDS->setParent(form.SetDSPage);
            form.SetDSPage->layout()->addWidget(form.SetDS);
            form.SetBlConnect->raise();
        }
    } back{*this};
    if (runOriginWindow) runOriginWindow(window);
    else window.ShowModal();
}

void TTAF340Form::ChooseCurrentOrigin()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    ChosenOriginNo = datasetResult.FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed();
    ChosenServer = datasetResult.FieldByName(QStringLiteral("DataOriginServiceName")).AsString().trimmed();
    ChosenDatabase = datasetResult.FieldByName(QStringLiteral("DataOriginSuiteNmName")).AsString().trimmed();
    LinkKinds();
    if (m_originWindow) m_originWindow->setModalResult(mrCancel);
}

void TTAF340Form::LinkKinds()
{
    if (ChosenOriginNo.isEmpty() || !VAS030Dt.Active() || VAS030Dt.IsEmpty()) return;
    QStringList kinds;
    m_kinds->GetSelectedList(kinds);
    const QString current = VAS030Dt.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    if (kinds.isEmpty()) kinds << current;
    // A kind keeps one link: a linked one has its row changed, another gets one.
    QStringList linked;
    for (VAS030Dt.First(); !VAS030Dt.Eof(); VAS030Dt.Next())
        if (!VAS030Dt.FieldByName(QStringLiteral("DataOriginNo")).AsString().trimmed().isEmpty())
            linked << VAS030Dt.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    TADOConnection& connection = DataModule()->DBConn;
    {
        TOperationScope scope(connection, TOperation::OfObject(OriginsObject, ModifyHandle));
        for (const QString& kind : kinds) {
            const bills::SqlArgs args{{QStringLiteral("Origin"), Variant(ChosenOriginNo)}, {QStringLiteral("Kind"), Variant(kind)}};
            bills::execute(connection,
                           linked.contains(kind) ? QStringLiteral("UPDATE TAF343 SET DataOriginNo = :Origin WHERE BlKindNo = :Kind")
                                                 : QStringLiteral("INSERT INTO TAF343 (DataOriginNo, BlKindNo) VALUES (:Origin, :Kind)"),
                           args);
        }
        scope.commit();
    }
    ReopenKinds();
    VAS030Dt.Locate(QStringLiteral("BlKindNo"), Variant(current));
}

} // namespace orvia::modules::exchange
