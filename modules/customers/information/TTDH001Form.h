#pragma once
// "外部信息字段设置": the information fields external units carry besides
// their columns — name (unique, the heading of its import column), kind,
// order and control height. Deleting a field takes its values with it in
// the same save; the question names a unit that holds a value.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QComboBox;
class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

// The tables of a family of information fields: those of units (TDH001, values in TDH002) and the categories of
// persons (TDH003, values in TDH004, with a use state).
struct TInformationTables {
    const char *table, *view, *no, *name, *kind, *order, *height, *values;
    const char* holders;    // the names of the units or persons holding a value of :Field
    const char* holderWord; // "客户", "人员"
    const char *objectName, *caption, *nameCaption, *kindCaption, *nameEdit, *kindEdit;
    bool useState;
    static const TInformationTables& Units();
    static const TInformationTables& Persons();
};

class TTDH001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDH001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe(const TInformationTables& tables = TInformationTables::Units());

    // The condition panel: a name and any number of kinds.
    QLineEdit* QFieldName = nullptr;
    TvqLookUpComboBox2* QFieldType = nullptr;
    // Persons' categories only: "启用状态:" 全部, 启用, 停用.
    QComboBox* QStartState = nullptr;
    TSqlCondition GetQueryCondition() const override;
    QString GetDeleteConfirmText() const override;

protected:
    TTDH001Form(const TInformationTables& tables, QWidget* parent);
    QString GetKeyFieldName() const override { return QLatin1String(m_t.no); }
    QStringList GetRefreshCodes() const override { return {QLatin1String(m_t.table)}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    bool CheckBeforePost() override;

private:
    // Only a text field may be taller than one line.
    void kindChanged();
    TField* m_kindField = nullptr;
    const TInformationTables& m_t;
};

// "外部人员信息类别设置表": the information categories of external persons, the twin of the units' fields.
class TTDH003Form : public TTDH001Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDH003Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::customers
