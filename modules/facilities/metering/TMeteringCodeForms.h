#pragma once
// The base data of metering, each a code table numbered from its counter:
// "计量单位表" (units), "计量设备类型表" (meter types with their unit, price
// and service item) and "计量设备登记表" (meters of customers). A new record
// is in use; its name and abbreviation are required and held by no other
// record of the table, stopped ones included (the table's unique indexes
// decide between two clients); a record that others name is not deleted.
// The meter register (TTCG003Form.h) is one of them.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QPointer>

namespace orvia::modules::facilities {

class TMeteringCodeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    // Told with a bill-saved event after each record saved here (the meter register of the types it keeps).
    QPointer<QWidget> SavedListener;

protected:
    struct Edit {
        const char *field, *caption, *lookup = nullptr;
    };
    struct Settings {
        const char *table, *view, *code, *name, *abbreviation, *caption, *noun, *required; // noun: of the captions ("单位" 编码, 名称, 简称)
        std::vector<Edit> edits; // after number, name and abbreviation
        std::vector<const char*> shown; // the list's columns, in order
    };
    TMeteringCodeForm(const Settings& settings, QWidget* parent);
    static TBillFormDescriptor describe(const Settings& settings);
    QString GetKeyFieldName() const override { return QLatin1String(m_settings.code); }
    QString GetUniqueFieldNames() const override;
    QStringList GetRefreshCodes() const override { return {QLatin1String(m_settings.table)}; }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterBillSaved() override;

private:
    Settings m_settings;
};

class TTCG002Form : public TMeteringCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCG002Form(QWidget* parent = nullptr);
};

class TTCG001Form : public TMeteringCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCG001Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::facilities
