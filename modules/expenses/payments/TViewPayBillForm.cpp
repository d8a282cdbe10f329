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

QString text(const TDataSet& rows, const char* name) { return rows.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }

// ":P0,:P1,..." for the values, which join the arguments.
QString marks(const QStringList& values, bills::SqlArgs& args, const char* prefix)
{
    QStringList out;
    for (const QString& v : values) {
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
    links->OnLinkClick = [this](int, int row, TColumn&) {
        if (row >= 0 && DataSetResult.RecNo() != row + 1) DataSetResult.SetRecNo(row + 1);
        BrowseCurrentBill();
    };
}

TBillListWindow::~TBillListWindow() = default;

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
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* box = new TvqLookUpComboBox2(m_filters);
        box->setObjectName(QString::fromLatin1(name));
        box->setDispatchCode(QString::fromLatin1(code));
        filters->addWidget(new QLabel(QString::fromUtf8(caption), m_filters));
        filters->addWidget(box);
        connect(box, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyFilters(); });
        return box;
    };
    m_com = lookup("Com", "TAF022", "公司:");
    m_emp = lookup("QEmp", "TAF074", "员工:");
    m_state = lookup("State", "TAS032_1", "单据状态:");
    filters->addStretch(1);
    m_filters->hide();
    column->insertWidget(2, m_filters);
    // A double click on a payment shows its claims; on its number it opens the payment itself.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        const TColumn* clicked = at.isValid() ? m_grid->gridModel()->column(at.column()) : nullptr;
        if (!clicked || clicked->FieldName().compare(QLatin1String("PayBN"), Qt::CaseInsensitive) != 0) ViewExpense();
    });
    // A payment passes the company, the state and the employees chosen.
    DataSetResult.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        if (!accept) return;
        // Only the personal payments carry the company and employee filters.
        const bool personal = !m_filters->isHidden();
        const QString company = personal ? m_com->Value().trimmed() : QString();
        if (!company.isEmpty() && text(rows, "ComNo") != company) accept = false;
        const QString state = m_stateValue;
        if (state == u"0" && text(rows, "BlProcStateNo") == u"END") accept = false;
        if (state == u"1" && text(rows, "BlProcStateNo") != u"END") accept = false;
        QStringList employees = personal ? m_emp->ChosenKeys() : QStringList();
        if (personal && employees.isEmpty() && !m_emp->Value().trimmed().isEmpty()) employees << m_emp->Value().trimmed();
        if (!employees.isEmpty() && !employees.contains(text(rows, "SquareManNo"))) accept = false;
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

bool TViewPayBillForm::LoadPersonalPayments(const QStringList& employees)
{
    QStringList numbers;
    if (!employees.isEmpty()) {
        bills::SqlArgs args;
        const QString in = marks(employees, args, "E");
        auto payments = bills::openRows(m_connection,
                                        QStringLiteral("SELECT PayBN FROM TCB002 WHERE SquareManTypeNo = 'YG' AND SquareManNo IN (%1) ORDER BY PayBN").arg(in), args);
        for (payments->First(); !payments->Eof(); payments->Next()) numbers << payments->Fields(0).AsString().trimmed();
    }
    setWindowTitle(QStringLiteral("个人付款单"));
    m_caption->hide();
    m_sum->hide();
    m_filters->show();
    if (!LoadPayments(numbers)) return false;
    // A payment that pays none of the employees' claims is not theirs to see here.
    for (DataSetResult.First(); !DataSetResult.Eof();) {
        if (RelatedText(text(DataSetResult, "PayBN")).isEmpty()) DataSetResult.Delete();
        else DataSetResult.Next();
    }
    DataSetResult.First();
    if (DataSetResult.IsEmpty()) return false;
    // The employees the operator may see, himself chosen; the companies that paid him, the first chosen.
    m_emp->setLimitIDs(employees.join(u','));
    if (!employees.isEmpty()) m_emp->SetValue(employees.last());
    QStringList companies;
    for (DataSetResult.First(); !DataSetResult.Eof(); DataSetResult.Next())
        if (text(DataSetResult, "SquareManNo") == employees.value(employees.size() - 1) && !companies.contains(text(DataSetResult, "ComNo")))
            companies << text(DataSetResult, "ComNo");
    companies.sort();
    m_com->setLimitIDs(companies.join(u','));
    if (!companies.isEmpty()) m_com->SetValue(companies.first());
    ApplyFilters();
    return !DataSetResult.IsEmpty();
}

