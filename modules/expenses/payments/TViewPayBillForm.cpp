/*
 * Opens modal grid windows that lead from a claim, or from a set of employees, to the payments,
 * and from a payment to its claims. A payment load first fills m_claims and m_related, two hashes
 * keyed by payment number, and only then opens DataSetResult, because the calculated column, the
 * memo text and ViewExpense read from them. Later changes of filter work on the rows already
 * loaded and recompute the footer. The run... callbacks, when set, take the place of showing a
 * window or exporting, so the same paths can be driven without a user.
 */
#include "modules/expenses/payments/TViewPayBillForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/approval/TBillDataBrowseFrm.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridLayout.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// Trimming keeps lookups consistent: addRelated trims the numbers it uses as hash keys, so a
// payment number read here finds its entry even when the column pads it with blanks.
QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

// ":P0,:P1,..." for the values, which join the arguments.
QString marks(const QStringList& values, bills::SqlArgs& args, const char* prefix)
{
    QStringList out;
    for (const QString& v : values) {
        // The number in the name is the count of arguments so far, so names stay unique when one
        // list receives several batches. With an empty list, prefix "C" and two values, the result
        // is ":C0,:C1". No values would give an empty string and an invalid "IN ()", so the
        // callers test for that first.
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(args.size());
        out << u':' + name;
        args.emplace_back(name, Variant(v));
    }
    return out.join(u',');
}

} // namespace

// ---- what both windows share -----------------------------------------------------------------

TBillListWindow::TBillListWindow(TADOConnection& connection, const char* numberField, const char* sumField, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_numberField(QString::fromLatin1(numberField))
{
    auto* column = new QVBoxLayout(ClientArea());
    auto* source = new TDataSource(this);
    source->setDataSet(&DataSetResult);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->SetDataSource(source);
    m_grid->SetReadOnly(true);
    column->addWidget(m_grid);
    m_footer = std::make_unique<TVQGridEhFooter>(m_grid);
    m_footer->AddFields(m_numberField, fvtStaticText);
    m_footer->AddFields(QString::fromLatin1(sumField), fvtSum);
    auto* links = new TGridEhLink(m_grid);
    links->SetLinkFields(m_numberField);
    links->Mode = 2;
    // The clicked row counts from 0 and RecNo from 1, so a click on row 4 moves to record 5. The
    // move has to come first because BrowseCurrentBill takes the bill from the dataset's current
    // record.
    links->OnLinkClick = [this](int, int row, TColumn&) {
        if (row >= 0 && DataSetResult.RecNo() != row + 1) DataSetResult.SetRecNo(row + 1);
        BrowseCurrentBill();
    };
}

// Defined here, where TVQGridEhFooter is a complete type; the header only declares it, and
// std::unique_ptr cannot delete an incomplete type.
TBillListWindow::~TBillListWindow() = default;

// Keeps a pointer, so the store has to outlive the window. Call this before the window is shown,
// since FormShow loads the layout; without a store, loading and saving are both skipped.
void TBillListWindow::SetLayoutStore(IGridLayoutStore& store, const QString& userName)
{
    m_layouts = &store;
    m_layoutUser = userName;
}

void TBillListWindow::RefreshFooter()
{
    m_footer->ShowFooter();
    // Money as "#,##0.00" over every row the filter lets through.
    m_footer->CalcFooters(QString(), m_numberField);
    m_footer->SetFooterText(m_numberField, QStringLiteral(" 合计:"));
}

// The layout is looked up by user, window objectName and grid objectName. The derived constructors
// set the window name, so renaming one detaches the layouts already stored under it.
void TBillListWindow::FormShow()
{
    TvqDialog::FormShow();
    if (m_layouts) loadGridLayout(*m_grid, *m_layouts, m_layoutUser, objectName(), m_grid->objectName());
    RefreshFooter();
}

void TBillListWindow::saveLayout()
{
    if (m_layouts) saveGridLayout(*m_grid, *m_layouts, m_layoutUser, objectName(), m_grid->objectName());
}

void TBillListWindow::BrowseCurrentBill()
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return;
    const QString number = text(DataSetResult, m_numberField.toLatin1().constData());
    if (number.isEmpty()) return;
    const auto [kind, title] = CurrentBillKind();
    TBillDataBrowseFrm browse(m_connection, this);
    browse.setCaption(title);
    browse.Load(kind, number);
    QToolButton* close = browse.AddToolButton();
    // The action refers to the browse window on this stack frame. That holds because the action is
    // its child and the connection ends with it.
    auto* closeAction = new QAction(QStringLiteral("退出"), &browse);
    connect(closeAction, &QAction::triggered, &browse, [&browse] { browse.setModalResult(mrCancel); });
    close->setDefaultAction(closeAction);
    if (runBrowse) runBrowse(browse);
    else browse.ShowModal();
}

