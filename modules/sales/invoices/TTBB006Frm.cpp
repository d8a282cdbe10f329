/*
 * Ties the sales of a settlement party to invoices under a verification number, and undoes such
 * ties. Each list feeds the next: LoadParties fills the parties, LoadVerifications the
 * verifications of the current one, and RefreshTicked the sales, invoices and sums of the ticked
 * ones. Verify and Undo leave the writing to TTBB006InputRule and then read the verifications
 * again. Unverified sales appear as a verification numbered 0, which many steps treat apart.
 * m_syncing is on while code moves cursors or ticks, so that the handlers start no second load,
 * and m_single narrows everything to the verification given to ShowBill.
 */
#include "modules/sales/invoices/TTBB006Frm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/BillOpening.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/invoices/TTBB006InputRule.h"
#include "modules/sales/invoices/TTBB006_2NewDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

// The order is that of the check boxes and not of the BlState values; listCondition translates box
// 0 to state 1, box 1 to state 0 and box 2 to state 2.
const char* const StateNames[3] = {"已完结", "未完结", "未核销"};

// The fixed English locale keeps the comma grouping and the point whatever the system's settings:
// 1234.5 becomes 1,234.50.
QString money(Currency value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }

// A missing column, a null and a blank value all come back as an empty string, so callers need no
// check of their own but cannot tell the three apart.
QString field(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// What the lists' columns are called, and which of them show.
const std::pair<const char*, const char*> Captions[] = {
    {"SquareManCode", "结算人编码"}, {"CAUnitNm", "结算人"}, {"InvVerifyNo", "核销号"}, {"BlStateName", "核销状态"},
    {"TxSum", "销售金额"}, {"MakeOutSum", "发票金额"}, {"OperationDt", "日期"}, {"BlDt", "制单时间"}, {"RecManName", "核销人"},
    {"Memo", "备注"}, {"BlKindName", "单据种类"}, {"BlNo", "单据号"}, {"OperationTypeName", "业务类型"}, {"DeptNm", "部门"},
    {"EmpNm", "业务员"}, {"ContractNo", "合同号"}, {"RowNo", "行号"}, {"InvNo", "发票号码"}, {"InvTypeName", "发票类型"}, {"MakeOutDt", "开票日期"},
    {"Hook", " "}};

// The list's captions and formats, and its grid showing the listed columns in that order.
void label(TVQTogetherPage& page, TDataSet& rows, std::initializer_list<const char*> shown)
{
    std::vector<TGridColumnSpec> columns;
    for (const char* name : shown) {
        TField* f = rows.FindField(QString::fromLatin1(name));
        if (!f) continue;
        // The field name stands in as the title when Captions has no entry for the column.
        const char* caption = name;
        for (const auto& [field, title] : Captions)
            if (f->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) caption = title;
        f->SetDisplayLabel(QString::fromUtf8(caption));
        if (f->FieldName() == u"TxSum" || f->FieldName() == u"MakeOutSum") f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // Applies to every date-time column, so BlDt also shows the day without its time.
        if (f->DataType() == ftDateTime) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        const bool tick = f->FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0;
        columns.push_back({name, caption, tick ? 30 : 90, nullptr, !tick});
    }
    LayOutColumns(*page.grid(), columns);
}

// Gives the bounds of a day range. With addDays 1 an end on the 31st becomes the 1st of the next
// month, and a "less than" comparison then takes in the whole last day, whatever the time stored
// with a row. An empty edit gives null, which the callers avoid by asking isEmpty first.
Variant dayOf(const TDateEdit* edit, int addDays = 0)
{
    if (!edit || edit->isEmpty()) return Variant::null();
    return Variant(DateTime::fromQDate(edit->date().addDays(addDays)));
}

// These keys are joined straight into the text of an IN list, so each is rewritten as a plain
// integer: " 15 " becomes 15, and text that is no number becomes 0.
QStringList numbers(const QStringList& list)
{
    QStringList out;
    for (const QString& v : list) out << QString::number(v.trimmed().toLongLong());
    return out;
}

} // namespace

