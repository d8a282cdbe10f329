#pragma once
// Which selection dialog a lookup control opens for a dispatch code. The
// class depends on the code and on the asking control: the lookup combo of
// query panels offers its multiple-choice dialogs, the data-aware combo of
// bill forms its query dialogs; a code with no class of its own gets the
// control's default dialog (the lookup combo "TVQMutiSelect", the data-aware
// combo "Tformdlgquery"; the lookup edit picks its single, multiple or tree
// form itself). Classes are created through the form registry by name; a
// class not registered falls back to what is registered under the code, then
// to the default.

#include <QString>

class QWidget;

namespace orvia {

class TLookupSelectDialog;

enum class TPickAsker { LookupCombo, DataAwareCombo };

class TPickerClasses {
public:
    // The control's class of its own for the code; empty for any other code.
    // `filter` is the control's filter (settlement parties choose by it);
    // `withDeptCombo` a staff combo tied to a department combo.
    static QString OwnClass(const QString& code, TPickAsker asker, const QString& filter = {}, bool withDeptCombo = false);
    static QString DefaultClass(TPickAsker asker);
    // The class the control opens: its own, else the default.
    static QString ClassFor(const QString& code, TPickAsker asker, const QString& filter = {}, bool withDeptCombo = false);
    // The multiple-choice dialogs that make a grid's rows match their choice;
    // any other dialog takes one choice into the current row.
    static bool MatchesGridRows(const QString& className);
    // The settlement-party type a filter names: "WLDW", "GS", "YG" or empty.
    static QString SquareManType(const QString& filter);
};

// The dialog for the code, created with `parent`: the control's own class
// when it is registered under its name, else the dialog registered under the
// code, else the default class; raises an error naming the code when none
// can be made.
TLookupSelectDialog* createLookupSelectDialogFor(const QString& code, const QString& ownClass, const QString& defaultClass,
                                                QWidget* parent);
// The class name the dialog was made by (its request's pickerClass), empty
// when it was made as the code's registration.
QString createdPickerClass(const TLookupSelectDialog* dialog);
// Whether the dialog was made for that code and class (own, else default).
bool isLookupDialogFor(const TLookupSelectDialog* dialog, const QString& code, const QString& className);

} // namespace orvia
