/*
 * Runs the sales and the purchase out-account windows from one class, steered by the two
 * OutAccountWindowKind constants. FormShow fills the boxes and opens empty pages;
 * QueryCandidateBills loads the candidate bills, then the person list, whose choice filters the
 * pages. Ticks set by hand, by AutoSelect or by a title click lead to refreshSummary, which
 * compares the business page with the settling page. SaveOutAccount and DeleteOutAccount leave the
 * work to the shared helpers and on success reload both the candidates and the saved bills. Page 0
 * is the business page throughout, and Pages, PageRows and the kind's pages share one index.
 */
#include "modules/ledger/outaccount/OutAccountWindow.h"

#include "modules/ledger/outaccount/OutAccountMatching.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQTogetherPage.h"
#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <algorithm>

#include <QMap>
#include <QSignalBlocker>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

// Page field first, TCC013 field second; the amount goes to SaleSum whichever page it comes from.
// These lists must stay above SalesKind and PurchaseKind, which copy them at start-up, because
// objects of one source file are initialised in the order of their definition.
const FieldPairs Copied = {{"BlKindNo", "BlKindNo"},       {"BlNo", "BlNo"},
                           {"Sum", "SaleSum"},             {"SquareManTypeNo", "SquareManTypeNo"},
                           {"SquareManNo", "SquareManNo"}, {"OperationDt", "OperationDt"}};

FieldPairs copiedWith(std::initializer_list<std::pair<const char*, const char*>> more)
{
    FieldPairs c = Copied;
    c.insert(c.end(), more);
    return c;
}

const FieldPairs BusinessShown = {{"Mark", " "},        {"BlNo", "单据号"},      {"BlKindName", "单据类型"}, {"OperationDt", "业务日期"},
                                  {"DeptNm", "部门"},    {"SquareManName", "结算人"}, {"OperationEmpNm", "业务员"}, {"Sum", "金额"},
                                  {"UnTxSum", "未税金额"}, {"Tax", "税额"}};
const FieldPairs FundShown = {{"Mark", " "},     {"BlNo", "单据号"},          {"BlKindName", "单据类型"},     {"OperationDt", "业务日期"},
                              {"DeptNm", "部门"}, {"SquareManName", "结算人"}, {"OperationEmpNm", "业务员"}, {"Sum", "金额"}};
const FieldPairs SavedShown = {{"OutAccountNo", "出帐号"},   {"OutAccountDt", "出帐日期"}, {"SaleBlPages", "业务单据数"}, {"SaleSumTote", "业务单据金额"},
                               {"InvBlPages", "发票张数"},     {"InvSumTote", "发票金额"},   {"SKBlPages", "收款单据数"},   {"SKSumTote", "收款金额"},
                               {"FKBlPages", "付款单据数"},    {"FKSumTote", "付款金额"}};

OutAccountPageDecl fundPage(const char* name)
{
    return {name, "资金区域", "VCC013_2", copiedWith({{"DeptNo", "DeptNo"}, {"OperationEmpNo", "OperationEmpNo"}}), FundShown};
}
// Unlike a fund page, this one also copies the tax into the detail row. Its object name is fixed,
// since a window has one business page.
OutAccountPageDecl businessPage(const char* caption, const char* view)
{
    return {"VQTogetherPage1", caption, view, copiedWith({{"DeptNo", "DeptNo"}, {"OperationEmpNo", "OperationEmpNo"}, {"Tax", "Tax"}}), BusinessShown};
}

// Turns a rule class into a plain function of one signature, which lets a kind name its rule as
// data.
template <class Rule>
std::unique_ptr<TTCC012Rule> makeRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
{
    return std::make_unique<Rule>(c, master, detail, list);
}