TTBB006Frm::TTBB006Frm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TBB006Frm"));
    setCaption(QStringLiteral("销售发票核销"));
    resize(1100, 700);
    // Under batch locking a changed row stays in the client's copy until a batch update is sent.
    // Nothing here sends one; verifications are written and undone through m_rule.
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &datasetXH, &Detaildataset}) rows->SetLockType(ltBatchOptimistic);
    // The ticks live in the lists only.
    for (TADODataSet* rows : {&Masterdataset, &datasetXH})
        rows->CreateField(QStringLiteral("Hook"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    actAppend = action("actAppend", "核销", [this] { Verify(); });
    ActDelete = action("ActDelete", "取消核销", [this] { Undo(); });
    actQuery = action("actQuery", "查询", [this] { ShowQueryDialog(); });
    // Gets no button in the row below: ShowQueryDialog hands it to the query dialog, where it runs
    // the query.
    ActQueryOk = action("ActQueryOk", "确定", [this] { RunQuery(); });
    ActBtFilterRecord = action("ActBtFilterRecord", "已勾记录", [this] { ToggleTickedFilter(); });
    ActBtFilterRecord->setToolTip(QStringLiteral("显示已勾选的明细记录"));
    actViewCol = action("actViewCol", "字段", [this] { ChooseColumns(); });
    AddObjectHelpActions(*m_actions, this, ObjectNo);

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (TAction* a : {actAppend, ActDelete, actQuery, actViewCol}) {
        auto* b = new QPushButton(a->text(), ClientArea());
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        // The push buttons do not follow an action by themselves. Rights are applied to the
        // actions after the buttons are made, in SetPope, and reach the buttons through this
        // signal.
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto* split = new QSplitter(ClientArea());
    split->setObjectName(QStringLiteral("SplitterTop"));
    // Dragged, neither side goes below its least size (the buttons below hide a side).
    split->setChildrenCollapsible(false);
    outer->addWidget(split, 1);

    // Both arrays and m_pages share one order used throughout: 0 parties, 1 verifications, 2
    // sales, 3 invoices. A change of order must be made in all of them and in each place that uses
    // an index.
    const char* const pageNames[4] = {"VQTogetherPage3", "VQTogetherPage1", "VQTogetherPage4", "VQTogetherPage5"};
    TADODataSet* const pageRows[4] = {&SquareDt, &Masterdataset, &datasetXH, &Detaildataset};
    m_partyPanel = new QWidget(split);
    m_partyPanel->setObjectName(QStringLiteral("Panel1"));
    auto* left = new QVBoxLayout(m_partyPanel);
    auto* right = new QWidget(split);
    right->setObjectName(QStringLiteral("PanMain"));
    auto* column = new QVBoxLayout(right);
    m_topStrip = new QWidget(right);
    m_topStrip->setObjectName(QStringLiteral("Panel6"));
    auto* strip = new QHBoxLayout(m_topStrip);
    strip->addWidget(new QLabel(QStringLiteral("公司:"), m_topStrip));
    m_company = new TvqLookUpComboBox2(m_topStrip);
    m_company->setObjectName(QStringLiteral("FComName"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    strip->addWidget(m_company);
    m_partyName = new QLabel(m_topStrip);
    m_partyName->setObjectName(QStringLiteral("FSquareName"));
    strip->addWidget(m_partyName, 1);
    strip->addWidget(new QLabel(QStringLiteral("核销状态:"), m_topStrip));
    for (int i = 0; i < 3; ++i) {
        m_masterStates[i] = new QCheckBox(QString::fromUtf8(StateNames[i]), m_topStrip);
        m_masterStates[i]->setObjectName(QStringLiteral("MasterState%1").arg(i + 1));
        // Finished verifications start unticked; the unfinished and the unverified are listed. The
        // query panel starts with the same choice.
        m_masterStates[i]->setChecked(i > 0);
        strip->addWidget(m_masterStates[i]);
        // Goes through the timer and not straight to a load, so several boxes clicked in quick
        // succession cause one reading.
        connect(m_masterStates[i], &QCheckBox::toggled, this, [this] { m_timer->start(); });
    }
    column->addWidget(m_topStrip);
    auto* tabs = new QTabWidget(right);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < 4; ++i) {
        // Pages 2 and 3 are created under the right side as well, and move under the tab when its
        // layout takes them in below.
        QWidget* parentOf = i == 0 ? m_partyPanel : right;
        m_pages[i] = new TVQTogetherPage(parentOf);
        m_pages[i]->setObjectName(QString::fromLatin1(pageNames[i]));
        m_pages[i]->SetDataSet(pageRows[i]);
        m_pages[i]->SetCountCaption(QStringLiteral("记录数: %1"));
    }
    m_partyFilter = new QLineEdit(m_partyPanel);
    m_partyFilter->setObjectName(QStringLiteral("FQSqureName"));
    m_partyFilter->setPlaceholderText(QStringLiteral("结算人:"));
    left->addWidget(m_pages[0], 1);
    left->addWidget(m_partyFilter);
    column->addWidget(m_pages[1], 1);
    auto* sales = new QWidget(tabs);
    auto* salesBox = new QVBoxLayout(sales);
    salesBox->setContentsMargins(0, 0, 0, 0);
    salesBox->addWidget(m_pages[2], 2);
    salesBox->addWidget(m_pages[3], 1);
    tabs->addTab(sales, QStringLiteral("销货栏"));
    column->addWidget(tabs, 2);
    m_dataArea = right;
    // Below both areas, so that either can be hidden and brought back.
    m_bottomStrip = new QWidget(ClientArea());
    m_bottomStrip->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottom = new QHBoxLayout(m_bottomStrip);
    // A click only hides or shows its own area; which of the four buttons remain is then derived
    // from the state of both areas.
    const auto panelButton = [this, bottom](const char* name, const char* caption, std::function<void()> click) {
        auto* b = new QPushButton(QString::fromUtf8(caption), m_bottomStrip);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, click = std::move(click)] {
            click();
            UpdatePanelButtons();
        });
        bottom->addWidget(b);
        return b;
    };
    m_panelButtons[0] = panelButton("SBtnSquareClose", "隐藏结算人列表", [this] { m_partyPanel->hide(); });
    m_panelButtons[1] = panelButton("SBtnSquareOpen", "显示结算人列表", [this] { m_partyPanel->show(); });
    m_btFilter = new QPushButton(ActBtFilterRecord->text(), m_bottomStrip);
    m_btFilter->setObjectName(QStringLiteral("BtFilter"));
    m_btFilter->setToolTip(ActBtFilterRecord->toolTip());
    connect(m_btFilter, &QPushButton::clicked, ActBtFilterRecord, [this] { ActBtFilterRecord->Execute(); });
    bottom->addWidget(m_btFilter);
    m_sumLine = new QLabel(m_bottomStrip);
    m_sumLine->setObjectName(QStringLiteral("LabeldetailSum"));
    bottom->addWidget(m_sumLine, 1);
    // The party list fills the form while the data area is hidden.
    m_panelButtons[2] = panelButton("SBtnClose", "隐藏数据区", [this] { m_dataArea->hide(); });
    m_panelButtons[3] = panelButton("SBtnOpen", "显示数据区", [this] { m_dataArea->show(); });
    outer->addWidget(m_bottomStrip);
    UpdatePanelButtons();

    // The key columns must be in the queries behind these pages. Sales are keyed by SaleKey, bill
    // kind and number together, because a bill number alone need not be unique across kinds.
    m_pages[1]->SetSelection(QStringLiteral("Hook"), QStringLiteral("InvVerifyNo"));
    m_pages[2]->SetSelection(QStringLiteral("Hook"), QStringLiteral("SaleKey"));
    // Another tick of the verifications lists other sales; another tick of the sales other sums.
    connect(m_pages[1], &TVQTogetherPage::SelectionChanged, this, [this] {
        // Ticks set by code are passed over, since LoadVerifications calls RefreshTicked itself
        // once they are in place.
        if (!m_syncing && !m_single) RefreshTicked();
    });
    // The lists stay as they are here, and so does the invoice total, which depends on the ticked
    // verifications and not on the ticked sales.
    connect(m_pages[2], &TVQTogetherPage::SelectionChanged, this, [this] {
        if (m_syncing) return;
        m_salesTotal = TTBB006InputRule::SumCheckedRows(datasetXH, QStringLiteral("TxSum"));
        showSums();
    });
    // A sale's number opens its bill.
    auto* saleLinks = new TGridEhLink(m_pages[2]->grid());
    saleLinks->SetLinkFields(QStringLiteral(",BlNo,"));
    saleLinks->Mode = 2;
    // Kind and number are read from the clicked row by its index, so the result does not depend on
    // where the dataset's cursor stands.
    saleLinks->OnLinkClick = [this](int, int row, TColumn&) {
        if (row < 0 || row >= datasetXH.RecordCount()) return;
        const TField* kind = datasetXH.FindField(QStringLiteral("BlKindNo"));
        const TField* number = datasetXH.FindField(QStringLiteral("BlNo"));
        if (!kind || !number) return;
        const QString no = datasetXH.ValueAt(row, number->Index()).toString().trimmed();
        if (no.isEmpty()) return;
        const QString k = datasetXH.ValueAt(row, kind->Index()).toString().trimmed();
        // A handler set in openBill takes the place of the usual opening.
        if (openBill) openBill(k, no);
        else OpenBill(k, no, QStringLiteral("BlNo"));
    };
    // Void invoices in sky blue.
    m_pages[3]->grid()->OnGetCellParams = [this](TCellParams& cell) {
        // Painting reads by row index and leaves the cursor alone. Rows outside the dataset and a
        // list without the state column keep their normal colours.
        TField* state = Detaildataset.FindField(QStringLiteral("InvStateNo"));
        if (!state || cell.row < 0 || cell.row >= Detaildataset.RecordCount()) return;
        if (Detaildataset.ValueAt(cell.row, state->Index()).toString().trimmed() == u"ZF") {
            cell.background = QColor(0xA6, 0xCA, 0xF0);
            cell.textColor = Qt::black;
        }
    };
    // The ticked rows alone while "全部记录" shows.
    datasetXH.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        TGridSelect* ticks = m_pages[2]->Selection();
        accept = !m_tickedOnly || (ticks && ticks->IsSelected(rows.FieldByName(QStringLiteral("SaleKey")).Value()));
    });
    // The typed text may stand anywhere in the party's name or code, and upper and lower case
    // differ. Blank text lets every party through.
    SquareDt.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        const QString typed = m_partyFilter->text().trimmed();
        accept = typed.isEmpty() || field(rows, "CAUnitNm").contains(typed) || field(rows, "SquareManCode").contains(typed);
    });
    connect(m_partyFilter, &QLineEdit::textChanged, this, [this] {
        // Switched off and on so that the rows are judged again by the new text.
        SquareDt.SetFiltered(false);
        SquareDt.SetFiltered(true);
    });

    // Puts off the reading while the user is still moving. Each start begins the 600 ms again, so
    // running through ten parties without a pause reads the verifications once, for the last of
    // them.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("SquareFilterTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!SquareDt.Active() || SquareDt.IsEmpty()) return;
        LoadVerifications();
        showPartyName();
    });
    // Scrolls caused by loading are ignored; LoadParties reads the verifications itself when it
    // has settled on a party.
    SquareDt.AfterScroll.add([this](TDataSet&) {
        if (!m_syncing) m_timer->start();
    });
    // Passes the company chosen on the strip to the query and runs it. The comparison ends the
    // exchange when RunQuery writes the same value back, and m_shown holds off queries before the
    // first show. An emptied company is taken over, but no query runs for it.
    connect(m_company, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_shown || m_syncing || m_company->Value() == m_qCom->Value()) return;
        m_qCom->SetValue(m_company->Value());
        if (!m_company->Value().trimmed().isEmpty()) RunQuery();
    });
    // Built at once though hidden, because RunQuery and listCondition read its controls even when
    // the query dialog has never been opened.
    m_queryPanel = buildQueryPanel();
    m_queryPanel->hide();
}

