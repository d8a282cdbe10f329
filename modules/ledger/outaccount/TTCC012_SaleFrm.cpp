/*
 * Offers sales bills and the receipts and payments of the same settlement persons on two pages,
 * and saves the ticked rows as one out-account bill. The constructor builds the controls without
 * touching the database; the first FormShow fills the lists and opens the pages.
 * QueryCandidateBills then loads both pages, and a change of ticks runs through refreshSummary to
 * PageTotals. Ticks live in each page's selection, by row key, and both the totals and the save
 * read them there. Saving and deleting go through shared helpers that are given salesRule, after
 * which the pages and the saved list are read again.
 */
#include "modules/ledger/outaccount/TTCC012_SaleFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQTogetherPage.h"
#include "modules/ledger/outaccount/OutAccountPages.h"
#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

// Pairs of a column in the page's view and the TCC013 column it is saved to; the view's Sum, for
// example, lands in SaleSum.
const FieldPairs Copied = {{"BlKindNo", "BlKindNo"},         {"BlNo", "BlNo"},
                           {"Sum", "SaleSum"},               {"SquareManTypeNo", "SquareManTypeNo"},
                           {"SquareManNo", "SquareManNo"},   {"OperationEmpNo", "OperationEmpNo"},
                           {"OperationDt", "OperationDt"},   {"DeptNo", "DeptNo"}};

const OutAccountPageDecl& pageDecl(int page)
{
    // Built once, on the first call. The order must follow the Page enum, because the page number
    // is used directly as the index and is not checked.
    static const OutAccountPageDecl pages[] = {
        {"VQTogetherPage1", "销售区域", "VCC013_1", [] {
             // Sales rows also save their tax; the fund page copies the common columns alone.
             FieldPairs c = Copied;
             c.emplace_back("Tax", "Tax");
             return c;
         }(),
         {{"Mark", " "}, {"BlNo", "单据号"}, {"BlKindName", "单据类型"}, {"OperationDt", "业务日期"}, {"DeptNm", "部门"},
          {"SquareManName", "结算人"}, {"OperationEmpNm", "业务员"}, {"Sum", "金额"}, {"UnTxSum", "未税金额"}, {"Tax", "税额"}}},
        {"VQTogetherPage2", "资金区域", "VCC013_2", Copied,
         {{"Mark", " "}, {"BlNo", "单据号"}, {"BlKindName", "单据类型"}, {"OperationDt", "业务日期"}, {"DeptNm", "部门"},
          {"SquareManName", "结算人"}, {"OperationEmpNm", "业务员"}, {"Sum", "金额"}}},
    };
    return pages[page];
}

// Returns count against the sales, payments against the receipts.
bool countsAgainst(int page, const QString& kind)
{
    // The match is exact, so callers pass the kind trimmed. A kind not named here counts as
    // positive.
    if (page == TTCC012_SaleFrm::Sales) return kind == QStringLiteral("TBC003_2") || kind == QStringLiteral("TBC003_5");
    return kind == QStringLiteral("TCB002_1") || kind == QStringLiteral("TCB002_2");
}

// Makes the rule that stamps type 1 on the head, the same type QuerySaved filters on; the two must
// stay in step.
std::unique_ptr<TTCC012Rule> salesRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
{
    return std::make_unique<TTCC012InputRule>(c, master, detail, list);
}

// For display only: the amount passes through a double here, while refreshSummary compares the
// exact Currency values.
QString money(const Currency& c) { return formatFloat(QStringLiteral("#,##0.00"), c.toDouble()); }

} // namespace

