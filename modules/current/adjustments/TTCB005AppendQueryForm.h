#pragma once
// "选择往来": the open current-account entries of a company and party (or of
// one bill number), one of which a new adjustment bill re-states. Entries
// verified, adjusted or paid are not offered; a bill number typed whose entry
// is held tells by what.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/query/TvqQueryDialog.h"

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::current {

class TTCB005AppendQueryForm : public TvqQueryDialog {
    Q_OBJECT
public:
    explicit TTCB005AppendQueryForm(QWidget* parent = nullptr);

    void Query() override;
    // The key (CANo) of the entry chosen, empty when none.
    QString ChosenEntry() const;

    TADODataSet Entries;
    // Entries in a verification not yet settled are offered too (a split takes them out of it).
    bool OpenVerificationAllowed = false;
    TvqLookUpComboBox2 *ComNo = nullptr, *SquareManTypeNo = nullptr, *SquareManNo = nullptr;
    QLineEdit* BlNo = nullptr;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::current
