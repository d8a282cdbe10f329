/*
 * Gathers receipts, payments and transfers into fund out-account bills. One table, pageDecl,
 * describes the three pages, and the same index picks a page's declaration, its widget in Pages
 * and its rows in PageRows. FormShow fills the choice boxes and opens the pages without rows;
 * QueryCandidateBills then loads them, and ticks on a page flow through its Selection into the
 * totals and into SaveOutAccount. Saving and deleting go through shared helpers that are handed
 * the fund rule, and both reload the candidates and the saved list once they succeed.
 */
#include "modules/ledger/outaccount/TTCC012_bankrollFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQTogetherPage.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/outaccount/OutAccountPages.h"
#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

using PageDecl = OutAccountPageDecl;
const QString& KeyField = OutAccountKeyField;

// The entries stand in the order of the Page enum, since callers index with Receipts, Payments and
// Transfers; a page moved in one place must move in the other. The index is not checked, so it has
// to stay below PageCount.
const PageDecl& pageDecl(int page)
{
    // Being static, the table is built once and outlives every call, which lets SaveOutAccount
    // hand out pointers to its copied lists. In a copied pair the page's own column comes first
    // and the name it is copied under second, as with Sum to SaleSum. Transfers copy no settlement
    // person, and only receipts copy an employee and a department.
    static const PageDecl pages[] = {
        {"VQTogetherPage1", "收款区域", "VCC013_Bankroll_SK",
         {{"BlKindNo", "BlKindNo"}, {"BlNo", "BlNo"}, {"Sum", "SaleSum"}, {"SquareManTypeNo", "SquareManTypeNo"}, {"SquareManNo", "SquareManNo"},
          {"OperationEmpNo", "OperationEmpNo"}, {"SquareDt", "OperationDt"}, {"OperationDeptNo", "DeptNo"}},
         {{"Mark", " "}, {"BlNo", "单据号"}, {"BlKindName", "单据类型"}, {"SquareDt", "结算日期"}, {"SquareManName", "结算人"},
          {"GathPayTypeName", "收付种类"}, {"AccountName", "帐户名称"}, {"OperationEmpNm", "业务员"}, {"OperationDeptName", "部门"},
          {"Sum", "金额"}, {"SquareManTypeName", "结算人类型"}}},
        {"VQTogetherPage2", "付款区域", "VCC013_Bankroll_FK",
         {{"BlKindNo", "BlKindNo"}, {"BlNo", "BlNo"}, {"Sum", "SaleSum"}, {"SquareManTypeNo", "SquareManTypeNo"}, {"SquareManNo", "SquareManNo"},
          {"SquareDt", "OperationDt"}},
         {{"Mark", " "}, {"BlNo", "单据号"}, {"BlKindName", "单据类型"}, {"SquareDt", "结算日期"}, {"SquareManName", "结算人"},
          {"GathPayTypeName", "收付种类"}, {"AccountName", "帐户名称"}, {"Sum", "金额"}, {"SquareManTypeName", "结算人类型"}}},
        {"VQTogetherPage3", "转户区域", "VCC013_Bankroll_ZH",
         {{"BlKindNo", "BlKindNo"}, {"BlNo", "BlNo"}, {"Sum", "SaleSum"}, {"SquareDt", "OperationDt"}},
         {{"Mark", " "}, {"BlNo", "单据号"}, {"BlKindName", "单据类型"}, {"SquareDt", "付款日期"}, {"GathDt", "收款日期"},
          {"PayAccountName", "付款帐户"}, {"GathAccountName", "收款帐户"}, {"Sum", "金额"}}},
    };
    return pages[page];
}

} // namespace

