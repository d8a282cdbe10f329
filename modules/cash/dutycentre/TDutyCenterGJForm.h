#pragma once
// "责任中心归集": one responsibility centre for several saved receipts at
// once, the rows chosen in the caller's list (of one company: a centre serves
// given companies). Receipts are changed in their table and their list rows
// show the new centre; transfer bills in the list are named and left alone.

#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>

#include <functional>

namespace orvia {
class TDataSet;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

namespace DutyCenterModes {
inline constexpr int Receipts = 1;
inline constexpr int Payments = 2;
inline constexpr int AccountBooks = 3;
} // namespace DutyCenterModes

class TDutyCenterGJForm : public TvqDialog {
    Q_OBJECT
public:
    TDutyCenterGJForm(TvqDM& dataModule, QWidget* parent = nullptr);

    // False (with the message shown) when the chosen rows belong to different companies.
    bool Setup(int mode, TDataSet& list, const QString& company, const QString& companyField, const QString& kindField, const QStringList& keys,
               const QString& keyField);
    TvqLookUpComboBox2* BoxDutyCenterNo() const { return m_box; }
    // The operation the server checks before the rows are written (its bills are the changed rows); none: no check of its own.
    TOperation Operation;
    // "确定": true when the chosen receipts took the centre (the dialog closes).
    bool Post();

private:
    TvqDM& m_dm;
    TDataSet* m_list = nullptr;
    QString m_keyField, m_kindField;
    QStringList m_keys;
    TvqLookUpComboBox2* m_box = nullptr;
};

// Shows the dialog for the chosen rows; true when they took a centre. `run` stands in for the modal loop (tests).
bool ShowDutyCenterGathering(TvqDM& dataModule, QWidget* parent, int mode, TDataSet& list, const QStringList& keys, const QString& keyField,
                             const QString& company, const QString& companyField, const QString& kindField,
                             const std::function<int(TDutyCenterGJForm&)>& run = {}, const TOperation& operation = {});

} // namespace orvia::modules::cash
