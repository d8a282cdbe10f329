/*
 * Turns rows of help items into clickable labels on a panel and spreads them over columns that
 * suit the panel's width. LayoutHelpLabels rebuilds the labels and hands over to a placer object
 * kept on the panel, which measures the captions, gets column widths from FitLabelColumns and
 * moves the labels. The placer also filters the panel's events, so a changed width places the same
 * labels again.
 */
#include "modules/help/HelpLabelLayout.h"

#include "modules/help/THelpLabel.h"
#include "platform/core/Gbk.h"

#include <QEvent>

#include <algorithm>

namespace orvia::help {

namespace {

// The columns' widths when n columns are filled row by row.
QList<int> columnWidths(const QList<int>& labelWidths, int n, int gap)
{
    QList<int> widths(n, 0);
    // With n = 2 the widths 80, 40, 50 give columns of 80 and 40; a gap of 30 then makes them 110
    // and 70.
    for (qsizetype i = 0; i < labelWidths.size(); ++i) widths[i % n] = std::max(widths[i % n], labelWidths[i]);
    for (int& w : widths) w += gap;
    return widths;
}

int slack(const QList<int>& widths, int area)
{
    int sum = 0;
    for (int w : widths) sum += w;
    return area - sum;
}

} // namespace

QList<int> FitLabelColumns(const QList<int>& labelWidths, int area, int gap)
{
    if (labelWidths.isEmpty()) return {};
    const int widest = *std::max_element(labelWidths.begin(), labelWidths.end());
    const int narrowest = *std::min_element(labelWidths.begin(), labelWidths.end());
    const int count = int(labelWidths.size());
    // Widths 80, 40, 40 in an area of 300 with gap 30 allow 2 to 3 columns. Two leave 120 pixels
    // and three leave 50, so three are chosen. When not even the narrowest label fits, this is 0,
    // the search is skipped and one column remains.
    const int most = std::min(count, area / (narrowest + gap));
    const int least = std::max(1, std::min(count, area / (widest + gap)));
    int chosen = least;
    if (most > least) {
        int best = -1;
        for (int n = least; n <= most; ++n) {
            const int s = slack(columnWidths(labelWidths, n, gap), area);
            if (s >= 0 && (best < 0 || s <= best)) {
                best = s;
                chosen = n;
            }
        }
    }
    return columnWidths(labelWidths, chosen, gap);
}

int HelpLabelWidth(const QString& caption, bool inUse)
{
    // A Chinese character takes two GBK bytes and so counts 16 pixels; the suffix adds 8 bytes, 64
    // pixels.
    return 8 * int(toGbk(inUse ? caption : caption + QStringLiteral("(已停用)"), GbkUnencodable::Replace).size());
}

namespace {

// Places the panel's labels in the columns its width allows; again whenever the width changes
// (a section is made before its page gives it its width).
class THelpLabelPlacer : public QObject {
public:
    explicit THelpLabelPlacer(QWidget* panel) : QObject(panel), m_panel(panel)
    {
        setObjectName(QStringLiteral("HelpLabelPlacer"));
        panel->installEventFilter(this);
    }
    void Place()
    {
        // Remembered before anything moves: setFixedHeight below can raise another resize event,
        // which eventFilter ignores because the width still matches.
        m_width = m_panel->width();
        const QList<THelpLabel*> labels = m_panel->findChildren<THelpLabel*>(Qt::FindDirectChildrenOnly);
        QList<int> widths;
        for (const THelpLabel* l : labels) widths << HelpLabelWidth(l->text(), true);
        const QList<int> columns = FitLabelColumns(widths, m_width - 5);
        int top = 7;
        int rowHeight = 0;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const int column = int(i % columns.size());
            // With labels 20 high the rows start at 7, 37, 67; two rows give a panel height of 37
            // + 30 = 67.
            if (i > 0 && column == 0) top += rowHeight + 10;
            int left = 30;
            for (int c = 0; c < column; ++c) left += columns[c];
            labels[i]->move(left, top);
            rowHeight = labels[i]->height();
        }
        m_panel->setFixedHeight(labels.isEmpty() ? 0 : top + 30);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_panel && event->type() == QEvent::Resize && m_panel->width() != m_width) Place();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_panel;
    int m_width = -1;
};

} // namespace

QList<THelpLabel*> LayoutHelpLabels(QWidget* panel, const QList<THelpLabelRow>& rows,
                                    const std::function<void(THelpLabel*)>& onClick)
{
    // Deleted at once, not later, because Place searches the panel's children and would lay out
    // the old labels too.
    for (THelpLabel* old : panel->findChildren<THelpLabel*>(Qt::FindDirectChildrenOnly)) delete old;
    QList<THelpLabel*> labels;
    for (const THelpLabelRow& r : rows) {
        auto* label = new THelpLabel(panel);
        label->setText(r.caption);
        label->Key = r.key;
        label->ClassCode = r.classCode;
        label->TypeCode = r.typeCode;
        label->SetHint(r.hint);
        label->SetInUse(r.inUse);
        label->adjustSize();
        label->show();
        if (onClick) QObject::connect(label, &THelpLabel::clicked, panel, [onClick](THelpLabel* l) { onClick(l); });
        labels << label;
    }
    // The placer class has no Q_OBJECT, so it is found by object name, and the cast relies on no
    // other direct child bearing that name. Reusing it keeps one event filter per panel.
    auto* placer = static_cast<THelpLabelPlacer*>(panel->findChild<QObject*>(QStringLiteral("HelpLabelPlacer"), Qt::FindDirectChildrenOnly));
    if (!placer) placer = new THelpLabelPlacer(panel);
    placer->Place();
    return labels;
}

} // namespace orvia::help