TTCC012_bankrollFrm::TTCC012_bankrollFrm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TCC012_bankrollFrm"));
    setCaption(QStringLiteral("资金出帐"));
    auto* outer = new QVBoxLayout(ClientArea());
    auto* query = new QHBoxLayout;
    // Labels and controls join the query row in call order, so the order of these calls is the
    // order on screen.
    const auto labelled = [this, query](const char* caption, QWidget* control) {
        query->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        query->addWidget(control);
    };
    QComNo = new QComboBox(ClientArea());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    labelled("公司:", QComNo);
    // The first entry carries a null string as its data. QueryCandidateBills reads that back as
    // empty and adds no condition for the box, so the entry must stay first and without a value.
    const auto choice = [this](const char* name) {
        auto* c = new QComboBox(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        c->addItem(QStringLiteral("<全  部>"), QString());
        return c;
    };
    PayTypeBox = choice("PayTypeBox");
    AccBox = choice("AccBox");
    SquareManTypeNo = choice("SquareManTypeNo");
    labelled("收付种类:", PayTypeBox);
    labelled("帐户名称:", AccBox);
    labelled("结算人:", SquareManTypeNo);
    // The shared frame runs these callbacks for query, save and delete, and hands back the date
    // boxes and the splitter. The pages and the saved list are put into that splitter, so the
    // frame has to exist before them.
    const OutAccountFrame frame = LayOutAccountFrame(
        *this, *outer, *query, [this] { QueryCandidateBills(); }, [this] { SaveOutAccount(); },
        [this] {
            // Delete acts on the current row of the saved list, so a list that is closed or empty
            // makes it do nothing.
            if (Saved.Active() && !Saved.IsEmpty()) DeleteOutAccount(Saved.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed());
        });
    dtFrom = frame.from;
    dtTo = frame.to;
    OutAccountTime = frame.outDay;
    for (int i = 0; i < PageCount; ++i) {
        Pages[i] = AddTickPage(*frame.split, PageRows[i], pageDecl(i));
        // Each change of ticks recomputes the labels of all three pages, not just those of the
        // page that changed.
        connect(Pages[i], &TVQTogetherPage::SelectionChanged, this, [this] { refreshSummary(); });
    }
    SavedGrid = AddSavedList(*frame.split);
}

// PageRows are members of this class and are destroyed before the QWidget base deletes the child
// widgets. Detaching the pages first keeps them from reaching datasets that are already gone.
TTCC012_bankrollFrm::~TTCC012_bankrollFrm()
{
    for (TVQTogetherPage* page : Pages)
        if (page) page->SetDataSet(nullptr);
}

// The setup runs on the first show that has a data module. Without one m_shown stays false, so a
// later show tries again; after that, showing the window again keeps the user's choices and does
// not add the box entries twice.
void TTCC012_bankrollFrm::FormShow()
{
    TvqStandardForm::FormShow();
    if (m_shown || !DataModule()) return;
    m_shown = true;
    // The day comes from the database server rather than this machine. A server date of 17 May
    // gives a range from 1 May to 17 May and 17 May as the out-account day.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    OutAccountTime->setDate(today);
    auto companies = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    for (companies->First(); !companies->Eof(); companies->Next())
        QComNo->addItem(companies->Fields(1).AsString().trimmed(), companies->Fields(0).AsString().trimmed());
    const auto fill = [this](QComboBox* box, const QString& sql) {
        auto rows = bills::openRows(DataModule()->DBConn, sql);
        for (rows->First(); !rows->Eof(); rows->Next()) box->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    };
    fill(PayTypeBox, QStringLiteral("SELECT GathPayKindNo, GathPayKindName FROM TAS025 ORDER BY ListSn, GathPayKindCode"));
    fill(SquareManTypeNo, QStringLiteral("SELECT SQUAREMANTYPENO, SQUAREMANTYPENAME FROM TAS021 ORDER BY SQUAREMANTYPENO"));
    // The company box is connected only after it is filled, because adding its first item already
    // changes the current index. The accounts of the company chosen at the start are therefore
    // loaded by this direct call.
    fillAccounts();
    connect(QComNo, &QComboBox::currentIndexChanged, this, [this] {
        fillAccounts();
        QuerySaved();
    });
    // The pages are opened without rows so that their columns can be laid out before the first
    // query.
    for (int i = 0; i < PageCount; ++i) {
        OpenEmptyRows(PageRows[i], DataModule()->DBConn, QString::fromLatin1(pageDecl(i).view));
        ShowPageColumns(*Pages[i]->grid(), PageRows[i], pageDecl(i).shown);
    }
    refreshSummary();
    QuerySaved();
}

