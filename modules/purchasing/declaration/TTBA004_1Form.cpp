/*
 * Lists the purchase invoices under a strip of filters above the result grid and opens the
 * declaration picker from there. The constructor builds the strip and fills its days from the
 * server's clock; the first FormShow runs the first query, and from then on a changed filter reads
 * the list again. RefreshDeclareList hands the text of GetQueryCondition to Query and updates the
 * count, and Declare ends with it, so the grid shows what the picker changed.
 */
#include "modules/purchasing/declaration/TTBA004_1Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/declaration/TTBA004_DeclareFrom.h"
#include "modules/purchasing/invoices/TTBA004Form.h"
#include "modules/purchasing/invoices/TTBA004InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::purchasing {

// Everything but the bill kind comes from the invoice form's descriptor, so a change made there
// reaches this form too.
TBillFormDescriptor TTBA004_1Form::Describe()
{
    TBillFormDescriptor d = TTBA004Form::Describe();
    d.BillKind = QStringLiteral("TBA004_1");
    return d;
}

TTBA004_1Form::TTBA004_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA004_1Form"));
    setWindowTitle(QStringLiteral("采购发票申报管理"));
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("panDeclare"));
    auto* line = new QHBoxLayout(strip);
    const auto lookup = [strip, line](const char* caption, const char* name, const char* code) {
        line->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        auto* combo = new TvqLookUpComboBox2(strip);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        line->addWidget(combo);
        return combo;
    };
    const auto day = [strip, line](const char* caption, const char* name, const char* format) {
        line->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        auto* edit = new TDateEdit(strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QString::fromLatin1(format));
        line->addWidget(edit);
        return edit;
    };
    m_company = lookup("公司:", "FComNo", "TAF022");
    m_type = lookup("发票类型:", "qInvTypeNo", "TAS022");
    m_from = day("开票日期:", "qMakeOutDtFrom", "yyyy-MM-dd");
    m_to = day("到", "qMakeOutDtTo", "yyyy-MM-dd");
    m_month = day("申报年月:", "QDeclareYearMonth", "yyyy-MM");
    line->addWidget(new QLabel(QStringLiteral("申报状态:"), strip));
    m_state = new QComboBox(strip);
    m_state->setObjectName(QStringLiteral("QDeclareState"));
    m_state->addItems({QStringLiteral("全部"), QStringLiteral("已申报"), QStringLiteral("未申报")});
    line->addWidget(m_state);
    m_count = new QLabel(strip);
    m_count->setObjectName(QStringLiteral("LabCount"));
    line->addWidget(m_count);
    auto* declare = new QPushButton(QStringLiteral("申报"), strip);
    declare->setObjectName(QStringLiteral("btnDeclare"));
    line->addWidget(declare);
    line->addStretch(1);
    // The strip goes above the grid only if the grid's parent is laid out by a box layout; with
    // another layout it is not inserted anywhere.
    if (ResultGrid() && ResultGrid()->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout())) box->insertWidget(0, strip);
    TAction* act = ActionList()->addAction(QStringLiteral("ActDeclare"), QStringLiteral("申报"));
    act->OnExecute = [this](TAction*) { Declare(); };
    // The button goes through the action, so both ways of starting end in Declare.
    connect(declare, &QPushButton::clicked, act, [act] { act->Execute(); });
    // A new filter reads the list again while it is browsed.
    const auto reread = [this] {
        // Until the first show m_listed is false, so filters set earlier start no query. In other
        // form states, such as while a bill is being entered, the list stays as it is.
        if (m_listed && (GetFormState() == FormStates::Browse || GetFormState() == FormStates::NoBill)) RefreshDeclareList();
    };
    for (TvqLookUpComboBox2* c : {m_company, m_type}) connect(c, &TvqLookUpComboBox2::VQOnChange, this, reread);
    connect(m_state, &QComboBox::currentIndexChanged, this, reread);
    for (TDateEdit* e : {m_from, m_to, m_month}) connect(e, &TDateEdit::editingFinished, this, reread);
    // This month's invoices, declared this month or not yet.
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date();
    // Opened on 14 May, the list starts with invoices of 1 to 14 May and the declaration month
    // May.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    m_month->setDate(today);
}

