#pragma once
// The formatting tool bar above a document's HTML editor: bold, italic,
// underline, colour, indent, alignment, font and size, undo and redo, and a
// picture (the one the editor asks for); it shows the state of the selection when asked. Without an
// editor its buttons do nothing.

#include <QToolBar>

#include <functional>

class QComboBox;
class QFontComboBox;
class QToolButton;

namespace orvia {
class TWebEditor;
}

namespace orvia::modules::documents {

class TFontTool : public QToolBar {
    Q_OBJECT
public:
    explicit TFontTool(QWidget* parent = nullptr);

    void SetEditor(TWebEditor* editor);
    TWebEditor* Editor() const { return m_editor; }
    // The selection's bold, italic, underline and alignment shown pressed, its font and size chosen.
    void RefreshToolState();
    QToolButton* Button(const QString& name) const;

    // The colour chosen for the text (a colour dialog; a test may answer it). Invalid: cancelled.
    std::function<QColor()> AskColor;

    QFontComboBox* cmbFONTNAME = nullptr;
    QComboBox* cmbFONTSIZE = nullptr;

private:
    QToolButton* addButton(const char* name, const QString& hint, std::function<void()> work, bool checkable = false);

    TWebEditor* m_editor = nullptr;
    bool m_showing = false; // the state being shown: the combos' changes are not commands
};

} // namespace orvia::modules::documents