// ---- the claims of a payment ---------------------------------------------------------------

TViewChargeExpenseForm::TViewChargeExpenseForm(TADOConnection& connection, QWidget* parent)
    : TBillListWindow(connection, "ChargeExpenseNo", "ExpenseSum", parent)
{
    setObjectName(QStringLiteral("TViewChargeExpenseForm"));
    setWindowTitle(QStringLiteral("报销清单"));
    LabelCaption()->setText(windowTitle());
    resize(800, 400);
}

std::pair<QString, QString> TViewChargeExpenseForm::CurrentBillKind() const { return {QStringLiteral("TCA004"), QStringLiteral("报销单")}; }

// Accepts commas or semicolons, with or without single quotes: "'A1', A2;;A3" gives A1, A2 and A3,
// as empty pieces are skipped. A list without a number leaves the dataset closed and returns
// false; otherwise the result tells whether a row was found. Telling the user is left to the
// caller.
bool TViewChargeExpenseForm::LoadClaims(const QString& claimNos)
{
    QStringList numbers;
    for (const QString& n : claimNos.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (const QString no = n.trimmed().remove(u'\''); !no.isEmpty()) numbers << no;
    DataSetResult.Close();
    if (numbers.isEmpty()) return false;
    bills::SqlArgs args;
    const QString in = marks(numbers, args, "C");
    DataSetResult.SetConnection(&m_connection);
    DataSetResult.SetCommandText(QStringLiteral("SELECT ChargeExpenseNo, ComNm, DeptNm, EmpNm, BudgetSubjectName, ExpenseSum, SquareManTypeName, SquareManName, "
                                                "pDt, RenderAccountDt, BlProcStateName, Memo FROM VCA004 WHERE ChargeExpenseNo IN (%1) ORDER BY ChargeExpenseNo")
                                     .arg(in));
    for (const auto& [name, value] : args) DataSetResult.Parameters().ParamByName(name).SetValue(value);
    DataSetResult.Open();
    SetDisplayLabels(DataSetResult, QStringLiteral("VCA004"));
    RefreshFooter();
    return !DataSetResult.IsEmpty();
}

void TViewChargeExpenseForm::ShowClaims(const QString& claimNos)
{
    if (!LoadClaims(claimNos)) {
        AppMessageBox(GetPhrase(1158), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowModal();
}

// ---- the payments of a claim --------------------------------------------------------------

TViewPayBillForm::TViewPayBillForm(TADOConnection& connection, QWidget* parent) : TBillListWindow(connection, "PayBN", "SquareSum", parent)
{
    setObjectName(QStringLiteral("TViewPayBillForm"));
    setWindowTitle(QStringLiteral("付款单"));
    LabelCaption()->setText(windowTitle());
    // The base constructor has already put the grid into this layout, so inserting at 0, 1 and 2
    // places the two labels and the filter panel above it.
    auto* column = qobject_cast<QVBoxLayout*>(ClientArea()->layout());
    m_caption = new QLabel(ClientArea());
    m_caption->setObjectName(QStringLiteral("LabelCaption"));
    m_sum = new QLabel(ClientArea());
    m_sum->setObjectName(QStringLiteral("LabelSum"));
    column->insertWidget(0, m_caption);
    column->insertWidget(1, m_sum);
    m_filters = new QWidget(ClientArea());
    m_filters->setObjectName(QStringLiteral("panFilter"));
    auto* filters = new QHBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    // This lambda captures locals by reference because it runs only inside the constructor; the
    // change handler outlives it and captures just the window. While m_presetting is set the
    // handler ignores changes, so LoadPersonalPayments can fill several boxes and filter once.
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(m_filters);
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QString::fromLatin1(code));
        filters->addWidget(new QLabel(QString::fromUtf8(caption), m_filters));
        filters->addWidget(box);
        connect(box, &TvqLookUpComboBox2::VQOnChange, this, [this] {
            if (!m_presetting) ApplyFilters();
        });
        return box;
    };
    m_com = lookup("Com", "TAF022", "公司:");
    m_emp = lookup("QEmp", "TAF074", "员工:");
    m_state = lookup("State", "TAS032_1", "单据状态:");
    filters->addStretch(1);
    // The panel's state also marks the kind of list: LoadPersonalPayments shows it, and
    // SetStateFilter and openPayments test isHidden() to recognise personal payments. isVisible()
    // would not serve, as it is false until the window itself is on screen.
    m_filters->hide();
    column->insertWidget(2, m_filters);
    // A double click on a payment shows its claims; on its number it opens the payment itself.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        const TColumn* clicked = at.isValid() ? m_grid->gridModel()->column(at.column()) : nullptr;
        if (!clicked || clicked->FieldName().compare(QLatin1String("PayBN"), Qt::CaseInsensitive) != 0) ViewExpense();
    });
    // A payment passes the company, the state and the employees chosen.
    // "关联报销单号": the claims each payment pays, as "number(amount)" pieces.
    DataSetResult.CreateField(QStringLiteral("OriginBlNo"), ftWideString, 4000, fkCalculated).SetDisplayLabel(QStringLiteral("关联报销单号"));
    DataSetResult.OnCalcFields.add([this](TDataSet& rows) { rows.FieldByName(QStringLiteral("OriginBlNo")).SetValue(Variant(RelatedText(text(rows, "PayBN")))); });
    // Reads members that SetStateFilter has prepared. An empty company or employee set skips its
    // test, and a state other than "0" or "1" lets paid and unpaid pass. With "0" a row at "END"
    // is dropped; with "1" a row at anything else is. A row already refused by an earlier handler
    // stays refused.
    DataSetResult.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        if (!accept) return;
        if (!m_filterCompany.isEmpty() && text(rows, "ComNo") != m_filterCompany) accept = false;
        else if (m_stateValue == u"0" && text(rows, "BlProcStateNo") == u"END") accept = false;
        else if (m_stateValue == u"1" && text(rows, "BlProcStateNo") != u"END") accept = false;
        else if (!m_filterEmployees.isEmpty() && !m_filterEmployees.contains(text(rows, "SquareManNo"))) accept = false;
    });
    QObject::connect(AddButton(QStringLiteral("ActViewCol"), QStringLiteral("字段")), &QPushButton::clicked, this, [this] { ChooseColumns(); });
    QObject::connect(AddButton(QStringLiteral("ActExcel"), QStringLiteral("导出")), &QPushButton::clicked, this, [this] { ExportList(); });
    QObject::connect(AddButton(QStringLiteral("ActViewExpense"), QStringLiteral("查看报销单")), &QPushButton::clicked, this, [this] { ViewExpense(); });
    resize(900, 420);
}

