#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"

#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QTabBar>

namespace orvia::modules::ledger {

TBillFormDescriptor TTCC001Check_AcountForm::Describe()
{
    TBillFormDescriptor d = TTCC001Form::Describe();
    d.BillKind = QStringLiteral("TCC001_3");
    return d;
}

TTCC001Check_AcountForm::TTCC001Check_AcountForm(QWidget* parent) : TTCC001Form(Describe(), parent)
{
    setObjectName(QStringLiteral("TCC001Check_AcountForm"));
    setWindowTitle(QStringLiteral("凭证处理"));
    const struct {
        const char* name; const char* caption; int mode;
    } operations[] = {{"actReCheck", "复核", VoucherModes::Check},
                      {"actCancelReCheck", "取消复核", VoucherModes::CancelCheck},
                      {"ActAcount", "记账", VoucherModes::Post},
                      {"ActUnAcount", "取消记账", VoucherModes::CancelPost}};
    for (const auto& o : operations)
        ActionList()->addAction(QString::fromLatin1(o.name), QString::fromUtf8(o.caption))->OnExecute = [this, mode = o.mode](TAction*) {
            RunStateOperation(mode);
        };
    m_states = new QTabBar(this);
    m_states->setObjectName(QStringLiteral("TabControl3"));
    for (const char* tab : {"全部", "未复核", "未记账", "已记账"}) m_states->addTab(QString::fromUtf8(tab));
    if (TDBGrid* list = ResultGrid(); list && list->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) box->insertWidget(box->indexOf(list), m_states);
    connect(m_states, &QTabBar::currentChanged, this, [this] {
        // Not while a voucher is being entered.
        if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) {
            const TSqlCondition condition = GetStartCondition();
            RunQuery(condition.isEmpty() ? TSqlCondition().sql(QStringLiteral("1=1")) : condition, false, true);
        }
    });
    // Carries the check right only.
    ActionList()->addAction(QStringLiteral("ActVoucherCheck"), QStringLiteral("凭证复核"))->setVisible(false);
}

TSqlCondition TTCC001Check_AcountForm::GetStartCondition() const
{
    TSqlCondition condition = TTCC001Form::GetStartCondition();
    static const QString checked = QStringLiteral("(CheckManNo IS NOT NULL AND CheckManNo <> '')");
    static const QString posted = QStringLiteral("(EnterManNo IS NOT NULL AND EnterManNo <> '')");
    QString state;
    switch (m_states ? m_states->currentIndex() : 0) {
    case 1: state = QStringLiteral("NOT ") + checked; break;
    case 2: state = checked + QStringLiteral(" AND NOT ") + posted; break;
    case 3: state = posted; break;
    default: return condition;
    }
    if (!condition.isEmpty()) condition.sql(QStringLiteral(" AND "));
    condition.sql(state);
    return condition;
}

QStringList TTCC001Check_AcountForm::ChosenVouchers()
{
    QStringList ids;
    for (QString key : GetOperateKeys().split(u',', Qt::SkipEmptyParts)) {
        key = key.trimmed().remove(u'\'');
        if (!key.isEmpty()) ids << key;
    }
    return ids;
}

bool TTCC001Check_AcountForm::RunStateOperation(int mode)
{
    TTCC001Rule* rule = VoucherRule();
    if (!rule) return false;
    const QStringList ids = ChosenVouchers();
    if (ids.isEmpty()) return true;
    bool done = true;
    try {
        rule->SetVoucherIDs(ids);
        rule->SaveBill(mode);
    } catch (const std::exception& e) {
        const QString prefix = mode == VoucherModes::Check         ? QStringLiteral("复核不成功。\r\n")
                               : mode == VoucherModes::Post        ? QStringLiteral("记账不成功。\r\n")
                               : mode == VoucherModes::CancelPost ? QStringLiteral("取消记账不成功。\r\n")
                                                                    : QStringLiteral("取消复核不成功。\r\n");
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(GetMessageParent(), prefix + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        done = false;
    }
    rule->SetVoucherIDs({});
    // The rows of the vouchers taken show their state as stored now.
    RefreshResultRows(ids.join(u','), QStringLiteral("VoucherID"));
    Marks().ClearTicks();
    return done;
}

} // namespace orvia::modules::ledger
