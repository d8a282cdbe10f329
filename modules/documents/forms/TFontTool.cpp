/*
 * A tool bar that sends formatting commands to one TWebEditor and shows the format at its cursor.
 * Buttons and boxes are built before an editor is known, so each handler checks m_editor when it
 * runs, and without one nothing is sent. In the other direction the editor's OnDisplayChanged
 * calls RefreshToolState(), which sets the pressed looks and the font boxes. m_showing separates
 * the two directions, so that showing a format never applies it.
 */
#include "modules/documents/forms/TFontTool.h"

#include "framework/print/TWebEditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace orvia::modules::documents {

TFontTool::TFontTool(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("FontTool"));
    // Makes the click handler for a plain command. Only the pointer to the name is captured, so
    // the name has to be a string literal or something else that outlives the bar.
    const auto command = [this](const char* c, QVariant value = {}) {
        return [this, c, value] {
            if (m_editor) m_editor->FormatCommand(QLatin1String(c), value);
            RefreshToolState();
        };
    };
    addButton("TooltbBOLD", QStringLiteral("加粗"), command("Bold"), true)->setText(QStringLiteral("B"));
    addButton("TooltbITALIC", QStringLiteral("倾斜"), command("Italic"), true)->setText(QStringLiteral("I"));
    addButton("TooltbUNDERLINE", QStringLiteral("下划线"), command("Underline"), true)->setText(QStringLiteral("U"));
    // A cancelled colour dialog returns an invalid colour, and the text then keeps its own.
    addButton("TooltbFORECOLOR", QStringLiteral("字体颜色"), [this] {
        if (!m_editor) return;
        const QColor color = AskColor();
        if (color.isValid()) m_editor->FormatCommand(QStringLiteral("ForeColor"), color);
    })->setText(QStringLiteral("A"));
    addSeparator();
    addButton("TooltbOUTDENT", QStringLiteral("减少缩进量"), command("Outdent"))->setText(QStringLiteral("⇤"));
    addButton("TooltbINDENT", QStringLiteral("增加缩进量"), command("Indent"))->setText(QStringLiteral("⇥"));
    addButton("TooltbLEFT", QStringLiteral("左对齐"), command("JustifyLeft"), true)->setText(QStringLiteral("左"));
    addButton("TooltbCENTER", QStringLiteral("居中"), command("JustifyCenter"), true)->setText(QStringLiteral("中"));
    addButton("TooltbRIGHT", QStringLiteral("右对齐"), command("JustifyRight"), true)->setText(QStringLiteral("右"));
    addSeparator();
    addButton("TooltbUnDo", QStringLiteral("撤消"), [this] {
        if (m_editor) m_editor->UndoEdit();
    })->setText(QStringLiteral("撤消"));
    addButton("TooltbReDo", QStringLiteral("恢复"), [this] {
        if (m_editor) m_editor->RedoEdit();
    })->setText(QStringLiteral("恢复"));
    addButton("TooltbInsertImg", QStringLiteral("插入图片"), [this] {
        if (!m_editor) return;
        const QString path = m_editor->AskPicture();
        if (!path.isEmpty()) m_editor->InsertImage(path);
    })->setText(QStringLiteral("插入图片"));
    addButton("ToolInsertFlash", QStringLiteral("插入Flash"), [this] {
        if (!m_editor) return;
        const QString path = m_editor->AskFlash();
        if (!path.isEmpty()) m_editor->InsertFlash(path);
    })->setText(QStringLiteral("插入Flash"));
    addSeparator();
    addWidget(new QLabel(QStringLiteral("字体:"), this));
    cmbFONTNAME = new QFontComboBox(this);
    cmbFONTNAME->setObjectName(QStringLiteral("cmbFONTNAME"));
    cmbFONTNAME->setToolTip(QStringLiteral("字体"));
    addWidget(cmbFONTNAME);
    addWidget(new QLabel(QStringLiteral("大小:"), this));
    cmbFONTSIZE = new QComboBox(this);
    cmbFONTSIZE->setObjectName(QStringLiteral("cmbFONTSIZE"));
    cmbFONTSIZE->setToolTip(QStringLiteral("字体大小"));
    cmbFONTSIZE->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    addWidget(cmbFONTSIZE);
    // This signal also comes when RefreshToolState() moves the box; m_showing keeps such a change
    // from going back to the editor as a command.
    connect(cmbFONTNAME, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_editor && !m_showing) m_editor->FormatCommand(QStringLiteral("FontName"), font.family());
    });
    connect(cmbFONTSIZE, &QComboBox::currentTextChanged, this, [this](const QString& size) {
        if (m_editor && !m_showing) m_editor->SetFontSize(size);
    });
    // Kept as a replaceable function, so the colour can be supplied without a dialog. Setting it
    // last is soon enough, as it is called only on a click.
    AskColor = [this] { return QColorDialog::getColor(Qt::black, this, QStringLiteral("字体颜色")); };
}

// The name becomes the object name by which Button() finds the button again, so it must be unique
// within the bar. The button is returned so that the caller can set its text.
QToolButton* TFontTool::addButton(const char* name, const QString& hint, std::function<void()> work, bool checkable)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setCheckable(checkable);
    // A pressed look follows the selection, not the click.
    connect(b, &QToolButton::clicked, this, [work = std::move(work)] { work(); });
    addWidget(b);
    return b;
}

// Gives null for a name no button has.
QToolButton* TFontTool::Button(const QString& name) const { return findChild<QToolButton*>(name); }

// Binds the bar to an editor and shows its state at once. With null the bar keeps its last look,
// and its commands do nothing from then on.
void TFontTool::SetEditor(TWebEditor* editor)
{
    m_editor = editor;
    if (!editor) return;
    // The bar follows what the editor shows at its cursor.
    editor->OnDisplayChanged = [tool = QPointer<TFontTool>(this)](TWebEditor&) {
        if (tool) tool->RefreshToolState();
    };
    RefreshToolState();
}

void TFontTool::RefreshToolState()
{
    if (!m_editor) return;
    // The first name of each pair must be one given to addButton() in the constructor, as the
    // button found is used without a null check.
    const std::pair<const char*, const char*> states[] = {{"TooltbBOLD", "Bold"},          {"TooltbITALIC", "Italic"},
                                                          {"TooltbUNDERLINE", "Underline"}, {"TooltbLEFT", "JustifyLeft"},
                                                          {"TooltbCENTER", "JustifyCenter"}, {"TooltbRIGHT", "JustifyRight"}};
    // A click has already toggled a checkable button by itself; this puts it back to what the
    // editor reports. setChecked() does not emit clicked, so no command follows from it.
    for (const auto& [button, command] : states) Button(QLatin1String(button))->setChecked(m_editor->CommandState(QLatin1String(command)));
    // Set around both boxes, because setCurrentIndex() emits their change signals.
    m_showing = true;
    if (const QVariant font = m_editor->CommandValue(QStringLiteral("FontName")); font.isValid()) {
        const int at = cmbFONTNAME->findText(font.toString());
        // A font the box does not list leaves the box where it was.
        if (at >= 0) cmbFONTNAME->setCurrentIndex(at);
    }
    if (const QVariant size = m_editor->CommandValue(QStringLiteral("FontSize")); size.isValid()) {
        // The position is looked up by text, as it differs from the size: size "5" stands at index
        // 3 of the list 2 to 7.
        const int at = cmbFONTSIZE->findText(size.toString());
        if (at >= 0) cmbFONTSIZE->setCurrentIndex(at);
    }
    m_showing = false;
}

} // namespace orvia::modules::documents
