#include "modules/purchasing/handover/TTBA018Form.h"

#include "framework/forms/BillOpening.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/GridRoutines.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/handover/TTBA018InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA018");
const char* const VerifyStates[3] = {"已完结", "未完结", "未核销"};

QString dayLiteral(const QDate& day) { return sql::quotedLiteral(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")); }

} // namespace

TBillFormDescriptor TTBA018Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = d.BillNoField = QStringLiteral("HandInBN");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA018"), QStringLiteral("BlKindNo,HandInBN,ComNo,HandoverManNo,ReceiveManNo,HandoverDt,ReceiveDt"),
                QStringLiteral("HandInBN")};
    d.Result = {QStringLiteral("VBA018"), QStringLiteral("SELECT * FROM VBA018"), {}, QStringLiteral("HandInBN")};
    return d;
}

TTBA018Form::TTBA018Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA018Form"));
    setWindowTitle(QStringLiteral("采购发票交接"));
    m_srcPicker.setDataSet(&Picker);
    m_srcListInvoices.setDataSet(&ListInvoices);
    // The ticks live in the picker only.
    Picker.SetLockType(ltBatchOptimistic);
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterEdit(QStringLiteral("HandInBN"), QStringLiteral("交接单号:"))->setReadOnly(true);
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    MasterLookup(QStringLiteral("HandoverManNo"), QStringLiteral("TAF074"), QStringLiteral("移交人:"))->setEnabled(false);
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("edtHandoverDt"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("HandoverDt"));
    rows->addRow(QStringLiteral("移交日期:"), day);
    // The picker: verification states, entry or invoice days, "筛选", the invoices to tick.
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("核销状态:"), panSingleTable()));
    for (int i = 0; i < 3; ++i) {
        m_states[i] = new QCheckBox(QString::fromUtf8(VerifyStates[i]), panSingleTable());
        m_states[i]->setObjectName(QStringLiteral("State%1").arg(i + 1));
        m_states[i]->setChecked(true);
        filters->addWidget(m_states[i]);
    }
    m_dayKind = new QComboBox(panSingleTable());
    m_dayKind->setObjectName(QStringLiteral("FRecDt"));
    m_dayKind->addItems({QStringLiteral("制单日期"), QStringLiteral("开票日期")});
    filters->addWidget(m_dayKind);
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    for (auto [edit, name] : {std::pair{&m_from, "FRecDtFrom"}, {&m_to, "FRecDtTo"}}) {
        *edit = new TDateEdit(panSingleTable());
        (*edit)->setObjectName(QString::fromLatin1(name));
        filters->addWidget(*edit);
    }
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    auto* filter = new QPushButton(QStringLiteral("筛选"), panSingleTable());
    filter->setObjectName(QStringLiteral("btnFilter"));
    connect(filter, &QPushButton::clicked, this, [this] { Filter(); });
    filters->addWidget(filter);
    m_selectAll = new QCheckBox(QStringLiteral("全选"), panSingleTable());
    m_selectAll->setObjectName(QStringLiteral("SelectBox"));
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!Picker.Active()) return;
        for (Picker.First(); !Picker.Eof(); Picker.Next()) markPicked(Picker.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), on);
        Picker.First();
    });
    filters->addWidget(m_selectAll);
    rows->addRow(filters);
    m_pickerGrid = new TDBGrid(panSingleTable());
    m_pickerGrid->setObjectName(QStringLiteral("TBA004Grid"));
    m_pickerGrid->SetDataSource(&m_srcPicker);
    m_pickerGrid->SetReadOnly(true);
    m_pickerGrid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"BlNo", Qt::CaseInsensitive) == 0) return OpenPickedInvoice();
        if (c.FieldName().compare(u"SelectMark", Qt::CaseInsensitive) != 0 || !Picker.Active() || Picker.IsEmpty()) return;
        const QString no = Picker.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        TickInvoice(no, !m_ticked.contains(no));
    };
    m_pickerGrid->OnTitleClick = [this](TColumn& c) { SortPickerBy(c.FieldName()); };
    // The invoice number reads as a link.
    m_pickerGrid->OnGetCellParams = [](TCellParams& cell) {
        if (!cell.column || cell.column->FieldName().compare(u"BlNo", Qt::CaseInsensitive) != 0) return;
        cell.font.setUnderline(true);
        cell.textColor = Qt::blue;
    };
    rows->addRow(m_pickerGrid);
    // Below the list, the invoices of the listed hand-over.
    m_listInvoicesGrid = new TDBGrid(this);
    m_listInvoicesGrid->setObjectName(QStringLiteral("GridInvoices"));
    m_listInvoicesGrid->SetDataSource(&m_srcListInvoices);
    m_listInvoicesGrid->SetReadOnly(true);
    connect(m_listInvoicesGrid, &QAbstractItemView::doubleClicked, this, [this] { OpenListedInvoice(); });
    if (ResultGrid() && ResultGrid()->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout())) box->addWidget(m_listInvoicesGrid);
    datasetResult.AfterScroll.add([this](TDataSet&) { loadListInvoices(); });
    datasetResult.AfterOpen.add([this](TDataSet&) { loadListInvoices(); });
    m_receive = ActionList()->addAction(QStringLiteral("ActReceive"), QStringLiteral("接收"));
    m_receive->OnExecute = [this](TAction*) { Receive(); };
    m_cancelReceive = ActionList()->addAction(QStringLiteral("ActCancelReceive"), QStringLiteral("取消接收"));
    m_cancelReceive->OnExecute = [this](TAction*) { CancelReceive(); };

    auto* host = new QWidget(panCondition());
    auto* conditions = new QFormLayout(host);
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    m_qCom = AddLookupRow(*conditions, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qHandover = AddLookupRow(*conditions, QStringLiteral("移交人:"), QStringLiteral("QHandoverManNo"), QStringLiteral("TAF074"));
    m_qReceiver = AddLookupRow(*conditions, QStringLiteral("交接人:"), QStringLiteral("QReceiveManNo"), QStringLiteral("TAF074"));
    m_qDays = AddDayPairChoice(*conditions, *this, QStringLiteral("移交日期:"), QStringLiteral("QHandoverDtFrom"), QStringLiteral("QHandoverDtTo"),
                               QStringLiteral("接收日期:"), QStringLiteral("QReceiveDtFrom"), QStringLiteral("QReceiveDtTo"),
                               DataModule() ? &DataModule()->DBConn : nullptr);
    m_qState = new QComboBox(host);
    m_qState->setObjectName(QStringLiteral("QReceuveState"));
    m_qState->addItems({QStringLiteral("全部"), QStringLiteral("未接收"), QStringLiteral("已接收")});
    conditions->addRow(QStringLiteral("交接状态:"), m_qState);
}

