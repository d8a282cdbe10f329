#pragma once
// Departments as a tree code table: each department a code, a name and its
// parent, the code unique; the pattern of a tree code-table form.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::samples {

class TSampleDeptForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSampleDeptForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF066")}; }
    QString GetUniqueFieldNames() const override { return QStringLiteral("DeptCode"); }
    void InitNewRecord() override;
};

} // namespace orvia::samples