// The accounts of the chosen company.
void TTCC012_bankrollFrm::fillAccounts()
{
    while (AccBox->count() > 1) AccBox->removeItem(1);
    // Only the entry without a value is left at this point, so an account of the previous company
    // cannot remain chosen and narrow the next query.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AccountNo, AccountName FROM TAC009 WHERE ComNo = :Com ORDER BY AccountCode"),
                                {{QStringLiteral("Com"), Variant(QComNo->currentData().toString())}});
    for (rows->First(); !rows->Eof(); rows->Next()) AccBox->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

// Builds one query per page from that page's view and reopens its dataset. Without a company the
// user is told and the rows already listed stay as they are.
void TTCC012_bankrollFrm::QueryCandidateBills()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString company = QComNo->currentData().toString();
    if (company.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择公司。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString kind = PayTypeBox->currentData().toString(), account = AccBox->currentData().toString(),
                  personType = SquareManTypeNo->currentData().toString();
    for (int i = 0; i < PageCount; ++i) {
        TADODataSet& rows = PageRows[i];
        rows.Close();
        rows.SetConnection(&dm->DBConn);
        // The whole days chosen, the last one included; a transfer has no kind and no person,
        // so choosing either leaves its page empty.
        std::vector<std::pair<QString, QString>> narrowed;
        // This list yields both the conditions and the parameter values further down, so every
        // placeholder in the text has its value. The account narrows all three pages.
        if (!account.isEmpty()) narrowed.emplace_back(QStringLiteral("AccountNo"), account);
        if (i != Transfers && !kind.isEmpty()) narrowed.emplace_back(QStringLiteral("GathPayTypeNo"), kind);
        if (i != Transfers && !personType.isEmpty()) narrowed.emplace_back(QStringLiteral("SquareManTypeNo"), personType);
        QString terms;
        // Both marks take the field name: for AccountNo the added text is " AND P.AccountNo =
        // :AccountNo". The chosen value itself never enters the SQL text.
        for (const auto& [field, value] : narrowed) terms += QStringLiteral(" AND P.%1 = :%1").arg(field);
        // A condition that is never true still opens the dataset with its columns, so the transfer
        // page keeps its layout while showing no rows.
        if (i == Transfers && !(kind.isEmpty() && personType.isEmpty())) terms += QStringLiteral(" AND 1 = 2");
        rows.SetCommandText(QStringLiteral("SELECT P.BlKindNo + '|' + P.BlNo AS BillKey, P.* FROM %1 P WHERE P.ComNo = :Com "
                                           "AND P.SquareDt >= :Begin AND P.SquareDt < :End%2 ORDER BY P.SquareDt, P.BlKindNo, P.BlNo")
                                .arg(QString::fromLatin1(pageDecl(i).view), terms));
        rows.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
        for (const auto& [field, value] : narrowed) rows.Parameters().ParamByName(field).SetValue(Variant(value));
        rows.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(dtFrom->date())));
        // The end is the day after the chosen one and is compared with "<". With 31 March chosen,
        // End is 1 April at midnight: a row of 31 March 17:30 is listed, one of 1 April 00:00 is
        // not.
        rows.Parameters().ParamByName(QStringLiteral("End")).SetValue(Variant(DateTime::fromQDate(dtTo->date().addDays(1))));
        rows.Open();
        ShowPageColumns(*Pages[i]->grid(), rows, pageDecl(i).shown);
    }
    refreshSummary();
}

bool TTCC012_bankrollFrm::Tick(Page page, const QString& kind, const QString& no)
{
    return TickRow(Pages[page]->Selection(), PageRows[page], kind, no);
}

