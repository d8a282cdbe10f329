/*
 * Appends a submission choice to the query key of the base window, so the index the user picks
 * travels with the key for as long as narrows() allows it.
 */
#include "modules/expenses/claims/TTCA004MyBillQueryFrm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::expenses {

TTCA004MyBillQueryFrm::TTCA004MyBillQueryFrm(QWidget* parent) : TVQMyBillQueryFrm(parent)
{
    setObjectName(QStringLiteral("TTCA004MyBillQueryFrm"));
    auto* row = new QHBoxLayout;
    m_label = new QLabel(QStringLiteral("提交状态:"), ClientArea());
    m_label->setObjectName(QStringLiteral("QRefLabel"));
    m_submission = new QComboBox(ClientArea());
    m_submission->setObjectName(QStringLiteral("QRefRadioGroup"));
    m_submission->addItems({QStringLiteral("全部"), QStringLiteral("已提交"), QStringLiteral("待提交")});
    row->addWidget(m_label);
    row->addWidget(m_submission);
    row->addStretch();
    if (auto* column = qobject_cast<QBoxLayout*>(ClientArea()->layout())) column->addLayout(row);
    else new QHBoxLayout(ClientArea());
}

bool TTCA004MyBillQueryFrm::narrows() const
{
    const QString group = ChosenGroup();
    // isHidden() asks about the box itself, so one taken away by SetSubmitModeVisible(false) does
    // not narrow.
    return !m_submission->isHidden() && group != u"待审的" && group != u"已审的";
}

QString TTCA004MyBillQueryFrm::GetQueryKey() const
{
    const QString key = TVQMyBillQueryFrm::GetQueryKey();
    // Example: base key "a,b,c,d,e" with "待提交" chosen becomes "a,b,c,d,e,2".
    return narrows() ? key + u',' + QString::number(m_submission->currentIndex()) : key;
}

void TTCA004MyBillQueryFrm::SetSubmitModeVisible(bool visible)
{
    // Back to "全部", so an earlier choice does not return when the box is shown again.
    if (!visible) m_submission->setCurrentIndex(0);
    m_label->setVisible(visible);
    m_submission->setVisible(visible);
}

} // namespace orvia::modules::expenses