TViewPayBillForm::~TViewPayBillForm() = default;

void TViewPayBillForm::SetClaimCaption(const QString& claimNo, const QString& sumText)
{
    m_caption->setText(QStringLiteral("报销单号:") + claimNo);
    m_sum->setText(QStringLiteral("报销金额:") + sumText);
}

// Finds payment numbers only; LoadPayments then collects the claims of each payment, including
// claims other than this one. UNION drops a payment found by both halves. Entries without a
// MoneyVerifyNo add nothing to the second half, since NULL equals nothing in a join.
bool TViewPayBillForm::LoadClaimPayments(const QString& claimNo)
{
    // The payments the claim's entries name, and those verified together with them.
    auto payments = bills::openRows(
        m_connection,
        QStringLiteral("SELECT DISTINCT PayBN FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = :Claim AND PayBN IS NOT NULL AND PayBN <> '' UNION "
                       "SELECT DISTINCT V.BlNo FROM TCC010 V INNER JOIN TCC010 C ON C.MoneyVerifyNo = V.MoneyVerifyNo WHERE C.BlKindNo = 'TCA004' AND "
                       "C.BlNo = :Claim AND V.BlKindNo IN ('TCB002_1', 'TCB002_2')"),
        {{QStringLiteral("Claim"), Variant(claimNo)}});
    QStringList numbers;
    for (payments->First(); !payments->Eof(); payments->Next()) numbers << payments->Fields(0).AsString().trimmed();
    return LoadPayments(numbers);
}

