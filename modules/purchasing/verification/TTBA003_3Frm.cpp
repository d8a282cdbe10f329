/*
 * Shows purchase bills by settlement party and lets the operator put them into numbered
 * verification groups or take them out again. A query fills the party list; the current party
 * leads to its groups, the ticked groups lead to their bills, and the ticked bills lead to the
 * sums and to what is saved. Texts, tables, fields and switches come from a TVerificationBook, so
 * the invoice and the rebate windows run the same code. Ticks exist only in the lists until
 * writeTicks hands them to the rule object, and LoadVerifyGroups then reads the stored state back.
 * FormShow must have supplied connections and rule before any of this can run.
 */
#include "modules/purchasing/verification/TTBA003_3Frm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

// The order is shared: index i in this array is also index i in the top bar's boxes and in the
// query panel's boxes. The words are data as well as captions, because stateCondition compares
// InvVerifyMark with them, so rewording one changes what the queries find.
const char* const MarkNames[3] = {"已完结", "未完结", "未核销"};

// The English locale fixes the format whatever the system is set to: 1234.5 becomes "1,234.50".
QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

// A column that is absent and one that is null both give an empty text, so callers can compare the
// result without testing for the field first.
QString field(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Has to give the same text as the BillKey column that loadGroupBills builds in SQL, since the
// bill ticks are found by it. Kind "TBA005" and number "17" give "TBA005/17".
QString billKey(const QString& kind, const QString& no) { return kind.trimmed() + u'/' + no.trimmed(); }

} // namespace

// The braces give the window's name and caption, the source of the bills with its alias, the
// header table, that table's number column and date column, and the maker of the rule. Switches
// not set here keep the defaults of the struct.
TVerificationBook TTBA003_3Frm::InvoiceBook()
{
    TVerificationBook b{QStringLiteral("TBA003_3Frm"), QStringLiteral("采购发票核销"), QStringLiteral("VBC004_06 S"), QStringLiteral("TBA003"),
                        QStringLiteral("InvVerifyNo"), QStringLiteral("OperationDt"),
                        [](TADOConnection& c) { return std::make_unique<TTBA003_3Rule>(c); }};
    b.rightsKind = QStringLiteral("TBA003");
    b.dayCaption = QStringLiteral("核销日期:");
    b.dayField = QStringLiteral("InvVerifyDt");
    b.partyCaption = QStringLiteral("结算人:");
    b.partyDispatch = QStringLiteral("VAF120_6");
    // Narrows the business types offered in the query panel; it does not enter the bills' own
    // condition.
    b.typeFilter = QStringLiteral("BlKindNo='TBC001' or BlKindNo='TBC001_2' or BlKindNo='TBC001_3' or BlKindNo='TBC001_4'");
    b.firstTotal = QStringLiteral("未勾期初发票合计");
    b.firstTotalField = QStringLiteral("QiChu");
    b.secondTotal = QStringLiteral("未勾进货金额合计");
    b.secondTotalField = QStringLiteral("JinHuo");
    b.partyTab = b.groupTab = b.billTab = QStringLiteral("记录数: %1");
    // refreshSums fills the markers in this order: the ticked sum of jie, the ticked sum of dai,
    // and the first less the second.
    b.sumsLine = QStringLiteral("勾选合计: 进货:%1元  发票:%2元 差额:%3元");
    return b;
}

TTBA003_3Frm::TTBA003_3Frm(QWidget* parent) : TTBA003_3Frm(InvoiceBook(), parent) {}

