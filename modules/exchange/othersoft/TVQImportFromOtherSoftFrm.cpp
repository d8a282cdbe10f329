#include "modules/exchange/othersoft/TVQImportFromOtherSoftFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/Workstation.h"
#include "framework/data/transport/RemoteOps.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "modules/exchange/othersoft/TVQImportBaseDataFromOtherSoftForm.h"
#include "modules/exchange/othersoft/TVQImportFromOtherSoftRule.h"
#include "modules/exchange/windows/CheckedRows.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "services/localservice/ServiceRecord.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>

namespace orvia::modules::exchange {

namespace {

const QString Mark = QStringLiteral("mark");
const QString OriginKey = QStringLiteral("DataOriginNo=");
constexpr int ServicePort = 5848;

QDateEdit* dateEdit(QWidget* parent, const char* name, const QDate& date)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    e->setDate(date);
    return e;
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString originDatabase(TADOConnection& connection, const QString& originNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DataOriginSuiteNmName, DBType FROM TAF340 WHERE DataOriginNo = :No"),
                                {{QStringLiteral("No"), originNo}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

bool originIsDb2(TADOConnection& connection, const QString& originNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DBType FROM TAF340 WHERE DataOriginNo = :No"), {{QStringLiteral("No"), originNo}});
    return !rows->IsEmpty() && rows->Fields(0).AsString().trimmed() == u"2";
}

} // namespace

TVQImportFromOtherSoftFrm::TVQImportFromOtherSoftFrm(const ImportFromSoftKind& kind, QWidget* parent) : TvqDialog(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.className));
    setCaption(QString::fromUtf8(kind.caption));
    setDataModule(TvqDM::Instance());
    resize(900, 600);
    PanelTitle()->setFixedHeight(0);
    panButton()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);

    Actions = new TActionList(this, QStringLiteral("ActionQueryList"));
    const auto action = [this](TAction*& slot, const char* name, const char* caption, std::function<void()> work) {
        slot = Actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        slot->OnExecute = [work = std::move(work)](TAction*) { work(); };
    };
    action(ActionQuery, "ActionQuery", "查询", [this] { ActionQueryExecute(); });
    action(ActionOK, "ActionOK", "确定", [this] { ActionOKExecute(); });
    action(ActionCancel, "ActionCancel", "取消", [this] { ActionCancelExecute(); });
    action(ActConnect, "ActConnect", "连接", [this] { ActConnectExecute(); });
    action(ActImportBase, "ActImportBase", "同步基础数据", [this] { ActImportBaseExecute(); });
    action(ActionColVisible, "ActionColVisible", "列表字段", [this] { ActionColVisibleExecute(); });
    ActionColVisible->setToolTip(QStringLiteral("隐藏（显示）字段"));
    action(ActHideQueryPan, "ActHideQueryPan", "隐藏条件", [this] { ActHideQueryPanExecute(); });
    action(actClose, "actClose", "退出", [this] { setModalResult(mrCancel); close(); });
    // OK and cancel while there are bills to choose.
    const auto listed = [this](TAction* a) { a->setEnabled(ImportMDataSet.Active() && !ImportMDataSet.IsEmpty()); };
    ActionOK->OnUpdate = listed;
    ActionCancel->OnUpdate = listed;