const OutAccountWindowKind SalesKind{
    "TCC012_SaleFrm", "销售出帐", "1", {businessPage("销售区域", "VCC013_1"), fundPage("VQTogetherPage2")}, {true, true}, 1, false,
    // Returns count against the sales, payments against the receipts.
    {QStringLiteral("TBC003_2"), QStringLiteral("TBC003_5"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")}, makeRule<TTCC012InputRule>,
    SavedShown, false};

// Three pages, with page 2 settling page 0. The invoice page is narrowed by company and person but
// not by date, department or employee, and the fund total is negated before it is compared.
const OutAccountWindowKind PurchaseKind{
    "TCC012_StockFrm", "采购出帐", "2",
    {businessPage("采购区域", "VCC013_3"),
     {"VQTogetherPage2", "发票区域", "VCC013_5", copiedWith({{"Tax", "Tax"}}),
      {{"Mark", " "}, {"BlNo", "单据号"}, {"OperationDt", "业务日期"}, {"SquareManName", "结算人"}, {"Sum", "金额"}, {"BlKindName", "发票类型"},
       {"UnTxSum", "未税金额"}, {"Tax", "税额"}}},
     fundPage("VQTogetherPage3")},
    {true, false, true}, 2, true,
    // Returns count against the receipts of goods, payments against the fund bills (shown negated: paid is positive).
    {QStringLiteral("TBC001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2")}, makeRule<TTCC012_StockRule>, SavedShown, true};

QString money(const Currency& c) { return formatFloat(QStringLiteral("#,##0.00"), c.toDouble()); }

} // namespace

TTCC012_SaleFrm::TTCC012_SaleFrm(QWidget* parent) : TOutAccountWindow(parent, SalesKind) {}
TTCC012_StockFrm::TTCC012_StockFrm(QWidget* parent) : TOutAccountWindow(parent, PurchaseKind) {}

TOutAccountWindow::TOutAccountWindow(QWidget* parent, const OutAccountWindowKind& kind) : TvqStandardForm(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setCaption(QString::fromUtf8(kind.caption));
    auto* outer = new QVBoxLayout(ClientArea());
    auto* query = new QHBoxLayout;
    const auto labelled = [this, query](const char* caption, QWidget* control) {
        // A null caption adds no label, so the person box sits beside the type box under one
        // label.
        if (caption) query->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        query->addWidget(control);
    };
    const auto choice = [this](const char* name, bool all) {
        auto* c = new QComboBox(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        // The first entry carries empty data, which the queries read as no restriction.
        if (all) c->addItem(QStringLiteral("<全  部>"), QString());
        return c;
    };
    QComNo = choice("QComNo", false);
    DeptComboBox = choice("DeptComboBox", true);
    EmpComboBox = choice("EmpComboBox", true);
    SquareManTypeNo = choice("SquareManTypeNo", true);
    SquareManNo = choice("SquareManNo", true);
    labelled("公司:", QComNo);
    labelled("部门:", DeptComboBox);
    labelled("业务员:", EmpComboBox);
    labelled("结算人:", SquareManTypeNo);
    labelled(nullptr, SquareManNo);
    auto* autoSelect = new QPushButton(QStringLiteral("自动选择"), ClientArea());
    autoSelect->setObjectName(QStringLiteral("BitBtn1"));
    connect(autoSelect, &QPushButton::clicked, this, [this] { AutoSelect(); });
    query->addWidget(autoSelect);
    const OutAccountFrame frame = LayOutAccountFrame(
        *this, *outer, *query, [this] { QueryCandidateBills(); }, [this] { SaveOutAccount(); },
        [this] {
            // Deletes the current row of the saved list; with none loaded the button does nothing.
            if (Saved.Active() && !Saved.IsEmpty()) DeleteOutAccount(Saved.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed());
        });
    dtFrom = frame.from;
    dtTo = frame.to;
    OutAccountTime = frame.outDay;
    for (int i = 0; i < pageCount(); ++i) {
        Pages[i] = AddTickPage(*frame.split, PageRows[i], m_kind.pages[i]);
        connect(Pages[i], &TVQTogetherPage::SelectionChanged, this, [this] { refreshSummary(); });
        if (kind.tickAllByTitle) Pages[i]->grid()->OnTitleClick = [this, i](TColumn& column) { ClickTitle(i, column.FieldName()); };
    }
    SavedGrid = AddSavedList(*frame.split);
    SquareManListBox = new QListWidget(frame.split);
    SquareManListBox->setObjectName(QStringLiteral("SquareManListBox"));
    // The list was already added at the end as a child of the splitter; this moves it to the top,
    // above the pages.
    frame.split->insertWidget(0, SquareManListBox);
    connect(SquareManListBox, &QListWidget::currentRowChanged, this, [this] { showPerson(); });
    // A person belongs to its type: choosing another type clears the person.
    connect(SquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] {
        // Before FormShow has filled the boxes there is nothing to reload, and FormShow calls
        // fillPersons itself.
        if (m_shown) fillPersons();
    });
}

TOutAccountWindow::~TOutAccountWindow()
{
    // The pages are child widgets and outlive the row sets, which are members of this class, so
    // they let go of the rows first.
    for (TVQTogetherPage* page : Pages)
        if (page) page->SetDataSet(nullptr);
}

void TOutAccountWindow::FormShow()
{
    TvqStandardForm::FormShow();
    // The set-up runs once, at the first show with a data module; showing the form again keeps
    // what the user chose.
    if (m_shown || !DataModule()) return;
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // From the first of the server's month to its current day: on 17 May the range is 1 to 17 May.
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    OutAccountTime->setDate(today);
    const auto fill = [this](QComboBox* box, const QString& sql) {
        auto rows = bills::openRows(DataModule()->DBConn, sql);
        for (rows->First(); !rows->Eof(); rows->Next()) box->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    };
    fill(QComNo, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    fill(DeptComboBox, QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 ORDER BY DeptNo"));
    fill(EmpComboBox, QStringLiteral("SELECT EmpNo, EmpNm FROM TAF074 ORDER BY EmpNo"));
    // Employees are no settlement persons of sales bills.
    fill(SquareManTypeNo, QStringLiteral("SELECT SQUAREMANTYPENO, SQUAREMANTYPENAME FROM TAS021 WHERE SQUAREMANTYPENO <> 'YG' ORDER BY SQUAREMANTYPENO"));
    m_shown = true;
    fillPersons();
    // Connected after the box is filled, because the first item added to an empty box changes its
    // index and would start a query; QuerySaved runs once below instead.
    connect(QComNo, &QComboBox::currentIndexChanged, this, [this] { QuerySaved(); });
    for (int i = 0; i < pageCount(); ++i) {
        // Empty rows give the grids their columns before the first query.
        OpenEmptyRows(PageRows[i], DataModule()->DBConn, QString::fromLatin1(m_kind.pages[i].view));
        ShowPageColumns(*Pages[i]->grid(), PageRows[i], m_kind.pages[i].shown);
    }
    refreshSummary();
    QuerySaved();
}

// The persons of the chosen type, or of every type but employees; none chosen.
void TOutAccountWindow::fillPersons()
{
    while (SquareManNo->count() > 1) SquareManNo->removeItem(1);
    // Entry 0, the one for everyone, stays, so no person is chosen after a change of type.
    SquareManNo->setCurrentIndex(0);
    const QString type = SquareManTypeNo->currentData().toString();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE (:Type = '' AND SquareManTypeNo <> 'YG') "
                                               "OR SquareManTypeNo = :Type ORDER BY SquareManNo"),
                                {{QStringLiteral("Type"), Variant(type)}});
    for (rows->First(); !rows->Eof(); rows->Next()) SquareManNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

void TOutAccountWindow::QueryCandidateBills()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString company = QComNo->currentData().toString();
    if (company.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择公司。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The narrowing of the business bills; a settling page offers the bills of
    // the persons that the narrowed business bills name.
    std::vector<std::pair<QString, QString>> narrowed{{QStringLiteral("ComNo"), company}};
    // The order matters: type and person directly follow the company, so that a prefix of this
    // list can serve the pages narrowed by person.
    for (auto [field, box] : {std::pair{"SquareManTypeNo", SquareManTypeNo}, {"SquareManNo", SquareManNo}, {"DeptNo", DeptComboBox}, {"OperationEmpNo", EmpComboBox}})
        if (!box->currentData().toString().isEmpty()) narrowed.emplace_back(QString::fromLatin1(field), box->currentData().toString());
    // Company and person come first: a page narrowed by persons only takes those.
    const int personTerms = 1 + int(!SquareManTypeNo->currentData().toString().isEmpty()) + int(!SquareManNo->currentData().toString().isEmpty());
    const QString business = QString::fromLatin1(m_kind.pages[0].view);
    for (int i = 0; i < pageCount(); ++i) {
        const bool whole = i == 0 || m_kind.narrowedWhole[i];
        const auto used = whole ? narrowed : decltype(narrowed)(narrowed.begin(), narrowed.begin() + personTerms);
        QString terms = whole ? QStringLiteral("S.OperationDt >= :Begin AND S.OperationDt < :End") : QStringLiteral("1 = 1");
        // Field and parameter share a name, e.g. S.DeptNo = :DeptNo. The names come from the fixed
        // list above; the chosen values are bound as parameters.
        for (const auto& [field, value] : used) terms += QStringLiteral(" AND S.%1 = :%1").arg(field);
        const QString view = QString::fromLatin1(m_kind.pages[i].view);
        // The terms test the business view S, so on a settling page the dates limit the business
        // bills and not the page's own. A fund bill from before the range is offered when its
        // person has a business bill inside it.
        const QString sql = i == 0 ? QStringLiteral("SELECT S.BlKindNo + '|' + S.BlNo AS BillKey, S.* FROM %1 S WHERE %2 "
                                                    "ORDER BY S.OperationDt, S.BlKindNo, S.BlNo")
                                         .arg(view, terms)
                                   : QStringLiteral("SELECT F.BlKindNo + '|' + F.BlNo AS BillKey, F.* FROM %1 F WHERE F.ComNo = :Com "
                                                    "AND EXISTS (SELECT 1 FROM %2 S WHERE %3 AND S.ComNo = F.ComNo "
                                                    "AND S.SquareManTypeNo = F.SquareManTypeNo AND S.SquareManNo = F.SquareManNo) "
                                                    "ORDER BY F.OperationDt, F.BlKindNo, F.BlNo")
                                         .arg(view, business, terms);
        TADODataSet& rows = PageRows[i];
        rows.Close();
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(sql);
        // Bound from the same prefix that built the terms, since a page narrowed by person has no
        // :DeptNo or :OperationEmpNo.
        for (const auto& [field, value] : used) rows.Parameters().ParamByName(field).SetValue(Variant(value));
        if (i > 0) rows.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
        if (whole) {
            // The whole days chosen, the last one included.
            rows.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(dtFrom->date())));
            // The end is exclusive: 31 March as last day gives 1 April, so bills at any hour of 31
            // March are included.
            rows.Parameters().ParamByName(QStringLiteral("End")).SetValue(Variant(DateTime::fromQDate(dtTo->date().addDays(1))));
        }
        rows.Open();
        ShowPageColumns(*Pages[i]->grid(), rows, m_kind.pages[i].shown);
        m_tickedAll[i] = false;
    }
    refreshPersonList();
    refreshSummary();
}