// Builds the widgets and their links; the three datasets get their connection later, in FormShow.
// The order of the steps matters in places, because handlers connected early use members that are
// created further down.
TTBA003_3Frm::TTBA003_3Frm(TVerificationBook book, QWidget* parent) : TvqStandardForm(parent), m_book(std::move(book))
{
    setObjectName(m_book.name);
    setCaption(m_book.caption);
    resize(1100, 680);
    m_srcParties.setDataSet(&SquareDt);
    // The ticks live in the lists only: a calculated column of each.
    for (TADODataSet* rows : {&Masterdataset, &Detaildataset}) {
        // With batch locking, changes to the rows stay in the client, and a calculated field needs
        // no column in the SELECT statements.
        rows->SetLockType(ltBatchOptimistic);
        rows->CreateField(QStringLiteral("Hook"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    }
    // What the lists' statements make up is titled as the totals and the state filter are; the
    // bill key and the verifier's number (his name is beside it) stay out of sight.
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &Detaildataset})
        rows->AfterOpen.add([](TDataSet& opened) {
            // One handler serves three lists with different columns, so a name that a list lacks
            // is passed over. QiChu, for instance, is made by the parties' statement and BillKey
            // by the bills' statement.
            for (const auto& [name, caption] : {std::pair{"QiChu", "期初发票"}, {"JinHuo", "进货金额"}, {"InvVerifyMarkName", "核销状态"}})
                if (TField* f = opened.FindField(QLatin1String(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
            for (const char* hidden : {"BillKey", "InvVerifyManNo"})
                if (TField* f = opened.FindField(QLatin1String(hidden))) f->SetVisible(false);
        });
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    AddActionList(m_actions);
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    actAppend = action("actAppend", "核销", [this] { SaveVerification(); });
    ActDelete = action("ActDelete", "取消核销", [this] { CancelVerifications(); });
    // Member names and registered names cross here: ActQueryDlg, which opens the dialog, is
    // registered as "actQuery", while the member actQuery, which runs the query, is registered as
    // "ActQueryOk". A search by text has to use the registered name.
    ActQueryDlg = action("actQuery", "查询", [this] { ShowQueryDialog(); });
    actQuery = action("ActQueryOk", "确定", [this] { RunQuery(); });
    SaveAction = action("SaveAction", "保存", [this] { SaveVerification(); });
    CancleAction = action("CancleAction", "取消", [this] { CancelVerifying(); });
    if (m_book.verifyingMode) {
        // "核销" starts the ticking; groups are dissolved by saving them without bills.
        actAppend->OnExecute = [this](TAction*) { StartVerifying(); };
        ActDelete->setVisible(false);
    }
    SaveAction->setVisible(m_book.verifyingMode);
    CancleAction->setVisible(m_book.verifyingMode);
    AddObjectHelpActions(*m_actions, this, ObjectNo);

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, ClientArea());
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    for (TAction* a : {actAppend, ActDelete, SaveAction, CancleAction, ActQueryDlg}) {
        QPushButton* b = button(a->text(), QStringLiteral("btn") + a->objectName());
        // Visibility is copied by hand once, because QAction::changed reports later changes only.
        // From then on the button follows its action, so other code switches the action and leaves
        // the button alone.
        b->setVisible(a->isVisible());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
    }
    m_partyButton = button(QStringLiteral("隐藏结算人列表"), QStringLiteral("Image2"));
    m_dataButton = button(QStringLiteral("隐藏数据区"), QStringLiteral("SBtnClose"));
    auto* help = new QToolButton(ClientArea());
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setText(QStringLiteral("帮助"));
    help->setPopupMode(QToolButton::InstantPopup);
    auto* helpMenu = new QMenu(help);
    for (const char* name : {"VQ_2_ActHelp", "VQ_2_ActHelpCol", "VQ_2_ActHelpFunction", "VQ_2_ActHelpDescr", "VQ_2_ActHelpVideo"})
        if (TAction* a = m_actions->findAction(QString::fromLatin1(name))) helpMenu->addAction(a);
    help->setMenu(helpMenu);
    buttons->addWidget(help);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto* split = new QSplitter(ClientArea());
    split->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(split, 1);

    // Left: the parties, their name filter and what they have unverified.
    m_partyPanel = new QWidget(split);
    // A widget created with the splitter as its parent is added to it at once, so the party panel
    // stands on the left because it is created before the data area.
    m_partyPanel->setObjectName(QStringLiteral("panSquare"));
    auto* left = new QVBoxLayout(m_partyPanel);
    m_partyFilter = new QLineEdit(m_partyPanel);
    m_partyFilter->setObjectName(QStringLiteral("FQSqureName"));
    m_partyFilter->setPlaceholderText(QStringLiteral("结算人:"));
    left->addWidget(m_partyFilter);
    m_partyPage = new TVQTogetherPage(m_partyPanel);
    m_partyPage->setObjectName(QStringLiteral("VQTogetherPage0"));
    m_partyPage->SetDataSet(&SquareDt);
    m_partyPage->SetCountCaption(m_book.partyTab);
    left->addWidget(m_partyPage, 1);
    auto* totals = new QFormLayout;
    m_qiChu = AddTextRow(*totals, m_book.firstTotal, QStringLiteral("QiChuEdit"));
    m_jinHuo = AddTextRow(*totals, m_book.secondTotal, QStringLiteral("JinHuoEdit"));
    for (QLineEdit* e : {m_qiChu, m_jinHuo}) e->setReadOnly(true);
    left->addLayout(totals);

    // Right: the company, the party, the states shown; the groups over the bills.
    m_dataArea = new QWidget(split);
    m_dataArea->setObjectName(QStringLiteral("panData"));
    auto* column = new QVBoxLayout(m_dataArea);
    m_topBar = new QWidget(m_dataArea);
    m_topBar->setObjectName(QStringLiteral("panTop"));
    auto* bar = new QHBoxLayout(m_topBar);
    bar->addWidget(new QLabel(QStringLiteral("公司:"), m_topBar));
    m_company = new TvqLookUpComboBox2(m_topBar);
    m_company->setObjectName(QStringLiteral("FComName"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    bar->addWidget(m_company);
    m_partyCaption = new QLabel(m_topBar);
    m_partyCaption->setObjectName(QStringLiteral("FSquareName"));
    bar->addWidget(m_partyCaption, 1);
    bar->addWidget(new QLabel(QStringLiteral("核销状态:"), m_topBar));
    for (int i = 0; i < 3; ++i) {
        m_states[i] = new QCheckBox(QString::fromUtf8(MarkNames[i]), m_topBar);
        m_states[i]->setObjectName(QStringLiteral("MasterState%1").arg(i + 1));
        // Ticked before toggled is connected, since the handler starts m_partyTimer, which is
        // created further down. The result is that 未完结 and 未核销 are shown at first and 已完结 is not.
        m_states[i]->setChecked(i > 0);
        bar->addWidget(m_states[i]);
        // The groups load again once the change rests, as after a move in the parties.
        connect(m_states[i], &QCheckBox::toggled, this, [this] { m_partyTimer->start(); });
        // Where the query's states hold for every list, the bar has none of its own.
        m_states[i]->setVisible(!m_book.verifyingMode);
    }
    column->addWidget(m_topBar);
    m_groupPage = new TVQTogetherPage(m_dataArea);
    m_groupPage->setObjectName(QStringLiteral("VQTogetherPage1"));
    m_billPage = new TVQTogetherPage(m_dataArea);
    m_billPage->setObjectName(QStringLiteral("VQTogetherPage2"));
    m_groupPage->SetCountCaption(m_book.groupTab);
    m_billPage->SetCountCaption(m_book.billTab);
    column->addWidget(m_groupPage, 1);
    column->addWidget(m_billPage, 2);
    m_sums = new QLabel(m_dataArea);
    m_sums->setObjectName(QStringLiteral("LabeldetailSum"));
    column->addWidget(m_sums);

    // A click on a bill's tick also ticks the bills linked with it (after the page toggled it).
    m_billPage->grid()->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0) billClicked();
    };
    m_groupPage->grid()->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) == 0) groupClicked();
    };
    m_groupPage->SetDataSet(&Masterdataset);
    m_billPage->SetDataSet(&Detaildataset);
    // Ticks are remembered by key and not by row: a group by its number, a bill by kind and number
    // together. Code that ticks must pass values of the same form, a number here and a billKey
    // text on the next line.
    m_groupPage->SetSelection(QStringLiteral("Hook"), QStringLiteral("InvVerifyNo"));
    m_billPage->SetSelection(QStringLiteral("Hook"), QStringLiteral("BillKey"));
    // Other ticked groups show other bills; other ticked bills other sums.
    connect(m_groupPage, &TVQTogetherPage::SelectionChanged, this, [this] {
        if (!m_syncing) loadGroupBills();
    });
    connect(m_billPage, &TVQTogetherPage::SelectionChanged, this, [this] { refreshSums(); });

    m_partyTimer = new QTimer(this);
    // A new start restarts the 200 ms, so running quickly over ten parties with the arrow key
    // loads the groups once, for the party where the cursor rests.
    m_partyTimer->setSingleShot(true);
    m_partyTimer->setInterval(200);
    connect(m_partyTimer, &QTimer::timeout, this, [this] { partyMoved(); });
    SquareDt.AfterScroll.add([this](TDataSet&) { m_partyTimer->start(); });
    connect(m_partyFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString typed = text.trimmed();
        // The typed text is matched anywhere in the name or the code: "ab" becomes LIKE '%ab%'.
        // Quoting it as a literal keeps an apostrophe in the text from ending the expression.
        SquareDt.SetFilter(typed.isEmpty() ? QString()
                                           : QStringLiteral("SquareManName LIKE %1 OR SquareManCode LIKE %1")
                                                 .arg(sql::quotedLiteral(QStringLiteral("%") + typed + u'%')));
        SquareDt.SetFiltered(!typed.isEmpty());
        refreshSums();
    });
    // Changes reported before the first show have no effect, since companyChosen returns while
    // m_shown is false.
    connect(m_company, &TvqLookUpComboBox2::VQOnChange, this, [this] { companyChosen(); });
    // The party panel hides keeping its width; the data area hides leaving the parties the whole form.
    connect(m_partyButton, &QPushButton::clicked, this, [this] {
        const bool hide = m_partyPanel->isVisible();
        m_partyPanel->setVisible(!hide);
        m_partyButton->setText(hide ? QStringLiteral("显示结算人列表") : QStringLiteral("隐藏结算人列表"));
    });
    connect(m_dataButton, &QPushButton::clicked, this, [this] {
        const bool hide = m_dataArea->isVisible();
        m_dataArea->setVisible(!hide);
        m_dataButton->setText(hide ? QStringLiteral("显示数据区") : QStringLiteral("隐藏数据区"));
    });
    // The panel exists from the start, though the dialog around it is made on first use, because
    // the query run by FormShow already reads its edits.
    m_queryPanel = buildQueryPanel(this);
    m_queryPanel->hide();
}

