#pragma once
// Pieces the product, depot and service forms build their panels from.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "platform/core/Variant.h"
#include <utility>

class QFormLayout;
class QFrame;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

#include <functional>

namespace orvia {
class TADOConnection;
class TvqRootForm;
class TDataSet;
class TvqBaseInputForm;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::products {

// A lookup combo ("cmb" + field) of the dispatch code on the master field,
// with its label ("lab" + field), added to the input panel.
TvqDBLookUpComboBox2* AddMasterLookup(TvqBaseInputForm& form, const QString& field, const QString& caption,
                                      const QString& dispatchCode);
// The keys a batch of the form works on (the ticked rows, or the current
// one), unquoted.
QStringList OperateKeyList(TvqBaseInputForm& form);
// A panel at the left of the form's list and input area (its client area's
// main splitter), in a splitter of its own; its layout is empty.
QFrame* AddLeftPanel(QWidget* clientArea, const QString& splitterName);
// The same at the left or the right of the list, named `panelName`.
QFrame* AddSidePanel(QWidget* clientArea, const QString& splitterName, const QString& panelName, bool left);
// The product classes in use added under `root`, each under its parent (one
// whose parent is stopped right under `root`), in path order; each item's
// key in `keyRole`; `withCode`: the text is the class code, a blank and the name.
void AddProductClassItems(TADOConnection& connection, QTreeWidgetItem* root, int keyRole, bool withCode = false);
// Makes the item whose key (in `keyRole`) is `key` current; false when none has it.
bool SelectTreeKey(QTreeWidget* tree, const QString& key, int keyRole);
class TRelationRemovals;
class TTAF068RelaQueryFrm;
// The relation window asked by the removals of an item's delete, owned by
// `owner`; `run` answers it in tests (its modal result), empty: shown modally.
void OfferRelationWindow(TvqRootForm& owner, TRelationRemovals& relations, const QString& kind, const QString& nameField,
                         const std::function<int(TTAF068RelaQueryFrm&)>& run);
// The edits of a form's query panel, a row each (object name and caption);
// the descriptor's QueryConditions name them. The rows' layout, for further controls.
QFormLayout* AddConditionEdits(QWidget* panel, std::initializer_list<std::pair<const char*, const char*>> edits);
// A lookup of the dispatch code for a condition or a choice ("<全  部>" while nothing is chosen).
TvqLookUpComboBox2* NewChoiceLookup(QWidget* host, const char* name, const char* dispatchCode);
// The tool bar and the named actions of a form that offers its entries
// elsewhere hidden; run again after the rights and the first show, which show
// actions.
void HideToolBarActions(TvqBaseInputForm& form, std::initializer_list<const char*> names);
// The rows numbered 1, 2, ... in the order shown into the field (kept in the
// dataset, never written), without scroll events; the first row current after.
void NumberRows(TDataSet& rows, const QString& field);
// A base-data form with lines opened by its code works as its kind's object
// (a bill form learns its object from its bill kind): the object and the
// operator's rights on it, before the form's own SetPope.
void UseKindObject(TvqBaseInputForm& form);
// A lookup filter that lets pass the keys the statement's first column
// lists ("ID = 'a' or ID = 'b'"; "ID = ''" when it lists none).
QString KeyListFilter(TADOConnection& connection, const QString& sqlText, const std::vector<std::pair<QString, orvia::Variant>>& args);
// Captions for the fields the data dictionary does not name.
void FillMissingLabels(TDataSet& dataSet, std::initializer_list<std::pair<const char*, const char*>> labels);

} // namespace orvia::modules::products
