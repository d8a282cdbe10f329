#pragma once
// What a form shows, in the installation's own terms (TAS186): the caption,
// the texts of labels, buttons, check and radio boxes, group titles, tabs and
// actions, and the display labels of its datasets' fields. Only what is shown
// changes: dataset values stay as stored. Each text is renamed from the text
// the program gave it, so showing a form again does not rename a renamed term
// a second time (a term "客户" shown as "大客户" would otherwise grow on every
// show).

#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace orvia {

class TDataSet;

// The text to show for a control's text, remembering the program's own text
// in the control (`slot` names which of its texts: "text", "title", ...).
QString RenamedText(QObject* holder, const char* slot, const QString& current);

// The caption and every text of the controls on the form, at any depth.
void ApplyIndividuationNamesToForm(QWidget* form);
void ApplyIndividuationNamesToControl(QWidget* control);
// The tab texts of the tab controls on the form.
void ApplyIndividuationNamesToFormTabs(QWidget* form);
// The display labels of the datasets' fields.
void ApplyIndividuationNamesToLabels(const std::vector<TDataSet*>& dataSets);

} // namespace orvia
