/*
 * Shows a company's exchange revaluations as a chain of four lists and starts the work on them:
 * calculate, undo, query and make a voucher. Company, calculation, subject and settlement person
 * each depend on the row selected before, and scroll events reopen the lists further down.
 * FormShow opens the company list and connects the events; until then the datasets have no
 * connection. Calculating and undoing run as stored procedures, after which the lists are read
 * again. A voucher is prepared by TExchangeVoucher in an entry form created for that one use.
 */
#include "modules/ledger/currency/TTAC064Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/currency/TExchangeVoucher.h"
#include "modules/ledger/currency/TTAC064QueryDlg.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

// The dataset is attached before the columns are chosen. The open methods call this after each
// reopening, so the column choice is applied to the fresh result.
void showRows(TDBGrid& grid, TDataSet& data, const std::vector<std::pair<QString, QString>>& shown)
{
    grid.SetDataSet(&data);
    ShowOnlyColumns(grid, shown);
    grid.SetReadOnly(true);
}

// Shared by the subject and person grids, so both show the same amounts in the same order.
const std::vector<std::pair<QString, QString>> Amounts{{QStringLiteral("ExteriorMoneyBalance"), QStringLiteral("外币余额")},
                                                       {QStringLiteral("EndExchangeRate"), QStringLiteral("期末汇率")},
                                                       {QStringLiteral("BookMoneyBalance"), QStringLiteral("本币余额")},
                                                       {QStringLiteral("LocalMoneyBalance"), QStringLiteral("调整后本币余额")},
                                                       {QStringLiteral("ExchangePALBalance"), QStringLiteral("汇兑损益")},
                                                       {QStringLiteral("VoucherNO"), QStringLiteral("凭证号")}};

// Takes its list by value and appends to that copy, leaving the shared amounts unchanged. The
// caller's own columns come first.
std::vector<std::pair<QString, QString>> withAmounts(std::vector<std::pair<QString, QString>> first)
{
    first.insert(first.end(), Amounts.begin(), Amounts.end());
    return first;
}

} // namespace

// Builds the widgets and connects the buttons without reading data, as the data module may not be
// set yet. FormShow does the loading.
TTAC064Form::TTAC064Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAC064Form"));
    setCaption(QStringLiteral("汇兑损益处理"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    ActCalculate = new QPushButton(QStringLiteral("计算汇兑损益"), this);
    ActCalculate->setObjectName(QStringLiteral("ActCalculate"));
    ActUnCalculate = new QPushButton(QStringLiteral("取消计算"), this);
    ActUnCalculate->setObjectName(QStringLiteral("ActUnCalculate"));
    top->addWidget(ActCalculate);
    top->addWidget(ActUnCalculate);
    ActMakeVoucher = new QPushButton(QStringLiteral("生成凭证"), this);
    ActMakeVoucher->setObjectName(QStringLiteral("ActMakeVoucher"));
    top->addWidget(ActMakeVoucher);
    ActQuery = new QPushButton(QStringLiteral("汇兑损益查询"), this);
    ActQuery->setObjectName(QStringLiteral("ActQuery"));
    top->addWidget(ActQuery);
    QueryDlg = new TTAC064QueryDlg(this);
    layout->addLayout(top);
    auto* splitter = new QSplitter(this);
    auto* left = new QSplitter(Qt::Vertical, splitter);
    GridResultCom = new TDBGrid(left);
    GridResultCom->setObjectName(QStringLiteral("GridResultCom"));
    GridResultDate = new TDBGrid(left);
    GridResultDate->setObjectName(QStringLiteral("GridResultDate"));
    auto* right = new QWidget(splitter);
    auto* rows = new QVBoxLayout(right);
    rows->addWidget(new QLabel(QStringLiteral("科目汇兑损益"), right));
    GridDetailSubject = new TDBGrid(right);
    GridDetailSubject->setObjectName(QStringLiteral("GridDetailSubject"));
    rows->addWidget(GridDetailSubject, 1);
    rows->addWidget(new QLabel(QStringLiteral("往来汇兑损益"), right));
    GridDetailCA = new TDBGrid(right);
    GridDetailCA->setObjectName(QStringLiteral("GridDetailCA"));
    rows->addWidget(GridDetailCA, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);
    connect(ActCalculate, &QPushButton::clicked, this, [this] { ActCalculateExecute(); });
    connect(ActUnCalculate, &QPushButton::clicked, this, [this] { ActUnCalculateExecute(); });
    connect(ActMakeVoucher, &QPushButton::clicked, this, [this] { ActMakeVoucherExecute(); });
    connect(ActQuery, &QPushButton::clicked, this, [this] {
        // The dialog is created once and reused, so it gets the current data module before each
        // showing. The calculations are read again when it closes.
        QueryDlg->setDataModule(DataModule());
        ShowChildModal(QueryDlg);
        openCalculations();
    });
    Initialize();
}

// The scroll handlers are dropped while the object is still whole. Otherwise a dataset that
// scrolls or closes during destruction could call back into a form whose members are already
// going.
TTAC064Form::~TTAC064Form()
{
    m_comScrolled = {};
    m_dateScrolled = {};
    m_subjectScrolled = {};
}

void TTAC064Form::FormShow()
{
    TvqRootForm::FormShow();
    // An open company list means the form was set up before, so showing it again neither reloads
    // the data nor connects the handlers twice. Without a data module nothing is set up, and a
    // later showing can still do it.
    if (DataSetResultCom.Active() || !DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    for (TCustomADODataSet* d : std::initializer_list<TCustomADODataSet*>{&DataSetResultCom, &DataSetResultDate, &DataSetResultSubject, &DataSetResultCA})
        d->SetConnection(&c);
    DataSetResultCom.SetSQL(QStringLiteral("SELECT ComNo, ComNm FROM TAF022 WHERE StopUseState = 1 AND TotalStartAccountDt IS NOT NULL ORDER BY ComCode"));
    DataSetResultCom.Open();
    showRows(*GridResultCom, DataSetResultCom, {{QStringLiteral("ComNm"), QStringLiteral("公司名称")}});
    // Connected after the company list is open, so opening it does not trigger a reload halfway
    // through the setup. The explicit call at the end does the first load instead. Each handler
    // reopens the next list, which goes on to the one below it.
    m_comScrolled = DataSetResultCom.AfterScroll.connect([this](TDataSet&) { openCalculations(); });
    m_dateScrolled = DataSetResultDate.AfterScroll.connect([this](TDataSet&) { openSubjectRows(); });
    m_subjectScrolled = DataSetResultSubject.AfterScroll.connect([this](TDataSet&) { openCurrentAccountRows(); });
    openCalculations();
}

// Gives an empty text when the list is closed or has no rows, which spares callers from reading a
// field without a current row.
QString TTAC064Form::company() const
{
    return DataSetResultCom.Active() && !DataSetResultCom.IsEmpty() ? DataSetResultCom.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() : QString();
}

void TTAC064Form::openCalculations()
{
    DataSetResultDate.Close();
    // Newest month first is more than a display order: ActUnCalculateExecute takes the first row
    // as the latest calculation. Changing the order would make its question name the wrong month.
    DataSetResultDate.SetCommandText(QStringLiteral("SELECT * FROM VAC064 WHERE ComNo = :Com ORDER BY Year DESC, Month DESC"));
    DataSetResultDate.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company()));
    DataSetResultDate.Open();
    showRows(*GridResultDate, DataSetResultDate,
         {{QStringLiteral("Year"), QStringLiteral("年度")}, {QStringLiteral("Month"), QStringLiteral("月份")}, {QStringLiteral("SumEPBalance"), QStringLiteral("汇兑损益")}});
    // Called directly as well, so the lower lists are also renewed when the company has no
    // calculations and there is no row to scroll to.
    openSubjectRows();
}