TTCC012_SaleFrm::TTCC012_SaleFrm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TCC012_SaleFrm"));
    setCaption(QStringLiteral("销售出帐"));
    auto* outer = new QVBoxLayout(ClientArea());
    auto* query = new QHBoxLayout;
    const auto labelled = [this, query](const char* caption, QWidget* control) {
        if (caption) query->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        query->addWidget(control);
    };
    const auto choice = [this](const char* name, bool all) {
        auto* c = new QComboBox(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        // The entry for all carries an empty value, which QueryCandidateBills and fillPersons read
        // as no narrowing. The company list has no such entry, since a query needs one company.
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
    const auto dateEdit = [this](const char* name) {
        auto* d = new QDateEdit(ClientArea());
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    dtFrom = dateEdit("dtFrom");
    dtTo = dateEdit("dtTo");
    OutAccountTime = dateEdit("OutAccountTime");
    labelled("业务日期:", dtFrom);
    labelled("至:", dtTo);
    labelled("出帐日期:", OutAccountTime);
    const auto button = [this, query](const char* name, const char* caption, auto work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, work);
        query->addWidget(b);
    };
    button("BitBtnQueryTogether", "查询", [this] { QueryCandidateBills(); });
    button("BtnOutAccount", "出帐", [this] { SaveOutAccount(); });
    button("BtnDelete", "删除", [this] {
        // Deletes the bill on the current row of the saved list; with the list closed or empty the
        // click does nothing.
        if (Saved.Active() && !Saved.IsEmpty()) DeleteOutAccount(Saved.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed());
    });
    query->addStretch(1);
    outer->addLayout(query);
    auto* split = new QSplitter(Qt::Vertical, ClientArea());
    for (int i = 0; i < PageCount; ++i) {
        const OutAccountPageDecl& d = pageDecl(i);
        // With batch locking, changes to the rows stay in memory until a batch update is sent, so
        // working on a page does not write to the view.
        PageRows[i].SetLockType(ltBatchOptimistic);
        // The check mark is a calculated field, so it needs no column in the database. It is
        // created before the dataset is first opened.
        PageRows[i].CreateField(OutAccountMarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        Pages[i] = new TVQTogetherPage(split);
        Pages[i]->setObjectName(QString::fromLatin1(d.name));
        Pages[i]->SetDataSet(&PageRows[i]);
        Pages[i]->SetCountCaption(QString::fromUtf8(d.caption) + QStringLiteral(" (%1)"));
        Pages[i]->SetSelection(OutAccountMarkField, OutAccountKeyField);
        connect(Pages[i], &TVQTogetherPage::SelectionChanged, this, [this] { refreshSummary(); });
    }
    auto* savedBox = new QWidget(split);
    auto* savedLayout = new QVBoxLayout(savedBox);
    savedLayout->setContentsMargins(0, 0, 0, 0);
    savedLayout->addWidget(new QLabel(QStringLiteral("出帐记录"), savedBox));
    SavedGrid = new TDBGrid(savedBox);
    SavedGrid->setObjectName(QStringLiteral("gridResult"));
    SavedGrid->SetReadOnly(true);
    savedLayout->addWidget(SavedGrid, 1);
    outer->addWidget(split, 1);
    // A person belongs to its type: choosing another type clears the person.
    connect(SquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] {
        // Changes made before the first show has filled the lists are ignored; FormShow calls
        // fillPersons itself.
        if (m_shown) fillPersons();
    });
}

TTCC012_SaleFrm::~TTCC012_SaleFrm()
{
    // The pages are child widgets and are destroyed by the base class, after the PageRows members
    // are gone. Detaching them here keeps them from reaching datasets that no longer exist.
    for (TVQTogetherPage* page : Pages)
        if (page) page->SetDataSet(nullptr);
}

void TTCC012_SaleFrm::FormShow()
{
    TvqStandardForm::FormShow();
    // The lists are filled once. Without a data module m_shown stays false, so a later show tries
    // again.
    if (m_shown || !DataModule()) return;
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // The range starts as the current month up to today by the server's clock: on 17 May it runs
    // from 1 May to 17 May.
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    OutAccountTime->setDate(today);
    // The first column of the query becomes the entry's value and the second its text, so the
    // order of columns in the statements below matters.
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
    // Connected only after the list is filled: the first entry added to an empty combo box becomes
    // current and would set off QuerySaved too early. The call at the end of this method does the
    // first load.
    connect(QComNo, &QComboBox::currentIndexChanged, this, [this] { QuerySaved(); });
    for (int i = 0; i < PageCount; ++i) {
        // The pages get their columns from the views before any query has been run.
        OpenEmptyRows(PageRows[i], DataModule()->DBConn, QString::fromLatin1(pageDecl(i).view));
        ShowPageColumns(*Pages[i]->grid(), PageRows[i], pageDecl(i).shown);
    }
    refreshSummary();
    QuerySaved();
}

// The persons of the chosen type, or of every type but employees; none chosen.
void TTCC012_SaleFrm::fillPersons()
{
    while (SquareManNo->count() > 1) SquareManNo->removeItem(1);
    // The loop above removes from position 1 on, so the entry for all remains and becomes the
    // choice.
    SquareManNo->setCurrentIndex(0);
    const QString type = SquareManTypeNo->currentData().toString();
    // An empty type takes the first branch and any other the second. Employees (YG) stay out
    // either way, because FormShow leaves that type off the list.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT SquareManNo, SquareManName FROM VAF120 WHERE (:Type = '' AND SquareManTypeNo <> 'YG') "
                                               "OR SquareManTypeNo = :Type ORDER BY SquareManNo"),
                                {{QStringLiteral("Type"), Variant(type)}});
    for (rows->First(); !rows->Eof(); rows->Next()) SquareManNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

