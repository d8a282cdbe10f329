#pragma once
// The panels the dialog templates share: a white client panel that keeps its
// own look, and the grey button panel with 81 × 20 buttons at its right.

#include <QString>

class QColor;
class QFrame;
class QPushButton;
class QWidget;

namespace orvia::dialogparts {

// The widget fills its ground with the colour.
void setGround(QWidget* widget, const QColor& colour);
QFrame* whitePanel(QWidget* parent, const QString& name);
QFrame* buttonPanel(QWidget* parent, int height);
// Appended at the right end of the panel's row.
QPushButton* addButton(QFrame* panel, const QString& name, const QString& caption);

} // namespace orvia::dialogparts
