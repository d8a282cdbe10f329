/*
 * Replaces the terms in a form's texts and in its datasets' field labels by the installation's
 * own, through ReplaceIndividuationNames. The form, control and tab routines end in renameOne,
 * which hands each text to RenamedText. That keeps the standard and the shown text as dynamic
 * properties on the object itself, while field labels keep the same pair in a static map. Both
 * compare the present text with the one last shown to tell their own renaming from a new text.
 */
#include "framework/forms/IndividuationNames.h"

#include "framework/data/datamodules/TermRenaming.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <map>

namespace orvia {

namespace {

QByteArray standardKey(const char* slot) { return QByteArray("orviaStandard_") + slot; }
QByteArray shownKey(const char* slot) { return QByteArray("orviaShown_") + slot; }

// Each text is stored under its own slot, and a tab control uses one per page ("tab0", "tab1"), so
// its pages don't overwrite each other's standard text. Objects of other types are left alone.
void renameOne(QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(RenamedText(label, "text", label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        // A button showing an action follows the action's text.
        button->setText(RenamedText(button, "text", button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(RenamedText(group, "title", group->title()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QByteArray slot = "tab" + QByteArray::number(i);
            tabs->setTabText(i, RenamedText(tabs, slot.constData(), tabs->tabText(i)));
        }
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(RenamedText(action, "text", action->text()));
    }
}

} // namespace

QString RenamedText(QObject* holder, const char* slot, const QString& current)
{
    const QVariant shown = holder->property(shownKey(slot).constData());
    // A text the program set since the last renaming is the new standard text.
    QString standard = current;
    // Still showing our own result, so go back to the stored standard text. With "客户" renamed to
    // "大客户", a second call gets "大客户", finds it equal to the shown text and renames "客户" again.
    if (shown.isValid() && shown.toString() == current)
        standard = holder->property(standardKey(slot).constData()).toString();
    const QString renamed = ReplaceIndividuationNames(standard);
    holder->setProperty(standardKey(slot).constData(), standard);
    holder->setProperty(shownKey(slot).constData(), renamed);
    return renamed;
}

void ApplyIndividuationNamesToForm(QWidget* form)
{
    form->setWindowTitle(RenamedText(form, "caption", form->windowTitle()));
    ApplyIndividuationNamesToControl(form);
}

void ApplyIndividuationNamesToControl(QWidget* control)
{
    renameOne(control);
    // Searches at every depth, and for QObject rather than QWidget because actions are not
    // widgets.
    for (QObject* child : control->findChildren<QObject*>()) {
        // The tab bar inside a tab control is renamed through the control.
        if (qobject_cast<QTabBar*>(child)) continue;
        renameOne(child);
    }
}

void ApplyIndividuationNamesToFormTabs(QWidget* form)
{
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) renameOne(tabs);
}

void ApplyIndividuationNamesToLabels(const std::vector<TDataSet*>& dataSets)
{
    // The labels the program gave each field, by dataset and field name.
    static std::map<std::pair<const TDataSet*, QString>, std::pair<QString, QString>> labels;
    for (TDataSet* ds : dataSets) {
        if (!ds) continue;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField& f = ds->Fields(i);
            // A field met for the first time gets a pair of empty strings, and the empty shown
            // text makes the next line take its label as the standard one. Later a label that
            // differs from the shown text was set by the program and becomes the new standard. The
            // dataset pointer serves only as a key here.
            auto& [standard, shown] = labels[{ds, f.FieldName()}];
            if (f.DisplayLabel() != shown || shown.isEmpty()) standard = f.DisplayLabel();
            shown = ReplaceIndividuationNames(standard);
            f.SetDisplayLabel(shown);
        }
    }
}

} // namespace orvia
