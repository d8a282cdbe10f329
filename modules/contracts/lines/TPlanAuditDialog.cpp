#include "modules/contracts/lines/TPlanAuditDialog.h"

#include "platform/core/DateTime.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace orvia::modules::contracts {

TPlanAuditDialog::TPlanAuditDialog(const QString& amountCaption, const QString& dayCaption, bool positiveAmount, QWidget* parent)
    : QDialog(parent), m_positive(positiveAmount)
{
    setObjectName(QStringLiteral("PlanAuditDialog"));
    setWindowTitle(QStringLiteral("审定窗"));
    resize(310, 180);
    auto* form = new QFormLayout(this);
    Amount = new QLineEdit(this);
    Amount->setObjectName(QStringLiteral("Sum"));
    Day = new QLineEdit(this);
    Day->setObjectName(QStringLiteral("MustGathPayDt"));
    Day->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    form->addRow(amountCaption, Amount);
    form->addRow(dayCaption, Day);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Currency amount;
        Variant day;
        if (Confirmed(amount, day)) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TPlanAuditDialog::SetValues(const Currency& amount, const Variant& day)
{
    Amount->setText(amount.toString());
    const QDate date = day.isNull() || day.isEmpty() ? QDate() : day.toDateTime().toQDateTime(Qt::UTC).date();
    Day->setText(date.isValid() ? date.toString(u"yyyy-MM-dd") : QString());
}

bool TPlanAuditDialog::Confirmed(Currency& amount, Variant& day)
{
    const auto tell = [this](const QString& text) {
        messageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    const std::optional<Currency> typed = Currency::parse(Amount->text().trimmed());
    if (!typed || (m_positive && !(*typed > Currency()))) return tell(QStringLiteral("付款金额必须大于0"));
    const QDate date = QDate::fromString(Day->text().trimmed(), u"yyyy-MM-dd");
    if (!date.isValid()) return tell(QStringLiteral("付款日期不能为空!"));
    amount = *typed;
    day = Variant(DateTime::fromQDate(date));
    return true;
}

bool RunPlanAuditDialog(TPlanAuditDialog& window, const std::function<int(TPlanAuditDialog&)>& run, Variant& amount, Variant& day)
{
    Currency confirmed;
    if (run) {
        if (run(window) != QDialog::Accepted || !window.Confirmed(confirmed, day)) return false;
    } else if (window.exec() != QDialog::Accepted || !window.Confirmed(confirmed, day)) {
        return false;
    }
    amount = Variant(confirmed);
    return true;
}

} // namespace orvia::modules::contracts
