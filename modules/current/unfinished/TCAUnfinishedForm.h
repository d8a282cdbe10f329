#pragma once
// "往来未结金额计算": the apportioned open amounts of current-account entries
// recomputed on the server for the companies, party and types chosen, so that
// the lists that show them are current. Opened from the matching windows and
// the lists with a scope already set; it may run several times before it
// closes.

#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::current {

class TCAUnfinishedForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCAUnfinishedForm(QWidget* parent = nullptr);

    // Sets the scope: `companies` the allowed companies (comma list), `mode`
    // "1" receivables, "2" payables, empty all types; the company, party
    // kind and party preset when given.
    void Prepare(const QString& companies, const QString& mode, const QString& comNo = {}, const QString& partyKind = {},
                 const QString& partyNo = {});
    // "执行": the calculation in one transaction; the outcome is told in a box.
    void Execute();
    // The type list sent: "1,2,3" for all, else a comma before each type checked.
    QString TypesParameter() const;

    TvqLookUpComboBox2 *ComNo = nullptr, *QSquareManTypeNo = nullptr, *QSquareManNo = nullptr;
    QCheckBox *wALL = nullptr, *wYS = nullptr, *wYF = nullptr, *wQT = nullptr;
    QPushButton *ExeAction = nullptr, *CloseAction = nullptr;
    QLabel* Busy = nullptr;

private:
    void typeClicked(QCheckBox* box);
    void kindChanged();
};

// Opens the calculation modally for the scope and frees it when it closes;
// `run` shows it in its place (tests work it).
void ShowCAUnfinishedSums(TvqRootForm& owner, const QString& companies, const QString& mode,
                          const std::function<void(TCAUnfinishedForm&)>& run = {});

} // namespace orvia::modules::current
