#pragma once
// The small code tables of the configuration (invoice types, importance
// degrees, operation types): one table listed and edited by the code-table
// framework, a strip of condition boxes above the list, and a rule that
// checks the required and the unique fields before every save. Typed
// conditions reach the query only as escaped literals.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QHash>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace orvia::modules::system {

struct TCodeTableChecks {
    QString Required;              // fields that must be filled, in order
    QString Unique;                // fields no other row may share (appends and edits)
    bool RequiredOnDelete = false; // the required check runs for deletes as well
    bool StartsInUse = false;      // the rule saves a new record as in use
};

class TConfigCodeTableForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TConfigCodeTableForm(const TBillFormDescriptor& descriptor, TCodeTableChecks checks, QWidget* parent = nullptr);

    // A labelled box of the condition strip.
    QLineEdit* AddConditionBox(const QString& name, const QString& caption);
    QPushButton* btnQuery = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    // The dictionary the field labels come from, and the labels it lacks.
    QString DictionaryName;
    QHash<QString, QString> Labels;

private:
    TCodeTableChecks m_checks;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_stripLayout = nullptr;
};

} // namespace orvia::modules::system
