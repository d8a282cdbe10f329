#include "platform/ui/TitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace orvia {

TTitlePanel::TTitlePanel(QWidget* form) : QWidget(form)
{
    setObjectName("TitlePanel");
    setFixedHeight(22);
    QFont f = font();
    f.setBold(true);
    setFont(f);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 2, 0);
    row->setSpacing(0);
    auto makeLabel = [this](const char* name, const char* colour) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
        return l;
    };
    m_caption = makeLabel("CaptionLabel", "white");
    m_subCaption = makeLabel("SubCaptionLabel", "yellow");
    m_note = makeLabel("NoteLabel", "#c0c0c0");
    m_hint = makeLabel("HintLabel", "yellow");
    m_hint->setAlignment(Qt::AlignCenter);
    row->addWidget(m_caption);
    row->addSpacing(10);
    row->addWidget(m_subCaption);
    row->addWidget(m_hint, 1);
    row->addWidget(m_note);
    addButton("EditHelpButton", QStringLiteral("✎"), QString());
    addButton("FhelpButton", QStringLiteral("?"), QStringLiteral("查看对象字段说明"));
    addButton("MinimizeButton", QStringLiteral("–"), QString());
    addButton("MaximizeButton", QStringLiteral("□"), QString());
    addButton("CloseButton", QStringLiteral("×"), QString());
    for (auto* b : m_buttons)
        row->addWidget(b);

    connect(titleButton("EditHelpButton"), &QToolButton::clicked, this, [this] {
        if (OnEditHelpClick)
            OnEditHelpClick();
    });
    connect(titleButton("FhelpButton"), &QToolButton::clicked, this, [this] {
        if (OnHelpClick)
            OnHelpClick();
    });
    connect(titleButton("MinimizeButton"), &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(titleButton("MaximizeButton"), &QToolButton::clicked, this, [this] {
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
        UpdateButtons();
    });
    connect(titleButton("CloseButton"), &QToolButton::clicked, this, [this] { window()->close(); });
    UpdateButtons();
}

QToolButton* TTitlePanel::addButton(const char* name, const QString& glyph, const QString& hint)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(glyph);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(17, 16);
    b->setStyleSheet("QToolButton { color: white; border: none; background: transparent; }");
    m_buttons.append(b);
    return b;
}

QToolButton* TTitlePanel::titleButton(const char* name) const
{
    for (auto* b : m_buttons)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

void TTitlePanel::SetTitleText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('_'));
    m_caption->setText(parts.value(0));
    m_subCaption->setText(parts.value(1));
    // Anything after the second separator is the note, separators included.
    m_note->setText(parts.size() > 2 ? QStringList(parts.mid(2)).join(QLatin1Char('_')) : QString());
}

void TTitlePanel::SetHintText(const QString& text)
{
    m_hintText = text;
    m_hint->setText(text);
}

void TTitlePanel::UpdateButtons()
{
    const QWidget* form = window();
    const Qt::WindowFlags flags = form->windowFlags();
    auto set = [this](const char* name, bool on) {
        auto* b = titleButton(name);
        b->setVisible(on);
        b->setEnabled(on);
    };
    set("MinimizeButton", flags & Qt::WindowMinimizeButtonHint);
    set("MaximizeButton", flags & Qt::WindowMaximizeButtonHint);
    set("FhelpButton", (flags & Qt::WindowContextHelpButtonHint) && ShowHelpButton);
    set("EditHelpButton", ShowEditHelp);
    titleButton("MaximizeButton")->setText(form->isMaximized() ? QStringLiteral("❐") : QStringLiteral("□"));
}

void TTitlePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(104, 114, 170));
    g.setColorAt(1, QColor(79, 87, 138));
    p.fillRect(rect(), g);
}

void TTitlePanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TTitlePanel::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && window()->isWindow() && !window()->isMaximized())
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void TTitlePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (window()->windowFlags() & Qt::WindowMaximizeButtonHint) {
        window()->isMaximized() ? window()->showNormal() : window()->showMaximized();
        UpdateButtons();
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace orvia
