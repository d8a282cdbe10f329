/*
 * Each entry keeps its full key=text string as item data while showing only the text, so Item and
 * Key work from the stored string.
 */
#include "framework/controls/lookup/TCyCombobox.h"

namespace orvia {

TCyCombobox::TCyCombobox(QWidget* parent) : QComboBox(parent) {}

QString TCyCombobox::ShownText(const QString& item)
{
    // Only the first = splits: a=b=c shows b=c under key a.
    const int eq = item.indexOf(u'=');
    return eq < 0 ? item : item.mid(eq + 1);
}

QString TCyCombobox::KeyOf(const QString& item)
{
    const int eq = item.indexOf(u'=');
    return eq < 0 ? item : item.left(eq);
}

void TCyCombobox::addItem(const QString& item) { QComboBox::addItem(ShownText(item), item); }

void TCyCombobox::setItems(const QStringList& items)
{
    clear();
    for (const QString& item : items) addItem(item);
}

QString TCyCombobox::Item(int index) const { return itemData(index).toString(); }

// A negative index, as when nothing is selected, gives an empty key.
QString TCyCombobox::Key(int index) const { return index < 0 ? QString() : KeyOf(Item(index)); }

} // namespace orvia
