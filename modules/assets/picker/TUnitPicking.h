#pragma once
// "选择资产" on a bill of asset units (the value, depreciation and parameter
// changes, the disposal): while the bill is entered, the picker over its
// company with its rows' units ticked; on OK the bill takes the company
// chosen and one row per unit ticked (rows of units unticked go).

#include <QObject>
#include <QString>

#include <functional>

namespace orvia {
class TAction;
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
    // Runs the picker once it is prepared (tests answer it); empty: shown modally.
    std::function<int(TSelectBankrollDialog&)> run;
    TAction* Action() const { return m_action; }

private:
    TvqQueryInputForm& m_form;
    QString m_kind;
    TAction* m_action = nullptr;
};

} // namespace orvia::modules::assets
