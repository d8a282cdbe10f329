/*
 * Title colours and the flat look are kept by field name in one child object of the grid. The
 * setters create that object on first use, change it and repaint the header; the getters only look
 * it up and fall back to the default look when it is missing.
 */
#include "platform/ui/grid/GridTitleLook.h"

#include "platform/ui/grid/DBGrid.h"

#include <QHash>
#include <QSet>

namespace orvia {

namespace {

// Lives as the grid's child, so it goes with the grid.
class TGridTitleLooks : public QObject {
public:
    explicit TGridTitleLooks(TDBGrid* grid) : QObject(grid) { setObjectName(QStringLiteral("TitleLooks")); }
    QHash<QString, QColor> colors;
    QSet<QString> plain;
};

// Writers and readers all go through this, so "blno" and "BlNo" share one entry.
QString key(const QString& fieldName) { return fieldName.toUpper(); }

const TGridTitleLooks* looksOf(const TDBGrid& grid)
{
    return grid.findChild<TGridTitleLooks*>(QStringLiteral("TitleLooks"), Qt::FindDirectChildrenOnly);
}

TGridTitleLooks& looksOf(TDBGrid& grid)
{
    auto* looks = grid.findChild<TGridTitleLooks*>(QStringLiteral("TitleLooks"), Qt::FindDirectChildrenOnly);
    // Being a child of the grid, under the name its constructor sets, is what makes the next
    // lookup find the new object.
    return looks ? *looks : *new TGridTitleLooks(&grid);
}

} // namespace

void SetTitleColor(TDBGrid& grid, const QString& fieldName, const QColor& color)
{
    TGridTitleLooks& looks = looksOf(grid);
    if (color.isValid())
        looks.colors.insert(key(fieldName), color);
    else
        looks.colors.remove(key(fieldName));
    grid.horizontalHeader()->viewport()->update();
}

QColor TitleColor(const TDBGrid& grid, const QString& fieldName)
{
    const TGridTitleLooks* looks = looksOf(grid);
    return looks ? looks->colors.value(key(fieldName)) : QColor();
}

void SetTitleButton(TDBGrid& grid, const QString& fieldName, bool button)
{
    TGridTitleLooks& looks = looksOf(grid);
    if (button)
        looks.plain.remove(key(fieldName));
    else
        looks.plain.insert(key(fieldName));
    grid.horizontalHeader()->viewport()->update();
}

bool TitleButton(const TDBGrid& grid, const QString& fieldName)
{
    const TGridTitleLooks* looks = looksOf(grid);
    // Only titles switched off are stored, so an unlisted field, or a grid whose looks were never
    // set, reads as pressable.
    return !looks || !looks->plain.contains(key(fieldName));
}

void ClearTitleLooks(TDBGrid& grid)
{
    TGridTitleLooks& looks = looksOf(grid);
    looks.colors.clear();
    looks.plain.clear();
    grid.horizontalHeader()->viewport()->update();
}

} // namespace orvia