// Creates the edits that GetFilterCondition reads. Those a book does not use are created too and
// merely hidden, so they keep their first values and the condition can read them without asking
// which book is in use.
QWidget* TTBA003_3Frm::buildQueryPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("panQuery"));
    auto* query = new QFormLayout(panel);
    const TDayRangeEdits days = AddDayRangeRow(*query, m_book.dayCaption, QStringLiteral("QDtFrom"), QStringLiteral("QDtTo"), nullptr);
    m_qFrom = days.from;
    m_qTo = days.to;
    // No day asked at first.
    m_qFrom->clearDate();
    m_qTo->clearDate();
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qVerifyNo = AddTextRow(*query, QStringLiteral("核销号:"), QStringLiteral("QInvVerifyNo"));
    auto* states = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_queryStates[i] = new QCheckBox(QString::fromUtf8(MarkNames[i]), panel);
        m_queryStates[i]->setObjectName(QStringLiteral("State%1").arg(i + 1));
        m_queryStates[i]->setChecked(i > 0);
        states->addWidget(m_queryStates[i]);
    }
    query->addRow(QStringLiteral("核销状态:"), states);
    // The label is hidden along with the field, otherwise its caption would be left standing in an
    // empty row.
    const auto hideRow = [query](QWidget* field) {
        if (QWidget* label = query->labelForField(field)) label->hide();
        field->hide();
    };
    if (!m_book.numbers) hideRow(m_qVerifyNo);
    m_qKind = new QComboBox(panel);
    m_qKind->setObjectName(QStringLiteral("RadioGroup2"));
    // The positions are what GetFilterCondition switches on: 0 adds no term, 1 opening invoices, 2
    // receipts, 3 invoices. A new entry has to be added there and in the captions below as well.
    m_qKind->addItems({QStringLiteral("全部"), QStringLiteral("期初"), QStringLiteral("进货"), QStringLiteral("发票")});
    query->addRow(QStringLiteral("单据:"), m_qKind);
    m_qBlNoLabel = new QLabel(QStringLiteral("号码:"), panel);
    m_qBlNo = new QLineEdit(panel);
    m_qBlNo->setObjectName(QStringLiteral("QBlNo"));
    query->addRow(m_qBlNoLabel, m_qBlNo);
    if (!m_book.numbers) {
        hideRow(m_qKind);
        hideRow(m_qBlNo);
    }
    // The number's caption names the kind asked for.
    connect(m_qKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        static const char* const captions[] = {"号码:", "期初号码:", "进货号码:", "发票号码:"};
        // An index outside 0 to 3, such as the -1 of a box without a current entry, falls back to
        // the general caption; index 2 gives "进货号码:".
        m_qBlNoLabel->setText(QString::fromUtf8(captions[kind < 0 || kind > 3 ? 0 : kind]));
    });
    auto* parties = new QHBoxLayout;
    m_qBySupplier = new QRadioButton(QStringLiteral("供应商"), panel);
    m_qBySupplier->setObjectName(QStringLiteral("QSquareManTypeNo1"));
    m_qByCompany = new QRadioButton(QStringLiteral("公司"), panel);
    m_qByCompany->setObjectName(QStringLiteral("QSquareManTypeNo2"));
    // Also decides the query where the two buttons are hidden: with the supplier button left
    // checked, the condition asks for SquareManTypeNo 'WLDW'.
    m_qBySupplier->setChecked(true);
    m_qParty = new TvqLookUpComboBox2(panel);
    m_qParty->setObjectName(QStringLiteral("QCAUnitNo"));
    m_qParty->setDispatchCode(m_book.partyDispatch);
    parties->addWidget(m_qBySupplier);
    parties->addWidget(m_qByCompany);
    parties->addWidget(m_qParty, 1);
    query->addRow(m_book.partyCaption, parties);
    m_qBySupplier->setVisible(m_book.partyTypes);
    m_qByCompany->setVisible(m_book.partyTypes);
    // Another type of party empties the party and offers those of the type.
    const auto partyType = [this] {
        if (!m_book.partyTypes) return;
        m_qParty->SetValue(QString());
        m_qParty->setFilter(m_qByCompany->isChecked() ? QStringLiteral("SquareManTypeNo='GS'") : QStringLiteral("SquareManTypeNo='WLDW'"));
        m_qParty->setFiltered(true);
    };
    // Called once by hand, because clicked is emitted for the operator's clicks and not for the
    // setChecked above; without it the party list would start unfiltered.
    partyType();
    for (QRadioButton* r : {m_qBySupplier, m_qByCompany}) connect(r, &QRadioButton::clicked, this, partyType);
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074QUERY"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    m_qType->setFilter(m_book.typeFilter);
    m_qType->setFiltered(true);
    return panel;
}

