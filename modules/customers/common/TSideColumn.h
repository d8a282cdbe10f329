#pragma once
// A navigation column left of a form's list: the two share a splitter whose
// fold button ("<" open, ">" folded) narrows the column to 3 pixels and
// gives it back its width; the button stays on the splitter wherever the
// operator drags it.

#include <QObject>

#include <initializer_list>
#include <utility>
#include <vector>

class QSplitter;
class QToolButton;
class QWidget;

namespace orvia::modules::customers {

class TSideColumn : public QObject {
    Q_OBJECT
public:
    // The folded column's width.
    static constexpr int FoldedWidth = 3;
    // Puts `column` (at `width`) and `list` into a splitter named `splitterName` in `list`'s place.
    TSideColumn(QWidget* column, QWidget* list, int width, const QString& splitterName);

    QSplitter* Splitter() const { return m_splitter; }
    QToolButton* MovedBtn() const { return m_button; }
    QWidget* Column() const { return m_column; }
    int RememberedWidth() const { return m_width; }
    bool Folded() const;
    // Folds an open column, opens a folded one.
    void MovedBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Halfway down the handle.
    void placeButton();

    QWidget* m_column;
    QSplitter* m_splitter;
    QToolButton* m_button;
    int m_width;
};

// Keeps `buttons` (children of `strip` outside its layout) right-aligned on `strip` whenever it is resized: the first button `gap` pixels from the right
// edge, each next one `gap` pixels left of the one before.
void KeepRightAligned(QWidget& strip, std::vector<std::pair<QWidget*, int>> buttons);

} // namespace orvia::modules::customers