// The filter panel is shown before the queries because openPayments takes it as the sign of a
// personal list. An empty employee list runs no query and returns false. The last entry of the
// list is the employee preset in the filter. The final result is taken after filtering, so rows
// hidden by the preset values count as absent.
bool TViewPayBillForm::LoadPersonalPayments(const QStringList& employees)
{
    setWindowTitle(QStringLiteral("个人付款单"));
    m_caption->hide();
    m_sum->hide();
    m_filters->show();
    m_related.clear();
    m_claims.clear();
    bool any = false;
    if (!employees.isEmpty()) {
        // The employees' claims each payment pays: those whose entries name it, and those verified with it.
        bills::SqlArgs args;
        // One argument list serves the three statements, since each uses the same :E markers. The
        // first query takes entries without a MoneyVerifyNo and the second those with one, so an
        // entry is picked by at most one of them.
        const QString in = marks(employees, args, "E");
        const QString mine = QStringLiteral("C.BlKindNo = 'TCA004' AND C.SquareManTypeNo = 'YG' AND C.SquareManNo IN (%1)").arg(in);
        addRelated(*bills::openRows(m_connection,
                                    QStringLiteral("SELECT C.PayBN, C.BlNo, C.Sum FROM TCC010 C WHERE %1 AND C.PayBN IS NOT NULL AND C.PayBN <> '' "
                                                   "AND C.MoneyVerifyNo IS NULL ORDER BY C.PayBN, C.BlNo")
                                        .arg(mine),
                                    args));
        addRelated(*bills::openRows(m_connection,
                                    QStringLiteral("SELECT P.BlNo AS PayBN, C.BlNo, C.Sum FROM TCC010 C INNER JOIN TCC010 P ON P.MoneyVerifyNo = C.MoneyVerifyNo "
                                                   "WHERE %1 AND C.MoneyVerifyNo IS NOT NULL AND P.BlKindNo IN ('TCB002_1', 'TCB002_2') ORDER BY P.BlNo, C.BlNo")
                                        .arg(mine),
                                    args));
        any = openPayments(QStringLiteral("P.SquareManTypeNo = 'YG' AND P.SquareManNo IN (%1)").arg(in), args);
    }
    if (!any) return false;
    // A payment that pays none of the employees' claims is not theirs to see here.
    DataSetResult.DisableControls();
    for (DataSetResult.First(); !DataSetResult.Eof();) {
        if (!m_related.contains(text(DataSetResult, "PayBN"))) DataSetResult.Delete();
        else DataSetResult.Next();
    }
    DataSetResult.First();
    DataSetResult.EnableControls();
    if (DataSetResult.IsEmpty()) return false;
    // The employees the operator may see, himself chosen; the companies that paid him, the first chosen;
    // the list is filtered once they are set.
    m_presetting = true;
    m_emp->setLimitIDs(employees.join(u','));
    if (!employees.isEmpty()) m_emp->SetValue(employees.last());
    // The rows are unfiltered here, as openPayments switched the filter off. Only payments to the
    // last employee count; if he has none, no company is set. The sort is by text, so of "9" and
    // "10" the preset would be "10".
    QStringList companies;
    for (DataSetResult.First(); !DataSetResult.Eof(); DataSetResult.Next())
        if (text(DataSetResult, "SquareManNo") == employees.value(employees.size() - 1) && !companies.contains(text(DataSetResult, "ComNo")))
            companies << text(DataSetResult, "ComNo");
    companies.sort();
    m_com->setLimitIDs(companies.join(u','));
    if (!companies.isEmpty()) m_com->SetValue(companies.first());
    m_presetting = false;
    ApplyFilters();
    return !DataSetResult.IsEmpty();
}

void TViewPayBillForm::SetStateFilter(const QString& state)
{
    m_stateValue = state.trimmed();
    // Only the personal payments carry the company and employee filters; read once a pass, not once a row.
    const bool personal = !m_filters->isHidden();
    m_filterCompany = personal ? m_com->Value().trimmed() : QString();
    QStringList employees = personal ? m_emp->ChosenKeys() : QStringList();
    // With no chosen keys the single value of the box is used. If that is blank too, the set stays
    // empty and the employee test is skipped.
    if (personal && employees.isEmpty() && !m_emp->Value().trimmed().isEmpty()) employees << m_emp->Value().trimmed();
    m_filterEmployees = QSet<QString>(employees.begin(), employees.end());
    // Switching the filter off and on makes the dataset test its rows again; the handler reads
    // plain members, whose change the dataset cannot notice. The footer follows last, so that it
    // sums the rows that remain.
    DataSetResult.SetFiltered(false);
    DataSetResult.SetFiltered(true);
    DataSetResult.First();
    RefreshFooter();
}

void TViewPayBillForm::ApplyFilters()
{
    if (!DataSetResult.Active()) return;
    SetStateFilter(m_state->Value().trimmed());
}