// Adds up Sum over the rows whose key is ticked. It walks a clone, so the page's own current row
// does not move while the labels are refreshed; a page that is not open gives the starting sum.
Currency TTCC012_bankrollFrm::PageTotal(Page page) const
{
    Currency sum;
    const TGridSelect* select = Pages[page]->Selection();
    if (!select || !PageRows[page].Active()) return sum;
    TDataSet clone;
    clone.Clone(const_cast<TADODataSet&>(PageRows[page]));
    for (clone.First(); !clone.Eof(); clone.Next())
        if (select->IsSelected(clone.FieldByName(KeyField).Value())) sum += clone.FieldByName(QStringLiteral("Sum")).AsCurrency();
    return sum;
}

// The trailing underscore keeps the name apart from the enumerator PageCount in the same class.
int TTCC012_bankrollFrm::PageCount_(Page page) const
{
    const TGridSelect* select = Pages[page]->Selection();
    return select && PageRows[page].Active() ? select->SelectedCount() : 0;
}

void TTCC012_bankrollFrm::refreshSummary()
{
    for (int i = 0; i < PageCount; ++i) {
        Pages[i]->Label(0)->setText(QStringLiteral("金额:") + formatFloat(QStringLiteral("#,##0.00"), PageTotal(Page(i)).toDouble()));
        Pages[i]->Label(1)->setText(QStringLiteral("选择记录数:") + formatFloat(QStringLiteral("#,##0"), PageCount_(Page(i))));
    }
}

namespace {
// Saving and deleting are both given this factory, so the same TTCC012_BankrollRule governs a bill
// when it is made and when it is removed.
std::unique_ptr<TTCC012Rule> fundRule(TADOConnection& c, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
{
    return std::make_unique<TTCC012_BankrollRule>(c, master, detail, list);
}
} // namespace

QString TTCC012_bankrollFrm::SaveOutAccount()
{
    std::vector<TickedPage> pages;
    // All three pages are passed, even those without a tick, each with its selection, its rows and
    // the columns to copy. These are pointers into the form and the static table, so they stay
    // valid throughout the call.
    for (int i = 0; i < PageCount; ++i) pages.push_back({Pages[i]->Selection(), &PageRows[i], &pageDecl(i).copied});
    const QString no = SaveTickedRows(*this, fundRule, QComNo->currentData().toString(), OutAccountTime->date(), pages);
    // An empty number means nothing was saved. Returning before the reload leaves the pages and
    // their ticks as they were, so the user can correct the choice and try again.
    if (no.isEmpty()) return {};
    QueryCandidateBills();
    QuerySaved();
    return no;
}

// Lists the bills of type '3' only, so other types kept in VCC012 do not appear here. The list
// ignores the date range and the other boxes; only the company narrows it.
void TTCC012_bankrollFrm::QuerySaved()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    Saved.Close();
    Saved.SetConnection(&dm->DBConn);
    Saved.SetCommandText(QStringLiteral("SELECT * FROM VCC012 WHERE OutAccountTypeNo = '3' AND ComNo = :Com ORDER BY OutAccountDt, OutAccountNo"));
    Saved.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(QComNo->currentData().toString()));
    Saved.Open();
    SavedGrid->SetDataSet(&Saved);
    ShowPageColumns(*SavedGrid, Saved,
                {{"OutAccountNo", "出帐号"}, {"ComNm", "公司"}, {"OutAccountDt", "出帐日期"}, {"SKBlPages", "收款单据数"}, {"SKSumTote", "收款金额"},
                 {"FKBlPages", "付款单据数"}, {"FKSumTote", "付款金额"}, {"ZHBlPages", "转户单据数"}, {"ZHSumTote", "转户金额"}});
}

// The candidates are queried again as well as the saved list, since the bills freed by the
// deletion may now belong on the pages. When the deletion does not go through, both stay
// untouched.
bool TTCC012_bankrollFrm::DeleteOutAccount(const QString& outAccountNo)
{
    if (!DeleteSavedOutAccount(*this, fundRule, outAccountNo)) return false;
    QueryCandidateBills();
    QuerySaved();
    return true;
}

} // namespace orvia::modules::ledger
