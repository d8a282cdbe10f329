/*
 * Draws a form's title strip and does the work of a window frame: it splits the title into labels,
 * offers the window buttons and moves the window by the mouse. Which buttons show follows the
 * window flags and the Show switches, read anew by UpdateButtons. The hint label lies outside the
 * row layout, so each change of its text, its font or the strip's size has to pass through
 * centreHintLabel.
 */
#include "platform/ui/TitlePanel.h"

#include "platform/ui/style/StyleColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>
#include <cmath>

namespace orvia {

namespace {

enum Glyph { EditHelpGlyph, HelpGlyph, MinimizeGlyph, MaximizeGlyph, RestoreGlyph, CloseGlyph };

// A title button shows no frame of its own: only its glyph, drawn in white
// lines on the title background, centred in the button.
class TSpeedButtonEx : public QToolButton {
public:
    TSpeedButtonEx(QWidget* parent, int glyph) : QToolButton(parent), m_glyph(glyph) {}
    void setGlyph(int glyph)
    {
        m_glyph = glyph;
        update();
    }
    int glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Turns pale yellow under the mouse; the WA_Hover set in addButton brings the repaint when
        // the mouse enters or leaves.
        const QColor ink = underMouse() && isEnabled() ? QColor(255, 255, 160) : QColor(Qt::white);
        p.setPen(QPen(ink, 1.4));
        // The line glyphs are offsets in pixels from this point, so they stay centred whatever the
        // button's size.
        const QPointF c = QRectF(rect()).center();
        switch (m_glyph) {
        case CloseGlyph:
            p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
            p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
            break;
        case MinimizeGlyph:
            p.drawLine(c + QPointF(-5, 3), c + QPointF(5, 3));
            break;
        case MaximizeGlyph:
            p.drawRect(QRectF(c + QPointF(-5, -4), QSizeF(10, 8)));
            p.drawLine(c + QPointF(-5, -3), c + QPointF(5, -3));
            break;
        case RestoreGlyph:
            p.drawRect(QRectF(c + QPointF(-5, -1), QSizeF(7, 6)));
            // The window behind is an open line: it starts on the top edge of the front one and
            // ends at its right edge, leaving out the corner that the front one covers.
            p.drawPolyline(QPolygonF{c + QPointF(-2, -1), c + QPointF(-2, -4), c + QPointF(5, -4),
                                     c + QPointF(5, 2), c + QPointF(2, 2)});
            break;
        case HelpGlyph: {
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case EditHelpGlyph:
            p.drawLine(c + QPointF(-5, 5), c + QPointF(4, -4));
            p.drawLine(c + QPointF(-5, 5), c + QPointF(-5, 2));
            p.drawLine(c + QPointF(-5, 5), c + QPointF(-2, 5));
            p.drawLine(c + QPointF(2, -6), c + QPointF(6, -2));
            break;
        }
    }

private:
    int m_glyph;
};

} // namespace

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
    // The text colour by the palette (a label draws no background of its own):
    // a style sheet would give each label of every form a style of its own.
    auto makeLabel = [this](const char* name, const QColor& colour) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        QPalette palette;
        palette.setColor(QPalette::WindowText, colour);
        l->setPalette(palette);
        return l;
    };
    m_caption = makeLabel("CaptionLabel", Qt::white);
    m_subCaption = makeLabel("SubCaptionLabel", Qt::yellow);
    m_note = makeLabel("NoteLabel", QColor(0xc0, 0xc0, 0xc0));
    m_hint = makeLabel("HintLabel", Qt::yellow);
    m_hint->setAlignment(Qt::AlignCenter);
    // The centred title is placed by hand over the whole strip, not in the row.
    row->addWidget(m_caption);
    row->addSpacing(10);
    row->addWidget(m_subCaption);
    row->addStretch(1);
    row->addWidget(m_note);
    // The order of these calls is the order in the row, and the names are the keys for
    // titleButton; a renamed button must be renamed in the connects below and in UpdateButtons
    // too.
    addButton("EditHelpButton", EditHelpGlyph, QString());
    addButton("FhelpButton", HelpGlyph, QStringLiteral("查看对象字段说明"));
    addButton("MinimizeButton", MinimizeGlyph, QString());
    addButton("MaximizeButton", MaximizeGlyph, QString());
    addButton("CloseButton", CloseGlyph, QString());
    for (auto* b : m_buttons)
        row->addWidget(b);

    // The callback is tested at the click, not here, so the form can set or clear it at any time
    // after construction.
    connect(titleButton("EditHelpButton"), &QToolButton::clicked, this, [this] {
        if (OnEditHelpClick)
            OnEditHelpClick();
    });
    connect(titleButton("FhelpButton"), &QToolButton::clicked, this, [this] {
        if (OnHelpClick)
            OnHelpClick();
    });
    // window() is asked at the click, so the button acts on the window the panel is in by then,
    // even if the form was put inside another one.
    connect(titleButton("MinimizeButton"), &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(titleButton("MaximizeButton"), &QToolButton::clicked, this, [this] { toggleMaximized(); });
    connect(titleButton("CloseButton"), &QToolButton::clicked, this, [this] { window()->close(); });
    // Must come after the addButton calls: it uses what titleButton returns without testing for
    // null.
    UpdateButtons();
    if (form) form->installEventFilter(this);
}