// Members are destroyed before the QWidget base deletes the child widgets, so the pages would
// otherwise still point at datasets that are gone.
TTBB006Frm::~TTBB006Frm()
{
    // The datasets go before the pages that tick them.
    for (TVQTogetherPage* page : m_pages) page->SetDataSet(nullptr);
}

QWidget* TTBB006Frm::buildQueryPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panTogetherQuery"));
    auto* rows = new QFormLayout(panel);
    m_qCom = new TvqLookUpComboBox2(panel);
    m_qCom->setObjectName(QStringLiteral("QComNo"));
    m_qCom->setDispatchCode(QStringLiteral("TAF022"));
    rows->addRow(QStringLiteral("公司:"), m_qCom);
    auto* party = new QHBoxLayout;
    m_qByUnit = new QRadioButton(QStringLiteral("外部单位"), panel);
    m_qByUnit->setObjectName(QStringLiteral("QSquareManTypeNo1"));
    m_qByCompany = new QRadioButton(QStringLiteral("公司"), panel);
    m_qByCompany->setObjectName(QStringLiteral("QSquareManTypeNo2"));
    m_qByUnit->setChecked(true);
    m_qParty = new TvqLookUpComboBox2(panel);
    m_qParty->setObjectName(QStringLiteral("QCAUnitNo"));
    m_qParty->setDispatchCode(QStringLiteral("VAF120"));
    party->addWidget(m_qByUnit);
    party->addWidget(m_qByCompany);
    party->addWidget(m_qParty, 1);
    rows->addRow(QStringLiteral("结算人:"), party);
    // Another kind of party empties the party and offers those of the kind.
    const auto partyKind = [this] {
        m_qParty->SetValue(QString());
        m_qParty->setFilter(m_qByCompany->isChecked() ? QStringLiteral("SquareManTypeNo='GS'") : QStringLiteral("SquareManTypeNo='WLDW'"));
        m_qParty->setFiltered(true);
    };
    // Run once by hand, so that the party list is filtered before the first click.
    partyKind();
    // "clicked" comes from the user alone and from the pressed button alone, so the party is
    // emptied once per choice and not when code sets a button.
    for (QRadioButton* r : {m_qByUnit, m_qByCompany}) connect(r, &QRadioButton::clicked, this, partyKind);
    auto* states = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_states[i] = new QCheckBox(QString::fromUtf8(StateNames[i]), panel);
        m_states[i]->setObjectName(QStringLiteral("State%1").arg(i + 1));
        m_states[i]->setChecked(i > 0);
        states->addWidget(m_states[i]);
    }
    rows->addRow(QStringLiteral("核销状态:"), states);
    // Creates the two edits and hands them back through the reference parameters. Both start
    // empty, and an empty side leaves that end of the range open.
    const auto range = [&](const char* caption, const char* fromName, const char* toName, TDateEdit*& from, TDateEdit*& to) {
        auto* line = new QHBoxLayout;
        from = new TDateEdit(panel);
        from->setObjectName(QString::fromLatin1(fromName));
        to = new TDateEdit(panel);
        to->setObjectName(QString::fromLatin1(toName));
        for (TDateEdit* e : {from, to}) {
            e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            e->clearDate();
        }
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("到"), panel));
        line->addWidget(to);
        rows->addRow(QString::fromUtf8(caption), line);
    };
    range("核销日期:", "wwDBDateTimePicker2", "wwDBDateTimePicker3", m_verifyFrom, m_verifyTo);
    range("业务日期:", "wwDBDateTimePicker1", "wwDBDateTimePicker4", m_salesFrom, m_salesTo);
    m_verifyNo = new QLineEdit(panel);
    m_verifyNo->setObjectName(QStringLiteral("wwDBEdit7"));
    rows->addRow(QStringLiteral("核销号:"), m_verifyNo);
    auto* kind = new QHBoxLayout;
    m_bySales = new QRadioButton(QStringLiteral("销售"), panel);
    m_byInvoice = new QRadioButton(QStringLiteral("发票"), panel);
    m_bySales->setChecked(true);
    kind->addWidget(m_bySales);
    kind->addWidget(m_byInvoice);
    rows->addRow(QString(), kind);
    m_numberLabel = new QLabel(QStringLiteral("销售号码:"), panel);
    m_number = new QLineEdit(panel);
    m_number->setObjectName(QStringLiteral("wwDBEdit11"));
    rows->addRow(m_numberLabel, m_number);
    for (QRadioButton* r : {m_bySales, m_byInvoice})
        connect(r, &QRadioButton::toggled, this, [this] { m_numberLabel->setText(m_bySales->isChecked() ? QStringLiteral("销售号码:") : QStringLiteral("发票号码:")); });
    return panel;
}

