#pragma once
// The forms of one external unit's addresses, departments and persons,
// opened from the unit form with the unit's number: the list holds that
// unit's rows, a new row belongs to it, and continued input stays with the
// unit of the row this form saved last.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <utility>
#include <vector>

namespace orvia::modules::customers {

class TUnitRowsForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TUnitRowsForm(const TBillFormDescriptor& descriptor, QString unitField, QString viewName,
                  std::vector<std::pair<const char*, const char*>> captions, QWidget* parent = nullptr);

    // The unit whose rows the form keeps.
    QString UnitNo;
    void SetUnitNo(const QString& unitNo);
    // Opened from a lookup for one unit: its rows, new rows its own.
    void WMOpenForUnit(const QString& text) override;
    const QString& UnitField() const { return m_unitField; }
    // Opened for one unit, the unit of a new row is not for the operator to change.
    void SetFormState(uint8_t state) override;

protected:
    // The unit-bound forms show the rows of UnitNo alone and stay with the unit saved last; a form over every
    // unit's rows (false) narrows to UnitNo only while one is given.
    bool OneUnitOnly = true;
    // The list's columns; empty: every column the view has.
    QStringList ShownColumns;
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    QString GetViewName() override { return m_view; }
    QStringList GetRefreshCodes() const override { return {Descriptor().Master.TableName}; }
    QString GetDefaultCondition() const override;
    // The query panel's condition, narrowed to UnitNo when one is given.
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void AfterBillSaved() override;

private:
    QString m_unitField, m_view;
    std::vector<std::pair<const char*, const char*>> m_captions;
};

} // namespace orvia::modules::customers
