#pragma once
// The help items of a page section as labels in columns: as many columns as
// fit the section's width with the least room left over.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace orvia::help {

class THelpLabel;

struct THelpLabelRow {
    QString key;
    QString caption;
    QString hint;
    QString classCode;
    QString typeCode;
    bool inUse = true;
};

// The widths of the columns (each its widest label plus `gap`) for labels of
// these widths in `area` pixels: label i goes to column i mod n; of the
// counts between what the widest and the narrowest label allow, the one
// leaving the least room that is not negative, the larger on a tie; at least one.
QList<int> FitLabelColumns(const QList<int>& labelWidths, int area, int gap = 30);

// The width a label's caption counts with: 8 pixels a byte of its stored
// text, "(已停用)" included when the item is not in use.
int HelpLabelWidth(const QString& caption, bool inUse);

// Replaces the panel's labels by one per row, in columns (the first row at
// top 7, a row 10 pixels below the one above), and sets the panel's height;
// laid out again whenever the panel's width changes. Every label reports its
// click to `onClick`.
QList<THelpLabel*> LayoutHelpLabels(QWidget* panel, const QList<THelpLabelRow>& rows,
                                    const std::function<void(THelpLabel*)>& onClick);

} // namespace orvia::help
