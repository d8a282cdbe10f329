#include "framework/dialogs/MoveChooser.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace orvia {

TMoveChooser::TMoveChooser(QWidget* parent, QAction* left, const char* leftName, QAction* right, const char* rightName,
                           int width, int height)
    : TForm(parent)
{
    setObjectName(QStringLiteral("MovePopup"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(width, height);
    auto* panel = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请选择向左移或向右移"), this);
    label->setObjectName(QStringLiteral("Label4"));
    label->setStyleSheet(QStringLiteral("color: red;"));
    label->setAlignment(Qt::AlignCenter);
    label->installEventFilter(this);
    panel->addWidget(label);
    auto* buttons = new QHBoxLayout;
    panel->addLayout(buttons);
    const auto button = [this, buttons](const char* name, const QString& glyph, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(glyph);
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    const struct {
        QAction* action;
        const char* name;
        const char* glyph;
    } moves[] = {{left, leftName, "‹"}, {right, rightName, "›"}};
    for (const auto& m : moves) {
        QToolButton* b = button(m.name, QString::fromUtf8(m.glyph), m.action->toolTip().isEmpty() ? m.action->text()
                                                                                                  : m.action->toolTip());
        connect(b, &QToolButton::clicked, this, [this, action = m.action] {
            action->trigger();
            setModalResult(mrOk);
        });
    }
    QToolButton* close = button("SpeedButton15", QStringLiteral("×"), QStringLiteral("取消"));
    connect(close, &QToolButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TMoveChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("Label4")) {
        if (QWindow* window = windowHandle()) window->startSystemMove();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

} // namespace orvia
