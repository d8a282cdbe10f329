#pragma once
// The three panes of a ledger desk, asset or equipment: the type tree on the
// left, the codes with their company, name and kind filters in the middle,
// and the units of the current code with their system-number and issued
// filters on the right. The form keeps the controls and reads them.

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace orvia {
class TDataSet;
class TDataSource;
class TDBGrid;
class TvqBaseInputForm;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::assets {

struct TLedgerDeskTexts {
    QString nameCaption, nameObject;       // the name filter's caption and object name
    QString kindAll, kindMarked, kindPlain; // the kind filter's three entries
    QString systemNoCaption, usedAll;       // the units' system-number caption; the issued filter's first entry
    QString selectAll;                      // the caption of a tick-all box over each list; none without
};

struct TLedgerDesk {
    QTreeWidget* tree = nullptr;
    QWidget* treePane = nullptr; // the tree in its column, room below it
    QWidget* unitPane = nullptr; // the units with their filters
    QHBoxLayout* codeFilters = nullptr;
    TvqLookUpComboBox2* company = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* kind = nullptr;
    QLineEdit* systemNo = nullptr;
    QComboBox* used = nullptr;
    TDBGrid* units = nullptr;
    TDataSource* unitSource = nullptr;
    QCheckBox* allCodes = nullptr; // with a select-all caption
    QCheckBox* allUnits = nullptr;
};

// Puts the panes where the codes grid stood in its splitter; the units grid shows `units`.
TLedgerDesk BuildLedgerDesk(QWidget& form, TDBGrid& codes, TDataSet& units, const TLedgerDeskTexts& texts);

// The companies chosen in the desk's company combo; none when it holds no choice.
QStringList ChosenDeskCompanies(const TvqLookUpComboBox2& company);
// The units filtered again, the one that was current kept current.
void RefilterDeskUnits(TDataSet& units);
// A desk edits nothing itself: the bills of its operations are made by their own forms.
void HideDeskEditing(TvqBaseInputForm& form);

} // namespace orvia::modules::assets