// The grid layouts are set up at each show, the rest once. The rule and the connections wait until
// here because they need the data module; without one the method leaves before m_shown is set, so
// a later show can still do the work.
void TTBB006Frm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule()) return;
    for (TVQTogetherPage* page : m_pages) page->CreateGridLayout();
    if (m_shown) return;
    m_shown = true;
    if (!m_rule) m_rule = std::make_unique<TTBB006InputRule>(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &datasetXH, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    // ShowBill has set its mode before calling and does its own load, so no company is chosen and
    // no general query is run.
    if (m_single) return;
    // The operator's companies of the verification; the first of them to start with.
    SetFormLeash(*this, QStringLiteral("TBB006"), 202);
    // The strip offers the same companies as the query panel. Only the panel's box gets the first
    // permitted company here; RunQuery carries it over to the strip.
    m_company->setLimitIDs(m_qCom->LimitIDs());
    ChooseFirstPermittedCompany(*m_qCom, DataModule()->DBConn);
    RunQuery();
}

void TTBB006Frm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule() || ObjectNo <= 0) return;
    // The two that write wait for their handles; the others are everybody's.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {actAppend, ActDelete});
    m_actions->setRights(rights());
}

void TTBB006Frm::closeEvent(QCloseEvent* event)
{
    for (TVQTogetherPage* page : m_pages) page->SaveGridLayout();
    TvqStandardForm::closeEvent(event);
}

// The dialog is made at the first call and kept with its panel, so the conditions typed last are
// still there the next time. A handler in runQueryDialog replaces the modal show.
void TTBB006Frm::ShowQueryDialog()
{
    if (!m_queryDialog) m_queryDialog = MakePanelQueryDialog(*this, m_queryPanel, ActQueryOk);
    if (runQueryDialog) runQueryDialog(*m_queryDialog);
    else m_queryDialog->ShowModal();
}

// Common entry for the dialog's confirming action, the first show and the company on the strip; in
// each case the conditions are taken from the query panel's controls.
void TTBB006Frm::RunQuery()
{
    CloseShownQueryDialog(m_queryDialog, mrCancel);
    WaitCursor wait;
    {
        // The strip takes over the states chosen in the panel. Its signals are blocked because
        // each toggle would start the timer and read the verifications again after the load below.
        const QSignalBlocker b0(m_masterStates[0]), b1(m_masterStates[1]), b2(m_masterStates[2]);
        for (int i = 0; i < 3; ++i) m_masterStates[i]->setChecked(m_states[i]->isChecked());
    }
    // Cleared before loading, so that a text typed for the former list does not hide the new
    // parties.
    m_partyFilter->clear();
    LoadParties();
    // The flag keeps the strip's change handler from treating this value as the user's choice.
    if (m_qCom->Value() != m_company->Value()) {
        m_syncing = true;
        m_company->SetValue(m_qCom->Value());
        m_syncing = false;
    }
}