// Reloads both pages from the current choices and refreshes the totals. One list of field and
// value pairs builds the conditions and later fills the parameters, so the two cannot drift apart.
void TTCC012_SaleFrm::QueryCandidateBills()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString company = QComNo->currentData().toString();
    if (company.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择公司。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The narrowing of the sales bills; the fund page offers the receipts and
    // payments of the persons that the narrowed sales bills name.
    std::vector<std::pair<QString, QString>> narrowed{{QStringLiteral("ComNo"), company}};
    // Field names come from this fixed list and go into the statement text, while the chosen
    // values travel as parameters. Company and department chosen give "AND S.ComNo = :ComNo AND
    // S.DeptNo = :DeptNo".
    for (auto [field, box] : {std::pair{"DeptNo", DeptComboBox}, {"OperationEmpNo", EmpComboBox}, {"SquareManTypeNo", SquareManTypeNo}, {"SquareManNo", SquareManNo}})
        if (!box->currentData().toString().isEmpty()) narrowed.emplace_back(QString::fromLatin1(field), box->currentData().toString());
    QString terms = QStringLiteral("S.OperationDt >= :Begin AND S.OperationDt < :End");
    for (const auto& [field, value] : narrowed) terms += QStringLiteral(" AND S.%1 = :%1").arg(field);
    // Kind and number are joined into one key for the row, as TTCC012Rule does when it looks for
    // duplicates.
    const QString sales = QStringLiteral("SELECT S.BlKindNo + '|' + S.BlNo AS BillKey, S.* "
                                         "FROM VCC013_1 S WHERE %1 ORDER BY S.OperationDt, S.BlKindNo, S.BlNo")
                              .arg(terms);
    // Days, department and employee narrow only the sales bills inside EXISTS. A receipt from an
    // earlier month is therefore still offered if its person has a sales bill in the range. EXISTS
    // also keeps a fund bill to one row when several sales bills match.
    const QString funds = QStringLiteral("SELECT F.BlKindNo + '|' + F.BlNo AS BillKey, F.* FROM VCC013_2 F WHERE F.ComNo = :Com "
                                         "AND EXISTS (SELECT 1 FROM VCC013_1 S WHERE %1 AND S.ComNo = F.ComNo "
                                         "AND S.SquareManTypeNo = F.SquareManTypeNo AND S.SquareManNo = F.SquareManNo) "
                                         "ORDER BY F.OperationDt, F.BlKindNo, F.BlNo")
                              .arg(terms);
    for (int i = 0; i < PageCount; ++i) {
        TADODataSet& rows = PageRows[i];
        // The old result is closed before its connection and statement are replaced.
        rows.Close();
        rows.SetConnection(&dm->DBConn);
        rows.SetCommandText(i == Sales ? sales : funds);
        // Both statements contain the same terms, so these parameters exist in each; Com occurs in
        // the fund statement alone.
        for (const auto& [field, value] : narrowed) rows.Parameters().ParamByName(field).SetValue(Variant(value));
        if (i == Funds) rows.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
        // The whole days chosen, the last one included.
        rows.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(dtFrom->date())));
        // The end is exclusive: with 31 May chosen the limit is 1 June 00:00, and a bill of 31 May
        // 18:00 is still listed.
        rows.Parameters().ParamByName(QStringLiteral("End")).SetValue(Variant(DateTime::fromQDate(dtTo->date().addDays(1))));
        rows.Open();
        ShowPageColumns(*Pages[i]->grid(), rows, pageDecl(i).shown);
    }
    refreshSummary();
}

// Works on the same selection that PageTotals and SaveOutAccount read, so a row ticked here counts
// like one ticked by hand.
bool TTCC012_SaleFrm::Tick(Page page, const QString& kind, const QString& no)
{
    return TickRow(Pages[page]->Selection(), PageRows[page], kind, no);
}