void TOutAccountWindow::refreshPersonList()
{
    // Clearing and refilling would fire currentRowChanged and filter the pages repeatedly; the
    // signal is held back and showPerson is called once at the end.
    const QSignalBlocker quiet(SquareManListBox);
    const int before = SquareManListBox->currentRow();
    SquareManListBox->clear();
    QMap<QString, QStringList> byName; // name -> type|number, for the order shown
    for (int i = 0; i < pageCount(); ++i) {
        if (!PageRows[i].Active()) continue;
        TDataSet clone;
        clone.Clone(PageRows[i]);
        for (clone.First(); !clone.Eof(); clone.Next()) {
            const QString key = clone.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'|' +
                                clone.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
            // Two persons of one name keep separate keys and so get separate entries in the list.
            QStringList& keys = byName[clone.FieldByName(QStringLiteral("SquareManName")).AsString().trimmed()];
            if (!keys.contains(key)) keys << key;
        }
    }
    // The empty key marks the entry for everyone, which showPerson tells from a person by its
    // missing bar.
    auto* all = new QListWidgetItem(QStringLiteral(" <全部结算人>"), SquareManListBox);
    all->setData(Qt::UserRole, QString());
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        for (const QString& key : it.value()) (new QListWidgetItem(it.key(), SquareManListBox))->setData(Qt::UserRole, key);
    // Keeps the row position, not the person: row 5 in a list shrunk to 3 entries becomes row 2.
    // With no row before, -1 is set again and showPerson shows everyone.
    SquareManListBox->setCurrentRow(before < SquareManListBox->count() ? before : SquareManListBox->count() - 1);
    showPerson();
}