    panTop = new QWidget(ClientArea());
    panTop->setObjectName(QStringLiteral("panTop"));
    auto* condition = new QGridLayout(panTop);
    condition->setObjectName(QStringLiteral("panCondition"));
    auto* label = new QLabel(QStringLiteral("来源数据库:"), panTop);
    label->setObjectName(QStringLiteral("Label1"));
    condition->addWidget(label, 0, 0);
    DataBaseName = new QLineEdit(panTop);
    DataBaseName->setObjectName(QStringLiteral("DataBaseName"));
    DataBaseName->setReadOnly(true);
    condition->addWidget(DataBaseName, 0, 1);
    const QDate today = BusinessClock::today().date();
    const QDate first(today.year(), today.month(), 1);
    switch (kind.filters) {
    case ImportFromSoftKind::Goods:
    case ImportFromSoftKind::Transfer:
    case ImportFromSoftKind::Service:
        addCombo(condition, 0, 2, "公司:", "QComNo", "TAF022", "ComNm");
        addCombo(condition, 1, 0, "部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(condition, 1, 2, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        addCombo(condition, 2, 0, kind.partyLabel, "QCAUnitNo", kind.party, "CAUnitNm");
        break;
    case ImportFromSoftKind::Related:
        addCombo(condition, 0, 2, kind.sellerLabel, "QXHComNo", "TAF022", "ComNm");
        addCombo(condition, 1, 0, kind.buyerLabel, "QJHComNo", "TAF022", "CAUnitNm");
        addCombo(condition, 1, 2, "部门:", "QDeptNo", "TAF066", "DeptNm");
        addCombo(condition, 2, 0, "业务员:", "QEmpNo", "TAF074", "EmpNm");
        break;
    case ImportFromSoftKind::Vouchers: {
        addCombo(condition, 0, 2, "公司:", "QComNo", "TAF022", "ComNm");
        condition->addWidget(new QLabel(QStringLiteral("凭证日期:"), panTop), 1, 0);
        m_from = dateEdit(panTop, "FVoucherDtFrom", first);
        m_to = dateEdit(panTop, "FVoucherDtTo", today);
        m_dateColumn = QStringLiteral("VoucherDt");
        auto* dates = new QHBoxLayout;
        dates->addWidget(m_from);
        dates->addWidget(new QLabel(QStringLiteral("至"), panTop));
        dates->addWidget(m_to);
        condition->addLayout(dates, 1, 1);
        addCombo(condition, 1, 2, "凭证类型:", "FVoucherTypeNo", "TAF133", "");
        condition->addWidget(new QLabel(QStringLiteral("凭证号:"), panTop), 2, 0);
        auto* ids = new QHBoxLayout;
        for (const char* name : {"FVoucherIDfrom", "FVoucherIDto"}) {
            if (ids->count() > 0) ids->addWidget(new QLabel(QStringLiteral("－"), panTop));
            auto* edit = new QLineEdit(panTop);
            edit->setObjectName(QString::fromLatin1(name));
            edit->setValidator(new QIntValidator(0, 999999999, edit));
            ids->addWidget(edit);
        }
        condition->addLayout(ids, 2, 1);
        break;
    }
    }
    if (kind.filters == ImportFromSoftKind::Service) {
        auto* box = new QGroupBox(QStringLiteral("结算人类型:"), panTop);
        box->setObjectName(QStringLiteral("QSquareManTypeNo"));
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        group->setObjectName(QStringLiteral("QSquareManTypeNoGroup"));
        const std::pair<const char*, const char*> items[] = {{"客户", "WLDW"}, {"公司", "GS"}};
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(QString::fromUtf8(items[i].first), box);
            b->setProperty("value", QString::fromLatin1(items[i].second));
            b->setChecked(i == 0);
            group->addButton(b, i);
            row->addWidget(b);
        }
        condition->addWidget(box, 2, 2, 1, 2);
    }
    if (kind.filters != ImportFromSoftKind::Vouchers) addDates(condition, 3, "业务日期:", "QdtFrom", "QdtTo", "OperationDt");
    layout->addWidget(panTop);

    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    splitter->setObjectName(QStringLiteral("Splitter1"));
    GridPageControl = new QTabWidget(splitter);
    GridPageControl->setObjectName(QStringLiteral("GridPageControl"));
    gridResult = new TDBGrid(GridPageControl);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    GridPageControl->addTab(gridResult, QString::fromUtf8(kind.pageCaption));
    GridPageControl->widget(0)->setProperty("sheetName", QStringLiteral("GridSheet"));
    DedtailPageControl = new QTabWidget(splitter);
    DedtailPageControl->setObjectName(QStringLiteral("DedtailPageControl"));
    DetailGrid = new TDBGrid(DedtailPageControl);
    DetailGrid->setObjectName(QStringLiteral("DetailGrid"));
    DetailGrid->SetReadOnly(true);
    DedtailPageControl->addTab(DetailGrid, QStringLiteral("单据明细记录"));
    if (GetBillKindNo() == u"TBC003" || GetBillKindNo() == u"TBC003_2") {
        TBC022DBGridEh = new TDBGrid(DedtailPageControl);
        TBC022DBGridEh->setObjectName(QStringLiteral("TBC022DBGridEh"));
        TBC022DBGridEh->SetReadOnly(true);
        DedtailPageControl->addTab(TBC022DBGridEh, QStringLiteral("返款明细"));
    }
    layout->addWidget(splitter, 1);