namespace {

void openInvoiceOf(TDataSet& rows, const std::function<void(const QString&, const QString&)>& open)
{
    if (!rows.Active() || rows.IsEmpty()) return;
    const QString no = rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (no.isEmpty()) return;
    const TField* kind = rows.FindField(QStringLiteral("BlKindNo"));
    const QString k = kind && !kind->AsString().trimmed().isEmpty() ? kind->AsString().trimmed() : QStringLiteral("TBA004");
    if (open) open(k, no);
    else OpenBill(k, no, QStringLiteral("BlNo"));
}

} // namespace

void TTBA018Form::OpenPickedInvoice() { openInvoiceOf(Picker, OpenInvoice); }

void TTBA018Form::OpenListedInvoice() { openInvoiceOf(ListInvoices, OpenInvoice); }

TTBA018Form::~TTBA018Form() = default;

std::unique_ptr<TRule> TTBA018Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTBA018InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

TTBA018InputRule* TTBA018Form::handoverRule() { return dynamic_cast<TTBA018InputRule*>(GetRule()); }

void TTBA018Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    if (!dm) return;
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("BlKindNo", Kind);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set("HandoverManNo", me.isEmpty() ? Variant::null() : Variant(me));
    set("HandoverDt", Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).toQDateTime().date())));
    m_ticked.clear();
    Picker.Close();
}