void TTAC064Form::openSubjectRows()
{
    // Without a current calculation the key stays empty and the query still runs, so the grid does
    // not go on showing the rows of the previous one.
    const QString calc = DataSetResultDate.Active() && !DataSetResultDate.IsEmpty() ? DataSetResultDate.FieldByName(QStringLiteral("CalcNo")).AsString() : QString();
    DataSetResultSubject.Close();
    DataSetResultSubject.SetCommandText(QStringLiteral("SELECT * FROM VAC065 WHERE CalcNo = :Calc ORDER BY SubjectNo"));
    DataSetResultSubject.Parameters().ParamByName(QStringLiteral("Calc")).SetValue(Variant(calc));
    DataSetResultSubject.Open();
    showRows(*GridDetailSubject, DataSetResultSubject,
         withAmounts({{QStringLiteral("NamePath"), QStringLiteral("科目")}, {QStringLiteral("ExteriorMoneyNm"), QStringLiteral("币种")},
                      {QStringLiteral("JDOrientationName"), QStringLiteral("方向")}}));
    openCurrentAccountRows();
}

void TTAC064Form::openCurrentAccountRows()
{
    // Both keys come from the current subject row, so the persons shown belong to the same
    // calculation and subject. Without such a row both are passed as empty texts.
    const bool any = DataSetResultSubject.Active() && !DataSetResultSubject.IsEmpty();
    DataSetResultCA.Close();
    // A person is left out when foreign balance, book balance and difference are all zero. One
    // with balances 0 and 0 but a difference of 0.50 stays.
    DataSetResultCA.SetCommandText(QStringLiteral("SELECT * FROM VAC066 WHERE CalcNo = :Calc AND SubjectNo = :Subject AND (ExteriorMoneyBalance <> 0 "
                                                  "OR BookMoneyBalance <> 0 OR ExchangePALBalance <> 0) ORDER BY SquareManTypeNo, SquareManNo"));
    DataSetResultCA.Parameters().ParamByName(QStringLiteral("Calc")).SetValue(Variant(any ? DataSetResultSubject.FieldByName(QStringLiteral("CalcNo")).AsString() : QString()));
    DataSetResultCA.Parameters().ParamByName(QStringLiteral("Subject"))
        .SetValue(Variant(any ? DataSetResultSubject.FieldByName(QStringLiteral("SubjectNo")).AsString() : QString()));
    DataSetResultCA.Open();
    showRows(*GridDetailCA, DataSetResultCA,
         withAmounts({{QStringLiteral("NamePath"), QStringLiteral("科目")}, {QStringLiteral("ExteriorMoneyNm"), QStringLiteral("币种")},
                      {QStringLiteral("JDOrientationName"), QStringLiteral("方向")}, {QStringLiteral("SquareManTypeName"), QStringLiteral("结算人类型")},
                      {QStringLiteral("SquareManName"), QStringLiteral("结算人")}}));
}