    // A master's lines (and rebates) only.
    for (TClientDataSet* ds : {&ImportDDataSet, &ImportExDataSet})
        ds->OnFilterRecord.add([this](TDataSet& d, bool& accept) {
            const TField* key = d.FindField(GetKeyFieldName());
            accept = key && !m_currentKey.isEmpty() && key->AsString().trimmed() == m_currentKey;
        });
    ImportMDataSet.AfterScroll.add([this](TDataSet&) { detailsFollowMaster(); });

    openEmptyResult();
    LoadConnectionSettings();
}

TVQImportFromOtherSoftFrm::~TVQImportFromOtherSoftFrm()
{
    m_select.reset();
    for (TDBGrid* g : {gridResult, DetailGrid, TBC022DBGridEh})
        if (g) g->SetDataSet(nullptr);
}

QWidget* TVQImportFromOtherSoftFrm::Control(const QString& name) const { return findChild<QWidget*>(name); }

void TVQImportFromOtherSoftFrm::addCombo(QGridLayout* grid, int row, int column, const char* label, const char* name, const char* dispatch,
                                         const char* conditionColumn)
{
    grid->addWidget(new QLabel(QString::fromUtf8(label), panTop), row, column);
    auto* combo = new TvqLookUpComboBox2(panTop);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(dispatch));
    combo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    grid->addWidget(combo, row, column + 1);
    m_terms.push_back({combo, QString::fromLatin1(conditionColumn)});
}

void TVQImportFromOtherSoftFrm::addDates(QGridLayout* grid, int row, const char* label, const char* from, const char* to, const char* column)
{
    const QDate today = BusinessClock::today().date();
    grid->addWidget(new QLabel(QString::fromUtf8(label), panTop), row, 0);
    m_from = dateEdit(panTop, from, QDate(today.year(), today.month(), 1));
    m_to = dateEdit(panTop, to, today);
    m_dateColumn = QString::fromLatin1(column);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("至"), panTop));
    dates->addWidget(m_to);
    grid->addLayout(dates, row, 1);
}

QString TVQImportFromOtherSoftFrm::ConnFilePath()
{
    return QFileInfo(Settings::instance().fileName()).absolutePath() + QStringLiteral("/ConnFile.ini");
}

void TVQImportFromOtherSoftFrm::LoadConnectionSettings()
{
    if (!QFile::exists(ConnFilePath())) {
        MessageBox(this, QStringLiteral("请连接源数据库!"), captionHint(), MB_OK);
        ActionQuery->setEnabled(false);
        ActImportBase->setEnabled(false);
        return;
    }
    QSettings ini(ConnFilePath(), QSettings::IniFormat);
    DataBaseName->setText(ini.value(QStringLiteral("ConDB/ConDB")).toString());
    m_isSqlServer = ini.value(QStringLiteral("ConDBtype/ConDBtype"), 0).toInt() == 0;
    const QString constr = ini.value(QStringLiteral("Constr/Constr")).toString();
    m_origin = constr.startsWith(OriginKey) ? constr.mid(OriginKey.size()).trimmed() : QString();
}

void TVQImportFromOtherSoftFrm::openEmptyResult()
{
    m_select.reset();
    for (TDBGrid* g : {gridResult, DetailGrid, TBC022DBGridEh})
        if (g) g->SetDataSet(nullptr);
    for (TClientDataSet* ds : {&ImportMDataSet, &ImportDDataSet, &ImportExDataSet}) ds->Close();
}

