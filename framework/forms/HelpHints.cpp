/*
 * Answers a hover with help text. GetHelpHintAtPoint finds the child widget under a screen point,
 * HelpNameAt and HelpHintName reduce what it shows to a bare name, and GetFormHelpKey derives a
 * key from the asking window; key and name together look up the text in TDM's HelpHints.
 * HelpHintActive gates that path, and an empty string along it means no hint. PlaceHelpHint stands
 * apart as pure geometry.
 */
#include "framework/forms/HelpHints.h"

#include "framework/data/datamodules/TDM.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace orvia {

bool HelpHintActive = false;

namespace {

QString bareClassName(const QObject* o)
{
    // className() carries the namespace: "orvia::TReportEditForm" comes out as "TReportEditForm".
    const QString name = QString::fromLatin1(o->metaObject()->className());
    return name.section(QStringLiteral("::"), -1);
}

// Where the owner walk ends: the window keys by itself from there on.
bool endsOwnerWalk(const QObject* o)
{
    // inherits() compares meta-object names, so the namespace is needed here; descendants of these
    // classes match too.
    static const char* const classes[] = {"orvia::TDialogFilterColumn", "orvia::TDialogFilterDataSet", "orvia::TReportEditForm",
                                          "orvia::TvqBaseInputForm", "orvia::TvqReportFormExtend"};
    for (const char* c : classes)
        if (o->inherits(c)) return true;
    return false;
}

} // namespace

QString GetFormHelpKey(const QWidget* form)
{
    if (!form) return {};
    const QString cls = bareClassName(form);
    QString key = cls == u"TvqStandardForm" || cls == u"TvqRootForm" ? form->windowTitle() : cls;
    const QObject* at = form;
    int steps = 0;
    // The form itself is tested first, so a window that ends the walk takes no step and keeps its
    // plain key. A dialog owned by a TReportEditForm takes one step and gets "TReportEditForm." in
    // front.
    while (at->parent() && !endsOwnerWalk(at)) {
        at = at->parent();
        ++steps;
    }
    // The top of the chain is the program itself; only a window that ends the walk names its dialogs.
    if (steps > 0 && endsOwnerWalk(at)) key = bareClassName(at) + u'.' + key;
    return key;
}

QString HelpHintName(const QString& caption)
{
    QString name = caption.trimmed();
    // One colon of each kind goes, wherever it stands: "A:B:" gives "AB:".
    for (const QChar colon : {QChar(u':'), QChar(u'：')}) {
        if (const qsizetype at = name.indexOf(colon); at >= 0) name.remove(at, 1);
        name = name.trimmed();
    }
    return name;
}

QString HelpNameAt(QWidget* control, const QPoint& globalPoint)
{
    if (!control) return {};
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* check = qobject_cast<QCheckBox*>(control)) return check->text().remove(u'&');
    // Has to precede the QAbstractButton test, which a tool button also passes and which would not
    // consult the default action.
    if (auto* tool = qobject_cast<QToolButton*>(control)) return (tool->defaultAction() ? tool->defaultAction()->text() : tool->text()).remove(u'&');
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().remove(u'&');
    // A list's viewport or the list itself: the item under the point.
    for (QWidget* w = control; w && w != control->window(); w = w->parentWidget()) {
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            // itemAt() expects viewport coordinates, not those of the list's frame.
            const QListWidgetItem* item = list->itemAt(list->viewport()->mapFromGlobal(globalPoint));
            return item ? item->text() : QString();
        }
        // A grid names only its column titles: the title band, not the rows.
        if (auto* header = qobject_cast<QHeaderView*>(w); header && qobject_cast<TDBGrid*>(header->parentWidget())) {
            const int section = header->logicalIndexAt(header->mapFromGlobal(globalPoint));
            // A title with levels split by "|" is named by its last one: "Price|Net" gives "Net".
            // A negative section means the point is past the last column.
            return section < 0 ? QString() : header->model()->headerData(section, Qt::Horizontal).toString().section(u'|', -1);
        }
        // Reached from the rows only, since the walk up from the title band meets the header
        // first.
        if (qobject_cast<TDBGrid*>(w)) return {};
    }
    return {};
}

QString GetHelpHintAtPoint(QWidget* askingForm, QWidget* searchForm, const QPoint& globalPoint, bool inside, TvqDM& dm)
{
    if (!HelpHintActive || !askingForm) return {};
    if (qobject_cast<MessageBoxDialog*>(QApplication::activeWindow())) return {};
    QWidget* container = inside ? searchForm : nullptr;
    // With the cursor outside the form, only a parent named MainForm is searched; the key below is
    // still the asking form's.
    if (!inside && askingForm->parentWidget() && askingForm->parentWidget()->objectName() == u"MainForm") container = askingForm->parentWidget();
    if (!container) return {};
    QWidget* control = container->childAt(container->mapFromGlobal(globalPoint));
    const QString name = HelpHintName(HelpNameAt(control, globalPoint));
    auto* cache = dynamic_cast<TDM*>(&dm);
    if (name.isEmpty() || !cache) return {};
    return cache->HelpHints.HintText(GetFormHelpKey(askingForm), name);
}

QPoint PlaceHelpHint(const QPoint& cursor, const QSize& size, const QRect& screen, bool* above)
{
    int left = cursor.x() + 17;
    // QRect::right() is the last pixel inside, hence the + 1. On a 1920 wide screen with the
    // cursor at 1900 and a width of 200, 1917 + 200 passes 1920, so left becomes 1920 - 200 - 17 =
    // 1703.
    if (left + size.width() > screen.right() + 1) left = screen.right() + 1 - size.width() - 17;
    int top = cursor.y() + 16;
    const bool up = top + size.height() > screen.bottom() + 1;
    if (up) top = cursor.y() - size.height();
    if (above) *above = up;
    return {left, top};
}

} // namespace orvia