// Walks a clone so that the current row in the grid does not move. A ticked sale of 1,000 and a
// ticked TBC003_2 row of 200 give a sum of 800 and a count of 2. A page that is closed or has no
// selection gives zeros.
TTCC012_SaleFrm::Totals TTCC012_SaleFrm::PageTotals(Page page) const
{
    Totals t;
    const TGridSelect* select = Pages[page]->Selection();
    if (!select || !PageRows[page].Active()) return t;
    TDataSet clone;
    clone.Clone(const_cast<TADODataSet&>(PageRows[page]));
    for (clone.First(); !clone.Eof(); clone.Next()) {
        if (!select->IsSelected(clone.FieldByName(OutAccountKeyField).Value())) continue;
        const bool against = countsAgainst(page, clone.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed());
        const auto add = [&](Currency& to, const char* field) {
            // A column the page's view lacks is skipped and its total stays zero, so one routine
            // serves both pages.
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

// Runs on each change of ticks and after each query. Sales of 800 against a receipt of 1,000 less
// a payment of 200 turn red. Two zero totals match as well but are left out, or the labels would
// be red with nothing ticked.
void TTCC012_SaleFrm::refreshSummary()
{
    const Totals sales = PageTotals(Sales), funds = PageTotals(Funds);
    Pages[Sales]->Label(0)->setText(QStringLiteral("金额:") + money(sales.sum));
    Pages[Sales]->Label(1)->setText(QStringLiteral("未税金额:") + money(sales.untaxed));
    Pages[Sales]->Label(2)->setText(QStringLiteral("税额:") + money(sales.tax));
    Pages[Sales]->Label(3)->setText(QStringLiteral("选择记录数:") + formatFloat(QStringLiteral("#,##0"), sales.count));
    Pages[Funds]->Label(0)->setText(QStringLiteral("金额:") + money(funds.sum));
    Pages[Funds]->Label(1)->setText(QStringLiteral("选择记录数:") + formatFloat(QStringLiteral("#,##0"), funds.count));
    // Red when the ticked fund bills settle the ticked sales bills.
    const bool settled = sales.sum == funds.sum && !(sales.sum == Currency());
    for (Page p : {Sales, Funds}) {
        QPalette palette = Pages[p]->Label(0)->palette();
        // When the amounts no longer match, the colour is taken back from the page, so the red
        // does not stick.
        palette.setColor(QPalette::WindowText, settled ? QColor(Qt::red) : Pages[p]->palette().color(QPalette::WindowText));
        Pages[p]->Label(0)->setPalette(palette);
    }
}

QString TTCC012_SaleFrm::SaveOutAccount()
{
    std::vector<TickedPage> pages;
    // The entries point at this form's datasets and at the static page table, both of which
    // outlive the call.
    for (int i = 0; i < PageCount; ++i) pages.push_back({Pages[i]->Selection(), &PageRows[i], &pageDecl(i).copied});
    const QString no = SaveTickedRows(*this, salesRule, QComNo->currentData().toString(), OutAccountTime->date(), pages);
    // An empty number means nothing was saved; the lists and ticks are then left as they are.
    if (no.isEmpty()) return {};
    // The pages are read again with what the controls hold now, which may differ from the choices
    // of the last query.
    QueryCandidateBills();
    QuerySaved();
    return no;
}

bool TTCC012_SaleFrm::DeleteOutAccount(const QString& outAccountNo)
{
    // The lists are read again only after a successful delete, so that the freed bills can be
    // offered once more.
    if (!DeleteSavedOutAccount(*this, salesRule, outAccountNo)) return false;
    QueryCandidateBills();
    QuerySaved();
    return true;
}

// Lists the type 1 bills of the chosen company. It runs on the first show, when the company
// changes and after a save or delete; the day range above does not narrow it.
void TTCC012_SaleFrm::QuerySaved()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    Saved.Close();
    Saved.SetConnection(&dm->DBConn);
    Saved.SetCommandText(QStringLiteral("SELECT * FROM VCC012 WHERE OutAccountTypeNo = '1' AND ComNo = :Com ORDER BY OutAccountDt, OutAccountNo"));
    Saved.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(QComNo->currentData().toString()));
    Saved.Open();
    SavedGrid->SetDataSet(&Saved);
    ShowPageColumns(*SavedGrid, Saved, {{"OutAccountNo", "出帐号"}, {"OutAccountDt", "出帐日期"}, {"SaleBlPages", "销售单据数"}, {"SaleSumTote", "销售金额"},
                                        {"SKBlPages", "收款单据数"}, {"SKSumTote", "收款金额"}, {"FKBlPages", "付款单据数"}, {"FKSumTote", "付款金额"}});
}

} // namespace orvia::modules::ledger
