#pragma once
// The style routines of plain controls. A styled control keeps its class:
// the routines put the control's colours on it (read by TLookStyle when it
// paints) or hook it with a small filter object that the control owns, so the
// style lives and dies with its control and never outlives it.

#include "platform/ui/style/StyleColours.h"

#include <QObject>
#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;
class QDateTimeEdit;
class QSplitter;
class QWidget;

namespace orvia {

// Button face states.
enum class TButtonState { Normal = 0, Down = 1, Up = 2, Hot = 3 };

// The colours a styled button is painted in (the defaults when it has none).
TButtonColours buttonColoursOf(const QWidget* button);
void CreateButtonStyle(QAbstractButton* button, const TButtonColours& colours = {});
// Styles every push button inside the container, also those on its panels and
// pages, but none of an embedded form or frame that is a component of its own
// (a widget of class TForm or TFrame below the container) nor of a window.
void SetButtonStyles(QWidget* container, const std::optional<TButtonColours>& colours = std::nullopt);

// The frame of a list box in the given colour (0xD6B19B on forms).
void CreateListBoxStyle(QAbstractItemView* list, const QColor& frameColour = frameBlue());

// One-line edits take pasted text without its line breaks: "a\nb" pastes as
// "ab", the clipboard keeps what it held, and a paste of no text does nothing.
class TEditStyle : public QObject {
    Q_OBJECT
public:
    explicit TEditStyle(QLineEdit* edit);
    // The text a paste inserts: the clipboard's text without CR and LF.
    static QString pasteText(const QString& clipboardText);
    void paste();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
};
TEditStyle* CreateEditStyle(QLineEdit* edit);

// A splitter drawn with the program's strip; Tag 1 draws the arrow strips.
void CreateSplitterStyle(QSplitter* splitter);

// Dates are typed with plain digits: the picker asks the input method for
// Latin digits; there is no portable way to switch keyboard layouts, so the
// hint is all the picker asks for.
void CreateDatePickerStyle(QDateTimeEdit* picker);

} // namespace orvia