// Builds the condition shared by the party list, which passes the panel's states, and the
// verification list, which passes the strip's. One of three forms applies: the single
// verification, a typed verification number, or all the panel's fields together. Bad input is
// thrown as an Exception; both callers build the text inside their try block and show the message.
QString TTBB006Frm::listCondition(QCheckBox* const states[3], const QString& keep) const
{
    TSqlCondition c;
    if (m_single) {
        c.sql(QStringLiteral("InvVerifyNo = ")).value(Variant(m_singleNo.toLongLong()));
    } else if (const QString typed = m_verifyNo->text().trimmed(); !typed.isEmpty()) {
        // A verification number is the whole condition, the rights and the business days aside.
        bool whole = false;
        const qlonglong n = typed.toLongLong(&whole);
        if (!whole) throw Exception(QStringLiteral("核销号必须为整数。"));
        c.sql(QStringLiteral("InvVerifyNo = ")).value(Variant(int64_t(n)));
    } else {
        c.sql(QStringLiteral("1=1"));
        if (!m_verifyFrom->isEmpty() && !m_verifyTo->isEmpty() && m_verifyFrom->date() > m_verifyTo->date())
            throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        // The "to" day whole: before the next day.
        if (!m_verifyFrom->isEmpty()) c.sql(QStringLiteral(" AND OperationDt >= ")).value(dayOf(m_verifyFrom));
        if (!m_verifyTo->isEmpty()) c.sql(QStringLiteral(" AND OperationDt < ")).value(dayOf(m_verifyTo, 1));
        if (const QString company = m_qCom->Value().trimmed(); !company.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(company);
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(m_qByCompany->isChecked() ? QStringLiteral("GS") : QStringLiteral("WLDW"));
        if (const QString party = m_qParty->Value().trimmed(); !party.isEmpty()) c.sql(QStringLiteral(" AND CAUnitNo = ")).value(party);
        if (const QString number = m_number->text().trimmed(); !number.isEmpty()) {
            if (m_bySales->isChecked()) {
                // ISNULL turns the null of an unverified sale into 0, so searching for such a bill
                // finds the row numbered 0 instead of nothing.
                c.sql(QStringLiteral(" AND InvVerifyNo IN (SELECT ISNULL(InvVerifyNo, 0) FROM VBB006_2 WHERE BlNo = ")).value(number).sql(QStringLiteral(")"));
            } else {
                // An entry that is no integer is searched as -1, which keeps text out of the
                // comparison with the invoice number. Invoices not tied to a verification are left
                // out.
                bool whole = false;
                const qlonglong n = number.toLongLong(&whole);
                c.sql(QStringLiteral(" AND InvVerifyNo IN (SELECT InvVerifyNo FROM TBB004 WHERE InvVerifyNo <> 0 AND InvNo = "))
                    .value(Variant(int64_t(whole ? n : -1)))
                    .sql(QStringLiteral(")"));
            }
        }
        // Boxes 1 and 2 ticked give AND ((BlState = 0) OR (BlState = 2)). With no box ticked the
        // state is not restricted at all, and "keep" then needs no clause of its own.
        QStringList alternatives;
        for (int i = 0; i < 3; ++i)
            if (states[i]->isChecked()) alternatives << QStringLiteral("(BlState = %1)").arg(i == 0 ? 1 : i == 1 ? 0 : 2);
        if (!alternatives.isEmpty()) {
            c.sql(QStringLiteral(" AND (") + alternatives.join(QStringLiteral(" OR ")));
            // A verification just saved stays listed whatever its state.
            if (!keep.isEmpty()) c.sql(QStringLiteral(" OR (InvVerifyNo = ")).value(Variant(keep.toLongLong())).sql(QStringLiteral(")"));
            c.sql(QStringLiteral(")"));
        }
    }
    // Added to all three forms, so a typed number or a single verification is also held to the
    // operator's rights.
    c.sql(QStringLiteral(" AND ") + BuildPopeWhere(QStringLiteral("TBB006"), 202, QString(), 0, DataModule()));
    // The values are written into the text itself, since the callers set the result into larger
    // statements.
    return c.LiteralText() + salesDateExists();
}

// Keeps a verification when at least one of its sales falls within the business days; with both
// days empty there is no restriction. The outer columns are addressed as VBB006_1, so a query
// using this text must have a source of that name.
QString TTBB006Frm::salesDateExists() const
{
    if (m_salesFrom->isEmpty() && m_salesTo->isEmpty()) return {};
    TSqlCondition c;
    c.sql(QStringLiteral(" AND EXISTS (SELECT 1 FROM VBB006_2 WHERE VBB006_2.SquareManTypeNo = VBB006_1.SquareManTypeNo "
                         "AND VBB006_2.CAUnitNo = VBB006_1.CAUnitNo AND VBB006_2.ComNo = VBB006_1.ComNo "
                         "AND ISNULL(VBB006_2.InvVerifyNo, 0) = VBB006_1.InvVerifyNo"));
    if (!m_salesFrom->isEmpty()) c.sql(QStringLiteral(" AND VBB006_2.OperationDt >= ")).value(dayOf(m_salesFrom));
    if (!m_salesTo->isEmpty()) c.sql(QStringLiteral(" AND VBB006_2.OperationDt < ")).value(dayOf(m_salesTo, 1));
    c.sql(QStringLiteral(")"));
    return c.LiteralText();
}

QString TTBB006Frm::salesDateInner() const
{
    // The sales of the business days, and every sale of a verification whatever its day.
    TSqlCondition c;
    // AND binds tighter than OR, so this reads as (within the days) or (verified). With the 1st to
    // the 10th asked for, an unverified sale of the 12th is left out of the sums, while a sale of
    // the 12th under verification 7 is counted and that verification keeps its full amount.
    c.sql(QStringLiteral(" WHERE 1=1"));
    if (!m_salesFrom->isEmpty()) c.sql(QStringLiteral(" AND TEMPVIEW.OperationDt >= ")).value(dayOf(m_salesFrom));
    if (!m_salesTo->isEmpty()) c.sql(QStringLiteral(" AND TEMPVIEW.OperationDt < ")).value(dayOf(m_salesTo, 1));
    c.sql(QStringLiteral(" OR ISNULL(TEMPVIEW.InvVerifyNo, 0) <> 0"));
    return c.LiteralText();
}

QString TTBB006Frm::currentParty(const char* name) const
{
    return SquareDt.Active() && !SquareDt.IsEmpty() ? field(SquareDt, name) : QString();
}

void TTBB006Frm::LoadParties()
{
    if (!DataModule()) return;
    // Read before the list is closed, as the current row is lost with it.
    const QString remembered = currentParty("CAUnitNo");
    m_syncing = true;
    // Clears the flag on every way out, the return after a failed opening included; left on, it
    // would silence the scroll and tick handlers.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_syncing};
    SquareDt.Close();
    try {
        // One row per party, summed over all of its verifications that meet the condition.
        SquareDt.SetCommandText(QStringLiteral("SELECT CAUnitNo, SquareManCode, CAUnitNm, SquareManTypeNo, SUM(TxSum) AS TxSum, SUM(Sum) AS Sum, "
                                               "SUM(MakeOutSum) AS MakeOutSum FROM VBB006_1 WHERE %1 "
                                               "GROUP BY CAUnitNo, SquareManCode, CAUnitNm, SquareManTypeNo ORDER BY CAUnitNm")
                                    .arg(listCondition(m_states)));
        SquareDt.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    label(*m_pages[0], SquareDt, {"SquareManCode", "CAUnitNm"});
    if (!SquareDt.IsEmpty()) {
        // Puts the user back on the party shown before, if the new list still has it.
        if (!remembered.isEmpty()) SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(remembered));
        m_syncing = false;
        LoadVerifications();
        showPartyName();
        return;
    }
    // With no party left nothing may remain from the former one: the lists below are closed and
    // the totals start from zero.
    for (TADODataSet* rows : {&Masterdataset, &datasetXH, &Detaildataset}) rows->Close();
    m_salesTotal = m_invoiceTotal = Currency();
    showPartyName();
    showSums();
}

// Reads the verifications of the current party and ends with the sales and invoices of the ticked
// one. "keep" is the number of a verification just saved, to be listed and ticked; when empty, the
// first row is ticked.
void TTBB006Frm::LoadVerifications(const QString& keep)
{
    if (!DataModule()) return;
    // A reading still waiting on the timer would only repeat this one.
    m_timer->stop();
    TSqlCondition party;
    party.sql(QStringLiteral("CAUnitNo = ")).value(currentParty("CAUnitNo")).sql(QStringLiteral(" AND SquareManTypeNo = ")).value(currentParty("SquareManTypeNo"));
    m_syncing = true;
    try {
        Masterdataset.Close();
        // The inner query sums the sales by verification number, null counted as 0, and a group
        // without a row in VBB006 becomes state 2 with an invoice amount of 0. The result is named
        // VBB006_1 so that the condition texts written for that view fit here too. All three texts
        // go in by one arg call, so a "%2" inside a typed value is not taken for a placeholder.
        // Sorting puts 0 ahead of positive numbers.
        Masterdataset.SetCommandText(
            QStringLiteral("SELECT * FROM (SELECT S.ComNo, S.SquareManTypeNo, S.CAUnitNo, P.SquareManCode, P.SquareManName AS CAUnitNm, S.InvVerifyNo, "
                           "V.OperationDt, V.BlDt, V.RecManNo, R.EmpNm AS RecManName, V.Memo, "
                           "CASE WHEN V.InvVerifyNo IS NULL THEN 2 WHEN V.BlState = 1 THEN 1 ELSE 0 END AS BlState, "
                           "CASE WHEN V.InvVerifyNo IS NULL THEN '未核销' WHEN V.BlState = 1 THEN '已完结' ELSE '未完结' END AS BlStateName, "
                           "S.TxSum, ISNULL(V.MakeOutSum, 0) AS MakeOutSum "
                           "FROM (SELECT TEMPVIEW.ComNo, TEMPVIEW.SquareManTypeNo, TEMPVIEW.CAUnitNo, ISNULL(TEMPVIEW.InvVerifyNo, 0) AS InvVerifyNo, "
                           "SUM(TEMPVIEW.TxSum) AS TxSum FROM VBB006_2 TEMPVIEW%1 GROUP BY TEMPVIEW.ComNo, TEMPVIEW.SquareManTypeNo, "
                           "TEMPVIEW.CAUnitNo, ISNULL(TEMPVIEW.InvVerifyNo, 0)) S "
                           "LEFT OUTER JOIN VBB006 V ON V.InvVerifyNo = S.InvVerifyNo "
                           "LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = S.SquareManTypeNo AND P.SquareManNo = S.CAUnitNo "
                           "LEFT OUTER JOIN TAF074 R ON R.EmpNo = V.RecManNo) VBB006_1 WHERE %2 AND %3 ORDER BY InvVerifyNo")
                .arg(salesDateInner(), m_single ? QStringLiteral("1=1") : party.LiteralText(), listCondition(m_masterStates, keep)));
        Masterdataset.Open();
    } catch (const std::exception& e) {
        m_syncing = false;
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    label(*m_pages[1], Masterdataset, {"Hook", "InvVerifyNo", "BlStateName", "TxSum", "MakeOutSum", "OperationDt", "BlDt", "RecManName", "Memo"});
    // In single mode the ticks cannot be changed by hand, as the one verification has to stay
    // ticked.
    m_pages[1]->SetChecking(!m_single);
    // Exactly one verification ticked after a load: the one kept, else the first.
    if (TGridSelect* ticks = m_pages[1]->Selection(); ticks && !Masterdataset.IsEmpty()) {
        ticks->UnselectAll();
        if (keep.isEmpty() || !Masterdataset.Locate(QStringLiteral("InvVerifyNo"), Variant(keep.toLongLong()))) Masterdataset.First();
        ticks->Select(Masterdataset.FieldByName(QStringLiteral("InvVerifyNo")).Value());
    }
    m_syncing = false;
    // Called directly, because the ticks above were set while SelectionChanged was being ignored.
    RefreshTicked();
}

// Follows the ticked verifications in a fixed order: sales and invoices are read, the sales
// ticked, the filter applied again, and the sums taken last, since both filter and sums depend on
// the ticks.
void TTBB006Frm::RefreshTicked()
{
    loadSalesAndInvoices();
    const QStringList ticked = TickedVerifications();
    if (TGridSelect* sales = m_pages[2]->Selection(); sales && datasetXH.Active()) {
        m_syncing = true;
        QStringList keys;
        TDataSet copy;
        copy.Clone(datasetXH);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            // Sales already under a ticked verification come up ticked, unverified ones do not.
            // With 0 and 15 ticked, the sales of 15 are ticked and those of 0 wait for the user's
            // choice.
            const QString in = field(copy, "InvVerifyNo");
            if (in != u"0" && ticked.contains(in)) keys << field(copy, "SaleKey");
        }
        sales->SelectKeys(keys);
        sales->RefreshChecks();
        m_syncing = false;
    }
    // The filter looks at the ticks, which have just changed, so the rows have to be judged again.
    datasetXH.SetFiltered(false);
    datasetXH.SetFiltered(m_tickedOnly);
    // The ticked sales are set against every invoice in the list, as that list holds only invoices
    // of the ticked verifications.
    m_salesTotal = TTBB006InputRule::SumCheckedRows(datasetXH, QStringLiteral("TxSum"));
    m_invoiceTotal = TTBB006InputRule::SumAllRows(Detaildataset, QStringLiteral("MakeOutSum"));
    showSums();
}

void TTBB006Frm::loadSalesAndInvoices()
{
    const QStringList ticked = TickedVerifications();
    const QString list = ticked.isEmpty() ? QStringLiteral("-999") : numbers(ticked).join(u',');
    // Company and party are taken from the current verification row, because the number 0 is
    // shared by the unverified sales of every company and party and would not tell them apart.
    const bool any = Masterdataset.Active() && !Masterdataset.IsEmpty();
    TSqlCondition c;
    c.sql(QStringLiteral(" WHERE ComNo = ")).value(any ? field(Masterdataset, "ComNo") : QString());
    c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(any ? field(Masterdataset, "SquareManTypeNo") : QString());
    c.sql(QStringLiteral(" AND CAUnitNo = ")).value(any ? field(Masterdataset, "CAUnitNo") : QString());
    c.sql(QStringLiteral(" AND ISNULL(InvVerifyNo, 0) IN (%1)").arg(list));
    if (ticked.contains(QStringLiteral("0")) && (!m_salesFrom->isEmpty() || !m_salesTo->isEmpty())) {
        // The unverified sales of the business days, the end day included as in the list above.
        c.sql(QStringLiteral(" AND ((1=1"));
        if (!m_salesFrom->isEmpty()) c.sql(QStringLiteral(" AND OperationDt >= ")).value(dayOf(m_salesFrom));
        if (!m_salesTo->isEmpty()) c.sql(QStringLiteral(" AND OperationDt < ")).value(dayOf(m_salesTo, 1));
        // Verified sales stay whatever their day, by the same rule as salesDateInner, so that the
        // sales listed here match the amount shown for the verification.
        c.sql(QStringLiteral(") OR ISNULL(InvVerifyNo, 0) <> 0)"));
    }
    m_syncing = true;
    datasetXH.Close();
    datasetXH.SetCommandText(QStringLiteral("SELECT BlKindName, BlKindNo, BlNo, OperationDt, DeptNm, EmpNm, ContractNo, OperationTypeNo, "
                                            "OperationTypeName, TxSum, ComNo, SquareManTypeNo, CAUnitNo, ISNULL(InvVerifyNo, 0) AS InvVerifyNo, "
                                            "CASE WHEN ISNULL(InvVerifyNo, 0) = 0 THEN 0 ELSE 1 END AS CheckField, Memo, ShiftToBN, "
                                            "BlKindNo || '/' || BlNo AS SaleKey FROM VBB006_2") +
                             c.LiteralText() + QStringLiteral(" ORDER BY OperationDt, BlKindNo, BlNo"));
    datasetXH.Open();
    label(*m_pages[2], datasetXH, {"Hook", "BlKindName", "BlNo", "TxSum", "OperationDt", "OperationTypeName", "DeptNm", "EmpNm", "ContractNo", "Memo"});
    Detaildataset.Close();
    // Invoices without a verification are shut out even when 0 is in the list: with "0,15" only
    // those of 15 appear. The type's name is reached through the invoice book, and the outer joins
    // keep an invoice whose book or type is not found.
    Detaildataset.SetCommandText(QStringLiteral("SELECT I.ID, I.InvBookNo, I.RowNo, I.RowMark, I.InvNo, I.MakeOutSum, I.MakeOutDt, I.InvVerifyNo, "
                                                "I.InvStateNo, I.HandleManNo, T.InvTypeName, B.InvTypeNo FROM TBB004 I "
                                                "LEFT OUTER JOIN TBB003 B ON B.InvBookNo = I.InvBookNo "
                                                "LEFT OUTER JOIN TAS022 T ON T.InvTypeNo = B.InvTypeNo "
                                                "WHERE ISNULL(I.InvVerifyNo, 0) IN (%1) AND ISNULL(I.InvVerifyNo, 0) <> 0 ORDER BY I.InvNo")
                                     .arg(list));
    Detaildataset.Open();
    label(*m_pages[3], Detaildataset, {"RowNo", "InvNo", "MakeOutSum", "MakeOutDt", "InvTypeName"});
    m_syncing = false;
}

void TTBB006Frm::TickVerification(const QString& number, bool on)
{
    TGridSelect* ticks = m_pages[1]->Selection();
    if (!ticks) return;
    // An integer key, matching the InvVerifyNo column by which this page selects; the sales page
    // uses a text key.
    const Variant key(int64_t(number.toLongLong()));
    if (on) ticks->Select(key);
    else ticks->Unselect(key);
}

void TTBB006Frm::TickSale(const QString& kind, const QString& number, bool on)
{
    TGridSelect* ticks = m_pages[2]->Selection();
    if (!ticks) return;
    // Must be put together exactly as SaleKey is in the sales query: kind A and number 100 give
    // A/100.
    const Variant key(kind.trimmed() + u'/' + number.trimmed());
    if (on) ticks->Select(key);
    else ticks->Unselect(key);
}

// Sorted, so the result does not depend on the order of ticking. The order is that of text, with
// "10" ahead of "9".
QStringList TTBB006Frm::TickedVerifications() const
{
    QStringList out;
    if (TGridSelect* ticks = m_pages[1]->Selection()) ticks->GetSelectedList(out);
    out.sort();
    return out;
}

QStringList TTBB006Frm::TickedSales() const
{
    QStringList out;
    if (TGridSelect* ticks = m_pages[2]->Selection()) ticks->GetSelectedList(out);
    out.sort();
    return out;
}

void TTBB006Frm::showSums()
{
    m_pages[2]->PageControlTable1()->setTabText(0, QStringLiteral("记录数: %1").arg(datasetXH.Active() ? datasetXH.RecordCount() : 0));
    m_pages[3]->PageControlTable1()->setTabText(0, QStringLiteral("记录数: %1").arg(Detaildataset.Active() ? Detaildataset.RecordCount() : 0));
    // The difference is sales less invoices: 1,000.00 against 800.00 shows 200.00, and it turns
    // negative when the invoices are higher.
    m_sumLine->setText(QStringLiteral("勾选合计:销售:%1元 发票:%2元  差额:%3元")
                           .arg(money(m_salesTotal), money(m_invoiceTotal), money(m_salesTotal - m_invoiceTotal)));
}

void TTBB006Frm::showPartyName()
{
    const QString name = currentParty("CAUnitNm");
    m_partyName->setText(SquareDt.Active() && !SquareDt.IsEmpty() ? QStringLiteral("结算人：") + name : QString());
}

// Checks the ticks, lets the user choose in the dialog and saves only after its OK. Ticks of 0, of
// 15, or of 0 and 15 are accepted, the last adding unverified sales to verification 15; 15 with 16
// is refused, with or without 0, because one save concerns one number.
void TTBB006Frm::Verify()
{
    const QString caption = GetPhrase(7008);
    const QStringList ticked = TickedVerifications();
    if (ticked.isEmpty()) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Besides row 0, one verification at most.
    if (ticked.size() > (ticked.contains(QStringLiteral("0")) ? 2 : 1)) {
        MessageBox(this, GetPhrase(7055), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (TickedSales().isEmpty()) {
        MessageBox(this, QStringLiteral("请勾选明细记录！"), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Created at the first use and kept as a child of the form, so PrepareChoice has to renew its
    // contents before each showing.
    if (!m_choice) m_choice = new TTBB006_2NewDialog(*DataModule(), this);
    const QString company = field(Masterdataset, "ComNo");
    // The strip's name is used only while its company is that of the current verification.
    // Otherwise the name is looked up, and the company number serves when no record is found.
    QString companyName = m_company->text();
    if (company != m_company->Value().trimmed() || companyName.isEmpty()) {
        TADODataSet name;
        name.SetConnection(&DataModule()->DBConn);
        name.SetCommandText(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = :No"));
        name.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(company));
        name.Open();
        companyName = name.IsEmpty() ? company : name.Fields(0).AsString().trimmed();
    }
    m_choice->PrepareChoice(m_rule.get(), company, m_salesTotal, ticked, companyName);
    const int answer = runChoice ? runChoice(*m_choice) : m_choice->ShowModal();
    if (answer == mrOk) saveFromChoice(*m_choice);
}

// Collects the ticked sales, each with the verification number it has now, 0 for none, and passes
// them with the ticked verifications and the dialog's two datasets to the rule. A clone is walked
// so that the visible list does not scroll.
void TTBB006Frm::saveFromChoice(TTBB006_2NewDialog& choice)
{
    WaitCursor wait;
    std::vector<TVerifiedSale> sales;
    const QStringList keys = TickedSales();
    TDataSet copy;
    copy.Clone(datasetXH);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (keys.contains(field(copy, "SaleKey")))
            sales.push_back({field(copy, "BlKindNo"), field(copy, "BlNo"), field(copy, "InvVerifyNo").toLongLong()});
    int64_t number = 0;
    try {
        number = m_rule->SaveVerification(TickedVerifications(), sales, choice.DataSetSel, choice.DataSetMaster);
    } catch (const std::exception& e) {
        // The lists stay as they are.
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The returned number is passed as "keep": a verification that has just become finished would
    // otherwise vanish when finished ones are not being listed.
    LoadVerifications(QString::number(number));
}

void TTBB006Frm::Undo()
{
    const QString caption = GetPhrase(7008);
    const QStringList ticked = TickedVerifications();
    // Row 0 alone has nothing to undo and is refused like an empty choice. When it is ticked
    // beside real numbers, the whole list goes to the rule as it is.
    if (ticked.isEmpty() || ticked == QStringList{QStringLiteral("0")}) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确实要取消核销勾选的记录吗？"), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    WaitCursor wait;
    try {
        m_rule->UndoVerifications(ticked);
    } catch (const std::exception& e) {
        // Shown, not swallowed; the list is read again either way.
        MessageBox(this, QString::fromUtf8(e.what()), caption, MB_OK | MB_ICONINFORMATION);
    }
    // Called without a number to keep, so the first row is ticked afterwards.
    LoadVerifications();
}

// The caption names what the next click will show and not what is shown now.
void TTBB006Frm::ToggleTickedFilter()
{
    m_tickedOnly = !m_tickedOnly;
    const QString caption = m_tickedOnly ? QStringLiteral("全部记录") : QStringLiteral("已勾记录");
    ActBtFilterRecord->setText(caption);
    m_btFilter->setText(caption);
    datasetXH.SetFiltered(false);
    datasetXH.SetFiltered(m_tickedOnly);
    // The totals have not changed, as no tick has; the line and the record counts are written
    // again because the filter may alter the number of sales listed.
    showSums();
}

// isHidden tells whether a panel was hidden on purpose, and so gives the right answer in the
// constructor too, when nothing is on screen yet and isVisible would be false for both. A hide
// button shows only while both areas do, so these buttons cannot hide the two together.
void TTBB006Frm::UpdatePanelButtons()
{
    // Both areas: the two hide buttons; the party list alone: "显示数据区"; the data area alone: "显示结算人列表".
    const bool parties = !m_partyPanel->isHidden(), data = !m_dataArea->isHidden();
    m_panelButtons[0]->setVisible(parties && data);
    m_panelButtons[2]->setVisible(parties && data);
    m_panelButtons[1]->setVisible(!parties && data);
    m_panelButtons[3]->setVisible(parties && !data);
}

// Judged by the data type and not by the name, so integer columns such as numbers and keys stay
// out.
QStringList TTBB006Frm::GetMoneyFields(const TDataSet& rows)
{
    QStringList out;
    for (int i = 0; i < rows.FieldCount(); ++i) {
        const TField& f = rows.Fields(i);
        if (f.DataType() == ftFloat || f.DataType() == ftCurrency || f.DataType() == ftBCD || f.DataType() == ftFMTBcd) out << f.FieldName();
    }
    return out;
}

void TTBB006Frm::ChooseColumns()
{
    // The verification grid is used when no grid is current.
    TDBGrid* grid = CurrentGrid();
    if (!grid) grid = m_pages[1]->grid();
    if (!m_columns) {
        m_columns = new TDialogFilterColumn(this);
        m_columns->setWindowFlags(Qt::Dialog);
    }
    // A grid without a dataset, or without such columns, gives an empty list; the dialog is then
    // passed a null pointer and its group keeps its own title.
    const QStringList money = grid->DataSource() && grid->DataSource()->DataSet() ? GetMoneyFields(*grid->DataSource()->DataSet()) : QStringList();
    m_columns->LoadFromGridEh(*grid, money.isEmpty() ? nullptr : &money);
    if (!money.isEmpty()) m_columns->UseGroupBox->setText(QStringLiteral("金额字段"));
    if ((runColumnDialog ? runColumnDialog(*m_columns) : m_columns->ShowModal()) != mrOk) return;
    m_columns->ApplyToGridEh(*grid);
    SaveGridIndividuation(grid);
    // The tick column leads.
    TDBGridColumns& columns = grid->Columns();
    // Moving a column from i to 0 shifts only those before it, so the loop goes on with the right
    // one.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0) columns[i].SetIndex(0);
}

// The mode is set before FormShow is called, since that method would otherwise choose a company
// and run the general query. LoadParties then finds the party of this verification, and
// LoadVerifications leaves out its party condition and lists that number alone.
void TTBB006Frm::ShowBill(const QString& billNo)
{
    // That verification alone: no parties, no strips; it stays ticked.
    m_single = true;
    bool whole = false;
    const qlonglong n = billNo.trimmed().toLongLong(&whole);
    // Empty text or text that is no integer becomes -1, so the later conversion always gets a
    // number.
    m_singleNo = QString::number(whole ? n : -1);
    m_verifyNo->setText(m_singleNo);
    m_states[2]->setChecked(false);
    for (QWidget* w : {m_partyPanel, m_topStrip, m_bottomStrip}) w->hide();
    if (!DataModule()) return;
    // The caller may come here before the window has been shown; the connections and the rule have
    // to be in place before anything is loaded.
    if (!m_shown) FormShow();
    if (!m_rule) m_rule = std::make_unique<TTBB006InputRule>(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &datasetXH, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    LoadParties();
}

} // namespace orvia::modules::sales