// The pages show the chosen person's bills, or everyone's; the ticks and totals stay.
void TOutAccountWindow::showPerson()
{
    const QListWidgetItem* item = SquareManListBox->currentItem();
    const QStringList key = item ? item->data(Qt::UserRole).toString().split(u'|') : QStringList();
    for (int i = 0; i < pageCount(); ++i) {
        if (!PageRows[i].Active()) continue;
        if (key.size() == 2) {
            // Type and number are tested together, because a person is known by both; quoting
            // keeps their text from being read as filter syntax.
            PageRows[i].SetFilter(QStringLiteral("SquareManTypeNo = %1 and SquareManNo = %2").arg(sql::quotedLiteral(key[0]), sql::quotedLiteral(key[1])));
            PageRows[i].SetFiltered(true);
        } else {
            PageRows[i].SetFiltered(false);
        }
    }
}

bool TOutAccountWindow::Tick(int page, const QString& kind, const QString& no)
{
    return TickRow(Pages[page]->Selection(), PageRows[page], kind, no);
}

TOutAccountWindow::Totals TOutAccountWindow::PageTotals(int page) const
{
    Totals t;
    const TGridSelect* select = Pages[page]->Selection();
    if (!select || !PageRows[page].Active()) return t;
    TDataSet clone;
    // Clone takes a non-const set, hence the cast; the walk moves the clone's row and not the one
    // in the grid.
    clone.Clone(const_cast<TADODataSet&>(PageRows[page]));
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (!select->IsSelected(clone.FieldByName(OutAccountKeyField).Value())) continue;
        const QString kind = clone.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
        // Kinds listed in against are subtracted but still counted: a ticked sale of 300 and a
        // return of 50 give 250 and a count of 2.
        const bool against = std::find(m_kind.against.begin(), m_kind.against.end(), kind) != m_kind.against.end();
        const auto add = [&](Currency& to, const char* field) {
            TField* f = clone.FindField(QString::fromLatin1(field));
            if (!f) return;
            if (against) to -= f->AsCurrency();
            else to += f->AsCurrency();
        };
        add(t.sum, "Sum");
        add(t.untaxed, "UnTxSum");
        add(t.tax, "Tax");
        ++t.count;
    }
    return t;
}