void TTBA018Form::Filter()
{
    if (!DataModule()) return;
    const QString company = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : QString();
    if (company.isEmpty()) {
        MessageBox(this, GetPhrase(7212), GetPhrase(7008) + QStringLiteral("(7212)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString where = QStringLiteral("ComNo = %1").arg(sql::quotedLiteral(company));
    const QString dayField = m_dayKind->currentIndex() == 1 ? QStringLiteral("MakeOutDt") : QStringLiteral("RecDt");
    if (!m_from->isEmpty()) where += QStringLiteral(" AND %1 >= %2").arg(dayField, dayLiteral(m_from->date()));
    if (!m_to->isEmpty()) where += QStringLiteral(" AND %1 < %2").arg(dayField, dayLiteral(m_to->date().addDays(1)));
    QStringList states;
    for (int i = 0; i < 3; ++i)
        if (m_states[i]->isChecked()) states << QStringLiteral("(VerifyStateName = '%1')").arg(QString::fromUtf8(VerifyStates[i]));
    if (!states.isEmpty()) where += QStringLiteral(" AND (") + states.join(QStringLiteral(" OR ")) + u')';
    where = QStringLiteral("(") + where + QStringLiteral(" AND HandInBN IS NULL)");
    // A hand-over being changed keeps its own invoices, ticked.
    const QString own = GetFormState() == FormStates::Edit ? datasetMaster.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed() : QString();
    if (!own.isEmpty()) where += QStringLiteral(" OR HandInBN = %1").arg(sql::quotedLiteral(own));
    Picker.Close();
    Picker.SetConnection(&DataModule()->DBConn);
    Picker.SetCommandText(QStringLiteral("SELECT V.*, 0 AS SelectMark FROM VBA004 V WHERE %1 ORDER BY V.BlNo").arg(where));
    Picker.Open();
    m_ticked.clear();
    if (!own.isEmpty())
        for (Picker.First(); !Picker.Eof(); Picker.Next())
            if (Picker.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed() == own)
                markPicked(Picker.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), true);
    Picker.First();
}

void TTBA018Form::markPicked(const QString& blNo, bool on)
{
    if (on) m_ticked.insert(blNo);
    else m_ticked.remove(blNo);
    Picker.Edit();
    Picker.FieldByName(QStringLiteral("SelectMark")).SetValue(Variant(on ? 1 : 0));
    Picker.Post();
}

void TTBA018Form::TickInvoice(const QString& blNo, bool on)
{
    if (!Picker.Active() || !Picker.Locate(QStringLiteral("BlNo"), Variant(blNo.trimmed()))) return;
    markPicked(blNo.trimmed(), on);
}

QStringList TTBA018Form::TickedInvoices() const
{
    QStringList out(m_ticked.begin(), m_ticked.end());
    out.sort();
    return out;
}

bool TTBA018Form::CheckBeforePost()
{
    if (m_ticked.isEmpty()) {
        MessageBox(this, GetPhrase(8074), GetPhrase(7008) + QStringLiteral("(8074)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed().isEmpty() && Picker.Active() && !Picker.IsEmpty()) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(Picker.FieldByName(QStringLiteral("ComNo")).Value());
    }
    if (TTBA018InputRule* rule = handoverRule()) rule->Invoices = TickedInvoices();
    return TvqBaseCustomizeTableForm::CheckBeforePost();
}

bool TTBA018Form::received() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField& man = datasetResult.FieldByName(QStringLiteral("ReceiveManNo"));
    return !man.IsNull() && !man.AsString().trimmed().isEmpty();
}

bool TTBA018Form::FormEditBefore()
{
    if (received()) {
        MessageBox(this, GetPhrase(8077), GetPhrase(7008) + QStringLiteral("(8077)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    return true;
}

bool TTBA018Form::FormDeleteBefore()
{
    if (received()) {
        MessageBox(this, GetPhrase(8076), GetPhrase(7008) + QStringLiteral("(8076)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

void TTBA018Form::loadListInvoices()
{
    if (!DataModule()) return;
    const QString bill = datasetResult.Active() && !datasetResult.IsEmpty()
                             ? datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed()
                             : QString();
    ListInvoices.Close();
    ListInvoices.SetConnection(&DataModule()->DBConn);
    ListInvoices.SetCommandText(QStringLiteral("SELECT * FROM VBA004 WHERE HandInBN = %1 ORDER BY BlNo").arg(sql::quotedLiteral(bill)));
    ListInvoices.Open();
    RefreshActionStates();
}

void TTBA018Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (!m_receive) return;
    const bool any = datasetResult.Active() && !datasetResult.IsEmpty();
    m_receive->setEnabled(any && !received());
    m_cancelReceive->setEnabled(any && received());
}

void TTBA018Form::Receive()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !handoverRule()) return;
    const QString bill = datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
    const QString me = DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString();
    if (!me.isEmpty() && datasetResult.FieldByName(QStringLiteral("HandoverManNo")).AsString().trimmed() == me) {
        MessageBox(this, QStringLiteral("移交人和接收人不能为同一个人！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        handoverRule()->Receive(bill, true);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    RequeryAndLocate(Variant(bill));
}

void TTBA018Form::CancelReceive()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !handoverRule()) return;
    const QString bill = datasetResult.FieldByName(QStringLiteral("HandInBN")).AsString().trimmed();
    try {
        handoverRule()->Receive(bill, false);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    RequeryAndLocate(Variant(bill));
}

void TTBA018Form::SortPickerBy(const QString& field)
{
    if (!Picker.Active()) return;
    // The tick column puts the ticked invoices first; another column orders by itself, the next click the other way.
    if (field.compare(u"SelectMark", Qt::CaseInsensitive) == 0) {
        MoveSelectedFirst(Picker);
        return;
    }
    const QString ascending = field + QStringLiteral(" ASC");
    Picker.SetSort(Picker.Sort() == ascending ? field + QStringLiteral(" DESC") : ascending);
}

TSqlCondition TTBA018Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("HandoverManNo"), m_qHandover);
    AddChoiceTerm(c, QStringLiteral("ReceiveManNo"), m_qReceiver);
    AddDayRangeTerm(c, QStringLiteral("HandoverDt"), m_qDays.firstDays.from, m_qDays.firstDays.to);
    AddDayRangeTerm(c, QStringLiteral("ReceiveDt"), m_qDays.secondDays.from, m_qDays.secondDays.to);
    if (m_qState->currentIndex() == 1) c.sql(QStringLiteral(" AND ReceiveManNo IS NULL"));
    if (m_qState->currentIndex() == 2) c.sql(QStringLiteral(" AND ReceiveManNo IS NOT NULL"));
    return c;
}

} // namespace orvia::modules::purchasing