QToolButton* TTitlePanel::addButton(const char* name, int glyph, const QString& hint)
{
    auto* b = new TSpeedButtonEx(this, glyph);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // A click leaves the focus in the field the user was in.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(17, 16);
    b->setAttribute(Qt::WA_Hover);
    m_buttons.append(b);
    return b;
}

// Returns nullptr for a name that addButton was never given.
QToolButton* TTitlePanel::titleButton(const char* name) const
{
    for (auto* b : m_buttons)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

void TTitlePanel::SetTitleText(const QString& text)
{
    // "Order_New_a_b" gives the caption "Order", the subcaption "New" and the note "a_b". value()
    // yields an empty string for a missing part, so a title without separators clears the other
    // labels.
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
    centreHintLabel();
}

void TTitlePanel::centreHintLabel()
{
    if (!m_hint) return; // font changes while the panel is being built
    const QSize size = m_hint->sizeHint();
    // Halves go to the even number under the default rounding mode: a strip of 95 and a text of 50
    // give 22.5, so 22, while a strip of 101 gives 25.5, so 26. A text wider than the strip gets a
    // negative left and sticks out evenly on both sides.
    const int left = int(std::nearbyint((width() - size.width()) / 2.0));
    const int top = int(std::nearbyint((height() - size.height()) / 2.0));
    m_hint->setGeometry(left, top, size.width(), size.height());
    // The label overlaps the row, so it has to be on top to stay readable.
    m_hint->raise();
}

void TTitlePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreHintLabel();
}

void TTitlePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another font changes the label's size hint, so the old position would no longer be the
    // middle.
    if (event->type() == QEvent::FontChange) centreHintLabel();
}

bool TTitlePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Fonts are the only thing watched on the parent; a change of window flags shows only at the
    // next UpdateButtons. The event is passed on, so the form still handles it.
    if (watched == parentWidget() && event->type() == QEvent::FontChange) followParentFont();
    return QWidget::eventFilter(watched, event);
}

void TTitlePanel::followParentFont()
{
    // Only the size follows the parent: weight, family and colours stay the strip's.
    const QFont parentFont = parentWidget()->font();
    QFont f = font();
    // A font whose size was set in pixels reports a point size of -1, which must not be handed to
    // setPointSizeF; its pixel size is taken over instead.
    if (parentFont.pointSizeF() > 0)
        f.setPointSizeF(parentFont.pointSizeF());
    else
        f.setPixelSize(parentFont.pixelSize());
    f.setBold(true);
    setFont(f);
    for (QLabel* l : {m_caption, m_subCaption, m_note, m_hint})
        l->setFont(f);
    // The setFont above already centred the hint through changeEvent, but before the label had its
    // new font, so it is done again with the final size.
    centreHintLabel();
}

void TTitlePanel::toggleMaximized()
{
    QWidget* form = window();
    // A double click on the strip also comes here, past the hidden button, so the flag is tested
    // again to keep a form of fixed size from being maximized.
    if (!(form->windowFlags() & Qt::WindowMaximizeButtonHint)) return;
    form->isMaximized() ? form->showNormal() : form->showMaximized();
    // Swaps the maximize glyph for the restore glyph, or back.
    UpdateButtons();
}

// Call it again after changing the window flags or one of the Show switches. A button that is off
// is both hidden and disabled.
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
    // A minimized window keeps the glyph it had, as the choice is between its normal and maximized
    // states only.
    if (!form->isMinimized()) {
        m_restoreGlyph = form->isMaximized();
        // The cast holds because addButton makes every button in m_buttons a TSpeedButtonEx.
        static_cast<TSpeedButtonEx*>(titleButton("MaximizeButton"))->setGlyph(m_restoreGlyph ? RestoreGlyph : MaximizeGlyph);
    }
    update();
}

void TTitlePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient is built for the current height, so it spans the whole strip.
    p.fillRect(rect(), titleGradient(height()));
}

void TTitlePanel::mousePressEvent(QMouseEvent* event)
{
    // Presses on the buttons never reach the strip, so they start no drag.
    m_dragging = false;
    // A maximized window is not dragged, nor is the strip of a form that is not a window of its
    // own.
    if (event->button() == Qt::LeftButton && window()->isWindow() && !window()->isMaximized()) {
        QWindow* handle = window()->windowHandle();
        // Where the window system takes over the move, m_dragging stays false and mouseMoveEvent
        // leaves the window alone, so the two never move it together.
        if (!(handle && handle->startSystemMove())) {
            m_dragging = true; // no window-system move here: follow the mouse ourselves
            // The grip point within the frame: a press at (130, 210) on a window at (100, 200)
            // gives (30, 10), and a mouse at (150, 230) then puts the window at (120, 220).
            m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
        }
    }
    QWidget::mousePressEvent(event);
}

void TTitlePanel::mouseMoveEvent(QMouseEvent* event)
{
    // No release handler clears m_dragging, so the held button is tested too; without it the
    // window would follow the mouse after the button is let go.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void TTitlePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click may have begun a drag, and a small movement with the
    // button still down would then shift the window just maximized.
    m_dragging = false;
    toggleMaximized();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace orvia
