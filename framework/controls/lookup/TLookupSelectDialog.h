#pragma once
// The base of the selection dialogs that the lookup controls open by dispatch
// code (F10, the "查询" button, the lookup edit's drop button). A dialog class
// is registered in TVQFormRegist under its dispatch code; it derives from this
// class and has a Q_INVOKABLE constructor taking the parent widget. The control
// fills `request`, calls Prepare and, unless it only wants the dialog's data,
// runs it; after OK the dialog has filled the chosen keys, names and hint.

#include <QDialog>
#include <QStringList>

namespace orvia {

class TDataSet;

struct TLookupSelectRequest {
    QString dispatchCode;
    // The selection dialog's class the control asked for by name (a picker
    // built from definitions takes that one); empty: the code's own.
    QString pickerClass;
    // The control's code table (its own view; the dialog must not free it).
    TDataSet* source = nullptr;
    QString keyField, codeField, nameField;
    // The control's own Filter, when it applies: an expression over the code table's fields.
    QString condition;
    // The only keys offered (empty: all), and the keys chosen so far.
    QStringList markedIds;
    QStringList selectedIds;
    bool multiple = true;
    bool tree = false;
    bool showStopItems = false;
    bool stopUseState = false;
    // Caption of the dialog's stop-use check box (empty: its own).
    QString stopCheckCaption;
    // The title the account set keeps for the dispatch code (empty: the dialog's own caption).
    QString title;
    bool canSelectParents = true;
    bool canRefresh = true;
    bool canAppend = true;
    QString sortField;
    // The depot the caller's form handed over (handsDepot), empty for none:
    // dialogs that narrow to a depot's stock start from it.
    bool handsDepot = false;
    QString depotNo;
    // "field,caption" per column.
    QStringList displayFields;
};

class TLookupSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLookupSelectDialog(QWidget* parent = nullptr);

    TLookupSelectRequest request;
    // Takes `request` into the dialog's widgets; called before every showing
    // and before the control reads the dialog's data without showing it.
    virtual void Prepare() {}

    // The choice after OK: keys (trimmed, each once), their names, and a hint text.
    QStringList SelectedIds;
    QStringList SelectedNames;
    QString SelectedHint;

    // The IN condition on `field` for the chosen keys, every key a quoted
    // literal; empty when nothing is chosen.
    virtual QString SelectedCondition(const QString& field) const;
    // The rows the dialog shows, when it keeps a copy of its own.
    virtual TDataSet* ResultDataSet() { return nullptr; }
};

// The dialog registered for the dispatch code, created with `parent`; raises
// an error naming the code when none is registered or the class is no selection dialog.
TLookupSelectDialog* createLookupSelectDialog(const QString& dispatchCode, QWidget* parent);
// Whether `dialog` is of the class registered for the code.
bool isRegisteredLookupDialog(const TLookupSelectDialog* dialog, const QString& dispatchCode);

} // namespace orvia