QSet<QString> TVQImportFromOtherSoftFrm::importedKeys() const
{
    QSet<QString> out;
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return out;
    // The whole key: a number recorded under another kind or origin is another bill.
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ExteriorBlNo FROM TBC040 WHERE BlKindNo = :Kind AND DataOriginNo = :Origin"),
                                {{QStringLiteral("Kind"), GetBillKindNo()}, {QStringLiteral("Origin"), m_origin}});
    for (rows->First(); !rows->Eof(); rows->Next()) out.insert(rows->Fields(0).AsString().trimmed());
    return out;
}

bool TVQImportFromOtherSoftFrm::BuildFilter(OutsideFilter& filter)
{
    for (const Term& t : m_terms) {
        if (t.column.isEmpty()) {
            // The voucher type is matched by its number.
            if (!t.combo->Value().isEmpty()) filter.Equals(QStringLiteral("VoucherTypeNo"), Variant(t.combo->Value()));
            continue;
        }
        const QStringList names = ChosenNames(t.combo);
        if (!names.isEmpty()) filter.In(t.column, names);
    }
    if (auto* group = findChild<QButtonGroup*>(QStringLiteral("QSquareManTypeNoGroup")))
        filter.Equals(QStringLiteral("SquareManTypeName"), Variant(group->checkedId() == 1 ? QStringLiteral("公司") : QStringLiteral("外部单位")));
    if (m_from && m_to) {
        if (m_from->date() > m_to->date()) {
            MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), captionHint(), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // The last day counts whole, whatever time a bill was written at.
        filter.Compare(m_dateColumn, QStringLiteral(">="), Variant(m_from->date().toString(QStringLiteral("yyyy-MM-dd"))));
        filter.Compare(m_dateColumn, QStringLiteral("<"), Variant(m_to->date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"))));
    }
    if (auto* from = findChild<QLineEdit*>(QStringLiteral("FVoucherIDfrom")); from && !from->text().trimmed().isEmpty())
        filter.Compare(QStringLiteral("VoucherSn"), QStringLiteral(">="), Variant(from->text().trimmed().toInt()));
    if (auto* to = findChild<QLineEdit*>(QStringLiteral("FVoucherIDto")); to && !to->text().trimmed().isEmpty())
        filter.Compare(QStringLiteral("VoucherSn"), QStringLiteral("<="), Variant(to->text().trimmed().toInt()));
    return true;
}

bool TVQImportFromOtherSoftFrm::sendServiceRequests()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return false;
    // The service program runs where the login's database server does.
    QString host = dm->LoginInfo.ServerName.section(u'\\', 0, 0).section(u',', 0, 0).trimmed();
    if (host.compare(u"(local)", Qt::CaseInsensitive) == 0 || host.isEmpty()) host = QStringLiteral("127.0.0.1");
    try {
        if (TransmitDataPack(host, ServicePort, std::nullopt, 0, false) != "1") return false;
        const QString database = DataBaseName->text().trimmed(), address = CurrentLocalIP();
        service::ServiceRecord r;
        r.command = QStringLiteral("GETSERVERNAME");
        r.clientAddress = address;
        TransmitDataPack(host, ServicePort, r.encode(), 0, false);
        r.command = QStringLiteral("GETDBPASS");
        r.parameter1 = database;
        TransmitDataPack(host, ServicePort, r.encode(), 0, false);
        r.command = QStringLiteral("ADDPOPE");
        r.clientAddress = dm->LoginInfo.SuiteName + u'.' + address;
        TransmitDataPack(host, ServicePort, r.encode(), 0, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVQImportFromOtherSoftFrm::ConnectSource()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return false;
    // The data server holds the origin's password and opens it; the service program only hears of it.
    sendServiceRequests();
    {
        QSettings ini(ConnFilePath(), QSettings::IniFormat);
        const QString constr = ini.value(QStringLiteral("Constr/Constr")).toString();
        if (constr.startsWith(OriginKey)) m_origin = constr.mid(OriginKey.size()).trimmed();
    }
    if (m_origin.isEmpty()) return false;
    try {
        HasOutsideView(dm->DBConn, m_origin, GetBillKindNo(), GetMasterViewName());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TVQImportFromOtherSoftFrm::checkViewFields(QString& message)
{
    TvqDM* dm = TvqDM::Instance();
    const auto missing = [&](const QString& view, const QString& fields) {
        QStringList out;
        try {
            auto rows = OpenOutsideRows(dm->DBConn, m_origin, GetBillKindNo(), view, OutsideFilter().In(GetKeyFieldName(), {}));
            for (const QString& f : fields.split(u',', Qt::SkipEmptyParts))
                if (!rows->FindField(f.trimmed())) out << f.trimmed();
        } catch (const std::exception&) {
            out << GetKeyFieldName();
        }
        return out;
    };
    const QStringList master = missing(GetMasterViewName(), QString::fromLatin1(m_kind.masterFields));
    const QStringList detail = missing(GetDetailViewName(), QString::fromLatin1(m_kind.detailFields));
    QStringList lines;
    if (!master.isEmpty()) lines << GetMasterViewName() + QStringLiteral("视图缺少字段") + master.join(u',');
    if (!detail.isEmpty()) lines << GetDetailViewName() + QStringLiteral("视图缺少字段") + detail.join(u',');
    message = lines.join(QStringLiteral("\r\n"));
    return lines.isEmpty();
}

void TVQImportFromOtherSoftFrm::openLists(const OutsideFilter& filter)
{
    TvqDM* dm = TvqDM::Instance();
    WaitCursor wait;
    openEmptyResult();
    const QString kind = GetBillKindNo(), key = GetKeyFieldName();
    auto master = OpenOutsideRows(dm->DBConn, m_origin, kind, GetMasterViewName(), filter);
    auto detail = OpenOutsideRows(dm->DBConn, m_origin, kind, GetDetailViewName(), filter);
    FillCheckedRows(ImportMDataSet, *master, Mark, key, importedKeys());
    FillCheckedRows(ImportDDataSet, *detail, QString());
    if (TBC022DBGridEh) {
        auto rebates = OpenOutsideRows(dm->DBConn, m_origin, kind, QStringLiteral("VBC022_IMPORT"), OutsideFilter());
        FillCheckedRows(ImportExDataSet, *rebates, QString());
        TDatasetTranslation(&ImportExDataSet, 0).TranslateFields(QStringLiteral("VBC022"));
    }
    TDatasetTranslation(&ImportMDataSet, 0).TranslateFields(QString::fromLatin1(m_kind.masterLabels));
    TDatasetTranslation(&ImportDDataSet, 0).TranslateFields(QString::fromLatin1(m_kind.detailLabels));
    if (TField* f = ImportMDataSet.FindField(QStringLiteral("DepotNm")); f && f->DisplayLabel() == f->FieldName())
        f->SetDisplayLabel(QStringLiteral("仓库"));
    ImportDDataSet.SetFiltered(true);
    ImportExDataSet.SetFiltered(true);
    gridResult->SetDataSet(&ImportMDataSet);
    DetailGrid->SetDataSet(&ImportDDataSet);
    if (TBC022DBGridEh) TBC022DBGridEh->SetDataSet(&ImportExDataSet);
    m_select = std::make_unique<TGridSelect>(gridResult, Mark, key);
    m_select->Checkable = true;
    ImportMDataSet.First();
    detailsFollowMaster();
}

void TVQImportFromOtherSoftFrm::detailsFollowMaster()
{
    m_currentKey.clear();
    if (ImportMDataSet.Active() && !ImportMDataSet.IsEmpty())
        if (const TField* key = ImportMDataSet.FindField(GetKeyFieldName())) m_currentKey = key->AsString().trimmed();
    for (TClientDataSet* ds : {&ImportDDataSet, &ImportExDataSet})
        if (ds->Active()) {
            ds->SetFiltered(false);
            ds->SetFiltered(true);
        }
}

bool TVQImportFromOtherSoftFrm::ActionQueryExecute()
{
    const QString database = DataBaseName->text().trimmed();
    if (database.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择一个数据库!"), captionHint(), MB_OK);
        return false;
    }
    if (!ConnectSource()) {
        MessageBox(this, QStringLiteral("来源数据库登陆失败，请确认数据库") + database + QStringLiteral("是否存在。"), captionHint(), MB_OK);
        return false;
    }
    TvqDM* dm = TvqDM::Instance();
    OutsideFilter filter;
    if (!BuildFilter(filter)) return false;
    try {
        if (!HasOutsideView(dm->DBConn, m_origin, GetBillKindNo(), GetMasterViewName())) {
            openEmptyResult();
            MessageBox(this,
                       m_isSqlServer ? QString(QStringLiteral("在数据库:") + database + QStringLiteral("中不存在") + GetMasterViewName() + QStringLiteral("视图"))
                                     : QString(QStringLiteral("在数据库中不存在") + GetMasterViewName() + QStringLiteral("视图")),
                       captionHint(), MB_OK);
            return false;
        }
        QString missing;
        if (!checkViewFields(missing)) {
            MessageBox(this, missing, captionHint(), MB_OK);
            return false;
        }
        openLists(filter);
        return true;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

bool TVQImportFromOtherSoftFrm::ActionOKExecute()
{
    if (!m_select || m_select->SelectedCount() == 0) {
        MessageBox(this, QStringLiteral("请勾选需要导入的记录!"), captionHint(), MB_OK);
        return false;
    }
    TvqDM* dm = TvqDM::Instance();
    if (!TVQImportFromOtherSoftRule::WritesView(GetMasterViewName())) {
        MessageBox(this, TVQImportFromOtherSoftRule::NotSupportedMessage(QString::fromUtf8(m_kind.pageCaption)), captionHint(),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QStringList chosen;
    m_select->GetSelectedList(chosen);
    OtherSoftResult result;
    {
        WaitCursor wait;
        TVQImportFromOtherSoftRule rule(dm->DBConn, ImportMDataSet, TBC022DBGridEh ? &ImportExDataSet : nullptr, &ImportDDataSet, m_origin);
        rule.Owner = this;
        rule.MasterViewName = GetMasterViewName();
        rule.MasterFields = QString::fromLatin1(m_kind.masterFields);
        rule.DetailFields = QString::fromLatin1(m_kind.detailFields);
        rule.KeyField = GetKeyFieldName();
        rule.Chosen = QSet<QString>(chosen.begin(), chosen.end());
        result = rule.ImportBills();
    }
    // The bills just taken over are no longer listed.
    OutsideFilter filter;
    if (BuildFilter(filter)) {
        try {
            openLists(filter);
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        }
    }
    return result.written > 0;
}

void TVQImportFromOtherSoftFrm::ActionCancelExecute()
{
    if (m_select) m_select->UnselectAll();
}

int TVQImportFromOtherSoftFrm::run(TForm& form) { return runModal ? runModal(form) : form.ShowModal(); }

bool TVQImportFromOtherSoftFrm::ActConnectExecute()
{
    TvqDM* dm = TvqDM::Instance();
    if (!dm) return false;
    QString origin;
    int type = m_isSqlServer ? 0 : 1;
    if (chooseConnection) {
        if (!chooseConnection(origin, type)) return false;
    } else {
        // Our own connection dialog: the database type, and the origin that is the other program's database.
        TvqDialog dialog(this);
        dialog.setObjectName(QStringLiteral("DBConnTypeDialog"));
        dialog.setCaption(QStringLiteral("数据库类型"));
        auto* layout = new QVBoxLayout(dialog.ClientArea());
        auto* check = new QGroupBox(QStringLiteral("类型"), dialog.ClientArea());
        check->setObjectName(QStringLiteral("DBCONCHECK"));
        auto* row = new QHBoxLayout(check);
        auto* group = new QButtonGroup(check);
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(i == 0 ? QStringLiteral("SQL Server") : QStringLiteral("DB2"), check);
            b->setChecked(i == type);
            group->addButton(b, i);
            row->addWidget(b);
        }
        layout->addWidget(check);
        layout->addWidget(new QLabel(QStringLiteral("数据来源:"), dialog.ClientArea()));
        auto* origins = new TvqLookUpComboBox2(dialog.ClientArea());
        origins->setObjectName(QStringLiteral("OriginNo"));
        origins->setDispatchCode(QStringLiteral("TAF340_1"));
        origins->SetValue(m_origin);
        layout->addWidget(origins);
        auto* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
        if (run(dialog) != mrOk) return false;
        origin = origins->Value();
        type = group->checkedId();
    }
    if (origin.trimmed().isEmpty()) return false;
    // A "SQL Server" origin that is DB2 is taken as DB2.
    const bool isSqlServer = type == 0 && !originIsDb2(dm->DBConn, origin);
    const QString database = originDatabase(dm->DBConn, origin);
    try {
        if (!HasOutsideView(dm->DBConn, origin, GetBillKindNo(), GetMasterViewName())) {
            MessageBox(this, QStringLiteral("在数据库:") + database + QStringLiteral("中不存在") + GetMasterViewName() + QStringLiteral("视图"),
                       captionHint(), MB_OK);
            return false;
        }
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    {
        // The origin's number, its database and type; its password stays with the data server.
        QSettings ini(ConnFilePath(), QSettings::IniFormat);
        for (const char* key : {"Constr", "ConDBtype", "ConDB"}) ini.remove(QString::fromLatin1(key));
        ini.setValue(QStringLiteral("Constr/Constr"), QString(OriginKey + origin.trimmed()));
        ini.setValue(QStringLiteral("ConDBtype/ConDBtype"), isSqlServer ? 0 : 1);
        ini.setValue(QStringLiteral("ConDB/ConDB"), database);
        ini.sync();
    }
    QFile::setPermissions(ConnFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_origin = origin.trimmed();
    m_isSqlServer = isSqlServer;
    DataBaseName->setText(database);
    ActionQuery->setEnabled(true);
    ActImportBase->setEnabled(true);
    OutsideFilter filter;
    try {
        if (BuildFilter(filter)) openLists(filter);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("数据库连接出错!"), captionHint(), MB_OK);
    }
    return true;
}

bool TVQImportFromOtherSoftFrm::ActImportBaseExecute()
{
    const QString database = DataBaseName->text().trimmed();
    if (database.isEmpty()) {
        MessageBox(this, QStringLiteral("请连接一个数据库!"), captionHint(), MB_OK);
        return false;
    }
    if (!ConnectSource()) {
        MessageBox(this, QStringLiteral("来源数据库登陆失败，请确认数据库") + database + QStringLiteral("是否存在。"), captionHint(), MB_OK);
        return false;
    }
    TVQImportBaseDataFromOtherSoftForm form(this);
    form.SetDatabaseName(database);
    form.SetSourceOrigin(m_origin, GetBillKindNo());
    form.SetListSQL(BaseDataListSql(m_kind));
    form.SetIsSqlServer(m_isSqlServer);
    form.SetListKeyField(QStringLiteral("ViewName"));
    run(form);
    return true;
}

void TVQImportFromOtherSoftFrm::ActionColVisibleExecute()
{
    TDBGrid* grid = DetailGrid->hasFocus() ? DetailGrid : gridResult;
    if (!grid->DataSet()) return;
    TDialogFilterColumn dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.LoadFromGridEh(*grid);
    if (run(dialog) != mrOk) return;
    dialog.ApplyToGridEh(*grid);
    SaveGridIndividuation(grid);
}

void TVQImportFromOtherSoftFrm::ActHideQueryPanExecute()
{
    const bool hide = panTop->isVisible();
    panTop->setVisible(!hide);
    ActHideQueryPan->setText(hide ? QStringLiteral("显示条件") : QStringLiteral("隐藏条件"));
}

} // namespace orvia::modules::exchange