void TTAC064Form::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

void TTAC064Form::ActCalculateExecute()
{
    // The procedure works for one company, so without a selected one nothing is sent.
    if (!DataModule() || company().isEmpty()) return;
    QString message;
    try {
        auto proc = bills::callProcedure(DataModule()->DBConn, QStringLiteral("RAC064"),
                                         {{QStringLiteral("@ComNo"), Variant(company())},
                                          {QStringLiteral("@calculateNo"), Variant(DataModule()->LoginInfo.HandlerNo)}});
        // The procedure reports through this output parameter, while a failed call arrives as an
        // exception. Both end in the same text, so one place shows it.
        message = proc->Parameters().ParamByName(QStringLiteral("@ErrorMess")).Value.toString();
    } catch (const Exception& e) {
        message = e.message();
    }
    // The lists are renewed before the message, so the user sees the new state behind it. A blank
    // message means there is nothing to tell.
    openCalculations();
    if (!message.trimmed().isEmpty()) tell(message);
}

void TTAC064Form::ActUnCalculateExecute()
{
    if (!DataModule() || !DataSetResultDate.Active() || DataSetResultDate.IsEmpty()) return;
    // The latest calculation is the first row of the list.
    DataSetResultDate.First();
    const int year = DataSetResultDate.FieldByName(QStringLiteral("Year")).AsInteger(), month = DataSetResultDate.FieldByName(QStringLiteral("Month")).AsInteger();
    // The second button, No, is the default, so pressing Enter by habit does not undo a
    // calculation.
    if (MessageBox(this, QStringLiteral("你确定要取消%1年%2月的计算").arg(year).arg(month), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // Just the company is passed; the year and month above serve the question, and the
        // procedure itself settles which calculation to undo.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("RAC064_Undo;1"), {{QStringLiteral("@ComNo"), Variant(company())}});
    } catch (const Exception& e) {
        tell(e.message());
    }
    // Runs after a failure as well, so the lists show what the database holds.
    openCalculations();
}

void TTAC064Form::ActMakeVoucherExecute()
{
    TvqDM* dm = DataModule();
    if (!dm || !DataSetResultSubject.Active() || DataSetResultSubject.IsEmpty()) return;
    const QString calc = DataSetResultSubject.FieldByName(QStringLiteral("CalcNo")).AsString().trimmed();
    const QString subject = DataSetResultSubject.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    // Year and month come from the calculation list, calculation and subject from the subject
    // list. They fit together because the subject rows are reopened whenever the current
    // calculation changes.
    const int year = DataSetResultDate.FieldByName(QStringLiteral("Year")).AsInteger(), month = DataSetResultDate.FieldByName(QStringLiteral("Month")).AsInteger();
    // The differences are read afresh from the database instead of from the grid, so those already
    // carried by a voucher since the last refresh are not offered again.
    auto open = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM VAC064_01 WHERE CalcNo = :Calc AND SubjectNo = :Subject ORDER BY ID"),
                                {{QStringLiteral("Calc"), Variant(calc)}, {QStringLiteral("Subject"), Variant(subject)}});
    const std::vector<TExchangeVoucher::Row> rows = TExchangeVoucher::RowsOf(*open);
    if (rows.empty()) {
        tell(QStringLiteral("该科目的汇兑损益已经生成凭证，或没有需要结转的汇兑损益！"));
        return;
    }
    // The entry form belongs to this method and is destroyed when it returns, so runVoucherForm
    // must not keep the reference. The data module is set before Initialize, and both come before
    // Fill, which works on the form's datasets and actions.
    auto entry = std::make_unique<TTCC001Form>();
    entry->setDataModule(dm);
    entry->Initialize();
    try {
        TExchangeVoucher::Fill(*entry, dm->DBConn, company(), rows, year, month);
    } catch (const Exception& e) {
        // A failure while filling ends here, and the half-filled form is discarded without being
        // shown.
        tell(e.message());
        return;
    }
    entry->setCaption(QStringLiteral("汇兑损益结转凭证"));
    if (runVoucherForm) runVoucherForm(*entry);
    else ShowChildModal(entry.get());
    // Once the entry form has closed, the subject rows are read again, so a voucher number gained
    // by saving can appear in the grid.
    openSubjectRows();
}

} // namespace orvia::modules::ledger
