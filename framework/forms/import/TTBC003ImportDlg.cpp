/*
 * Builds the query form for picking a sales order, turns what was typed into an SQL condition, and
 * decides which detail rows are shown and taken over. FormCreate sets the starting values,
 * ShowConditionDialog repeats the form while the days are reversed, and GetWhereParams writes the
 * condition. Once detail rows are there, RebuildDetailCopy offers their kits and resets the kit
 * choice. ControlQuantity and m_kit are the shared state: GetSelectFilter uses them to hide rows,
 * and CanImportRow applies the same two tests again to each row.
 */
#include "framework/forms/import/TTBC003ImportDlg.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/DepartmentStaff.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace orvia {

namespace {

// The tick of the working copy of the rows.
const QString CheckField = QStringLiteral("check");
const QString ReversedDays = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");

// An empty side leaves the range open, so it is not reversed, and equal days are a valid range of
// one day.
bool reversed(const TDateEdit* from, const TDateEdit* to)
{
    return !from->isEmpty() && !to->isEmpty() && from->date() > to->date();
}


} // namespace

TTBC003ImportDlg::TTBC003ImportDlg(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("TBC003ImportDlg"));
    setWindowTitle(QStringLiteral("选择销售订单"));
    PopupCaption = QStringLiteral("查询销售订单");
    auto* rows = new QFormLayout(panCondition);
    // The member pointer comes in by reference, so the helper both makes the control and stores it
    // in the dialog's field.
    const auto lookup = [&](TvqLookUpComboBox2*& combo, const char* name, const char* code, const char* caption) {
        combo = new TvqLookUpComboBox2(panCondition);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        rows->addRow(QString::fromUtf8(caption), combo);
    };
    const auto text = [&](QLineEdit*& edit, const char* name, const char* caption) {
        edit = new QLineEdit(panCondition);
        edit->setObjectName(QString::fromLatin1(name));
        rows->addRow(QString::fromUtf8(caption), edit);
    };
    text(edtBillNO, "edtBillNO", "单据号码:");
    dtFrom = new TDateEdit(panCondition);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo = new TDateEdit(panCondition);
    dtTo->setObjectName(QStringLiteral("dtTo"));
    auto* days = new QHBoxLayout;
    days->addWidget(dtFrom);
    days->addWidget(new QLabel(QStringLiteral("至"), panCondition));
    days->addWidget(dtTo);
    rows->addRow(QStringLiteral("业务日期:"), days);
    lookup(QComNo, "QComNo", "TAF022", "公司:");
    cbbdpt = new TvqLookUpTreeView(panCondition);
    cbbdpt->setObjectName(QStringLiteral("cbbdpt"));
    cbbdpt->PathField = QStringLiteral("NoPath");
    rows->addRow(QStringLiteral("部门:"), cbbdpt);
    lookup(cbbemp, "cbbemp", "TAF074", "业务员:");
    // The employees offered are the staff of the ticked departments, everyone while none is ticked.
    new TDepartmentStaffOffer(*cbbemp, [this] { return DataConnection(); }, [this](TADOConnection& connection) -> std::optional<QString> {
        const QString departments = cbbdpt->GetCondition();
        if (departments.isEmpty()) return std::nullopt;
        // The tree's condition is written on columns of TAF066, so it is wrapped in a subquery
        // that hands back plain department numbers.
        TSqlCondition ticked;
        ticked.sql(QStringLiteral("DeptNo IN (SELECT DeptNo FROM TAF066 WHERE ") + departments + u')');
        return DepartmentStaffFilter(connection, ticked);
    });
    lookup(cbbcust, "cbbcust", "TAF071", "客户:");
    text(ContractNo, "ContractNo", "合同号:");
    lookup(FQWholePrdNo, "FQWholePrdNo", "TAF078", "成套商品：");
    ControlNum = new TRadioGroup(QString(), panCondition);
    ControlNum->setObjectName(QStringLiteral("ControlNum"));
    ControlNum->setItems({QStringLiteral("控制"), QStringLiteral("不控制")});
    ControlNum->setItemIndex(0);
    ControlNumLabel = new QLabel(QStringLiteral("转入数量控制:"), panCondition);
    rows->addRow(ControlNumLabel, ControlNum);
    // Index 0 is "控制". The first index is set before this connection is made, so ControlQuantity
    // keeps its initial true until the user changes the choice.
    connect(ControlNum, &TRadioGroup::itemIndexChanged, this, [this](int index) { ControlQuantity = index == 0; });
    connect(FQWholePrdNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { ChooseKit(FQWholePrdNo->Value()); });
}

