#pragma once
// "选择资产" on a bill of asset units (the value, depreciation and parameter
// changes, the disposal): while the bill is entered, the picker over its
// company with its rows' units ticked; on OK the bill takes the company
// chosen and one row per unit ticked (rows of units unticked go).
// "选择设备" on the equipment issue and the equipment disposal does the same
// with pieces of equipment; the issue keeps its company and fills each new
// row's piece data from the picked list.

#include <QObject>
#include <QString>

#include <functional>

namespace orvia {
class TAction;
class TDataSet;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::assets {

class TSelectBankrollDialog;

class TUnitPicking : public QObject {
    Q_OBJECT
public:
    // Owned by the form; adds the action "ActSelectBankroll" to it.
    TUnitPicking(TvqQueryInputForm& form, const QString& kind);

    // False when the bill is not entered or the picker was cancelled.
    bool Execute();
    // The picker before the bill exists (the "新增"): nothing ticked, the number the bill will get;
    // on OK `append` starts the bill and the picked pieces become its rows. False when cancelled or not appended.
    bool ExecuteBeforeAppend(const QString& blNo, const std::function<bool()>& append);
    // Runs the picker once it is prepared (tests answer it); empty: shown modally.
    std::function<int(TSelectBankrollDialog&)> run;
    // The pieces whose tick the picker keeps (an issue being edited).
    std::function<QString()> lockedSysNos;
    // Fills a new row from the picked list's current row (its unit already set).
    std::function<void(TDataSet& row, TDataSet& picked)> fillRow;
    TAction* Action() const { return m_action; }

private:
    bool pick(bool appending, const QString& blNo, const std::function<bool()>& append);
    TvqQueryInputForm& m_form;
    QString m_kind;
    QString m_unitField;
    TAction* m_action = nullptr;
};

} // namespace orvia::modules::assets