void TOutAccountWindow::refreshSummary()
{
    if (!m_summing) return;
    std::vector<Totals> totals;
    for (int i = 0; i < pageCount(); ++i) {
        totals.push_back(PageTotals(i));
        // Payments of 500 come out of PageTotals as -500; negated they can equal purchases of 500.
        if (i == m_kind.settlingPage && m_kind.settlingNegated) totals[i].sum = Currency() - totals[i].sum;
        const Totals& t = totals[i];
        QLabel* count = Pages[i]->Label(1);
        Pages[i]->Label(0)->setText(QStringLiteral("金额:") + money(t.sum));
        // With tax columns the count moves from label 1 to label 3, behind the untaxed amount and
        // the tax.
        if (PageRows[i].FindField(QStringLiteral("UnTxSum"))) {
            Pages[i]->Label(1)->setText(QStringLiteral("未税金额:") + money(t.untaxed));
            Pages[i]->Label(2)->setText(QStringLiteral("税额:") + money(t.tax));
            count = Pages[i]->Label(3);
        }
        count->setText(QStringLiteral("选择记录数:") + formatFloat(QStringLiteral("#,##0"), t.count));
    }
    // Red when the ticked settling bills match the ticked business bills.
    const Currency business = totals[0].sum, settling = totals[m_kind.settlingPage].sum;
    // Two zero totals do not count as settled, so nothing turns red while nothing is ticked.
    const bool settled = business == settling && !(business == Currency());
    for (int p : {0, m_kind.settlingPage}) {
        QPalette palette = Pages[p]->Label(0)->palette();
        palette.setColor(QPalette::WindowText, settled ? QColor(Qt::red) : Pages[p]->palette().color(QPalette::WindowText));
        Pages[p]->Label(0)->setPalette(palette);
    }
}