// Money columns are picked by data type, so a new currency, float or BCD column joins the group
// without a change here. Cancelling returns before the grid or the stored layout is touched.
void TViewPayBillForm::ChooseColumns()
{
    QStringList money;
    for (int i = 0; i < DataSetResult.FieldCount(); ++i) {
        const TField& f = DataSetResult.Fields(i);
        if (f.DataType() == ftCurrency || f.DataType() == ftFloat || f.DataType() == ftBCD) money << f.FieldName();
    }
    TDialogFilterColumn chooser(this);
    chooser.LoadFromGridEh(*m_grid, &money);
    if ((runColumns ? runColumns(chooser) : chooser.ShowModal()) != mrOk) return;
    chooser.ApplyToGridEh(*m_grid);
    saveLayout();
}

// Uses the caption label and not the window title, so a personal list carries the operator's name
// that ShowPersonalPayments puts there. The server's day keeps names alike on machines whose
// clocks differ.
QString TViewPayBillForm::ExportName() const
{
    return LabelCaption()->text() + GetServerDateTime(&m_connection).date().toString(QStringLiteral("yyMMdd"));
}

void TViewPayBillForm::ExportList()
{
    if (runExport) runExport(*m_grid, ExportName());
    else ExportGridToFile(*m_grid, ExportName(), QStringLiteral(".xls|.xls"), 1, -1);
}

bool TViewPayBillForm::LoadPayments(const QStringList& payments)
{
    m_related.clear();
    m_claims.clear();
    QStringList numbers = payments;
    numbers.removeDuplicates();
    numbers.sort();
    // A condition that is never true still opens the dataset, so the grid has its columns and
    // captions but no rows, and the result is false.
    if (numbers.isEmpty()) return openPayments(QStringLiteral("1 = 0"), {});
    // Every claim the payments pay: those whose entries name them, and those verified with them.
    bills::SqlArgs args;
    const QString in = marks(numbers, args, "P");
    addRelated(*bills::openRows(m_connection,
                                QStringLiteral("SELECT C.PayBN, C.BlNo, C.Sum FROM TCC010 C WHERE C.BlKindNo = 'TCA004' AND C.PayBN IN (%1) "
                                               "ORDER BY C.PayBN, C.BlNo")
                                    .arg(in),
                                args));
    // A claim may come from both queries, as the first does not leave out verified entries;
    // addRelated then keeps the piece from the first.
    addRelated(*bills::openRows(m_connection,
                                QStringLiteral("SELECT P.BlNo AS PayBN, C.BlNo, C.Sum FROM TCC010 C INNER JOIN TCC010 P ON P.MoneyVerifyNo = C.MoneyVerifyNo "
                                               "WHERE C.BlKindNo = 'TCA004' AND P.BlNo IN (%1) AND P.MoneyVerifyNo IS NOT NULL ORDER BY P.BlNo, C.BlNo")
                                    .arg(in),
                                args));
    return openPayments(QStringLiteral("V.PayBN IN (%1)").arg(in), args);
}

// Reads columns by position, so a query passed here must select payment, claim and amount in that
// order. A repeated claim is skipped and its amount is not added: (P1, A, 100), (P1, A, 50), (P1,
// B, 20.5) give "A(100.00)" and "B(20.50)". Calls add to what the hashes hold, which is why the
// loaders clear them first.
void TViewPayBillForm::addRelated(TDataSet& rows)
{
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString pay = rows.Fields(0).AsString().trimmed(), claim = rows.Fields(1).AsString().trimmed();
        QStringList& claims = m_claims[pay];
        if (claims.contains(claim)) continue;
        claims << claim;
        m_related[pay] << QStringLiteral("%1(%2)").arg(claim, QString::number(rows.Fields(2).AsCurrency().rounded(2).toDouble(), 'f', 2));
    }
}