// The form's members are destroyed before QWidget's destructor deletes the child widgets, so
// without this step the pages would for a while point to datasets that no longer exist.
TTBA003_3Frm::~TTBA003_3Frm()
{
    // The datasets go before the pages that tick them.
    for (TVQTogetherPage* page : {m_partyPage, m_groupPage, m_billPage}) page->SetDataSet(nullptr);
}

// The grid layouts are set up at each show, the rest once. Without a data module it returns before
// setting m_shown, so a later show can still do the work.
void TTBA003_3Frm::FormShow()
{
    TvqStandardForm::FormShow();
    if (!DataModule()) return;
    for (TVQTogetherPage* page : {m_partyPage, m_groupPage, m_billPage}) page->CreateGridLayout();
    if (m_shown) return;
    m_shown = true;
    m_rule = m_book.makeRule(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    // ShowBill sets m_viewMode before it calls here and loads its one group itself, so the company
    // choice and the opening query are skipped.
    if (m_viewMode) return;
    // The operator's companies of the verification; the first of them to start with.
    SetFormLeash(*this, m_book.rightsKind, 202);
    // Copied after SetFormLeash, so that the top bar offers the same companies as the query panel.
    m_company->setLimitIDs(m_qCom->LimitIDs());
    ChooseFirstPermittedCompany(*m_qCom, DataModule()->DBConn);
    RunQuery();
}

void TTBA003_3Frm::SetPope()
{
    TvqStandardForm::SetPope();
    if (!DataModule() || ObjectNo <= 0) return;
    // The two that write wait for their handles; the others are everybody's.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {actAppend, ActDelete});
    // Saving and cancelling take the tag of actAppend, so that the right to start a verification
    // also governs finishing it.
    for (TAction* a : {SaveAction, CancleAction}) a->setTag(actAppend->Tag());
    m_actions->setRights(rights());
    // What the window offers at all stays as it is.
    if (m_book.verifyingMode) ActDelete->setVisible(false);
    else
        for (TAction* a : {SaveAction, CancleAction}) a->setVisible(false);
}

void TTBA003_3Frm::closeEvent(QCloseEvent* event)
{
    saveLayouts();
    TvqStandardForm::closeEvent(event);
}

void TTBA003_3Frm::saveLayouts()
{
    for (TVQTogetherPage* page : {m_partyPage, m_groupPage, m_billPage}) page->SaveGridLayout();
}

// The dialog is made once and kept, so the conditions entered last are still there when it opens
// again. If runQueryDialog is set, it is called in place of the modal display.
void TTBA003_3Frm::ShowQueryDialog()
{
    if (!m_queryDialog) {
        m_queryDialog = MakePanelQueryDialog(*this, m_queryPanel, actQuery);
        if (m_book.verifyingMode) m_queryDialog->SetModalSize(QPoint(360, 400));
    }
    if (runQueryDialog) runQueryDialog(*m_queryDialog);
    else m_queryDialog->ShowModal();
}

void TTBA003_3Frm::RunQuery()
{
    // The first show and a company chosen in the top bar also run the query, so m_queryDialog can
    // still be null here.
    CloseShownQueryDialog(m_queryDialog, mrOk);
    WaitCursor wait;
    {
        // The top bar takes the dialog's states without loading the groups for each.
        const QSignalBlocker b0(m_states[0]), b1(m_states[1]), b2(m_states[2]);
        for (int i = 0; i < 3; ++i) m_states[i]->setChecked(m_queryStates[i]->isChecked());
    }
    saveLayouts();
    QuerySettlementParties();
    // The flag keeps companyChosen from answering this copy; otherwise the change of value could
    // start the query again from within itself.
    m_copyingCompany = true;
    m_company->SetValue(m_qCom->Value());
    m_copyingCompany = false;
}

// An emptied company is passed on to the query panel but starts no query; the next run then asks
// without a company.
void TTBA003_3Frm::companyChosen()
{
    if (m_copyingCompany || !m_shown || m_viewMode) return;
    // The company chosen above is the query's company.
    m_qCom->SetValue(m_company->Value());
    if (!m_company->Value().trimmed().isEmpty()) RunQuery();
}

// Builds the condition shared by the parties, groups and bills, so the three lists agree. It
// begins with " 1=1 " so that every further term can start with AND. A verification number
// overrules the other entries: with 25 typed, what remains is InvVerifyNo = 25 and the data
// rights.
QString TTBA003_3Frm::GetFilterCondition() const
{
    if (m_viewMode) return QStringLiteral(" 1=1 ");
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    if (const QString group = m_qVerifyNo->text().trimmed(); !group.isEmpty()) {
        bool whole = false;
        const qlonglong n = group.toLongLong(&whole);
        // QuerySettlementParties catches this and shows the text. Text such as "12a" is refused
        // here instead of being read as a number.
        if (!whole) throw Exception(QStringLiteral("核销号必须为整数。"));
        c.sql(QStringLiteral(" AND InvVerifyNo = ")).value(Variant(int64_t(n)));
    } else {
        // A bill number takes the place of company, party, maker and days, so a bill is found
        // without knowing them. Kind, memo and business type still narrow the result.
        if (const QString no = m_qBlNo->text().trimmed(); !no.isEmpty()) {
            c.sql(QStringLiteral(" AND BlNo = ")).value(no);
        } else {
            if (const QString company = m_qCom->Value().trimmed(); !company.isEmpty())
                c.sql(QStringLiteral(" AND ComNo = ")).value(company);
            c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(m_qByCompany->isChecked() ? QStringLiteral("GS") : QStringLiteral("WLDW"));
            AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qParty);
            AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
            AddDayRangeTerm(c, m_book.dayField, m_qFrom, m_qTo);
        }
        // TBA005 marks opening invoices and TBA004 invoices; whatever is neither counts as a
        // receipt, as it does in the sums of the parties' statement.
        switch (m_qKind->currentIndex()) {
        case 1: c.sql(QStringLiteral(" AND BlKindNo = 'TBA005'")); break;
        case 2: c.sql(QStringLiteral(" AND BlKindNo <> 'TBA005' AND BlKindNo <> 'TBA004'")); break;
        case 3: c.sql(QStringLiteral(" AND BlKindNo = 'TBA004'")); break;
        default: break;
        }
        AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
        if (const QStringList types = ChosenLookupKeys(m_qType); !types.isEmpty()) {
            if (m_book.receiptTypes)
                // The business types are those of receipts; invoices and opening invoices, which have none, stay.
                c.sql(QStringLiteral(" AND ((BlKindNo <> 'TBA004' AND BlKindNo <> 'TBA005' AND OperationTypeNo IN "))
                    .valueList(types)
                    .sql(QStringLiteral(") OR ((BlKindNo = 'TBA004' OR BlKindNo = 'TBA005') AND OperationTypeNo IS NULL))"));
            else
                c.sql(QStringLiteral(" AND (OperationTypeNo IN ")).valueList(types).sql(QStringLiteral(" OR OperationTypeNo IS NULL)"));
        }
    }
    // The operator's data rights on the verification.
    c.sql(QStringLiteral(" AND ") + BuildPopeWhere(m_book.rightsKind, 202, QString(), 0, DataModule()));
    // The values are returned as literals and not as parameters, because the callers place this
    // text inside larger statements.
    return c.LiteralText();
}

