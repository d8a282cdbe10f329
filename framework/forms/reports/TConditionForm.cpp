/*
 * Rebuilds stored condition controls from XML as read-only widgets and lays them out again as rows
 * of one caption and its values. RebuildConditions creates the widgets at their stored positions
 * through RebuildElement, which calls itself for boxes, and then runs ArrangeControls once over
 * the result. ArrangeControls gives controls that belong together the same top, empties the boxes
 * into the panel, and passes each group of equal tops to FormatRow, which hides empty rows and
 * sets the final columns. Every step reads positions the step before it wrote, so their order
 * matters.
 */
#include "framework/forms/reports/TConditionForm.h"

#include "framework/common/DateRoutines.h"
#include "framework/forms/reports/ReportDocumentXml.h"
#include "platform/core/Gbk.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orvia {

namespace {

// The dynamic property that carries a widget's ShownAs value. visibleChildren leaves out widgets
// without it.
const char* const KindProperty = "ConditionShownAs";

template <class W> W* made(QWidget* container, TConditionForm::ShownAs kind, bool first = false)
{
    auto* w = new W(container);
    w->setProperty(KindProperty, int(kind));
    // Lowering a widget also moves it to the front of its parent's child list. visibleChildren
    // reads that order and the stable sorts keep it for controls with equal positions.
    if (first)
        w->lower(); // placed in the container before the others
    return w;
}

QLabel* label(QWidget* container, const QString& text, TConditionForm::ShownAs kind = TConditionForm::ShownAs::Label)
{
    QLabel* l = made<QLabel>(container, kind);
    l->setText(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* edit(QWidget* container, const QString& text, bool first = false)
{
    QLineEdit* e = made<QLineEdit>(container, TConditionForm::ShownAs::Edit, first);
    e->setReadOnly(true);
    e->setText(text);
    return e;
}

QDateTimeEdit* datePicker(QWidget* container, const TXmlNode& element, TConditionForm::ShownAs kind)
{
    QDateTimeEdit* picker = made<QDateTimeEdit>(container, kind, true);
    picker->setReadOnly(true);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setDateTime(ParseDateTimeText(element.Text, 2).toQDateTime(Qt::UTC));
    // A stored DisplayFormat wins; without one, DateFormat "1" gives the form with 年, 月 and 日, and
    // everything else gives yyyy-MM-dd.
    const QString format = element.Attr(QStringLiteral("DisplayFormat"));
    picker->setDisplayFormat(!format.isEmpty() ? format : element.Attr(QStringLiteral("DateFormat")) == u"1" ? QStringLiteral("yyyy年M月d日")
                                                                                                        : QStringLiteral("yyyy-MM-dd"));
    return picker;
}

bool isContainer(const QWidget* w) { return TConditionForm::KindOf(w) == TConditionForm::ShownAs::Container; }
bool isCaption(const QWidget* w)
{
    const auto kind = TConditionForm::KindOf(w);
    return kind == TConditionForm::ShownAs::Label || kind == TConditionForm::ShownAs::StaticText;
}

QString shownText(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->text();
    if (const auto* b = qobject_cast<const QPushButton*>(w))
        return b->text();
    return {};
}

// The visible controls directly in `parent`, containers or the others.
QList<QWidget*> visibleChildren(QWidget* parent, bool containers)
{
    QList<QWidget*> out;
    // isHidden() tells whether the control itself was hidden, not whether the window is on screen,
    // so the arrangement works before the window is shown.
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden() && isContainer(w) == containers && w->property(KindProperty).isValid())
            out << w;
    return out;
}

// Both sorts are stable: controls with the same position keep their order in the child list.
void byLeft(QList<QWidget*>& list)
{
    std::stable_sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
}
void byTop(QList<QWidget*>& list)
{
    std::stable_sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
}

} // namespace

TConditionForm::TConditionForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ConditionForm"));
    setCaption(QStringLiteral("制表条件"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(3, 3, 3, 3);
    auto* panel2 = new QScrollArea(ClientArea());
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setWidgetResizable(false);
    PanelCondition = new QWidget;
    PanelCondition->setObjectName(QStringLiteral("PanelCondition"));
    panel2->setWidget(PanelCondition);
    layout->addWidget(panel2);
    btnCancel()->hide();
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("关  闭"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
}

TConditionForm::ShownAs TConditionForm::KindOf(const QWidget* control)
{
    const QVariant kind = control->property(KindProperty);
    return kind.isValid() ? ShownAs(kind.toInt()) : ShownAs::Other;
}

void TConditionForm::RebuildConditions(const TXmlNode& page)
{
    for (const auto& element : page.Children) {
        try {
            RebuildElement(*element, PanelCondition);
        } catch (const std::exception&) {
            // the next stored condition is shown all the same
        }
    }
    // Runs only after all elements exist, because the rows come from comparing the positions of
    // all controls.
    ArrangeControls();
}

void TConditionForm::RebuildElement(const TXmlNode& element, QWidget* container)
{
    // The stored class name picks the widget. An unknown class creates nothing and returns before
    // the shared geometry lines at the end.
    const QString cls = element.Attr(QStringLiteral("ClassName")).toLower();
    const QString& text = element.Text;
    const auto attrInt = [&element](const char* name) { return element.Attr(QString::fromLatin1(name)).toInt(); };
    const bool visible = ReadDocumentBool(element.Attr(QStringLiteral("Visible")));
    QWidget* control = nullptr;
    if (cls == u"tlabel") {
        control = label(container, text);
    } else if (cls == u"twwdbdatetimepicker") {
        control = datePicker(container, element, ShownAs::DatePicker);
    } else if (cls == u"tdatetimepicker") {
        control = datePicker(container, element, ShownAs::Other);
    } else if (cls == u"twwdbedit" || cls == u"tvqlookupcombobox2" || cls == u"tvqdblookupcombobox2" || cls == u"tvqlookuptreeview"
               || cls == u"twwdbspinedit") {
        control = edit(container, text);
    } else if (cls == u"tedit") {
        QLineEdit* plain = made<QLineEdit>(container, ShownAs::Other);
        plain->setReadOnly(true);
        plain->setText(text);
        control = plain;
    } else if (cls == u"twwradiogroup" || cls == u"tradiogroup") {
        // Shows the text of the chosen child. A missing ItemIndex reads as 0, the first child; an
        // index outside the children gives an empty edit, which FormatRow later hides.
        const int index = attrInt("ItemIndex");
        const bool chosen = index >= 0 && index < int(element.Children.size());
        control = edit(container, chosen ? element.Children[size_t(index)]->Text : QString(), true);
    } else if (cls == u"twwcheckbox" || cls == u"tcheckbox") {
        // A check box becomes a caption label and an edit saying 是 or 否. The label is as wide as
        // its text has GBK bytes, at least 80: four Chinese characters are 8 bytes, so 80. With
        // Left 10 the label ends at 90 and the edit starts at 92.
        int after = 0;
        if (!text.isEmpty()) {
            QLabel* caption = label(container, text);
            caption->setGeometry(attrInt("Left"), attrInt("Top"), std::max(80, int(toGbk(text, GbkUnencodable::Replace).size())), 20);
            caption->setVisible(visible);
            after = caption->x() + caption->width() + 2;
        }
        QLineEdit* state = edit(container, ReadDocumentBool(element.Attr(QStringLiteral("Checked"))) ? QStringLiteral("是") : QStringLiteral("否"));
        state->setGeometry(std::max(attrInt("Left"), after), attrInt("Top") - 2, 100, 20);
        state->setVisible(visible);
        return;
    } else if (cls == u"tstatictext") {
        control = label(container, text, ShownAs::StaticText);
    } else if (cls == u"tgroupbox" || cls == u"tpanel") {
        QWidget* box = cls == u"tgroupbox" ? static_cast<QWidget*>(made<QGroupBox>(container, ShownAs::Container))
                                           : made<QFrame>(container, ShownAs::Container);
        box->setGeometry(attrInt("Left"), attrInt("Top"), attrInt("Width"), attrInt("Height"));
        box->setVisible(visible);
        // Children get the box as parent, so their stored positions stay relative to it until
        // ArrangeControls adds the box's left.
        for (const auto& child : element.Children) {
            try {
                RebuildElement(*child, box);
            } catch (const std::exception&) {
                // the box's other controls are shown all the same
            }
        }
        return;
    } else {
        return;
    }
    control->setGeometry(attrInt("Left"), attrInt("Top"), attrInt("Width"), attrInt("Height"));
    control->setVisible(visible);
}

void TConditionForm::ArrangeControls()
{
    // Loose controls first, each label a line further down.
    QList<QWidget*> loose = visibleChildren(PanelCondition, false);
    // From left to right, each label opens a new line and the controls after it share its top.
    // Label, edit, label at lefts 10, 100 and 200 get tops 22, 22 and 44; a control before the
    // first label stays at 0.
    byLeft(loose);
    int top = 0;
    for (QWidget* w : loose) {
        if (KindOf(w) == ShownAs::Label)
            top += 22;
        w->move(w->x(), top);
    }
    // The controls of each container join the panel below the others, a thousand pixels a container.
    QList<QWidget*> containers = visibleChildren(PanelCondition, true);
    byLeft(containers);
    int k = 0;
    for (QWidget* box : containers) {
        ++k;
        QList<QWidget*> inner = visibleChildren(box, false);
        for (QWidget* w : inner)
            if (isCaption(w)) {
                const QString own = shownText(w).trimmed();
                const bool to = own == u"到" || own == u"到:" || own == u"到：";
                // Captions go up so that they sort ahead of values on the same line, and "到" goes
                // up further. With all stored tops at 30, "到" sorts at 20, the main caption at 22
                // and both pickers at 30. So "到" gets a line of its own, which is hidden for want
                // of a value, and the pickers join the main caption.
                w->move(w->x(), w->y() - 8 - (to ? 2 : 0));
            }
        byTop(inner);
        // The first box starts at 1000 and the second at 2000. At 22 a label, 45 labels reach 990
        // and still fit before the next box's block.
        int running = 1000 * k;
        for (QWidget* w : inner) {
            if (KindOf(w) == ShownAs::Label)
                running += 22;
            // Worked out before the parent changes, since it needs the control's position inside
            // the box. Qt hides a widget when its parent changes, hence the show() below.
            const QPoint at(box->x() + w->x(), running);
            w->setParent(PanelCondition);
            w->move(at);
            w->show();
        }
        // The visible controls have moved to the panel by now; hidden ones still inside go with
        // the box.
        delete box;
    }
    // Rows: the controls of one top, a line for each row that has a value.
    QList<QWidget*> all = visibleChildren(PanelCondition, false);
    byTop(all);
    int running = 20;
    QList<QWidget*> row;
    const auto finishRow = [&] {
        if (row.isEmpty())
            return;
        // FormatRow may hide the whole row. The running top then stays where it is, so the next
        // row takes the place and no gap is left.
        FormatRow(row);
        if (std::any_of(row.begin(), row.end(), [](QWidget* w) { return !w->isHidden(); }))
            running += 22;
        row.clear();
    };
    int rowTop = std::numeric_limits<int>::min();
    for (QWidget* w : all) {
        // The old top is compared before the control is moved below; moving first would break the
        // test for the next row.
        if (!row.isEmpty() && w->y() != rowTop)
            finishRow();
        if (row.isEmpty())
            rowTop = w->y();
        row << w;
        w->move(w->x(), running);
    }
    finishRow();

    // Measured over what is still visible, so hidden rows take no space. With nothing visible both
    // sizes are 0 and the panel gets 1 by 1.
    ContentWidth = ContentHeight = 0;
    for (QWidget* w : visibleChildren(PanelCondition, false)) {
        ContentWidth = std::max(ContentWidth, w->x() + w->width());
        ContentHeight = std::max(ContentHeight, w->y() + w->height());
    }
    PanelCondition->resize(std::max(ContentWidth, 1), std::max(ContentHeight, 1));
    PanelCondition->setEnabled(false);
    resize(std::max(200, ContentWidth + 50), std::max(300, ContentHeight + 80));
}

// The list is taken by value, so sorting it here does not disturb the caller's row.
void TConditionForm::FormatRow(QList<QWidget*> row)
{
    byLeft(row);
    static const QStringList everything{QString(), QStringLiteral("<全  部>"), QStringLiteral("全  部"), QStringLiteral("全 部"), QStringLiteral("全部")};
    for (QWidget* w : row) {
        // Texts that stand for "all" count as no value, just like an empty text.
        const ShownAs kind = KindOf(w);
        if ((kind == ShownAs::Edit && everything.contains(shownText(w).trimmed())) || (kind == ShownAs::DatePicker && shownText(w).isEmpty())
            || (qobject_cast<QPushButton*>(w) && shownText(w).isEmpty()))
            w->hide();
    }
    // Only captions are left out of this test: a control of kind Other that is still visible keeps
    // the row whatever its text.
    const bool hasValue = std::any_of(row.begin(), row.end(), [](QWidget* w) { return !w->isHidden() && !isCaption(w); });
    if (!hasValue) {
        for (QWidget* w : row)
            w->hide();
        return;
    }
    // The right end of what has been placed so far. After a caption it is 122, so the first value
    // spans 124 to 324 and the second starts at 326. Without a caption the first value starts at
    // 2.
    int n = 0;
    for (QWidget* w : row) {
        if (w->isHidden())
            continue;
        switch (KindOf(w)) {
        case ShownAs::Label: {
            auto* l = static_cast<QLabel*>(w);
            QString caption = l->text();
            // A full-width colon is replaced and a missing one added, so "日期：", "日期" and "日期:" all
            // end as "日期:".
            if (caption.endsWith(QStringLiteral("：")))
                caption.chop(1);
            if (!caption.endsWith(QLatin1Char(':')))
                caption += QLatin1Char(':');
            l->setText(caption);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setGeometry(2, w->y(), 120, w->height() > 0 ? w->height() : 20);
            n = 122;
            break;
        }
        case ShownAs::StaticText:
            static_cast<QLabel*>(w)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w->setGeometry(2, w->y(), 120, w->height() > 0 ? w->height() : 20);
            n = 122;
            break;
        case ShownAs::Edit:
        case ShownAs::DatePicker:
            w->setGeometry(n + 2, w->y(), 200, w->height() > 0 ? w->height() : 20);
            n += 202;
            break;
        default:
            w->move(n + 2, w->y());
            n += w->width() + 2;
            break;
        }
    }
}

} // namespace orvia