void TViewPayBillForm::SetStateFilter(const QString& state)
{
    m_stateValue = state.trimmed();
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
    for (const QString& pay : numbers) {
        // Every claim the payment pays: those whose entries name it, and those verified with it.
        auto claims = bills::openRows(
            m_connection,
            QStringLiteral("SELECT DISTINCT C.BlNo, C.Sum FROM TCC010 C WHERE C.BlKindNo = 'TCA004' AND (C.PayBN = :Pay OR C.MoneyVerifyNo IN "
                           "(SELECT P.MoneyVerifyNo FROM TCC010 P WHERE P.BlNo = :Pay AND P.MoneyVerifyNo IS NOT NULL)) ORDER BY C.BlNo"),
            {{QStringLiteral("Pay"), Variant(pay)}});
        QStringList pieces, nos;
        for (claims->First(); !claims->Eof(); claims->Next()) {
            pieces << QStringLiteral("%1(%2)").arg(claims->Fields(0).AsString().trimmed(), QString::number(claims->Fields(1).AsCurrency().rounded(2).toDouble(), 'f', 2));
            nos << claims->Fields(0).AsString().trimmed();
        }
        m_related.emplace_back(pay, pieces);
        m_claims.emplace_back(pay, nos);
    }
    DataSetResult.Close();
    DataSetResult.SetFiltered(false);
    bills::SqlArgs args;
    const QString in = numbers.isEmpty() ? QStringLiteral("NULL") : marks(numbers, args, "P");
    DataSetResult.SetConnection(&m_connection);
    DataSetResult.SetCommandText(QStringLiteral("SELECT V.PayBN, V.BlKindNo, V.BlKindName, V.SquareSum, V.RecManName, V.RecDt, V.SquareDt, V.AffirmDt, "
                                                "V.BlProcStateNo, CASE WHEN V.BlProcStateNo = 'END' THEN '已付' ELSE '未付' END AS BlProcStateName, V.Memo, "
                                                "P.ComNo, P.SquareManNo FROM VCB002_5 V INNER JOIN TCB002 P ON P.PayBN = V.PayBN "
                                                "WHERE V.PayBN IN (%1) ORDER BY V.PayBN DESC")
                                     .arg(in));
    for (const auto& [name, value] : args) DataSetResult.Parameters().ParamByName(name).SetValue(value);
    DataSetResult.Open();
    for (const auto& [name, caption] : {std::pair{"PayBN", "付款单号"}, {"BlKindName", "单据类型"}, {"SquareSum", "付款金额"}, {"RecManName", "制单人"},
                                         {"RecDt", "制单日期"}, {"SquareDt", "付款日期"}, {"AffirmDt", "确认日期"}, {"BlProcStateName", "单据状态"}, {"Memo", "备注"}})
        if (TField* f = DataSetResult.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    for (const char* hidden : {"BlKindNo", "BlProcStateNo", "ComNo", "SquareManNo"})
        if (TField* f = DataSetResult.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    RefreshFooter();
    return !DataSetResult.IsEmpty();
}

std::pair<QString, QString> TViewPayBillForm::CurrentBillKind() const
{
    const QString kind = text(DataSetResult, "BlKindNo");
    if (kind == u"TCB002_1") return {kind, QStringLiteral("现金付款单")};
    if (kind == u"TCB002_2") return {kind, QStringLiteral("银行付款单")};
    return {kind, QStringLiteral("付款单")};
}

QString TViewPayBillForm::RelatedText(const QString& payBn) const
{
    for (const auto& [pay, pieces] : m_related)
        if (pay == payBn) return pieces.join(u';');
    return {};
}

void TViewPayBillForm::ViewExpense()
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return;
    const QString pay = text(DataSetResult, "PayBN");
    QStringList claims;
    for (const auto& [p, nos] : m_claims)
        if (p == pay) claims = nos;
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
    window.LabelCaption()->setText(operatorName + QStringLiteral("---个人付款单"));
    if (run) run(window);
    else window.ShowModal();
}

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