void TOutAccountWindow::AutoSelect()
{
    // The persons of every page, each known by its type and number; each is matched on its own.
    const auto personOf = [](TDataSet& row) -> QString {
        return row.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'|' +
               row.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
    };
    QStringList persons;
    for (int i = 0; i < pageCount(); ++i) {
        if (!PageRows[i].Active()) continue;
        TDataSet clone;
        clone.Clone(PageRows[i]);
        for (clone.First(); !clone.Eof(); clone.Next()) {
            const QString person = personOf(clone);
            if (!persons.contains(person)) persons << person;
        }
    }
    // Ticking reports changes through SelectionChanged, so the summary is held back until the
    // ticks are set.
    m_summing = false;
    try {
        for (const QString& person : persons) {
            // One tree per page, by page index; closed rows leave theirs empty, which the matching
            // allows for.
            std::vector<MatchTree> trees(pageCount());
            for (int i = 0; i < pageCount(); ++i) {
                if (!PageRows[i].Active()) continue;
                TDataSet clone;
                clone.Clone(PageRows[i]);
                for (clone.First(); !clone.Eof(); clone.Next())
                    if (personOf(clone) == person)
                        trees[i].Add(clone.FieldByName(OutAccountKeyField).AsString(), clone.FieldByName(QStringLiteral("Orientation")).AsString(),
                                     clone.FieldByName(QStringLiteral("Sum")).AsCurrency());
            }
            // Three pages mean purchases, invoices and funds, in the order of PurchaseKind.
            if (pageCount() == 3) MatchPurchases(trees[0], trees[1], trees[2]);
            else MatchBusinessWithFunds(trees[0], trees[1]);
            // Matches are added to the ticks already there; nothing is unticked.
            for (int i = 0; i < pageCount(); ++i)
                if (TGridSelect* select = Pages[i]->Selection())
                    for (const QString& key : trees[i].MatchedKeys()) select->Select(Variant(key));
        }
    } catch (...) {
        // The flag must come back on even after a failure, or the summary would stay frozen; the
        // ticks made so far are counted before the error goes on.
        m_summing = true;
        refreshSummary();
        throw;
    }
    m_summing = true;
    refreshSummary();
}

void TOutAccountWindow::ClickTitle(int page, const QString& fieldName)
{
    TGridSelect* select = Pages[page]->Selection();
    if (!m_kind.tickAllByTitle || !select || fieldName.compare(OutAccountMarkField, Qt::CaseInsensitive) != 0) return;
    // The flag follows title clicks and queries, not single ticks: after ticking all and unticking
    // one row, the next click unticks the rest.
    if (m_tickedAll[page]) select->UnselectAll();
    else select->SelectAll();
    m_tickedAll[page] = !m_tickedAll[page];
    refreshSummary();
}

QString TOutAccountWindow::SaveOutAccount()
{
    std::vector<TickedPage> pages;
    // Every ticked row goes, whichever person is shown.
    for (int i = 0; i < pageCount(); ++i) {
        if (PageRows[i].Active()) PageRows[i].SetFiltered(false);
        pages.push_back({Pages[i]->Selection(), &PageRows[i], &m_kind.pages[i].copied});
    }
    const QString no = SaveTickedRows(*this, m_kind.rule, QComNo->currentData().toString(), OutAccountTime->date(), pages);
    if (no.isEmpty()) {
        // Without a new number the candidates are not reloaded, so the person filter lifted above
        // is put back here. On success the reload does that through refreshPersonList.
        showPerson();
        return {};
    }
    QueryCandidateBills();
    QuerySaved();
    return no;
}

bool TOutAccountWindow::DeleteOutAccount(const QString& outAccountNo)
{
    // When the user declines or the rule fails, nothing is reloaded.
    if (!DeleteSavedOutAccount(*this, m_kind.rule, outAccountNo)) return false;
    QueryCandidateBills();
    QuerySaved();
    return true;
}

void TOutAccountWindow::QuerySaved()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    Saved.Close();
    Saved.SetConnection(&dm->DBConn);
    // The type number separates the sales bills from the purchase bills, which share this view.
    Saved.SetCommandText(QStringLiteral("SELECT * FROM VCC012 WHERE OutAccountTypeNo = :Type AND ComNo = :Com ORDER BY OutAccountDt, OutAccountNo"));
    Saved.Parameters().ParamByName(QStringLiteral("Type")).SetValue(Variant(QString::fromLatin1(m_kind.typeNo)));
    Saved.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(QComNo->currentData().toString()));
    Saved.Open();
    SavedGrid->SetDataSet(&Saved);
    ShowPageColumns(*SavedGrid, Saved, m_kind.savedColumns);
}

} // namespace orvia::modules::ledger
