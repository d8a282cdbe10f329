#include "framework/forms/TLoginHintDlg.h"

#include "framework/data/datamodules/ConfigTexts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A label whose click toggles the box beside it.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

} // namespace

TLoginHintDlg::TLoginHintDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("LoginHintDlg"));
    setCaption(QStringLiteral("产品切换"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* box = new QVBoxLayout(ClientArea());
    auto* scroll = new QScrollArea(ClientArea());
    scroll->setWidgetResizable(true);
    auto* white = new QWidget(scroll);
    white->setAutoFillBackground(true);
    QPalette p = white->palette();
    p.setColor(QPalette::Window, Qt::white);
    white->setPalette(p);
    auto* texts = new QVBoxLayout(white);
    HintLabel = new QLabel(white);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    AskLabel = new QLabel(white);
    AskLabel->setObjectName(QStringLiteral("AskLabel"));
    AskLabel->setWordWrap(true);
    texts->addWidget(HintLabel);
    texts->addWidget(AskLabel);
    texts->addStretch(1);
    scroll->setWidget(white);
    box->addWidget(scroll);

    CheckBoxNext = new QCheckBox(panButton());
    CheckBoxNext->setObjectName(QStringLiteral("CheckBoxNext"));
    CheckBoxNext->setFixedSize(13, 13);
    LabelNext = new ClickLabel(QStringLiteral("下次登录不再进行产品切换"), panButton(), [this] { LabelNextClick(); });
    LabelNext->setObjectName(QStringLiteral("LabelNext"));
    if (auto* row = qobject_cast<QHBoxLayout*>(panButton()->layout())) {
        row->insertWidget(0, LabelNext);
        row->insertWidget(0, CheckBoxNext);
    }
    BitOK = AddButton(QStringLiteral("BitOK"), QStringLiteral("是"));
    btnCancel()->setText(QStringLiteral("否"));
    connect(BitOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(CheckBoxNext, &QCheckBox::clicked, this, [this] { CheckBoxNextClick(); });
}

int TLoginHintDlg::ShowHint(const QString& caption, const QString& hint, const QString& ask)
{
    setCaption(caption);
    if (!hint.isEmpty()) {
        HintLabel->setText(hint);
        AskLabel->setText(ask);
    } else {
        HintLabel->setText(ask);
        AskLabel->clear();
    }
    return ShowModal();
}

void TLoginHintDlg::LabelNextClick()
{
    CheckBoxNext->setChecked(!CheckBoxNext->isChecked());
    CheckBoxNextClick();
}

void TLoginHintDlg::CheckBoxNextClick()
{
    if (CheckBoxNext->isHidden()) return;
    SaveSysCfgText(QStringLiteral("IFShowSysSTART"), CheckBoxNext->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
                   QStringLiteral("0或空表示下次登录不显示，1表示下次登录时显示"), 2);
}

} // namespace orvia
