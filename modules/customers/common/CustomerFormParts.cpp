/*
 * Builds labelled condition boxes and data-bound edits, runs a dialog for a yes answer, resizes
 * dialogs and opens the datasets for a new unit. The helpers share no state. AddConditionLookup
 * expects a layout that already sits on a widget, such as the one returned by AddConditionEdits,
 * because it takes the box's parent from there. The widgets belong to their Qt parents, so callers
 * need not delete them.
 */
#include "modules/customers/common/CustomerFormParts.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"

#include <QAction>
#include <QFormLayout>
#include <QScreen>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::customers {

QFormLayout* AddConditionEdits(TvqBaseCustomizeTableForm& form, std::initializer_list<std::pair<const char*, const char*>> edits)
{
    TConditionRows rows = form.QueryPanelRows();
    for (const auto& [name, caption] : edits) rows.Edit(name, caption);
    // The cast gives null if the panel's layout is not a form layout.
    return qobject_cast<QFormLayout*>(rows.Panel().layout());
}

TvqLookUpComboBox2* AddConditionLookup(QFormLayout& layout, const char* name, const char* code, const char* caption)
{
    auto* box = new TvqLookUpComboBox2(layout.parentWidget());
    box->setObjectName(QLatin1String(name));
    box->setDispatchCode(QLatin1String(code));
    box->setDisplayNullText(QStringLiteral("  <全  部>"));
    layout.addRow(QString::fromUtf8(caption), box);
    return box;
}

bool AnsweredYes(TvqBaseCustDialog& dialog, const std::function<int(TvqBaseCustDialog&)>& run)
{
    // Becomes true in the Yes handler alone, so closing the dialog in another way answers false.
    bool yes = false;
    QAction accept(&dialog);
    QObject::connect(&accept, &QAction::triggered, &dialog, [&] {
        yes = true;
        // Set before close(), so that the dialog already finds the confirmation while it closes.
        dialog.CloseConfirmed = true;
        dialog.close();
    });
    dialog.YesAction = &accept;
    // The result of either call is ignored; the answer comes from the flag.
    if (run) run(dialog);
    else dialog.ShowModal();
    // The action lives on this stack frame and its handler refers to local variables, so the
    // dialog must not keep the pointer after the return.
    dialog.YesAction = nullptr;
    return yes;
}

void WidenAndCentre(QWidget* dialog, int by)
{
    if (!dialog) return;
    dialog->resize(dialog->width() + by, dialog->height());
    if (const QScreen* screen = dialog->screen()) {
        // Taken after the resize and including the window frame, so the whole window is centred.
        // The available area leaves out task bars and the like.
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

void AddRowEdits(QFormLayout& layout, QWidget* parent, TDataSource& source, std::span<const RowEdit> edits, const char* prefix)
{
    for (const RowEdit& e : edits) {
        const QString name = QLatin1String(prefix) + QLatin1String(e.field);
        // A check box shows its own caption and takes the full row, whereas an edit gets a
        // separate label. Prefix "X" and field "Tel" name either one "XTel".
        if (e.check) {
            auto* box = new TDBCheckBox(QString::fromUtf8(e.caption), parent);
            box->setObjectName(name);
            box->setDataSource(&source);
            box->setDataField(QLatin1String(e.field));
            layout.addRow(box);
            continue;
        }
        auto* edit = new TDBEdit(parent);
        edit->setObjectName(name);
        edit->setDataSource(&source);
        edit->setDataField(QLatin1String(e.field));
        layout.addRow(QString::fromUtf8(e.caption), edit);
    }
}

void OpenEmptyUnitRows(TADOConnection& connection, std::span<TADODataSet* const, 3> rows)
{
    // The index pairs a dataset with its table, so the caller must pass address, department and
    // person in this order.
    for (size_t i = 0; i < rows.size(); ++i) {
        TADODataSet& ds = *rows[i];
        // Connection, lock type and command can be set only while the dataset is closed.
        ds.Close();
        ds.SetConnection(&connection);
        ds.SetLockType(ltBatchOptimistic);
        // The condition 1=2 brings the columns without any rows.
        ds.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(QLatin1String(UnitRowTables[i])));
        ds.Open();
        // Leaves the dataset in insert state on a new row; in batch mode the row stays in the
        // client until the batch is sent.
        ds.Append();
    }
}

} // namespace orvia::modules::customers
