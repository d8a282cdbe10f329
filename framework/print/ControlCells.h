#pragma once
// The form controls a print template makes cells from, and takes their
// content from again before printing: one table of control classes that the
// templates' walks over a panel share.

#include <QDate>
#include <QString>

class QFont;
class QWidget;

namespace orvia {
class TField;
}

namespace orvia::print {

class TCellElement;

enum class TControlKind {
    Other,      // not printed
    Label,      // its caption
    Picture,    // a label showing a picture
    Edit,       // data-aware or plain edits, combos, data-aware labels
    DatePicker, // its date, when it has one
    RichEdit,   // formatted text
    Memo,
    RadioGroup, // the chosen item
    CheckBox,   // "(√)" or "(X )" and its caption
    LookupTree, // the checked nodes' text
    HtmlEditor, // a document's body
    Panel,      // panels and group boxes: their controls are walked
};

TControlKind ControlKindOf(const QWidget* control);

// The field a data-aware control shows: Bound when it has a data source and
// a data field that is not blank.
struct TControlBinding {
    bool DataAware = false;
    bool Bound = false;
    QString DataField;
    const TField* Field = nullptr;
};
TControlBinding ControlBindingOf(const QWidget* control);

// What a cell takes from the control: the caption, the text, the chosen
// item, the check mark and caption (marked false: the caption alone).
QString ControlContent(const QWidget* control, TControlKind kind, bool markCheckBoxes = true);
// A date picker's date; invalid when it shows none.
QDate ControlDate(const QWidget* control);
// A date picker's display format in the cells' notation (mm for months).
QString ControlDateFormat(const QWidget* control);

// A cell made from a control prints in the control's font and alignment.
void SetCellFont(TCellElement& cell, const QFont& font);
int CellAlignmentOf(Qt::Alignment alignment);

} // namespace orvia::print
