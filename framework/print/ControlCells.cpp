/*
 * Sorts the widgets of a form into control kinds and reads from them what a print cell needs:
 * binding, content, date, font and alignment. ControlKindOf comes first, since ControlContent
 * casts by the kind it is given without checking the widget again. ControlBindingOf is independent
 * of the kind and returns an unbound result for widgets it does not know.
 */
#include "framework/print/ControlCells.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TWebEditor.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvia::print {

namespace {

// Fills `out` just when the widget is of this class, so a chain of calls can try one class after
// another. Field may be null even then, and callers have to test it.
template <class Control>
bool bindingOf(const QWidget* w, TControlBinding& out)
{
    const auto* c = qobject_cast<const Control*>(w);
    if (!c) return false;
    out.DataAware = true;
    out.DataField = c->DataField();
    out.Bound = c->DataSource() && !c->DataField().trimmed().isEmpty();
    out.Field = c->Field();
    return true;
}

} // namespace

TControlKind ControlKindOf(const QWidget* w)
{
    if (!w) return TControlKind::Other;
    // Order matters: a data-aware label is a label, a radio group a group box,
    // text editors and trees are frames.
    if (qobject_cast<const TWebEditor*>(w)) return TControlKind::HtmlEditor;
    // As an Edit a data-aware label can become a cell bound to its field; the label test below
    // would make it fixed text.
    if (qobject_cast<const TDBText*>(w)) return TControlKind::Edit;
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->pixmap().isNull() ? TControlKind::Label : TControlKind::Picture;
    if (qobject_cast<const QDateTimeEdit*>(w)) return TControlKind::DatePicker;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) return TControlKind::Edit;
    if (qobject_cast<const QTextEdit*>(w)) return TControlKind::RichEdit;
    if (qobject_cast<const QPlainTextEdit*>(w)) return TControlKind::Memo;
    if (qobject_cast<const TRadioGroup*>(w)) return TControlKind::RadioGroup;
    if (qobject_cast<const QCheckBox*>(w)) return TControlKind::CheckBox;
    if (qobject_cast<const TDropDownCheckTree*>(w)) return TControlKind::LookupTree;
    // Scroll areas derive from QFrame, so without this line an unlisted one, such as a grid, would
    // count as a panel and its inner widgets would be walked.
    if (qobject_cast<const QAbstractScrollArea*>(w)) return TControlKind::Other;
    // A plain QWidget is known by its class name, because a cast to QWidget would accept any
    // control.
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QFrame*>(w) || QByteArray(w->metaObject()->className()) == "QWidget")
        return TControlKind::Panel;
    return TControlKind::Other;
}

TControlBinding ControlBindingOf(const QWidget* w)
{
    TControlBinding b;
    if (bindingOf<TDBEdit>(w, b) || bindingOf<TDBIntEdit>(w, b) || bindingOf<TDBNumEdit>(w, b) || bindingOf<TDBComboBox>(w, b) ||
        bindingOf<TDBDateEdit>(w, b) || bindingOf<TDBMemo>(w, b) || bindingOf<TDBText>(w, b) || bindingOf<TDBCheckBox>(w, b) ||
        bindingOf<TDBRadioGroup>(w, b))
        return b;
    // The editor keeps its binding in public members. DataAware stays false and Field null for it,
    // even when Bound is true.
    if (const auto* editor = qobject_cast<const TWebEditor*>(w)) {
        b.DataField = editor->DataField;
        b.Bound = editor->DataSource && !editor->DataField.trimmed().isEmpty();
    }
    return b;
}

// The kind must be the one ControlKindOf gave for this same widget, as the casts are unchecked.
// Edit covers three widget classes and therefore tests them. Pictures, panels and other widgets
// give an empty text, and so do a radio group with nothing chosen and a date picker without a
// date.
QString ControlContent(const QWidget* w, TControlKind kind, bool markCheckBoxes)
{
    switch (kind) {
    case TControlKind::Label:
        return static_cast<const QLabel*>(w)->text();
    case TControlKind::Edit:
        if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
        return static_cast<const QLineEdit*>(w)->text();
    case TControlKind::DatePicker:
        return ControlDate(w).isValid() ? static_cast<const QDateTimeEdit*>(w)->text() : QString();
    case TControlKind::RichEdit:
        return static_cast<const QTextEdit*>(w)->toHtml();
    case TControlKind::Memo:
        return static_cast<const QPlainTextEdit*>(w)->toPlainText();
    case TControlKind::RadioGroup: {
        const auto* group = static_cast<const TRadioGroup*>(w);
        const int i = group->ItemIndex();
        return i >= 0 && i < group->Items().size() ? group->Items().at(i) : QString();
    }
    case TControlKind::CheckBox: {
        const auto* box = static_cast<const QCheckBox*>(w);
        if (!markCheckBoxes) return box->text();
        return (box->isChecked() ? QStringLiteral("(√)") : QStringLiteral("(X )")) + box->text();
    }
    case TControlKind::LookupTree:
        return static_cast<const TDropDownCheckTree*>(w)->Text();
    case TControlKind::HtmlEditor:
        return GetEditorDocumentText(*static_cast<const TWebEditor*>(w));
    default:
        return {};
    }
}

QDate ControlDate(const QWidget* w)
{
    if (const auto* own = qobject_cast<const TDateEdit*>(w)) return own->isEmpty() ? QDate() : own->date();
    // A plain date edit cannot be empty, so its minimum date stands for no date.
    if (const auto* edit = qobject_cast<const QDateTimeEdit*>(w)) return edit->date() == edit->minimumDate() ? QDate() : edit->date();
    return {};
}

QString ControlDateFormat(const QWidget* w)
{
    const auto* edit = qobject_cast<const QDateTimeEdit*>(w);
    // Qt writes months as MM, the cells as mm: "yyyy-MM-dd" becomes "yyyy-mm-dd". A single M is
    // left alone.
    return edit ? edit->displayFormat().replace(QLatin1String("MM"), QLatin1String("mm")) : QString();
}

void SetCellFont(TCellElement& cell, const QFont& font)
{
    cell.FontName = font.family();
    // A font sized in pixels reports a point size of -1; such a cell gets 9 points.
    cell.FontSize = font.pointSize() > 0 ? font.pointSize() : 9;
    cell.FontStyle = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
                     (font.strikeOut() ? fsStrikeOut : 0);
}

// The cells' codes are 0 for left, 1 for right and 2 for centred; vertical flags are ignored and
// right wins over centred.
int CellAlignmentOf(Qt::Alignment a) { return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0; }

} // namespace orvia::print