// Returns a term that begins with AND, ready to be appended. With the last two boxes ticked it
// reads AND ((InvVerifyMark = '未完结') OR (InvVerifyMark = '未核销')). With no box ticked it is empty,
// which filters nothing.
QString TTBA003_3Frm::stateCondition(const QCheckBox* const boxes[3]) const
{
    QStringList marks;
    for (int i = 0; i < 3; ++i)
        if (boxes[i]->isChecked()) marks << QStringLiteral("(InvVerifyMark = '%1')").arg(QString::fromUtf8(MarkNames[i]));
    return marks.isEmpty() ? QString() : QStringLiteral(" AND (") + marks.join(QStringLiteral(" OR ")) + u')';
}

// Reads the parties that have bills under the query, then their groups. An error, including one
// from the condition or from loading the groups, ends in a message box.
void TTBA003_3Frm::QuerySettlementParties()
{
    if (!DataModule()) return;
    try {
        const QString filter = GetFilterCondition() + stateCondition(m_queryStates);
        // Suppliers are units that supply (suppliers, or customers that also supply).
        const QString suppliers = !m_book.partyTypes || m_qByCompany->isChecked() ? QString() : QStringLiteral(" AND P.CAUnitTypeNo IN (2, 3)");
        SquareDt.Close();
        // QiChu and JinHuo split jie by kind: for a party with TBA005 at 100, TBA004 at 5 and
        // another kind at 40 they are 100 and 40, while jie is 145. The three texts go in through
        // one arg call, which replaces the markers in a single pass, so a "%1" typed into the memo
        // is not taken for a marker.
        SquareDt.SetCommandText(
            QStringLiteral("SELECT V.SquareManTypeNo, V.CAUnitNo, P.SquareManCode, P.SquareManName, SUM(V.jie) AS jie, SUM(V.dai) AS dai, "
                           "SUM(CASE WHEN V.BlKindNo = 'TBA005' THEN V.jie ELSE 0 END) AS QiChu, "
                           "SUM(CASE WHEN V.BlKindNo <> 'TBA005' AND V.BlKindNo <> 'TBA004' THEN V.jie ELSE 0 END) AS JinHuo "
                           "FROM (SELECT * FROM %2 WHERE %1) V LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo "
                           "AND P.SquareManNo = V.CAUnitNo WHERE 1=1%3 GROUP BY V.SquareManTypeNo, V.CAUnitNo, P.SquareManCode, "
                           "P.SquareManName ORDER BY P.SquareManCode")
                .arg(filter, m_book.source, suppliers));
        {
            // Opening moves the cursor, which would start the timer and load the groups a second
            // time; they are loaded directly below.
            auto quiet = SquareDt.AfterScroll.suspend();
            SquareDt.Open();
        }
        refreshSums();
        // Drops a load still waiting from an earlier move or a changed state box, as the next line
        // does that work now.
        m_partyTimer->stop();
        LoadVerifyGroups();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
}

// Runs when the timer ends, after a move in the parties or a changed state box. With no party in
// the list nothing is reloaded.
void TTBA003_3Frm::partyMoved()
{
    if (m_viewMode || !SquareDt.Active() || SquareDt.IsEmpty()) return;
    try {
        LoadVerifyGroups();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
}

// Returns the number and, if asked, the type, since the conditions compare both. Without a current
// party the result is empty and *type is left untouched.
QString TTBA003_3Frm::currentParty(QString* type) const
{
    if (m_viewMode || !SquareDt.Active() || SquareDt.IsEmpty()) return {};
    if (type) *type = field(SquareDt, "SquareManTypeNo");
    return field(SquareDt, "CAUnitNo");
}

// Reloads groups and bills from the database, so ticks not yet saved are lost. It ends in
// browse(), which means that any reload also ends a verification in progress.
void TTBA003_3Frm::LoadVerifyGroups()
{
    if (!DataModule()) return;
    QString type;
    const QString party = currentParty(&type);
    QString where;
    if (m_viewMode) {
        where = QStringLiteral("InvVerifyNo = %1").arg(m_viewNo.toLongLong());
    } else {
        where = GetFilterCondition() + stateCondition(m_states) +
                QStringLiteral(" AND CAUnitNo = %1 AND SquareManTypeNo = %2").arg(sql::quotedLiteral(party), sql::quotedLiteral(type));
        m_partyCaption->setText(party.isEmpty() ? QString() : QStringLiteral("结算人：") + field(SquareDt, "SquareManName"));
    }
    // Ticking the first group below would otherwise reach loadGroupBills through SelectionChanged;
    // while the flag is set that is held back, and the bills are loaded once at the end.
    m_syncing = true;
    Masterdataset.Close();
    // Groups the bills by InvVerifyNo and joins the header through its own number column, which
    // may have another name. A header with BlStateMark 1 gives 已完结, number 0 gives 未核销, the rest
    // 未完结; so group 12 with mark 0 reads 未完结.
    Masterdataset.SetCommandText(
        QStringLiteral("SELECT V.SquareManTypeNo, V.CAUnitNo, V.InvVerifyNo, SUM(V.jie) AS jie, SUM(V.dai) AS dai, SUM(V.EndMoney) AS EndMoney, "
                       "COALESCE(H.BlStateMark, 0) AS InvVerifyMark, H.%5 AS InvVerifyDt, H.RecManNo AS InvVerifyManNo, E.EmpNm, "
                       "CASE WHEN H.BlStateMark = 1 THEN '已完结' WHEN V.InvVerifyNo = 0 THEN '未核销' ELSE '未完结' END AS InvVerifyMarkName "
                       "FROM (SELECT * FROM %2 WHERE %1) V LEFT OUTER JOIN %3 H ON H.%4 = V.InvVerifyNo "
                       "LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.RecManNo GROUP BY V.SquareManTypeNo, V.CAUnitNo, V.InvVerifyNo, H.BlStateMark, "
                       "H.%5, H.RecManNo, E.EmpNm ORDER BY V.InvVerifyNo")
            .arg(where, m_book.source, m_book.header, m_book.column, m_book.headerDate));
    Masterdataset.Open();
    // The first group ticked at once (in view mode the one group, which stays ticked); its bills follow.
    m_groupPage->SetChecking(!m_viewMode);
    if (TGridSelect* groups = m_groupPage->Selection(); groups && !Masterdataset.IsEmpty()) {
        // The rows are ordered by number, so where the party has unverified bills the first row is
        // group 0, and the window opens on the bills that can be verified.
        Masterdataset.First();
        groups->Select(Masterdataset.FieldByName(QStringLiteral("InvVerifyNo")).Value());
    }
    m_syncing = false;
    loadGroupBills();
    browse();
}

// Loads the bills of the ticked groups, or of the viewed one. With "0" and "12" ticked the
// condition ends in InvVerifyNo IN (0,12); the bills of 12 arrive ticked and those of 0 unticked,
// so the ticks show what the verification holds now.
void TTBA003_3Frm::loadGroupBills()
{
    QString type;
    const QString party = m_viewMode ? QString() : currentParty(&type);
    const QStringList ticked = TickedGroups();
    QStringList groups;
    // Numbers as numbers: the view's column has no type of its own to turn a text into one.
    for (const QString& g : ticked) groups << QString::number(g.toLongLong());
    QString where = m_viewMode ? QStringLiteral("InvVerifyNo = %1").arg(m_viewNo.toLongLong())
                               : GetFilterCondition() + stateCondition(m_states) +
                                     QStringLiteral(" AND CAUnitNo = %1 AND SquareManTypeNo = %2").arg(sql::quotedLiteral(party), sql::quotedLiteral(type));
    // With no group ticked the term is left out, and the party's bills from every group that meets
    // the query are listed.
    if (!m_viewMode && !groups.isEmpty()) where += QStringLiteral(" AND InvVerifyNo IN (%1)").arg(groups.join(u','));
    // No group has the number -1, so the list opens with its columns but without rows.
    if (!m_viewMode && Masterdataset.IsEmpty()) where = QStringLiteral("InvVerifyNo = -1");
    m_syncing = true;
    Detaildataset.Close();
    Detaildataset.SetCommandText(QStringLiteral("SELECT V.*, V.BlKindNo || '/' || V.BlNo AS BillKey, E.EmpNm, K.BlKindName FROM "
                                                "(SELECT * FROM %2 WHERE %1) V LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.RecManNo "
                                                "LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo ORDER BY V.InvVerifyNo, V.BlKindNo, V.BlNo")
                                     .arg(where, m_book.source));
    Detaildataset.Open();
    // The bills of the ticked groups other than "0" are ticked.
    if (TGridSelect* bills = m_billPage->Selection()) {
        QStringList keys;
        for (Detaildataset.First(); !Detaildataset.Eof(); Detaildataset.Next()) {
            const QString group = field(Detaildataset, "InvVerifyNo");
            if (group != QLatin1String("0") && ticked.contains(group)) keys << field(Detaildataset, "BillKey");
        }
        bills->SelectKeys(keys);
        bills->RefreshChecks();
    }
    // The loop above leaves the cursor behind the last row.
    Detaildataset.First();
    m_syncing = false;
    refreshSums();
}

// Ticks from code, without the click handler, so the limit in groupClicked is not applied here.
// The text is turned into a number because the groups are keyed by InvVerifyNo.
void TTBA003_3Frm::TickGroup(const QString& verifyNo, bool on)
{
    TGridSelect* groups = m_groupPage->Selection();
    if (m_viewMode || !groups) return;
    const Variant key(int64_t(verifyNo.toLongLong()));
    if (on) groups->Select(key);
    else groups->Unselect(key);
}

void TTBA003_3Frm::billClicked()
{
    TGridSelect* bills = m_billPage->Selection();
    if (!bills || !Detaildataset.Active() || Detaildataset.IsEmpty()) return;
    const QString kind = field(Detaildataset, "BlKindNo"), no = field(Detaildataset, "BlNo");
    // A click that removed the tick stops here, so the linked bills keep theirs.
    if (!bills->IsSelected(Variant(billKey(kind, no)))) return;
    // Ticked: the bills linked with it too.
    TickBill(kind, no, true);
}

// Ticks or unticks a bill in the loaded list by kind and number. Suppose A and B both have
// ShiftToBN "C". Ticking A also ticks B, which has the same target, and C, which is the target;
// ticking C also ticks A and B, which point to it. Links are compared by number alone, and
// unticking affects the one bill.
void TTBA003_3Frm::TickBill(const QString& kind, const QString& billNo, bool on)
{
    TGridSelect* bills = m_billPage->Selection();
    if (!Detaildataset.Active() || !bills) return;
    // The clicked bill, and when ticked the bills linked with it: turned into it, or turned from the same bill or into that bill.
    QString shiftTo;
    TDataSet copy;
    // The search walks a clone, so the current row in the grid does not move.
    copy.Clone(Detaildataset);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (field(copy, "BlKindNo") == kind.trimmed() && field(copy, "BlNo") == billNo.trimmed()) shiftTo = field(copy, "ShiftToBN");
    QStringList keys;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        const QString k = field(copy, "BlKindNo"), no = field(copy, "BlNo");
        const bool clicked = k == kind.trimmed() && no == billNo.trimmed();
        const QString rowShift = field(copy, "ShiftToBN");
        const bool linked = on && (rowShift == billNo.trimmed() || (!shiftTo.isEmpty() && (rowShift == shiftTo || no == shiftTo)));
        if (clicked || linked) keys << billKey(k, no);
    }
    // The keys are collected first, so ticking starts after the walk; each change of the ticks can
    // call refreshSums.
    for (const QString& key : keys) {
        if (on) bills->Select(Variant(key));
        else bills->Unselect(Variant(key));
    }
}

// Sorted as text, so "10" comes before "9"; callers test for membership and size and do not rely
// on numeric order. Without a selection object the list is empty.
QStringList TTBA003_3Frm::TickedGroups() const
{
    QStringList out;
    if (TGridSelect* groups = m_groupPage->Selection()) groups->GetSelectedList(out);
    out.sort();
    return out;
}

QStringList TTBA003_3Frm::TickedBills() const
{
    QStringList out;
    if (TGridSelect* bills = m_billPage->Selection()) bills->GetSelectedList(out);
    out.sort();
    return out;
}

// Works out both sets of sums anew from the loaded rows, the parties' totals and the ticked bills,
// so it can be called after any change. A list that is not open counts as zero.
void TTBA003_3Frm::refreshSums()
{
    double qiChu = 0, jinHuo = 0;
    if (SquareDt.Active() && !SquareDt.IsEmpty()) {
        TDataSet copy;
        copy.Clone(SquareDt);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            // The book names the two fields: QiChu and JinHuo for invoices, jie and dai for
            // rebates. The parties' statement has to return both of them.
            qiChu += copy.FieldByName(m_book.firstTotalField).AsFloat();
            jinHuo += copy.FieldByName(m_book.secondTotalField).AsFloat();
        }
    }
    m_qiChu->setText(money(qiChu));
    m_jinHuo->setText(money(jinHuo));
    double debit = 0, credit = 0;
    const QStringList ticked = TickedBills();
    if (Detaildataset.Active()) {
        TDataSet copy;
        copy.Clone(Detaildataset);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (ticked.contains(field(copy, "BillKey"))) {
                debit += copy.FieldByName(QStringLiteral("jie")).AsFloat();
                credit += copy.FieldByName(QStringLiteral("dai")).AsFloat();
            }
    }
    // Ticked bills with jie 1200 and dai 1000.5 show as 1,200.00, 1,000.50 and 199.50; a negative
    // difference means that dai outweighs jie.
    m_sums->setText(m_book.sumsLine.arg(money(debit), money(credit), money(debit - credit)));
    // A bills' tab that shows the ticked sums too.
    if (m_book.billTab.contains(QLatin1String("%2")))
        m_billPage->PageControlTable1()->setTabText(0, m_book.billTab.arg(Detaildataset.Active() ? Detaildataset.RecordCount() : 0)
                                                      .arg(money(debit), money(credit), money(debit - credit)));
}

