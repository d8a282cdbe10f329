/*
 * Puts a column and a list into a splitter that takes the list's place in its layout, and folds
 * the column by setting the splitter's sizes. The fold button is a child of the splitter handle,
 * and an event filter on the handle keeps it centred. KeepRightAligned is separate: it attaches an
 * object to a strip that repositions buttons on each resize or show.
 */
#include "modules/customers/common/TSideColumn.h"

#include <QBoxLayout>
#include <QEvent>
#include <QSplitter>
#include <QToolButton>

namespace orvia::modules::customers {

TSideColumn::TSideColumn(QWidget* column, QWidget* list, int width, const QString& splitterName)
    : QObject(column), m_column(column), m_width(width)
{
    QWidget* host = list->parentWidget();
    m_splitter = new QSplitter(Qt::Horizontal, host);
    m_splitter->setObjectName(splitterName);
    m_splitter->setChildrenCollapsible(false);
    if (auto* outer = host ? qobject_cast<QBoxLayout*>(host->layout()) : nullptr) {
        // The index is read before the list leaves the layout; the splitter then stands at the
        // same index and gets the stretch.
        const int at = outer->indexOf(list);
        // replaceWidget returns the old layout item, which the caller owns and must delete; the
        // list widget itself is kept.
        delete outer->replaceWidget(list, m_splitter);
        if (at >= 0) outer->setStretch(at, 1);
    }
    // The column may shrink to the fold's width whatever its contents ask for.
    column->setMinimumWidth(FoldedWidth);
    m_splitter->addWidget(column);
    m_splitter->addWidget(list);
    m_splitter->setStretchFactor(1, 1);
    // With width 200 and a host 1000 wide the sizes are 200 and 800. A host not yet laid out may
    // be narrower than the column, and the list then starts at 200 instead of a negative size.
    m_splitter->setSizes({width, std::max(host ? host->width() - width : width, width)});
    // The button lives on the handle, so it goes wherever the splitter is dragged.
    m_splitter->setHandleWidth(10);
    // Handle 1 lies between the two widgets; handle 0 is the one before the first and is always
    // hidden.
    QSplitterHandle* handle = m_splitter->handle(1);
    m_button = new QToolButton(handle);
    m_button->setObjectName(QStringLiteral("MovedBtn"));
    m_button->setText(QStringLiteral("<"));
    m_button->setFixedSize(10, 40);
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &TSideColumn::MovedBtnClick);
    handle->installEventFilter(this);
    placeButton();
}

bool TSideColumn::Folded() const { return m_splitter->sizes().value(0) <= FoldedWidth; }

void TSideColumn::MovedBtnClick()
{
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Opening returns to the width given at construction, not to one the operator dragged. With
    // 200 and 800, folding gives 3 and 997, and the next click gives 200 and 800 again.
    const int left = Folded() ? m_width : FoldedWidth;
    m_splitter->setSizes({left, std::max(total - left, 0)});
    m_button->setText(left == FoldedWidth ? QStringLiteral(">") : QStringLiteral("<"));
}

bool TSideColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button->parentWidget() && event->type() == QEvent::Resize) placeButton();
    return QObject::eventFilter(watched, event);
}

void TSideColumn::placeButton()
{
    const QWidget* handle = m_button->parentWidget();
    // On a handle shorter than the button the top stays at 0 rather than going negative.
    m_button->move((handle->width() - m_button->width()) / 2, std::max(0, (handle->height() - m_button->height()) / 2));
}

namespace {

class RightAligner : public QObject {
public:
    RightAligner(QWidget& strip, std::vector<std::pair<QWidget*, int>> buttons)
        : QObject(&strip), m_strip(strip), m_buttons(std::move(buttons))
    {
        strip.installEventFilter(this);
        align();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_strip && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) align();
        // Returning false lets the strip still handle its own event.
        return false;
    }

private:
    void align()
    {
        int right = m_strip.width();
        // On a strip 300 wide, a 60 wide button with gap 8 goes to x = 232, and the next, 50 wide
        // with gap 4, to x = 178.
        for (const auto& [button, gap] : m_buttons) {
            // Tested relative to the strip, so buttons are placed even before the strip is shown,
            // while a hidden button leaves no hole.
            if (!button->isVisibleTo(&m_strip)) continue;
            right -= gap + button->width();
            button->move(right, (m_strip.height() - button->height()) / 2);
            button->raise();
        }
    }
    QWidget& m_strip;
    std::vector<std::pair<QWidget*, int>> m_buttons;
};

} // namespace

void KeepRightAligned(QWidget& strip, std::vector<std::pair<QWidget*, int>> buttons)
{
    // Sizes are settled first, because the aligner places the buttons by their widths as soon as
    // it is constructed.
    for (const auto& entry : buttons) entry.first->adjustSize();
    // The strip owns the aligner as its parent and deletes it, so no pointer is kept.
    new RightAligner(strip, std::move(buttons));
}

} // namespace orvia::modules::customers
