/*
 * Builds the drop-down menu of a query button and keeps track of the entries it created. Entries
 * made by AddEntry carry their template number as a property and call the run callback; shared
 * actions and separators stand in the menu but not in the entry list. Lookups by key therefore see
 * the created entries alone, while counting, the combo and the search by caption go through the
 * whole menu. A form fills the menu first, then marks the current entry and attaches the menu to
 * its buttons, because attaching depends on the count at that moment.
 */
#include "framework/forms/query/TQueryListMenu.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFontMetrics>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace orvia {

TQueryListMenu::TQueryListMenu(QWidget* owner, std::function<void(QAction*)> run)
    : m_owner(owner), m_menu(new QMenu(owner)), m_run(std::move(run))
{
    m_menu->setObjectName(QStringLiteral("MenuQueryList"));
}

TQueryListMenu::~TQueryListMenu() { Clear(); }

void TQueryListMenu::Clear()
{
    // Clearing the menu only takes out the entries and shared actions, as they have other parents;
    // the entries are then deleted here and the shared ones stay with the form.
    m_menu->clear();
    qDeleteAll(m_entries);
    m_entries.clear();
}

QAction* TQueryListMenu::AddEntry(const QString& caption, const QString& key, const QString& name)
{
    auto* a = new QAction(caption, m_owner);
    a->setProperty("templateNo", key);
    if (!name.isEmpty()) a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, m_owner, [this, a] {
        if (m_run) m_run(a);
    });
    m_entries << a;
    m_menu->addAction(a);
    return a;
}

void TQueryListMenu::AddAction(QAction* shared) { m_menu->addAction(shared); }

void TQueryListMenu::AddSeparator() { m_menu->addSeparator(); }

int TQueryListMenu::AddOperatorTemplates(TADOConnection& db, int objectNo, const QString& handlerNo)
{
    TQueryTemplateStore store(db, QString::number(objectNo), handlerNo);
    const std::vector<QueryTemplateRow> templates = store.OperatorTemplates();
    for (const QueryTemplateRow& t : templates) AddEntry(t.Name, t.TemplateNo);
    if (!templates.empty()) AddSeparator();
    return int(templates.size());
}

bool TQueryListMenu::HasRegisteredConditions(TADOConnection& db, int objectNo)
{
    TADODataSet general;
    general.SetConnection(&db);
    general.SetCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM TAS071 WHERE ObjectNo = :ObjectNo"));
    general.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(objectNo);
    general.Open();
    // A COUNT query returns one row even for an object without conditions, so the field can be
    // read without testing for an empty result.
    return general.Fields(0).AsInteger() > 0;
}

// Expects captions as AddEntry set them, since the padding is appended to the present text.
// Without a key the captions stay unpadded.
void TQueryListMenu::MarkCurrent(const QString& key, const QFont& font)
{
    if (key.isEmpty()) return;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (QAction* a : m_entries) widest = std::max(widest, metrics.horizontalAdvance(a->text()));
    // At least 1, because it is used as a divisor.
    const int space = std::max(1, metrics.horizontalAdvance(u' '));
    for (QAction* a : m_entries) {
        // With a widest caption of 60 pixels, this one 40 and a space of 4, the padding is 5 + 4 =
        // 9 spaces; the widest caption itself gets 4.
        const int pad = int(std::lround(double(widest - metrics.horizontalAdvance(a->text())) / space)) + 4;
        QString text = a->text() + QString(pad, u' ');
        if (KeyOf(a) == key) text += QStringLiteral("√");
        a->setText(text);
    }
}

int TQueryListMenu::EntryCount() const
{
    int entries = 0;
    for (QAction* a : m_menu->actions())
        if (!a->isSeparator()) ++entries;
    return entries;
}

QAction* TQueryListMenu::FindEntry(const QString& key) const
{
    for (QAction* a : m_entries)
        if (KeyOf(a) == key) return a;
    return nullptr;
}

void TQueryListMenu::AttachTo(QToolBar& bar, QAction* query, int minEntries, QToolButton* operateButton) const
{
    // A missing tool button arrives as null, which the other overload ignores.
    AttachTo(qobject_cast<QToolButton*>(bar.widgetForAction(query)), minEntries);
    AttachTo(operateButton, minEntries);
}

void TQueryListMenu::AttachTo(QToolButton* button, int minEntries) const
{
    if (!button) return;
    // The lower bound of 1 keeps an empty menu off the button even when minEntries is 0.
    const bool list = EntryCount() >= std::max(1, minEntries);
    button->setMenu(list ? m_menu : nullptr);
    button->setPopupMode(list ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

QString TQueryListMenu::KeyOf(const QAction* entry) { return entry ? entry->property("templateNo").toString() : QString(); }

QString TQueryListMenu::PlainCaption(const QAction* item)
{
    if (!item) return {};
    QString text = item->text();
    // The mark stands after the padding, so it has to go before the trimming can reach the spaces.
    if (text.endsWith(u'√')) text.chop(1);
    return text.trimmed();
}

void TQueryListMenu::FillCombo(QComboBox& combo, const QAction* skip) const
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (const QAction* a : m_menu->actions()) {
        const QString caption = PlainCaption(a);
        if (a->isSeparator() || a == skip || caption == u"通用查询") continue;
        combo.addItem(caption, caption);
    }
    // Adding the first row to an empty combo makes it current, so the choice is taken back while
    // the signals are still blocked.
    combo.setCurrentIndex(-1);
}

QAction* TQueryListMenu::ItemOfCaption(const QString& caption) const
{
    // Unlike FindEntry, this also finds shared actions; of equal captions the first in the menu
    // wins.
    for (QAction* a : m_menu->actions())
        if (!a->isSeparator() && PlainCaption(a) == caption) return a;
    return nullptr;
}

} // namespace orvia
