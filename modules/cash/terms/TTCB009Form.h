#pragma once
// "采购帐期设置" (TCB009): at the left the suppliers that have payment terms,
// searched by a part of their name or code; at the right the steps of the
// current supplier's terms, each term named "方式1", "方式2", ... in the order
// of its number. A term is added, changed and deleted in the input dialog
// with its steps; rates are typed and shown as percents ("2" is 2%).

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <memory>
#include <vector>

class QLineEdit;
class QTimer;

namespace orvia {
class TDataSource;
class TDBGrid;
class TDatasetX;
class TVQUnionGrid;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB009Rule;

class TTCB009Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB009Form(QWidget* parent = nullptr);
    ~TTCB009Form() override;
    static TBillFormDescriptor Describe();

    QLineEdit* QCaUnitNo = nullptr;
    TADODataSet DataSetCAUnit;
    TDBGrid* GridCAUnit = nullptr;
    QTimer *TimerQueryCAUint = nullptr, *TimerDetailEx = nullptr;

    // The supplier search with the typed text, and the terms of the current supplier.
    void SearchUnits();
    void ShowUnitTerms();
    QString CurrentUnit() const;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetStartCondition() const override;
    QPoint GetInputDialogSize() const override { return {530, 530}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool CheckBeforePost() override;
    void AfterPost() override;
    bool FormDeleteBefore() override;
    void FormShow() override;

private:
    // The save or delete that follows asks the operator's constraints for the term's unit as its customer, today.
    void askConstraints();
    TTCB009Rule* rule() const;
    void nameTermRows();
    void showRatesAsPercents(TDataSet& rows, bool typed);
    TDataSource* m_unitSource = nullptr;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<TVQUnionGrid> m_termBlocks;
    QString m_savedUnit;
    bool m_shown = false;
};

} // namespace orvia::modules::cash
