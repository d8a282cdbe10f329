#pragma once
// "预置行业科目": the prepared data schemes of a bill kind; "确定" has the
// server apply the chosen one (a script the program ships) in one transaction.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>

class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TInAdvanceDataFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TInAdvanceDataFrm(QWidget* parent = nullptr);

    void LoadSchemes(const QString& billKind);
    // Applies the current scheme; true when it was applied.
    bool ApplyCurrent();
    // What OK after a successful run starts (the main window's new login).
    std::function<void()> OnReLogin;

    TADODataSet& Schemes() { return m_schemes; }
    TDBGrid* gridSchemes = nullptr;
    QPushButton* btnOK = nullptr;

private:
    QString m_kind;
    TADODataSet m_schemes;
};

} // namespace orvia::modules::system
