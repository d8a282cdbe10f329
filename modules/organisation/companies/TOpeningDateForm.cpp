/*
 * Serves eight forms from one table, each entry naming the single TAF022 column its form may save
 * and the captions around it. Describe turns the entry into the save's column list, the
 * constructor builds the edit for that column, and CreateRule tells the rule which date it deals
 * with. An edit or a cancel goes through mayChange, which asks the rule for a reason to refuse and
 * shows it. The Taxrate entry skips these date checks and is held below 1 in CheckBeforePost
 * instead.
 */
#include "modules/organisation/companies/TOpeningDateForm.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/companies/TTAF022Rule.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::organisation {

const std::vector<TOpeningDateMember>& OpeningDateMembers()
{
    // Built once and kept for the whole run: each form holds a reference to its entry and
    // FindOpeningDateMember returns pointers into this vector, so it must not be changed or
    // rebuilt.
    static const std::vector<TOpeningDateMember> members = {
        {"TAF022_1", "业务开账设置", "StartAccountDt", "业务开账日期", "开账", "取消开账"},
        {"TAF022_2", "资金开帐设置", "MoneyStartAccountDt", "资金开账日期", "开帐", "取消开帐"},
        {"TAF022_3", "往来开账设置", "CAStartAccountDt", "往来开账日期", "开账", "取消开账"},
        {"TAF022_4", "总账开账设置", "TotalStartAccountDt", "总账开账日期", "开账", "取消开账"},
        {"TAF022_5", "支出开账设置", "PayoutStartAccountDt", "支出开账日期", "开账", "取消开账"},
        {"TAF022_6", "生产开账设置", "ProduceStartAccountDt", "生产开账日期", "开账", "取消开账"},
        {"TAF022_7", "资产开账设置", "BankrollStartAccountDt", "资产开账日期", "开账", "取消开账"},
        {"TAF022_8", "公司税率设置", "Taxrate", "税率", "修改", ""},
    };
    return members;
}

// Letter case is ignored, so "taf022_8" finds the tax-rate entry; an unknown code gives nullptr.
const TOpeningDateMember* FindOpeningDateMember(QStringView code)
{
    for (const TOpeningDateMember& m : OpeningDateMembers())
        if (code.compare(QLatin1String(m.code), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

// Static because the constructor calls it for the base class, before m_member is bound.
TBillFormDescriptor TOpeningDateForm::Describe(const TOpeningDateMember& m)
{
    TBillFormDescriptor d;
    d.BillKind = QString::fromLatin1(m.code);
    d.KeyField = d.BillNoField = QStringLiteral("ComNo");
    // A save writes the member's column and nothing else.
    d.Master = {QStringLiteral("TAF022"), QStringLiteral("SELECT * FROM TAF022"), QString::fromLatin1(m.column), QStringLiteral("ComCode")};
    d.Result = {QStringLiteral("VAF022"), QStringLiteral("SELECT * FROM VAF022"), {}, QStringLiteral("ComCode")};
    return d;
}

TOpeningDateForm::TOpeningDateForm(const TOpeningDateMember& m, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(m), parent), m_member(m)
{
    setObjectName(QString::fromLatin1(m.code) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(m.caption));
    MasterEdit(QStringLiteral("ComNm"), QStringLiteral("公司名称"))->setReadOnly(true);
    MasterEdit(QString::fromLatin1(m.column), QString::fromUtf8(m.label));
    if (TAction* edit = Action(QStringLiteral("actEdit"))) edit->setText(QString::fromUtf8(m.setCaption));
    // A tax rate has no opening to cancel: its cancelCaption is empty and ActCancelOpening stays
    // null.
    if (!IsTaxRate()) {
        ActCancelOpening = ActionList()->addAction(QStringLiteral("ActCancelOpening"), QString::fromUtf8(m.cancelCaption), 203);
        ActCancelOpening->OnExecute = [this](TAction*) { CancelOpening(); };
    }
    TConditionPanel conditions(panCondition());
    QComNm = conditions.Edit(QStringLiteral("QComNm"), QStringLiteral("公司名称:"));
    QComCode = conditions.Edit(QStringLiteral("QComCode"), QStringLiteral("公司助记码:"));
}

// Goes through QByteArray to compare the text; == on the bare const char* would compare addresses.
bool TOpeningDateForm::IsTaxRate() const { return QByteArray(m_member.column) == "Taxrate"; }

TTAF022Rule* TOpeningDateForm::rule() const { return static_cast<TTAF022Rule*>(GetRule()); }

std::unique_ptr<TRule> TOpeningDateForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto r = std::make_unique<TTAF022Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // Only the date forms name a check kind and a required date; the tax-rate form leaves both at
    // the rule's own defaults.
    if (!IsTaxRate()) {
        r->CheckKind = QStringLiteral("StartAccount");
        r->RequiredDateFields = QString::fromLatin1(m_member.column);
    }
    return r;
}

void TOpeningDateForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    for (const char* hidden : {"actAppend", "actAppendButton", "actDelete", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    // The condition 1=1 lists all companies at the first show; a list already open is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TOpeningDateForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VAF022"));
}

TSqlCondition TOpeningDateForm::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("ComNm"), QStringLiteral("like"), QStringLiteral("QComNm")},
                                                 {QStringLiteral("ComCode"), QStringLiteral("like"), QStringLiteral("QComCode")}});
}

