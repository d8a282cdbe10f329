#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <cmath>

namespace orvia {

namespace {
// A tool-tip kind of window is never activated by any window system, so the
// user's form keeps the keyboard while it shows.
constexpr Qt::WindowFlags kQuietWindow = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                         Qt::WindowDoesNotAcceptFocus;

void makeQuiet(QWidget* w)
{
    w->setWindowFlags(kQuietWindow);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

void centreOnScreen(QWidget* w)
{
    if (auto* active = QApplication::activeWindow())
        w->move(active->geometry().center() - w->rect().center());
}

QPointer<TProgressWindow>& sharedProgress()
{
    static QPointer<TProgressWindow> window;
    return window;
}
} // namespace

TProgressWindow::TProgressWindow()
{
    setObjectName("VQProgressForm");
    makeQuiet(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(348, 87);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName("labPrompt");
    m_prompt->setGeometry(8, 8, 332, 20);
    m_percent = new QLabel(this);
    m_percent->setObjectName("LabPercent");
    m_percent->setGeometry(32, 30, 281, 18);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("ProgressBar");
    m_bar->setGeometry(32, 48, 281, 17);
    m_bar->setTextVisible(false);
}

QString TProgressWindow::percentTextFor(int maximum, int position)
{
    // An empty range counts as nothing done rather than dividing by zero.
    const double percent = maximum > 0 ? double(position) * 100.0 / double(maximum) : 0.0;
    return QStringLiteral("已完成：%1%").arg(qlonglong(std::nearbyint(percent)));
}

void TProgressWindow::setProgress(const QString& prompt, int maximum, int position)
{
    m_prompt->setText(prompt);
    m_bar->setRange(0, std::max(maximum, 0));
    m_bar->setValue(std::clamp(position, 0, std::max(maximum, 0)));
    m_percent->setText(percentTextFor(maximum, position));
}

QString TProgressWindow::promptText() const { return m_prompt->text(); }
QString TProgressWindow::percentText() const { return m_percent->text(); }

void TProgressWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(239, 239, 239));
    g.setColorAt(1, QColor(188, 188, 188));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(79, 87, 138), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void ShowProgress(const QString& prompt, int maximum, int position)
{
    auto& window = sharedProgress();
    if (!window) {
        window = new TProgressWindow; // freed on close (WA_DeleteOnClose)
        centreOnScreen(window);
    }
    window->setProgress(prompt, maximum, position);
    window->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CloseProgress()
{
    if (auto& window = sharedProgress()) {
        window->close();
        window = nullptr;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TProgressWindow* currentProgressWindow() { return sharedProgress(); }

TWaitBox::TWaitBox(const QString& text)
{
    setObjectName("VQLoadDataFrm");
    makeQuiet(this);
    setFixedSize(339, 73);
    setStyleSheet("QWidget#VQLoadDataFrm { background: #e7eef8; border: 1px solid #4f578a; }");
    m_label = new QLabel(text, this);
    m_label->setObjectName("CaptionLabel");
    m_label->setGeometry(20, 26, 300, 22);
    m_label->setAlignment(Qt::AlignCenter);
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);
}

void TWaitBox::setText(const QString& text) { m_label->setText(text); }
QString TWaitBox::text() const { return m_label->text(); }

WaitBoxScope::WaitBoxScope(const QString& text) : m_box(std::make_unique<TWaitBox>(text))
{
    centreOnScreen(m_box.get());
    m_box->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitBoxScope::~WaitBoxScope() = default;

} // namespace orvia
