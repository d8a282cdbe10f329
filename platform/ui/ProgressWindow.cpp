/*
 * Shows small status windows while the caller keeps the GUI thread busy: a progress window, a wait
 * box and a loading form. Each kind has one shared instance, held in a function-local static and
 * made when it is first needed. Because the caller is not returning to its event loop, the show
 * paths pump events themselves, leaving user input out. The progress window and the loading form
 * live until their close or hide function is called; the wait box lives as long as the nested
 * scopes that use it.
 */
#include "platform/ui/ProgressWindow.h"

#include "platform/ui/style/StyleColours.h"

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
    // Changing window flags hides a visible widget, so this belongs in constructors, before the
    // first show.
    w->setWindowFlags(kQuietWindow);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
}

void centreOnScreen(QWidget* w)
{
    // Without an active window the position is left alone. For a 348 x 87 window the inner centre
    // is (173, 43), so an active centre of (500, 400) puts its corner at (327, 357).
    if (auto* active = QApplication::activeWindow())
        w->move(active->geometry().center() - w->rect().center());
}

QPointer<TProgressWindow>& sharedProgress()
{
    // The QPointer turns null when the window is deleted by any route, so the next ShowProgress
    // makes a new one.
    static QPointer<TProgressWindow> window;
    return window;
}
} // namespace

TProgressWindow::TProgressWindow()
{
    setObjectName("VQProgressForm");
    makeQuiet(this);
    // Closing deletes the window, so it must be created with new.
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
    // In the default rounding mode halves go to the even number: 1 of 8 is 12.5 and shows 12, 3 of
    // 8 is 37.5 and shows 38.
    return QStringLiteral("已完成：%1%").arg(qlonglong(std::nearbyint(percent)));
}

void TProgressWindow::setProgress(const QString& prompt, int maximum, int position)
{
    m_prompt->setText(prompt);
    // The range goes first because setValue ignores a value outside the current range. A maximum
    // of 0 gives the range 0 to 0, which Qt shows as a busy bar.
    m_bar->setRange(0, std::max(maximum, 0));
    m_bar->setValue(std::clamp(position, 0, std::max(maximum, 0)));
    m_percent->setText(percentTextFor(maximum, position));
}

QString TProgressWindow::promptText() const { return m_prompt->text(); }
QString TProgressWindow::percentText() const { return m_percent->text(); }

void TProgressWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), verticalGradient(height(), QColor(239, 239, 239), QColor(188, 188, 188)));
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
    // Paints the window now; clicks and keys stay queued, but timers and posted events can run
    // inside this call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CloseProgress()
{
    if (auto& window = sharedProgress()) {
        window->close();
        // Deletion after close is deferred, so the pointer is cleared here; otherwise a prompt
        // ShowProgress would reuse the dying window.
        window = nullptr;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TProgressWindow* currentProgressWindow() { return sharedProgress(); }

TWaitBox::TWaitBox(const QString& text)
{
    setObjectName("vqMessageBox");
    makeQuiet(this);
    setFixedSize(323, 49);
    m_label = new QLabel(text, this);
    m_label->setObjectName("LabelCaption");
    m_label->setGeometry(59, 12, 258, 26);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
}

void TWaitBox::setText(const QString& text) { m_label->setText(text); }
QString TWaitBox::text() const { return m_label->text(); }

void TWaitBox::ShowWaitMessage()
{
    centreOnScreen(this);
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TWaitBox::HideWaitMessage() { hide(); }

void TWaitBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xDF, 0xDF, 0xDF));
    p.setPen(QPen(QColor(79, 87, 138), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-wide pen is centred on its path, so an inset of 1 keeps the whole frame inside.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    // An hourglass in the 32 x 32 place at (10, 9).
    const QRectF glass(16, 11, 20, 28);
    p.setPen(QPen(QColor(79, 87, 138), 2));
    p.drawLine(glass.topLeft(), glass.topRight());
    p.drawLine(glass.bottomLeft(), glass.bottomRight());
    // The outline narrows to a waist 2 wide, from x 25 to 27 at y 25.
    QPolygonF sand{{glass.left() + 2, glass.top() + 2}, {glass.right() - 2, glass.top() + 2},
                   {glass.center().x() + 1, glass.center().y()}, {glass.right() - 2, glass.bottom() - 2},
                   {glass.left() + 2, glass.bottom() - 2}, {glass.center().x() - 1, glass.center().y()}};
    p.setPen(QPen(QColor(79, 87, 138), 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(sand);
    p.setBrush(QColor(230, 180, 60));
    p.drawPolygon(QPolygonF{{glass.center().x() - 5, glass.bottom() - 3}, {glass.center().x() + 5, glass.bottom() - 3},
                            {glass.center().x(), glass.center().y() + 5}});
}

namespace {
// The box exists while depth, the number of live scopes, is above zero.
struct WaitBoxState {
    std::unique_ptr<TWaitBox> box;
    int depth = 0;
};
WaitBoxState& waitState()
{
    static WaitBoxState state;
    return state;
}
} // namespace

WaitBoxScope::WaitBoxScope(const QString& text)
{
    WaitBoxState& state = waitState();
    if (!state.box) state.box = std::make_unique<TWaitBox>();
    // Each scope remembers the text it covers. With "A" outside and "B" inside, the inner scope
    // keeps "A" and puts it back, so scopes must end in reverse order.
    m_outerText = state.box->text();
    ++state.depth;
    state.box->setText(text);
    state.box->ShowWaitMessage();
}

WaitBoxScope::~WaitBoxScope()
{
    WaitBoxState& state = waitState();
    if (--state.depth > 0) {
        state.box->setText(m_outerText);
        // Painted directly, since no events are pumped here.
        state.box->repaint();
        return;
    }
    state.box->HideWaitMessage();
    state.box.reset();
}

// The box is shared by all nested scopes and is freed with the outermost one, so don't keep the
// pointer.
TWaitBox* WaitBoxScope::box() const { return waitState().box.get(); }
TWaitBox* currentWaitBox() { return waitState().box.get(); }

namespace {
QPointer<TVQLoadDataFrm>& sharedLoadingForm()
{
    static QPointer<TVQLoadDataFrm> form;
    return form;
}
} // namespace

TVQLoadDataFrm::TVQLoadDataFrm()
{
    setObjectName("VQLoadDataFrm");
    setWindowTitle(QStringLiteral("初始化界面数据"));
    makeQuiet(this);
    setFixedSize(339, 73);
    m_label = new QLabel(QStringLiteral("数据载入中，请稍侯......"), this);
    m_label->setObjectName("CaptionLabel");
    m_label->setGeometry(100, 26, 236, 22);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);
}

void TVQLoadDataFrm::SetLoadingText(const QString& text) { m_label->setText(text); }
QString TVQLoadDataFrm::LoadingText() const { return m_label->text(); }

void TVQLoadDataFrm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), titleGradient(height()));
    p.setPen(QColor(0xE7, 0xEE, 0xF8));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Three dots that read as "busy" left of the text.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Opacity rises from left to right: 120, 180, 240.
        p.setBrush(QColor(255, 255, 255, 120 + 60 * i));
        p.drawEllipse(QPointF(40 + 16 * i, 37), 5, 5);
    }
}

void ShowLoadingForm(const QString& text)
{
    auto& form = sharedLoadingForm();
    // While a form is up, a further call changes nothing, not even its text.
    if (form) return;
    form = new TVQLoadDataFrm; // freed by HideLoadingForm
    form->SetLoadingText(text);
    centreOnScreen(form);
    form->show();
    form->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HideLoadingForm()
{
    auto& form = sharedLoadingForm();
    if (!form) return;
    form->hide();
    // Deleted at once, so the form is gone on return without waiting for the event loop.
    delete form.data();
    form = nullptr;
}

TVQLoadDataFrm* loadingForm() { return sharedLoadingForm(); }

} // namespace orvia