// True also when there is nothing to check: the tax-rate form, a closed list or an empty one.
// Callers that need a current company must test for it themselves, as CancelOpening does.
bool TOpeningDateForm::mayChange(bool cancelling)
{
    if (IsTaxRate() || !datasetResult.Active() || datasetResult.IsEmpty()) return true;
    const QString comNo = datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const QString reason = rule()->OpeningRefusal(comNo, QString::fromLatin1(m_member.code), cancelling);
    if (reason.isEmpty() || reason == u"assets") return true; // the assets are the cancel's own check
    MessageBox(this, OpeningRefusalText(reason, cancelling), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// A reason other than "closed", "stock" or "balances" falls through to the business-data text, so
// a new reason of the rule needs its own line here.
QString OpeningRefusalText(const QString& reason, bool cancelling)
{
    const QString tail = cancelling ? QStringLiteral("不能取消开账。") : QStringLiteral("不能修改开账日期。");
    if (reason == u"closed") return QStringLiteral("该公司已经结账，") + tail;
    if (reason == u"stock") return QStringLiteral("该公司已在\"期初存货表\"或者\"月成本结存表\"有数据录入，") + tail;
    if (reason == u"balances") return QStringLiteral("该公司已录入期初数据，") + tail;
    return QStringLiteral("该公司已存在业务数据，") + tail;
}

// The rule is asked only after the base class has agreed to the edit.
bool TOpeningDateForm::FormEditBefore()
{
    return TvqBaseCustomizeTableForm::FormEditBefore() && mayChange(false);
}

bool TOpeningDateForm::CheckBeforePost()
{
    if (!IsTaxRate()) return true;
    const TField& rate = datasetMaster.FieldByName(QStringLiteral("Taxrate"));
    // The rate is a fraction: 0.13 passes, while 1 or a percentage typed as 13 is refused. An
    // empty rate passes.
    if (!rate.IsNull() && rate.AsFloat() >= 1.0) {
        MessageBox(this, QStringLiteral("公司税率必须小于 1.00 ！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void TOpeningDateForm::CancelOpening()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !mayChange(true)) return;
    // The rule works on datasetMaster, so the current company is reloaded there before its date is
    // cleared.
    ReloadCurrentBill();
    try {
        rule()->CancelOpening(QString::fromLatin1(m_member.column));
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    // Runs after a failure too, so the list is read again whatever became of the cancel.
    Refresh();
}

} // namespace orvia::modules::organisation