// Closes and unfilters first, so an earlier filter cannot hide rows of the new list. The condition
// goes into the statement as text and may use the aliases V and P; its values come through args.
// The join to TCB002 brings ComNo and SquareManNo, which the filter needs.
bool TViewPayBillForm::openPayments(const QString& condition, const bills::SqlArgs& args)
{
    DataSetResult.Close();
    DataSetResult.SetFiltered(false);
    DataSetResult.SetConnection(&m_connection);
    DataSetResult.SetCommandText(QStringLiteral("SELECT V.PayBN, V.BlKindNo, V.BlKindName, V.SquareSum, V.RecManName, V.RecDt, V.SquareDt, V.AffirmDt, "
                                                "V.BlProcStateNo, CASE WHEN V.BlProcStateNo = 'END' THEN '已付' ELSE '未付' END AS BlProcStateName, V.Memo, "
                                                "P.ComNo, P.SquareManNo FROM VCB002_5 V INNER JOIN TCB002 P ON P.PayBN = V.PayBN "
                                                "WHERE %1 ORDER BY V.PayBN DESC")
                                     .arg(condition));
    for (const auto& [name, value] : args)
        if (DataSetResult.Parameters().FindParam(name)) DataSetResult.Parameters().ParamByName(name).SetValue(value);
    DataSetResult.Open();
    for (const auto& [name, caption] : {std::pair{"PayBN", "付款单号"}, {"BlKindName", "单据类型"}, {"SquareSum", "付款金额"}, {"RecManName", "制单人"},
                                         {"RecDt", "制单日期"}, {"SquareDt", "付款日期"}, {"AffirmDt", "确认日期"}, {"BlProcStateName", "单据状态"}, {"Memo", "备注"}})
        if (TField* f = DataSetResult.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    // These columns are hidden but must stay in the query: CurrentBillKind reads the first, the
    // filter the other three.
    for (const char* hidden : {"BlKindNo", "BlProcStateNo", "ComNo", "SquareManNo"})
        if (TField* f = DataSetResult.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // The personal payments show in the memo the numbers of the claims they pay.
    if (!m_filters->isHidden())
        if (TField* memo = DataSetResult.FindField(QStringLiteral("Memo")))
            memo->OnGetText.add([this](TField& f, QString& shown, bool) {
                if (TDataSet* rows = f.DataSet()) shown = m_claims.value(text(*rows, "PayBN")).join(u',');
            });
    RefreshFooter();
    return !DataSetResult.IsEmpty();
}

// Cash and bank payments open as their own bill kind; any other kind is passed on unchanged under
// the general title.
std::pair<QString, QString> TViewPayBillForm::CurrentBillKind() const
{
    const QString kind = text(DataSetResult, "BlKindNo");
    if (kind == u"TCB002_1") return {kind, QStringLiteral("现金付款单")};
    if (kind == u"TCB002_2") return {kind, QStringLiteral("银行付款单")};
    return {kind, QStringLiteral("付款单")};
}

QString TViewPayBillForm::RelatedText(const QString& payBn) const { return m_related.value(payBn).join(u';'); }

// Takes the claim numbers collected at load time, which in a personal list are just the listed
// employees' claims. A payment without claims gives an empty list, so LoadClaims returns false and
// the message appears.
void TViewPayBillForm::ViewExpense()
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return;
    const QString pay = text(DataSetResult, "PayBN");
    const QStringList claims = m_claims.value(pay);
    TViewChargeExpenseForm list(m_connection, this);
    if (m_layouts) list.SetLayoutStore(*m_layouts, m_layoutUser);
    if (!list.LoadClaims(claims.join(u','))) {
        AppMessageBox(GetPhrase(1158), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (runClaims) runClaims(list);
    else list.ShowModal();
}

void ShowPersonalPayments(TvqDM& dm, const QStringList& employees, const QString& operatorName, QWidget* parent,
                          const std::function<int(TViewPayBillForm&)>& run)
{
    TViewPayBillForm window(dm.DBConn, parent);
    window.SetLayoutStore(dm.LayoutStore(), dm.LoginInfo.HandlerNo);
    if (!window.LoadPersonalPayments(employees)) {
        window.AppMessageBox(window.GetPhrase(7634), window.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set after a successful load; the same text becomes the first part of the export file name.
    window.LabelCaption()->setText(operatorName + QStringLiteral("---个人付款单"));
    if (run) run(window);
    else window.ShowModal();
}

// The window is built, loaded and destroyed within this call, so `run` must not keep the reference
// it receives. When no payment is found, the message appears and `run` is not called.
void ShowClaimPayments(TvqDM& dm, const QString& claimNo, const QString& sumText, QWidget* parent,
                       const std::function<int(TViewPayBillForm&)>& run)
{
    TViewPayBillForm window(dm.DBConn, parent);
    window.SetLayoutStore(dm.LayoutStore(), dm.LoginInfo.HandlerNo);
    window.SetClaimCaption(claimNo, sumText);
    if (!window.LoadClaimPayments(claimNo)) {
        window.AppMessageBox(window.GetPhrase(7634), window.GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (run) run(window);
    else window.ShowModal();
}

} // namespace orvia::modules::expenses