// Reached through actAppend in a book with verifyingMode. The bills can be ticked from here on,
// and the query is disabled so that it cannot replace the lists during the work.
void TTBA003_3Frm::StartVerifying()
{
    if (m_viewMode) return;
    m_verifying = true;
    m_billPage->SetChecking(true);
    for (TAction* a : {actAppend, ActQueryDlg}) a->setEnabled(false);
    for (TAction* a : {SaveAction, CancleAction}) a->setEnabled(true);
}

// The resting state after each load. In a book without verifyingMode the bills can be ticked at
// any time, and Save and Cancel are hidden there whatever is enabled here.
void TTBA003_3Frm::browse()
{
    m_verifying = false;
    // Where ticking waits for "核销", the bills are only shown while browsing.
    m_billPage->SetChecking(!m_book.verifyingMode);
    for (TAction* a : {actAppend, ActQueryDlg}) a->setEnabled(true);
    for (TAction* a : {SaveAction, CancleAction}) a->setEnabled(!m_book.verifyingMode);
}

// Cancel is the default button, so a stray Enter keeps the ticks. Reloading is what undoes them,
// since nothing has been written yet.
void TTBA003_3Frm::CancelVerifying()
{
    if (MessageBox(this, GetPhrase(1003), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDCANCEL) return;
    LoadVerifyGroups();
}

// Group "0" does not count towards the limit. With "0" and "12" ticked, a click on "15" makes
// three, which is more than two, and 15 is unticked again; with "12" alone, "15" makes two against
// a limit of one.
void TTBA003_3Frm::groupClicked()
{
    TGridSelect* groups = m_groupPage->Selection();
    if (!m_verifying || !groups || !Masterdataset.Active() || Masterdataset.IsEmpty()) return;
    const Variant key = Masterdataset.FieldByName(QStringLiteral("InvVerifyNo")).Value();
    const QStringList ticked = TickedGroups();
    // While verifying: besides the bills of no group, one verification.
    if (groups->IsSelected(key) && ticked.size() > (ticked.contains(QStringLiteral("0")) ? 2 : 1)) {
        MessageBox(this, QStringLiteral("在编辑状态只能钩选一条有核销号的记录"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        groups->Unselect(key);
    }
}

// Passes the ticked groups and bills to the rule and lets its exceptions through, because the two
// ways of saving react differently to a failure.
void TTBA003_3Frm::writeTicks()
{
    std::vector<TVerifiedBill> bills;
    for (const QString& key : TickedBills()) {
        // Split at the first slash, so a number may contain one: "TBA005/A/7" gives kind "TBA005"
        // and number "A/7".
        const int slash = key.indexOf(u'/');
        bills.push_back({key.left(slash), key.mid(slash + 1)});
    }
    WaitCursor wait;
    m_rule->SaveVerification(TickedGroups(), bills);
}

// With verifyingMode this is the end of the ticking started by StartVerifying and saves without
// asking. Otherwise actAppend leads here directly, so the ticks are checked and confirmed first.
void TTBA003_3Frm::SaveVerification()
{
    if (m_book.verifyingMode) {
        // The ticks as they stand; whatever the outcome, the verifications are read again and the window browses.
        try {
            writeTicks();
        } catch (const std::exception& e) {
            MessageBox(this, GetPhrase(1001) + u'\n' + QString::fromUtf8(e.what()), GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        }
        LoadVerifyGroups();
        return;
    }
    const QStringList groups = TickedGroups();
    const QString caption = GetPhrase(7008);
    if (groups.isEmpty()) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Besides group "0", one group at most.
    if (groups.size() > (groups.contains(QStringLiteral("0")) ? 2 : 1)) {
        MessageBox(this, GetPhrase(7055), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确实要核销勾选的记录吗？"), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    try {
        writeTicks();
    } catch (const std::exception& e) {
        // After a failed save the lists stay as they are.
        MessageBox(this, QString::fromUtf8(e.what()), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    LoadVerifyGroups();
}

void TTBA003_3Frm::CancelVerifications()
{
    const QStringList groups = TickedGroups();
    const QString caption = GetPhrase(7008);
    // Group "0" holds the bills that belong to no verification, so there is nothing to cancel when
    // it is the sole tick.
    if (groups.isEmpty() || groups == QStringList{QStringLiteral("0")}) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确实要取消核销勾选的记录吗？"), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    WaitCursor wait;
    try {
        // The list goes to the rule as ticked, "0" included when it is ticked beside other groups.
        m_rule->CancelVerifications(groups);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), caption, MB_OK | MB_ICONINFORMATION);
    }
    // Runs after a failure as well, so the lists show what is stored and not what was ticked.
    LoadVerifyGroups();
}

// Turns the window into a display of one verification, and there is no way back: m_viewMode is not
// reset, and the company, party and state handling stays off.
void TTBA003_3Frm::ShowBill(const QString& billNo)
{
    // That group alone: no parties, no top bar; it stays ticked.
    m_viewMode = true;
    // A number that is no whole number shows no group.
    bool whole = false;
    const qlonglong n = billNo.trimmed().toLongLong(&whole);
    // Kept as the text of a number, because the statements convert it back: " 12 " gives 12, and
    // "A7" gives -1, which matches no group.
    m_viewNo = QString::number(whole ? n : -1);
    m_partyPanel->hide();
    m_topBar->hide();
    m_partyButton->hide();
    m_dataButton->hide();
    if (!DataModule()) return;
    // m_viewMode is already set at this point, so FormShow supplies the rule and the connections
    // and returns before the query.
    if (!m_shown) FormShow();
    for (TADODataSet* rows : {&Masterdataset, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    if (!m_rule) m_rule = m_book.makeRule(DataModule()->DBConn);
    LoadVerifyGroups();
}

// The inner SELECT renames the rebate columns to InvVerifyNo and InvVerifyDt, which lets the
// shared statements work unchanged, and it limits the bills to those in state REA and Active. The
// header is still joined by its real column, RtnVerifyNo.
TVerificationBook TTBA024Form::RebateBook()
{
    // The rebate verification's bills under the window's names: their number as InvVerifyNo.
    TVerificationBook b{
        QStringLiteral("TBA024Form"), QStringLiteral("采购返款核销"),
        QStringLiteral("(SELECT X.*, X.RtnVerifyNo AS InvVerifyNo, H.VerifyDt AS InvVerifyDt FROM VBA024 X LEFT OUTER JOIN TBA024 H "
                       "ON H.RtnVerifyNo = X.RtnVerifyNo WHERE X.BlProcStateNo = 'REA' AND X.BlActStateNo = 'Active') S"),
        QStringLiteral("TBA024"), QStringLiteral("RtnVerifyNo"), QStringLiteral("VerifyDt"),
        [](TADOConnection& c) -> std::unique_ptr<TTBA003_3Rule> { return std::make_unique<TTBA024Rule>(c); }};
    b.rightsKind = QStringLiteral("TBA024");
    b.dayCaption = QStringLiteral("业务日期:");
    b.dayField = QStringLiteral("OperationDt");
    b.partyCaption = QStringLiteral("供应商:");
    b.partyDispatch = QStringLiteral("TAF071_3");
    // Hides the choice between supplier and company, and also leaves out the term on CAUnitTypeNo
    // in the parties' statement.
    b.partyTypes = false;
    b.typeFilter = QStringLiteral("BlKindNo = 'TBA022'");
    // A chosen business type then keeps bills of that type and bills without any type, whatever
    // their kind.
    b.receiptTypes = false;
    // Hides the verification number, the kind and the bill number in the query panel; as they stay
    // empty, the condition always goes by company, party, maker and days.
    b.numbers = false;
    // Ticking then waits for "核销", Save and Cancel appear, ActDelete disappears, and the top bar's
    // state boxes are hidden, so the states come from the query panel.
    b.verifyingMode = true;
    b.firstTotal = QStringLiteral("返款金额合计");
    b.firstTotalField = QStringLiteral("jie");
    b.secondTotal = QStringLiteral("承诺金额合计");
    b.secondTotalField = QStringLiteral("dai");
    b.partyTab = QStringLiteral("结算人数目: %1");
    b.groupTab = QStringLiteral("核销号: %1条");
    // The presence of %2 makes refreshSums write the tab itself: the number of bills takes %1, and
    // the three ticked sums then take %2 to %4.
    b.billTab = QStringLiteral("明细记录: %1条 返款勾选合计: %2元 承诺勾选合计: %3元 勾选金额合计: %4元");
    b.sumsLine = QStringLiteral("勾选合计：返款金额: %1元 承诺金额: %2元 余额: %3元");
    return b;
}

// The book is the whole difference from the invoice window; a change to the shared class therefore
// has to hold for both.
TTBA024Form::TTBA024Form(QWidget* parent) : TTBA003_3Frm(RebateBook(), parent) {}

} // namespace orvia::modules::purchasing
