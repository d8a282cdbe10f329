#include "framework/forms/input/TAffirmNotion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TAffirmNotion::TAffirmNotion(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("AffirmNotion"));
    setWindowTitle(QStringLiteral("批复意见录入"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_bills = new QLabel(ClientArea());
    m_bills->setObjectName(QStringLiteral("labBills"));
    m_bills->setWordWrap(true);
    layout->addWidget(m_bills);
    m_notion = new QPlainTextEdit(ClientArea());
    m_notion->setObjectName(QStringLiteral("memNotion"));
    layout->addWidget(m_notion);
    m_agreeButton = AddButton(QStringLiteral("BtExmaAgree"), QStringLiteral("同意"));
    m_editAgreeButton = AddButton(QStringLiteral("BtExmaEditAgree"), QStringLiteral("修改且同意"));
    m_disagreeButton = AddButton(QStringLiteral("BtExmaDisagree"), QStringLiteral("不同意"));
    m_confirmButton = AddButton(QStringLiteral("BtExmaConfirm"), QStringLiteral("确认"));
    QPushButton* cancel = AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(m_agreeButton, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(m_editAgreeButton, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(m_disagreeButton, &QPushButton::clicked, this, [this] { Answer(false); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        setModalResult(mrCancel);
        close();
    });
    SetAnswerMode(1);
}

void TAffirmNotion::SetAnswerMode(int mode)
{
    m_agreeButton->setVisible(mode == 1);
    m_disagreeButton->setVisible(mode == 1);
    m_confirmButton->setVisible(mode == 0);
    if (mode == 0) m_editAgreeButton->setVisible(false);
}

void TAffirmNotion::HideEditAgree(bool hide) { m_editAgreeButton->setVisible(!hide); }

void TAffirmNotion::SetBills(const QString& kind, const QString& bills) { m_bills->setText(kind + QStringLiteral("：") + bills); }

QString TAffirmNotion::Notion() const { return m_notion->toPlainText().trimmed(); }

void TAffirmNotion::Answer(bool agree)
{
    m_agree = agree;
    setModalResult(mrOk);
    close();
}

} // namespace orvia