std::unique_ptr<TRule> TTBA004_1Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTBA004InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult, QStringLiteral("TBA004_1"));
}

void TTBA004_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Only the first show queries; showing the form again keeps the list as it was.
    if (m_listed) return;
    m_listed = true;
    RefreshDeclareList();
}

TSqlCondition TTBA004_1Form::GetQueryCondition() const
{
    TSqlCondition c;
    // An always-true start lets the state terms below begin with AND even when no other filter is
    // set.
    c.sql(QStringLiteral("1=1"));
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_company);
    AddChoiceTerm(c, QStringLiteral("InvTypeNo"), m_type);
    AddDayRangeTerm(c, QStringLiteral("MakeOutDt"), m_from, m_to);
    // The month as the days from its first to the first of the next.
    const bool month = !m_month->isEmpty();
    // Without a month this date is invalid, which does no harm because inMonth is called only
    // where month is true.
    const QDate first = month ? QDate(m_month->date().year(), m_month->date().month(), 1) : QDate();
    // The upper bound is exclusive, so a time on the month's last day still counts. December 2024
    // gives >= 2024-12-01 and < 2025-01-01, as addMonths carries the year.
    const auto inMonth = [&c, &first] {
        c.sql(QStringLiteral("DeclareYearMonth >= ")).value(Variant(DateTime::fromQDate(first)));
        c.sql(QStringLiteral(" AND DeclareYearMonth < ")).value(Variant(DateTime::fromQDate(first.addMonths(1))));
    };
    // The cases follow the order in which the constructor adds the items: 1 is 已申报, 2 is 未申报, and
    // 全部 falls to the default. Reordering the items means changing the cases too.
    switch (m_state->currentIndex()) {
    case 1:
        c.sql(QStringLiteral(" AND DeclareYearMonth IS NOT NULL"));
        if (month) {
            c.sql(QStringLiteral(" AND "));
            inMonth();
        }
        break;
    // The month is ignored here, because an undeclared invoice has no month to compare.
    case 2: c.sql(QStringLiteral(" AND DeclareYearMonth IS NULL")); break;
    default:
        if (month) {
            // With 全部 a chosen month still keeps the undeclared invoices and drops only those
            // declared for other months. The outer brackets hold the OR together; without them it
            // would let rows past the company, type and day terms.
            c.sql(QStringLiteral(" AND (DeclareYearMonth IS NULL OR ("));
            inMonth();
            c.sql(QStringLiteral("))"));
        }
        break;
    }
    return c;
}

void TTBA004_1Form::RefreshDeclareList()
{
    Query(GetQueryCondition().LiteralText());
    // A list that is not open counts as 0 records.
    m_count->setText(QStringLiteral("（全部记录数为：%1）").arg(datasetResult.Active() ? datasetResult.RecordCount() : 0));
}

void TTBA004_1Form::Declare()
{
    if (!DataModule()) return;
    TTBA004_DeclareFrom picker;
    picker.setDataModule(DataModule());
    picker.Company = m_company->Value().trimmed();
    // This month's invoice days, and the month chosen here.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).toQDateTime().date();
    picker.MakeOutFrom()->setDate(QDate(today.year(), today.month(), 1));
    // The picker's range runs to the month's last day, unlike the list's own, which starts out
    // ending today: in June it is 1 to 30.
    picker.MakeOutTo()->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    if (!m_month->isEmpty()) picker.DeclareMonth()->setDate(m_month->date());
    // Company, days and month are set by now, so Initialize starts from them.
    picker.Initialize();
    // A caller that sets runPicker handles the picker itself, without the modal dialog. The result
    // of either way is not looked at: the list is read again even if the picker was cancelled.
    if (runPicker) runPicker(picker);
    else picker.ShowModal();
    RefreshDeclareList();
}

} // namespace orvia::modules::purchasing
