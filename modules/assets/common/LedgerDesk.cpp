/*
 * Lays out a ledger as three panes side by side: the type tree, the codes grid with its filters,
 * and the units grid with its own. BuildLedgerDesk only creates and places the controls and
 * connects no filter signals; the caller does that through the returned pointers. The remaining
 * functions serve the running desk: they read the chosen companies, apply the units filter again
 * and take away the editing actions.
 */
#include "modules/assets/common/LedgerDesk.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::assets {

TLedgerDesk BuildLedgerDesk(QWidget& form, TDBGrid& codes, TDataSet& units, const TLedgerDeskTexts& texts)
{
    TLedgerDesk d;
    // The codes grid is expected to sit directly in a QSplitter, whose place for it the desk takes
    // over.
    auto* outer = qobject_cast<QSplitter*>(codes.parentWidget());
    auto* desk = new QSplitter(Qt::Horizontal);
    desk->setObjectName(QStringLiteral("splitLedger"));
    // Must come before the grid is moved, while its index can still be found. With the grid at 0,
    // the desk takes 0 and pushes it to 1; adding the grid to the middle pane later removes it
    // from this splitter.
    if (outer) outer->insertWidget(outer->indexOf(&codes), desk);

    // A widget created with the splitter as parent joins it in order of creation, so the tree is
    // pane 0, the codes 1 and the units 2; the stretch factors at the end rely on this.
    d.treePane = new QWidget(desk);
    d.treePane->setObjectName(QStringLiteral("PanelType"));
    auto* treeBox = new QVBoxLayout(d.treePane);
    treeBox->setContentsMargins(0, 0, 0, 0);
    d.tree = new QTreeWidget(d.treePane);
    d.tree->setObjectName(QStringLiteral("TreeView"));
    d.tree->setHeaderHidden(true);
    treeBox->addWidget(d.tree, 1);

    auto* middle = new QWidget(desk);
    auto* middleBox = new QVBoxLayout(middle);
    middleBox->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QHBoxLayout;
    d.company = new TvqLookUpComboBox2(middle);
    d.company->setObjectName(QStringLiteral("FQComNo"));
    d.company->setDispatchCode(QStringLiteral("TAF022"));
    filters->addWidget(new QLabel(QStringLiteral("公司:"), middle));
    filters->addWidget(d.company);
    d.name = new QLineEdit(middle);
    d.name->setObjectName(texts.nameObject);
    filters->addWidget(new QLabel(texts.nameCaption, middle));
    filters->addWidget(d.name);
    d.kind = new QComboBox(middle);
    d.kind->setObjectName(QStringLiteral("CbBEquipment"));
    // The item data carries the filter value: 1 for marked, 0 for plain, and -1 for no
    // restriction. The used box below follows the same scheme.
    d.kind->addItem(texts.kindAll, -1);
    d.kind->addItem(texts.kindMarked, 1);
    d.kind->addItem(texts.kindPlain, 0);
    filters->addWidget(d.kind);
    // Without a selectAll text no box is made, so allCodes and allUnits are then null and must be
    // tested before use.
    const auto tickAll = [&texts](QWidget* parent, QHBoxLayout* row, const char* name) -> QCheckBox* {
        if (texts.selectAll.isEmpty()) return nullptr;
        auto* box = new QCheckBox(texts.selectAll, parent);
        box->setObjectName(QString::fromLatin1(name));
        row->addWidget(box);
        return box;
    };
    d.allCodes = tickAll(middle, filters, "chkSelectAll");
    filters->addStretch(1);
    // The stretch is already in the row, so a widget the form appends later stands at its right
    // end.
    d.codeFilters = filters;
    middleBox->addLayout(filters);
    middleBox->addWidget(&codes, 1);

    auto* right = new QWidget(desk);
    d.unitPane = right;
    right->setObjectName(QStringLiteral("PanelEquipment"));
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    auto* unitFilters = new QHBoxLayout;
    d.systemNo = new QLineEdit(right);
    d.systemNo->setObjectName(QStringLiteral("EquipmentSysNo"));
    unitFilters->addWidget(new QLabel(texts.systemNoCaption, right));
    unitFilters->addWidget(d.systemNo);
    d.used = new QComboBox(right);
    d.used->setObjectName(QStringLiteral("CbBUsed"));
    d.used->addItem(texts.usedAll, -1);
    d.used->addItem(QStringLiteral("已领"), 1);
    d.used->addItem(QStringLiteral("未领"), 0);
    unitFilters->addWidget(d.used);
    d.allUnits = tickAll(right, unitFilters, "chkDetailSelectAll");
    unitFilters->addStretch(1);
    rightBox->addLayout(unitFilters);
    d.units = new TDBGrid(right);
    d.units->setObjectName(QStringLiteral("GridDetail"));
    d.units->SetReadOnly(true);
    d.units->SetRowSelect(true);
    // The source gets the form as parent, and the dataset is handed over by address, so the caller
    // must keep it alive as long as the grid shows it.
    d.unitSource = new TDataSource(&form);
    d.unitSource->setDataSet(&units);
    d.units->SetDataSource(d.unitSource);
    rightBox->addWidget(d.units, 1);
    desk->setStretchFactor(1, 3);
    desk->setStretchFactor(2, 2);
    // Starting widths for tree, codes and units, which the splitter fits to the room it really
    // has.
    desk->setSizes({180, 520, 400});
    return d;
}

// Several chosen keys take precedence over the single value. The multi-choice and empty keys are
// markers, not company numbers, so they give an empty list just as a blank value does.
QStringList ChosenDeskCompanies(const TvqLookUpComboBox2& company)
{
    if (!company.ChosenKeys().isEmpty()) return company.ChosenKeys();
    const QString one = company.Value().trimmed();
    if (one.isEmpty() || one == TvqLookUpComboBox2::MultiChoiceKey || one == TvqLookUpComboBox2::EmptyKey) return {};
    return {one};
}

// Switching the filter off and on makes it run again over the rows with the present filter
// settings. The current unit is noted beforehand and sought again by its system number; if the
// filter now hides it, the search finds nothing. The filter is on afterwards even if it was off
// before.
void RefilterDeskUnits(TDataSet& units)
{
    if (!units.Active()) return;
    const QString system = QStringLiteral("EquipmentSysNo");
    const QString current = units.IsEmpty() ? QString() : units.FieldByName(system).AsString();
    units.SetFiltered(false);
    units.SetFiltered(true);
    if (!current.isEmpty()) units.Locate(system, Variant(current));
}

void HideDeskEditing(TvqBaseInputForm& form)
{
    for (const char* name : {"actAppend", "actEdit", "actDelete", "actQuery", "actViewBackForm", "actBillRemark"})
        if (TAction* a = form.Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->setEnabled(false);
        }
}

} // namespace orvia::modules::assets