void TTBC003ImportDlg::FormCreate()
{
    TvqImportDialog::FormCreate();
    // The range starts as the current month up to today: opened on 17 March it reads 1 March to 17
    // March.
    const QDate today = BusinessClock::currentDate();
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    ControlQuantity = true;
    if (TADOConnection* connection = DataConnection()) {
        m_departments.SetConnection(connection);
        m_departments.SetCommandText(QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
        m_departments.Open();
        cbbdpt->LoadFromDataSet(m_departments);
    }
}

void TTBC003ImportDlg::RegisterQueryControls()
{
    AddQueryLookUp(QComNo, qkCompany);
    AddQueryTree(cbbdpt, qkDept);
    AddQueryLookUp(cbbemp, qkEmp);
}

void TTBC003ImportDlg::RegisterQueryFields()
{
    AddQueryField(qkCompany, QStringLiteral("ComNo"));
    AddQueryField(qkDept, QStringLiteral("DeptNo"));
    AddQueryField(qkEmp, QStringLiteral("EmpNo"));
}

// Only result 2 is held back while the days are reversed; any other result is returned at once,
// whatever the days say.
int TTBC003ImportDlg::ShowConditionDialog()
{
    for (;;) {
        const int r = TvqImportDialog::ShowConditionDialog();
        if (r != 2 || !reversed(dtFrom, dtTo)) return r;
        MessageBox(this, ReversedDays, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// The result always carries the source kind. A typed bill number replaces the other typed
// conditions, so an order is found even outside the chosen days or company.
TSqlCondition TTBC003ImportDlg::GetWhereParams()
{
    // Padding to seven keeps every names[0] to names[6] below in range: two names given get five
    // "null" entries. An empty ConditionFields leaves all seven unused.
    QStringList names = ConditionFields.split(u',');
    while (names.size() < 7) names << QStringLiteral("null");
    for (QString& name : names) name = name.trimmed();
    const auto used = [&names](int at) { return names[at].compare(u"null", Qt::CaseInsensitive) != 0 && !names[at].isEmpty(); };
    // Field names are the caller's, never typed: each must be a plain name.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    // The names go into the SQL as text, while typed values are handed over through value(). A
    // qualified name such as M.ComNo passes, one with a blank or a quote throws before any SQL is
    // built.
    for (int i = 0; i < 7; ++i)
        if (used(i) && !plain.match(names[i]).hasMatch()) throw Exception(QStringLiteral("无效的字段名：“%1”").arg(names[i]));
    TSqlCondition c(QStringLiteral("SoC"));
    // The neutral first term lets every later term start with AND, whichever of them are present.
    c.sql(QStringLiteral("1=1"));
    if (const QString number = edtBillNO->text().trimmed(); !number.isEmpty() && used(0)) {
        c.sql(QStringLiteral(" AND ") + names[0] + QStringLiteral(" LIKE ")).value(LikeContainsPattern(number)).sql(QStringLiteral(" ESCAPE '\\'"));
    } else {
        // This method is public and can be called without the dialog loop, so the days are checked
        // here too.
        if (reversed(dtFrom, dtTo)) throw Exception(ReversedDays);
        // Each bound is added on its own. 1 March to 31 March becomes >= 1 March and < 1 April, so
        // a row stamped 31 March 15:00 is still found.
        if (used(1) && !dtFrom->isEmpty())
            c.sql(QStringLiteral(" AND ") + names[1] + QStringLiteral(" >= ")).value(Variant(DateTime::fromQDate(dtFrom->date())));
        // The "to" day ends where the next one begins.
        if (used(1) && !dtTo->isEmpty())
            c.sql(QStringLiteral(" AND ") + names[1] + QStringLiteral(" < ")).value(Variant(DateTime::fromQDate(dtTo->date().addDays(1))));
        if (const QString company = QComNo->Value().trimmed(); used(2) && !company.isEmpty())
            c.sql(QStringLiteral(" AND ") + names[2] + QStringLiteral(" = ")).value(company);
        if (const QString departments = cbbdpt->GetCondition(); used(3) && !departments.isEmpty())
            c.sql(QStringLiteral(" AND ") + names[3] + QStringLiteral(" IN (SELECT DeptNo FROM TAF066 WHERE ") + departments + QStringLiteral(")"));
        if (const QString employee = cbbemp->Value().trimmed(); used(4) && !employee.isEmpty())
            c.sql(QStringLiteral(" AND ") + names[4] + QStringLiteral(" = ")).value(employee);
        if (const QString customer = cbbcust->Value().trimmed(); used(5) && !customer.isEmpty())
            c.sql(QStringLiteral(" AND ") + names[5] + QStringLiteral(" = ")).value(customer);
        if (const QString contract = ContractNo->text().trimmed(); used(6) && !contract.isEmpty())
            c.sql(QStringLiteral(" AND ") + names[6] + QStringLiteral(" = ")).value(contract);
    }
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(SourceBlKindNo().isEmpty() ? GetDefaultSourceBlKindNo() : SourceBlKindNo());
    // The term names the alias VI, so the query that receives this condition for purchase-order
    // lines must define it.
    if (ordersPurchase() && ControlQuantity) c.sql(QStringLiteral(" AND VI.MAINSum > 0"));
    return c;
}

// The column is tested as well as the switch, because the filter and CanImportRow both name
// AddupNum and details without it could not be filtered on it.
bool TTBC003ImportDlg::controlled() const { return ControlQuantity && ImportDetailEx.Active() && ImportDetailEx.FindField(QStringLiteral("AddupNum")); }

void TTBC003ImportDlg::RebuildDetailCopy()
{
    TvqImportDialog::RebuildDetailCopy();
    if (ImportDetailEx.Active() && ImportDetailEx.FindField(QStringLiteral("RowMark"))) ImportDetailEx.SetSort(QStringLiteral("RowMark"));
    // The kits the rows belong to, and none chosen: every row.
    QStringList kits;
    // Kits are gathered trimmed and once each, and rows without a kit add nothing.
    if (const TField* kit = ImportDetail.FindField(QStringLiteral("WholePrdNo")); kit && ImportDetail.Active())
        for (ImportDetail.First(); !ImportDetail.Eof(); ImportDetail.Next())
            if (const QString k = kit->AsString().trimmed(); !k.isEmpty() && !kits.contains(k)) kits << k;
    QStringList terms;
    for (const QString& k : kits) terms << QStringLiteral("ID=") + sql::quotedLiteral(k);
    {
        // Clearing the value would otherwise raise VQOnChange and run ChooseKit, which changes the
        // ticks, in the middle of the rebuild.
        const QSignalBlocker quiet(FQWholePrdNo);
        FQWholePrdNo->SetValue(QString());
        // Two kits give two ID terms joined by "or". Without kits the filter asks for a blank ID,
        // so that the lookup is not left open to kits these rows do not have.
        FQWholePrdNo->setFilter(terms.isEmpty() ? QStringLiteral("ID=' '") : terms.join(QStringLiteral(" or ")));
        FQWholePrdNo->setFiltered(true);
    }
    // Cleared before SetSelectIndex below, since GetSelectFilter would otherwise still narrow the
    // new rows to the old kit.
    m_kit.clear();
    ControlNum->setVisible(ordersPurchase());
    ControlNumLabel->setVisible(ordersPurchase());
    SetSelectIndex(SelectIndex());
}

// Terms are added only when they apply. With nothing from the base class, quantity control on and
// kit K1 chosen, the filter asks for AddupNum > 0 and WholePrdNo equal to K1.
QString TTBC003ImportDlg::GetSelectFilter() const
{
    QStringList terms;
    if (const QString chosen = TvqImportDialog::GetSelectFilter(); !chosen.isEmpty()) terms << chosen;
    if (controlled()) terms << QStringLiteral("AddupNum > 0");
    if (!m_kit.isEmpty()) terms << QStringLiteral("WholePrdNo = ") + sql::quotedLiteral(m_kit);
    return terms.join(QStringLiteral(" AND "));
}

void TTBC003ImportDlg::ChooseKit(const QString& kit)
{
    if (!ImportDetailEx.Active()) return;
    // Exactly the rows of the kit are ticked; "all" ticks every row.
    const auto tickShown = [this](bool on) {
        // ToggleCurrentRow flips the tick, so it is called only on rows whose tick differs from
        // the wanted state.
        for (ImportDetailEx.First(); !ImportDetailEx.Eof(); ImportDetailEx.Next())
            if (ImportDetailEx.FieldByName(CheckField).AsBoolean() != on) ToggleCurrentRow();
    };
    // The order matters: ticks are taken off while the old kit's rows are still shown, then the
    // kit changes and the filter is set anew, then the rows now shown are ticked. Changing the kit
    // first would leave ticks on rows that the new filter hides.
    tickShown(false);
    m_kit = kit.trimmed();
    SetSelectIndex(SelectIndex());
    tickShown(true);
    ImportDetailEx.First();
}

bool TTBC003ImportDlg::CanImportRow(TDataSet& sourceRow, TDataSet& target)
{
    if (!TvqImportDialog::CanImportRow(sourceRow, target)) return false;
    // A row hidden by the quantity control or the kit is not taken, ticked or not.
    if (controlled() && sourceRow.FieldByName(QStringLiteral("AddupNum")).AsFloat() <= 0) return false;
    // m_kit was trimmed when it was chosen, so the row's value is trimmed before the comparison.
    if (!m_kit.isEmpty() && sourceRow.FieldByName(QStringLiteral("WholePrdNo")).AsString().trimmed() != m_kit) return false;
    // Purchase-order lines carry their quantity in MainNum1, the others in Num. A row without that
    // column is refused just like one with zero or less.
    const TField* num = sourceRow.FindField(ordersPurchase() ? QStringLiteral("MainNum1") : QStringLiteral("Num"));
    return num && num->AsFloat() > 0;
}

} // namespace orvia
